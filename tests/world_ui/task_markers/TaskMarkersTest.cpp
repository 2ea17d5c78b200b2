// The quest markers: pips by quest progress, the quest type's tint and the picture once its sprite
// loads, the sibling place, the walk point, no tap on a succeeded quest; the injury marker over its
// minion, its first tap's camera move and recast cut-scene, the window opening by itself after it,
// the taps that skip it, a missing or short cut-scene, and a marker destroyed on the way.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/WindowScene.h"
#include "ui/config/ObjectView.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "world/sequencer/SequencerCommandCameraTo.h"
#include "world_ui/tasks/InjureTaskButton.h"
#include "world_ui/tasks/InjureTaskView.h"
#include "world_ui/tasks/PlotTaskView.h"
#include "world_ui/tasks/TaskButton.h"
#include "world_ui/tasks/TaskWindow.h"

namespace {

namespace dialogue = platform::dialogue;
using game::InjureTaskButton;
using game::TaskButton;
using platform::Handle;
using platform::Vector3;
using DState = dialogue::QuestState;

// Drives quest and injury markers through a small game world and checks what they draw, where a
// tap sends the heroine and when the task window is asked for. The fixture loads this database,
// then sets up a camera, a conversation controller, a recording windows controller and two
// characters. A test makes a marker, gives it a quest with SetTask, taps it with OnClickAction and
// steps the runtime so that loads, camera moves and conversations can run. Quest states and Lua
// variables live in the dialogue manager, so they carry over between the cases of one test.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
             {"id": 2, "fields": {"Name": "Pip"}},
             {"id": 3, "fields": {"Name": "Someone"}}],
  "items": [
    {"id": 1, "fields": {"Name": "q/three", "State": "active", "QuestType": "Plot", "Sprite": "tasks/three",
      "Entry Count": 3, "Entry 1 State": "active", "Entry 2 State": "active", "Entry 3 State": "active"}},
    {"id": 2, "fields": {"Name": "q/none", "State": "active", "QuestType": "Plot", "Sprite": "tasks/none"}},
    {"id": 3, "fields": {"Name": "q/four", "State": "active", "QuestType": "Plot", "Sprite": "tasks/none",
      "Entry Count": 4, "Entry 1 State": "success", "Entry 2 State": "success", "Entry 3 State": "active",
      "Entry 4 State": "active"}},
    {"id": 4, "fields": {"Name": "q/plain", "State": "active", "QuestType": "MiniGame", "Sprite": ""}},
    {"id": 5, "fields": {"Name": "q/talk", "State": "active", "QuestType": "Plot", "Conversation": "cs/Talk"}},
    {"id": 6, "fields": {"Name": "q/hurt", "State": "active", "QuestType": "Injury", "Target": "Pip"}},
    {"id": 7, "fields": {"Name": "q/intro", "State": "active", "QuestType": "Injury", "Target": "Pip"}},
    {"id": 8, "fields": {"Name": "q/skip", "State": "active", "QuestType": "Injury", "Target": "Pip",
      "InjureIgnoreCutScene": true}}
  ],
  "variables": [
    {"id": 1, "fields": {"Name": "InjureNumber", "Initial Value": 0}},
    {"id": 2, "fields": {"Name": "InjureDialogIsShowed", "Initial Value": false}},
    {"id": 3, "fields": {"Name": "MingonStartQuest", "Initial Value": "q/intro"}}
  ],
  "conversations": [
    {"id": 1, "fields": {"Title": "cs/Talk", "InitialVexaPosition": "Gate+Well"}, "actor": 1, "conversant": 1,
     "entries": []},
    {"id": 2, "fields": {"Title": "injure/InjureScene1"}, "actor": 1, "conversant": 3, "entries": [
      {"id": 0, "actor": 1, "conversant": 3, "fields": {}, "links": [{"conversation": 2, "entry": 1}]},
      {"id": 1, "actor": 1, "conversant": 3, "fields": {"Dialogue Text": "Are you hurt?"},
       "sequence": "None(Vexa,Someone,1)", "links": [{"conversation": 2, "entry": 2}]},
      {"id": 2, "actor": 3, "conversant": 1, "fields": {"Dialogue Text": "Ouch."}, "sequence": "Delay(0.5)"}]},
    {"id": 3, "fields": {"Title": "injure/InjureScene2"}, "actor": 1, "conversant": 3, "entries": [
      {"id": 0, "actor": 1, "conversant": 3, "fields": {"Dialogue Text": "Hm."}}]}
  ]
})json";

