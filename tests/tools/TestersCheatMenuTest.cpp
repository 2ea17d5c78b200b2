// The testers' meta cheat menu against the loopback server: the tester mark once per account,
// the resource setters, the content switch over a restart, the profile snapshots, the profile
// reset and its server failure, the walkthrough's speed, the find boxes placed by scene and
// level, the admin id and download, and the ad placement widget's statuses.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "activities/findbox/FindBoxConfig.h"
#include "activities/findbox/FindBoxView.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/data/SessionData.h"
#include "core/data/StatisticAction.h"
#include "core/data/StatisticData.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/InputContext.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PlayerDataContext.h"
#include "core/generated/PluginsContext.h"
#include "core/generated/PluginsEntity.h"
#include "core/generated/SharedContext.h"
#include "core/network/IAdsController.h"
#include "activities_common/DailyTaskTrackable.h"
#include "activities_common/TrackableConfig.h"
#include "core/data/Cooldown.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/device/Application.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "protocol/common.pb.h"
#include "protocol/player_data.pb.h"
#include "server/LoopbackServer.h"
#include "services/config/MetaPrefabConfig.h"
#include "services/config/RemoteConfigs.h"
#include "services/network/Authorization.h"
#include "services/network/GrpcNetworkClient.h"
#include "services/sync/PlayerRemoteDataClient.h"
#include "services/time/ServerTime.h"
#include "tools/debug/DebugTreeViews.h"
#include "tools/testers/CheatMenu.h"
#include "tools/walkthrough/AutoTestSystem.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/NetworkConfig.h"
#include "ui/elements/GlobalUI.h"
#include "core/world/Land.h"

namespace {

namespace fs = std::filesystem;
using game::testers::AdminPanelWindow;
using game::testers::AdsPlacementTest;
using game::testers::CheatMenu;
using loopback::Fault;
using platform::Handle;

// The gRPC status UNAVAILABLE. Given to Fault::Status it makes the call itself fail, unlike
// Fault::Result, where the server answers with a refusal.
constexpr int kUnavailable = 14;

// Missing parent folders are created and an existing file is overwritten. The stream is a
// temporary, so the file is flushed and closed when the statement ends and can be read straight
// afterwards.
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

// The stream buffer iterator keeps whitespace, so the text comes back unchanged. A file that
// cannot be opened gives an empty string rather than an error, which is why tests assert that a
// copy exists before reading it.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts the component on a new object of its own, which is active from the start. A component whose
// fields must be set before it wakes needs another way: create the object, deactivate it, add and
// wire the component, then activate it.
template <class T>
Handle<T> Make(const std::string& name) {
    return platform::GameObject::Create(name)->AddComponent<T>();
}

// A logged-in administrator on the loopback server, with the shared root's network context wired
// as the start-up wires it.
class CheatMenuTest : public ::testing::Test {
protected:
    // The server has to be running first, because Connect builds the network configuration from
    // its port.
    void SetUp() override {
        server.Start();
        Connect();
    }
    // Logs in once as an ordinary user and then a second time as an administrator. The client and
    // the remote data client are put into the network context before the authorization is
    // initialized and starts to load the user.
    void Connect() {
        game::ContextsFlags::set_CurrentServer(game::NetworkServer::LocalHost);
        client = std::make_shared<game::GrpcNetworkClient>(true);
        client->Initialize(std::make_shared<game::NetworkConfig>(game::NetworkConfig::Default(server.Port())));
        network().ReplaceNetworkClient(client);
        network().ReplacePlayerRemoteDataClient(std::make_shared<game::PlayerRemoteDataClient>());
        authorization = std::make_shared<game::GrpcAuthorization>();
        network().ReplaceAuthorization(authorization);
        authorization->Initialize();
        // Forget lets the login run without being awaited; RunUntil then drives the runtime until
        // it is done. A failed ASSERT here counts as a fatal failure in SetUp, so gtest skips the
        // test body.
        authorization->StartLoadUser().Forget();
        ASSERT_TRUE(t.RunUntil([&] { return authorization->IsAuthorized(); }, 400));
        // The administrator flag can be set only after the first login, because UserId looks the
        // user up by the token. The client learns of the flag through the token refresh, so the
        // wait asks for both conditions again.
        server.SetAdmin(UserId(), true);
        authorization->RefreshToken(authorization->AuthToken()).Forget();
        ASSERT_TRUE(t.RunUntil([&] { return authorization->IsAuthorized() && authorization->IsAdmin(); }, 400));
    }
    // The id is taken from the server's side, by the token the client holds, so comparing it with
    // what the client shows checks both ends. It needs a finished login.
    uint64_t UserId() const { return server.UserForToken(authorization->AuthToken()); }
    game::NetworkContext& network() { return *game::Contexts::sharedInstance()->network(); }
    game::PlayerDataContext& playerData() { return *game::Contexts::sharedInstance()->playerData(); }

    // A menu with the inputs the test types into.
    Handle<CheatMenu> MakeMenu() {
        // Wired before it wakes, as a scene's menu is.
        Handle<platform::GameObject> object = platform::GameObject::Create("CheatMenu");
        object->SetActive(false);
        Handle<CheatMenu> menu = object->AddComponent<CheatMenu>();
        // The list holds the addresses of the menu's handles, so the assignment in the loop fills
        // the menu's own fields and not copies of them.
        for (auto* input : {&menu->levelNumText, &menu->moneyAmountText, &menu->gemsAmountText,
                            &menu->experienceAmountText, &menu->energyAmountText, &menu->soulsAmountText,
                            &menu->loadProfileText, &menu->saveProfileText, &menu->autoTestSpeed})
            *input = Make<platform::InputField>("Input");
        menu->_devContentText = Make<platform::TextLabel>("Content");
        menu->playerIdText = Make<platform::TextLabel>("PlayerId");
        object->SetActive(true);
        return menu;
    }
    // Refused requests count as well: after one refused and one accepted call this gives 2.
    int MakeTesterCalls() const { return server.CallCount("/Auth/MakeTester"); }

