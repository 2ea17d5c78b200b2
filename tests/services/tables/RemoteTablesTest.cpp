// The remote tables over a real runtime's folders: the encrypted cache read back after a restart,
// the exchange of hashes with a fake of the server's table fetch, the tables that keep a newer
// Version, bad cache files dropped while the rest load, and the typed lookups.

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/generated/AssetsContext.h"
#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "core/helpers/RemoteConfigSource.h"
#include "platform/base/EnumInfo.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "protocol/common.pb.h"
#include "merge/config/MergeConfigs.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "services/config/ShopConfig.h"
#include "services/saves/AESTool.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/GameConfigManager.h"
#include "ui/config/LootBoxConfig.h"

using namespace game;
using platform::LogType;
using platform::Ref;

namespace {

// The cast goes by number, so the game's kinds and the protocol's kinds must keep the same values.
morv::common::Configuration Table(ConfigType type, std::string data, std::string hash) {
    morv::common::Configuration c;
    c.set_type(static_cast<morv::common::ConfigType>(type));
    c.set_data(std::move(data));
    c.set_hash(std::move(hash));
    return c;
}

// Keys and rows are parallel arrays, and the level stands in both. LevelsJson(3, 300) therefore
// describes one row, found under key 3.
std::string LevelsJson(int32_t level, int32_t experience) {
    return "{\"_levels\":{\"keys\":[" + std::to_string(level) + "],\"values\":[{\"Level\":" + std::to_string(level) +
           ",\"Experience\":" + std::to_string(experience) + "}]}}";
}

// The Version decides whether a received table may replace the one held, and the id makes it
// visible which table won.
std::string BoxesJson(int32_t version, const std::string& id) {
    return "{\"Version\":" + std::to_string(version) + ",\"Boxes\":{\"keys\":[\"" + id + "\"],\"values\":[{\"ID\":\"" +
           id + "\",\"Count\":1}]}}";
}

// The server's side of the table fetch: it holds one current table per kind and sends back the
// tables whose hash the client does not already have.
class FakeTableServer {
public:
    // There is one slot per kind, so publishing again replaces the earlier table together with its
    // hash.
    void Publish(ConfigType type, std::string data, std::string hash) {
        tables_[type] = Table(type, std::move(data), std::move(hash));
    }
    // Walks the client's list, so the answer follows its order and leaves out kinds the client did
    // not name or that were not published. Hashes alone decide: changed data under the same hash
    // is not sent. A client with "levels-0" gets the table published as "levels-1"; one that has
    // "levels-1" gets nothing.
    morv::common::Configurations Answer(const std::vector<morv::common::ConfigMetaData>& meta) {
        // Counted before the tables are compared, so a request that brings an empty answer counts
        // too.
        ++asked;
        morv::common::Configurations answer;
        for (const morv::common::ConfigMetaData& m : meta) {
            auto it = tables_.find(static_cast<ConfigType>(m.type()));
            if (it != tables_.end() && it->second.hash() != m.hash()) *answer.add_configs() = it->second;
        }
        return answer;
    }
    int asked = 0;

private:
    std::map<ConfigType, morv::common::Configuration> tables_;
};

// The designer list the tests run on, built afresh at every start as the build's assets are.
struct DesignerTables {
    Ref<GameConfigManager> game = platform::MakeRef<GameConfigManager>();
    Ref<PlayerLevelsConfig> levels = platform::MakeRef<PlayerLevelsConfig>();
    Ref<LootBoxConfig> boxes = platform::MakeRef<LootBoxConfig>();
    Ref<MergeConfig> merge = platform::MakeRef<MergeConfig>();
    Ref<MergeChestsConfig> chests = platform::MakeRef<MergeChestsConfig>();
    Ref<RemoteConfigs> store = platform::MakeRef<RemoteConfigs>();

