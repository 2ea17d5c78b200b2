/*
 * Builds the reward windows in code and describes two of them to the windows configuration.
 * BuildRewardWindow makes the common layout, and BuildLevelUpWindow adds two animators to it.
 * RegisterSampleRewardWindows stores the builders by name, and AddSampleRewardWindows adds entries
 * whose asset keys are those same names, which is how an entry finds its template.
 */
#include "content/ui/SampleRewardWindows.h"

#include <string>

#include "activities/rewards/LevelUpWindow.h"
#include "activities/rewards/RewardWindow.h"
#include "content/ui/SampleParts.h"
#include "content/ui/SampleWindows.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/BaseView.h"

namespace game::samples {

namespace {

using parts::ButtonIn;
using parts::Child;
using parts::Label;

// T must offer the reward window's fields, as LevelUpWindow does. The window's ID and its object's
// name both come from `name`, which lets the plain and the daily-task window share class and
// layout yet stay distinct.
template <class T>
platform::Handle<platform::GameObject> BuildRewardWindow(std::string_view name) {
    auto root = platform::GameObject::Create(std::string(name), platform::TransformKind::Rect);
    auto window = root->AddComponent<T>();
    window->ID = std::string(name);
    window->_closableByBack = false;
    window->titleElement = Label(root, "Title");
    auto slots = Child(root, "Rewards");
    // Four slots give "Reward0" to "Reward3", added to `elements` in that order. The slot view's
    // title label shows the reward's count, so its object is called "Count".
    for (int i = 0; i < RewardWindowSlots; ++i) {
        auto slot = Child(slots, "Reward" + std::to_string(i));
        auto view = slot->AddComponent<BaseView>();
        view->imageComponent = Child(slot, "Icon")->AddComponent<platform::Image>();
        view->titleComponent = Label(slot, "Count");
        window->elements.push_back(view);
    }
    window->completeButton = ButtonIn(root, "CompleteButton");
    return root;
}

// Starts from the finished common window and fetches the component back, since the builder returns
// only the object.
platform::Handle<platform::GameObject> BuildLevelUpWindow() {
    platform::Handle<platform::GameObject> root = BuildRewardWindow<LevelUpWindow>(LevelUpWindowName);
    auto window = root->GetComponent<LevelUpWindow>();
    // Both idle until "end" sends them off.
    const auto leaving = [](const char* name) {
        // Each animator gets a controller of its own, alike but for the name. The sole transition
        // runs from "Idle" to "Leave", so a figure that has left does not come back by itself.
        auto controller = platform::MakeRef<platform::AnimatorController>();
        controller->name = name;
        controller->AddState("Idle", 1.0f, true);
        controller->AddState("Leave");
        controller->AddParameter("end", platform::AnimatorControllerParameterType::Trigger);
        controller->AddTransition("Idle", "Leave").conditions.push_back({platform::AnimatorConditionMode::If, "end", 0.0f});
        return controller;
    };
    window->_characterAnimator = Child(root, "Character")->AddComponent<platform::Animator>();
    window->_characterAnimator->set_runtimeAnimatorController(leaving("LevelUpCharacter"));
    window->_vfxAnimator = Child(root, "Effects")->AddComponent<platform::Animator>();
    window->_vfxAnimator->set_runtimeAnimatorController(leaving("LevelUpEffects"));
    return root;
}

}  // namespace

void RegisterSampleRewardWindows() {
    platform::Content::RegisterTemplate(std::string(RewardWindowName),
                                        [] { return BuildRewardWindow<RewardWindow>(RewardWindowName); });
    platform::Content::RegisterTemplate(std::string(LevelUpWindowName), [] { return BuildLevelUpWindow(); });
    platform::Content::RegisterTemplate(std::string(DailyTaskRewardWindowName),
                                        [] { return BuildRewardWindow<RewardWindow>(DailyTaskRewardWindowName); });
}

// Appends two entries without looking for existing ones, so a second call on the same
// configuration would list both windows twice.
void AddSampleRewardWindows(WindowsConfig& config) {
    WindowProperties levelUp;
    levelUp.name = std::string(LevelUpWindowName);
    levelUp.type = WindowType::LevelUp;
    levelUp.assetReference.key = std::string(LevelUpWindowName);
    // Above the reward window, so neither pushes the other out of the wait list.
    levelUp.priority = 11;
    // Only the level-up window brings its own shadow, a dark violet at 0.8 opacity; the daily-task
    // entry below leaves the shadow settings at their defaults.
    levelUp.IsHideOtherWindows = true;
    levelUp.IsOverrideShadowColor = true;
    levelUp.ShadowColor = platform::Color(0.1f, 0.0f, 0.2f, 0.8f);
    config.windows.push_back(levelUp);

    WindowProperties dailyTask;
    dailyTask.name = std::string(DailyTaskRewardWindowName);
    dailyTask.type = WindowType::DailyTaskReward;
    dailyTask.assetReference.key = std::string(DailyTaskRewardWindowName);
    // A priority of its own, so no other reward window pushes it out of the wait list.
    dailyTask.priority = 12;
    dailyTask.IsHideOtherWindows = true;
    config.windows.push_back(dailyTask);
}

}  // namespace game::samples
