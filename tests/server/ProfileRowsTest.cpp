// The loopback server's player-progress rows, driven through the game's own server client as the
// game starts it for the LocalHost kind: upload, check, download, reset and deletion, another
// device's upload, grants and offers, the rows a test replaces, and the logins and profiles
// the embedded server keeps in a data folder from one start to the next.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/Contexts.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PlayerDataContext.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/prefs/Prefs.h"
#include "platform/rpc/RpcCall.h"
#include "platform/time/DateTime.h"
#include "platform/time/WallClock.h"
#include "protocol/auth.grpc.pb.h"
#include "protocol/player_data.grpc.pb.h"
#include "protocol/player_data.pb.h"
#include "server/EmbeddedServer.h"
#include "server/LoopbackServer.h"
#include "services/network/Authorization.h"
#include "services/network/GrpcNetworkClient.h"
#include "services/config/NetworkConfig.h"

// LeakSanitizer looks this function up by its exact C name, so it has external linkage and stands
// outside the unnamed namespace. A leak whose stack passes through libcares.so is then left out of
// the report; leaks elsewhere still fail the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libcares.so\n"; }

namespace {

using game::DataTypes;
using game::UploadResult;
using loopback::Fault;
using loopback::LoopbackServer;
using platform::Task;

// Each test gets a fresh fixture with its own embedded server, and talks to it through the game's
// client. The helpers pump the runtime on the test's thread until a task is done, so a test reads
// as a straight sequence of calls.
class ProfileRowsTest : public ::testing::Test {
protected:
    // A failed assertion here makes googletest skip the test body, so tests may rely on a running
    // server, a non-null config and an initialized client. No login is made: a test that needs a
    // token calls LogIn itself.
    void SetUp() override {
        UseDevice("device-1");
        ASSERT_TRUE(embedded.Start());
        config = embedded.Config();
        ASSERT_TRUE(config);
        game::ContextsFlags::set_CurrentServer(config->PriorityServer());
        Use(config);
    }

    // Points the game's client at the server of the configuration.
    void Use(std::shared_ptr<game::NetworkConfig> serverConfig) {
        // The parameter is a copy of the shared pointer, so SetUp can pass the config member
        // itself: the copy keeps the configuration alive while it is moved back in.
        config = std::move(serverConfig);
        client = std::make_shared<game::GrpcNetworkClient>(false);
        client->Initialize(config);
        // LogIn hands its authorization no server or client, so the login goes to the server of
        // the latest Use call. Use therefore has to come before LogIn when a test switches
        // servers.
        network().ReplaceNetworkClient(client);
    }

    // Replaces the whole set of device values, leaving all but the identifier at their defaults.
    // The setting is static rather than part of the fixture's client, so it takes effect without a
    // new client or login.
    static void UseDevice(const std::string& id) {
        platform::SystemInfo::Values device;
        device.deviceUniqueIdentifier = id;
        platform::SystemInfo::Set(device);
    }
    game::NetworkContext& network() { return *game::Contexts::sharedInstance()->network(); }
    game::PlayerDataContext& playerData() { return *game::Contexts::sharedInstance()->playerData(); }
    LoopbackServer& server() { return embedded.Server(); }

    // Makes a new authorization each time, so a second call in a test is a real second login. An
    // assertion that fails in here ends this helper but not the calling test.
    void LogIn() {
        authorization = std::make_shared<game::GrpcAuthorization>();
        network().ReplaceAuthorization(authorization);
        authorization->Initialize();
        // The task itself is dropped; its outcome is seen by polling IsAuthorized below.
        authorization->StartLoadUser().Forget();
        ASSERT_TRUE(runtime.RunUntil([&] { return authorization->IsAuthorized(); }, 400));
    }
    // Asks the fixture's embedded server. A test that starts servers of its own has to ask those
    // directly, since a token one server does not know gives user 0.
    uint64_t UserId() { return server().UserForToken(authorization->AuthToken()); }