// Stands in for the windows controller by noting each requested window type and opening nothing.
// The callback is dropped, so a tap in these tests ends at the request; what a marker does with a
// shown window is tested by calling OnShownWindowAction directly.
struct RecordingWindows : platform::Behaviour, game::IWindowsController {
    void Show(game::WindowType type, std::function<void(game::IWindow*)> callback, game::WindowSource source) override {
        (void)callback, (void)source;
        shown.push_back(type);
    }
    void HideAllWindows() override {}
    std::vector<game::WindowType> shown;
};

// The waiter that opens the window after the cut-scene runs only on a location.
platform::harness::HarnessConfig Config() {
    platform::harness::HarnessConfig config;
    // Registered at start-up because SetUp loads the scene by this name. The builder is empty: the
    // tests create every object they need themselves.
    config.onStart = [] { platform::SceneManager::RegisterScene("Mansion", [] {}); };
    return config;
}

// A window that is not a TaskWindow, used to check that a marker leaves a foreign window alone.
struct OtherWindow : game::BasePanel, game::IWindow {};

dialogue::DialogueManager& Dialogue() { return dialogue::DialogueManager::Instance(); }
dialogue::Lua& Lua() { return Dialogue().lua(); }
dialogue::QuestLog& Quests() { return Dialogue().questLog(); }

// Builds the world anew for each test and undoes the static registrations afterwards. Make
// supplies a finished marker, while Shown, TapPoint and EndedListeners read back what the marker
// changed.
class TaskMarkers : public ::testing::Test {
protected:
    TaskMarkers() : runtime(Config()) {}