    // Members are destroyed in reverse order of declaration: authorization, client and server go
    // first, and the runtime they run on goes last. Keep t at the top.
    platform::harness::TestRuntime t;
    loopback::LoopbackServer server;
    std::shared_ptr<game::GrpcNetworkClient> client;
    std::shared_ptr<game::Authorization> authorization;
};

TEST_F(CheatMenuTest, CreatingMenusMarksTheAccountAsATesterOnceAndSwallowsAFailure) {
    // The server refuses once: nothing changes locally, and the next menu asks again.
    server.AddFault("/Auth/MakeTester", Fault::Status(kUnavailable));
    Handle<CheatMenu> refused = MakeMenu();
    // The call is seen on the server before its answer has been handled by the client, so a few
    // more frames are run before checking that the refusal left the account unmarked.
    ASSERT_TRUE(t.RunUntil([&] { return MakeTesterCalls() == 1; }, 400));
    t.StepFrames(5);
    EXPECT_FALSE(playerData().hasTester() && playerData().tester()->value);
    EXPECT_EQ(CheatMenu::instance().Get(), refused.Get());

    // The fault was used up by the first menu's call, so this one succeeds and brings the count to
    // 2.
    MakeMenu();
    ASSERT_TRUE(t.RunUntil([&] { return playerData().hasTester() && playerData().tester()->value; }, 400));
    EXPECT_EQ(MakeTesterCalls(), 2);
    Handle<CheatMenu> second = MakeMenu();
    // Nothing can be awaited when no call is expected, so 20 frames give an unwanted third call
    // the time to show up.
    t.StepFrames(20);
    EXPECT_EQ(MakeTesterCalls(), 2) << "an account already marked sends nothing";
    EXPECT_EQ(CheatMenu::instance().Get(), second.Get());

    // The read-out shows the whole 64-bit id.
    EXPECT_EQ(second->playerIdText->text(), "Player ID: " + std::to_string(UserId()));
}

TEST_F(CheatMenuTest, ResourceSettersSetAndIgnoreWhatIsNotAWholeNumber) {
    Handle<CheatMenu> menu = MakeMenu();
    t.Step();
    game::PlayerDataContext& data = playerData();
    // Every resource starts at 30 and is then given 50, so a command that added instead of setting
    // would end at 80.
    data.ReplaceGems(30);
    data.ReplaceCoins(30);
    data.ReplaceEnergy(30);
    data.ReplaceExperience(30);
    data.ReplaceSouls(30);
    // One row ties together the input field, the command that reads it and a way to read the
    // result. The first two are pointers to members, so the same loop can drive all five resources
    // on one menu.
    struct Case {
        Handle<platform::InputField> CheatMenu::*input;
        void (CheatMenu::*command)();
        std::function<int32_t()> value;
    };
    const Case cases[] = {
        {&CheatMenu::gemsAmountText, &CheatMenu::AddGems, [&] { return data.gems()->value; }},
        {&CheatMenu::moneyAmountText, &CheatMenu::SetMoney, [&] { return data.coins()->value; }},
        {&CheatMenu::energyAmountText, &CheatMenu::AddEnergy, [&] { return data.energy()->value; }},
        {&CheatMenu::experienceAmountText, &CheatMenu::AddExperience, [&] { return data.experience()->Exp; }},
        {&CheatMenu::soulsAmountText, &CheatMenu::AddSouls, [&] { return data.souls()->value; }},
    };
    for (const Case& c : cases) {
        ((*menu).*(c.input))->set_text("50");
        ((*menu).*(c.command))();
        EXPECT_EQ(c.value(), 50) << "set, not added";
        // Each of these must leave the 50 from before. "7x" would pass a parser that stops at the
        // first wrong character, and "99999999999" is all digits but larger than the 32-bit
        // maximum of 2147483647.
        for (const char* bad : {"abc", "1.5", "", "7x", "99999999999"}) {
            ((*menu).*(c.input))->set_text(bad);
            ((*menu).*(c.command))();
            EXPECT_EQ(c.value(), 50) << bad;
        }
    }

    // The level writes the LevelUp statistic's first entry as well, creating the record.
    data.ReplaceStatisticData(platform::MakeRef<game::StatisticData>());
    menu->levelNumText->set_text("7");
    menu->SetLevel();
    EXPECT_EQ(data.level()->value, 7);
    EXPECT_EQ(data.GetStatistic(game::ActionType::LevelUp, "", ""), 7);
    menu->levelNumText->set_text("8");
    menu->SetLevel();
    // Setting the level a second time overwrites the entry: there is still one parameter and it
    // holds 8, where an appended entry would make two.
    EXPECT_EQ(data.statisticData()->value->Data[game::ActionType::LevelUp].Params.size(), 1u);
    EXPECT_EQ(data.GetStatistic(game::ActionType::LevelUp, "", ""), 8);

    // The walkthrough's speed takes whole numbers only.
    using game::walkthrough::AutoTestSystem;
    // The key is removed first so that HasKey tells whether the refused text stored anything. The
    // speed is kept as a float, yet "1.5" is still refused and "3" is stored as 3.0.
    platform::PlayerPrefs::DeleteKey(AutoTestSystem::TimeScaleKey);
    menu->autoTestSpeed->set_text("1.5");
    menu->SetAutoTestTime();
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(AutoTestSystem::TimeScaleKey));
    menu->autoTestSpeed->set_text("3");
    menu->SetAutoTestTime();
    EXPECT_EQ(platform::PlayerPrefs::GetFloat(AutoTestSystem::TimeScaleKey, 0.f), 3.0f);
}

