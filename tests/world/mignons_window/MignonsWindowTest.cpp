// The minions window opened through the window manager: one row per minion in group order as far
// as the rows go, each showing its minion free, working (the share of its work timer that has
// run, then the waiting text) or injured; rows stop following timers when the window goes; the
// find button moves the camera to a minion here or takes the player to the minion's location.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "core/ui/UIServices.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Graphics.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/config/ObjectView.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "core/world/Land.h"
#include "world/reactions/MignonStatusView.h"
#include "world/reactions/MignonsWindow.h"

namespace {

using game::CharacterEntity;
using game::MignonStatusView;
using game::MignonsWindow;
using game::Meta::Characters::State;
using platform::Handle;
using platform::TimeSpan;

// One key ties the window together: the content template is registered under it, the window
// carries it as its ID, and the window properties use it as both name and asset key. A mismatch in
// one place would leave the controller asking for content that was never registered.
constexpr const char* WindowName = "MignonsWindow";
// Sizes the built window and the table of expected rows alike. The first test adds five minions so
// that one is left without a row.
constexpr int RowCount = 4;

// The camera text the find button plays, kept instead of moving a camera.
std::vector<std::string>& CameraCalls() {
    // A function static outlives the fixture, so SetUp has to empty it; otherwise calls from an
    // earlier test would still be counted.
    static std::vector<std::string> calls;
    return calls;
}
// Registered under the name "CameraTo" for the length of each test. It notes its first three
// parameters and stops within Start, so the sequence isn't held up for the two seconds it was
// asked to take.
struct RecordedCameraTo : platform::dialogue::SequencerCommand {
    void Start() override {
        CameraCalls().push_back(GetParameter(0) + "|" + GetParameter(1) + "|" + GetParameter(2));
        Stop();
    }
};

// Returns the image component rather than the object, ready to be assigned to a row's field.
// Passing false to SetParent keeps the local placement instead of preserving the world position.
Handle<platform::Image> AddImage(const Handle<platform::GameObject>& parent, const std::string& name) {
    auto object = platform::GameObject::Create(name, platform::TransformKind::Rect);
    object->transform()->SetParent(parent->transform(), false);
    return object->AddComponent<platform::Image>();
}

// The window with four rows, each with a portrait, status icon, progress bar and label.
Handle<platform::GameObject> BuildWindow() {
    // Runs as the template's factory, so each call builds a new tree and no rows are shared
    // between windows.
    auto root = platform::GameObject::Create(WindowName, platform::TransformKind::Rect);
    auto window = root->AddComponent<MignonsWindow>();
    window->ID = WindowName;
    for (int i = 0; i < RowCount; ++i) {
        auto rowObject = platform::GameObject::Create("Row" + std::to_string(i), platform::TransformKind::Rect);
        rowObject->transform()->SetParent(root->transform(), false);
        auto row = rowObject->AddComponent<MignonStatusView>();
        // Only Pip gets a portrait here. The first test relies on that: Bo's missing entry must
        // give an empty sprite name.
        row->_characterIcons["Pip"] = platform::Sprite::Named("pip_face");
        row->_inWorkIcon = platform::Sprite::Named("hammer");
        row->_injureIcon = platform::Sprite::Named("bandage");
        // These four tokens must match the terms that SetUp puts in the term table, since the
        // tests compare labels with the translated text.
        row->_freeToken = "gui/MignonFree";
        row->_injureToken = "gui/MignonInjured";
        row->_inWorkToken = "gui/MignonInWork";
        row->_inWaitToken = "gui/MignonWaiting";
        row->_characterImage = AddImage(rowObject, "Portrait");
        row->_characterStatusImage = AddImage(rowObject, "Status");
        auto bar = platform::GameObject::Create("Progress", platform::TransformKind::Rect);
        bar->transform()->SetParent(rowObject->transform(), false);
        // The row holds the bar object and its fill image separately: one is switched on and off,
        // the other carries the share of work done. The tests check the two apart for the same
        // reason.
        row->_progressObj = bar;
        row->_progress = AddImage(bar, "Fill");
        auto label = platform::GameObject::Create("Label", platform::TransformKind::Rect);
        label->transform()->SetParent(rowObject->transform(), false);
        row->_label = label->AddComponent<platform::TextLabel>();
        // The order of this list is the order in which minions are given rows, and Row(i) indexes
        // into it.
        window->_views.push_back(row);
    }
    return root;
}

// Each test adds its minions first, then calls Open, then looks at rows through Row and the small
// readers below. The runtime is built with a start hook that registers the window template, SetUp
// creates the controller that shows it, and the window pointer is filled in by the controller's
// callback.
class MignonsWindowTest : public ::testing::Test {
protected:
    MignonsWindowTest() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] { platform::Content::RegisterTemplate(WindowName, [] { return BuildWindow(); }); };
        return config;
    }

    void SetUp() override {
        // This flag is static and would carry over into later tests, so TearDown sets it back.
        game::Contexts::set_IsAddressablesInitialized(true);
        R().shared()->SetLoading(nullptr);
        R().character()->Init();
        // AddMinion places minions in the same "Garden" by default, which makes them count as
        // being here; the travel test passes another scene to make one count as elsewhere.
        R().playerData()->ReplaceActiveLocation("Garden");
        game::WindowProperties properties;
        properties.name = WindowName;
        properties.type = game::WindowType::MignonsWindow;
        properties.assetReference.key = WindowName;
        properties.IsCached = true;  // kept when hidden, so the rows can be looked at afterwards
        game::WindowsConfig config;
        config.windows.push_back(properties);
        controller = game::WindowsController::Create(std::move(config));
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        terms.Set("gui/MignonFree", "Free");
        terms.Set("gui/MignonInjured", "Injured");
        terms.Set("gui/MignonInWork", "Working");
        terms.Set("gui/MignonWaiting", "Waiting");
        audio.Clear();
        CameraCalls().clear();
        // The registration is global as well, so TearDown removes it under the same name.
        platform::dialogue::SequencerCommands::Register<RecordedCameraTo>("CameraTo");
    }
    void TearDown() override {
        platform::dialogue::SequencerCommands::Unregister("CameraTo");
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    // Creates a minion with everything a row and the find button read, except a work timer: a
    // working minion gets that separately from WorkTimer. The order of calls matters, because rows
    // are filled in the order the minions were added. The view's position (2, 3, 0) is the one the
    // camera test expects to see.
    CharacterEntity* AddMinion(const std::string& name, State state, const std::string& scene = "Garden") {
        CharacterEntity* minion = R().character()->CreateEntity();
        minion->AddName(name);
        minion->set_isMignon(true);
        minion->AddState(state, State::Idle);
        minion->AddScene(scene);
        auto object = platform::GameObject::Create(name);
        object->transform()->set_position({2.0f, 3.0f, 0.0f});
        minion->AddView(Handle<game::ObjectView>(object->AddComponent<game::ObjectView>().Get()));
        return minion;
    }
    // A work timer of `hours` in all, with `leftHours` to run.
    static platform::Ref<game::Cooldown> WorkTimer(CharacterEntity* minion, double hours, double leftHours) {
        // The timer stores its end, not its start, so a negative leftHours gives one that has
        // already run out. With 4 hours in all and 1 left, the share done is (4 − 1) / 4 = 0.75.
        auto timer = platform::MakeRef<game::Cooldown>(
            "work_" + minion->name()->value, platform::DateTime::Now() + TimeSpan::FromHours(leftHours));
        // The whole length is given in hours and set before the timer is attached, so whoever
        // reacts to the new component already finds it complete.
        timer->Duration = hours;
        minion->AddWorkCooldown(timer);
        return timer;
    }

    // The window arrives through the callback, and the two frames give it time to do so. On a
    // first opening the result stays null if the callback hasn't run or the window is of another
    // type, which is why callers assert on it before touching a row.
    MignonsWindow* Open() {
        controller->Show(
            game::WindowType::MignonsWindow,
            std::function<void(game::IWindow*)>([this](game::IWindow* w) { window = dynamic_cast<MignonsWindow*>(w); }),
            game::WindowSource::Default);
        runtime.StepFrames(2);
        return window;
    }
    // Valid only after Open. Rows can still be read once the window is hidden, because its
    // properties mark it as cached.
    MignonStatusView& Row(int i) { return *window->_views[static_cast<size_t>(i)]; }
    static std::string Label(MignonStatusView& row) { return row._label->text(); }
    static bool BarShown(MignonStatusView& row) { return row._progressObj->activeSelf(); }
    static bool StatusShown(MignonStatusView& row) { return row._characterStatusImage->gameObject()->activeSelf(); }

    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }

    // Declared first so that it is constructed before the recorder and the controller handle and
    // destroyed after them.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    Handle<game::WindowsController> controller;
    MignonsWindow* window = nullptr;
};

