// The server client against the loopback server: what each operation sends, how it maps the
// answer, which failures fault its task and which it swallows, the server clock's retry, and the
// developer-only operations.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/data/Paths.h"
#include "core/data/ResourceStatistics.h"
#include "core/extensions/FileExtensions.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PlayerDataContext.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/rpc/RpcStatus.h"
#include "platform/tasks/Async.h"
#include "protocol/DeprecatedFields.h"
#include "protocol/auth.pb.h"
#include "protocol/player_data.pb.h"
#include "activities/purchases/InAppPurchases.h"
#include "services/network/AuthCredential.h"
#include "services/network/Authorization.h"
#include "services/network/GrpcNetworkClient.h"
#include "platform/scene/GameObject.h"
#include "services/config/RemoteConfigs.h"
#include "services/saves/AESTool.h"
#include "services/config/ConfigurableRoot.h"
#include "server/LoopbackServer.h"
#include "services/config/NetworkConfig.h"

namespace {

using namespace std::chrono_literals;
using game::GrpcNetworkClient;
using game::NetworkServer;
using platform::LogType;
using platform::Task;
using loopback::Fault;
using loopback::LoopbackServer;

// Runs GrpcNetworkClient against a LoopbackServer owned by the fixture and inspects both ends: the
// task the client returns and the request the server last received. SetUp fixes the device
// identity and points the client at the server's port; a test then installs a handler or adds a
// fault, makes the call, and lets Finish step the runtime until the task completes. Login state,
// player values and the client itself are shared through game::Contexts, so a test must put them
// there before the call that reads them. Operations that need a user require LogIn first.
constexpr int kUnavailable = 14;

// Decodes a recorded request. A parse failure is recorded but does not stop the test, and the
// caller gets whatever was decoded. Protobuf accepts an empty string as a message of defaults, so
// the field comparisons that follow are what prove the content.
template <class Message>
Message Parse(const std::string& bytes) {
    Message message;
    EXPECT_TRUE(message.ParseFromString(bytes));
    return message;
}

// Records what the admin download hands over.
struct RecordingSync final : game::IPlayerRemoteDataClient {
    // Left empty because the tests here follow downloads handed over by the client, not uploads.
    void UploadData(game::DataTypes, bool) override {}
    // Counts the hand-overs and copies the merge text, so the values remain readable after the
    // answer message is gone.
    void SaveAndReinit(const ::UserData& data) override {
        ++reloads;
        merge = data.merge_data();
    }
    int reloads = 0;
    std::string merge;
};

class NetworkClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SystemInfo::Values device;
        // These values come back in the assertions: the id as the login's and the requests'
        // device_id, and the name and model joined by a space as device_model.
        device.deviceUniqueIdentifier = "device-1";
        device.deviceName = "Ann's phone";
        device.deviceModel = "Model 7";
        platform::SystemInfo::Set(device);
        platform::Application::set_version("2.3.4");
        // Started before Port() is read below, since the client's configuration is built from that
        // port.
        server.Start();
        game::ContextsFlags::set_CurrentServer(NetworkServer::LocalHost);
        // The argument says whether this is a developer build; the developer operations test
        // passes both values.
        client = std::make_shared<GrpcNetworkClient>(true);
        client->Initialize(std::make_shared<game::NetworkConfig>(game::NetworkConfig::Default(server.Port())));
        // Publishes the client in the shared context, where code that is not handed a client, such
        // as the purchase reporter and the player data's own resource report, finds it.
        network().ReplaceNetworkClient(client);
    }

    game::NetworkContext& network() { return *game::Contexts::sharedInstance()->network(); }
    game::PlayerDataContext& playerData() { return *game::Contexts::sharedInstance()->playerData(); }

    // Steps the runtime until the task completes or the frames run out, and returns whether it
    // completed. A faulted task counts as completed, so callers check the outcome separately.
    template <class T>
    bool Finish(const Task<T>& task, int frames = 400) {
        return runtime.RunUntil([&] { return task.IsCompleted(); }, frames);
    }
    // Waits for success and returns the result. On a timeout or a fault it records a failure and
    // returns T{}, because reading the result of a faulted task would throw. That default can
    // equal the value a test expects, such as null or false, but the recorded failure still fails
    // the test.
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(Finish(task));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << Describe(task.Exception());
        return task.IsCompletedSuccessfully() ? task.Result() : T{};
    }
    // Overload for tasks without a result. Being a non-template, it is preferred over the version
    // above, which has a value to return.
    void Await(const Task<void>& task) {
        EXPECT_TRUE(Finish(task));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << Describe(task.Exception());
    }
    // Turns a stored exception into text for a failure message. An exception_ptr can't be read
    // directly, so it is rethrown and caught here; null means there was no fault. GoogleTest
    // evaluates the streamed text when the expectation fails, so a passing Await doesn't get here.
    static std::string Describe(std::exception_ptr error) {
        if (!error) return "no fault";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    // Finished when the call returns, without a frame.
    template <class T>
    T AtOnce(const Task<T>& task) {
        // The runtime is not stepped here, so a task still waiting for an answer fails at once.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : T{};
    }
    void AtOnce(const Task<void>& task) { EXPECT_TRUE(task.IsCompletedSuccessfully()); }
    // Accepts a fault of any kind; a test that cares about the status reads it from the task
    // itself. The ASSERT leaves this helper but not the calling test.
    template <class T>
    void ExpectFault(const Task<T>& task) {
        ASSERT_TRUE(Finish(task));
        EXPECT_TRUE(task.IsFaulted());
    }

    // A device login through the login state, as the start-up makes it.
    void LogIn() {
        authorization = std::make_shared<game::GrpcAuthorization>();
        // The login state goes into the shared context before it starts, because the client's
        // gated operations look for the user there.
        network().ReplaceAuthorization(authorization);
        authorization->Initialize();
        // The load's task is dropped, so the login is observed through IsAuthorized instead. If it
        // doesn't arrive within 400 frames the ASSERT returns from LogIn, while the calling test
        // carries on with a recorded failure.
        authorization->StartLoadUser().Forget();
        ASSERT_TRUE(runtime.RunUntil([&] { return authorization->IsAuthorized(); }, 400));
    }
    // Asks the server which user the current token belongs to. LogIn must have run, as
    // authorization is null until then.
    uint64_t UserId() const { return server.UserForToken(authorization->AuthToken()); }

    // Declared first, so it is built before the server and the clients and destroyed after them.
    platform::harness::TestRuntime runtime;
    LoopbackServer server;
    std::shared_ptr<GrpcNetworkClient> client;
    // Null until LogIn; tests that don't need a user leave it so.
    std::shared_ptr<game::Authorization> authorization;
};

