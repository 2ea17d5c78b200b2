/*
 * Keeps an extension's per-slot entries in a stored list, with a coordinate dictionary built from
 * it on demand. Lookups by coordinate bring the dictionary up to date first, while GetSlot scans
 * the list and GetAllSlots reads the dictionary as it stands. Both containers refer to the same
 * entry objects, so a change to an entry shows through either. Code that adds or removes entries
 * has to keep the two in step. Moving ways travel as JSON text inside one level parameter.
 */
#include "board/data/LevelExtensionInfo.h"

#include <algorithm>
#include <functional>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

using platform::Ref;
using platform::Vector2Int;

SlotExtension SlotExtension::Clone() const {
    SlotExtension copy(coord);
    copy.parameters = Parameters::Clone(parameters);
    return copy;
}

Ref<LevelParameter> LevelExtensionInfo::Item(std::string_view name, bool createIfNeeded) {
    if (createIfNeeded) return Parameters::FindOrCreate(levelParameters, name);
    return Parameters::Find(levelParameters, name);
}

// Equal counts are taken to mean that the index is current, so after replacing a list entry
// directly or changing its coord, call Refresh to force a rebuild. A rebuild also drops null
// entries, and it leaves both counts equal so that the next call returns at once. For example, a
// list of (1,2), (3,4), (1,2) shrinks to its first two entries.
void LevelExtensionInfo::UpdateIndex() {
    if (_slotDictionary && _slotDictionary->Count() == static_cast<int>(_slotParameters.size())) return;
    // Only the first entry of each coordinate stays, in the order coordinates first appear.
    _slotDictionary.emplace();
    std::vector<Ref<SlotExtension>> reduced;
    reduced.reserve(_slotParameters.size());
    for (const auto& entry : _slotParameters) {
        if (!entry || _slotDictionary->ContainsKey(entry->coord)) continue;
        _slotDictionary->Add(entry->coord, entry);
        reduced.push_back(entry);
    }
    _slotParameters = std::move(reduced);
}

Ref<SlotExtension> LevelExtensionInfo::Item(Vector2Int coord, bool createIfNeeded) {
    UpdateIndex();
    Ref<SlotExtension> found;
    if (_slotDictionary->TryGetValue(coord, found)) return found;
    if (!createIfNeeded) return nullptr;
    auto created = platform::MakeRef<SlotExtension>(coord);
    _slotParameters.push_back(created);
    _slotDictionary->Add(coord, created);
    return created;
}

void LevelExtensionInfo::SetItem(Vector2Int coord, bool /*createIfNeeded*/, const Ref<SlotExtension>& value) {
    auto removeOld = [&] {
        Ref<SlotExtension> old;
        if (!_slotDictionary || !_slotDictionary->TryGetValue(coord, old)) return;
        auto it = std::find(_slotParameters.begin(), _slotParameters.end(), old);
        if (it != _slotParameters.end()) _slotParameters.erase(it);
        _slotDictionary->Remove(coord);
    };
    if (!value) {
        removeOld();
        return;
    }
    if (value->coord != coord) return;
    // The index must exist before removeOld, which does nothing without it, and before the Add
    // below. The old entry goes first so that the coordinate is never held twice; the new one
    // lands at the end of the list, not in the old position.
    UpdateIndex();
    removeOld();
    _slotParameters.push_back(value);
    _slotDictionary->Add(coord, value);
}

Ref<SlotExtension> LevelExtensionInfo::GetSlot(Vector2Int coord) const {
    for (const auto& entry : _slotParameters)
        if (entry && entry->coord == coord) return entry;
    return nullptr;
}

std::optional<std::vector<Ref<SlotExtension>>> LevelExtensionInfo::GetAllSlots() const {
    if (!_slotDictionary) return std::nullopt;
    std::vector<Ref<SlotExtension>> all;
    all.reserve(static_cast<size_t>(_slotDictionary->Count()));
    for (const auto& pair : *_slotDictionary) all.push_back(pair.Value);
    return all;
}

void LevelExtensionInfo::ClearSlots() {
    _slotParameters.clear();
    // An existing index is emptied, not dropped, so GetAllSlots then gives an empty list instead
    // of none.
    if (_slotDictionary) _slotDictionary->Clear();
}

std::optional<MovingWayCollections> LevelExtensionInfo::GetWayCollections() {
    // Passing false keeps a mere question about ways from adding an empty parameter to the level.
    auto param = Item(MovingWayParameter, false);
    if (!param || param->Text.empty()) return std::nullopt;
    try {
        return platform::JsonUtility::FromJson<MovingWayCollections>(param->Text);
    } catch (const platform::Exception& e) {
        // A broken way text must not stop the board: the extension acts as if it had none.
        platform::Debug::LogError("Moving ways of extension \"" + PrefabName + "\" are not readable: " + e.ToString());
        return std::nullopt;
    }
}

void LevelExtensionInfo::SaveWaysCollection(const MovingWayCollections& collections) {
    Item(MovingWayParameter, true)->Text = platform::JsonUtility::ToJson(collections);
}

LevelExtensionInfo LevelExtensionInfo::Clone() const {
    LevelExtensionInfo copy(PrefabName);
    copy._slotParameters = CloneRefList(_slotParameters);
    copy.levelParameters = Parameters::Clone(levelParameters);
    return copy;
}

bool LevelExtensionInfo::Equals(const LevelExtensionInfo& other) const {
    return PrefabName == other.PrefabName && Parameters::Equal(levelParameters, other.levelParameters) &&
           RefListEquals(_slotParameters, other._slotParameters);
}

int32_t LevelExtensionInfo::GetHashCode() const { return static_cast<int32_t>(std::hash<std::string>{}(PrefabName)); }

}  // namespace game
