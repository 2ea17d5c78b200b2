// The interface, reward, flow and audio commands: windows and panels, resources, rewards and
// contacts, the board, the developer replay's guarded folder, sounds, music and typing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/contexts/CharacterContext.h"
#include "core/data/Paths.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/CharacterMatcher.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/base/Dictionary.h"
#include "platform/device/Application.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "testkit/RewardWindows.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/DarkPanel.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"
#include "world/sequencer/SequencerAudioCommands.h"
#include "world/sequencer/SequencerFlowCommands.h"
#include "world/sequencer/WorldSequencerCommands.h"
#include "testkit/audio/AudioRecorder.h"

namespace {

using game::DataTypes;
using game::ResourceType;
using platform::GameObject;
using platform::Handle;
using platform::LogType;
using platform::dialogue::Sequencer;

// Takes the place of the real loading service, so a command that changes scene leaves just a name
// in the list and the test carries on in the same world.
class RecordingLoading final : public game::ILoading {
public:
    std::vector<std::string> loads;
    // A load that stays under way until the test ends it.
    bool busy = false;
    void Load(const std::string& sceneName, game::LoadingScreenType, bool) override {
        loads.push_back(sceneName);
        // Marks the load as under way in the shared context, where waiting code can see it. The
        // mark stays until the test clears it; without `busy` a load counts as over at once.
        if (busy) game::Contexts::sharedInstance()->shared()->loadingEntity()->set_isActive(true);
    }
    void Hide() override {}
};

// Common ground for the command tests: one runtime, an audio recorder and a recorded loading
// service, with the player data initialised before any command runs.
class FlowCommands : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterWorldSequencerCommands();
        contexts = game::Contexts::sharedInstance();
        contexts->playerData()->Init();
        loading = platform::MakeRef<RecordingLoading>();
        contexts->shared()->SetLoading(loading);
        // Comes last so that sounds from the set-up do not enter the exact lists the tests
        // compare.
        audio.Clear();
    }

    // Runs one frame after the start. When a test says that a command ends at once, it means
    // within this frame.
    Handle<Sequencer> Play(const std::string& text) {
        Handle<Sequencer> sequencer = Sequencer::Play(text);
        runtime.Step();
        return sequencer;
    }
    // An empty handle reads as not running, so a sequencer that has already gone passes as ended.
    static bool Running(const Handle<Sequencer>& s) { return s && s->isPlaying(); }
    // A developer build on the Mansion during a quest, with the save set "cs" holding the
    // characters file `characters`.
    void StoreCsSaveSet(const std::string& characters) {
        // Must come before SaveSetFolder, whose result is built on this path: the folder for "cs"
        // is the data path followed by /Saves/cs/.
        platform::Application::set_persistentDataPath(runtime.dataPath().generic_string());
        game::SequencerCommandLoadConversation::set_developerBuild(true);
        contexts->playerData()->ReplaceActiveLocation("Mansion");
        // This action is held before the replay starts; a later test uses it to see when the
        // replay clears the old actions.
        contexts->metaData()->AddImportantAction("quest");
        const std::string stored = game::SequencerCommandLoadConversation::SaveSetFolder("cs");
        std::filesystem::create_directories(stored);
        // The stored file takes its name from the live characters file, because the replay copies
        // one over the other. The folder ends in a slash, so plain joining gives a valid path.
        const std::string file = std::filesystem::path(game::Paths::CharactersDataFilePath()).filename().string();
        platform::File::WriteAllText(stored + file, characters);
    }
    // Collects the save requests still present as entities. They add up over a test, so a second
    // check must first destroy the earlier ones.
    std::vector<DataTypes> SaveRequests() {
        std::vector<DataTypes> saves;
        for (game::PlayerDataEntity* e : contexts->playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            saves.push_back(e->saveData()->value);
        return saves;
    }
    // Grants on their way to the counter, held as entities until their flight is dealt with. The
    // tests finish a flight by calling its onComplete themselves.
    std::vector<game::PlayerDataEntity*> FlyIns() {
        return contexts->playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities();
    }

    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<RecordingLoading> loading;
};