    // A task that does not finish or that fails is recorded as a non-fatal failure, and the caller
    // gets a default-made T, so T needs a default constructor. A call that is expected to fault
    // must not go through here.
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(runtime.RunUntil([&] { return task.IsCompleted(); }, 400));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : T{};
    }
    // A task without a result needs its own overload, as there is no value to return. Being a
    // plain function, it is preferred over the template for Task<void>.
    void Await(const Task<void>& task) {
        EXPECT_TRUE(runtime.RunUntil([&] { return task.IsCompleted(); }, 400));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }

    // Takes no progress values: the client picks up the levels and coins in the player-data
    // context and the files on disk, so a test sets those first. The types argument picks the
    // parts that are sent, and the date is that of the save, in Unix milliseconds.
    game::UploadDataResponse Upload(DataTypes types, bool force = false, int64_t unixMs = 1700000000000LL) {
        game::SaveMetaData save;
        save.UpdateDate = platform::DateTime::FromUnixTimeMilliseconds(unixMs);
        return Await(client->UploadPlayerData(game::UploadDataRequest(save, types, force)));
    }
    game::MetaDataResponse Check() { return Await(client->GetPlayerMetaData({})); }
    game::PlayerDataResponse Download() { return Await(client->LoadPlayerData({})); }

    // Declared first, so it is built before the server and client and destroyed after them; they
    // can use its clock and pump for their whole life.
    platform::harness::TestRuntime runtime;
    loopback::EmbeddedServer embedded;
    std::shared_ptr<game::NetworkConfig> config;
    std::shared_ptr<game::GrpcNetworkClient> client;
    std::shared_ptr<game::Authorization> authorization;
};

TEST_F(ProfileRowsTest, TheEmbeddedStartPointsTheLocalHostKindAtTheServer) {
    EXPECT_EQ(config->PriorityServer(), game::NetworkServer::LocalHost);
    game::NetworkPath path;
    ASSERT_TRUE(config->TryGetNetworkPathByEnv(game::NetworkServer::LocalHost, path));
    // One server answers both the login and the player-data service, so both addresses are the
    // same.
    EXPECT_EQ(path.authUri, server().Address());
    EXPECT_EQ(path.playerDataUri, server().Address());
    EXPECT_EQ(server().ServerTime(), platform::DateTime::UtcNow().ToUnixTimeSeconds())
        << "the server's clock is the game's";
    EXPECT_TRUE(embedded.Start()) << "a second start keeps the running server";

    // Stopping makes the embedded server give up its configuration. The fixture's config member is
    // a separate shared pointer and keeps the old one alive, which is why the check asks the
    // server.
    embedded.Stop();
    EXPECT_FALSE(embedded.IsRunning());
    EXPECT_EQ(embedded.Config(), nullptr);
}

TEST_F(ProfileRowsTest, TheEmbeddedServerAnswersTheGamesVirtualTimeNotTheMachines) {
    // An instant years away from the machine's clock: the answer can only come from the game's.
    const platform::DateTime instant(2031, 3, 4, 12, 30, 15, platform::DateTimeKind::Utc);
    // The clock is set before the server starts and nothing steps time in between, so the direct
    // read and the answer over the network can both be compared to the exact second.
    platform::WallClock::Set(instant);
    // Runs beside the fixture's server, which SetUp already started, so the two have to coexist in
    // one process.
    loopback::EmbeddedServer later;
    ASSERT_TRUE(later.Start());
    EXPECT_EQ(later.Server().ServerTime(), instant.ToUnixTimeSeconds());

    // This client is not put into the network context, yet InitServerTime leaves its answer there,
    // which is where the check below reads it.
    auto laterClient = std::make_shared<game::GrpcNetworkClient>(false);
    laterClient->Initialize(later.Config());
    Await(laterClient->InitServerTime());
    ASSERT_TRUE(network().hasServerTime());
    EXPECT_EQ(network().serverTime()->Value().ToUnixTimeSeconds(), instant.ToUnixTimeSeconds());
}