    void SetUp() override {
        // A fatal failure here ends SetUp and keeps the test body from running, so no test works
        // on a database that did not load.
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        platform::SceneManager::LoadScene("Mansion");
        runtime.Step();
        game::Contexts::set_IsAddressablesInitialized(true);
        root.shared()->SetLoading(nullptr);
        root.character()->Init();
        // The injury marker's camera move goes through the "CameraTo" command, which has to be
        // known by name before the first tap. The registry is static, so TearDown removes the
        // entry again.
        game::SequencerCommandCameraTo::Register();
        platform::Screen::Set(1080, 1920);

        auto cameraObject = platform::GameObject::Create("Main Camera");
        cameraObject->set_tag("MainCamera");
        cameraObject->transform()->set_position({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographic = true;
        // The cut-scene test expects this same size after the camera move, which shows that the
        // move pans without zooming.
        camera->orthographicSize = 5.0f;
        root.input()->ReplaceCamera(camera);

        controller = platform::GameObject::Create("Dialogue")->AddComponent<dialogue::ConversationController>();
        // Lets a conversation advance on its own, so the cut-scene test can bring it to its end by
        // stepping time alone, with no continue taps.
        controller->set_automaticMode(true);
        windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        // The game gets only the interface, while the fixture keeps the concrete handle so that
        // tests can read the recorded list.
        root.gameUI()->RegisterWindowsController(Handle<game::IWindowsController>(windows.Get()));

        globalUI = testkit::WakeGlobalUI([](game::GlobalUI& ui) {
            // Plot is the single type with a colour. That leaves MiniGame without settings, which
            // the tint test needs for its error message.
            ui.TasksData._settings = {{game::QuestType::Plot, platform::Color(1.0f, 0.0f, 0.0f, 1.0f)}};
        });

        // Parent of the markers and of nothing else, so a marker's sibling index counts markers
        // only.
        canvas = platform::GameObject::Create("InteractiveCanvas", platform::TransformKind::Rect)->transform();

        game::CharacterEntity* player = root.character()->CreateEntity();
        player->AddName("Vexa");
        player->AddState(game::Meta::Characters::State::UnderPlayerControl, game::Meta::Characters::State::Idle);
        game::CharacterEntity* minion = root.character()->CreateEntity();
        // The name ties three things together: the "Target" field of the injury quests, actor 2 in
        // the database and this entity, whose view supplies the position the marker stands over.
        minion->AddName("Pip");
        auto pipObject = platform::GameObject::Create("Pip");
        pipObject->transform()->set_position(PipAt);
        minion->AddView(pipObject->AddComponent<game::ObjectView>());

        platform::Content::RegisterAsset<platform::Sprite>("tasks/three", platform::Sprite::Named("tasks/three"));
        platform::Content::RegisterAsset<platform::Sprite>("tasks/none", platform::Sprite::Named("tasks/none"));
    }
    // Clears what is held statically and would otherwise reach the next test: the activities, the
    // camera command and the flag that lets assets load.
    void TearDown() override {
        game::ActivitiesHelper::ResetActivities();
        dialogue::SequencerCommands::Unregister("CameraTo");
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    static Handle<platform::Image> ImageUnder(const Handle<platform::GameObject>& parent, const std::string& name) {
        auto object = platform::GameObject::Create(name, platform::TransformKind::Rect);
        object->transform()->SetParent(parent->transform(), false);
        return object->AddComponent<platform::Image>();
    }

    // A marker as its template holds it: a picture, two tinted parts and three pips, each with its
    // filled form.
    template <class T>
    Handle<T> Make(Vector3 anchor = {1.0f, 1.0f, 0.0f}) {
        auto object = platform::GameObject::Create("Marker", platform::TransformKind::Rect);
        // Inactive until every field is filled, so whatever the marker runs on activation finds
        // its images and pips in place.
        object->SetActive(false);
        object->transform()->SetParent(canvas, false);
        object->AddComponent<platform::Button>();
        Handle<T> marker = object->template AddComponent<T>();
        marker->windowType = game::WindowType::TaskWindow;
        marker->AnchorPosition = anchor;
        marker->imageElement = ImageUnder(object, "Picture");
        marker->bodyImages = {ImageUnder(object, "Body"), ImageUnder(object, "Frame")};
        // Both lists grow in step, so index i in each belongs to the same quest step: the empty
        // pip and its filled form. Three pairs are made, which is why a fourth step has nothing to
        // show it.
        for (int i = 0; i < 3; ++i) {
            marker->entriesElements.push_back(ImageUnder(object, "Pip"));
            marker->entriesCompletedElements.push_back(ImageUnder(object, "Filled"));
        }
        object->SetActive(true);
        return marker;
    }
    // Reads each image object's own active flag, not that of its parents, and returns the whole
    // row so that one comparison covers all pips.
    static std::vector<bool> Shown(const std::vector<Handle<platform::Image>>& images) {
        std::vector<bool> shown;
        for (const auto& image : images) shown.push_back(image->gameObject()->activeSelf());
        return shown;
    }
    // The walk target left by the last tap, as the input context's tap indicator holds it.
    Vector3 TapPoint() { return root.input()->tapIndicator()->indicatorCharacterPosition; }
    // Tests take this count before a tap and compare against it later, so listeners that other
    // code may have added do not matter.
    int EndedListeners() { return controller->conversationEnded().Count(); }

    // Expected positions follow from this point: the injury marker stands half a unit above it at
    // (4, 2.5) and the heroine walks to one unit left of it at (3, 2).
    static constexpr Vector3 PipAt{4.0f, 2.0f, 0.0f};
    // Members are built in declaration order, so the runtime exists before root asks for the
    // shared contexts, and it is destroyed after the handles below it.
    platform::harness::TestRuntime runtime;
    game::Contexts& root = *game::Contexts::sharedInstance();
    Handle<platform::Camera> camera;
    Handle<dialogue::ConversationController> controller;
    Handle<RecordingWindows> windows;
    Handle<game::GlobalUI> globalUI;
    platform::Transform* canvas = nullptr;
};

// A quest with steps shows one pip per step, up to the three there are, and fills those that
// succeeded. A quest without steps shows a single pip that stands for the whole quest.
TEST_F(TaskMarkers, PipsShowTheQuestsStepsAndFillTheDoneOnes) {
    struct Case {
        const char* quest;
        std::function<void()> setUp;
        std::vector<bool> pips, filled;
    };
    // The cases share one quest log and run in order: the second makes "q/none" succeed and the
    // third sets it back to active. For "q/four" the states success, success, active, active give
    // three visible pips, of which the first two are filled.
    const std::vector<Case> cases = {
        {"q/three", [] { Quests().SetQuestEntryState("q/three", 1, DState::Success); }, {true, true, true},
         {true, false, false}},
        {"q/none", [] { Quests().SetQuestState("q/none", DState::Success); }, {true, false, false}, {true, false, false}},
        {"q/none", [] { Quests().SetQuestState("q/none", DState::Active); }, {true, false, false}, {false, false, false}},
        {"q/four", [] {}, {true, true, true}, {true, true, false}},  // the fourth step has no pip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        c.setUp();
        Handle<TaskButton> marker = Make<TaskButton>();
        marker->SetTask(c.quest);
        EXPECT_EQ(Shown(marker->entriesElements), c.pips);
        EXPECT_EQ(Shown(marker->entriesCompletedElements), c.filled);
    }
}

// The tint is there as soon as SetTask returns, while the picture stays disabled until its sprite
// has loaded some frames later.
TEST_F(TaskMarkers, TheTypeTintsTheBodyAndThePictureShowsOnceItsSpriteArrives) {
    Handle<TaskButton> marker = Make<TaskButton>();
    // Two more siblings make the move visible. The tested marker was created first, at index 0,
    // and with three markers the place before the last is 3 - 2 = 1.
    const std::vector<Handle<TaskButton>> others = {Make<TaskButton>(), Make<TaskButton>()};
    marker->SetTask("q/three");
    EXPECT_EQ(marker->TaskName(), "q/three");
    for (const auto& image : marker->bodyImages) EXPECT_EQ(image->color, platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(marker->imageElement->enabled()) << "hidden until the sprite arrives";
    runtime.StepFrames(3);
    EXPECT_TRUE(marker->imageElement->enabled());
    EXPECT_EQ(marker->imageElement->spriteName(), "tasks/three");
    EXPECT_EQ(marker->transform()->GetSiblingIndex(), 1) << "three markers: the place one before the last";

    // The capture starts before SetTask, so messages logged during the call itself are caught as
    // well as those from the frames that follow.
    platform::LogCapture log;
    Handle<TaskButton> plain = Make<TaskButton>();
    plain->SetTask("q/plain");  // a type without colour, and an empty sprite id
    runtime.StepFrames(3);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "TasksData not found settings for MiniGame"));
    EXPECT_EQ(plain->bodyImages[0]->color, platform::Color::white());
    EXPECT_FALSE(plain->imageElement->enabled()) << "an empty id leaves the picture hidden";
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "AddressablesHelper warning: empty id"));
}

