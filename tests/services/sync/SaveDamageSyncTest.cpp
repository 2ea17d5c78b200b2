// Damaged save parts and interrupted downloads against the loopback server: a damaged part is
// kept aside, nothing of less progress is uploaded, and the server's copy is taken where it is
// ahead; a download killed at any rename leaves the whole old set or the whole new one.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/TrackableConfig.h"
#include "core/data/ResourceData.h"
#include "core/data/StatisticData.h"
#include "core/resources/ContextsResources.h"
#include "platform/dialogue/Savers.h"
#include "platform/json/Json.h"
#include "services_startup/InitializePlayerDataSystem.h"
#include "services_startup/InitializePlayerStatisticsSystem.h"
#include "tests/services/sync/SyncTestSupport.h"
#include "world/setup/MetaSaveDataSystem.h"

namespace game::sync_test {
namespace {

using Folder = std::map<std::string, std::string>;

// Every file of the save folder by name, as raw bytes; the engine's preferences and key store,
// which are no part of the save, left out.
Folder Snapshot() {
    Folder files;
    for (const std::string& path : platform::Directory::GetFiles(platform::FileRoots::PersistentDataPath())) {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (name != "PlayerPrefs.json" && name != "KeyStore.json") files[name] = platform::File::ReadAllText(path);
    }
    return files;
}

// Puts the folder back as it was, past the file layer so no fault can touch it.
void Restore(const Folder& files) {
    const std::string folder = platform::FileRoots::PersistentDataPath();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "PlayerPrefs.json" && name != "KeyStore.json") std::filesystem::remove(entry.path());
    }
    for (const auto& [name, content] : files) std::ofstream(folder + "/" + name, std::ios::binary) << content;
}

std::string Statistics(const char* mark) {
    StatisticData data;
    data.Data[ActionType::CompleteQuest].Add(ActionParams(7, mark));
    return platform::JsonUtility::ToJson(data);
}

std::string World(const char* mark) {
    platform::dialogue::SavedGameData saved;
    saved.sceneName = "Mansion";
    saved.SetData("mark", mark);
    return platform::dialogue::SaveSystem::Serialize(saved);
}