TEST_F(ProfileRowsTest, ProgressRoundTripsAndPartialUploadsKeepTheOtherParts) {
    LogIn();
    // Both tasks complete successfully, as Await demands: a missing profile is reported inside the
    // answer and is not a failed call.
    EXPECT_FALSE(Check().HasDataOnServer) << "a new player has no profile";
    EXPECT_FALSE(Download().IsSuccess);

    // The four numbers differ from each other, so a value stored or read back under the wrong name
    // shows up in the checks below.
    playerData().ReplaceLevel(6);
    playerData().ReplaceExperience(120);
    playerData().ReplaceGems(9);
    playerData().ReplaceCoins(400);
    platform::File::WriteAllText(game::Paths::MergeFilePath(), "merge-1");
    platform::File::WriteAllText(game::Paths::LogicDataFilePath(), "logic-1");
    platform::File::WriteAllText(game::Paths::GetPathForLocation("World_beach"), "beach-1");

    // The 456 milliseconds are there on purpose: a row that kept whole seconds would give back
    // 1700000000000 and fail the date check below.
    const auto first = Upload(DataTypes::All, false, 1700000000456LL);
    ASSERT_EQ(first.Result, UploadResult::Saved);
    ASSERT_TRUE(first.SaveMetaData);
    EXPECT_FALSE(first.SaveMetaData->Identifier.empty());

    const auto meta = Check();
    ASSERT_TRUE(meta.HasDataOnServer);
    ASSERT_TRUE(meta.SaveMetaData && meta.PlayerData);
    EXPECT_EQ(meta.SaveMetaData->Identifier, first.SaveMetaData->Identifier);
    EXPECT_EQ(meta.SaveMetaData->DeviceId, "device-1");
    EXPECT_EQ(meta.SaveMetaData->UpdateDate.ToUnixTimeMilliseconds(), 1700000000456LL);
    EXPECT_EQ(meta.PlayerData->Coins, 400);
    EXPECT_EQ(meta.PlayerData->Level, 6);
    EXPECT_EQ(meta.PlayerData->Gem, 9);
    EXPECT_EQ(meta.PlayerData->Experience, 120);

    // A write pass uploads only what it wrote; the server keeps the rest.
    platform::File::WriteAllText(game::Paths::MergeFilePath(), "merge-2");
    // Uses the default date, 1700000000000, which is 456 ms earlier than the first save's. It is
    // still stored, so an older date alone does not get an upload from the same device refused.
    const auto second = Upload(DataTypes::Merge);
    ASSERT_EQ(second.Result, UploadResult::Saved);
    EXPECT_NE(second.SaveMetaData->Identifier, first.SaveMetaData->Identifier) << "each upload is a new file";

    const auto loaded = Download();
    ASSERT_TRUE(loaded.IsSuccess);
    ASSERT_TRUE(loaded.UserData);
    EXPECT_EQ(loaded.UserData->merge_data(), "merge-2");
    EXPECT_EQ(loaded.UserData->logic_data(), "logic-1");
    // The beach file was sent with the first upload only. The scene name that comes back is the
    // same string that was given to GetPathForLocation.
    ASSERT_EQ(loaded.UserData->locations_data_size(), 1);
    EXPECT_EQ(loaded.UserData->locations_data(0).scene_name(), "World_beach");
    EXPECT_EQ(loaded.UserData->locations_data(0).data(), "beach-1");

    // Reset forgets the profile; the next upload starts a new one.
    Await(client->Reset());
    EXPECT_FALSE(Check().HasDataOnServer);
    EXPECT_FALSE(Download().IsSuccess);
    EXPECT_FALSE(server().ProfileOf(UserId()));

    // Saved without another login, so Reset drops the profile but leaves the player's token good.
    ASSERT_EQ(Upload(DataTypes::Logic).Result, UploadResult::Saved);
    // The same call is made twice: the first removes the profile, and the second reports that
    // there was nothing to remove instead of repeating the success.
    EXPECT_EQ(Await(client->DeletePlayerData({})), game::DeleteProfileDataResult::Success);
    EXPECT_EQ(Await(client->DeletePlayerData({})), game::DeleteProfileDataResult::DataNotFound);
    EXPECT_FALSE(Check().HasDataOnServer);
}