TEST_F(NetworkClientTest, LoginSendsTheDeviceAndVersionAndReturnsTheTokenOnlyOnSuccess) {
    const std::string token = Await(client->Login(game::DeviceCredential()));
    EXPECT_EQ(token, server.TokenForDevice("device-1"));
    const auto sent = Parse<LoginRequest>(server.LastRequest("/Auth/Login"));
    EXPECT_EQ(sent.credentionals().device_id(), "device-1");
    EXPECT_EQ(sent.device_model(), "Ann's phone Model 7");
    EXPECT_EQ(sent.current_app_version(), "2.3.4");

    // Fault::Result puts a code in an answer that does arrive, so the task completes successfully
    // and the refusal shows as an empty token. Fault::Status, used further down, faults the task
    // instead.
    for (int code : {INTERNAL, BAD_TOKEN, CONNECTED_TO_OTHER_ACCOUNT}) {
        server.AddFault("/Auth/Login", Fault::Result(code));
        EXPECT_EQ(Await(client->Login(game::DeviceCredential())), "") << code;
    }
}

TEST_F(NetworkClientTest, AuthReturnsTheUserOfAKnownTokenAndNullForARefusedOne) {
    const std::string token = Await(client->Login(game::DeviceCredential()));
    const auto user = Await(client->Auth(token));
    // The user is dereferenced below, so a null one has to end the test here.
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id(), server.UserForToken(token));
    EXPECT_EQ(Parse<morv::common::AuthData>(server.LastRequest("/Auth/Auth")).app_version(), "2.3.4");

    server.RefuseToken(token);
    // A refusal is an ordinary result here: the task succeeds and the user is null.
    EXPECT_EQ(Await(client->Auth(token)), nullptr);
    // The refused token's device logs in to a new one.
    const std::string fresh = Await(client->Login(game::DeviceCredential()));
    // Logging in again from the same device must give a different token, since the server goes on
    // refusing the old one.
    EXPECT_NE(fresh, token);
    EXPECT_TRUE(Await(client->Auth(fresh)));
}

TEST_F(NetworkClientTest, FaultingOperationsFailWithTheCallsStatus) {
    // 14 is gRPC's UNAVAILABLE status, which the handler below expects to find in the error.
    server.AddFault("/Auth/Login", Fault::Status(kUnavailable, "down"));
    auto login = client->Login(game::DeviceCredential());
    ExpectFault(login);
    try {
        // Result rethrows the error stored in the task. ExpectFault has already established that
        // there is one.
        login.Result();
    } catch (const platform::rpc::RpcStatusError& e) {
        EXPECT_EQ(e.StatusCode(), platform::rpc::RpcStatusCode::Unavailable);
    }
    // The remaining calls share the rule: the error reaches the caller through the task instead of
    // becoming a default value.
    server.AddFault("/PlayerData/GetActiveOffers", Fault::Status(kUnavailable));
    ExpectFault(client->GetActiveOffers());
    server.AddFault("/PlayerData/Load", Fault::Status(kUnavailable));
    ExpectFault(client->LoadPlayerData({}));
    server.AddFault("/PlayerData/DeleteProgress", Fault::Status(kUnavailable));
    ExpectFault(client->DeletePlayerData({}));
}

// No call has a deadline: a caller that must not wait races the call, and the late answer still
// arrives.
TEST_F(NetworkClientTest, HeldAnswerLosesARaceAndArrivesLater) {
    // The server receives the call but keeps its answer back until Release.
    server.AddFault("/Auth/Login", Fault::Hold());
    auto login = client->Login(game::DeviceCredential());
    // WhenAny yields the index of the first task to finish: 0 for the login, 1 for the delay.
    auto race = platform::Async::WhenAny(login, platform::Async::Delay(6000));
    // 1000 frames in place of the default 400 leave room for the 6000 ms delay.
    ASSERT_TRUE(Finish(race, 1000));
    EXPECT_EQ(race.Result(), 1) << "the delay wins";
    // Losing the race does not cancel the login; its task is still pending and can be awaited
    // below.
    EXPECT_FALSE(login.IsCompleted());
    ASSERT_EQ(server.Release("/Auth/Login"), 1);
    EXPECT_EQ(Await(login), server.TokenForDevice("device-1"));
}