TEST_F(MignonsWindowTest, RowsShowTheFirstMinionsInGroupOrderByTheirState) {
    CharacterEntity* pip = AddMinion("Pip", State::Idle);
    CharacterEntity* bo = AddMinion("Bo", State::Injure);
    CharacterEntity* kit = AddMinion("Kit", State::InWork);
    WorkTimer(kit, 4.0, 1.0);
    CharacterEntity* zed = AddMinion("Zed", State::InWork);
    // The end lies half an hour in the past while the state is still InWork, which is the
    // combination that must read "Waiting" with no bar and no subscription.
    WorkTimer(zed, 2.0, -0.5);  // ran out while the minion still works
    CharacterEntity* fifth = AddMinion("Fifth", State::Idle);
    (void)fifth;
    R().character()->CreateEntity()->AddName("NotAMinion");

    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(window->_views.size(), static_cast<size_t>(RowCount));
    EXPECT_EQ(Row(0).Mignon(), pip);
    EXPECT_EQ(Row(1).Mignon(), bo);
    EXPECT_EQ(Row(2).Mignon(), kit);
    EXPECT_EQ(Row(3).Mignon(), zed);

    // What one row should look like. The icon is compared only where the status image is shown, so
    // the empty string for the free row is never checked.
    struct Expect {
        const char* label;
        bool status, bar, subscribed;
        const char* icon;
    };
    // Indexed by row, so the entries must follow the order in which the minions were added above:
    // Pip, Bo, Kit, Zed.
    const Expect expected[RowCount] = {
        {"Free", false, false, false, ""},
        {"Injured", true, false, false, "bandage"},
        {"Working", true, true, true, "hammer"},
        {"Waiting", true, false, false, "hammer"},
    };
    for (int i = 0; i < RowCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Label(Row(i)), expected[i].label);
        EXPECT_EQ(StatusShown(Row(i)), expected[i].status);
        EXPECT_EQ(BarShown(Row(i)), expected[i].bar);
        EXPECT_EQ(Row(i).IsSubscribed(), expected[i].subscribed);
        if (expected[i].status) {
            EXPECT_EQ(Row(i)._characterStatusImage->spriteName(), expected[i].icon);
        }
    }
    EXPECT_EQ(Row(0)._characterImage->spriteName(), "pip_face");
    EXPECT_EQ(Row(1)._characterImage->spriteName(), "") << "no portrait for Bo";
    EXPECT_NEAR(Row(2)._progress->fillAmount(), 0.75f, 1e-3f) << "1 h left of 4 h";
}