// Follows which devices are in step with the stored copy. An upload is taken from a device that
// made or downloaded that copy, or when it is forced; otherwise it is refused and the stored copy
// stays as it is.
TEST_F(ProfileRowsTest, AnotherDevicesUploadIsRefusedUntilThisDeviceCatchesUpOrForces) {
    LogIn();
    playerData().ReplaceCoins(70);
    platform::File::WriteAllText(game::Paths::MergeFilePath(), "merge-of-1");
    platform::File::WriteAllText(game::Paths::LogicDataFilePath(), "logic-of-1");
    const auto saved = Upload(DataTypes::All);
    ASSERT_EQ(saved.Result, UploadResult::Saved);

    // The same player on a second device, which never saw that copy.
    UseDevice("device-2");
    playerData().ReplaceCoins(5);
    platform::File::WriteAllText(game::Paths::MergeFilePath(), "merge-of-2");
    // The second device has no logic file, so after the forced upload a leftover "logic-of-1"
    // could only have come from the replaced copy.
    platform::File::Delete(game::Paths::LogicDataFilePath());
    const auto refused = Upload(DataTypes::All);
    ASSERT_EQ(refused.Result, UploadResult::SavedFromAnotherDevice);
    ASSERT_TRUE(refused.PlayerMetaData);
    // The stored 70 comes back and not the 5 that was just sent, so the game can show the player
    // what the server holds.
    EXPECT_EQ(refused.PlayerMetaData->Coins, 70) << "the answer shows the stored copy";
    auto profile = server().ProfileOf(UserId());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->fileIdentifier, saved.SaveMetaData->Identifier) << "nothing was stored";
    EXPECT_EQ(profile->deviceId, "device-1");

    // Forced, the second device's progress replaces the stored copy whole.
    ASSERT_EQ(Upload(DataTypes::All, true).Result, UploadResult::Saved);
    const auto forced = Download();
    ASSERT_TRUE(forced.IsSuccess);
    EXPECT_EQ(forced.UserData->merge_data(), "merge-of-2");
    EXPECT_TRUE(forced.UserData->logic_data().empty()) << "no part of the replaced copy stays mixed in";
    EXPECT_EQ(Check().SaveMetaData->DeviceId, "device-2");

    // The first device is now behind: refused until it downloads the stored copy.
    UseDevice("device-1");
    // Being behind counts for a partial upload too, even though this device stored a copy earlier.
    EXPECT_EQ(Upload(DataTypes::Merge).Result, UploadResult::SavedFromAnotherDevice);
    // The download is the step that matters: it puts device-1 in step, so the same upload that was
    // just refused is taken without force.
    ASSERT_TRUE(Download().IsSuccess);
    EXPECT_EQ(Upload(DataTypes::Merge).Result, UploadResult::Saved);
    EXPECT_EQ(Check().SaveMetaData->DeviceId, "device-1");
}