// The window manager with the sample windows, and the global UI with its dark panel.
class InterfaceCommands : public FlowCommands {
protected:
    // The base set-up runs first because the sample HUD is built from the contexts it fills.
    void SetUp() override {
        FlowCommands::SetUp();
        game::Contexts::set_IsAddressablesInitialized(true);
        game::samples::RegisterSampleWindows();
        game::samples::SampleHud sample = game::samples::BuildSampleHud(contexts);
        darkPanel = sample.darkPanel;
        Handle<GameObject> global = GameObject::Create("GlobalUI");
        // Held inactive while the component is added and filled, so the object becomes active with
        // both the dark panel and the HUD in place.
        global->SetActive(false);
        Handle<game::GlobalUI> ui = global->AddComponent<game::GlobalUI>();
        ui->darkPanel = darkPanel;
        ui->hud = sample.hud;
        global->SetActive(true);
        controller = game::WindowsController::Create(game::samples::SampleWindowsConfig());
    }
    // The flag is static and would otherwise stay set for tests that run after this one in the
    // same process.
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    // Gives an empty handle when the controller supplies no window, which is why the tests assert
    // on the result before using it.
    Handle<game::BaseWindow> Window(const std::string& name) {
        Handle<game::BaseWindow> window;
        controller->GetWindowInstance(name, window);
        return window;
    }

    Handle<game::DarkPanel> darkPanel;
    Handle<game::WindowsController> controller;
};

TEST_F(InterfaceCommands, OpenWindowWaitsForTheHiddenWindowOnlyWhenAsked) {
    Handle<Sequencer> noWait = Play("OpenWindow(MessageBoxWindow, false)");
    EXPECT_FALSE(Running(noWait)) << "false: ends at once";
    // The sequencer is already over, so these frames show that the opening does not depend on the
    // command staying alive.
    runtime.StepFrames(3);
    ASSERT_TRUE(Window("MessageBoxWindow"));
    EXPECT_TRUE(Window("MessageBoxWindow")->IsShown()) << "and the window still opens";
    // Put away before the next case, so the settings window is opened without another one in
    // front.
    controller->Hide(std::string("MessageBoxWindow"));
    runtime.StepSeconds(1.0);

    Handle<Sequencer> wait = Play("OpenWindow(SettingsWindow)");
    // A full second passes before the check, so a command that merely took a few frames to finish
    // would be caught.
    runtime.StepSeconds(1.0);
    ASSERT_TRUE(Window("SettingsWindow") && Window("SettingsWindow")->IsShown());
    EXPECT_TRUE(Running(wait)) << "the default waits while the window shows";
    controller->Hide(std::string("SettingsWindow"));
    ASSERT_TRUE(runtime.RunUntil([&] { return !Running(wait); }, 120)) << "ends once the window has hidden";
    // Hiding must also remove the command's own handler; one left behind would keep a finished
    // command tied to the window.
    EXPECT_EQ(Window("SettingsWindow")->OnHiddenAction.Count(), 0) << "the command let go of the window";

    // Here the default wait applies as well, yet the command has to end within the first frame and
    // leave a warning with the name.
    Handle<Sequencer> unknown = Play("OpenWindow(TreasureWindow)");
    EXPECT_FALSE(Running(unknown)) << "a window nobody can make would be waited for for ever";
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "TreasureWindow"));
}

TEST_F(InterfaceCommands, CutShortTheWaitingOpenWindowLetsGoOfTheWindow) {
    Handle<Sequencer> wait = Play("OpenWindow(SettingsWindow)");
    runtime.StepSeconds(1.0);
    Handle<game::BaseWindow> window = Window("SettingsWindow");
    ASSERT_TRUE(window && window->IsShown());
    // Counted while the command waits, so the check after Stop is relative: one handler fewer,
    // whatever else may be subscribed.
    const int handlers = window->OnHiddenAction.Count();
    wait->Stop();
    EXPECT_EQ(window->OnHiddenAction.Count(), handlers - 1);
    // Hiding raises the event once more after the command has gone. A handler left over would run
    // against a stopped sequencer, and the log check would show the error.
    controller->Hide(std::string("SettingsWindow"));
    runtime.StepSeconds(1.0);
    EXPECT_EQ(runtime.log().Count(LogType::Error) + runtime.log().Count(LogType::Exception), 0);
}

TEST_F(InterfaceCommands, PanelsShowAndHideTheDarkPanelAndEnd) {
    ASSERT_TRUE(darkPanel && darkPanel->topPanel);
    // Switched off first, so that the active state checked below can come from ShowPanel alone.
    darkPanel->gameObject()->SetActive(false);
    EXPECT_FALSE(Running(Play("ShowPanel(DarkPanel)")));
    EXPECT_TRUE(darkPanel->gameObject()->activeSelf());
    EXPECT_TRUE(darkPanel->topPanel->IsShown());
    EXPECT_FALSE(Running(Play("HidePanel(DarkPanel)")));
    EXPECT_TRUE(darkPanel->topPanel->IsHidden());
}

