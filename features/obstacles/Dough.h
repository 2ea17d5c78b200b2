#pragma once
// Dough: a spreading blocker. Cells fill their slot and die of one hit; pots are fixed sources.
// After each move, unless a cell died or a chip was matched next to a pot, the dough swallows
// one neighbouring chip and grows a new cell there. Connected cells are drawn as one mass and
// each group carries eyes and bubbles.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "board/contents/Reaction.h"
#include "board/contents/SlotContents.h"
#include "match3/effects/FourSquaredMultislotSlicing.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

class AChip;
class DoughChip;
class DoughDecorator;
class HitOnNearChipDestroyedByExplosionBehaviour;
class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;
class SlotPlatform;

// Joins neighbouring dough cells into one picture; cells riding a platform join only each other.
class DoughMultislotArt : public FourSquaredMultislotSlicing {
public:
    bool IsOccupied(game::Slot* slot) override;
    bool HasSameState(game::Slot* slot, ASlotContent* owner) override;
};

class DoughChip : public ABlock, public IDestroyable {
public:
    DoughChip() = default;
    // A copy gets the template's pictures, not its hit sources.
    DoughChip(const DoughChip& o);

    // Designer values.
    platform::Handle<DoughMultislotArt> _art;
    platform::Handle<platform::SpriteRenderer> _decorPrefab;
    std::vector<platform::Ref<platform::Sprite>> _eyes;
    std::vector<platform::Ref<platform::Sprite>> _bubble;
    float _destroyDuration = 0.2f;

    // Set when a cell has finished dying; the next growth reads and clears it.
    static bool Crushed();
    static void set_Crushed(bool value);
    // The one decorator, made by the first cell set up.
    static DoughDecorator* DecoratorInstance();

    bool IssMovingOnPlatform() const { return _movingOnPlatform; }
    void set_IssMovingOnPlatform(bool value) { _movingOnPlatform = value; }

    // Hits from dough, stones and escape chips next to a cell do not count.
    static bool HitCondition(ASlotContent* content);
    platform::Ref<platform::Sprite> GetRandomEye() const;
    platform::Ref<platform::Sprite> GetRandomBubble() const;
    // Refreshes the pictures of the dough cells around the slot (all eight sides).
    static void UpdateArt(game::Slot* slot);
    void UpdateSelfAndNearArt();

    bool CanItContainChip() const override { return false; }
    void Initialize() override;
    void Setup(game::Slot* slot, platform::Vector2Int rectSize) override;
    void OnCreateDestroyingEffect() override;
    platform::Routine Destroying() override;
    void OnEndDestroying() override;
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // The slot the cell stood in last (kept after it leaves it).
    game::Slot* LastDoughSlot() const;

private:
    void ReleaseBehaviours();

    bool _movingOnPlatform = false;
    platform::Handle<game::Slot> _lastSlot;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
    platform::Ref<HitOnNearChipDestroyedByExplosionBehaviour> _nearExplosionBeh;
};

// The dough pot: a fixed source that hits cannot break.
class DoughSpawner : public ABlock, public IConfigurable {
public:
    DoughSpawner() = default;
    DoughSpawner(const DoughSpawner& o);

    platform::Handle<platform::Animator> PotAnimator;
    std::string ShowDoughTriggerName;

    // Set when a chip is matched next to a pot; the next growth reads and clears it.
    static bool SkipNextSpawn();
    static void set_SkipNextSpawn(bool value);

    bool CanItContainChip() const override { return false; }
    std::vector<std::string> GetSoundNames() override { return {"CreateDough"}; }
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override {
        (void)slot, (void)info;
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;
    // Fires the pot's show trigger and its sound.
    void ShowDough();

private:
    void ContentPrepareToDestroyHandler(ASlotContent* content);
    bool _listening = false;
};

// The growth after each move.
class DoughReaction : public Reaction {
public:
    explicit DoughReaction(AObject* match3Root);