TEST_F(ProfileRowsTest, GrantsAreAnsweredOnceAndOffersAsSet) {
    LogIn();
    EXPECT_EQ(Await(client->GetServerResources())->resources_size(), 0);
    EXPECT_TRUE(Await(client->GetActiveOffers()).empty());

    // The fields are type, value and id in that order, so this grant comes back as type 3 with
    // value 25.
    server().AddGrant(UserId(), {3, 25, ""});
    server().AddGrant(UserId(), {7, 2, "chest_1"});
    // With the next user number on it, the 99 must not show up in this player's answer; the count
    // of two below proves that grants are sorted by user.
    server().AddGrant(UserId() + 1, {3, 99, ""});  // another player's
    const auto granted = Await(client->GetServerResources());
    ASSERT_EQ(granted->resources_size(), 2);
    EXPECT_EQ(granted->resources(0).type(), 3);
    EXPECT_EQ(granted->resources(0).value(), 25);
    EXPECT_EQ(granted->resources(1).id(), "chest_1");
    // Answering a grant uses it up, so a caller that loses the answer will not get it by asking
    // again.
    EXPECT_EQ(Await(client->GetServerResources())->resources_size(), 0) << "a grant is answered once";

    // The first identifier is 2^64 - 1, the largest unsigned 64-bit value. It would turn into -1
    // as a signed number and be rounded as a double, so the check on its decimal text shows that
    // it passes through unsigned. Unlike grants, offers are set without naming a user.
    server().SetActiveOffers({{18446744073709551615ULL, 1}, {4, 0}});
    const auto offers = Await(client->GetActiveOffers());
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].Identifier, "18446744073709551615");
    EXPECT_EQ(offers[1].Identifier, "4");
    EXPECT_EQ(offers[0].TypeInt(), 1);
}

TEST_F(ProfileRowsTest, TestsHandlersAndFaultsOverrideTheBuiltInRows) {
    LogIn();
    ASSERT_EQ(Upload(DataTypes::All).Result, UploadResult::Saved);

    // A fault is used up by one call: the first check gets the not-found answer and the second
    // reaches the built-in row, which still has the profile.
    server().AddFault("/PlayerData/GetPlayerDataMeta", Fault::Result(PLAYER_DATA_NOT_FOUND));
    EXPECT_FALSE(Check().HasDataOnServer) << "the fault answers first";
    EXPECT_TRUE(Check().HasDataOnServer) << "then the built-in row again";

    const std::string stored = server().ProfileOf(UserId())->fileIdentifier;
    // A handler takes the place of the built-in row for good, not for one call. This one only sets
    // a result, so no code runs that would store the upload.
    server().Handle<SaveDataRequest, SaveDataResponse>(
        "/PlayerData/Save", [](const SaveDataRequest&, SaveDataResponse& answer) { answer.set_result(PLAYER_DATA_OUTDATED); });
    // The client has no result of its own for an outdated answer here and reports None, the same
    // as for a refused token in the next test.
    EXPECT_EQ(Upload(DataTypes::All).Result, UploadResult::None);
    EXPECT_EQ(server().ProfileOf(UserId())->fileIdentifier, stored) << "the replaced row stores nothing";
}

TEST_F(ProfileRowsTest, AnUnknownTokenIsRefusedByEveryProfileRow) {
    LogIn();
    ASSERT_EQ(Upload(DataTypes::All).Result, UploadResult::Saved);
    // Taken before the token is refused, so the last check does not depend on the token still
    // leading to its user.
    const uint64_t user = UserId();
    server().RefuseToken(authorization->AuthToken());

    // Calls the client directly because Check goes through Await, which expects success, while
    // this task has to end as faulted.
    auto check = client->GetPlayerMetaData({});
    ASSERT_TRUE(runtime.RunUntil([&] { return check.IsCompleted(); }, 400));
    EXPECT_TRUE(check.IsFaulted()) << "a refused check carries no profile";
    // Unlike the check, these calls complete normally and carry the refusal in their result.
    EXPECT_EQ(Upload(DataTypes::All).Result, UploadResult::None);
    EXPECT_FALSE(Download().IsSuccess);
    EXPECT_EQ(Await(client->DeletePlayerData({})), game::DeleteProfileDataResult::AuthFailed);
    // Reset has no result to report a refusal with, so the stored profile below is the sole
    // evidence that it did nothing.
    Await(client->Reset());
    EXPECT_TRUE(server().ProfileOf(user)) << "nobody's profile was touched";
}