TEST_F(CheatMenuTest, ToggleDevContentFlipsTheFlagOverTwoRunsAndClearsEverythingElse) {
    // The starting value is read and not assumed. The first run must end on its opposite and the
    // second must come back to it, which shows the flag outlives the clearing that removes the
    // other settings.
    const bool start = game::ContextsFlags::IsDevContent();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        platform::PlayerPrefs::SetInt("some_setting", 5);
        // The setting is saved to disk, so it would survive the restart if the toggle did not
        // clear it. Without this its absence later would prove nothing.
        platform::PlayerPrefs::Save();
        Write(game::Paths::LogicDataFilePath(), "{}");
        // Quit requests are compared with the number before the command, because the second pass
        // may start from a count that is no longer zero.
        const int quits = platform::Application::QuitRequests();

        Handle<CheatMenu> menu = MakeMenu();
        t.Step();
        menu->ToggleDevContent();
        EXPECT_EQ(platform::Application::QuitRequests(), quits + 1);
        EXPECT_EQ(menu->_devContentText->text(), "Content:\nProduction") << "the stored server went with the rest";

        // The next run starts from what is on disk.
        t.Restart();
        // With a flag that starts as false, the first pass expects true and the second false.
        EXPECT_EQ(game::ContextsFlags::IsDevContent(), run == 0 ? !start : start);
        EXPECT_FALSE(platform::PlayerPrefs::HasKey("some_setting"));
        EXPECT_FALSE(fs::exists(game::Paths::LogicDataFilePath()));
    }
}

TEST_F(CheatMenuTest, ProfilesAreCopiedOutAndBackAndThenReloaded) {
    Handle<CheatMenu> menu = MakeMenu();
    t.Step();
    const std::string logic = game::Paths::LogicDataFilePath();
    // The content is a plain marker and not a real save, since the profile commands copy the file
    // as it is. Different markers tell the snapshot from the live file.
    Write(logic, "saved");
    menu->saveProfileText->set_text("3");
    menu->SaveProfile();
    // The typed number becomes part of the folder name, so "3" gives Profile3 under the persistent
    // data path, and the file keeps its own name inside it.
    const fs::path copy = fs::path(platform::Application::persistentDataPath()) / "Profile3" / fs::path(logic).filename();
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(Read(copy.string()), "saved");

    // A reload is requested through an entity with the MetaReload component, so counting those
    // entities shows how many requests were made. The checks use the difference from an earlier
    // count.
    auto reloads = [&] {
        return game::Contexts::sharedInstance()->metaData()->GetGroup(game::MetaDataMatcher::MetaReload())->count();
    };
    const auto before = reloads();
    // The live file is changed after the snapshot. A refused load must leave "played on", and a
    // successful one must bring back "saved" and ask for exactly one reload.
    Write(logic, "played on");
    menu->loadProfileText->set_text("abc");
    menu->LoadProfile();
    EXPECT_EQ(Read(logic), "played on");
    EXPECT_EQ(reloads(), before);
    menu->loadProfileText->set_text("3");
    menu->LoadProfile();
    EXPECT_EQ(Read(logic), "saved");
    EXPECT_EQ(reloads(), before + 1);

    // Without a shown tree the tree commands do nothing.
    menu->LoadQuest();
    menu->LoadSave();
    EXPECT_EQ(reloads(), before + 1);
}

TEST_F(CheatMenuTest, AFailedServerResetClearsNothingLocalAndASuccessClearsAndReloads) {
    Handle<CheatMenu> menu = MakeMenu();
    t.Step();
    const std::string logic = game::Paths::LogicDataFilePath();
    Write(logic, "progress");
    platform::PlayerPrefs::SetInt("some_setting", 5);
    game::SharedContext& shared = *game::Contexts::sharedInstance()->shared();

    // The call fails, or the server refuses: either way nothing local changes.
    for (const Fault& fault : {Fault::Status(kUnavailable), Fault::Result(PLAYER_DATA_AUTH_FAILED)}) {
        // Names the failing pass: a fault with a status code means the call failed, and one
        // without means the server answered with a refusal.
        SCOPED_TRACE(fault.statusCode ? "status" : "refusal");
        // A fault covers one call, so each pass adds its own, and the reset after the loop meets
        // none.
        server.AddFault("/PlayerData/DeleteProgress", fault);
        platform::LogCapture log;
        // The task is kept, unlike the forgotten ones elsewhere, so that the test can tell a reset
        // that ended normally from one that ended with an exception. The log capture already
        // exists at this point, so the error line cannot be missed.
        platform::Task<void> reset = menu->ResetProfileAsync();
        ASSERT_TRUE(t.RunUntil([&] { return reset.IsCompleted(); }, 400));
        EXPECT_TRUE(reset.IsCompletedSuccessfully()) << "the failure is caught";
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "nothing local was cleared"));
        EXPECT_TRUE(fs::exists(logic));
        EXPECT_TRUE(platform::PlayerPrefs::HasKey("some_setting"));
        EXPECT_FALSE(shared.hasReInitPlayerData());
    }

    // The count is taken after the two failed attempts, so the check does not depend on how many
    // calls came before.
    const int deletes = server.CallCount("/PlayerData/DeleteProgress");
    platform::Task<void> reset = menu->ResetProfileAsync();
    ASSERT_TRUE(t.RunUntil([&] { return reset.IsCompleted(); }, 400));
    EXPECT_EQ(server.CallCount("/PlayerData/DeleteProgress"), deletes + 1);
    EXPECT_FALSE(fs::exists(logic));
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("some_setting"));
    // Asserted because the next line reads through the component. It is the signal that the player
    // data must be set up again, and after a reset it also asks for a reload.
    ASSERT_TRUE(shared.hasReInitPlayerData());
    EXPECT_TRUE(shared.reInitPlayerData()->WithReload);
}

