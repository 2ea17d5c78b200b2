// The start-up from the sample start scene against the loopback server: a cold start handing the
// game to the location, an offline start after a held login whose late answer still lands, the
// remote tables' race lost with the cache in use and the late answer applied, the user agreement
// asked only when needed, the bar at the stage seams, the start scene's list in its order, a
// download applied in the location that outlives the reload's tear-down saves, and one applied
// at the start that leaves saving free.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/config/SubscriptionsConfig.h"
#include "activities/photofeed/PhotoFeedCommon.h"
#include "content/ui/SampleScenes.h"
#include "content/ui/SampleStartScene.h"
#include "content/world/SampleLocation.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceData.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticAction.h"
#include "services/sync/PlayerRemoteDataClient.h"
#include "protocol/player_data.pb.h"
#include "platform/json/Json.h"
#include "platform/files/Files.h"
#include "core/data/StatisticData.h"
#include "core/data/Paths.h"
#include "core/data/SessionData.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/SharedContext.h"
#include "core/ui/UIServices.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphics.h"
#include "protocol/common.pb.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "services/ads/AdsSettings.h"
#include "services_startup/InitializeLoadSystem.h"
#include "services/loading/Loaders.h"
#include "services/network/Authorization.h"
#include "services/saves/AESTool.h"
#include "services_startup/InitializePlayerDataSystem.h"
#include "services_startup/StartScreenLoop.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "server/LoopbackServer.h"
#include "testkit/audio/AudioRecorder.h"
#include "services/config/NetworkConfig.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingProgressPanel.h"
#include "core/world/Land.h"
#include "core/SystemsTree.h"
#include "world_loops/WorldLoop.h"
#include "world/setup/InitializeMetaGame.h"

using namespace game;
using platform::services::ConsentDialogState;
using platform::services::FakeAdMediation;
using loopback::Fault;

namespace {

constexpr const char* kLogin = "/Auth/Login";
constexpr const char* kConfig = "/PlayerData/GetConfig";
constexpr const char* kOffers = "/PlayerData/GetActiveOffers";
constexpr int64_t kServerNow = 1767000000;

std::string LevelsJson(int32_t level, int32_t experience) {
    return "{\"_levels\":{\"keys\":[" + std::to_string(level) + "],\"values\":[{\"Level\":" + std::to_string(level) +
           ",\"Experience\":" + std::to_string(experience) + "}]}}";
}

// The user agreement as the window manager hands it back: confirming runs the completion action
// and stores the agreement, as the real window does.
struct AgreementWindow final : IWindow, ILicenseAgreementWindow {
    void Init(std::function<void()> onComplete) override { complete = std::move(onComplete); }
    void Confirm() {
        if (complete) complete();
        Contexts::sharedInstance()->playerData()->SetIntValue(InitializeLoadSystem::LicenseAgreementKey, 1);
    }
    std::function<void()> complete;
};

struct RecordingWindows final : platform::Behaviour, IWindowsController {
    void Show(WindowType type, std::function<void(IWindow*)> callback, WindowSource source) override {
        shown.push_back(type);
        sources.push_back(source);
        if (callback) callback(&agreement);
    }
    void HideAllWindows() override {}
    std::vector<WindowType> shown;
    std::vector<WindowSource> sources;
    AgreementWindow agreement;
};

class StartupPipeline : public ::testing::Test {
protected:
    void SetUp() override {
        server.Start();
        Prepare();
    }
    // The run's state: class-wide, so a restart needs it again.
    void Prepare() {
        platform::SystemInfo::Values device;
        device.deviceUniqueIdentifier = "device-under-test";
        platform::SystemInfo::Set(device);
        platform::Application::set_internetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        ContextsFlags::set_CurrentServer(NetworkServer::LocalHost);
        AESTool::InstallSaveCipher();
        server.SetServerTime(kServerNow);
        server.SetConfigTable(static_cast<int>(ConfigType::PlayerLevelConfig), LevelsJson(3, 30), "levels-1");
        server.Handle<morv::common::EmptyRequest, morv::common::Offers>(
            kOffers, [](const morv::common::EmptyRequest&, morv::common::Offers& answer) {
                morv::common::Offer* offer = answer.add_offers();
                offer->set_id(7);
            });

        contexts = Contexts::sharedInstance();
        analytics = std::make_unique<analytics_test::AnalyticsRecorder>();
        ads = &platform::services::InstallFake<FakeAdMediation>();
        ads->answers.set_Hold(true);
        // The deployment's ads settings; without them the start logs an error.
        AdsSettings::Configure({std::string(AdsSettings::SdkKeyLength, 'k'), "0123456789abcdef"});
        windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(windows->gameObject()));
        contexts->gameUI()->RegisterWindowsController(platform::Handle<IWindowsController>(windows.Get()));