TEST_F(InterfaceCommands, PlayMatch3StartsTheBoardExceptWhileTheAutomaticTestPlays) {
    contexts->metaData()->ReplaceAutoTest(game::AutoTestStatus::Playing);
    EXPECT_FALSE(Running(Play("PlayMatch3()")));
    EXPECT_TRUE(loading->loads.empty()) << "the test player's run is not left for a board";

    contexts->metaData()->ReplaceAutoTest(game::AutoTestStatus::Paused);
    EXPECT_FALSE(Running(Play("PlayMatch3()")));
    // One load in all: the command refused during Playing was dropped, not put off until the test
    // player paused.
    ASSERT_EQ(loading->loads.size(), 1u);
    // Which of the two boards opens is not settled here, so either scene name passes.
    EXPECT_TRUE(loading->loads[0] == "Merge" || loading->loads[0] == "Match3") << loading->loads[0];
}

// The grant travels as an entity with a callback. The save request hangs on that callback, so the
// test checks that none exists before calling it by hand.
TEST_F(FlowCommands, AddResourceFliesTheGrantAndSavesTheResourcesOnArrival) {
    EXPECT_FALSE(Running(Play("AddResource(Coin, 25, (1, 2, 0))"))) << "ends without waiting for the flight";
    ASSERT_EQ(FlyIns().size(), 1u);
    const auto& fly = *FlyIns()[0]->collectResourceAnimation();
    EXPECT_EQ(fly.resource.type, ResourceType::Coin);
    EXPECT_EQ(fly.resource.value, 25.0);
    EXPECT_EQ(fly.reason.Category, game::ResourceInfoCategory::Rewards);
    EXPECT_EQ(fly.reason.PlaceIdentifier, "CutScene");
    EXPECT_TRUE(SaveRequests().empty());
    fly.onComplete();
    EXPECT_EQ(SaveRequests(), std::vector<DataTypes>{DataTypes::Resources});

    Play("AddResource(Gem)");
    // The first flight's entity is still there after its callback, so the new one is the second in
    // the group.
    ASSERT_EQ(FlyIns().size(), 2u);
    EXPECT_EQ(FlyIns()[1]->collectResourceAnimation()->resource.value, 1.0) << "the amount defaults to 1";

    EXPECT_FALSE(Running(Play("AddResource(Diamonds, 5)")));
    // An unknown type creates no flight, so the count stays at 2 even though the amount is valid.
    EXPECT_EQ(FlyIns().size(), 2u) << "not a resource type";
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "Diamonds"));
}

TEST_F(FlowCommands, AddRewardOpensTheRewardWindowAndEndsWhenItCompletes) {
    std::vector<platform::Ref<game::IRewardWindowBuilder>> builders;
    // Builders made by the command are collected in this list, which lets the test inspect the
    // reward and complete it without a real window.
    testkit::RecordRewardWindows(*contexts, builders);

    EXPECT_FALSE(Running(Play("AddReward()"))) << "both lists empty";
    // The first list is empty and the single pair in the second is not a resource, so this ends
    // like a call without arguments, but with a warning.
    EXPECT_FALSE(Running(Play("AddReward(, Nope|x)"))) << "nothing valid left";
    EXPECT_TRUE(builders.empty());
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "Nope|x"));

    Handle<Sequencer> sequencer = Play("AddReward((apple_1, pear_2), (Coin|50, Gems, Gem|3))");
    ASSERT_EQ(builders.size(), 1u);
    const game::IRewardWindowBuilder& builder = *builders[0];
    EXPECT_TRUE(builder.opened());
    EXPECT_EQ(builder.token(), "gui/PersonalRewardTitle");
    EXPECT_EQ(builder.windowType(), game::WindowType::RewardWindow);
    // Merge elements come first with an amount of 1 each, then the resources in written order.
    // "Gems" has no amount and drops out, so five written items give four.
    const std::vector<game::Resource> expected = {
        {ResourceType::MergeElement, "apple_1", 1}, {ResourceType::MergeElement, "pear_2", 1},
        {ResourceType::Coin, 50}, {ResourceType::Gem, 3}};
    EXPECT_EQ(builder.resources().elements, expected);
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "\"Gems\"")) << "a pair without its amount is skipped";
    // Two seconds without input show that the command waits for the player and not for a time
    // limit.
    runtime.StepSeconds(2.0);
    EXPECT_TRUE(Running(sequencer));
    builders[0]->Complete();
    EXPECT_EQ(SaveRequests(), std::vector<DataTypes>{static_cast<DataTypes>(272)});
    // The save request exists as soon as Complete returns, while the sequencer needs one more
    // frame to notice and end.
    runtime.Step();
    EXPECT_FALSE(Running(sequencer));

    Handle<Sequencer> cut = Play("AddReward(, Energy|10)");
    ASSERT_EQ(builders.size(), 2u) << "resources alone are a reward";
    EXPECT_EQ(builders[1]->resources().elements, (std::vector<game::Resource>{{ResourceType::Energy, 10}}));
    // Cut short, the window stays the player's: collecting later still saves.
    for (game::PlayerDataEntity* e : contexts->playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
        e->Destroy();
    cut->Stop();
    runtime.Step();
    builders[1]->Complete();
    // The requests of the first reward were destroyed above, so this one can come only from the
    // second window.
    EXPECT_EQ(SaveRequests(), std::vector<DataTypes>{static_cast<DataTypes>(272)});
}

