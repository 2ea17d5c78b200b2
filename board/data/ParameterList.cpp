/*
 * Searches, edits and compares parameter lists in their stored order, with the first match winning
 * where names repeat. Lookups by key need the exact name, while the prefix view compares
 * lower-cased text. Null entries are passed over by searches, removals and resets alike, so a list
 * may hold them.
 */
#include "board/data/ParameterList.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/text/Strings.h"

namespace game {
namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return platform::Strings::StartsWith(platform::Strings::ToLowerInvariant(text), platform::Strings::ToLowerInvariant(prefix));
}

}  // namespace

// Returns i itself when that entry matches, else the position of the next match, else the list's
// size. Both begin() and end() pass through here, so a walk stops once the two positions are
// equal.
size_t ParameterPrefixView::Skip(size_t i) const {
    while (i < list_->size() && !((*list_)[i] && StartsWithIgnoreCase((*list_)[i]->name, prefix_))) ++i;
    return i;
}

namespace Parameters {

platform::Ref<LevelParameter> Find(const ParameterList& list, std::string_view key) {
    for (const auto& p : list)
        if (p && p->name == key) return p;
    return nullptr;
}

platform::Ref<LevelParameter> FindOrCreate(ParameterList& list, std::string_view key) {
    if (auto p = Find(list, key)) return p;
    auto created = platform::MakeRef<LevelParameter>(std::string(key));
    list.push_back(created);
    // The caller shares this record with the list, so editing it edits the list's entry.
    return created;
}

bool Has(const ParameterList& list, std::string_view key) { return Find(list, key) != nullptr; }

void RemoveFirst(ParameterList& list, std::string_view key) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p && p->name == key; });
    if (it != list.end()) list.erase(it);
}

void RemoveAll(ParameterList& list, std::string_view key) {
    std::erase_if(list, [&](const auto& p) { return p && p->name == key; });
}

ParameterList Clone(const ParameterList& list) { return CloneRefList(list); }

bool Equal(const ParameterList& a, const ParameterList& b) { return RefListEquals(a, b); }

int ResetUnreadable(ParameterList& list, std::string_view where) {
    int reset = 0;
    for (const auto& p : list) {
        if (!p || p->IsReadable()) continue;
        platform::Debug::LogError("Level design: parameter \"" + p->name + "\" of " + std::string(where) +
                                  " has the unreadable text \"" + p->Text + "\"; it is read as empty.");
        // Only the text is emptied; the record stays in the list, so a lookup by its name still
        // finds it.
        p->Text.clear();
        ++reset;
    }
    return reset;
}

}  // namespace Parameters
}  // namespace game