// An upload that carries no main values shows those of its resource save when that is a JSON
// record, and none when it is not. The game's client always sends them, so a raw call asks.
TEST(ProfileRowsRaw, MainValuesFallBackToTheResourceSave) {
    LoopbackServer server;
    server.Start();
    platform::rpc::RpcClient rpc;
    // The two services get a channel each, though both channels lead to the same server.
    platform::rpc::ServiceClient<PlayerData> data(
        rpc, rpc.OpenChannel({server.Address(), platform::rpc::ChannelSecurity::Plaintext, ""}));
    // A login of the raw caller, so its token is known.
    platform::rpc::ServiceClient<Auth> auth(
        rpc, rpc.OpenChannel({server.Address(), platform::rpc::ChannelSecurity::Plaintext, ""}));
    std::optional<platform::rpc::RpcResult<LoginResponse>> login;
    LoginRequest loginRequest;
    loginRequest.mutable_credentionals()->set_device_id("raw");
    auth.Call(&Auth::Stub::PrepareAsyncLogin, loginRequest,
              [&](platform::rpc::RpcResult<LoginResponse>& r) { login = std::move(r); });
    // Replies are delivered from Poll, so waiting without polling would never see one. The limit
    // is five seconds of the machine's steady clock, as there is no virtual time in this test. The
    // condition is asked once more at the end, so a reply that arrives with the last poll still
    // counts.
    auto pollUntil = [&](const auto& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            rpc.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    ASSERT_TRUE(pollUntil([&] { return login.has_value(); }));
    ASSERT_TRUE(login->Ok());
    const std::string token = login->response.token();

    // The expected values are listed as coins, level, gems, experience, which is not the order of
    // the JSON: the first row's 12, 50, 33, 4 is expected as 12, 4, 50, 33.
    struct Case {
        const char* resourceSave;
        int32_t coins, level, gems;
        uint64_t experience;
    };
    // A text that does not parse gives nothing, so the cut-short row loses its readable 12 coins
    // as well. In a record that parses, each value stands alone: in the last row "many" gives 0,
    // level 2 is kept, and experience -5 gives 0 instead of wrapping round to a huge unsigned
    // number.
    const Case cases[] = {
        {R"({"Coins":12,"Gems":50,"Experience":33,"Level":4})", 12, 4, 50, 33},
        {R"({"Coins":12,"Level":)", 0, 0, 0, 0},  // cut short
        {"\x01\x02not json", 0, 0, 0, 0},
        {"[1,2]", 0, 0, 0, 0},
        {R"({"Coins":"many","Level":2,"Experience":-5})", 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resourceSave);
        SaveDataRequest request;
        request.set_auth_token(token);
        request.set_device_id("raw");
        // The rows are all saved for the same user. Force makes each one replace the last copy
        // whole, so the 12 coins of the first row cannot linger into the rows that expect 0.
        request.set_force(true);
        request.mutable_data()->set_resource_data(c.resourceSave);
        std::optional<platform::rpc::RpcResult<SaveDataResponse>> saved;
        data.Call(&PlayerData::Stub::PrepareAsyncSave, request,
                  [&](platform::rpc::RpcResult<SaveDataResponse>& r) { saved = std::move(r); });
        ASSERT_TRUE(pollUntil([&] { return saved.has_value(); }));
        ASSERT_TRUE(saved->Ok());
        EXPECT_EQ(saved->response.result(), PLAYER_DATA_SAVED);
        const auto profile = server.ProfileOf(server.UserForToken(token));
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->coins, c.coins);
        EXPECT_EQ(profile->level, c.level);
        EXPECT_EQ(profile->gems, c.gems);
        EXPECT_EQ(profile->experience, c.experience);
    }
}

}  // namespace

