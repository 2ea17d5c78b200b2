/*
 * Assembles windows in code, so views can be driven through the ordinary show path without loaded
 * assets. Starting the runtime registers content templates for the windows; SetUp then fills the
 * player state, the HUD and the captions and builds a windows controller over those templates. A
 * test calls Open with a view, presses the button with Complete and reads the outcome through the
 * query helpers, which look at the window's elements, the recorded sounds and the player data
 * entities. The message log and the camera call list outlive a single test, so SetUp empties both.
 */
#pragma once
// The task window shown through the window manager with a view attached once it is shown, as
// the openers do; a scripted two-button message box; the sample HUD; recorded scene loads and
// camera sequences.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleParts.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "core/generated/SharedEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "core/ui/UIServices.h"
#include "platform/content/Content.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/ecs/Group.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/RecordedCameraTo.h"
#include "testkit/WindowScene.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/elements/GlobalUI.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world_ui/notebook/NotebookBaseView.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/tasks/ResourceElement.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskThinksPopup.h"
#include "world_ui/tasks/TaskWindow.h"

namespace more_task_views {

using platform::Handle;

// Each of these names is at once the template key, the name of the root object and the window ID,
// so the result of TopWindow can be compared with them directly.
inline constexpr const char* WindowName = "TaskWindow";
inline constexpr const char* MessageBoxName = "MessageBox";
inline constexpr const char* FindBoxName = "FindBox";
inline constexpr const char* NotebookName = "Notebook";
// Sizes both the requirement row and the reward row, so Req takes indices 0 to 2.
inline constexpr int SlotCount = 3;

// The item carries the same name as FindBoxName and starts out active. There are no variables or
// conversations, so a test that needs either has to supply it.
inline constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
  "items": [{"id": 1, "fields": {"Name": "FindBox", "State": "active", "Display Name": "quest/findbox"}}],
  "variables": [],
  "conversations": []
})json";

using testkit::CameraCalls;
using testkit::RecordedCameraTo;

using testkit::RecordingLoading;

// What the message box was asked, and its two actions for the test to press.
struct MessageLog {
    // Held in the order title, body, confirm caption, cancel caption. A new two-button message
    // replaces the whole list, so an empty list means none was set since SetUp.
    std::vector<std::string> texts;
    // The last value passed in; false also when the setter was not called at all.
    bool closeAll = false;
    // Pressing means calling these directly, with no button widget involved. Both are empty until
    // a two-button message arrives, and calling an empty std::function throws, so check texts
    // first.
    std::function<void()> confirm, cancel;
    // One log for the whole process, because the box is created by a template and the test holds
    // no handle to it.
    static MessageLog& Get() {
        static MessageLog log;
        return log;
    }
};

// Has no layout of its own: it passes what it is asked on to the MessageLog, where the test reads
// it.
class ScriptedMessageBox : public game::BaseWindow, public game::IMessageBoxWindow {
public:
    // A one-button message leaves no trace, so the log still shows the last two-button one.
    void SetMessage(const std::string&, const std::string&, const std::string&, std::function<void()>, bool) override {}
    void SetMessageTwoBtns(const std::string& title, const std::string& body, const std::string& button,
                           const std::string& buttonCancel, std::function<void()> onClose,
                           std::function<void()> onCloseCancel) override {
        MessageLog::Get().texts = {title, body, button, buttonCancel};
        MessageLog::Get().confirm = std::move(onClose);
        MessageLog::Get().cancel = std::move(onCloseCancel);
    }
    void SetCloseAllWindows(bool value) override { MessageLog::Get().closeAll = value; }
};

using game::samples::parts::Child;
using game::samples::parts::Label;