TEST_F(FlowCommands, AddContactAddsToTheCountOfThatLocation) {
    // The cases share one stored record and depend on their order: 3 and then 2 make 5 for the
    // Mansion, which later rows carry along. A missing amount adds nothing, and an unlisted or
    // empty location leaves the record as it was.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"AddContact(Mansion, 3)",
         R"({"contacts":[{"location":"Garden","value":0},{"location":"Mansion","value":3},{"location":"Beach","value":0}]})"},
        {"AddContact(Mansion, 2)",
         R"({"contacts":[{"location":"Garden","value":0},{"location":"Mansion","value":5},{"location":"Beach","value":0}]})"},
        {"AddContact(Beach)",
         R"({"contacts":[{"location":"Garden","value":0},{"location":"Mansion","value":5},{"location":"Beach","value":0}]})"},
        {"AddContact(Cellar, 7)",
         R"({"contacts":[{"location":"Garden","value":0},{"location":"Mansion","value":5},{"location":"Beach","value":0}]})"},
        {"AddContact(Garden, 1)",
         R"({"contacts":[{"location":"Garden","value":1},{"location":"Mansion","value":5},{"location":"Beach","value":0}]})"},
        {"AddContact(, 4)",
         R"({"contacts":[{"location":"Garden","value":1},{"location":"Mansion","value":5},{"location":"Beach","value":0}]})"},
    };
    game::PlayerDataContext& data = *contexts->playerData();
    // Starts from an empty store, so the first command has to create the record with its three
    // locations at 0 before it adds.
    data.ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Running(Play(c.text)));
        EXPECT_EQ(data.GetStringValue("Contacts", ""), c.expected);
    }
    // The locations come from the stored record once there is one: Cellar, ignored above, now goes
    // from 4 to 9, and the three default locations are not added to it.
    data.SetStringValue("Contacts", R"({"contacts":[{"location":"Cellar","value":4}]})");
    Play("AddContact(Cellar, 5)");
    EXPECT_EQ(data.GetStringValue("Contacts", ""), R"({"contacts":[{"location":"Cellar","value":9}]})");
}

// The stored record is outside data: a broken one starts again with a warning, and a count at the
// end of its range stays there instead of wrapping round to a negative one.
TEST_F(FlowCommands, AddContactSurvivesABrokenOrFullStoredRecord) {
    // The first two records are cut-off text and valid JSON of the wrong shape; both give way to
    // the default locations before the amount is added. In the other two, 2147483647 plus 5 and
    // -2147483648 minus 5 stay where they are, without a warning.
    struct Case {
        const char* stored;
        const char* text;
        const char* expected;
        bool warned;
    } cases[] = {
        {R"({"contacts":[{"location":)", "AddContact(Beach, 2)",
         R"({"contacts":[{"location":"Garden","value":0},{"location":"Mansion","value":0},{"location":"Beach","value":2}]})",
         true},
        {"[1, 2]", "AddContact(Garden, 1)",
         R"({"contacts":[{"location":"Garden","value":1},{"location":"Mansion","value":0},{"location":"Beach","value":0}]})",
         true},
        {R"({"contacts":[{"location":"Cellar","value":2147483647}]})", "AddContact(Cellar, 5)",
         R"({"contacts":[{"location":"Cellar","value":2147483647}]})", false},
        {R"({"contacts":[{"location":"Cellar","value":-2147483648}]})", "AddContact(Cellar, -5)",
         R"({"contacts":[{"location":"Cellar","value":-2147483648}]})", false},
    };
    game::PlayerDataContext& data = *contexts->playerData();
    data.ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared for each case, so a warning from an earlier row cannot satisfy or spoil the
        // check of this one.
        runtime.log().Clear();
        data.SetStringValue("Contacts", c.stored);
        EXPECT_FALSE(Running(Play(c.text)));
        EXPECT_EQ(data.GetStringValue("Contacts", ""), c.expected);
        // Compared in both directions: a broken record must warn, and a full one must not.
        EXPECT_EQ(runtime.log().Contains(LogType::Warning, "do not read"), c.warned);
        EXPECT_EQ(runtime.log().Count(LogType::Exception), 0) << "the command never fails on the record";
    }
}