TEST_F(MignonsWindowTest, TheBarShowsTheShareOfWorkDone) {
    // The expected fill is (hours − leftHours) / hours, kept between 0 and 1. One hour in all with
    // three left would give −2 and must show as 0.
    struct Case {
        double hours, leftHours;
        float fill;
    };
    const Case cases[] = {
        {4.0, 4.0, 0.0f},
        {4.0, 1.0, 0.75f},
        {1.0, 0.5, 0.5f},
        {0.0, 0.5, 1.0f},   // a timer without a length shows a full bar
        {1.0, 3.0, 0.0f},   // more left than the whole: never below empty
    };
    CharacterEntity* kit = AddMinion("Kit", State::InWork);
    // Kit is working but has no timer yet, so this also requires the window to open on such a
    // minion.
    ASSERT_NE(Open(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftHours << " h left of " << c.hours);
        // The first pass has no timer to remove; later passes take off the previous one so that
        // the row reads only this case's.
        if (kit->hasWorkCooldown()) kit->RemoveWorkCooldown();
        WorkTimer(kit, c.hours, c.leftHours);
        // Binds the row again directly, which makes it read the new timer without closing and
        // reopening the window for each case.
        Row(0).SetData(kit, window);
        EXPECT_NEAR(Row(0)._progress->fillAmount(), c.fill, 1e-3f);
        // Time is left in every case, so the bar stays visible even when its fill is 0.
        EXPECT_TRUE(BarShown(Row(0)));
    }
}

