#pragma once
// The task view of a story quest, and the base of the other concrete views: texts, portrait and
// camera target from the quest's fields, the requirement and reward slots, the work timers of
// busy minions while a minion requirement is unmet, and what the complete button does.

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "world/sequencer/SequencerCommandCameraTo.h"
#include "world_ui/tasks/ATaskView.h"

namespace game {

class Cooldown;
class LootBoxConfigData;

class PlotTaskView : public ATaskView {
public:
    // The camera sequence: the target as "(x, y, z)" with two decimals, then the size.
    static constexpr const char* CameraSequence = SequencerCommandCameraTo::CloseUpSequence;
    static constexpr int32_t CameraSize = SequencerCommandCameraTo::CloseUpSize;

    explicit PlotTaskView(std::string name);
    ~PlotTaskView() override;

    void OnWindowData() override;
    void OnHide() override;
    void UpdateEmotion() override;
    void UpdateHeader() override;
    void UpdateBubble() override;
    void UpdatePosition() override;
    void UpdateConditions() override;
    void UpdateRewards() override;
    void UpdateButtonBuy() override;
    void OnComplete() override;
    void OnCancel() override;
    void OnInfoButton() override;
    void OnTimerCompleted() override;
    void OnTimerUpdate(Cooldown& cooldown) override;
    void OnDisable() override;

    void MoveCameraToTarget(platform::Vector3 position);
    // Stops the player's character's reaction when it is a dialogue.
    void RemovePlayerReaction();
    // Some minion requirement the player cannot cover now.
    bool IsNotEnoughMinions() const;

    // An after-hide handler: leads the camera, or the heroine, to a random busy or injured minion.
    void MoveToMinion();

    // The "Emotion" field's actor id and portrait index; false unless it is two integers split by
    // '|' and the index is not negative.
    static bool TryParseEmotion(const std::string& text, int32_t& actorId, int32_t& portrait);
    // The "Position" field: round brackets trimmed, three invariant numbers split by commas; the
    // zero vector with fewer parts or a part that does not parse.
    static platform::Vector3 ParsePosition(const std::string& text);
    // The camera sequence text for the target.
    static std::string CameraSequenceText(platform::Vector3 position);

    const std::vector<platform::Ref<Cooldown>>& TrackedTimers() const noexcept { return _timersForUpdateCondition; }

protected:
    // The quest field as text; "" without a task name.
    std::string QuestField(const std::string& field) const;
    // Adds the step to the window's hidden event, then closes the window. The window lets go of its
    // view when it is disabled, which comes before its hidden handlers run, so the view keeps
    // itself alive through that raise.
    void CloseWithAfterHide(void (PlotTaskView::*step)());
    // Removes the after-hide step from the window's hidden event.
    void RemoveAfterHide(void (PlotTaskView::*step)());

    void SignOnTimer();
    void OnTimerConditionCompleted();

    platform::Ref<LootBoxConfigData> _lootBoxConfig;
    std::vector<platform::Ref<Cooldown>> _timersForUpdateCondition;
};

// The view of a building's work: a quest view that changes nothing.
class BuildingTaskView : public PlotTaskView {
public:
    using PlotTaskView::PlotTaskView;
};

}  // namespace game