class SaveDamageSync : public ::testing::Test, public SyncFixture {
protected:
    void SetUp() override {
        LogIn();
        ASSERT_TRUE(Within(3, [&] { return PlayerRemoteDataClient::LoadMetaData().IsSyncData(); }));
        uploads = std::make_shared<std::vector<SaveDataRequest>>();
        auto seen = uploads;
        server.Handle<SaveDataRequest, SaveDataResponse>(kSave, [seen](const SaveDataRequest& request, SaveDataResponse& answer) {
            seen->push_back(request);
            answer.set_result(PLAYER_DATA_SAVED);
            answer.set_file_identifier("file-9");
        });
    }
    // The server holds "file-9" from this device, its profile at `level`.
    void ServeProgressAt(int32_t level) {
        server.Handle<PlayerDataMetaRequest, PlayerDataMeta>(kMeta, [level](const PlayerDataMetaRequest&, PlayerDataMeta& meta) {
            meta.set_result(PLAYER_DATA_SUCCESS);
            meta.set_file_identifier("file-9");
            meta.set_device_id(kDevice);
            meta.set_file_update_timestamp(kServerSavedAt * 1000000);
            meta.mutable_player_data()->set_level(level);
        });
    }
    // Every part of a save set, each readable by its reader.
    static std::map<std::string, std::string> ValidParts(const char* mark) {
        const std::string m = mark;
        return {
            {"/Characters", "Variable[\"characters_mark\"]=\"" + m + " characters, a text long enough to cut\";\n"},
            {"/Logic", "Variable[\"logic_mark\"]=\"" + m + " logic, a text long enough to cut in half\";\n"},
            {"/World_Mansion", World(mark)},
            {"/Events", platform::JsonUtility::ToJson(TrackableConfig())},
            {"/MergeData", "{\"Version\":107,\"mark\":\"" + m + " merge\",\"Cells\":[1,2,3,4,5,6]}"},
            {"/Statistics", Statistics(mark)},
        };
    }
    static void WriteParts(const std::map<std::string, std::string>& parts) {
        FileExtensions::SaveEncryptedText(Paths::ResourceFilePath(), R"({"Coins":5,"Level":1})");
        for (const auto& [name, content] : parts) platform::File::WriteAllText(Dir() + name, content);
    }
    static ::UserData ServerCopy() {
        const auto parts = ValidParts("server");
        ::UserData data;
        data.set_resource_data(R"({"Coins":700,"Level":3})");
        data.set_characters_data(parts.at("/Characters"));
        data.set_logic_data(parts.at("/Logic"));
        data.set_events_data(parts.at("/Events"));
        data.set_merge_data(parts.at("/MergeData"));
        data.set_statistics_data(parts.at("/Statistics"));
        LocationData& mansion = *data.add_locations_data();
        mansion.set_scene_name("World_Mansion");
        mansion.set_data(parts.at("/World_Mansion"));
        return data;
    }
    static std::string Dir() { return platform::FileRoots::PersistentDataPath(); }
    // The start-up's readers of every part, as a run's start and its location run them.
    void ReadSaveSet() {
        auto shared = contexts;
        InitializePlayerDataSystem(shared).InitializePlayerData();
        contexts->shared()->ReplaceTrackableConfig(TrackableConfig::Load(Paths::EventsDataFilePath()));
        InitializePlayerStatisticsSystem(shared).Initialize();
        MetaSaveDataSystem().ApplyWorld();
    }
    void Clean() {
        if (!PlayerProgress::IsSettled()) PlayerProgress::Settle();
        ReloadTearDown();
        Restore({});
        // An upload the last case's sync or tear-down sent may still be on its way: let it land
        // before the record is cleared, so it is not counted against the next case.
        Seconds(1);
        uploads->clear();
    }

    std::shared_ptr<std::vector<SaveDataRequest>> uploads;
};

// The server's resource save at `level`, with `coinsEarned` and `gemsEarned` in its totals and
// `purchases` made.
std::string ServerResources(int32_t level, double coinsEarned, double gemsEarned, int32_t purchases) {
    ResourceData data = ResourceData::Default();
    data.Coins = 700;
    data.Level = level;
    data.PurchaseCounter = purchases;
    if (coinsEarned > 0) data.ResourceStatisticsData->AddCommon(ResourceType::Coin, coinsEarned);
    if (gemsEarned > 0) data.ResourceStatisticsData->AddCommon(ResourceType::Gem, gemsEarned);
    return platform::JsonUtility::ToJson(data);
}