// The fixture's own server runs too but is left aside: Use points the client at first and then at
// second. For that reason users are looked up on those servers and not through UserId.
TEST_F(ProfileRowsTest, AServerStartedAgainOnItsDataFolderKnowsTheLoginsAndProfiles) {
    const std::string folder = platform::FileRoots::PersistentDataPath() + "/kept-server";
    const std::string file = folder + "/" + loopback::EmbeddedServer::ProfilesFile;
    // These three outlive the block below, so the second server can be compared with what the
    // first one held.
    uint64_t user = 0;
    std::optional<LoopbackServer::ProfileRecord> stored;
    std::string token;
    {
        // The inner block destroys this server before another is started on the same folder, so
        // the two never have the file open together.
        loopback::EmbeddedServer first;
        ASSERT_TRUE(first.Start(folder));
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a change";
        Use(first.Config());
        LogIn();
        user = first.Server().UserForToken(authorization->AuthToken());
        token = authorization->AuthToken();
        playerData().ReplaceLevel(4);
        playerData().ReplaceExperience(33);
        playerData().ReplaceCoins(250);
        platform::File::WriteAllText(game::Paths::MergeFilePath(), "merge-kept");
        ASSERT_EQ(Upload(DataTypes::All, false, 1700000000789LL).Result, UploadResult::Saved);
        stored = first.Server().ProfileOf(user);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_FALSE(std::filesystem::exists(file + ".new")) << "the temporary file is renamed into place";
    }

    loopback::EmbeddedServer second;
    ASSERT_TRUE(second.Start(folder));
    // Read before anyone logs in, so the profile can only have come from the folder.
    const auto again = second.Server().ProfileOf(user);
    ASSERT_TRUE(again) << "the profile outlives the server";
    EXPECT_EQ(again->fileIdentifier, stored->fileIdentifier);
    EXPECT_EQ(again->deviceId, stored->deviceId);
    EXPECT_EQ(again->fileUpdateTimestamp, stored->fileUpdateTimestamp);
    EXPECT_EQ(again->userData, stored->userData);
    EXPECT_EQ(again->coins, 250);
    EXPECT_EQ(again->level, 4);
    EXPECT_EQ(again->experience, 33u);
    // User 0 means that the token is unknown. Logins are kept but tokens are not, so a client has
    // to log in again after a restart.
    EXPECT_EQ(second.Server().UserForToken(token), 0u) << "tokens last for one run";

    // The device logs in again as the same user and finds its copy, still in step with it.
    Use(second.Config());
    LogIn();
    EXPECT_EQ(second.Server().UserForToken(authorization->AuthToken()), user);
    const auto meta = Check();
    ASSERT_TRUE(meta.HasDataOnServer);
    EXPECT_EQ(meta.SaveMetaData->Identifier, stored->fileIdentifier);
    EXPECT_EQ(meta.PlayerData->Coins, 250);
    ASSERT_TRUE(Download().IsSuccess);
    EXPECT_EQ(Download().UserData->merge_data(), "merge-kept");
    const auto next = Upload(DataTypes::Merge);
    ASSERT_EQ(next.Result, UploadResult::Saved);
    // The file counter has to be kept along with the profiles: starting it over could give a new
    // save the identifier of an old one, and a device could not tell the two apart.
    EXPECT_NE(next.SaveMetaData->Identifier, stored->fileIdentifier) << "file identifiers are not issued twice";

    // A login from another device is a new user, not one the kept file already names.
    UseDevice("device-2");
    // Both simulated devices share one key store, so the token left by device-1 is removed to give
    // device-2 the start of a device that has never logged in.
    platform::ProtectedKeyStore::Delete(game::Authorization::TokenKey);
    LogIn();
    EXPECT_NE(second.Server().UserForToken(authorization->AuthToken()), user);
}