        // The profile as the player-data start-up leaves it: a new player, in no location yet.
        InitializePlayerDataSystem(contexts).UpdatePlayerData(ResourceData{});

        levels->hash = "levels-0";
        tables->configs = {levels};
        samples::RegisterSampleScenes();
        samples::SampleStartOptions options;
        options.network = platform::MakeRef<NetworkConfig>(NetworkConfig::Default(server.Port()));
        options.remoteConfigs = tables;
        options.loadingViewSeconds = 0.1;
        samples::RegisterSampleStartScene(options);
    }
    void TearDown() override { server.Stop(); }

    // The start-up's ads controller asks the SDK to start; its answer is held until this.
    void StartAdSdk(ConsentDialogState state) {
        ads->consentState = state;
        ads->answers.set_Hold(false);
        if (ads->answers.Release() == 0 && !ads->IsInitialized()) ads->InitializeSdk("sdk-key", std::nullopt);
    }
    // The start scene as the only scene, its first frame run.
    void LoadStartScene() {
        platform::SceneManager::LoadScene(SceneNames::Menu);
        t.Step();
        ASSERT_NE(Loop(), nullptr);
    }
    StartScreenLoop* Loop() {
        platform::Handle<platform::GameObject> object = platform::GameObject::Find("StartScreenLoop");
        return object ? object->GetComponent<StartScreenLoop>().Get() : nullptr;
    }
    InitializeLoadSystem* Pipeline() {
        StartScreenLoop* loop = Loop();
        return loop ? dynamic_cast<InitializeLoadSystem*>(loop->systems()->Find("InitializeLoadSystem")) : nullptr;
    }
    LoadingProgressPanel* Panel() {
        platform::Handle<platform::GameObject> object = platform::GameObject::FindHard("LoadingProgressPanel");
        return object ? object->GetComponent<LoadingProgressPanel>().Get() : nullptr;
    }
    samples::SampleMetaGame* Location() {
        InputContext& input = *contexts->input();
        if (!input.hasLand() || !input.land()->value) return nullptr;
        return input.land()->value->Root->GetComponent<samples::SampleMetaGame>().Get();
    }
    bool Loaded(const char* scene) { return platform::SceneManager::GetSceneByName(scene).isLoaded(); }
    bool Within(double seconds, const std::function<bool()>& until) {
        return t.RunUntil(until, static_cast<int>(std::lround(seconds / 0.02)));
    }
    bool Started() { return StartScreenLoop::Ready() && Location() && Location()->setups == 1; }
    // The sample location's meta game, or null.
    Meta::World::InitializeMetaGame* MetaGame() {
        InputContext& input = *contexts->input();
        if (!input.hasLand() || !input.land()->value) return nullptr;
        return dynamic_cast<Meta::World::InitializeMetaGame*>(input.land()->value->GetMetaGame());
    }
    // A cold start into the sample location, until its meta game is set up once.
    bool StartInTheSampleLocation() {
        samples::RegisterSampleLocation();
        StartAdSdk(ConsentDialogState::DoesNotApply);
        LoadStartScene();
        return Within(10, [&] { return StartScreenLoop::Ready() && MetaGame() && MetaGame()->completedSetups() == 1; });
    }
    Authorization& Auth() { return *contexts->network()->authorization()->value; }
    int32_t Experience(int32_t level) const {
        PlayerLevelData row;
        return levels->config->Levels().TryGetValue(level, row) ? row.Experience : -1;
    }
    std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        for (const auto& sent : analytics->Named("technical")) steps.push_back(sent.Get("step_name"));
        return steps;
    }
    int Count(const std::vector<std::string>& list, const std::string& value) {
        return static_cast<int>(std::count(list.begin(), list.end(), value));
    }
    size_t Offers() { return contexts->offers()->hasActiveOffers() ? contexts->offers()->activeOffers()->value.size() : 0; }

    platform::harness::TestRuntime t;
    testkit::AudioRecorder audio;
    loopback::LoopbackServer server;
    platform::Ref<Contexts> contexts;
    std::unique_ptr<analytics_test::AnalyticsRecorder> analytics;
    FakeAdMediation* ads = nullptr;
    platform::Handle<RecordingWindows> windows;
    platform::Ref<PlayerLevelsConfig> levels = platform::MakeRef<PlayerLevelsConfig>();
    platform::Ref<RemoteConfigs> tables = platform::MakeRef<RemoteConfigs>();
};

