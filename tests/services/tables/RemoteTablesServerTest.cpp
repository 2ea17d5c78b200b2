// The remote tables against the loopback server: the cache is loaded first, a bad cache file
// does not keep the server from being asked, and only tables whose hash changed come back.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/NetworkContext.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "protocol/common.pb.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "services/network/Authorization.h"
#include "services/network/GrpcNetworkClient.h"
#include "services/saves/AESTool.h"
#include "server/LoopbackServer.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/LootBoxConfig.h"
#include "services/config/NetworkConfig.h"

using namespace game;

namespace {

// The dictionary is written as two parallel arrays, so a level appears twice, as key and inside
// the row. LevelsJson(4, 40) gives key 4 with a row of Level 4 and Experience 40.
std::string LevelsJson(int32_t level, int32_t experience) {
    return "{\"_levels\":{\"keys\":[" + std::to_string(level) + "],\"values\":[{\"Level\":" + std::to_string(level) +
           ",\"Experience\":" + std::to_string(experience) + "}]}}";
}

class RemoteTablesServer : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SystemInfo::Values device;
        device.deviceUniqueIdentifier = "device-1";
        platform::SystemInfo::Set(device);
        AESTool::InstallSaveCipher();
        // The server has to run before the client is set up, because the network configuration
        // below takes the port from it.
        server.Start();
        ContextsFlags::set_CurrentServer(NetworkServer::LocalHost);
        client = std::make_shared<GrpcNetworkClient>(true);
        client->Initialize(std::make_shared<NetworkConfig>(NetworkConfig::Default(server.Port())));
        network().ReplaceNetworkClient(client);

        // These stand for the hashes built into the application. The list order matters too: the
        // request names the tables in it, levels at index 0 and boxes at index 1.
        levels->hash = "levels-0";
        boxes->hash = "boxes-0";
        store->configs = {levels, boxes};
        auto object = platform::GameObject::Create("ConfigurableRoot");
        // Inactive while the store is assigned, so the root does not wake without its tables.
        object->SetActive(false);
        object->AddComponent<ConfigurableRoot>()->RemoteConfigs = store;
        object->SetActive(true);
    }

    NetworkContext& network() { return *Contexts::sharedInstance()->network(); }
    // Needs the client that SetUp placed in the network context. The load is started and let go,
    // and the loop runs the runtime until the authorization reports success or the limit of 400 is
    // reached.
    void LogIn() {
        authorization = std::make_shared<GrpcAuthorization>();
        network().ReplaceAuthorization(authorization);
        authorization->Initialize();
        authorization->StartLoadUser().Forget();
        ASSERT_TRUE(runtime.RunUntil([&] { return authorization->IsAuthorized(); }, 400));
    }
    // The start-up's order: the cache, then the server's answer over it.
    void Fetch() {
        // The task's result is read only after it has completed, succeeded and proved not to be
        // null. The answer is applied to the same store that the cache was loaded into, so
        // received tables replace cached ones.
        auto task = client->GetRemoteConfigs();
        ASSERT_TRUE(runtime.RunUntil([&] { return task.IsCompleted(); }, 400));
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        ASSERT_NE(task.Result(), nullptr);
        store->ApplyConfigurations(*task.Result());
    }
    // Gives -1 for a level without a row, which no table in this file uses as an experience value.
    int32_t Experience(int32_t level) const {
        PlayerLevelData row;
        return levels->config->Levels().TryGetValue(level, row) ? row.Experience : -1;
    }

    platform::harness::TestRuntime runtime;
    loopback::LoopbackServer server;
    std::shared_ptr<GrpcNetworkClient> client;
    std::shared_ptr<Authorization> authorization;
    platform::Ref<PlayerLevelsConfig> levels = platform::MakeRef<PlayerLevelsConfig>();
    platform::Ref<LootBoxConfig> boxes = platform::MakeRef<LootBoxConfig>();
    platform::Ref<RemoteConfigs> store = platform::MakeRef<RemoteConfigs>();
};

TEST_F(RemoteTablesServer, ABadCacheFileStillLetsTheServerSendTheTablesWhoseHashChanged) {
    // The levels carry the same hash as the cache written below and should not be sent. The boxes
    // differ from the built-in "boxes-0" and should be.
    server.SetConfigTable(static_cast<int>(ConfigType::PlayerLevelConfig), LevelsJson(4, 40), "levels-1");
    server.SetConfigTable(static_cast<int>(ConfigType::LootBoxes), "{\"Version\":6,\"Boxes\":{\"keys\":[\"gold\"],\"values\":[{\"ID\":\"gold\"}]}}",
                          "boxes-1");
    // The player levels were cached at an earlier start; the loot-box file is damaged.
    morv::common::Configuration cached;
    cached.set_type(morv::common::PLAYER_LEVEL_CONFIG);
    cached.set_data(LevelsJson(4, 40));
    cached.set_hash("levels-1");
    levels->SaveCache(cached);
    const std::string boxesFile = Paths::GetPathForConfig(ConfigType::LootBoxes);
    // The text is encrypted properly, so decryption succeeds and the load stumbles over the
    // contents.
    FileExtensions::SaveEncryptedText(boxesFile, "%% not Base64 %%");

    LogIn();
    store->LoadLocalCache();
    EXPECT_TRUE(levels->config->IsCached);
    // The file must be gone at this point, or its existence after the fetch would not show that
    // the fetch wrote it anew.
    EXPECT_FALSE(platform::File::Exists(boxesFile));
    Fetch();

    EXPECT_EQ(server.CallCount("/PlayerData/GetConfig"), 1);
    // Decodes the request as the server got it, which shows the hashes that were actually sent for
    // comparison.
    morv::common::PlayerConfigRequest sent;
    ASSERT_TRUE(sent.ParseFromString(server.LastRequest("/PlayerData/GetConfig")));
    ASSERT_EQ(sent.configs_data_size(), 2);
    EXPECT_EQ(sent.configs_data(0).hash(), "levels-1") << "the cached hash is sent";
    EXPECT_EQ(sent.configs_data(1).hash(), "boxes-0") << "the dropped file's table asks with its built-in hash";
    EXPECT_FALSE(levels->config->IsRemote) << "an unchanged hash is not sent again";
    EXPECT_EQ(Experience(4), 40);
    EXPECT_TRUE(boxes->Data->IsRemote);
    EXPECT_TRUE(boxes->Data->Boxes.ContainsKey("gold"));
    EXPECT_TRUE(platform::File::Exists(boxesFile)) << "the received table is cached again";

    // The new table has level 5 and no level 4. Level 4 reading -1 afterwards shows that the
    // received table replaces the old one instead of being merged into it.
    server.SetConfigTable(static_cast<int>(ConfigType::PlayerLevelConfig), LevelsJson(5, 50), "levels-2");
    Fetch();
    EXPECT_EQ(Experience(4), -1);
    EXPECT_EQ(Experience(5), 50);
    EXPECT_EQ(levels->hash, "levels-2");
}

}  // namespace