// Works for any component with countElement, icon and background, which is why requirement, reward
// and price slots share it. The two images sit on separate children, so each can be changed or
// hidden alone.
template <class Slot>
Handle<Slot> AddSlot(const Handle<platform::GameObject>& parent, const std::string& name) {
    auto object = Child(parent, name);
    auto slot = object->AddComponent<Slot>();
    slot->countElement = Child(object, "Count")->AddComponent<platform::TextLabel>();
    slot->icon = Child(object, "Icon")->AddComponent<platform::Image>();
    slot->background = Child(object, "Background")->AddComponent<platform::Image>();
    return slot;
}

// The full layout: portrait, header, condition header, timer, cancel and complete buttons (with
// the complete button's own price slot), three requirement and reward slots, the chore's line.
inline Handle<platform::GameObject> BuildWindow() {
    auto root = platform::GameObject::Create(WindowName, platform::TransformKind::Rect);
    // Inactive before the first component is added, so the half-filled window is not active in the
    // scene while its elements are still being assigned.
    root->SetActive(false);
    auto window = root->AddComponent<game::TaskWindow>();
    window->ID = WindowName;
    // Must stay a reference: the assignments below have to reach the window itself, and a copy
    // would leave its elements empty.
    game::TaskWindowElements& e = window->_elements;
    e.Character = Child(root, "Portrait")->AddComponent<platform::Image>();
    e.Header = Label(root, "Header");
    e.ConditionHeader = Label(root, "ConditionHeader");
    auto buttonObject = Child(root, "Complete");
    auto button = buttonObject->AddComponent<game::TaskCompleteButton>();
    button->clickType = "";
    button->_title = Label(buttonObject, "Title");
    button->_image = buttonObject->AddComponent<platform::Image>();
    // A token's position is the numeric value of its variant, so i = 2 pairs variant 2 with
    // "gui/SpeedUp". Keep this order in step with the enum, and the tokens in step with the list
    // in SetUp that gives them their texts.
    const char* captions[] = {"gui/Buy", "gui/Watch", "gui/SpeedUp", "gui/Heal"};
    for (int i = 0; i < 4; ++i) {
        game::TaskCompleteButtonVisual visual;
        visual.Variant = static_cast<game::TaskCompleteButtonVariant>(i);
        visual.Token = captions[i];
        button->_visual.push_back(visual);
    }
    button->_requiredElement = AddSlot<game::RequiredElement>(buttonObject, "Price");
    // Hidden at first, like the cancel button, the timer and the chore's line, so a test that
    // finds one of them active knows it was switched on after the build.
    button->_requiredElement->gameObject()->SetActive(false);
    e.CompleteButton = button;
    auto cancel = Child(root, "Cancel");
    cancel->SetActive(false);
    e.CancelButton = cancel->AddComponent<platform::Button>();
    e.TimerRoot = Child(root, "Timer");
    e.TimerRoot->SetActive(false);
    e.TimerText = Label(e.TimerRoot, "Text");
    auto thinks = Child(root, "Thinks");
    e.ThinksPopup = thinks->AddComponent<game::TaskThinksPopup>();
    e.ThinksPopup->description = Label(thinks, "Text");
    auto required = Child(root, "Required");
    // The order of insertion is the index that Req uses: "Req0" is Req(0).
    for (int i = 0; i < SlotCount; ++i)
        e.RequieredItems.push_back(AddSlot<game::RequiredElement>(required, "Req" + std::to_string(i)));
    auto rewards = Child(root, "Rewards");
    for (int i = 0; i < SlotCount; ++i)
        e.RewardItems.push_back(AddSlot<game::ResourceElement>(rewards, "Rew" + std::to_string(i)));
    auto daily = Child(root, "Daily");
    daily->SetActive(false);
    auto line = daily->AddComponent<game::DailyTaskRequirementElement>();
    line->TitleTextElement = Label(daily, "Title");
    line->CountTextElement = Label(daily, "Count");
    line->TimeTextElement = Label(daily, "Time");
    e.DailyTaskRequieredItem = line;
    return root;
}