TEST_F(MignonsWindowTest, ARowFollowsItsTimerUntilTheWindowGoes) {
    CharacterEntity* kit = AddMinion("Kit", State::InWork);
    // The test keeps its own reference so that it can drive the timer after the window has closed
    // and count the listeners left on it.
    platform::Ref<game::Cooldown> timer = WorkTimer(kit, 4.0, 2.0);
    ASSERT_NE(Open(), nullptr);
    EXPECT_NEAR(Row(0)._progress->fillAmount(), 0.5f, 1e-3f);

    // An hour of work passes: the next update fills the bar further.
    timer->set_DateTime(platform::DateTime::Now() + TimeSpan::FromHours(1.0));
    timer->TimerUpdated();
    EXPECT_NEAR(Row(0)._progress->fillAmount(), 0.75f, 1e-3f);
    // The timer's end is still an hour away, so the change to "Waiting" has to come from the
    // completion event and not from the remaining time.
    timer->OnTimerComplete.Invoke();
    EXPECT_EQ(Label(Row(0)), "Waiting");
    EXPECT_FALSE(BarShown(Row(0)));

    // Shown again: the row is rebuilt; closed: it lets the timer go.
    controller->Hide(game::WindowType::MignonsWindow);
    runtime.StepFrames(2);
    // The minion still works and its timer still has an hour to run, so the reopened row must go
    // back from "Waiting" to "Working" and subscribe again.
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Row(0).IsSubscribed());
    EXPECT_EQ(Label(Row(0)), "Working");
    controller->Hide(game::WindowType::MignonsWindow);
    runtime.StepFrames(2);
    EXPECT_FALSE(Row(0).IsSubscribed());
    // Both events are counted, because a row listens to updates and to completion and has to leave
    // both.
    EXPECT_EQ(timer->OnTimerUpdate.Count(), 0);
    EXPECT_EQ(timer->OnTimerComplete.Count(), 0);
    // A text no row would write itself. If a handler were still attached, the two calls below
    // would replace it.
    Row(0)._label->SetText("untouched");
    timer->OnTimerComplete.Invoke();
    timer->TimerUpdated();
    EXPECT_EQ(Label(Row(0)), "untouched");
}

TEST_F(MignonsWindowTest, FindMovesTheCameraToAMinionHereAndCloses) {
    AddMinion("Pip", State::Idle);
    auto cameraObject = platform::GameObject::Create("Main Camera");
    // The camera has to carry this tag and exist before the click, as its size of 4.5 becomes the
    // second parameter of the recorded command.
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<platform::Camera>()->orthographicSize = 4.5f;
    ASSERT_NE(Open(), nullptr);
    Row(0).OnClickFind();
    runtime.StepFrames(2);
    EXPECT_TRUE(audio.WasPlayed("click"));
    // Stops the test here if nothing was recorded, since the next check reads the first element.
    ASSERT_EQ(CameraCalls().size(), 1u);
    // The minion's position, the camera's current size and 2 s.
    EXPECT_EQ(CameraCalls()[0], "(2.00, 3.00, 0.00)|4.500|2.000");
    EXPECT_FALSE(window->IsShown());
    // Focus is how a trip to another location is requested, so finding a minion here must leave
    // none behind.
    EXPECT_FALSE(R().metaData()->hasFocus());
}

TEST_F(MignonsWindowTest, FindTravelsToAMinionElsewhereOnceTheWindowHasHidden) {
    struct Case {
        const char* minionScene;
        bool travels;
    };
    // The player is in the Garden. Beach can be reached through one of the land's passages;
    // Mansion has none, so the window closes and nothing else happens.
    const Case cases[] = {{"Beach", true}, {"Mansion", false}};
    auto landObject = platform::GameObject::Create("Land");
    Handle<game::Meta::World::Land> land = landObject->AddComponent<game::Meta::World::Land>();
    game::Meta::World::NextScene beach;
    beach.Scene = "Beach";
    game::Meta::World::NextScene castle;
    castle.Scene = "Castle";
    // Castle comes first so that the passage must be picked by its scene name; taking the first
    // one would lead to the wrong place.
    land->NextScenes = {castle, beach};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.minionScene);
        // Clears the previous case's minion, so the new Pip gets row 0, and below it the previous
        // focus, so that hasFocus speaks for this case alone.
        for (CharacterEntity* e : R().character()->GetEntities()) e->Destroy();
        if (R().metaData()->hasFocus()) R().metaData()->RemoveFocus();
        AddMinion("Pip", State::Idle, c.minionScene);
        ASSERT_NE(Open(), nullptr);
        // Capturing starts after the window has opened, which keeps messages from opening it out
        // of the check.
        platform::LogCapture log;
        Row(0).OnClickFind();
        runtime.StepFrames(3);
        EXPECT_TRUE(CameraCalls().empty());
        EXPECT_FALSE(window->IsShown());
        EXPECT_EQ(R().metaData()->hasFocus(), c.travels);
        // The focus is read only where one is expected; the Mansion case leaves none to read.
        if (c.travels) {
            EXPECT_EQ(R().metaData()->focus()->target, game::FocusTarget::Character);
            EXPECT_EQ(R().metaData()->focus()->value, "Pip");
        }
        // The trip leaves through the Beach passage (no heroine here, so it says so).
        EXPECT_EQ(log.Contains(platform::LogType::Warning, "\"Beach\" loads"), c.travels) << log.Dump();
    }
}

}  // namespace
