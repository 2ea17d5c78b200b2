#pragma once
// The view of one of the day's chores of a character: its progress, the day's timer and the
// common reward; its button leads the player to where the chore is done.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Ref.h"
#include "world_ui/tasks/PlotTaskView.h"

namespace game {

class FindBoxTrackableData;
class IDailyTasksConfig;
struct DailyTaskTrackable;
enum class ActionType : int32_t;

class DailyTaskView : public PlotTaskView {
public:
    static constexpr const char* CharacterHeaderPrefix = "characters/";
    // The notebook's tab of the ratings journal.
    static constexpr int32_t RatingsTab = 3;

    explicit DailyTaskView(std::string name);
    ~DailyTaskView() override;

    void SetTask(DailyTaskTrackable task);
    // None before SetTask.
    const DailyTaskTrackable* Task() const noexcept { return _task.get(); }

    void UpdateData() override;
    void UpdateEmotion() override;
    void UpdateHeader() override;
    void UpdatePosition() override;
    void UpdateConditions() override;
    void UpdateButtonBuy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTimerUpdate(Cooldown& timer) override;
    void OnComplete() override;

    // The chore's collector progress as "{0}/{1}"; "" without a collector for it.
    std::string GetProgress() const;
    // An after-hide handler: leads the player to where the chore is done.
    void MoveToAction();

    // A found box on the location waits to be opened or is being opened.
    static bool HasBoxOnLocation(const FindBoxTrackableData& data);

private:
    void SetDailyElementActive(bool value);
    void ClickQuestFor(ActionType type);

    std::unique_ptr<DailyTaskTrackable> _task;
    platform::Ref<IDailyTasksConfig> _config;
};

}  // namespace game