// The notebook with four plain pages.
inline Handle<platform::GameObject> BuildNotebook() {
    auto root = platform::GameObject::Create(NotebookName, platform::TransformKind::Rect);
    root->SetActive(false);
    auto notebook = root->AddComponent<game::NotebookWindow>();
    notebook->ID = NotebookName;
    // The content root is a child of its own, so hiding it need not hide the tab button beside it.
    for (int i = 0; i < 4; ++i) {
        auto object = Child(root, "Page" + std::to_string(i));
        auto page = object->AddComponent<game::NotebookBaseView>();
        page->tabButton = Child(object, "Button")->AddComponent<platform::Button>();
        page->buttonImage = page->tabButton->gameObject()->AddComponent<platform::Image>();
        page->title = Label(object, "Title");
        page->root = Child(object, "Root");
        notebook->views.push_back(page);
    }
    return root;
}

class MoreTaskViewsFixture : public ::testing::Test {
protected:
    MoreTaskViewsFixture() : runtime(Config()) {}

    // Static because it runs in the constructor's initializer list, before the fixture's members
    // exist.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        // Registers factories rather than finished objects, so nothing is built until a template
        // is called for.
        config.onStart = [] {
            platform::Content::RegisterTemplate(WindowName, [] { return BuildWindow(); });
            platform::Content::RegisterTemplate(MessageBoxName, [] {
                auto root = platform::GameObject::Create(MessageBoxName, platform::TransformKind::Rect);
                root->AddComponent<ScriptedMessageBox>()->ID = MessageBoxName;
                return root;
            });
            platform::Content::RegisterTemplate(FindBoxName, [] {
                auto root = platform::GameObject::Create(FindBoxName, platform::TransformKind::Rect);
                root->AddComponent<game::BaseWindow>()->ID = FindBoxName;
                return root;
            });
            platform::Content::RegisterTemplate(NotebookName, [] { return BuildNotebook(); });
        };
        return config;
    }

    void SetUp() override {
        // A failed assertion leaves SetUp at once; googletest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        // Also releases whatever the callbacks of an earlier test had captured.
        MessageLog::Get() = {};
        game::Contexts::set_IsAddressablesInitialized(true);
        // The fixture keeps its own reference to the object it hands to the shared context, so a
        // test can read the recorded scene loads from it.
        loading = platform::MakeRef<RecordingLoading>();
        R().shared()->SetLoading(loading);
        R().character()->Init();
        // Balance checks count from here: 100 coins and no gems.
        R().playerData()->ReplaceActiveLocation("Garden");
        R().playerData()->ReplaceCoins(100);
        R().playerData()->ReplaceGems(0);
        trackable = game::TrackableConfig::Default();
        R().shared()->ReplaceTrackableConfig(trackable);

        testkit::WakeGlobalUI();
        game::samples::BuildSampleHud(game::Contexts::sharedInstance());

        game::WindowsConfig windows;
        // Ties each window type to its template name; Open asks for the type, and the controller
        // finds the name here.
        windows.windows.push_back(testkit::CachedWindow(WindowName, game::WindowType::TaskWindow, true));
        windows.windows.push_back(testkit::CachedWindow(MessageBoxName, game::WindowType::MessageBoxWindow, true));
        windows.windows.push_back(testkit::CachedWindow(FindBoxName, game::WindowType::FindBox, true));
        windows.windows.push_back(testkit::CachedWindow(NotebookName, game::WindowType::NotebookWindow, true));
        controller = game::WindowsController::Create(std::move(windows));

        auto& terms = game::LocalizationHelper::DefaultTermTable();
        // Adding 4 skips the "gui/" prefix, so "gui/Buy" is shown as "Buy" and Caption returns
        // that plain word.
        for (const char* token : {"gui/Buy", "gui/Watch", "gui/SpeedUp", "gui/Heal"}) terms.Set(token, token + 4);
        // Cleared near the end, so sounds made while setting up do not count for the test.
        audio.Clear();
        CameraCalls().clear();
        platform::dialogue::SequencerCommands::Register<RecordedCameraTo>("CameraTo");
    }
    void TearDown() override {
        // Both settings are reached through static calls and not through the fixture, so they
        // would otherwise carry over into the next test.
        platform::dialogue::SequencerCommands::Unregister("CameraTo");
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    // Shows the window and attaches the view once it is shown; the window owns the view.
    void Open(platform::Ref<game::ATaskView> view) {
        // Parked in a member so the callback can move it on: a value captured by copy is const
        // inside a plain lambda. The reset in the callback drops the view even when the cast below
        // fails.
        pendingView = std::move(view);
        controller->Show(game::WindowType::TaskWindow, std::function<void(game::IWindow*)>([this](game::IWindow* w) {
                             // The cast gives null for a window of another class; `window` is then
                             // empty and no view is attached.
                             window = Handle<game::TaskWindow>(dynamic_cast<game::TaskWindow*>(w));
                             if (window) window->SetView(std::move(pendingView));
                             pendingView = nullptr;
                         }),
                         game::WindowSource::Default);
        // Gives the show time to reach its callback. Complete, Caption and Req dereference
        // `window` unchecked, so call them only after a successful Open.
        runtime.StepFrames(2);
    }
    void Complete() {
        // Forgets the sounds of the opening, so ViewSounds afterwards reports only what the
        // completion played.
        audio.Clear();
        window->_elements.CompleteButton->Click();
        runtime.StepFrames(3);
    }

    // What the views played, without the window's own sounds.
    std::vector<std::string> ViewSounds() const {
        // Keeps the order and repeats of the recording. The filter is a list of accepted names, so
        // a further view sound stays invisible until it is added here.
        std::vector<std::string> sounds;
        for (const std::string& sound : audio.Played())
            if (sound == "click" || sound == "start_button") sounds.push_back(sound);
        return sounds;
    }
    // The window on top, by its ID; "" with none.
    std::string TopWindow() const {
        Handle<game::BaseWindow> top;
        // Tests the handle as well as the result, so an empty handle gives "" instead of being
        // dereferenced.
        return controller->GetTopWindow(top) && top ? top->ID : std::string();
    }
    std::string Caption() const { return window->_elements.CompleteButton->_title->text(); }
    // No range check: i must lie between 0 and SlotCount - 1.
    game::RequiredElement& Req(int i) { return *window->_elements.RequieredItems[static_cast<size_t>(i)]; }
    static bool Active(const platform::Behaviour& element) { return element.gameObject()->activeSelf(); }

    // The pending save requests, as parts and whether forced.
    std::vector<std::pair<game::DataTypes, bool>> Saves() {
        // Reading leaves the requests in place, so a second call reports them again until
        // ClearRequests or something else removes them.
        std::vector<std::pair<game::DataTypes, bool>> saves;
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            saves.emplace_back(e->saveData()->value, e->saveData()->force);
        return saves;
    }
    // Action entities of that type: their parameters and whether counted as a statistic.
    std::vector<std::pair<game::ActionParams, bool>> Actions(game::ActionType type) {
        // The group holds actions of all types together, hence the filter in the loop.
        std::vector<std::pair<game::ActionParams, bool>> actions;
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
            if (e->action()->type == type) actions.emplace_back(e->action()->data, e->isStatistic());
        return actions;
    }

    // Drops the pending save requests and actions, so a test sees only what follows.
    void ClearRequests() {
        // Destroys whole entities, not just the one component. Sounds, the message log and camera
        // calls are left alone.
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            e->Destroy();
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
            e->Destroy();
    }

    // Looks the contexts up on each call, so the fixture stores no reference of its own.
    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }

    // Declared first, so it is constructed before the other members and destroyed after them,
    // while their handles and references are already gone.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<RecordingLoading> loading;
    platform::Ref<game::TrackableConfig> trackable;
    Handle<game::WindowsController> controller;
    Handle<game::TaskWindow> window;
    // Set only between the call to Open and its show callback; if the callback does not come, it
    // stays until the next Open replaces it.
    platform::Ref<game::ATaskView> pendingView;
};

}  // namespace more_task_views