// Every result but NOT_FOUND stands for a profile with the answer's records, a refusal too; only
// an answer without the main values fails.
TEST_F(NetworkClientTest, ProgressCheckMapsEveryResultButNoneToDataAndFailsOnlyWithoutPlayerData) {
    // One answer and its mapping. None means a successful task without data, Data a successful
    // task with both records, and Fails a faulted task.
    struct Case {
        int result;
        bool hasPlayerData;
        enum { None, Data, Fails } expected;
    };
    // The rows pair result codes with and without player data to show which of the two decides.
    // NOT_FOUND gives None even when the answer carries values, as the last row shows; for the
    // other codes the presence of the values decides between Data and Fails.
    const Case cases[] = {
        {PLAYER_DATA_NOT_FOUND, false, Case::None},
        {PLAYER_DATA_SUCCESS, true, Case::Data},
        {PLAYER_DATA_SUCCESS, false, Case::Fails},
        {PLAYER_DATA_AUTH_FAILED, true, Case::Data},
        {PLAYER_DATA_AUTH_FAILED, false, Case::Fails},
        {PLAYER_DATA_OUTDATED, true, Case::Data},
        {PLAYER_DATA_OUTDATED, false, Case::Fails},
        {PLAYER_DATA_BAD_STORAGE, true, Case::Data},
        {PLAYER_DATA_SAVED, true, Case::Data},
        {PLAYER_DATA_NOT_FOUND, true, Case::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlayerDataResultCode_Name(static_cast<PlayerDataResultCode>(c.result)));
        // The server keeps the handler after this iteration, so the row is captured by value. The
        // next row's handler for the same method takes its place.
        server.Handle<PlayerDataMetaRequest, PlayerDataMeta>(
            "/PlayerData/GetPlayerDataMeta", [c](const PlayerDataMetaRequest&, PlayerDataMeta& meta) {
                meta.set_result(static_cast<PlayerDataResultCode>(c.result));
                meta.set_file_identifier("file-9");
                meta.set_device_id("device-2");
                // Not a whole number of milliseconds: the remainder is dropped.
                meta.set_file_update_timestamp(1700000000123LL * 1000000 + 999999);
                // Without this block the message has no player_data at all, which differs from one
                // present with zero values.
                if (c.hasPlayerData) {
                    meta.mutable_player_data()->set_coins(50);
                    meta.mutable_player_data()->set_level(4);
                    game::protocol::SetStars(*meta.mutable_player_data(), 2);
                    meta.mutable_player_data()->set_gem(7);
                    meta.mutable_player_data()->set_experience(300);
                }
            });
        auto task = client->GetPlayerMetaData({});
        ASSERT_TRUE(Finish(task));
        // Reading the result of a faulted task would throw, so these rows stop here.
        if (c.expected == Case::Fails) {
            EXPECT_TRUE(task.IsFaulted());
            continue;
        }
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        const game::MetaDataResponse& r = task.Result();
        if (c.expected == Case::None) {
            EXPECT_FALSE(r.HasDataOnServer);
            // Both records are absent, so a caller can't mistake empty values for a real profile.
            EXPECT_FALSE(r.SaveMetaData || r.PlayerData);
            continue;
        }
        EXPECT_TRUE(r.HasDataOnServer);
        ASSERT_TRUE(r.SaveMetaData && r.PlayerData);
        EXPECT_EQ(r.SaveMetaData->Identifier, "file-9");
        EXPECT_EQ(r.SaveMetaData->DeviceId, "device-2");
        // The wire value is in nanoseconds: 1700000000123999999 / 1000000 gives 1700000000123 with
        // 999999 left over. Rounding to nearest would give ...124 and fail here.
        EXPECT_EQ(r.SaveMetaData->UpdateDate.ToUnixTimeMilliseconds(), 1700000000123LL);
        EXPECT_EQ(r.PlayerData->Coins, 50);
        EXPECT_EQ(r.PlayerData->Level, 4);
        EXPECT_EQ(r.PlayerData->Stars, 2);
        EXPECT_EQ(r.PlayerData->Gem, 7);
        EXPECT_EQ(r.PlayerData->Experience, 300);
    }
    // This looks at the request of the last row. The argument was empty, so the device id comes
    // from the platform's device information.
    const auto sent = Parse<PlayerDataMetaRequest>(server.LastRequest("/PlayerData/GetPlayerDataMeta"));
    EXPECT_EQ(sent.device_id(), "device-1");
    EXPECT_EQ(sent.clinettime(), 0);
}