    int32_t GetPriority() override { return 0; }
    ReactionType GetReactionType() override { return ReactionType::Move; }
    platform::Routine React(SlotManager* slotManager) override;

    // Tells the session's dough goal how many cells the field holds.
    static void UpdateDoughGoal(AObject& anyBoardObject);

    // The last run's lists, for inspection.
    const std::vector<game::Slot*>& DoughSlots() const { return _doughSlots; }
    const std::vector<game::Slot*>& PossibleTargets() const { return _possibleTargets; }

    // The candidates of the first listed kind present among the possible targets.
    std::vector<game::Slot*> Candidates() const;

private:
    void ChooseTargetAndSpawn(const std::vector<game::Slot*>& candidates);
    static platform::Routine Spawn(platform::Handle<AObject> root, platform::Handle<game::Slot> target);

    std::vector<game::Slot*> _doughSlots;
    std::vector<game::Slot*> _possibleTargets;
    std::vector<bool (*)(const AChip*)> _prioritizedTypes;
};

// Registers the dough growth with the reactions; safe to call more than once.
void RegisterDoughReaction();

// One connected group of dough cells and its decorations.
class DoughDecor {
public:
    explicit DoughDecor(DoughDecorator* owner);
    ~DoughDecor();
    DoughDecor(const DoughDecor&) = delete;
    DoughDecor& operator=(const DoughDecor&) = delete;

    std::vector<platform::Handle<DoughChip>> Chips;

    void AddChip(DoughChip* chip);
    void RemoveChip(DoughChip* chip);
    bool TryCreateCenteredEye();
    bool TryAddEyeTo(DoughChip* chip);
    bool HasEyeNear(platform::Vector2Int position) const;
    void TryAddBubbleTo(DoughChip* chip);
    // The nearest cell from the position, within the group's rectangle, with no eye near it.
    DoughChip* FindNearestEyePlacement(platform::Vector2Int position, std::vector<platform::Vector2Int>& checked);
    void RecreateEyes();
    void Clear();

    int32_t EyeCount() const { return static_cast<int32_t>(_eyes.size()); }
    int32_t BubbleCount() const { return static_cast<int32_t>(_bubbles.size()); }
    bool HasEye(const DoughChip* chip) const;

private:
    DoughChip* ChipAt(platform::Vector2Int position) const;
    void RemoveAllEyes();
    void RecomputeBounds();

    DoughDecorator* _owner;
    int32_t _minX = 11, _minY = 8, _maxX = 0, _maxY = 0;
    std::vector<std::pair<platform::Handle<DoughChip>, platform::Handle<platform::SpriteRenderer>>> _eyes;
    std::vector<std::pair<platform::Handle<DoughChip>, platform::Handle<platform::SpriteRenderer>>> _bubbles;
};

// Keeps the cells in groups: joins them on add and splits them on removal.
class DoughDecorator {
public:
    explicit DoughDecorator(platform::Handle<platform::SpriteRenderer> eyePrefab);
    ~DoughDecorator();
    DoughDecorator(const DoughDecorator&) = delete;
    DoughDecorator& operator=(const DoughDecorator&) = delete;

    platform::Handle<platform::SpriteRenderer> EyePrefab;

    void AddDoughChip(DoughChip* part);
    void RemoveDoughChip(DoughChip* part);
    void DivideUnconnected(DoughDecor* group);
    DoughDecor* GroupOf(const DoughChip* part) const;
    // The live groups, oldest first.
    std::vector<DoughDecor*> Groups() const;

private:
    void BeforePlatformMove(SlotPlatform* platform);
    void AfterPlatformMove(SlotPlatform* platform);
    void MarkPlatform(SlotPlatform* platform, bool moving);
    DoughDecor* NewGroup();
    void DropEmptyGroups();

    std::map<const DoughChip*, DoughDecor*> _decorMap;
    std::vector<std::unique_ptr<DoughDecor>> _groups;
    platform::Handle<DoughChip> _anyChip;
};

}  // namespace game