// Start scene, login, server time, catalogue, the location under the start scene, tables and
// offers, consent, then the hand-over: "menu" goes, the location is set up once, the session is
// counted and the start scene's loop is gone.
TEST_F(StartupPipeline, AColdStartHandsTheGameToTheLocation) {
    StartAdSdk(ConsentDialogState::DoesNotApply);
    EXPECT_FALSE(StartScreenLoop::Ready());
    LoadStartScene();
    EXPECT_TRUE(contexts->shared()->hasLoading()) << "the run's scene loader is made by the start scene";

    ASSERT_TRUE(Within(10, [&] { return Started(); })) << t.log().Dump();
    EXPECT_TRUE(Auth().IsAuthorized());
    EXPECT_TRUE(contexts->network()->hasServerTime());
    EXPECT_TRUE(Contexts::IsAddressablesInitialized());
    EXPECT_TRUE(Loaded(SceneNames::Mansion));
    EXPECT_FALSE(Loaded(SceneNames::Menu));
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), SceneNames::Mansion);
    EXPECT_EQ(Experience(3), 30) << "the server's tables are in use";
    EXPECT_EQ(Offers(), 1u);
    // The designer root the start scene made counts the photo feed's subscribers by its table:
    // the first completed order brings the first.
    platform::Ref<game::PhotoFeed::SubscriptionsConfig> subscribers = game::PhotoFeed::Subscribers(contexts.get());
    ASSERT_TRUE(subscribers);
    EXPECT_EQ(subscribers->GetSubscriptionsCount(1), 1);
    EXPECT_EQ(contexts->playerData()->sessionData()->value->SessionNumber, 1);
    EXPECT_TRUE(windows->shown.empty()) << "no agreement where the consent dialog does not apply";
    EXPECT_EQ(Count(audio.Played(), "AfterLoading"), 1);

    const std::vector<std::string> steps = Steps();
    for (const char* step : {"Start", "LoadServerPlayerData", "ContentUpdate", "LoadMainScene", "LoadServerConfig"})
        EXPECT_EQ(Count(steps, step), 1) << step;
    EXPECT_LT(std::find(steps.begin(), steps.end(), "LoadMainScene") - steps.begin(),
              std::find(steps.begin(), steps.end(), "LoadServerConfig") - steps.begin());
    EXPECT_FALSE(t.log().Contains(platform::LogType::Warning, "Remote configs load failed!")) << t.log().Dump();
    EXPECT_TRUE(t.log().Contains(platform::LogType::Log, "ConsentDialogState =  DoesNotApply"));
}