TEST_F(NetworkClientTest, UploadSendsTheProfileAndTheSavedPartsAndMapsTheAnswer) {
    // The upload reads these four values from the shared player data, not from its request
    // argument, so they are set before the calls. Each is different, so swapped fields would show.
    playerData().ReplaceLevel(6);
    playerData().ReplaceExperience(120);
    playerData().ReplaceGems(9);
    playerData().ReplaceCoins(400);
    platform::File::WriteAllText(game::Paths::MergeFilePath(), "merge-bytes");
    // A location is stored in a file derived from its name; the request must give that same name
    // back as scene_name.
    platform::File::WriteAllText(game::Paths::GetPathForLocation("World_beach"), "beach");
    platform::File::WriteAllText(game::Paths::LogicDataFilePath(), "logic");

    // One answer to an upload and what the client makes of it. When fails is true the task faults
    // and expected is not looked at.
    struct Case {
        int result;
        bool hasPlayerData;
        game::UploadResult expected;
        bool fails;
    };
    // Both UPDATED and SAVED count as Saved. SAVED_FROM_ANOTHER_DEVICE needs the other profile's
    // values and faults without them. The remaining codes complete with None although their
    // answers carry player data, so a caller has to read Result and can't rely on a fault to learn
    // that nothing was saved.
    const Case cases[] = {
        {PLAYER_DATA_UPDATED, false, game::UploadResult::Saved, false},
        {PLAYER_DATA_SAVED, false, game::UploadResult::Saved, false},
        {PLAYER_DATA_SAVED_FROM_ANOTHER_DEVICE, true, game::UploadResult::SavedFromAnotherDevice, false},
        {PLAYER_DATA_SAVED_FROM_ANOTHER_DEVICE, false, game::UploadResult::None, true},
        {PLAYER_DATA_OUTDATED, true, game::UploadResult::None, false},
        {PLAYER_DATA_NOT_FOUND, true, game::UploadResult::None, false},
        {PLAYER_DATA_AUTH_FAILED, true, game::UploadResult::None, false},
        {PLAYER_DATA_BAD_STORAGE, true, game::UploadResult::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlayerDataResultCode_Name(static_cast<PlayerDataResultCode>(c.result)));
        server.Handle<SaveDataRequest, SaveDataResponse>("/PlayerData/Save",
                                                         [c](const SaveDataRequest&, SaveDataResponse& answer) {
                                                             answer.set_result(static_cast<PlayerDataResultCode>(c.result));
                                                             answer.set_file_identifier("file-3");
                                                             if (c.hasPlayerData) {
                                                                 answer.mutable_player_data()->set_coins(11);
                                                                 // Set to 5 so that the 0 expected further down shows
                                                                 // the value was ignored and not merely absent.
                                                                 game::protocol::SetStars(*answer.mutable_player_data(), 5);
                                                                 answer.mutable_player_data()->set_level(2);
                                                             }
                                                         });
        game::SaveMetaData save;
        // This time has to reach the request unchanged apart from its unit.
        save.UpdateDate = platform::DateTime::FromUnixTimeMilliseconds(1700000000456LL);
        auto task = client->UploadPlayerData(game::UploadDataRequest(save, game::DataTypes::All, true));
        ASSERT_TRUE(Finish(task));
        if (c.fails) {
            EXPECT_TRUE(task.IsFaulted());
            continue;
        }
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        const game::UploadDataResponse& r = task.Result();
        EXPECT_EQ(r.Result, c.expected);
        // The two records exclude each other: Saved brings the save's metadata,
        // SavedFromAnotherDevice the other profile's values, and None brings neither.
        EXPECT_EQ(r.SaveMetaData.has_value(), c.expected == game::UploadResult::Saved);
        EXPECT_EQ(r.PlayerMetaData.has_value(), c.expected == game::UploadResult::SavedFromAnotherDevice);
        if (r.SaveMetaData) {
            EXPECT_EQ(r.SaveMetaData->Identifier, "file-3");
        }
        if (r.PlayerMetaData) {
            EXPECT_EQ(r.PlayerMetaData->Coins, 11);
            EXPECT_EQ(r.PlayerMetaData->Level, 2);
            EXPECT_EQ(r.PlayerMetaData->Stars, 0) << "an upload answer's stars are not read";
        }
    }

    const auto sent = Parse<SaveDataRequest>(server.LastRequest("/PlayerData/Save"));
    // Milliseconds become nanoseconds on the way out: 1700000000456 * 1000000 =
    // 1700000000456000000. It is the reverse of the division checked for the progress check.
    EXPECT_EQ(sent.file_update_timestamp(), 1700000000456LL * 1000000);
    EXPECT_EQ(sent.device_id(), "device-1");
    EXPECT_TRUE(sent.force());
    EXPECT_EQ(sent.player_data().level(), 6);
    EXPECT_EQ(sent.player_data().experience(), 120u);
    EXPECT_EQ(sent.player_data().gem(), 9);
    EXPECT_EQ(sent.player_data().coins(), 400);
    // Stars go out as 0 and the last quest id as the text "0"; the test sets neither.
    EXPECT_EQ(game::protocol::Stars(sent.player_data()), 0);
    EXPECT_EQ(sent.player_data().last_quest_id(), "0");
    // Every part whose file exists; the missing ones stay empty and stop nothing.
    EXPECT_EQ(sent.data().merge_data(), "merge-bytes");
    EXPECT_EQ(sent.data().logic_data(), "logic");
    EXPECT_TRUE(sent.data().events_data().empty());
    EXPECT_TRUE(sent.data().resource_data().empty());
    ASSERT_EQ(sent.data().locations_data_size(), 1);
    EXPECT_EQ(sent.data().locations_data(0).scene_name(), "World_beach");
    EXPECT_EQ(sent.data().locations_data(0).data(), "beach");

    // No parts: an empty progress message.
    Await(client->UploadPlayerData(game::UploadDataRequest({}, game::DataTypes::None, false)));
    // A size of zero bytes means that no field of the progress message was set, even though the
    // merge, logic and location files still exist.
    EXPECT_EQ(Parse<SaveDataRequest>(server.LastRequest("/PlayerData/Save")).data().ByteSizeLong(), 0u);
}

TEST_F(NetworkClientTest, UploadSendsTheResourceSaveDecrypted) {
    // The cipher has to be installed before the next line, which writes the save through it.
    game::AESTool::InstallSaveCipher();
    game::FileExtensions::SaveEncryptedText(game::Paths::ResourceFilePath(), "{\"coins\":5}");
    server.Handle<SaveDataRequest, SaveDataResponse>("/PlayerData/Save",
                                                     [](const SaveDataRequest&, SaveDataResponse& answer) {
                                                         answer.set_result(PLAYER_DATA_SAVED);
                                                     });
    Await(client->UploadPlayerData(game::UploadDataRequest({}, game::DataTypes::Resources, false)));
    const auto sent = Parse<SaveDataRequest>(server.LastRequest("/PlayerData/Save"));
    // The plain JSON must arrive, not the bytes as they lie in the file. An upload that copied the
    // file as it is, like the merge text in the previous test, would fail here.
    EXPECT_EQ(sent.data().resource_data(), "{\"coins\":5}");
    EXPECT_TRUE(sent.data().merge_data().empty());
}

TEST_F(NetworkClientTest, DownloadAndDeletionMapTheirResultCodes) {
    // The handler answers with success when it gets exactly three location names, so IsSuccess
    // below also proves how many the client sent.
    server.Handle<LoadDataRequest, LoadDataResponse>("/PlayerData/Load",
                                                     [](const LoadDataRequest& request, LoadDataResponse& answer) {
                                                         answer.set_result(request.location_names_size() == 3
                                                                               ? PLAYER_DATA_SUCCESS
                                                                               : PLAYER_DATA_BAD_STORAGE);
                                                         answer.mutable_data()->set_merge_data("m");
                                                     });
    const game::PlayerDataResponse loaded = Await(client->LoadPlayerData({}));
    EXPECT_TRUE(loaded.IsSuccess);
    ASSERT_TRUE(loaded.UserData);
    EXPECT_EQ(loaded.UserData->merge_data(), "m");
    const auto request = Parse<LoadDataRequest>(server.LastRequest("/PlayerData/Load"));
    EXPECT_EQ(request.location_names(0), "World_Mansion");
    EXPECT_EQ(request.location_names(2), "World_Cellar");
    server.AddFault("/PlayerData/Load", Fault::Result(PLAYER_DATA_NOT_FOUND));
    // A refusal is not a fault: the task succeeds, IsSuccess is false and UserData is empty, so
    // callers must check before they dereference it.
    const game::PlayerDataResponse refused = Await(client->LoadPlayerData({}));
    EXPECT_FALSE(refused.IsSuccess);
    EXPECT_FALSE(refused.UserData);

    // An empty handler gives the method something to answer with; the result code comes from the
    // fault added for each row.
    server.Handle<DeleteProgressRequest, DeleteProgressResponse>("/PlayerData/DeleteProgress",
                                                                 [](const auto&, auto&) {});
    // Not-found and refused logins keep results of their own, while OUTDATED and BAD_STORAGE both
    // collapse into Failed.
    const struct {
        int code;
        game::DeleteProfileDataResult expected;
    } deletions[] = {{PLAYER_DATA_SUCCESS, game::DeleteProfileDataResult::Success},
                     {PLAYER_DATA_OUTDATED, game::DeleteProfileDataResult::Failed},
                     {PLAYER_DATA_NOT_FOUND, game::DeleteProfileDataResult::DataNotFound},
                     {PLAYER_DATA_AUTH_FAILED, game::DeleteProfileDataResult::AuthFailed},
                     {PLAYER_DATA_BAD_STORAGE, game::DeleteProfileDataResult::Failed}};
    for (const auto& d : deletions) {
        server.AddFault("/PlayerData/DeleteProgress", Fault::Result(d.code));
        EXPECT_EQ(Await(client->DeletePlayerData({})), d.expected) << d.code;
    }
}