// A box view that records what it was given.
class RecordingBoxView final : public game::AFindBoxView {
public:
    RecordingBoxView() = default;
    // Copies the base part only, so found takes its default of 0. A box made by copying the
    // template therefore starts its own count, whatever the template has recorded.
    RecordingBoxView(const RecordingBoxView& o) : AFindBoxView(o) {}
    void Found() override { ++found; }
    float GetDuration() const override { return 0; }
    platform::Vector3 BoxPosition() const override { return {}; }
    void Complete() override {}
    void OnCancel() override {}
    int found = 0;
};

TEST_F(CheatMenuTest, CreateBoxesPlacesOnlyThePointsOfThisLocationAndLevel) {
    auto contexts = game::Contexts::sharedInstance();
    Handle<platform::GameObject> prefab = platform::GameObject::Create("BoxTemplate");
    prefab->AddComponent<RecordingBoxView>();
    // The template's z of 4 is there to be recognised: a point gives only x and y, so a box at
    // point (2, 3) must end at (2, 3, 4).
    prefab->transform()->set_localPosition(platform::Vector3(0, 0, 4));
    // The template is inactive, so the searches below have to ask for inactive objects as well.
    prefab->SetActive(false);
    auto prefabs = platform::MakeRef<game::MetaPrefabConfig>();
    prefabs->_findBoxViewPrefab = prefab;
    auto root = Make<game::ConfigurableRoot>("Config");
    root->MetaPrefabConfig = prefabs;
    // The configuration carries the box template, so it is injected before CreateBoxes runs.
    root->TryInjectIntoAssetsContext();

    Handle<game::Meta::World::Land> land = Make<game::Meta::World::Land>("Land");
    land->Root = platform::GameObject::Create("LandRoot");
    contexts->input()->ReplaceLand(land);
    // The points below are judged against this location and level 5.
    playerData().ReplaceActiveLocation("Mansion");
    playerData().ReplaceLevel(5);

    // All points share position and scale, so only the name, scene and level range decide which
    // are placed. The scale (0, 2, 7) must come out as (1, 2, 1): y is kept, while the 0 in x and
    // the 7 in z both become 1.
    auto point = [](std::string name, std::string scene, int32_t min, int32_t max) {
        game::BoxPoint p;
        p.Name = std::move(name);
        p.Scene = std::move(scene);
        p.MinPlayerLevel = min;
        p.MaxPlayerLevel = max;
        p.Position = platform::Vector2(2, 3);
        p.Scale = platform::Vector3(0, 2, 7);
        return p;
    };
    auto config = platform::MakeRef<game::FindBoxConfigData>();
    // At level 5 in Mansion, "here" fits its range of 1 to 10 and "beach" fails on the scene.
    // "later" starts at 6, one level too late, and "done" ended at 4. "exact" runs from 5 to 5, so
    // both ends of the range are inclusive.
    config->_points = {point("here", "Mansion", 1, 10), point("beach", "beach", 1, 10),
                       point("later", "Mansion", 6, 10), point("done", "Mansion", 1, 4),
                       point("exact", "Mansion", 5, 5)};
    game::RemoteConfigs::SetConfig(game::ConfigType::FindBoxes, config);

    Handle<CheatMenu> menu = MakeMenu();
    t.Step();
    menu->CreateBoxes();
    std::vector<std::string> placed;
    for (const Handle<RecordingBoxView>& view : platform::Object::FindObjectsOfType<RecordingBoxView>(true)) {
        // The template carries the same component and is found by the search, but it is not a
        // placed box.
        if (view->gameObject() == prefab.Get()) continue;
        placed.push_back(view->boxPoint.Name);
        EXPECT_EQ(view->transform()->parent(), land->Root->transform());
        const platform::Vector3 position = view->transform()->localPosition();
        EXPECT_EQ(position, platform::Vector3(2, 3, 4)) << "z kept";
        EXPECT_EQ(view->transform()->localScale(), platform::Vector3(1, 2, 1));
    }
    // Sorted because the order in which the search returns objects is not part of what is tested.
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (std::vector<std::string>{"exact", "here"}));
    EXPECT_EQ(config->_points[0].Scale, platform::Vector3(1, 2, 1)) << "written back into the point";

    // Opening finds hidden views too.
    menu->FindBoxes();
    // The template is not skipped this time: it is inactive and must still have been opened once,
    // just like the placed boxes.
    for (const Handle<RecordingBoxView>& view : platform::Object::FindObjectsOfType<RecordingBoxView>(true))
        EXPECT_EQ(view->found, 1);

    // The remote configuration is reached through static calls and not through the fixture, so it
    // is cleared here to keep these points out of later tests.
    game::RemoteConfigs::Clear();
}

