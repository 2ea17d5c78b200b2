#pragma once
// Places the difficulty help's gifts: after each move it queues the gifts due on the booster
// assistant and turns each queued name into its special on a random plain chip of the field,
// straight away or after a flying effect.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

class ASlotContent;
class ContentPool;
class Match3SwapRule;
class Slot;
class SlotManager;

class AddBonusAction : public std::enable_shared_from_this<AddBonusAction> {
public:
    // Seconds a gift placed without an effect waits before it replaces its chip.
    static constexpr float PlaceDelay = 0.2f;

    explicit AddBonusAction(Match3SwapRule* rule) : _rule(rule) {}
    ~AddBonusAction();
    AddBonusAction(const AddBonusAction&) = delete;
    AddBonusAction& operator=(const AddBonusAction&) = delete;

    // Listens to moves.
    void Initialize();
    // Stops listening, forgets the placings under way and empties the gift queue.
    void OnKill();
    // Places every queued gift while a target is found; a name without a template is dropped.
    // Ends once every placing has landed.
    platform::Routine Act(bool withEffect);
    // A random plain resting chip's slot, the tutorial's interactive slots only when no other
    // qualifies; none when no slot qualifies.
    Slot* GetTargetSlot(SlotManager* slotManager);
    // The template of a gift name; none for a name that is not a gift's.
    static ASlotContent* GetProperPrefab(ContentPool& pool, std::string_view name);
    // A placing is under way.
    bool IsPlacing() const { return !_animating.empty(); }

private:
    void OnMoveMade();
    void Replace(Slot* slot, ASlotContent* prefab);
    void Forget(ASlotContent* prefab);

    std::vector<Slot*> _targets;
    std::vector<Slot*> _spareTargets;
    Match3SwapRule* _rule = nullptr;
    // One entry per placing under way: the template it places (the same template may repeat).
    std::vector<platform::Handle<ASlotContent>> _animating;
    bool _subscribed = false;
};

}  // namespace game
