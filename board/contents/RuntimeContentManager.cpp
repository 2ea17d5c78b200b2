/*
 * Registers and unregisters the board's live contents in lists of handles that act as sets. Adding
 * prepares a content before filing it, and chips go into a second, typed list too; removing clears
 * it from both and then raises the shared event. Contents being destroyed sit in a list of their
 * own, which Remove leaves alone.
 */
#include "board/contents/RuntimeContentManager.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/contents/ASlotContent.h"
#include "board/engine/Project.h"

namespace game {
namespace {

// Takes out the content and any dead handles; dead ones can never be matched again.
// The lists are sets: a content already held is not added again.
template <class T>
void AddOnce(std::vector<platform::Handle<T>>& list, T* content) {
    for (const auto& h : list)
        if (h.Get() == content) return;
    list.push_back(platform::Handle<T>(content));
}

template <class T>
void EraseHandle(std::vector<platform::Handle<T>>& list, const T* content) {
    std::erase_if(list, [&](const platform::Handle<T>& h) { return !h || h.Get() == content; });
}

}  // namespace

void RuntimeContentManager::Add(ALiveContent* content) {
    if (!content) return;
    content->Initialize();
    AddOnce<ALiveContent>(All, content);
    if (auto* chip = dynamic_cast<AChip*>(content)) AddOnce<AChip>(Chips, chip);
}

void RuntimeContentManager::Remove(ALiveContent* content) {
    if (auto* chip = dynamic_cast<AChip*>(content)) EraseHandle<AChip>(Chips, chip);
    EraseHandle<ALiveContent>(All, content);
    // Raised after the lists have let go, so a listener that queries the registry no longer finds
    // this content.
    Project::ContentRemoved().Invoke(content);
}

void RuntimeContentManager::KillEverything() {
    // Kills newest first from a copy, so a Kill that changes All cannot upset the loop; each
    // handle is read only at its turn.
    const std::vector<platform::Handle<ALiveContent>> copy = All;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (ALiveContent* content = it->Get()) content->Kill();
    DestroyingsList.clear();
    All.clear();
    Chips.clear();
}

void RuntimeContentManager::AddDestroying(ASlotContent* content) {
    AddOnce<ASlotContent>(DestroyingsList, content);
}

void RuntimeContentManager::RemoveDestroying(ASlotContent* content) {
    EraseHandle<ASlotContent>(DestroyingsList, content);
}

bool RuntimeContentManager::SameTemplateName(const ALiveContent* content, const ALiveContent* original) {
    // A content with no Original never matches, and two templates of equal name count as one.
    const ALiveContent* from = content->Original.Get();
    return from && from->name() == original->name();
}

}  // namespace game
