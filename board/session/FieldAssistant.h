#pragma once
// The builder and keeper of the board's field: the fixed 12 by 9 grid of slots, the design's
// active cells and their contents, the level extensions, the spawn limiters and the field's
// main spawn table. Preparation runs as routines paced over frames by a 50 ms gate.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/engine/AObject.h"
#include "board/engine/DelayedAccess.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/GameObject.h"

namespace game {

class ALevelExtension;
class ASlotContent;
class GenerationLimiter;
class LevelDesign;
class LevelExtensionInfo;
class LevelProbabilityInfo;
class ProbabilityRuntime;
class Slot;
class SlotContent;
class SlotSettings;

class FieldAssistant : public AObject {
public:
    static constexpr int32_t MaxWidth = 12;
    static constexpr int32_t MaxHeight = 9;

    FieldAssistant();
    ~FieldAssistant() override;

    // Set while any slot's contents are being created; the editor takes no edits meanwhile.
    bool UpdateInProgress() const { return _slotsInProgress > 0; }
    // Set each time a preparation finishes; never cleared.
    bool IsReady = false;
    // The level extensions on the field, in the order they were set up.
    std::vector<platform::Handle<ALevelExtension>> Extensions;
    std::vector<platform::Ref<GenerationLimiter>> Limiters;
    platform::Ref<ProbabilityRuntime> MainProbabilityRuntime;
    platform::Dictionary<platform::Vector2Int, platform::Ref<SlotSettings>> SlotSettingsMap;
    bool IsMatch3 = false;
    // Parent of the scene folder; set in the board scene.
    platform::Handle<platform::GameObject> _fieldRoot;

    bool IsContentPrepared() const { return _preparedContent.has_value(); }
    // Contents made by the preparation and not yet running; a content leaves the list when it
    // is killed, so a copy back in the pool is never run or killed as this field's.
    const std::vector<platform::Handle<ASlotContent>>* PreparedContent() const {
        return _preparedContent ? &*_preparedContent : nullptr;
    }

    // The folder of the field's objects, made under the field root on first use.
    platform::Transform* SceneFolder();
    void set_SceneFolder(platform::Handle<platform::GameObject> folder) { _sceneFolder = folder; }
    // Outside the 12 by 9 grid widened by `offset` cells on every side.
    static bool IsOutOfMaxBorders(platform::Vector2Int coordinate, int32_t offset) {
        return coordinate.x < -offset || coordinate.y < -offset || coordinate.x >= MaxWidth + offset ||
               coordinate.y >= MaxHeight + offset;
    }

    platform::Routine Prepare(platform::Ref<LevelDesign> design);
    platform::Routine PrepareContent(platform::Ref<LevelDesign> design);
    platform::Routine PrepareSlot(platform::Ref<SlotSettings> settings);
    platform::Routine UpdateSlotContents(platform::Ref<SlotSettings> settings);
    void UpdateFieldIn(platform::Vector2Int coordinate, bool isActiveSlot);
    void ClearSlotContents(Slot* slot);
    void UpdateSlotBorders(Slot* slot);
    // Centres the field and registers the prepared contents with the live contents.
    void RunContents();
    void ResetField();
    void RemoveField();
    // Starts the match-3 rule's routine that takes every move off the field and then asks for a
    // shuffle; nothing without a match-3 rule.
    void ClearMoves();
    void ToggleField(bool visible);

    ASlotContent* CreateSlotContent(Slot* slot, const SlotContent& data, bool initRuntime);
    ALevelExtension* TryCreateAndSetupExtension(const platform::Ref<LevelExtensionInfo>& info);
    ASlotContent* CreateNewContent(ASlotContent* prefab, Slot* slot, platform::Vector3 offset, ItemColor color);
    template <class T>
    T* CreateNewContent(Slot* slot, platform::Vector3 offset, ItemColor color) {
        return dynamic_cast<T*>(CreateNewContent(PrefabOf<T>(), slot, offset, color));
    }
    // Without a slot one is drawn among those that can take the template (one logic draw).
    ASlotContent* Add(ASlotContent* prefab, Slot* slot, ItemColor color, bool killContent);
    template <class T>
    ASlotContent* Add(Slot* slot, ItemColor color) {
        ASlotContent* prefab = PrefabOf<T>();
        return prefab ? Add(prefab, slot, color, true) : nullptr;
    }
    template <class T>
    ASlotContent* Add(platform::Vector2Int coordinate, ItemColor color) {
        Slot* slot = SlotAt(coordinate);
        return slot ? Add<T>(slot, color) : nullptr;
    }
    void RegisterForLimiters(ASlotContent* content);
    ASlotContent* GetContentInstance(const SlotContent& settings, platform::Vector2Int coordinate);