// A login that never answers: the start waits 6000 ms for it, then goes on from the local state;
// without a login the tables come from the cache and the offers are still fetched; the login's
// late answer logs in and the server time follows.
TEST_F(StartupPipeline, AHeldLoginLosesTheRaceAndTheGameStartsOffline) {
    morv::common::Configuration cached;
    cached.set_type(morv::common::PLAYER_LEVEL_CONFIG);
    cached.set_data(LevelsJson(2, 20));
    cached.set_hash("levels-cached");
    levels->SaveCache(cached);
    server.AddFault(kLogin, Fault::Hold());
    StartAdSdk(ConsentDialogState::DoesNotApply);
    LoadStartScene();

    t.StepSeconds(5.8);
    EXPECT_FALSE(Loaded(SceneNames::Mansion)) << "the location waits for the login's race";
    ASSERT_TRUE(Within(10, [&] { return Started(); })) << t.log().Dump();
    EXPECT_FALSE(Auth().IsAuthorized());
    EXPECT_FALSE(contexts->network()->hasServerTime());
    EXPECT_EQ(Experience(2), 20) << "the cached tables stand when the server gives none";
    EXPECT_EQ(server.CallCount(kConfig), 0) << "no tables are asked for without a login";
    EXPECT_EQ(Offers(), 1u) << "the offers are fetched all the same";

    EXPECT_EQ(server.Release(kLogin), 1);
    ASSERT_TRUE(Within(3, [&] { return contexts->network()->hasServerTime(); }));
    EXPECT_TRUE(Auth().IsAuthorized());
}

// Tables that do not come within 5000 ms: the game starts on the cache, and the late answer still
// replaces the tables and brings the offers.
TEST_F(StartupPipeline, TheTablesRaceIsLostAndTheLateAnswerStillApplies) {
    server.AddFault(kConfig, Fault::Hold());
    StartAdSdk(ConsentDialogState::DoesNotApply);
    LoadStartScene();
    ASSERT_TRUE(Within(4, [&] { return Loaded(SceneNames::Mansion) && server.HeldCount(kConfig) == 1; }));
    t.StepSeconds(4.5);
    EXPECT_FALSE(Location() && Location()->setups > 0) << "the tables' race still runs";
    ASSERT_TRUE(Within(2, [&] { return Started(); })) << t.log().Dump();
    EXPECT_EQ(Experience(3), -1);
    EXPECT_EQ(Offers(), 0u);

    EXPECT_EQ(server.Release(kConfig), 1);
    ASSERT_TRUE(Within(2, [&] { return Offers() == 1u; }));
    EXPECT_EQ(Experience(3), 30);
}

// The agreement is asked for only on a first start where the consent dialog applies; the game
// waits for the SDK's consent state and, when asked, for the confirm button; the user's consent
// is given on the hand-over.
TEST_F(StartupPipeline, TheUserAgreementIsAskedOnlyWhenNeededAndHoldsTheStart) {
    struct Case {
        const char* name;
        bool agreed;
        ConsentDialogState state;
        bool window;
    } cases[] = {
        {"already agreed", true, ConsentDialogState::Applies, false},
        {"dialog does not apply", false, ConsentDialogState::DoesNotApply, false},
        {"first start, dialog applies", false, ConsentDialogState::Applies, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            // What the fixture holds of a run goes before the run does.
            analytics.reset();
            contexts.reset();
            levels = platform::MakeRef<PlayerLevelsConfig>();
            tables = platform::MakeRef<RemoteConfigs>();
            t.Restart();
            Prepare();
        }
        if (c.agreed) contexts->playerData()->SetIntValue(InitializeLoadSystem::LicenseAgreementKey, 1);
        LoadStartScene();
        ASSERT_TRUE(Within(10, [&] { return Loaded(SceneNames::Mansion) && Pipeline() && Pipeline()->loaders().back()->Progress() == 1; }));
        t.StepSeconds(2);
        EXPECT_FALSE(StartScreenLoop::Ready()) << "the consent state is awaited without limit";
        EXPECT_TRUE(windows->shown.empty());

        StartAdSdk(c.state);
        t.StepFrames(3);
        if (c.window) {
            ASSERT_EQ(windows->shown, std::vector<WindowType>{WindowType::LicenseAgreementWindow});
            EXPECT_EQ(windows->sources.front(), WindowSource::Default);
            t.StepSeconds(2);
            EXPECT_FALSE(StartScreenLoop::Ready()) << "the game waits for the confirm";
            EXPECT_TRUE(Loaded(SceneNames::Menu));
            windows->agreement.Confirm();
        } else {
            EXPECT_TRUE(windows->shown.empty());
        }
        ASSERT_TRUE(Within(3, [&] { return Started(); })) << t.log().Dump();
        EXPECT_EQ(ads->calls.back(), "SetHasUserConsent(true)");
        EXPECT_TRUE(t.log().Contains(platform::LogType::Log, "UserConsent false => true"));
        EXPECT_EQ(contexts->playerData()->GetIntValue(InitializeLoadSystem::LicenseAgreementKey, 0), c.agreed || c.window);
    }
}

