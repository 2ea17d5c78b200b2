#pragma once
// A box in the location scene. It stands hidden at its point until the designated character walks
// into it; a tap then opens it at once or sends minions to search it for the variant's hours,
// which the player may cut short for a price per remaining minute. The reward window opens once
// per view; saving stays locked from the reward's start until its window ends, however it ends.

#include <memory>
#include <string>
#include <vector>

#include "core/activities/ActivitiesTypes.h"
#include "core/world/IClickListener.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "activities/TaskActivityModels.h"
#include "activities/findbox/FindBoxConfig.h"

namespace platform {
class Animator;
class Renderer;
}  // namespace platform

namespace game {

class CharacterEntity;
class Contexts;
class IndicatorView;
class SortingComparator;

// What every box view is given and knows of itself.
class AFindBoxView : public platform::Behaviour, public IFindBoxView {
public:
    AFindBoxView() = default;
    AFindBoxView(const AFindBoxView& o) : platform::Behaviour(o), IFindBoxView() {}

    platform::Ref<BoxTrackableData> boxData;
    BoxPoint boxPoint;

    void SetContexts(platform::Ref<Contexts> contexts) { _contexts = std::move(contexts); }
    void SetConfig(platform::Ref<FindBoxConfigData> config) { _config = std::move(config); }
    virtual void SetData(platform::Ref<BoxTrackableData> box, const BoxPoint& point, platform::Ref<BoxVariant> variant);
    virtual void SetActive(bool found) { (void)found; }
    virtual void Found() {}
    // The view stands at the table's tutorial point.
    bool IsTutorialPoint() const;

protected:
    platform::Ref<Contexts> _contexts;
    platform::Ref<FindBoxConfigData> _config;
};

// The location's touch input taps it like any world object, directly or through a FindBoxViewTap.
class FindBoxView final : public AFindBoxView, public IClickListener {
public:
    static constexpr const char* QuestName = "FindBox";
    static constexpr const char* QuestNameBoost = "FindBoxBoost";
    static constexpr const char* RewardTitle = "gui/EventRewardTitle";

    FindBoxView() = default;
    // A copy keeps the designer's fields, not the box.
    FindBoxView(const FindBoxView& o);

    // Designer fields.
    std::vector<platform::Handle<platform::Renderer>> _renderers;
    platform::Handle<platform::Animator> _animator;
    platform::Handle<platform::GameObject> _view;
    platform::Handle<platform::GameObject> _tutorial;
    platform::Handle<SortingComparator> _sorting;
    std::vector<platform::Vector3> _pointsForWorkers;  // one local position per minion
    std::string _targetCharacterName;
    platform::Handle<platform::GameObject> _objectNotFound;

    void SetData(platform::Ref<BoxTrackableData> box, const BoxPoint& point, platform::Ref<BoxVariant> variant) override;
    void SetActive(bool found) override;
    void Found() override;
    // The trigger's touch: finds a hidden box when the designated character walks in.
    void OnFound(const platform::GameObject& toucher);
    void OnClick() override;
    void OnLongClick() override {}
    bool CanLongClick() override { return false; }

    float GetDuration() const override;
    platform::Vector3 BoxPosition() const override;
    // Starts the search, or (while it runs) grants the reward for the boost price. A boost the
    // player cannot pay, or one asked after the reward, is refused.
    void Complete() override;
    void OnCancel() override;
    void RecieveReward() override;
    void OnOpenWindow(IFindBoxTaskWindow& window) override;
    // The boost price of the time left, minutes rounded up; empty when no search runs.
    std::vector<Resource> GetResourcesForBoost() const;

    const platform::Ref<BoxVariant>& Variant() const { return _variant; }
    IndicatorView* Indicator() const;
    bool RewardRecieved() const { return _rewardRecieved; }

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool InTutorialPhase() const;
    std::string TimerID() const;
    void CreateIndicator();
    void StartWorkProcess();
    void StartWork();
    // The minion has flown to its worker point: it works the box until the search ends.
    void OnMinionArrived(CharacterEntity* minion);
    void EndWork();
    void SpendResourceToBoost(const std::vector<Resource>& price);
    void OnFinishRewardAnimation();
    void KillIndicator();

    platform::Ref<BoxVariant> _variant;
    // The timer marker while the box opens, and its timer part.
    platform::Handle<IndicatorView> _indicator;
    platform::Handle<IFindBoxIndicator> _timer;
    platform::Handle<IFindBoxTaskWindow> _taskWindow;
    bool _rewardRecieved = false;
    // Held while the reward window runs; releasing it unlocks saving.
    std::shared_ptr<void> _saveLock;
};

// Forwards a tap on the box's hit area (a child with its own canvas) to its view.
class FindBoxViewTap final : public platform::Behaviour, public IClickListener {
public:
    FindBoxViewTap() = default;
    FindBoxViewTap(const FindBoxViewTap& o) : platform::Behaviour(o), IClickListener(), _view(o._view) {}

    platform::Handle<FindBoxView> _view;

    void OnClick() override;
    void OnLongClick() override {}
    bool CanLongClick() override { return false; }
    void OnRemap(platform::ObjectRemap& remap) override;
};

// Forwards the box's 2D trigger to its view.
class FindBoxViewTrigger final : public platform::Behaviour {
public:
    FindBoxViewTrigger() = default;
    FindBoxViewTrigger(const FindBoxViewTrigger& o) : platform::Behaviour(o), _view(o._view) {}

    platform::Handle<FindBoxView> _view;

    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