// The walk point comes from the "InitialVexaPosition" field of the quest's conversation.
// "Gate+Well" names two objects and the last one counts, so the heroine goes to the Well at (6,
// -1).
TEST_F(TaskMarkers, ATapWalksToTheConversationsLastPointAndNotAtAllOnceTheQuestSucceeded) {
    // The two places lie apart from each other and from the marker's anchor, so each possible
    // mistake in choosing the point would give a different result.
    platform::GameObject::Create("Gate")->transform()->set_position({-3.0f, 0.0f, 0.0f});
    platform::GameObject::Create("Well")->transform()->set_position({6.0f, -1.0f, 0.0f});
    Handle<TaskButton> talk = Make<TaskButton>({1.0f, 1.0f, 0.0f});
    talk->SetTask("q/talk");
    EXPECT_EQ(talk->GetTapNavigationPoint(), (Vector3{6.0f, -1.0f, 0.0f}));
    Handle<TaskButton> three = Make<TaskButton>({2.0f, 5.0f, 0.0f});
    three->SetTask("q/three");
    EXPECT_EQ(three->GetTapNavigationPoint(), (Vector3{2.0f, 5.0f, 0.0f})) << "no conversation: the anchor";

    talk->OnClickAction();
    EXPECT_EQ(windows->shown, (std::vector<game::WindowType>{game::WindowType::TaskWindow}));
    EXPECT_EQ(TapPoint(), (Vector3{6.0f, -1.0f, 0.0f}));

    // The quest succeeds after SetTask, so a marker that relied on the state it saw then would
    // still open its window. The list keeps its one entry from the other marker.
    Quests().SetQuestState("q/three", DState::Success);
    three->OnClickAction();
    EXPECT_EQ(windows->shown.size(), 1u) << "a succeeded quest's marker does nothing";
}