TEST_F(CheatMenuTest, TheAdminWindowTakesSixtyFourBitIdsAndRefusesTheRest) {
    // The first accepted value is the largest 64-bit number, 2^64 - 1, and the first refused one
    // is one more. 4294967296 is 2^32 and would be cut to 0 in 32 bits. "-1", " 5" and "+5" are
    // forms the standard number parsers may accept; here just plain digits pass.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"18446744073709551615", true}, {"4294967296", true}, {"0", true},
                 {"18446744073709551616", false}, {"-1", false}, {"abc", false}, {"", false},
                 {" 5", false}, {"+5", false}, {"1.5", false}};
    for (const auto& c : cases) {
        uint64_t id = 0;
        EXPECT_EQ(game::testers::TryParsePlayerId(c.text, id), c.accepted) << c.text;
    }

    // The whole id reaches the server.
    server.Handle<morv::common::PlayerAdminActionRequest, LoadDataResponse>(
        "/PlayerData/DownloadProgressAdmin",
        [](const morv::common::PlayerAdminActionRequest&, LoadDataResponse& answer) { answer.set_result(PLAYER_DATA_NOT_FOUND); });
    // Make adds the window to an active object while its fields are still empty. It is therefore
    // switched off, given its input and button, and switched on again, so that enabling it finds
    // the button to listen to.
    Handle<AdminPanelWindow> window = Make<AdminPanelWindow>("AdminWindow");
    window->gameObject()->SetActive(false);
    window->playerIdInputField = Make<platform::InputField>("Id");
    window->downloadProgressButton = Make<platform::Button>("Download");
    window->gameObject()->SetActive(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int calls = server.CallCount("/PlayerData/DownloadProgressAdmin");
        window->playerIdInputField->set_text(c.text);
        window->downloadProgressButton->Press();
        if (c.accepted) {
            // The request is awaited on the server for up to five seconds before the count is
            // compared, because it does not arrive within the press itself.
            ASSERT_TRUE(server.WaitForCalls("/PlayerData/DownloadProgressAdmin", calls + 1, std::chrono::seconds(5)));
        }
        // For a refused id, these frames give an unwanted request time to be sent; the count must
        // then be the same as before the press.
        t.StepFrames(10);
        EXPECT_EQ(server.CallCount("/PlayerData/DownloadProgressAdmin"), calls + (c.accepted ? 1 : 0));
        if (c.accepted) {
            // The raw request is decoded and the id compared as text, so an id shortened on its
            // way would show. For the largest value all twenty digits must match.
            morv::common::PlayerAdminActionRequest sent;
            ASSERT_TRUE(sent.ParseFromString(server.LastRequest("/PlayerData/DownloadProgressAdmin")));
            EXPECT_EQ(std::to_string(sent.player_id()), c.text);
        }
    }
    // Disabled, the window no longer listens.
    window->gameObject()->SetActive(false);
    const int calls = server.CallCount("/PlayerData/DownloadProgressAdmin");
    window->playerIdInputField->set_text("5");
    window->downloadProgressButton->Press();
    t.StepFrames(10);
    EXPECT_EQ(server.CallCount("/PlayerData/DownloadProgressAdmin"), calls);
}

// An ads controller with a real plugins entity for the merge placement's status.
class EntityAds final : public game::IAdsController {
public:
    // Stands in for the ads plugin: shown and preloaded placements are written to lists, in order,
    // instead of starting an ad.
    explicit EntityAds(game::Contexts& contexts) : contexts_(contexts) {}
    bool ready = false;
    std::vector<game::GamePlacement> shown, preloaded;
    game::PluginsEntity* entity = nullptr;
    void Initialize(game::Contexts&) override {}
    bool IsInitialized() const override { return true; }
    bool IsRewardedAdReady(game::GamePlacement) override { return ready; }
    void PreloadRewardedAd(game::GamePlacement placement) override { preloaded.push_back(placement); }
    game::PluginsEntity* GetRewardedAdEntity(game::GamePlacement) override {
        // The entity is made at the first request, with the status NotReady, and the same one is
        // returned for every placement after that. Until a widget has asked, entity is null, so a
        // test must create the widget before it changes the status.
        if (!entity) {
            entity = contexts_.plugins()->CreateEntity();
            entity->AddRewardedAdReady(game::Data::Services::ADS::Status::NotReady);
        }
        return entity;
    }
    void ShowRewardedAd(game::GamePlacement placement) override { shown.push_back(placement); }

private:
    game::Contexts& contexts_;
};

// The fields are set after the component has been added to an active object, so a test must run a
// step before it reads the status.
Handle<AdsPlacementTest> MakeAdsTest() {
    Handle<AdsPlacementTest> test = Make<AdsPlacementTest>("AdsTest");
    test->_watchButton = Make<platform::Button>("Watch");
    test->_status = Make<platform::TextLabel>("Status");
    return test;
}

TEST_F(CheatMenuTest, TheAdWidgetShowsThePluginAndTheMergeAdsReadiness) {
    using Status = game::Data::Services::ADS::Status;
    // This widget is made while the plugins context has no ads controller, which must give its own
    // text and a disabled button and not a failure.
    Handle<AdsPlacementTest> without = MakeAdsTest();
    t.Step();
    EXPECT_EQ(without->_status->text(), "Plugin not initialized");
    EXPECT_FALSE(without->_watchButton->interactable());

    auto contexts = game::Contexts::sharedInstance();
    auto ads = std::make_shared<EntityAds>(*contexts);
    contexts->plugins()->ReplaceAds(ads);
    Handle<AdsPlacementTest> test = MakeAdsTest();
    t.Step();
    EXPECT_EQ(test->_status->text(), "Not Ready");
    EXPECT_FALSE(test->_watchButton->interactable());

    const struct {
        Status status;
        const char* text;
    } steps[] = {{Status::InLoading, "Not Ready"}, {Status::Ready, "Ready"}, {Status::NotReady, "Not Ready"},
                 {Status::Ready, "Ready"}};
    // The status goes up and down and ends on Ready: Ready twice shows that an earlier NotReady
    // does not stick, and the button must be enabled for the press that follows.
    for (const auto& step : steps) {
        // No step is run between the change and the checks, so the widget has to react to the
        // component's change directly and not by asking every frame.
        ads->entity->ReplaceRewardedAdReady(step.status);
        EXPECT_EQ(test->_status->text(), step.text);
        EXPECT_EQ(test->_watchButton->interactable(), step.status == Status::Ready);
    }
    test->_watchButton->Press();
    EXPECT_EQ(ads->shown, (std::vector<game::GamePlacement>{game::GamePlacement::Merge}));

    // Gone, it no longer follows the entity.
    platform::Object::DestroyImmediate(test->gameObject());
    // No check follows. If the destroyed widget were still subscribed, this change would call into
    // it.
    ads->entity->ReplaceRewardedAdReady(Status::NotReady);

    // The session switches save their part and preload the energy ad only when switched on.
    playerData().ReplaceSessionData(platform::MakeRef<game::SessionData>());
    Handle<CheatMenu> menu = MakeMenu();
    t.Step();
    // Switching the energy offer on sets its flag in the session data and preloads the Energy
    // placement. Switching the spawner offer off clears IsMarkedAsNonPayer and must add no second
    // entry to the preloaded list.
    menu->EnergyForAdsToggle(true);
    menu->SpawnersForAdsToggle(false);
    EXPECT_TRUE(playerData().sessionData()->value->CanOfferEnergyForAdWatch);
    EXPECT_FALSE(playerData().sessionData()->value->IsMarkedAsNonPayer);
    EXPECT_EQ(ads->preloaded, (std::vector<game::GamePlacement>{game::GamePlacement::Energy}));
}