    // The "-0" hashes match nothing the tests publish, so a published table is sent on the first
    // exchange. Levels and boxes get recognisable contents, level 1 with 5 experience and the id
    // "built-in" at Version 5, against which later values are checked.
    DesignerTables() {
        game->hash = "game-0";
        levels->hash = "levels-0";
        levels->OverrideData(LevelsJson(1, 5));
        boxes->hash = "boxes-0";
        boxes->OverrideData(BoxesJson(5, "built-in"));
        merge->hash = "merge-0";
        chests->hash = "chests-0";
        // Tests depend on this order. It is the order in which the hashes are reported, and it
        // puts the game table before the player levels and the others after them, which the test
        // of bad cache files uses.
        store->configs = {game, levels, boxes, merge, chests};
    }
};

class RemoteTables : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // What the start-up does before the tables are loaded, after every (re)start.
    void Start() {
        AESTool::InstallSaveCipher();
        // New table objects replace the ones in use, so what a run loaded or received is gone and
        // the files on disk are what remains.
        tables = DesignerTables();
        auto object = platform::GameObject::Create("ConfigurableRoot");
        // The root must not wake before it has its store, so it is switched on last.
        object->SetActive(false);
        platform::Handle<ConfigurableRoot> root = object->AddComponent<ConfigurableRoot>();
        root->RemoteConfigs = tables.store;
        object->SetActive(true);
    }
    // The fake server is a member of the fixture and not part of the runtime. Its published tables
    // and its count of requests therefore survive the restart.
    void Restart() {
        t.Restart();
        Start();
    }
    // The loader's order: the cache first, then the server's answer over it.
    void LoadAndExchange() {
        tables.store->LoadLocalCache();
        Exchange();
    }
    // Runs from the inside out: collect the hashes, let the server pick the tables, apply them. It
    // does not load the cache, so it continues from whatever the store holds.
    void Exchange() { tables.store->ApplyConfigurations(server.Answer(tables.store->GetConfigsMeta())); }

    // A level without a row reads as -1, which tells a dropped row apart from one whose experience
    // is low.
    static int32_t Experience(const PlayerLevelsConfig& levels, int32_t level) {
        PlayerLevelData row;
        return levels.config->Levels().TryGetValue(level, row) ? row.Experience : -1;
    }
    // Joins the ids with commas, without a leading one, so a table with a single box reads as just
    // its id and a leftover second box would show.
    static std::string BoxIds(const LootBoxConfig& boxes) {
        std::string ids;
        for (const auto& entry : boxes.Data->Boxes) ids += (ids.empty() ? "" : ",") + entry.Key;
        return ids;
    }

    platform::harness::TestRuntime t;
    DesignerTables tables;
    FakeTableServer server;
};

TEST_F(RemoteTables, ServerTablesAreCachedEncryptedAndReadBackAfterARestart) {
    EXPECT_FALSE(platform::Directory::Exists(Paths::ConfigDirPath())) << "a fresh install has no cache folder";
    // With no folder to read from, loading has to leave the built-in hashes and records as they
    // are.
    tables.store->LoadLocalCache();
    EXPECT_EQ(tables.levels->hash, "levels-0") << "no cache changes nothing";
    EXPECT_FALSE(tables.levels->config->IsModified());

    // The game table and the chests are left unpublished on purpose, so that the later checks have
    // tables that were neither received nor cached.
    server.Publish(ConfigType::PlayerLevelConfig, LevelsJson(3, 300), "levels-1");
    server.Publish(ConfigType::LootBoxes, BoxesJson(6, "gold"), "boxes-1");
    server.Publish(ConfigType::Merge, "{\"MaxBubblesOnTheField\":9}", "merge-1");
    LoadAndExchange();
    EXPECT_TRUE(tables.levels->config->IsRemote);
    EXPECT_EQ(Experience(*tables.levels, 3), 300);

    // Spelled out by hand instead of taken from GetPathForConfig, so that the check also pins the
    // file's name.
    const std::string file = Paths::ConfigDirPath() + "/PlayerLevelConfig";
    ASSERT_TRUE(platform::File::Exists(file));
    // The field name is part of the JSON that was received, so finding it in the raw file would
    // mean the table had been written readable.
    EXPECT_EQ(platform::File::ReadAllText(file).find("Experience"), std::string::npos) << "the cache is encrypted";
    EXPECT_FALSE(platform::File::Exists(Paths::ConfigDirPath() + "/MergeChests")) << "only received tables are cached";

    Restart();
    // Reading the level before the cache is loaded shows that the value below comes from the file
    // and not from objects left over from the first run.
    EXPECT_EQ(Experience(*tables.levels, 3), -1) << "a new run starts on the built-in tables";
    tables.store->LoadLocalCache();
    EXPECT_EQ(tables.levels->hash, "levels-1");
    EXPECT_EQ(Experience(*tables.levels, 3), 300);
    // The two flags tell the sources apart: IsCached for a table read from disk, IsRemote for one
    // that came from the server in this run.
    EXPECT_TRUE(tables.levels->config->IsCached);
    EXPECT_FALSE(tables.levels->config->IsRemote);
    EXPECT_EQ(BoxIds(*tables.boxes), "gold");
    EXPECT_EQ(tables.merge->mergeConfig->MaxBubblesOnTheField, 9);
    EXPECT_EQ(tables.chests->hash, "chests-0");
    EXPECT_FALSE(tables.chests->mergeChests->IsModified()) << "a table neither cached nor received is unmodified";

    // The cached hashes are what the server is asked with, so it sends nothing it sent before.
    const std::vector<morv::common::ConfigMetaData> meta = tables.store->GetConfigsMeta();
    // Kind and hash are paired as text, so one comparison covers the order of the tables, the kind
    // numbers and the hashes. Three entries carry the cached "-1" hashes; the game table and the
    // chests still have their built-in ones.
    std::vector<std::string> asked;
    for (const auto& m : meta)
        asked.push_back(std::to_string(m.type()) + ":" + m.hash());
    EXPECT_EQ(asked, (std::vector<std::string>{"4:game-0", "6:levels-1", "20:boxes-1", "7:merge-1", "14:chests-0"}));
    // The server holds the same three hashes, so its answer is empty and the levels stay a cached
    // table.
    Exchange();
    EXPECT_FALSE(tables.levels->config->IsRemote);
}