// The bar: the mean of the three stages; at most a third while the first runs (the simulated
// login share never above full), a third at its end, at most 1.9/3 while the location loads, two
// thirds until the tables' stage ends, then full. The panel shows whole percentages.
TEST_F(StartupPipeline, TheBarMeetsItsValuesAtTheStageSeams) {
    server.AddFault(kConfig, Fault::Hold());
    platform::SceneManager::set_asyncLoadFrames(10);
    StartAdSdk(ConsentDialogState::DoesNotApply);
    LoadStartScene();
    InitializeLoadSystem& pipeline = *Pipeline();
    const std::vector<platform::Ref<AbstractLoader>>& stages = pipeline.loaders();
    const AbstractLoader& login = *static_cast<GroupLoader&>(*stages[0]).loaders()[0];

    struct Seen {
        double p0, p1, p2, shown;
    };
    std::vector<Seen> seen;
    std::vector<platform::Observable<double>> streams;
    for (const auto& stage : stages) streams.push_back(stage->OnProgress());
    auto sub = platform::Observable<double>::Merge(streams).Subscribe([&](const double&) {
        seen.push_back({stages[0]->Progress(), stages[1]->Progress(), stages[2]->Progress(), pipeline.GetProgress()});
    });
    double loginMax = 0;
    std::vector<std::string> percents;
    auto watch = [&] {
        loginMax = std::max(loginMax, login.Progress());
        if (Panel() && Panel()->progressTextView) percents.push_back(Panel()->progressTextView->text());
        return false;
    };
    ASSERT_TRUE(Within(10, [&] { watch(); return Loaded(SceneNames::Mansion) && stages[1]->Progress() == 1; }));
    t.StepSeconds(3);
    EXPECT_EQ(percents.back(), "66%") << "the tables' stage publishes only its end";
    EXPECT_EQ(server.Release(kConfig), 1);
    ASSERT_TRUE(Within(5, [&] { return Started(); })) << t.log().Dump();
    sub->Dispose();

    EXPECT_LE(loginMax, 1.0);
    const double third = 1.0 / 3.0, eps = 1e-9;
    bool sawFirstEnd = false, sawSceneProgress = false;
    for (const Seen& s : seen) {
        EXPECT_NEAR(s.shown, (s.p0 + s.p1 + s.p2) / 3.0, eps);
        if (s.p0 < 1) {
            EXPECT_LE(s.shown, third + eps);
        } else if (s.p1 < 1) {
            EXPECT_GE(s.shown, third - eps);
            EXPECT_LE(s.shown, 1.9 / 3.0 + eps);
            sawFirstEnd |= std::abs(s.shown - third) < eps;
            sawSceneProgress |= s.shown > third + eps;
        } else if (s.p2 < 1) {
            EXPECT_NEAR(s.shown, 2 * third, eps);
        }
    }
    EXPECT_TRUE(sawFirstEnd);
    EXPECT_TRUE(sawSceneProgress) << "the location's load moves the bar";
    ASSERT_FALSE(seen.empty());
    EXPECT_DOUBLE_EQ(seen.back().shown, 1.0);
    for (const std::string& percent : percents) EXPECT_LE(std::stoi(percent), 100) << percent;
}