TEST_F(NetworkClientTest, ServerTimeIsStoredAndRetriedEveryTwoSecondsUntilItArrives) {
    // Zero is a real time and not a missing one: it must be stored as the Unix epoch.
    server.SetServerTime(0);
    Await(client->InitServerTime());
    ASSERT_TRUE(network().hasServerTime());
    EXPECT_EQ(network().serverTime()->Value(), platform::DateTime::UnixEpoch());

    server.SetServerTime(1800000000);
    // The first two calls fail and the third succeeds, which puts the calls at about 0, 2 and 4
    // seconds.
    server.AddFault("/PlayerData/GetServerTime", Fault::Status(kUnavailable).Times(2));
    const int before = server.CallCount("/PlayerData/GetServerTime");
    auto fetch = client->InitServerTime();
    // At 1.9 s the first call has failed and the retry is still waiting. The next step reaches 2.9
    // s, after the second call and before the third.
    runtime.StepSeconds(1.9);
    EXPECT_FALSE(fetch.IsCompleted());
    EXPECT_EQ(server.CallCount("/PlayerData/GetServerTime"), before + 1);
    runtime.StepSeconds(1.0);
    EXPECT_EQ(server.CallCount("/PlayerData/GetServerTime"), before + 2);
    EXPECT_FALSE(fetch.IsCompleted());
    // The failures stay inside the client: the one task handed out at the start completes
    // successfully once the third call answers.
    Await(fetch);
    EXPECT_EQ(server.CallCount("/PlayerData/GetServerTime"), before + 3);
    // The server reports whole seconds, hence the factor of 1000 against milliseconds.
    EXPECT_EQ(network().serverTime()->Value().ToUnixTimeMilliseconds(), 1800000000LL * 1000);
}

TEST_F(NetworkClientTest, GatedOperationsSendNothingBeforeLogin) {
    // AtOnce takes no frame, so each of these tasks must be finished when the call returns. The
    // values are the ones a caller sees without a login: false, null or zero, depending on the
    // operation.
    EXPECT_FALSE(AtOnce(client->RefreshResource(game::Resource(game::ResourceType::Coin, 1), {})));
    EXPECT_FALSE(AtOnce(client->SetUserInfo("Ann", 3)));
    // This one returns an empty message instead of null, so a caller can read its list without a
    // check.
    EXPECT_EQ(AtOnce(client->GetServerResources())->resources_size(), 0);
    EXPECT_EQ(AtOnce(client->GetRemoteConfigs()), nullptr);
    EXPECT_EQ(AtOnce(client->GetStartedEvents()), nullptr);
    EXPECT_EQ(AtOnce(client->GetMyEvents()), nullptr);
    EXPECT_EQ(AtOnce(client->GetLeaderBoard(1)), nullptr);
    EXPECT_FALSE(AtOnce(client->RegisterInEvent(1)));
    EXPECT_FALSE(AtOnce(client->FinishEvent(1)));
    EXPECT_FALSE(AtOnce(client->UpdatePersonalReward(1, 0)));
    EXPECT_EQ(AtOnce(client->GetScore(1)), 0u);
    AtOnce(client->StartSession());
    AtOnce(client->Reset());
    EXPECT_FALSE(AtOnce(client->CompletePurchase("gems_1", "receipt-1"))) << "not sent: kept for a later login";
    AtOnce(client->Connect(game::FacebookCredential("fb")));
    AtOnce(client->MakeAdmin());
    AtOnce(client->LoadPlayerProgress(5));
    // The default values alone would look the same after a swallowed failure, so the server's call
    // counts are what show that no request went out.
    for (const char* method : {"/PlayerData/RefreshResource", "/Auth/SetUserInfo", "/PlayerData/GetServerResources",
                               "/PlayerData/GetConfig", "/PlayerData/GetStartedEvents", "/PlayerData/GetMyEvents",
                               "/PlayerData/GetEventLeaderBoard", "/PlayerData/RegisterUser", "/PlayerData/FinishEvent",
                               "/PlayerData/UpdatePersonalReward", "/PlayerData/GetScore", "/Auth/StartSession",
                               "/PlayerData/Reset", "/PlayerData/CompletePurchase", "/Auth/Connect", "/Auth/MakeTester",
                               "/PlayerData/DownloadProgressAdmin"})
        EXPECT_EQ(server.CallCount(method), 0) << method;
}