// A damaged "/data": the run still saves its progress, uploads nothing, and at the next sync the
// server's copy wins only when it holds at least what was played since on everything that only
// grows; otherwise (ahead, or each ahead somewhere) the player chooses.
TEST_F(SaveDamageSync, ADamagedResourceSaveSettlesWithTheServerBeforeAnythingIsUploaded) {
    struct Case {
        const char* label;
        std::string serverResources;
        int32_t localLevel;
        double coinsEarnedOffline;
        bool serverWins;
    };
    const Case cases[] = {
        {"the server holds more progress", ServerResources(3, 0, 0, 0), 1, 0, true},
        {"what was played since is ahead", ServerResources(1, 0, 0, 0), 2, 0, false},
        // The same level and experience, but coins were earned offline that the server's copy
        // has not, while it holds gems earned and a purchase: neither is ahead.
        {"each is ahead somewhere", ServerResources(1, 0, 20, 1), 1, 3, false},
        {"the same level, the server ahead on all the rest", ServerResources(1, 500, 20, 1), 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Clean();
        WriteParts(ValidParts("local"));
        WriteRecord("file-9");
        platform::File::WriteAllText(Paths::ResourceFilePath(), "damaged");
        ReadSaveSet();
        ASSERT_FALSE(PlayerProgress::IsSettled());

        // The run plays on: coins earned, and a level where the case says.
        if (c.coinsEarnedOffline > 0)
            ContextsResources::AddResource(*contexts, Resource(ResourceType::Coin, "", c.coinsEarnedOffline));
        contexts->playerData()->ReplaceCoins(1234);
        contexts->playerData()->ReplaceLevel(c.localLevel);
        contexts->playerData()->SaveForce(DataTypes::All, nullptr);
        Seconds(1);
        std::string text;
        ASSERT_TRUE(PlayerDataExtensions::TrySafeReadSaveData(Paths::ResourceFilePath(), text));
        EXPECT_NE(text.find("1234"), std::string::npos) << "the run's progress is written";
        EXPECT_TRUE(uploads->empty()) << "nothing of less progress goes up";

        ::UserData copy = ServerCopy();
        copy.set_resource_data(c.serverResources);
        ServeProgressAt(1);
        ServeDownload(copy);
        PlayerRemoteDataClient& sync = FreshSync();
        sync.CanSyncData = true;
        auto task = sync.StartSyncData();
        ASSERT_TRUE(Within(3, [&] { return task.IsCompleted(); }));
        Seconds(1);
        for (const SaveDataRequest& sent : *uploads)
            EXPECT_EQ(sent.data().resource_data().find("1234"), std::string::npos) << "the less progress went up";
        EXPECT_EQ(platform::File::ReadAllText(PlayerProgress::DamagedCopyPath(Paths::ResourceFilePath())), "damaged");
        ASSERT_TRUE(PlayerDataExtensions::TrySafeReadSaveData(Paths::ResourceFilePath(), text));
        if (c.serverWins) {
            EXPECT_EQ(text, c.serverResources);
            EXPECT_EQ(platform::File::ReadAllText(Paths::MergeFilePath()), ValidParts("local").at("/MergeData"))
                << "the parts that read stay this device's";
            EXPECT_TRUE(PlayerProgress::IsSettled());
            EXPECT_FALSE(sync.WaitOpenWindow());
            continue;
        }
        EXPECT_TRUE(uploads->empty()) << "nothing goes up before the player chooses";
        EXPECT_NE(text.find("1234"), std::string::npos) << "the local progress is not thrown away";
        EXPECT_FALSE(PlayerProgress::IsSettled());
        EXPECT_TRUE(sync.WaitOpenWindow()) << "the player chooses";
        // Keeping this device's progress settles it, and only then does it go up.
        auto keep = sync.SelectLocalPriorityData();
        ASSERT_TRUE(Within(3, [&] { return keep.IsCompleted(); }));
        EXPECT_TRUE(PlayerProgress::IsSettled());
        ASSERT_FALSE(uploads->empty());
        EXPECT_NE(uploads->back().data().resource_data().find("1234"), std::string::npos);
    }
}

// A resource save missing from a folder that has synced was lost, not never written: the new
// player's defaults read in its place never go up over the server's copy, which is taken when it
// holds at least what was played since; with no resource copy on the server, or in a folder that
// never synced, the game goes on from the defaults and uploads them.
TEST_F(SaveDamageSync, AMissingResourceSaveInASyncedFolderIsNotUploadedOverTheServersCopy) {
    struct Case {
        const char* label;
        bool synced;
        bool serverHasResources;
    };
    const Case cases[] = {
        {"synced, the server holds a resource copy", true, true},
        {"synced, the server holds no resource copy", true, false},
        {"never synced", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Clean();
        WriteParts(ValidParts("local"));
        if (c.synced) WriteRecord("file-9");
        platform::File::Delete(Paths::ResourceFilePath());
        ReadSaveSet();
        EXPECT_EQ(PlayerProgress::IsSettled(), !c.synced);
        contexts->playerData()->SaveForce(DataTypes::All, nullptr);
        Seconds(1);
        if (c.synced) {
            EXPECT_TRUE(uploads->empty()) << "the defaults go up";
        }

        ::UserData copy = ServerCopy();
        if (!c.serverHasResources) copy.clear_resource_data();
        ServeProgressAt(3);
        ServeDownload(copy);
        PlayerRemoteDataClient& sync = FreshSync();
        auto task = sync.StartSyncData();
        ASSERT_TRUE(Within(3, [&] { return task.IsCompleted(); }));
        Seconds(1);
        if (!c.synced) continue;  // the first sync's own path: the player is asked or it loads
        EXPECT_TRUE(PlayerProgress::IsSettled());
        std::string text;
        ASSERT_TRUE(PlayerDataExtensions::TrySafeReadSaveData(Paths::ResourceFilePath(), text));
        if (c.serverHasResources) {
            EXPECT_EQ(text, copy.resource_data()) << "the server's copy is taken";
            for (const SaveDataRequest& sent : *uploads)
                EXPECT_EQ(sent.data().resource_data().find("\"Level\":1,"), std::string::npos) << "the defaults went up";
        } else {
            EXPECT_FALSE(uploads->empty()) << "this device's progress replaces nothing, so it goes up";
        }
    }
}

// Every part of the save set, damaged three ways: no crash, the damaged bytes kept beside it,
// the server's copy of that part taken, and no upload carries anything else for it.
TEST_F(SaveDamageSync, EveryDamagedPartIsKeptAsideAndTakesTheServersCopy) {
    const std::vector<std::string> parts = {"/data", "/Characters", "/Logic", "/World_Mansion", "/Events", "/MergeData", "/Statistics"};
    struct Damage {
        const char* label;
        std::string (*apply)(const std::string&);
    };
    const Damage damages[] = {
        {"cut short", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"zero-filled", [](const std::string& bytes) { return std::string(bytes.size(), '\0'); }},
        {"random bytes",
         [](const std::string& bytes) {
             std::mt19937 random(static_cast<uint32_t>(bytes.size()));
             std::string noise(bytes.size(), '\0');
             for (char& c : noise) c = static_cast<char>(random() & 0xFF);
             return noise;
         }},
    };
    const ::UserData copy = ServerCopy();
    const std::map<std::string, std::string> serverParts = {
        {"/Characters", copy.characters_data()}, {"/Logic", copy.logic_data()},
        {"/World_Mansion", copy.locations_data(0).data()}, {"/Events", copy.events_data()},
        {"/MergeData", copy.merge_data()}, {"/Statistics", copy.statistics_data()}};
    const auto uploaded = [](const SaveDataRequest& request, const std::string& part) -> std::string {
        const ::UserData& data = request.data();
        if (part == "/Characters") return data.characters_data();
        if (part == "/Logic") return data.logic_data();
        if (part == "/Events") return data.events_data();
        if (part == "/MergeData") return data.merge_data();
        if (part == "/Statistics") return data.statistics_data();
        if (part == "/World_Mansion") return data.locations_data_size() ? data.locations_data(0).data() : std::string();
        return data.resource_data();
    };
    for (const std::string& part : parts) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(part + ", " + damage.label);
            Clean();
            WriteParts(ValidParts("local"));
            WriteRecord("file-9");
            const std::string path = Dir() + part;
            const std::string damaged = damage.apply(platform::File::ReadAllText(path));
            std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;

            ReadSaveSet();
            EXPECT_EQ(PlayerProgress::DamagedParts(), std::vector<std::string>{path}) << "only the damaged part";
            ASSERT_TRUE(platform::File::Exists(PlayerProgress::DamagedCopyPath(path)));
            EXPECT_EQ(platform::File::ReadAllText(PlayerProgress::DamagedCopyPath(path)), damaged);
            // The part's defaults are saved as the run goes on, but not uploaded.
            contexts->playerData()->SaveForce(DataTypes::All, nullptr);
            Seconds(1);
            EXPECT_TRUE(uploads->empty());

            ServeProgressAt(3);
            ServeDownload(copy);
            PlayerRemoteDataClient& sync = FreshSync();
            auto task = sync.StartSyncData();
            ASSERT_TRUE(Within(3, [&] { return task.IsCompleted(); }));
            EXPECT_TRUE(PlayerProgress::IsSettled());
            if (part == "/data") {
                std::string text;
                ASSERT_TRUE(PlayerDataExtensions::TrySafeReadSaveData(path, text));
                EXPECT_EQ(text, copy.resource_data());
            } else {
                EXPECT_EQ(platform::File::ReadAllText(path), serverParts.at(part)) << "the server's copy of the part";
                EXPECT_EQ(platform::File::ReadAllText(Dir() + "/Statistics"),
                          part == "/Statistics" ? serverParts.at("/Statistics") : ValidParts("local").at("/Statistics"))
                    << "the other parts stay this device's";
            }
            for (const SaveDataRequest& request : *uploads) {
                const std::string sent = uploaded(request, part);
                if (part != "/data" && !sent.empty()) {
                    EXPECT_EQ(sent, serverParts.at(part)) << "nothing less goes up";
                }
            }
        }
    }
}