// The start read-outs and switches, the walkthrough's start, the daily tasks, the daily bonus
// timer, the garden jump and the crash reporting tests.
TEST_F(CheatMenuTest, StartSwitchesAndTheCommandsOnTimersTasksDialogueAndCrashes) {
    using game::walkthrough::AutoTestSystem;
    auto contexts = game::Contexts::sharedInstance();
    // The stored values differ between neighbouring switches, 0 for the log and 1 for the session,
    // so a switch that read the wrong key would show. All of this has to be stored before the menu
    // wakes.
    platform::PlayerPrefs::SetInt(AutoTestSystem::LogKey, 0);
    platform::PlayerPrefs::SetInt(AutoTestSystem::SessionKey, 1);
    platform::PlayerPrefs::SetFloat(AutoTestSystem::TimeScaleKey, 4.f);
    game::ContextsFlags::set_NoCost(true);
    auto session = platform::MakeRef<game::SessionData>();
    // The offer is already on when the menu wakes. Its switch must show this without running the
    // command behind it, which would add a preload to the list.
    session->CanOfferEnergyForAdWatch = true;
    playerData().ReplaceSessionData(session);
    auto ads = std::make_shared<EntityAds>(*contexts);
    contexts->plugins()->ReplaceAds(ads);

    Handle<platform::GameObject> object = platform::GameObject::Create("CheatMenu");
    object->SetActive(false);
    Handle<CheatMenu> menu = object->AddComponent<CheatMenu>();
    for (auto* toggle : {&menu->autoTestLogToggle, &menu->autoTestSessionToggle, &menu->simpleTestSave,
                         &menu->noCostToggle, &menu->noActivitiesToggle, &menu->_energyForAdsToggle,
                         &menu->_spawnersForAdsToggle, &menu->_tutorialsToggle})
        *toggle = Make<platform::Toggle>("Toggle");
    menu->autoTestSpeed = Make<platform::InputField>("Speed");
    menu->uniqueIdText = Make<platform::TextLabel>("DeviceId");
    // The label gets a button on the same object, also before the menu wakes, so that a tap on the
    // shown id can be tested further down.
    menu->uniqueIdText->gameObject()->AddComponent<platform::Button>();
    object->SetActive(true);
    t.Step();

    EXPECT_FALSE(menu->autoTestLogToggle->isOn());
    EXPECT_TRUE(menu->autoTestSessionToggle->isOn());
    EXPECT_FALSE(menu->simpleTestSave->isOn());
    EXPECT_TRUE(menu->noCostToggle->isOn());
    EXPECT_FALSE(menu->noActivitiesToggle->isOn());
    EXPECT_EQ(menu->autoTestSpeed->text(), "4");
    EXPECT_TRUE(menu->_energyForAdsToggle->isOn());
    EXPECT_TRUE(ads->preloaded.empty()) << "set without raising its handler";
    // Wired afterwards: the switches now reach their commands.
    menu->_energyForAdsToggle->set_isOn(false);
    // This time the switch is changed through set_isOn, which does raise the handler, so the
    // change must reach the session data.
    EXPECT_FALSE(playerData().sessionData()->value->CanOfferEnergyForAdWatch);
    menu->autoTestLogToggle->set_isOn(true);
    EXPECT_EQ(platform::PlayerPrefs::GetInt(AutoTestSystem::LogKey, 0), 1);
    menu->noActivitiesToggle->set_isOn(true);
    EXPECT_TRUE(game::ContextsFlags::NoActivities());
    menu->_tutorialsToggle->set_isOn(true);
    EXPECT_TRUE(game::ContextsFlags::DisabledTutorials(*contexts));

    // The device id: shown, and copied by a tap.
    EXPECT_EQ(menu->uniqueIdText->text(), "DeviceID: " + platform::SystemInfo::deviceUniqueIdentifier());
    // The clipboard is overwritten first, so that an id left there from earlier cannot satisfy the
    // check.
    platform::Clipboard::set_text("");
    menu->uniqueIdText->gameObject()->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(platform::Clipboard::text(), platform::SystemInfo::deviceUniqueIdentifier());

    // The walkthrough starts with no target quest, also without a window manager.
    platform::PlayerPrefs::SetString(AutoTestSystem::QuestKey, "ch2/q4");
    menu->StartAutoTest();
    EXPECT_EQ(platform::PlayerPrefs::GetString(AutoTestSystem::QuestKey, "x"), "");
    EXPECT_TRUE(contexts->metaData()->IsAutoTest());

    // Daily tasks: none without the trackable data, one completion per task with it.
    auto completions = [&] {
        // Each finished task leaves an entity with the ActionCollectorCompleted component, and the
        // group's size counts them.
        return contexts->playerData()->GetGroup(game::PlayerDataMatcher::ActionCollectorCompleted())->count();
    };
    menu->CompleteDailyTasks();
    EXPECT_EQ(completions(), 0);
    // Two tasks with different action types are set up, so two completions are expected. The first
    // call, made without this configuration, must neither fail nor leave anything behind.
    auto trackable = game::TrackableConfig::Default();
    trackable->DailyTasks->Tasks = {{"t1", game::ActionType::LevelUp, "", false, false},
                                    {"t2", game::ActionType::OpenChest, "", false, false}};
    contexts->shared()->ReplaceTrackableConfig(trackable);
    menu->CompleteDailyTasks();
    ASSERT_EQ(completions(), 2);

    // The daily bonus moves one day back; without its timer nothing happens.
    menu->NewDay();
    // A fixed date keeps the result independent of the clock: 2 May at 10:00 must become 1 May at
    // 10:00.
    const platform::DateTime due(2026, 5, 2, 10, 0, 0, platform::DateTimeKind::Local);
    contexts->playerData()->SetTimer(game::CooldownTypes::DailyBonus, due);
    menu->NewDay();
    EXPECT_EQ(contexts->playerData()->GetTimer(game::CooldownTypes::DailyBonus)->cooldown()->value->DateTime(),
              due.AddDays(-1));

    // The garden jump goes through the dialogue system.
    auto& dialogue = platform::dialogue::DialogueManager::Instance();
    std::string loaded;
    // The function the jump calls by name is replaced with one that notes its argument, so no
    // location has to be loaded for the test.
    dialogue.lua().RegisterFunction("LoadLocation", [&](std::string name) { loaded = name; });
    menu->ToGarden();
    EXPECT_EQ(loaded, "garden");
    EXPECT_EQ(dialogue.lua().GetVariable("Location").asString(), "garden");
    // The jump also sets the quest log. One quest from the fourth chapter and one from the first
    // are looked at, and both must count as done.
    EXPECT_EQ(dialogue.questLog().GetQuestState("ch4/q36"), platform::dialogue::QuestState::Success);
    EXPECT_EQ(dialogue.questLog().GetQuestState("ch1/q3"), platform::dialogue::QuestState::Success);
    EXPECT_EQ(dialogue.lua().GetActorField("Vexa", "Position").asString(), "-17.8,-3.9,0");

    // Crash reporting: a caught non-fatal with its log line, and a forced crash, recorded.
    auto& crash = platform::services::InstallFake<platform::services::FakeCrashReporting>();
    // The capture must exist before the exception is forced, because the log line is checked
    // afterwards.
    platform::LogCapture log;
    menu->ForceException();
    ASSERT_EQ(crash.reports.size(), 1u);
    EXPECT_EQ(crash.reports[0].message, "test exception please ignore");
    ASSERT_EQ(crash.lines.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this tests that the line
    // starts with the prefix. The message may stand anywhere in it, as the next check allows.
    EXPECT_EQ(crash.lines[0].rfind(CheatMenu::CrashLogPrefix, 0), 0u);
    EXPECT_NE(crash.lines[0].find("test exception please ignore"), std::string::npos);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "collection is enabled"));
    menu->ForceCrash();
    EXPECT_EQ(crash.forcedCrashes, 1);

    // The flag belongs to the class and not to one menu, so it is read through the class before
    // and after the command.
    EXPECT_TRUE(CheatMenu::_particles());
    menu->Particles();
    EXPECT_FALSE(CheatMenu::_particles());

    // The frame-rate counter flips between shown and hidden; without a global UI nothing happens.
    menu->FPS();
    // The call before this one had no global UI to work on and must simply return. The counter is
    // created active, so the next call hides it and the one after shows it again.
    Handle<game::GlobalUI> global = Make<game::GlobalUI>("GlobalUI");
    global->fPSCounter = platform::GameObject::Create("FPS");
    contexts->gameUI()->ReplaceGlobalUI(Handle<game::IGlobalUI>(global.Get()));
    menu->FPS();
    EXPECT_FALSE(global->fPSCounter->activeSelf());
    menu->FPS();
    EXPECT_TRUE(global->fPSCounter->activeSelf());
}

