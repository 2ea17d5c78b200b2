/*
 * Puts each test on a running Mansion scene where the daily-task button, the timer markers and the
 * task windows can work. SetUp builds on the base fixture, and TearDown clears the config before
 * the base goes. Make hangs inactive UI objects on a shared canvas, so a test can wire their
 * fields and then activate them. SetDay only rewrites the day's data. A button that already exists
 * learns of it when RaiseDailyEvent calls the listeners, so the two are called in that order.
 */
#pragma once
// The task-view fixture with a location scene entered, markers built as their templates hold
// them, a daily-tasks configuration, the day's timer and recorded reward windows.

#include <map>
#include <string>
#include <vector>

#include "activities_common/ActivitiesHelper.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/ActivitiesEntity.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/RewardWindows.h"
#include "tests/world_ui/more_task_views/MoreTaskViewsFixture.h"
#include "activities/TaskActivityModels.h"

namespace activity_indicators {

using platform::Handle;

// Ten souls per chore of the day.
class FakeDailyConfig final : public game::IDailyTasksConfig {
public:
    platform::Ref<platform::Sprite> CharacterIcon(const std::string&) const override { return nullptr; }
    platform::Ref<platform::Sprite> CharacterIconBig(const std::string&) const override { return nullptr; }
    std::vector<game::Resource> GetCommonReward(const game::DailyTasksTrackable& day) const override {
        // The amount grows with the list: the two chores of SetDay give 20 Souls, an empty day
        // gives 0.
        return {game::Resource(game::ResourceType::Souls, 10.0 * static_cast<double>(day.Tasks.size()))};
    }
    std::string GetDescription(const std::string&, const std::string& taskID) const override { return taskID; }
};

inline game::DailyTaskTrackable Chore(const std::string& character, const std::string& id, bool done) {
    game::DailyTaskTrackable task;
    task.ID = id;
    task.Character = character;
    task.Type = game::ActionType::ContentMerged;
    task.IsCompleted = done;
    return task;
}

class ActivityIndicatorsFixture : public more_task_views::MoreTaskViewsFixture {
protected:
    void SetUp() override {
        MoreTaskViewsFixture::SetUp();
        platform::SceneManager::RegisterScene("Mansion", [] {});
        platform::SceneManager::RegisterScene("Merge", [] {});
        // Both scenes have to be registered before the first one is loaded.
        Enter("Mansion");
        game::RemoteConfigs::SetConfig(game::ConfigType::DailyTasks, platform::MakeRef<FakeDailyConfig>());
        R().playerData()->SetTimer(game::CooldownTypes::DailyTasks, platform::DateTime::Now().AddHours(5));
        builders.clear();
        testkit::RecordRewardWindows(R(), builders);
        // Kept across the scene loads of the tests that enter another scene.
        Handle<platform::GameObject> canvasObject = platform::GameObject::Create("Canvas", platform::TransformKind::Rect);
        platform::Object::DontDestroyOnLoad(Handle<platform::Object>(canvasObject.Get()));
        canvas = canvasObject->transform();
    }
    void TearDown() override {
        game::RemoteConfigs::Clear();
        MoreTaskViewsFixture::TearDown();
    }

    void Enter(const char* scene) {
        platform::SceneManager::LoadScene(scene);
        // The step after the load request lets a frame run, so the caller goes on with the scene
        // entered.
        runtime.Step();
    }
    // The day: Ann's and Bob's chores, done or not.
    void SetDay(bool started, bool annDone, bool bobDone, bool rewardTaken = false) {
        game::DailyTasksTrackable& day = *trackable->DailyTasks;
        day.IsStarted = started;
        day.IsRewardRecieved = rewardTaken;
        // The whole list is replaced, so a reference to an earlier chore must not be kept across
        // this call.
        day.Tasks = {Chore("Ann", "merge5", annDone), Chore("Bob", "orders", bobDone)};
    }
    // Tells every listener of the daily-task event, as the event system does.
    void RaiseDailyEvent(game::DailyAction action) {
        game::ActivitiesContext& activities = *R().activities();
        // Replacing the event first gives the entity read on the next line something to exist for;
        // it is used without a null check.
        activities.ReplaceDailyTaskEvent(action);
        game::ActivitiesEntity* entity = activities.dailyTaskEventEntity();
        if (!entity->hasDailyTaskEventListener()) return;
        // Taken by value: a listener may add or remove listeners while it is called, and the loop
        // still walks the old list. Entries whose object is gone are skipped.
        const auto listeners = entity->dailyTaskEventListener()->value;
        for (const auto& ref : listeners)
            if (auto* listener = ref.Get()) listener->OnDailyTaskEvent(entity, action);
    }
    int DailyListenerCount() {
        game::ActivitiesEntity* entity = R().activities()->dailyTaskEventEntity();
        return entity && entity->hasDailyTaskEventListener() ? static_cast<int>(entity->dailyTaskEventListener()->value.size()) : 0;
    }

    template <class T>
    Handle<T> Make(const std::string& name) {
        auto object = platform::GameObject::Create(name, platform::TransformKind::Rect);
        // Switched off before the component is added, so the component does not start until the
        // test has filled its fields and calls SetActive(true).
        object->SetActive(false);
        object->transform()->SetParent(canvas, false);
        object->AddComponent<platform::Button>();
        Handle<T> component = object->template AddComponent<T>();
        return component;
    }

    platform::Transform* canvas = nullptr;
    std::vector<platform::Ref<game::IRewardWindowBuilder>> builders;
};

}  // namespace activity_indicators