TEST_F(RemoteTables, TablesAreRefreshedByHashAndTheVersionedOnesKeepANewerVersion) {
    AssetsContext& assets = *Contexts::sharedInstance()->assets();
    // Establishes that the game configuration is absent beforehand; without this the check after
    // the exchange would prove nothing.
    ASSERT_FALSE(assets.hasGameConfig());
    server.Publish(ConfigType::PlayerLevelConfig, LevelsJson(2, 20), "levels-1");
    // Version 5 equals the built-in table's Version, which tests the boundary: equal is enough to
    // replace.
    server.Publish(ConfigType::LootBoxes, BoxesJson(5, "same"), "boxes-1");
    LoadAndExchange();
    ASSERT_EQ(Experience(*tables.levels, 2), 20);
    ASSERT_EQ(BoxIds(*tables.boxes), "same") << "an equal Version replaces";
    ASSERT_TRUE(assets.hasGameConfig()) << "a table the server did not send is applied all the same";
    EXPECT_EQ(assets.gameConfig()->gameConfig, tables.game->config);

    // Unchanged hashes: nothing is sent and nothing changes.
    const Ref<RemoteConfigData> levelsBefore = tables.levels->Config();
    const Ref<RemoteConfigData> boxesBefore = tables.boxes->Config();
    Exchange();
    EXPECT_EQ(tables.levels->Config(), levelsBefore);
    EXPECT_EQ(tables.boxes->Config(), boxesBefore);
    EXPECT_EQ(Experience(*tables.levels, 2), 20);

    // A new hash replaces an unconditional table whatever it holds.
    server.Publish(ConfigType::PlayerLevelConfig, LevelsJson(1, 1), "levels-2");
    Exchange();
    // Level 2 is gone because the received table has level 1 alone: the whole table is replaced
    // and rows are not merged.
    EXPECT_EQ(Experience(*tables.levels, 2), -1);
    EXPECT_EQ(Experience(*tables.levels, 1), 1);
    EXPECT_EQ(tables.levels->hash, "levels-2");

    // The loot boxes keep a record whose Version is newer than the received one.
    struct Case {
        // The steps build on each other, starting from "same" at Version 5. Version 3 is older, so
        // "same" stays; 5 is equal and gives "v5"; 8 is newer and gives "v8"; 7 is older than the
        // 8 now held, so "v8" stays.
        int32_t version;
        const char* expected;
    } cases[] = {{3, "same"}, {5, "v5"}, {8, "v8"}, {7, "v8"}};
    int n = 0;
    for (const Case& c : cases) {
        // A fresh hash for each step makes the server send the table. With a repeated hash nothing
        // would arrive, and the Versions would not be compared at all.
        const std::string hash = "boxes-v" + std::to_string(++n);
        server.Publish(ConfigType::LootBoxes, BoxesJson(c.version, "v" + std::to_string(c.version)), hash);
        Exchange();
        EXPECT_EQ(BoxIds(*tables.boxes), c.expected) << "received Version " << c.version;
        EXPECT_EQ(tables.boxes->hash, hash) << "the received hash is taken even when the record is kept";
        // Holds in the steps where the older table was turned down as well, so the flag says that
        // the server answered, not that its data is in use.
        EXPECT_TRUE(tables.boxes->Data->IsRemote);
    }

    // The cache holds the table received last, not the record kept: after a restart it passes the
    // built-in Version 5.
    Restart();
    tables.store->LoadLocalCache();
    // The fourth step's hash, stored along with its Version 7 table. The Version 8 record lived in
    // memory alone and ended with the run.
    EXPECT_EQ(tables.boxes->hash, "boxes-v4");
    EXPECT_EQ(BoxIds(*tables.boxes), "v7");
}