TEST_F(CheatMenuTest, TheAdminButtonShowsOnlyForAnAdministrator) {
    // The fixture's user is already an administrator, so the second pass is the one that takes the
    // right away. The wait compares with the wanted value because it has to work in both
    // directions.
    for (const bool admin : {true, false}) {
        SCOPED_TRACE(admin);
        server.SetAdmin(UserId(), admin);
        authorization->RefreshToken(authorization->AuthToken()).Forget();
        ASSERT_TRUE(t.RunUntil([&] { return authorization->IsAuthorized() && authorization->IsAdmin() == admin; }, 400));
        EXPECT_EQ(game::testers::AdminPanelButton::CanShow(), admin);
        Handle<game::testers::AdminPanelButton> button = Make<game::testers::AdminPanelButton>("AdminButton");
        // The new object is active by default and is checked without a step, so for other users
        // the button has to hide itself as soon as it is created.
        EXPECT_EQ(button->gameObject()->activeSelf(), admin);
    }
}

// A quest snapshot is copied back only from a shown tree with a quest (not a chapter) selected.
TEST_F(CheatMenuTest, AQuestSnapshotIsLoadedFromTheSelectedQuestOfTheShownTree) {
    // The snapshot lies in a folder named after the quest, Saves/ch1/q2, under the same file name
    // as the live save. The two contents differ, so reading the live file shows whether it was
    // replaced.
    const std::string logic = game::Paths::LogicDataFilePath();
    const std::string snapshot = platform::Application::persistentDataPath() + "/Saves/ch1/q2/";
    Write(snapshot + fs::path(logic).filename().string(), "at ch1/q2");
    Write(logic, "now");

    Handle<game::debug::QuestsTreeView> tree = Make<game::debug::QuestsTreeView>("QuestTree");
    t.Step();
    tree->Init();
    // The tree is given 1.2 seconds of the runtime's time after Init before its nodes are read.
    t.StepSeconds(1.2);
    const platform::TreeNodeRef chapter = tree->FindRoot("ch1");
    ASSERT_TRUE(chapter);
    ASSERT_TRUE(chapter->Nodes());
    // Exactly one child is asserted, so index 0 below can only be the quest node.
    ASSERT_EQ(chapter->Nodes()->Count(), 1);
    const platform::TreeNodeRef quest = (*chapter->Nodes())[0];

    Handle<CheatMenu> menu = MakeMenu();
    // The tree is handed over after the menu has been created, so the menu has to look at this
    // field when the command runs.
    menu->questTreeViewLoad = tree;
    t.Step();
    auto reloads = [&] {
        return game::Contexts::sharedInstance()->metaData()->GetGroup(game::MetaDataMatcher::MetaReload())->count();
    };
    const auto before = reloads();
    menu->LoadQuest();  // nothing selected
    tree->SelectNode(chapter);
    menu->LoadQuest();  // a chapter is no quest
    tree->SelectNode(quest);
    // The quest stays selected here, so being hidden is the one remaining reason to refuse. The
    // checks after the three calls cover them together, since any one of them would change the
    // file or add a reload.
    tree->gameObject()->SetActive(false);
    menu->LoadQuest();  // hidden
    EXPECT_EQ(Read(logic), "now");
    EXPECT_EQ(reloads(), before);

    // The tree is shown again without a new selection, so the selection must outlast the time it
    // was hidden.
    tree->gameObject()->SetActive(true);
    menu->LoadQuest();
    EXPECT_EQ(Read(logic), "at ch1/q2");
    EXPECT_EQ(reloads(), before + 1);
}