    void UpdateProbabilityRuntime(const platform::Ref<LevelDesign>& design);
    platform::Ref<LevelProbabilityInfo> GetDefaultProbabilityInfoForWholeColors();
    void UpdateSpawnLimiters(const LevelDesign& design, const LevelProbabilityInfo& info);

    // Active slots meeting the condition; 0 without one.
    int32_t Count(const std::function<bool(Slot*)>& condition);
    template <class T>
    int32_t Count(std::optional<ItemColor> color = std::nullopt) {
        return CountChips(false, [](const ASlotContent* chip) { return dynamic_cast<const T*>(chip) != nullptr; },
                          color);
    }
    template <class T>
    int32_t CountActive(std::optional<ItemColor> color = std::nullopt) {
        return CountChips(true, [](const ASlotContent* chip) { return dynamic_cast<const T*>(chip) != nullptr; },
                          color);
    }
    // Chips of kind T and the colour on active slots, in slot order.
    template <class T>
    std::vector<T*> GetColoredChips(ItemColor color);
    // One of the design's colours that some chip of kind T shows on an active slot, drawn with
    // the logic random; Red, and no draw, when there is none.
    template <class T>
    ItemColor GetRandomColorFromChipsOnTheField();
    // The design's colour with the most chips of kind T that are neither targeted nor being
    // destroyed, the first on ties; Unknown when there are none.
    template <class T>
    ItemColor GetColorForLargestAmountChipsOnTheField();

    // Of equal distances the first active slot wins.
    Slot* FindNearestSlot(platform::Vector2 position, const std::function<bool(Slot*)>& condition = nullptr);
    // Halves go to the even cell.
    platform::Vector2Int PosToCoord(platform::Vector3 position);
    platform::Vector2 CoordToPos(platform::Vector2Int coordinate);
    platform::Vector3 GetFieldCenter() const;
    void Center();

private:
    const std::vector<ItemColor>* DesignColors();
    void CreateNewSlot(platform::Vector2Int position, Slot* prefab);
    Slot* SlotAt(platform::Vector2Int coordinate);
    int32_t CountChips(bool activeOnly, const std::function<bool(const ASlotContent*)>& isKind,
                       std::optional<ItemColor> color);
    template <class T>
    ASlotContent* PrefabOf();
    // Waits a frame at a time until the gate grants access.
    platform::Routine WaitForAccess();

    platform::Handle<platform::GameObject> _sceneFolder;
    DelayedAccess _access{0.05f};
    platform::Dictionary<std::string, ASlotContent*> _prefabs;
    void AddPrepared(ASlotContent* content);

    std::optional<std::vector<platform::Handle<ASlotContent>>> _preparedContent;
    // Slot routines still creating contents; the flag above holds while any runs.
    int32_t _slotsInProgress = 0;
};

}  // namespace game

#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/ContentPool.h"
#include "board/engine/ConsequentRandom.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"

namespace game {

template <class T>
std::vector<T*> FieldAssistant::GetColoredChips(ItemColor color) {
    std::vector<T*> chips;
    for (Slot* slot : SlotManager()->GetAllActive())
        if (T* chip = dynamic_cast<T*>(slot->Chip()); chip && slot->Color() == color) chips.push_back(chip);
    return chips;
}

template <class T>
ItemColor FieldAssistant::GetRandomColorFromChipsOnTheField() {
    std::vector<ItemColor> present;
    if (const auto* colors = DesignColors())
        for (ItemColor color : *colors)
            if (!GetColoredChips<T>(color).empty()) present.push_back(color);
    return present.empty() ? ItemColor::Red : ConsequentRandom::RandomElement(present);
}

template <class T>
ItemColor FieldAssistant::GetColorForLargestAmountChipsOnTheField() {
    ItemColor best = ItemColor::Unknown;
    int32_t bestCount = 0;
    if (const auto* colors = DesignColors())
        for (ItemColor color : *colors) {
            int32_t count = 0;
            for (T* chip : GetColoredChips<T>(color)) {
                const auto* targetable = dynamic_cast<const ITargetable*>(chip);
                if ((!targetable || targetable->TargetedBy().empty()) && !chip->IsDestroying()) ++count;
            }
            if (count > bestCount) {
                bestCount = count;
                best = color;
            }
        }
    return best;
}

template <class T>
ASlotContent* FieldAssistant::PrefabOf() {
    auto pool = Content();
    if (!pool) return nullptr;
    auto list = pool->GetPrefabList<T>();
    return list.empty() ? nullptr : list.front();
}

}  // namespace game