// The start scene's list in its order, with the slots of the systems the game does not have yet;
// the profile, the network objects and the run's scene loader are in place once the list has
// initialised, and the pipeline's login and location load use them.
TEST_F(StartupPipeline, TheStartListKeepsItsOrder) {
    // No profile read yet this run: the list's first system reads it from the (empty) save files.
    contexts->playerData()->RemoveSyncVersion();
    contexts->playerData()->RemoveActiveLocation();
    StartAdSdk(ConsentDialogState::DoesNotApply);
    LoadStartScene();
    ASSERT_TRUE(contexts->playerData()->hasActiveLocation());
    EXPECT_EQ(contexts->playerData()->activeLocation()->value, SceneNames::Mansion);
    const std::vector<std::string> expected{
        "InitializePlayerDataSystem", "InitializeNetworkFeature", "InitializePluginsSystem",
        "FirstLaunchInitializeSystem", "InitializeLoadScreenSystem", "InitializeLoadSystem",
        "LoadGameSceneSystems", "HudUpdateSystem", "SaveDataSystem", "BackButtonSystem", "InAppUpdateSystem"};
    SystemsTree& tree = *Loop()->systems();
    EXPECT_EQ(tree.SystemNames(), expected);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(tree.IsBuilt(i)) << expected[i];

    EXPECT_TRUE(contexts->network()->hasAuthorization());
    EXPECT_TRUE(contexts->shared()->hasLoading());
    ASSERT_TRUE(Within(10, [&] { return Started(); })) << t.log().Dump();
    EXPECT_TRUE(Auth().IsAuthorized()) << "the pipeline's login went through the feature's objects";
}

// The sample location itself: its world loop runs from its load under the start scene, and the
// hand-over sets up its meta game once.
TEST_F(StartupPipeline, TheSampleLocationPlaysAfterTheHandOver) {
    ASSERT_TRUE(StartInTheSampleLocation()) << t.log().Dump();
    platform::Handle<platform::GameObject> loopObject = platform::GameObject::Find("WorldLoop");
    ASSERT_TRUE(loopObject);
    EXPECT_TRUE(loopObject->GetComponent<WorldLoop>()->isInit());
    EXPECT_FALSE(Loaded(SceneNames::Menu));
    t.StepSeconds(1);
    EXPECT_EQ(MetaGame()->completedSetups(), 1);
    EXPECT_FALSE(t.log().Contains(platform::LogType::Error, "")) << t.log().Dump();
}