TEST_F(NetworkClientTest, SwallowingOperationsReturnTheirDefaultsOnFailure) {
    LogIn();
    // Kept to check that a failed SetUserInfo leaves the user record as it was.
    const auto user = authorization->User();
    for (const char* method : {"/PlayerData/RefreshResource", "/Auth/SetUserInfo", "/PlayerData/GetServerResources",
                               "/PlayerData/RegisterUser", "/PlayerData/FinishEvent", "/PlayerData/GetScore",
                               "/Auth/StartSession", "/PlayerData/Reset", "/Auth/Connect"})
        server.AddFault(method, Fault::Status(kUnavailable).Times(-1));
    // A known name is set first; if the client changed the record before the server agreed, "new"
    // would show up below.
    user->set_nickname("old");
    EXPECT_FALSE(Await(client->RefreshResource(game::Resource(game::ResourceType::Coin, 1), {})));
    EXPECT_FALSE(Await(client->SetUserInfo("new", 3)));
    EXPECT_EQ(user->nickname(), "old");
    // A failed call gives the same empty message as a missing login, so callers can't tell the two
    // apart from the result.
    EXPECT_EQ(Await(client->GetServerResources())->resources_size(), 0);
    EXPECT_FALSE(Await(client->RegisterInEvent(1)));
    EXPECT_FALSE(Await(client->FinishEvent(1)));
    EXPECT_EQ(Await(client->GetScore(1)), 0u);
    Await(client->StartSession());
    Await(client->Reset());
    Await(client->Connect(game::FacebookCredential("fb")));

    // The rest fault with the call's error.
    for (const char* method : {"/PlayerData/GetStartedEvents", "/PlayerData/GetMyEvents",
                               "/PlayerData/GetEventLeaderBoard", "/PlayerData/UpdatePersonalReward",
                               "/PlayerData/CompletePurchase", "/PlayerData/GetConfig"})
        server.AddFault(method, Fault::Status(kUnavailable).Times(-1));
    // Before a login the first three of these return null and the next two false, but once a
    // request is sent its failure faults the task. Callers therefore have to handle both.
    ExpectFault(client->GetStartedEvents());
    ExpectFault(client->GetMyEvents());
    ExpectFault(client->GetLeaderBoard(1));
    ExpectFault(client->UpdatePersonalReward(1, 2));
    ExpectFault(client->CompletePurchase("gems_1", "receipt-1"));
}

// The server gets the product and the store's transaction id in the request's "receipt" field;
// it refuses a report without one, which reaches the caller as a fault so the purchase stays
// unreported.
TEST_F(NetworkClientTest, APurchaseIsReportedWithItsTransactionId) {
    LogIn();
    EXPECT_TRUE(Await(client->CompletePurchase("gems_1", "T1")));
    ASSERT_EQ(server.PurchasesOf(UserId()).size(), 1u);
    EXPECT_EQ(server.PurchasesOf(UserId())[0].inApp, "gems_1");
    EXPECT_EQ(server.PurchasesOf(UserId())[0].transactionId, "T1");
    EXPECT_EQ(Parse<CompletePurchaseRequest>(server.LastRequest("/PlayerData/CompletePurchase")).receipt(), "T1");
    // The empty id is sent to the server, whose refusal comes back as a fault. The count below
    // shows that the refused report was not recorded as a purchase.
    ExpectFault(client->CompletePurchase("gems_1", ""));
    EXPECT_EQ(server.PurchasesOf(UserId()).size(), 1u);
}

// A granted purchase the save still holds goes to the server through the network context's
// client, by its transaction id and not its receipt, and leaves the save once the server has it.
TEST_F(NetworkClientTest, AnUnreportedPurchaseReachesTheServerWithItsTransactionId) {
    LogIn();
    // Gives the player data a string store first, since the next line writes into it.
    playerData().ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
    // The receipt holds the transaction id inside a longer JSON text, so the exact comparison with
    // "T7" below shows which of the two was sent.
    playerData().SetStringValue(game::InAppPurchases::UnreportedKey,
                                game::WriteUnreportedPurchases({{"gems_100", "T7", R"({"Store":"fake","TransactionID":"T7"})"}}));
    // Held in a local, so this reference to the reporter lasts through both waits below.
    const platform::Ref<game::InAppPurchases> purchases = game::InAppPurchases::Install();
    // Two waits, because the entry leaves the save after the server has the purchase; checking
    // both at the same moment could catch it in between.
    ASSERT_TRUE(runtime.RunUntil([&] { return server.PurchasesOf(UserId()).size() == 1; }, 400));
    EXPECT_EQ(server.PurchasesOf(UserId())[0].inApp, "gems_100");
    EXPECT_EQ(server.PurchasesOf(UserId())[0].transactionId, "T7");
    // The entry must be gone from the save, otherwise the same purchase would still be listed as
    // unreported.
    ASSERT_TRUE(runtime.RunUntil(
        [&] { return playerData().GetStringValue(game::InAppPurchases::UnreportedKey, "").empty(); }, 400));
}

TEST_F(NetworkClientTest, EventCallsWidenTheirIdsAndReturnTheServersRecords) {
    LogIn();
    server.Handle<morv::common::EventRequest, morv::common::ScoreData>(
        "/PlayerData/GetScore", [](const morv::common::EventRequest& request, morv::common::ScoreData& score) {
            // Adding one makes the width visible. 4294967295 + 1 is 4294967296 in 64 bits; an id
            // widened with its sign would arrive as 18446744073709551615 and wrap to 0.
            score.set_score(request.group_id() + 1);
        });
    server.Handle<morv::common::EventRequest, morv::common::LeaderBoard>(
        "/PlayerData/GetEventLeaderBoard", [](const auto&, morv::common::LeaderBoard& board) {
            board.add_players()->set_place(1);
        });
    server.Handle<morv::common::RegisterEventRequest, morv::common::EmptyResponse>("/PlayerData/RegisterUser",
                                                                                    [](const auto&, auto&) {});
    server.Handle<morv::common::PersonalRewardRequest, morv::common::EmptyResponse>(
        "/PlayerData/UpdatePersonalReward", [](const auto&, auto&) {});
    constexpr uint32_t kLargest = std::numeric_limits<uint32_t>::max();
    EXPECT_EQ(Await(client->GetScore(kLargest)), uint64_t{kLargest} + 1) << "widened without sign";
    const auto board = Await(client->GetLeaderBoard(3));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->players_size(), 1);
    EXPECT_TRUE(Await(client->RegisterInEvent(kLargest)));
    const auto registered = Parse<morv::common::RegisterEventRequest>(server.LastRequest("/PlayerData/RegisterUser"));
    EXPECT_EQ(registered.event_id(), uint64_t{kLargest});
    EXPECT_EQ(registered.auth_data().token(), authorization->AuthToken());
    // Event requests identify the user by token and leave the version empty, unlike the Auth call,
    // which sends "2.3.4".
    EXPECT_TRUE(registered.auth_data().app_version().empty()) << "token-only";
    EXPECT_TRUE(Await(client->UpdatePersonalReward(7, -1)));
    const auto reward =
        Parse<morv::common::PersonalRewardRequest>(server.LastRequest("/PlayerData/UpdatePersonalReward"));
    EXPECT_EQ(reward.group_id(), 7u);
    // The group id is unsigned, but the reward index is signed and -1 must survive the trip.
    EXPECT_EQ(reward.reward_index(), -1);
}