TEST_F(CheatMenuTest, EnablingShowsTheSessionsDaysAndTheEnergyPause) {
    auto session = platform::MakeRef<game::SessionData>();
    // The two dates are stored as ticks. A first launch two days ago must read as 2, while a
    // purchase date of 0 means there was none and is shown as -1.
    session->FirstLaunchDate = game::ServerTime::Now().AddDays(-2).Ticks();
    session->LastPurchaseDate = 0;
    session->RestoreEnergyPause = game::ServerTime::Now().AddDays(1);
    playerData().ReplaceSessionData(session);

    Handle<platform::GameObject> object = platform::GameObject::Create("CheatMenu");
    object->SetActive(false);
    Handle<CheatMenu> menu = object->AddComponent<CheatMenu>();
    menu->_daysFromFirstLaunch = Make<platform::TextLabel>("First");
    menu->_daysFromLastPurchase = Make<platform::TextLabel>("Purchase");
    menu->_restoreEneryPause = Make<platform::TextLabel>("Pause");
    object->SetActive(true);
    // Only the beginning is compared, here and for the pause, so whatever follows it in the text
    // is left open. The labels are read straight after activation, without a step.
    EXPECT_EQ(menu->_daysFromFirstLaunch->text().rfind("Days from first launch: 2", 0), 0u)
        << menu->_daysFromFirstLaunch->text();
    EXPECT_EQ(menu->_daysFromLastPurchase->text(), "Days from last purchase: -1");
    EXPECT_EQ(menu->_restoreEneryPause->text().rfind("Restore Energy Paused until ", 0), 0u);

    // Read again at every enabling.
    session->RestoreEnergyPause = game::ServerTime::Now().AddDays(-1);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(menu->_restoreEneryPause->text(), "Restore Energy Pause none");
}

// The smallest talk that can be started: entry 0 has no text and links to entry 1, which says
// "One". The slash in the title matters, because the title also gives the folder of the save copy.
constexpr const char* kTalk = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
             {"id": 2, "fields": {"Name": "Ann", "IsPlayer": false}}],
  "conversations": [
    {"id": 1, "fields": {"Title": "ch0/talk"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 1, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "One"}}]}
  ]})json";

// With the switch on, every conversation's end leaves a save copy under its title; off, none.
TEST_F(CheatMenuTest, TheSimpleSaveSwitchCopiesTheSavesAtEveryConversationsEnd) {
    // The database has to be loaded before the talk is started, since StartConversation looks it
    // up by its title.
    ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(kTalk));
    Handle<platform::dialogue::ConversationController> controller =
        Make<platform::dialogue::ConversationController>("Dialogue Manager");
    Write(game::Paths::LogicDataFilePath(), "progress");
    platform::PlayerPrefs::SetInt(CheatMenu::SimpleTestSaveKey, 1);

    Handle<platform::GameObject> object = platform::GameObject::Create("CheatMenu");
    object->SetActive(false);
    Handle<CheatMenu> menu = object->AddComponent<CheatMenu>();
    // The scene's switch is already on: the hook-up must not depend on a change.
    menu->simpleTestSave = Make<platform::Toggle>("SimpleSave");
    menu->simpleTestSave->SetIsOnWithoutNotify(true);
    object->SetActive(true);
    t.Step();
    ASSERT_TRUE(menu->simpleTestSave->isOn());

    // The title "ch0/talk" becomes two folder levels, ch0 and then talk, below the folder for the
    // automatic saves. The copy keeps the name of the save file.
    const fs::path copy = fs::path(game::Paths::AutoTestSaves()) / "ch0" / "talk" /
                          fs::path(game::Paths::LogicDataFilePath()).filename();
    // The talk is stopped right after its start, since its end is what triggers the copy, and a
    // step is run before anyone looks for the file. A failed ASSERT leaves only this lambda, not
    // the test.
    auto talk = [&] {
        ASSERT_TRUE(controller->StartConversation("ch0/talk"));
        controller->StopConversation();
        t.Step();
    };
    talk();
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(Read(copy.string()), "progress");

    // The first copy is removed, so a file found after the next talk could only come from that
    // talk.
    fs::remove_all(copy.parent_path());
    menu->simpleTestSave->set_isOn(false);
    // The fallback is the opposite of the expected value, so a missing key would fail the check:
    // the 0 must really have been stored. The last check of the test does the same with 0 and 1.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(CheatMenu::SimpleTestSaveKey, 1), 0);
    talk();
    EXPECT_FALSE(fs::exists(copy));

    // A menu that is gone copies nothing either, and its stored switch stays on for the next.
    menu->simpleTestSave->set_isOn(true);
    // The switch is on when the menu is destroyed, so only a hook that was removed with the menu
    // explains why the next talk leaves no copy.
    platform::Object::DestroyImmediate(object);
    talk();
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(platform::PlayerPrefs::GetInt(CheatMenu::SimpleTestSaveKey, 0), 1);
}

}  // namespace