// An injury marker replaces the anchor it was given with a place above its minion, worked out from
// the minion's view, and offers a walk point beside the minion.
TEST_F(TaskMarkers, TheInjuryMarkerStandsOverItsMinionAndWalksToItsLeft) {
    Handle<InjureTaskButton> hurt = Make<InjureTaskButton>();
    hurt->SetTask("q/hurt");
    EXPECT_EQ(hurt->AnchorPosition, (Vector3{4.0f, 2.5f, 0.0f}));
    EXPECT_EQ(hurt->GetTapNavigationPoint(), (Vector3{3.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(hurt->CanHide());

    // This quest has the same target as "q/hurt"; what differs is that the variable
    // "MingonStartQuest" names it. The heroine then walks to the marker's own place and not to the
    // minion's left.
    Handle<InjureTaskButton> intro = Make<InjureTaskButton>();
    intro->SetTask("q/intro");
    EXPECT_EQ(intro->GetTapNavigationPoint(), intro->AnchorPosition) << "the introduction quest: the plain point";

    // The unusual anchor makes an unchanged position recognisable, since neither the default
    // anchor nor one taken from Pip equals (7, 7).
    Handle<InjureTaskButton> lost = Make<InjureTaskButton>({7.0f, 7.0f, 0.0f});
    lost->SetTask("q/none");  // no "Target" character on the location
    EXPECT_EQ(lost->AnchorPosition, (Vector3{7.0f, 7.0f, 0.0f})) << "a missing minion leaves the marker where it is";
    EXPECT_EQ(lost->GetTapNavigationPoint(), lost->AnchorPosition);
}

// Follows one marker through its whole sequence: tap, camera move, conversation, window.
// "InjureNumber" starts at 0 and the scene number is one higher, so "injure/InjureScene1" is
// played. Taps made during the move or the conversation must neither restart it nor open the
// window early.
TEST_F(TaskMarkers, TheFirstTapPlaysTheRecastCutSceneAndTheWindowOpensByItselfAfterIt) {
    Handle<InjureTaskButton> hurt = Make<InjureTaskButton>();
    hurt->SetTask("q/hurt");
    const int listenersBefore = EndedListeners();

    hurt->OnClickAction();
    EXPECT_TRUE(hurt->cutSceneStarted);
    EXPECT_TRUE(root.metaData()->IsImportantAction()) << "CameraMovement holds other taps";
    // Ids come from the database actors: 1 is the player Vexa and 2 is Pip, the quest's target.
    // They take the places of the ids written in the scene.
    EXPECT_EQ(hurt->_actorID, 1);
    EXPECT_EQ(hurt->_conversantID, 2);
    EXPECT_EQ(hurt->_conversantName, "Pip");
    hurt->OnClickAction();  // during the camera move
    runtime.StepSeconds(0.5);
    EXPECT_FALSE(controller->isConversationActive()) << "the camera is still on its way";
    // Together with the half second before, this makes 1.1 seconds since the tap, by which time
    // the move is over and the conversation has begun.
    runtime.StepSeconds(0.6);
    EXPECT_NEAR(camera->transform()->position().x, PipAt.x, 1e-3f);
    EXPECT_EQ(camera->orthographicSize, 5.0f) << "at the current zoom";
    EXPECT_FALSE(root.metaData()->IsImportantAction());
    ASSERT_TRUE(controller->isConversationActive());
    EXPECT_EQ(controller->lastConversationStarted(), "injure/InjureScene1");

    // Looked up in the master database, because the marker rewrites the stored conversation itself
    // and the changed cast can be read there.
    const dialogue::Conversation* scene = Dialogue().masterDatabase().GetConversation("injure/InjureScene1");
    ASSERT_NE(scene, nullptr);
    std::vector<std::pair<int32_t, int32_t>> cast;
    for (const auto& entry : scene->dialogueEntries) cast.emplace_back(entry.ActorID, entry.ConversantID);
    // The stored pairs were (1,3), (1,3) and (3,1). Replacing the placeholder actor 3 with Pip's
    // id 2 on both sides gives the expected list, while Vexa's 1 stays.
    EXPECT_EQ(cast, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {1, 2}, {2, 1}}));
    // Sequences address characters by name, so "Someone" has to be replaced in the text too;
    // changing the ids alone would leave the command pointing at the placeholder.
    EXPECT_EQ(scene->dialogueEntries[1].Sequence, "None(Vexa,Pip,1)");

    hurt->OnClickAction();  // during the conversation
    // Covers both extra taps so far, the one during the camera move and the one just made.
    EXPECT_TRUE(windows->shown.empty());
    runtime.StepSeconds(2.0);
    EXPECT_FALSE(controller->isConversationActive());
    EXPECT_FALSE(hurt->cutSceneStarted);
    // This variable makes later taps skip the cut-scene, for this marker and for others, as the
    // next test shows with a fresh marker.
    EXPECT_TRUE(Lua().GetVariable("InjureDialogIsShowed").asBool());
    EXPECT_EQ(EndedListeners(), listenersBefore);
    // Gives the waiter that follows the cut-scene time to open the window. No tap is made in this
    // span, so the one recorded request came from the marker itself.
    runtime.StepSeconds(3.0);
    EXPECT_EQ(windows->shown, (std::vector<game::WindowType>{game::WindowType::TaskWindow})) << "opened by itself";

    hurt->OnClickAction();
    EXPECT_EQ(windows->shown.size(), 2u) << "later taps open the window directly";
    EXPECT_FALSE(hurt->cutSceneStarted);
}

TEST_F(TaskMarkers, ATapSkipsTheCutSceneForALateInjuryAnIgnoringQuestOrOneAlreadyShown) {
    struct Case {
        const char* label;
        const char* quest;
        int32_t number;
        bool shown;
    };
    // Each case has one reason to skip and leaves the others off: a number of 5, the quest's own
    // "InjureIgnoreCutScene" field, or the flag set by an earlier showing.
    const std::vector<Case> cases = {
        {"InjureNumber 5", "q/hurt", 5, false},
        {"InjureIgnoreCutScene", "q/skip", 0, false},
        {"already shown", "q/hurt", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        windows->shown.clear();
        // Both variables are written in every case, because values set by the case before would
        // still be there.
        Lua().SetVariable("InjureNumber", dialogue::LuaValue(c.number));
        Lua().SetVariable("InjureDialogIsShowed", dialogue::LuaValue(c.shown));
        Handle<InjureTaskButton> marker = Make<InjureTaskButton>();
        marker->SetTask(c.quest);
        marker->OnClickAction();
        EXPECT_FALSE(marker->cutSceneStarted);
        EXPECT_EQ(windows->shown.size(), 1u);
        // Longer than the 1.1 seconds after which a played scene is already running, so a
        // cut-scene that merely started late would be noticed.
        runtime.StepSeconds(1.5);
        EXPECT_FALSE(controller->isConversationActive());
    }
}

// The problem shows up only after the camera move. The marker must then release the camera hold,
// reset its own flag and ask for the window once, so the player is not left stuck.
TEST_F(TaskMarkers, AMissingOrShortCutSceneIsLoggedAndTheWindowOpensInstead) {
    struct Case {
        const char* label;
        int32_t number;  // the scene is number + 1
        const char* logged;
    };
    // Number 1 leads to scene 2, which has a single entry, and number 3 to scene 4, which the
    // database lacks. "InjureDialogIsShowed" is not reset in between, so the second case reaches
    // its message only if the first left that flag false.
    const std::vector<Case> cases = {
        {"one entry only", 1, "injure/InjureScene2 has fewer than two entries"},
        {"no such conversation", 3, "injure/InjureScene4 not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        windows->shown.clear();
        Lua().SetVariable("InjureNumber", dialogue::LuaValue(c.number));
        Handle<InjureTaskButton> marker = Make<InjureTaskButton>();
        marker->SetTask("q/hurt");
        platform::LogCapture log;
        marker->OnClickAction();
        runtime.StepSeconds(1.2);
        EXPECT_TRUE(log.Contains(platform::LogType::Error, c.logged));
        EXPECT_FALSE(marker->cutSceneStarted) << "the marker stays alive";
        EXPECT_FALSE(root.metaData()->IsImportantAction());
        EXPECT_EQ(windows->shown.size(), 1u);
    }
}

// Destroys the marker at two points of its sequence and then lets more time pass than the sequence
// needs, so that anything still pending would show itself.
TEST_F(TaskMarkers, AMarkerDestroyedOnTheWayLeavesNoHoldNoListenerAndOpensNothing) {
    const int listenersBefore = EndedListeners();
    {
        SCOPED_TRACE("during its conversation");
        Handle<InjureTaskButton> hurt = Make<InjureTaskButton>();
        hurt->SetTask("q/hurt");
        hurt->OnClickAction();
        runtime.StepSeconds(1.1);
        ASSERT_TRUE(controller->isConversationActive());
        // Exactly one listener is added while the conversation runs. This proves that the later
        // return to the starting count is a real removal.
        EXPECT_EQ(EndedListeners(), listenersBefore + 1);
        platform::Object::Destroy(Handle<platform::Object>(hurt->gameObject()));
        // The listener count is read only after a step, so the destruction has had a frame to take
        // effect.
        runtime.Step();
        EXPECT_EQ(EndedListeners(), listenersBefore);
        runtime.StepSeconds(5.0);
        EXPECT_FALSE(controller->isConversationActive());
        EXPECT_TRUE(windows->shown.empty());
    }
    {
        SCOPED_TRACE("during its camera move");
        // Needed because the first part got as far as the conversation; a flag left set would make
        // this tap skip the camera move that is under test.
        Lua().SetVariable("InjureDialogIsShowed", dialogue::LuaValue(false));
        Handle<InjureTaskButton> hurt = Make<InjureTaskButton>();
        hurt->SetTask("q/hurt");
        hurt->OnClickAction();
        // Well inside the camera move, which is still under way half a second after a tap.
        runtime.StepSeconds(0.3);
        platform::Object::Destroy(Handle<platform::Object>(hurt->gameObject()));
        runtime.StepSeconds(1.5);
        EXPECT_FALSE(root.metaData()->IsImportantAction()) << "the camera hold goes with the move";
        EXPECT_FALSE(controller->isConversationActive());
        EXPECT_TRUE(windows->shown.empty());
    }
}

// The quest's type decides which view is made, not the marker's class: a plain TaskButton with an
// injury quest still produces the injury view.
TEST_F(TaskMarkers, TheShownTaskWindowGetsTheViewForTheQuestsType) {
    struct Case {
        const char* label;
        bool injuryMarker;
        const char* quest;
        bool injuryView;
    };
    const std::vector<Case> cases = {
        {"plot marker, plot quest", false, "q/three", false},
        {"plot marker, injury quest", false, "q/hurt", true},
        {"injury marker", true, "q/hurt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto windowObject = platform::GameObject::Create("TaskWindow", platform::TransformKind::Rect);
        windowObject->SetActive(false);
        Handle<game::TaskWindow> window = windowObject->AddComponent<game::TaskWindow>();
        // Both branches of the conditional need one common type, so the injury marker's handle is
        // converted to the base handle explicitly.
        Handle<TaskButton> marker = c.injuryMarker ? Handle<TaskButton>(Make<InjureTaskButton>()) : Make<TaskButton>();
        marker->SetTask(c.quest);
        marker->OnShownWindowAction(window.Get());
        ASSERT_TRUE(window->GetView());
        EXPECT_EQ(window->GetView()->taskName, c.quest);
        // Holds for every case, injury views included, because InjureTaskView is also a
        // PlotTaskView. The cast on the next line is the one that tells the two apart.
        EXPECT_NE(dynamic_cast<game::PlotTaskView*>(window->GetView().get()), nullptr);
        EXPECT_EQ(dynamic_cast<game::InjureTaskView*>(window->GetView().get()) != nullptr, c.injuryView);
    }
    Handle<TaskButton> marker = Make<TaskButton>();
    marker->SetTask("q/three");
    auto other = platform::GameObject::Create("Other")->AddComponent<OtherWindow>();
    marker->OnShownWindowAction(other.Get());  // another window: nothing to fill, nothing thrown
}

}  // namespace