TEST_F(ProfileRowsTest, AKeptFileThatDoesNotReadIsSetAsideAndTheServerStartsEmpty) {
    // The base that the cases below change at one spot each. Its counters are one past what is in
    // use: user 1 is taken and nextUser is 2, the profile holds file-2 and nextFile is 3.
    const std::string valid = R"({"version": 1, "nextUser": 2, "nextFile": 3,
        "logins": [{"key": "device:d", "user": 1}],
        "profiles": [{"user": 1, "fileIdentifier": "file-2", "deviceId": "d", "fileUpdateTimestamp": 5,
                      "inStep": ["d"], "coins": 10, "level": 2, "gems": 3, "experience": 4, "lastQuestId": "",
                      "data": ""}]})";
    // Replaces the first match in a fresh copy, so cases do not affect each other. The searched
    // text must occur in the base exactly, spaces included; if it does not, replace throws and the
    // test fails instead of running on an unchanged file.
    const auto with = [&valid](const std::string& from, const std::string& to) {
        std::string text = valid;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The text is a std::string because one case holds zero bytes, which a C string would end at.
    // The last field is a piece of the message that the case has to produce.
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The cases reach different depths of the reading: the JSON itself, the version, the fields,
    // then the stored parts. 4294967296 is 2^32, which would become 0 if it were cut to 32 bits,
    // so it has to be refused by range. "%%" is not base64, while the last text is valid base64
    // and fails one step later.
    const Case cases[] = {
        {"empty", "", ""},
        {"cut short", valid.substr(0, valid.size() / 2), ""},
        {"zeros", std::string(64, '\0'), ""},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"a later version", with("\"version\": 1", "\"version\": 2"), "version 2"},
        {"no profiles", with("\"profiles\"", "\"profile\""), "no \"profiles\""},
        {"a number as text", with("\"coins\": 10", "\"coins\": \"10\""), "\"coins\" is not of its kind"},
        {"coins out of range", with("\"coins\": 10", "\"coins\": 4294967296"), "\"coins\" is not of its kind"},
        {"a user twice", with("\"logins\": [{\"key\": \"device:d\", \"user\": 1}]",
                              "\"logins\": [{\"key\": \"device:d\", \"user\": 1}, {\"key\": \"device:d\", \"user\": 2}]"),
         "repeats a key"},
        {"parts not in base64", with("\"data\": \"\"", "\"data\": \"%%\""), ""},
        {"parts that are no stored parts", with("\"data\": \"\"", "\"data\": \"/w==\""), "not a player's stored parts"},
    };
    const std::string file = platform::FileRoots::PersistentDataPath() + "/kept.json";
    {
        // Proves first that the unchanged base loads; otherwise a mistake in it would make every
        // case below pass for the wrong reason.
        LoopbackServer good;
        platform::File::WriteAllText(file, valid);
        EXPECT_EQ(good.KeepIn(file), "") << "the table's base reads";
        ASSERT_TRUE(good.ProfileOf(1));
        EXPECT_EQ(good.ProfileOf(1)->coins, 10);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case set aside, so the file found below must come from this
        // one. Removing a file that is not there is no error.
        std::filesystem::remove(file + ".damaged");
        platform::File::WriteAllText(file, c.text);
        LoopbackServer server;
        // KeepIn reports a file it cannot read through the returned text and leaves the server
        // usable. The text has to say that the file does not read, why, and where it was put.
        const std::string problem = server.KeepIn(file);
        EXPECT_NE(problem.find("does not read"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        EXPECT_NE(problem.find("kept at " + file + ".damaged"), std::string::npos) << problem;
        EXPECT_FALSE(server.ProfileOf(1)) << "the server starts empty";
        // The damaged file is moved, not copied, so its path is free for the next save.
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_TRUE(std::filesystem::exists(file + ".damaged"));
        EXPECT_EQ(platform::File::ReadAllText(file + ".damaged"), c.text) << "the damaged file is kept as it was";
    }
    // Nothing here creates the folder "none", so this covers a missing folder as well as a missing
    // file.
    LoopbackServer fresh;
    EXPECT_EQ(fresh.KeepIn(platform::FileRoots::PersistentDataPath() + "/none/kept.json"), "")
        << "a missing file is an empty server";
}