// A download killed at every rename of its commit: the next start finds the whole old set or the
// whole new one (the sync record with it), never a mix, and no temporary file is left.
TEST_F(SaveDamageSync, ADownloadKilledAtAnyRenameLeavesTheWholeOldOrTheWholeNewSet) {
    WriteParts(ValidParts("local"));
    WriteRecord("file-1");  // another progress on the server: the player is asked
    ServeProfile("file-9", kDevice);
    ServeDownload(ServerCopy());
    PlayerRemoteDataClient& sync = FreshSync();
    auto check = sync.StartSyncData();
    ASSERT_TRUE(Within(3, [&] { return check.IsCompleted(); }));
    ASSERT_TRUE(sync.WaitOpenWindow());
    const Folder old = Snapshot();

    // Only the commit writes: the uploads that would follow a download are kept out of the way.
    const auto takeServers = [&] {
        auto task = sync.SelectRemotePriorityData(platform::CancellationToken::None());
        EXPECT_TRUE(Within(3, [&] { return task.IsCompleted(); }));
        sync.CanSyncData = false;
        return task.IsCompletedSuccessfully() && task.Result();
    };
    // The whole commit once, to learn its writes and the new set.
    platform::FileFaults::Clear();
    ASSERT_TRUE(takeServers());
    const int writes = platform::FileFaults::WritesCompleted();
    const Folder fresh = Snapshot();
    ASSERT_NE(fresh, old);
    ASSERT_EQ(fresh.count("PlayerDataMeta"), 1u);
    EXPECT_NE(fresh.at("PlayerDataMeta"), old.at("PlayerDataMeta")) << "the record comes with the files";
    ReloadTearDown();

    for (int kill = 0; kill < writes; ++kill) {
        SCOPED_TRACE("killed at the rename of write " + std::to_string(kill));
        platform::FileFaults::Clear();
        Restore(old);
        platform::FileFaults::FailRenameOfWrite(kill);
        takeServers();
        platform::FileFaults::Clear();
        // The run is gone; the next one reads the saves.
        ReloadTearDown();
        InitializePlayerDataSystem(contexts).InitializePlayerData();
        const Folder now = Snapshot();
        std::string mix;
        for (const auto& [name, content] : now)
            mix += name + (old.count(name) && old.at(name) == content ? " old" : "") +
                   (fresh.count(name) && fresh.at(name) == content ? " new" : "") + " " + content.substr(0, 80) + "; ";
        ASSERT_TRUE(now == old || now == fresh) << "a mix of the two sets: " << mix;
        EXPECT_TRUE(PlayerProgress::IsSettled()) << "both sets read whole";
        EXPECT_EQ(Temporaries(), 0);
    }

    // A crash while the parts were staged leaves their temporary files and no commit record: the
    // next start removes them and the old set stands.
    Restore(old);
    platform::File::WriteAllText(Dir() + "/data.download", "half a download");
    platform::File::WriteAllText(Dir() + "/MergeData.download", "half a download");
    InitializePlayerDataSystem(contexts).InitializePlayerData();
    EXPECT_EQ(Snapshot(), old);
}

}  // namespace
}  // namespace game::sync_test
