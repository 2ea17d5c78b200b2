#pragma once
// Pass-through chips: chips nothing can damage that leave the field when they settle on an exit
// slot, the exit whose arrow follows its slot's fall direction, and the goal that counts the
// chips of one skin and holds generation back while enough of them are on their way.

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/engine/Side.h"
#include "match3/goals/CollectionGoal.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

class BaseGenerator;
class PassThroughGoal;
class SlotManager;
class StrikeEffect;

// One look of a pass-through chip; the chip wears a copy of it.
class PassThroughSkin : public platform::Behaviour {
public:
    platform::Handle<platform::SpriteRenderer> Icon;
    platform::Handle<platform::Animator> Animator;
    void OnRemap(platform::ObjectRemap& remap) override;
};

class PassThroughChip : public AChip, public IDestroyable, public IConfigurable, public ISkinned {
public:
    static constexpr std::string_view _fallAnimationKey = "fall";

    // Template values: the icon showing the current skin's picture, and the skin templates,
    // children of the chip kept inactive.
    platform::Handle<platform::SpriteRenderer> _icon;
    std::vector<platform::Handle<PassThroughSkin>> _skins;
    // The slots from the chip to an exit found by the last path search.
    std::vector<platform::Handle<game::Slot>> PathToHolder;

    PassThroughChip() = default;
    // A copy gets the template's icon and skin templates, not its worn skin, goal or path.
    PassThroughChip(const PassThroughChip& o);

    PassThroughGoal* Goal() const;
    PassThroughSkin* CurrentSkin() const;
    bool IsLevelCreated() const { return _isLevelCreated; }

    int32_t GetSkinsCount() const override { return static_cast<int32_t>(_skins.size()); }
    int32_t GetSkinIndex() const override { return _skinIndex; }
    // An index outside the skin list wears skin 0, logged.
    void SetSkin(int32_t index) override;
    // "skin", read through SetSkin; also starts listening for the field's settling.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    platform::Routine Destroying() override;

    void Initialize() override;
    platform::Ref<platform::Sprite> GetIcon(int32_t skinIndex) override;
    void OnKill() override;
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }
    void FallStarted() override;
    void Landed() override;
    bool TryCollect() override;
    bool IsPassingThrough() const override { return true; }
    void OnRemap(platform::ObjectRemap& remap) override;

    // Searches a way from the chip's slot down to an exit, once the level is created.
    void UpdatePath();
    bool TryFindPathRecursive(game::Slot* slot);
    static bool CanFallTo(game::Slot* slot, Side side);
    // The skin's falling look, also while something else shoves the chip.
    void AnimateMoving(bool isMoving);

private:
    void LevelCreatedHandler(SessionInfo* session);
    void AllChipsFallHandler() { UpdatePath(); }
    // The first goal counting the chip's skin, leaving one of another skin.
    void JoinGoal();
    void ListenToFall(bool listen);
    void ListenToLevelCreated(bool listen);
    bool OnBranch(const game::Slot* slot) const;

    platform::Handle<PassThroughSkin> _currentSkin;
    int32_t _skinIndex = 0;
    platform::Handle<PassThroughGoal> _goal;
    bool _isLevelCreated = false;
    bool _listensToFall = false;
    bool _listensToLevelCreated = false;
    // The slots entered by the running search and not yet left: two slots falling into each
    // other would otherwise send it round for ever.
    std::vector<const game::Slot*> _searchBranch;
};

class PassThroughExit : public ASlotModifier {
public:
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }
    // Turns every exit of the field to its slot's straight fall direction.
    static void RotateInGravityDirection(game::SlotManager* slotManager);
    // Turns its arrow to the fall of its slot.
    void TurnToGravity() override;
    // Right, Top, Left and Bottom turn the arrow; other sides leave it.
    void RotateArrow(Side side);

    static PassThroughExit* In(const game::Slot* slot);
};

class PassThroughGoal : public ALevelGoal, public ISkinned {
public:
    static constexpr std::string_view ChipKind = "PassThroughChip";

    // Template values: one target picture per skin, and the counter.
    std::vector<platform::Ref<platform::Sprite>> _skins;
    platform::Handle<TargetCounter> counter;
    std::vector<platform::Handle<PassThroughChip>> ElementsOnTheField;

    PassThroughGoal() = default;
    PassThroughGoal(const PassThroughGoal& o);

    using ALevelGoal::CanCollectIt;

    int32_t Count() const { return _count; }
    int32_t StaticTargetCount() const { return _staticTargetCount; }
    int32_t InAir() const { return static_cast<int32_t>(_inAir.size()); }

    int32_t GetSkinsCount() const override { return static_cast<int32_t>(_skins.size()); }
    int32_t GetSkinIndex() const override { return _skinIndex; }
    // An index outside a non-empty picture list counts skin 0, logged.
    void SetSkin(int32_t index) override;

    void SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) override;
    std::vector<platform::Handle<TargetCounter>> CreateCounters() override;
    platform::Handle<TargetCounter> GetCounterPrefab() override { return counter; }
    void GetCurrentCount(std::vector<GoalPropertyInfo>& list) override;
    void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
    int32_t EvaluateContent(ASlotContent* content) override;
    bool HasFlyingItems() override { return !_inAir.empty(); }
    bool IsComplete() override;
    bool IsFailed() override { return false; }
    bool CanCompleteNow(ASlotContent* content) override;
    bool CanCollectIt(ASlotContent* content) override;
    bool CollectsPassingChips() const override { return true; }

    void Initialize() override;
    platform::Ref<platform::Sprite> GetIcon(int32_t index) override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    void AddElement(PassThroughChip* chip);
    void RemoveElement(PassThroughChip* chip);
    // Restricts the goal's chips in every spawn table while those on the field and in the air
    // cover what is still needed, and frees them otherwise.
    void AnalyzeGeneration();
    bool IsBlockingPassThrough(platform::Vector2Int pos, bool& isLastStep);
    void OnContentDestroyed(ASlotContent* content);
    void OnEffectOnReach(StrikeEffect* effect);
    bool EffectsInAirEnoughForGoal() const { return _count - InAir() < 1; }

private:
    void CountOne();

    int32_t _skinIndex = 0;
    int32_t _count = 0;
    int32_t _staticTargetCount = 0;
    std::vector<BaseGenerator*> _generators;
    std::vector<platform::Handle<StrikeEffect>> _inAir;
    platform::Handle<TargetCounter> _counter;
    bool _listens = false;
};

// Brings chips along moving ways; it counts as a plain collection goal.
class MovingWayGoal : public CollectionGoal {};

}  // namespace game