TEST_F(NetworkClientTest, UserInfoUpdatesTheUserAndTheAvatarKeepsItsSign) {
    LogIn();
    EXPECT_TRUE(Await(client->SetUserInfo("Ann", -2)));
    // The local user record takes the new values once the call has succeeded; the server's record
    // is checked as well, so both sides have to agree.
    EXPECT_EQ(authorization->User()->nickname(), "Ann");
    EXPECT_EQ(authorization->User()->avatar(), -2);
    EXPECT_EQ(server.UserRecordOf(UserId()).avatar, -2);
    EXPECT_EQ(server.UserRecordOf(UserId()).nickname, "Ann");
}

TEST_F(NetworkClientTest, ResourceReportSendsTheHeldAmountAndClearsOnlyUnmovedTotals) {
    LogIn();
    // The player holds 250 while the call below passes 9999, so the request shows which of the two
    // the client reads.
    playerData().ReplaceCoins(250);
    auto totals = std::make_shared<game::ResourceStatisticsData>();
    totals->AddCommon(game::ResourceType::Coin, 30);
    // The player data shares this object with the test, so changes made through totals are seen by
    // the client, and the flag the client clears is visible here.
    playerData().ReplaceResourceStatistics(totals);
    server.Handle<DeltaResourceData, morv::common::EmptyResponse>("/PlayerData/RefreshResource",
                                                                   [](const auto&, auto&) {});

    // A copy, not a reference: the client decides whether to clear the mark by comparing what was
    // reported with the live totals, and a reference would change along with them.
    const game::ResourceStatistics sent = *totals->Common.Find(game::ResourceType::Coin);
    ASSERT_TRUE(sent.IsChanged);
    EXPECT_TRUE(Await(client->RefreshResource(game::Resource(game::ResourceType::Coin, 9999), sent)));
    const auto request = Parse<DeltaResourceData>(server.LastRequest("/PlayerData/RefreshResource"));
    EXPECT_EQ(request.resource().value(), 250) << "the held amount, not the argument's";
    EXPECT_EQ(request.resource().id(), "");
    EXPECT_EQ(request.added_count(), 30);
    // The live total is still 30, the same as in the report, so nothing is left to send and the
    // mark is cleared.
    EXPECT_FALSE(totals->Common.Find(game::ResourceType::Coin)->IsChanged);

    // Totals that moved while the report was out stay marked for the next one.
    totals->AddCommon(game::ResourceType::Coin, 5);
    // Holding the answer opens a window in which the total can change between the request and its
    // completion.
    server.AddFault("/PlayerData/RefreshResource", Fault::Hold());
    auto report = client->RefreshResource(game::Resource(game::ResourceType::Coin, 0),
                                          *totals->Common.Find(game::ResourceType::Coin));
    // Makes sure the request has reached the server before the total moves.
    ASSERT_TRUE(server.WaitForHeld("/PlayerData/RefreshResource", 1, 5s));
    // The total was 30 + 5 = 35 when the report started and is 36 now. Clearing the mark on
    // completion would lose this last unit until the total moved again.
    totals->AddCommon(game::ResourceType::Coin, 1);
    server.Release("/PlayerData/RefreshResource");
    EXPECT_TRUE(Await(report));
    EXPECT_TRUE(totals->Common.Find(game::ResourceType::Coin)->IsChanged);

    // The player data's own report goes through the same call.
    Await(playerData().RefreshCommonStatisticResource(game::ResourceType::Coin));
    // The counts are running totals and not differences since the last report: 30 + 5 + 1 = 36.
    // Nothing moved during this report, so the mark is cleared.
    EXPECT_EQ(Parse<DeltaResourceData>(server.LastRequest("/PlayerData/RefreshResource")).added_count(), 36);
    EXPECT_FALSE(totals->Common.Find(game::ResourceType::Coin)->IsChanged);
}

TEST_F(NetworkClientTest, ActiveOffersKeepTheirFullUnsignedIds) {
    server.Handle<morv::common::EmptyRequest, morv::common::Offers>(
        "/PlayerData/GetActiveOffers", [](const auto&, morv::common::Offers& offers) {
            auto& big = *offers.add_offers();
            // The largest 64-bit value; passed through a signed integer it would be printed as -1.
            big.set_id(std::numeric_limits<uint64_t>::max());
            big.set_type(morv::common::SHOP_SALE);
            // This offer has no type set, so it carries the enumeration's default value and is
            // still kept.
            offers.add_offers()->set_id(7);
            // A type this client does not know is dropped.
            auto& unknown = *offers.add_offers();
            unknown.set_id(8);
            unknown.set_type(static_cast<morv::common::OfferType>(42));
        });
    // Created before the call so that it sees the error logged while the offers are mapped.
    platform::LogCapture log;
    const std::vector<game::ActiveOffer> offers = Await(client->GetActiveOffers());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "The live offer 8 has the unknown type 42"));
    // Three offers were sent. The unknown one is left out and logged without failing the call or
    // disturbing the order of the rest.
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].Identifier, "18446744073709551615");
    EXPECT_EQ(offers[0].Type, game::OfferType::ShopSale);
    EXPECT_EQ(offers[1].Identifier, "7");
}