TEST_F(FlowCommands, LoadConversationRefusesTitlesThatLeaveTheSaveSetFolder) {
    platform::Application::set_persistentDataPath(runtime.dataPath().generic_string());
    // Brought to normal form with forward slashes, so the comparison with the returned folder does
    // not hang on how the system writes paths.
    const std::string root = std::filesystem::path(runtime.dataPath()).lexically_normal().generic_string();
    EXPECT_EQ(game::SequencerCommandLoadConversation::SaveSetFolder("cs"), root + "/Saves/cs/");
    // An empty result means refused. The list covers no name, parent steps, separators of both
    // kinds, an absolute path and a drive prefix; "x..y" shows that two dots are refused even
    // inside a name.
    for (const char* title : {"", "..", "../../etc", "a/b", "a\\b", "/etc", "x..y", "C:evil"}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(game::SequencerCommandLoadConversation::SaveSetFolder(title), "");
    }

    game::SequencerCommandLoadConversation::set_developerBuild(true);
    contexts->playerData()->ReplaceCoins(7);
    for (const char* text : {"LoadConversation(..)", "LoadConversation(../../player)", "LoadConversation(Saves/cs)"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Running(Play(text)));
    }
    // One warning for each of the three texts, so none of them was passed over in silence.
    EXPECT_EQ(runtime.log().CountContaining(LogType::Warning, "does not name a stored save set"), 3);
    // Longer than the 3 s a replay waits before it reloads, so a replay started by mistake would
    // show up in the list.
    runtime.StepSeconds(5.0);
    EXPECT_TRUE(loading->loads.empty()) << "nothing was replayed";

    // The title is now acceptable, so it is the build switch alone that stops the command, with an
    // ordinary log line instead of a warning.
    game::SequencerCommandLoadConversation::set_developerBuild(false);
    EXPECT_FALSE(Running(Play("LoadConversation(cs)")));
    EXPECT_TRUE(runtime.log().Contains(LogType::Log, "a developer command"));
    runtime.StepSeconds(5.0);
    EXPECT_TRUE(loading->loads.empty());
    game::SequencerCommandLoadConversation::set_developerBuild(true);
}

TEST_F(FlowCommands, LoadConversationReplaysTheLocationInADeveloperBuild) {
    StoreCsSaveSet("stored characters");
    // A named character has to exist beforehand, or the empty group checked below would prove
    // nothing.
    game::CharacterEntity* vexa = contexts->character()->CreateEntity();
    vexa->AddName("Vexa");

    EXPECT_FALSE(Running(Play("LoadConversation(cs)"))) << "the replay goes on by itself";
    // The stored file is already in place after the first frame, well before the location reloads
    // and could read it.
    EXPECT_EQ(platform::File::ReadAllText(game::Paths::CharactersDataFilePath()), "stored characters");
    EXPECT_TRUE(contexts->character()->GetGroup(game::CharacterMatcher::Name())->GetEntities().empty())
        << "the characters go before the location reloads";
    // The checks fall on both sides of the 3 s wait: at 2.0 s there is no load, at 3.5 s there is
    // one.
    runtime.StepSeconds(2.0);
    EXPECT_TRUE(loading->loads.empty()) << "the reload waits 3 s";
    runtime.StepSeconds(1.5);
    EXPECT_EQ(loading->loads, std::vector<std::string>{"Mansion"});
    // With `busy` unset the load is over at once, so one more second is enough for the replay to
    // reach its last step.
    runtime.StepSeconds(1.0);
    EXPECT_TRUE(contexts->metaData()->IsImportantAction()) << "the cut-scene's action is held again";
}