// A download applied in the sample location: its files are written, the location reloads, and what the old location saves on its way out (its statistics, forced at
// its tear-down) is its in-memory state, which must neither replace the downloaded files nor
// reach the server.
TEST_F(StartupPipeline, ADownloadAppliedInTheLocationSurvivesTheReloadsTearDownSaves) {
    ASSERT_TRUE(StartInTheSampleLocation()) << t.log().Dump();
    t.StepSeconds(1);

    const auto marked = [](const char* mark) {
        StatisticData data;
        data.Data[ActionType::CompleteQuest].Add(ActionParams(5, mark));
        return data;
    };
    const auto holds = [](const std::string& text, const char* mark) { return text.find(mark) != std::string::npos; };
    // The location holds L; the server holds S.
    *contexts->playerData()->statisticData()->value = marked("location-L");
    ResourceData serverProfile;
    serverProfile.Coins = 700;
    serverProfile.Location = SceneNames::Mansion;
    ::UserData download;
    download.set_resource_data(platform::JsonUtility::ToJson(serverProfile));
    download.set_statistics_data(platform::JsonUtility::ToJson(marked("server-S")));
    auto uploads = std::make_shared<std::vector<std::string>>();
    server.Handle<SaveDataRequest, SaveDataResponse>("/PlayerData/Save", [uploads](const SaveDataRequest& request, SaveDataResponse& answer) {
        uploads->push_back(request.data().statistics_data());
        answer.set_result(PLAYER_DATA_SAVED);
        answer.set_file_identifier("file-1");
    });

    platform::GameObject* oldLoop = platform::GameObject::Find("WorldLoop").Get();
    auto& sync = dynamic_cast<PlayerRemoteDataClient&>(*contexts->network()->playerRemoteDataClient()->value);
    // The developer download, which holds no lock of its own (unlike the conflict window's).
    sync.SaveAndReinit(download);
    ASSERT_TRUE(Within(10, [&] {
        platform::Handle<platform::GameObject> loop = platform::GameObject::Find("WorldLoop");
        return loop && loop.Get() != oldLoop && loop->GetComponent<WorldLoop>()->isInit() && MetaGame() &&
               MetaGame()->completedSetups() == 1;
    })) << "the location reloads";
    t.StepSeconds(2);

    EXPECT_EQ(contexts->playerData()->coins()->value, 700);
    const std::string statistics = platform::File::ReadAllText(Paths::StatisticsPath());
    EXPECT_TRUE(holds(statistics, "server-S")) << statistics;
    EXPECT_FALSE(holds(statistics, "location-L")) << "the old location's statistics were written over the download";
    for (const std::string& sent : *uploads) EXPECT_FALSE(holds(sent, "location-L")) << "the old location's statistics went up";
    EXPECT_FALSE(contexts->playerData()->hasSaveDataLock()) << "the reload releases the lock";
    // Saving goes on as usual afterwards, with what was downloaded.
    contexts->playerData()->SaveForce(DataTypes::Statistics, nullptr);
    t.StepSeconds(1);
    EXPECT_TRUE(holds(platform::File::ReadAllText(Paths::StatisticsPath()), "server-S"));
}

// A reinstall (no save files, no sync record) whose server holds a profile: the start-up's sync
// downloads it while no location is there to reload, and the location that starts reads it; the
// download's lock ends there, so the run saves and uploads as usual.
TEST_F(StartupPipeline, AProfileDownloadedAtTheStartLeavesSavingFreeInTheLocation) {
    ResourceData serverProfile;
    serverProfile.Coins = 900;
    serverProfile.Level = 4;
    serverProfile.Location = SceneNames::Mansion;
    server.Handle<PlayerDataMetaRequest, PlayerDataMeta>("/PlayerData/GetPlayerDataMeta", [](const PlayerDataMetaRequest&, PlayerDataMeta& meta) {
        meta.set_result(PLAYER_DATA_SUCCESS);
        meta.set_file_identifier("file-5");
        meta.set_device_id("device-under-test");
        meta.mutable_player_data()->set_level(4);
    });
    ::UserData download;
    download.set_resource_data(platform::JsonUtility::ToJson(serverProfile));
    server.Handle<LoadDataRequest, LoadDataResponse>("/PlayerData/Load", [download](const LoadDataRequest&, LoadDataResponse& answer) {
        answer.set_result(PLAYER_DATA_SUCCESS);
        *answer.mutable_data() = download;
    });
    ASSERT_TRUE(StartInTheSampleLocation()) << t.log().Dump();
    ASSERT_TRUE(Within(5, [&] { return contexts->playerData()->coins()->value == 900; })) << "the server's profile is in use";
    t.StepSeconds(1);
    EXPECT_FALSE(contexts->playerData()->hasSaveDataLock()) << "the download's lock outlived the start";
    bool saved = false;
    contexts->playerData()->SaveForce(DataTypes::All, [&saved] { saved = true; });
    EXPECT_TRUE(Within(2, [&] { return saved; })) << "the run's saves are held";
}

}  // namespace