TEST_F(NetworkClientTest, LinkingAnAccountOfAnotherUserTakesThatUsersToken) {
    LogIn();
    // Logging in with that account first makes it belong to a user on the server and gives the
    // token to compare with later.
    const std::string other = Await(client->Login(game::FacebookCredential("their-account")));
    ASSERT_FALSE(other.empty());
    server.Handle<ConnectRequest, ConnectResponse>("/Auth/Connect",
                                                   [other](const ConnectRequest& request, ConnectResponse& answer) {
                                                       answer.set_result(request.login_data().credentionals().facebook_token() == "their-account"
                                                                             ? CONNECT_CONNECTED_TO_OTHER_ACCOUNT
                                                                             : CONNECT_SUCCESS);
                                                       // Both outcomes carry the same token, so the result
                                                       // code alone decides whether the client takes it.
                                                       answer.set_token(other);
                                                   });
    const std::string mine = authorization->AuthToken();
    Await(client->Connect(game::FacebookCredential("fresh-account")));
    // After a plain success the token in the answer is ignored and the player stays the same user.
    EXPECT_EQ(authorization->AuthToken(), mine);
    Await(client->Connect(game::FacebookCredential("their-account")));
    EXPECT_EQ(authorization->AuthToken(), other);
}

// The admin progress download and MakeTester: a developer build and an admin user, or refused
// with a logged error and nothing sent.
TEST_F(NetworkClientTest, DeveloperOperationsNeedADeveloperBuildAndAnAdmin) {
    LogIn();
    auto sync = std::make_shared<RecordingSync>();
    // The admin download is handed to the context's remote data client, so the recorder takes that
    // place and no save is rewritten.
    network().ReplacePlayerRemoteDataClient(sync);
    server.Handle<morv::common::PlayerAdminActionRequest, LoadDataResponse>(
        "/PlayerData/DownloadProgressAdmin", [](const morv::common::PlayerAdminActionRequest& request,
                                                LoadDataResponse& answer) {
            answer.set_result(PLAYER_DATA_SUCCESS);
            answer.mutable_data()->set_merge_data("player-" + std::to_string(request.player_id()));
        });
    // All four combinations, to show that neither the build nor the permission is enough alone.
    const struct {
        bool developerBuild;
        bool admin;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.developerBuild ? "developer build" : "release build") +
                     (c.admin ? ", admin" : ", player"));
        // This changes the server's record; the login state learns of it when the token is
        // refreshed below.
        server.SetAdmin(UserId(), c.admin);
        // The permissions come with the user record.
        authorization->RefreshToken(authorization->AuthToken()).Forget();
        ASSERT_TRUE(runtime.RunUntil([&] { return authorization->IsAuthorized(); }, 400));
        // Confirms that the new permission has arrived. With a stale one the row would test the
        // wrong combination.
        ASSERT_EQ(authorization->IsAdmin(), c.admin);

        // The build kind is fixed at construction, so each row needs its own client. It uses the
        // same server and the shared login state.
        auto gated = std::make_shared<GrpcNetworkClient>(c.developerBuild);
        gated->Initialize(std::make_shared<game::NetworkConfig>(game::NetworkConfig::Default(server.Port())));
        const int calls = server.CallCount("/Auth/MakeTester") + server.CallCount("/PlayerData/DownloadProgressAdmin");
        platform::LogCapture log;
        // An allowed row sets the tester flag and counts a reload, so both are reset before each
        // row.
        playerData().ReplaceTester(false);
        sync->reloads = 0;
        Await(gated->MakeAdmin());
        // 4000000000 is above the signed 32-bit maximum of 2147483647. Treated as signed it would
        // be -294967296, and the text expected below would not match.
        Await(gated->LoadPlayerProgress(4000000000u));
        const bool allowed = c.developerBuild && c.admin;
        // An allowed row sends one request for each of the two operations. For a refused row the
        // sum must not move at all.
        EXPECT_EQ(server.CallCount("/Auth/MakeTester") + server.CallCount("/PlayerData/DownloadProgressAdmin"),
                  calls + (allowed ? 2 : 0));
        EXPECT_EQ(playerData().tester()->value, allowed);
        EXPECT_EQ(sync->reloads, allowed ? 1 : 0);
        if (allowed) {
            EXPECT_EQ(sync->merge, "player-4000000000");
        }
        // A refusal completes the task without a fault, so the logged error is the sign of it; an
        // allowed row must not log one.
        EXPECT_EQ(log.Contains(LogType::Error, "refused"), !allowed);
    }
}

}  // namespace

namespace {

TEST_F(NetworkClientTest, RemoteTablesComeOnlyAfterLoginAndWithAConfigurationRoot) {
    server.SetConfigTable(static_cast<int>(morv::common::MERGE_CHESTS), "{\"chests\":1}", "h1");
    server.SetConfigTable(static_cast<int>(morv::common::DAILY_BONUS), "{\"Version\":2}", "h2");
    LogIn();
    // The user is logged in here, so null comes from the missing root. The count below shows that
    // the server wasn't asked.
    EXPECT_EQ(Await(client->GetRemoteConfigs()), nullptr) << "no configuration root";
    EXPECT_EQ(server.CallCount("/PlayerData/GetConfig"), 0);

    auto root = platform::GameObject::Create("root")->AddComponent<game::ConfigurableRoot>();
    // The tables' holder is filled in before the root is injected into the assets context, so the
    // client finds a complete root.
    root->RemoteConfigs = std::make_shared<game::RemoteConfigs>();
    root->TryInjectIntoAssetsContext();
    const auto tables = Await(client->GetRemoteConfigs());
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->configs_size(), 2);
    // DAILY_BONUS was registered second but comes back first, so the answer does not follow the
    // order of registration.
    EXPECT_EQ(tables->configs(0).type(), morv::common::DAILY_BONUS);
    // Index 1 is therefore the chest table, recognised by the hash it was registered with.
    EXPECT_EQ(tables->configs(1).hash(), "h1");
    EXPECT_EQ(Parse<morv::common::PlayerConfigRequest>(server.LastRequest("/PlayerData/GetConfig")).auth_data().token(),
              authorization->AuthToken());
}

}  // namespace