// Follows one damaged file through a start: the load must report and delete it, keep the built-in
// table in its place, go on with the other files, and leave a hash that makes the server send the
// table again.
TEST_F(RemoteTables, ABadCacheFileIsDroppedWhileTheRestLoadAndTheServerIsStillAsked) {
    const std::string levelsFile = Paths::GetPathForConfig(ConfigType::PlayerLevelConfig);
    struct Case {
        // The cases fail one stage later each time. The first cannot be decrypted; the second
        // decrypts but is not Base64; the third decodes to four 0xff bytes, an unfinished number
        // that cannot be parsed as a message; the fourth is a valid message for the wrong table.
        // Each expects the log text of its own stage.
        const char* name;
        // Runs once the good files have been written, so it overwrites a real cache file. It
        // refers to levelsFile, which must outlive the cases.
        std::function<void()> spoil;
        const char* logged;
    } cases[] = {
        {"not decryptable", [&] { platform::File::WriteAllText(levelsFile, "plain text, never encrypted"); },
         "cannot be read or decrypted"},
        {"not Base64 inside", [&] { FileExtensions::SaveEncryptedText(levelsFile, "%% not Base64 %%"); }, "not Base64"},
        {"no message inside",
         [&] { FileExtensions::SaveEncryptedText(levelsFile, platform::Base64::Encode(std::string("\xff\xff\xff\xff"))); },
         "no configuration message"},
        {"another kind's table",
         [&] {
             // A well-formed chest table under the player levels' file name. The file name alone
             // must not decide what is loaded: the kind inside the message, 14 for the chests, has
             // to match the table too.
             FileExtensions::SaveEncryptedText(
                 levelsFile,
                 platform::Base64::Encode(Table(ConfigType::MergeChests, "{\"ChestsData\":[]}", "x").SerializeAsString()));
         },
         "kind 14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every table cached, then the player-level file spoilt.
        server.Publish(ConfigType::GameConfig, "{\"SupportLink\":\"help\"}", "game-1");
        server.Publish(ConfigType::PlayerLevelConfig, LevelsJson(4, 40), "levels-1");
        server.Publish(ConfigType::LootBoxes, BoxesJson(6, "gold"), "boxes-1");
        server.Publish(ConfigType::MergeChests, "{\"ChestsData\":[{\"N\":\"Chest1\"}]}", "chests-1");
        // In the first round the four published hashes are new, so the tables are received and
        // cached. In later rounds the store already has them and nothing is sent; the files then
        // still stand from the round before, whose last exchange also restored the player levels.
        Exchange();
        c.spoil();

        Restart();
        // The server outlives the restart and has counted the exchange above, so the count starts
        // again here to make the later 1 meaningful.
        server.asked = 0;
        // Clears the messages so far, so that the text looked for can come from this load alone.
        t.log().Clear();
        tables.store->LoadLocalCache();
        EXPECT_TRUE(t.log().Contains(LogType::Error, c.logged)) << t.log().Dump();
        EXPECT_FALSE(platform::File::Exists(levelsFile)) << "the bad file is dropped";
        // The restart rebuilt the tables with their built-in hashes, and the dropped file must not
        // have changed this one.
        EXPECT_EQ(tables.levels->hash, "levels-0");
        EXPECT_FALSE(tables.levels->config->IsCached);
        EXPECT_TRUE(tables.game->config->IsCached) << "the table before the bad one loaded";
        EXPECT_EQ(BoxIds(*tables.boxes), "gold") << "the tables after the bad one loaded";
        EXPECT_EQ(tables.chests->hash, "chests-1");

        // The server is asked with the built-in hash for that table and sends it again.
        Exchange();
        // One request covers all tables. Among those published, just the player levels differ,
        // "levels-0" against "levels-1", so they alone come back.
        EXPECT_EQ(server.asked, 1);
        EXPECT_EQ(Experience(*tables.levels, 4), 40);
        EXPECT_TRUE(platform::File::Exists(levelsFile));
        EXPECT_EQ(tables.chests->hash, "chests-1");
        EXPECT_FALSE(tables.chests->mergeChests->IsRemote) << "what the cache held was not sent again";
    }
}

TEST_F(RemoteTables, AServerAnswerAppliesTheFirstTableOfEachKindAndToleratesBadTablesAndFailedWrites) {
    // Put together by hand because FakeTableServer holds one table per kind and could not send two
    // for the player levels.
    morv::common::Configurations answer;
    *answer.add_configs() = Table(ConfigType::None, "{}", "none");
    *answer.add_configs() = Table(ConfigType::PlayerLevelConfig, LevelsJson(2, 22), "first");
    *answer.add_configs() = Table(ConfigType::PlayerLevelConfig, LevelsJson(3, 33), "second");
    *answer.add_configs() = Table(ConfigType::LootBoxes, "{\"Version\": 9, \"Boxes\": ", "broken");
    *answer.add_configs() = Table(ConfigType::MergeChests, "{\"ChestsData\":[{\"N\":\"Chest7\"}]}", "chests-1");
    // The player-level cache cannot be written: a folder stands where its file goes.
    platform::Directory::CreateDirectory(Paths::GetPathForConfig(ConfigType::PlayerLevelConfig));

    tables.store->ApplyConfigurations(answer);
    // The value is taken although its cache file could not be written: a failed write costs the
    // next start its cache, not this run its table.
    EXPECT_EQ(Experience(*tables.levels, 2), 22);
    EXPECT_EQ(Experience(*tables.levels, 3), -1) << "a later table of the same kind is ignored";
    EXPECT_EQ(tables.levels->hash, "first");
    EXPECT_TRUE(t.log().Contains(LogType::Error, "PlayerLevelConfig cannot be cached")) << t.log().Dump();

    // The text breaks off after Version 9. That Version would be new enough to replace the
    // built-in 5, so it is the unreadable text that keeps the record.
    EXPECT_EQ(BoxIds(*tables.boxes), "built-in") << "an unreadable table keeps the record";
    EXPECT_EQ(tables.boxes->hash, "") << "and empties the hash, so the server sends it again";
    // The flag is set although the built-in boxes are still in use, as with a table refused for
    // its Version.
    EXPECT_TRUE(tables.boxes->Data->IsRemote);
    EXPECT_TRUE(platform::File::Exists(Paths::ConfigDirPath() + "/LootBoxes")) << "it is cached all the same";

    EXPECT_EQ(tables.chests->hash, "chests-1") << "the tables after a failed write are still taken";
    MergeChestData chest;
    EXPECT_TRUE(tables.chests->TryGetChest("Chest7", chest));
    EXPECT_EQ(chest.N, "Chest7");
    EXPECT_FALSE(tables.chests->TryGetChest("Chest1", chest)) << "the received list replaces the built-in one";
    // The answer contained no game table, yet its record was applied to the assets.
    EXPECT_TRUE(Contexts::sharedInstance()->assets()->hasGameConfig()) << "every record is applied";
}

TEST_F(RemoteTables, LookupsFindTheFirstTableOfAKindWhoseRecordIsOfTheAskedClass) {
    // Two Merge-kind tables whose records differ: each class finds its own.
    struct MergeKindLevels : PlayerLevelsConfig {
        // Changes the kind and nothing else, so this table reports Merge while its record is still
        // one of player levels.
        ConfigType Type() const override { return ConfigType::Merge; }
    };
    auto odd = platform::MakeRef<MergeKindLevels>();
    // Placed in front so that it is the first table of kind Merge. A lookup that stopped at the
    // first match of the kind would meet the wrong record class and fail to find the real merge
    // table.
    tables.store->configs.insert(tables.store->configs.begin(), odd);

    Ref<MergeConfigData> merge;
    // The static lookup works through the configurable root, while the one called on the store
    // below searches that store directly. Both must pass over tables whose record has another
    // class.
    EXPECT_TRUE(RemoteConfigs::TryGetConfigByType(ConfigType::Merge, merge));
    EXPECT_EQ(merge, tables.merge->mergeConfig);
    Ref<PlayerLevelsConfigData> levels;
    EXPECT_TRUE(tables.store->TryGetRemoteConfigByType(ConfigType::Merge, levels));
    EXPECT_EQ(levels, odd->config);
    Ref<RemoteConfigData> any;
    EXPECT_TRUE(RemoteConfigs::TryGetConfigByType(ConfigType::Merge, any));
    EXPECT_EQ(any, odd->config) << "any record: the first table of the kind";
    // The variable still held the record found just before. A failed lookup has to reset it to
    // null, so a caller that ignores the result does not go on with a stale record.
    EXPECT_FALSE(RemoteConfigs::TryGetConfigByType(ConfigType::DailyTasks, any));
    EXPECT_EQ(any, nullptr);

    Ref<MergeConfig> asset;
    // Looks for the table object itself instead of its record. The class asked for must fit here
    // as well: the kind Merge exists, but not as a LootBoxConfig.
    EXPECT_TRUE(tables.store->TryGetScriptableConfig(ConfigType::Merge, asset));
    EXPECT_EQ(asset, tables.merge);
    Ref<LootBoxConfig> wrong;
    EXPECT_FALSE(tables.store->TryGetScriptableConfig(ConfigType::Merge, wrong));

    // A record put in directly is found ahead of the root's tables.
    auto placed = platform::MakeRef<MergeConfigData>();
    // The placed record is kept outside the store's list, which still contains its own merge
    // table.
    RemoteConfigs::SetConfig(ConfigType::Merge, placed);
    EXPECT_TRUE(RemoteConfigs::TryGetConfigByType(ConfigType::Merge, merge));
    EXPECT_EQ(merge, placed);
    // Placed records are reached through static calls, so this one has to go before the next
    // check; it would otherwise be found even without a root.
    RemoteConfigs::Clear();

    // Without a root nothing is found.
    platform::Object::DestroyImmediate(Contexts::sharedInstance()->assets()->configurableRoot()->value->gameObject());
    EXPECT_FALSE(RemoteConfigs::TryGetConfigByType(ConfigType::Merge, merge));
    EXPECT_EQ(merge, nullptr);
}

TEST_F(RemoteTables, TheMergeTableFillsMissingSettingsAndServesTheEnergyPeriod) {
    // The text names one setting. The four checked after it are absent from the text and must come
    // out at their defaults instead of zero.
    EXPECT_TRUE(tables.merge->OverrideData("{\"MaxBubblesOnTheField\": 7}"));
    const MergeConfigData& read = *tables.merge->mergeConfig;
    EXPECT_EQ(read.MaxBubblesOnTheField, 7);
    EXPECT_EQ(read.EnergyRestoreCooldownSeconds, 120);
    EXPECT_EQ(read.BubblesUnlockPlayerLevel, 4);
    EXPECT_EQ(read.MaxPriceForStandartBubbleAds, 3);
    EXPECT_EQ(read.StandartBubblesCumulationSeconds, 600);
    // Empty text and a JSON array are both refused with false, the second because a table must be
    // an object even when the JSON itself is valid.
    EXPECT_FALSE(tables.merge->OverrideData(""));
    EXPECT_FALSE(tables.merge->OverrideData("[1, 2]"));
    EXPECT_EQ(tables.merge->mergeConfig->MaxBubblesOnTheField, 7) << "unreadable text keeps the record";

    InstallMergeConfigSource();
    ASSERT_NE(RemoteConfigSource::Current(), nullptr);
    // Changed after the source was installed. Reading 90 instead of the default 120 shows that the
    // source looks up the current record and does not keep the value it started with.
    tables.merge->OverrideData("{\"EnergyRestoreCooldownSeconds\": 90}");
    EXPECT_EQ(RemoteConfigSource::Current()->EnergyRestoreCooldownSeconds(), 90);
}

// Every merge table: its kind, its cache file's name, and a round trip through the server's
// answer and the cache.
TEST_F(RemoteTables, EveryMergeTableIsExchangedAndCachedUnderItsKind) {
    struct Case {
        // A factory and not a finished table, because each case needs two independent objects: one
        // to receive the table and one to load it from the cache.
        std::function<Ref<ARemoteConfig>()> make;
        ConfigType type;
        const char* file;
        const char* json;
        // Turns the part of the record that the JSON fills into text, so one loop can compare
        // tables of quite different classes. It casts without checking and therefore has to be
        // paired with a factory for the same class.
        std::function<std::string(const ARemoteConfig&)> read;
    };
    // Builds a reader from a function that picks the list out of a table. The reader gives the
    // number of rows and the first row's N, so one element named Berry reads as "1:Berry".
    auto rows = [](auto member) {
        return [member](const ARemoteConfig& table) {
            const auto& list = member(table);
            // An empty list reads as "0". The early return is needed because front() must not be
            // called on an empty list.
            if (list.empty()) return std::to_string(list.size());
            const auto& name = list.front().N;  // a number in some tables
            // The type is stripped of its reference and const before the test, as a reference
            // would not count as arithmetic. The choice is made at compile time because
            // std::to_string does not accept a string and the other branch could not append a
            // number as text.
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(name)>>)
                return std::to_string(list.size()) + ":" + std::to_string(name);
            else
                return std::to_string(list.size()) + ":" + name;
        };
    };
    const Case cases[] = {
        {[] { return platform::MakeRef<MergeConfig>(); }, ConfigType::Merge, "Merge", "{\"BubblesUnlockPlayerLevel\":2}",
         [](const ARemoteConfig& c) {
             return std::to_string(static_cast<const MergeConfig&>(c).mergeConfig->BubblesUnlockPlayerLevel);
         }},
        {[] { return platform::MakeRef<MergeElementsConfig>(); }, ConfigType::MergeElements, "MergeElements",
         "{\"ElementsData\":[{\"N\":\"Berry\"}]}",
         rows([](const ARemoteConfig& c) -> auto& { return static_cast<const MergeElementsConfig&>(c).mergeElementsData->ElementsData; })},
        {[] { return platform::MakeRef<MergeSpawnersConfig>(); }, ConfigType::MergeSpawners, "MergeSpawners",
         "{\"SpawnersData\":[{\"N\":\"Tree\"}]}",
         rows([](const ARemoteConfig& c) -> auto& { return static_cast<const MergeSpawnersConfig&>(c).mergeSpawners->SpawnersData; })},
        {[] { return platform::MakeRef<MergeResourcesConfig>(); }, ConfigType::MergeResources, "MergeResources",
         "{\"ResourcesData\":[{\"N\":\"Coin\"}]}",
         rows([](const ARemoteConfig& c) -> auto& { return static_cast<const MergeResourcesConfig&>(c).mergeResources->ResourcesData; })},
        {[] { return platform::MakeRef<MergeProbabilitiesConfig>(); }, ConfigType::MergeProbabilities, "MergeProbabilities",
         "{\"ProbabilitiesData\":[{},{}]}",
         [](const ARemoteConfig& c) {
             // The rows in this JSON are empty objects without a name to show, so the count alone
             // has to differ from the table's start.
             return std::to_string(static_cast<const MergeProbabilitiesConfig&>(c).mergeProbabilities->ProbabilitiesData.size());
         }},
        {[] { return platform::MakeRef<MergeOrdersConfig>(); }, ConfigType::MergeOrder, "MergeOrder",
         "{\"OrdersData\":[{\"N\":\"O1\"}]}",
         rows([](const ARemoteConfig& c) -> auto& { return static_cast<const MergeOrdersConfig&>(c).mergeOrders->OrdersData; })},
        {[] { return platform::MakeRef<MergeOrderGenerationConfig>(); }, ConfigType::MergeOrderGenerationData,
         "MergeOrderGenerationData", "{\"Entries\":[{}],\"Items\":[{\"ID\":\"Berry1\"},{\"ID\":\"Nut1\"}]}",
         [](const ARemoteConfig& c) {
             // This table has two lists, and both counts are shown so that losing either is
             // noticed. The JSON above reads as "1/2".
             const auto& data = *static_cast<const MergeOrderGenerationConfig&>(c).mergeOrderGenerationData;
             return std::to_string(data.Entries.size()) + "/" + std::to_string(data.Items.size());
         }},
        {[] { return platform::MakeRef<MergeChestsConfig>(); }, ConfigType::MergeChests, "MergeChests",
         "{\"ChestsData\":[{\"N\":\"Chest2\"}]}",
         rows([](const ARemoteConfig& c) -> auto& { return static_cast<const MergeChestsConfig&>(c).mergeChests->ChestsData; })},
        {[] { return platform::MakeRef<MergeInventoryConfig>(); }, ConfigType::MergeInventory, "MergeInventory",
         "{\"InventoryData\":[{},{},{}]}",
         [](const ARemoteConfig& c) {
             return std::to_string(static_cast<const MergeInventoryConfig&>(c).mergeInventory->InventoryData.size());
         }},
        {[] { return platform::MakeRef<MergeCombinationsConfig>(); }, ConfigType::MergeCombinations, "MergeCombinations",
         "{\"CombinationsData\":[{}]}",
         [](const ARemoteConfig& c) {
             return std::to_string(static_cast<const MergeCombinationsConfig&>(c).mergeCombinations->CombinationsData.size());
         }},
        {[] { return platform::MakeRef<ShopConfig>(); }, ConfigType::MergeShop, "MergeShop",
         "{\"Blocks\":[{\"Type\":2},{\"Type\":4}]}",
         [](const ARemoteConfig& c) { return std::to_string(static_cast<const ShopConfig&>(c).shopConfig->Blocks.size()); }},
        {[] { return platform::MakeRef<PredefinedDropConfig>(); }, ConfigType::PredefinedDrop, "PredefinedDrop",
         "{\"DropsData\":[{},{}]}",
         [](const ARemoteConfig& c) {
             return std::to_string(static_cast<const PredefinedDropConfig&>(c).predefinedDrop->DropsData.size());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A store of its own with a single table, apart from the fixture's root. No other table
        // can take the answer or write to the cache.
        RemoteConfigs store;
        store.configs = {c.make()};
        // Stops the test on a wrong kind, as the answer below is addressed by that kind and would
        // not reach the table.
        ASSERT_EQ(store.configs[0]->Type(), c.type);
        // Taken before the answer so the change can be proved. The JSON of a case must therefore
        // differ from the defaults: the merge case sends 2 where the default is 4.
        const std::string before = c.read(*store.configs[0]);
        morv::common::Configurations answer;
        *answer.add_configs() = Table(c.type, c.json, std::string(c.file) + "-1");
        store.ApplyConfigurations(answer);
        const std::string received = c.read(*store.configs[0]);
        EXPECT_NE(received, before);
        EXPECT_TRUE(store.configs[0]->Config()->IsRemote);
        EXPECT_TRUE(platform::File::Exists(Paths::ConfigDirPath() + "/" + c.file));

        // Stands in for a restart: the new table shares nothing with the first but the cache file,
        // so equal contents and hash can only have come from there.
        RemoteConfigs fresh;
        fresh.configs = {c.make()};
        fresh.LoadLocalCache();
        EXPECT_EQ(c.read(*fresh.configs[0]), received);
        EXPECT_EQ(fresh.configs[0]->hash, std::string(c.file) + "-1");
        // Cached and not received, since this store was given no server answer.
        EXPECT_TRUE(fresh.configs[0]->Config()->IsCached);
    }
}

}  // namespace