TEST_F(FlowCommands, LoadConversationWithoutATitleReplaysCsOnceTheReloadHasSettled) {
    StoreCsSaveSet("stored cs");
    // The component may be absent and its set null; both read as not held, so the checks fail
    // cleanly instead of crashing.
    auto holds = [this](const std::string& name) {
        game::MetaDataContext& meta = *contexts->metaData();
        return meta.hasImportantActionSources() && meta.importantActionSources()->sources &&
               meta.importantActionSources()->sources->Contains(name);
    };
    // Keeps the reload under way once it starts, which opens a gap in which the test can see what
    // the replay holds back.
    loading->busy = true;

    EXPECT_FALSE(Running(Play("LoadConversation()")));
    EXPECT_EQ(platform::File::ReadAllText(game::Paths::CharactersDataFilePath()), "stored cs");
    runtime.StepSeconds(3.1);
    EXPECT_EQ(loading->loads, std::vector<std::string>{"Mansion"}) << "the reload starts after 3 s";
    // Two seconds into a load that does not end: the replay must still be waiting on the loading
    // entity, with "quest" held and "cs" not yet added.
    runtime.StepSeconds(2.0);
    EXPECT_TRUE(holds("quest")) << "nothing is cleared while the location loads";
    EXPECT_FALSE(holds("cs"));
    // Ends the load by hand; from here the replay may clear the old actions and hold "cs", the
    // title used when none is given.
    contexts->shared()->loadingEntity()->set_isActive(false);
    runtime.StepSeconds(1.0);
    EXPECT_FALSE(holds("quest")) << "the reloaded location starts without the old actions";
    EXPECT_TRUE(holds("cs"));
}

TEST_F(FlowCommands, SoundsPlayOnlyKnownIdsAndMusicCommandsReachTheAudioManager) {
    // Calls made before this point are left out by counting from here.
    const size_t musicBefore = audio.MusicCalls().size();
    Play("PlaySound(click); PlaySound(no_such_sound); PlayMusic(chain); PlayMusic(); PlayMusic(x, random, 1)");
    // Of the five commands two reach the sound list. The unknown id leaves no entry, and
    // PlayMusic(chain) appears here under its id, not among the music calls.
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"click", "chain"}));
    Play("SetMusic(Chapter1); StopMusic(2)");
    const std::vector<std::string>& music = audio.MusicCalls();
    ASSERT_EQ(music.size(), musicBefore + 3);
    // Judged over both texts together and in order, so the last three entries are the whole of
    // what the commands added.
    EXPECT_EQ(std::vector<std::string>(music.end() - 3, music.end()),
              (std::vector<std::string>{"PlayMetaMusic", "PlayMetaMusic", "StopAudioAll"}));
}

TEST_F(FlowCommands, EachTypedCharacterPlaysOneOfTheTwoTypingSounds) {
    Handle<GameObject> text = GameObject::Create("Text");
    // Inactive until all three components are attached, so the effect finds the label and the
    // typewriter when it is enabled.
    text->SetActive(false);
    text->AddComponent<platform::TextLabel>();
    Handle<platform::Typewriter> typewriter = text->AddComponent<platform::Typewriter>();
    text->AddComponent<game::CustomTypewriterEffect>();
    text->SetActive(true);
    // Fixes the next four draws, one for each character of "Hi!!". A draw of 1 gives typing_1 and
    // 2 gives typing_2, and the punctuation sounds like the letters.
    for (int32_t r : {1, 2, 2, 1}) platform::EngineRandom::ForceInt(r);
    typewriter->Play("Hi!!");
    runtime.StepSeconds(1.0);
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"typing_1", "typing_2", "typing_2", "typing_1"}));

    // Off and on again makes the effect subscribe a second time. If the first subscription stayed,
    // two letters would give four sounds instead of two.
    text->SetActive(false);
    text->SetActive(true);
    audio.Clear();
    typewriter->Play("ok");
    runtime.StepSeconds(1.0);
    // The draws are not forced here, so the number of sounds is checked and not which ones they
    // are.
    EXPECT_EQ(audio.Played().size(), 2u) << "enabled again, subscribed once";

    // A continue shows the rest at once: one sound, not one per character left.
    audio.Clear();
    typewriter->Play("A longer line of text");
    // Two frames leave most of the line untyped, so one sound per remaining character would
    // clearly break the limit below.
    runtime.StepFrames(2);
    const size_t typed = audio.Played().size();
    typewriter->Stop();
    EXPECT_LE(audio.Played().size(), typed + 1);
}

}  // namespace
