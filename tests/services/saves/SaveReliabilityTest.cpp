// Saves that never lose progress: a write pass killed at every byte and at every rename leaves
// each file of the last completed save whole, so that save always loads, and the parts stay
// gathered for the next pass; a damaged resource save is kept aside, the run's progress is still
// written and survives a restart, and nothing is uploaded until the progress is settled; a save
// read back after a restart is the same profile.

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/ResourceData.h"
#include "core/extensions/FileExtensions.h"
#include "core/extensions/LoadStatus.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "services/saves/SaveDataSystem.h"
#include "services_startup/InitializePlayerDataSystem.h"
#include "tests/services/saves/SaveTestSupport.h"
#include "testkit/SampleActivities.h"
#include "testkit/SampleProfile.h"

using namespace game;
namespace FileFaults = platform::FileFaults;

namespace {

// Every file a full pass of the sample profile writes (its active location alternates with the
// seed, so both world files are kept in view).
const std::vector<std::string> SaveSet = {"/Characters", "/Logic",      "/World_Mansion", "/World_beach", "/Events",
                                          "/SessionData", "/MergeData", "/Statistics",    "/data"};

using Files = std::map<std::string, std::optional<std::string>>;

// A profile small enough to sweep every byte of its pass.
constexpr testkit::SampleProfileSize Small{.keyValues = 6, .timers = 3, .actionTypes = 2, .mergeCells = 3};

class SaveReliabilityTest : public ::testing::Test, public save_test::Fixture {
protected:
    SaveReliabilityTest() : Fixture(true, true) {}

    void SetUp() override {
        contexts->metaData()->ReplaceMetaSaveData(meta);
        testkit::FillSampleProfile(*contexts, 1, Small);
        testkit::FillSampleActivities(*contexts, 1);
    }
    void TearDown() override { FileFaults::Clear(); }

    Files Snapshot() const {
        Files files;
        for (const std::string& name : SaveSet)
            files[name] = Exists(name) ? std::optional<std::string>(Read(name)) : std::nullopt;
        return files;
    }
    // Put back as they were, past the file layer so no fault can touch it.
    void Restore(const Files& files) const {
        for (const auto& [name, content] : files) {
            std::filesystem::remove(PathOf(name));
            if (content) std::ofstream(PathOf(name), std::ios::binary) << *content;
        }
    }
    // The resource save as read at start-up, as its JSON; "" when it does not load.
    std::string LoadedProfile() const {
        ResourceData data;
        if (PlayerProgress::LoadResourceData(data) != LoadStatus::Loaded) return {};
        return platform::JsonUtility::ToJson(data);
    }
    void ForceFullSave() {
        contexts->playerData()->SaveForce(DataTypes::All, nullptr);
        Frame();
    }
    // The second profile: every part differs from the first.
    void ChangeProfile() {
        meta->characters += "2";
        meta->logic += "2";
        meta->world += "2";
        testkit::FillSampleProfile(*contexts, 2, Small);
        testkit::FillSampleActivities(*contexts, 2);
    }

    platform::Ref<save_test::FakeMetaSave> meta = platform::MakeRef<save_test::FakeMetaSave>();
};

TEST_F(SaveReliabilityTest, APassKilledAtAnyByteOrRenameLeavesTheLastCompletedSaveLoadable) {
    ForceFullSave();
    const Files first = Snapshot();
    const std::string firstProfile = LoadedProfile();
    ASSERT_FALSE(firstProfile.empty());

    // The same pass over the changed profile, whole, to learn its size and its files.
    ChangeProfile();
    FileFaults::Clear();
    ForceFullSave();
    const uint64_t passBytes = FileFaults::BytesWritten();
    const int passWrites = FileFaults::WritesCompleted();
    const Files second = Snapshot();
    const std::string secondProfile = LoadedProfile();
    ASSERT_NE(firstProfile, secondProfile);
    ASSERT_EQ(passWrites, 8);  // every file of the set but the other location's world
    const size_t uploadsBefore = upload->calls.size();

    struct Kill {
        uint64_t afterBytes;  // the budget, or
        int atRename;         // the rename of the write with this index
    };
    std::vector<Kill> kills;
    for (uint64_t n = 0; n < passBytes; ++n) kills.push_back({n, -1});
    for (int k = 0; k < passWrites; ++k) kills.push_back({0, k});

    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.atRename < 0 ? "killed after " + std::to_string(kill.afterBytes) + " bytes"
                                       : "killed at rename " + std::to_string(kill.atRename));
        Restore(first);
        FileFaults::Clear();
        if (kill.atRename < 0)
            FileFaults::FailAfterBytes(kill.afterBytes);
        else
            FileFaults::FailRenameOfWrite(kill.atRename);
        ForceFullSave();

        // Each file is either the first save's or the second's, never a torn mix.
        const Files now = Snapshot();
        for (const std::string& name : SaveSet)
            ASSERT_TRUE(now.at(name) == first.at(name) || now.at(name) == second.at(name)) << name;
        // The resource save is the pass's last write: it is still the first one, and loads.
        ASSERT_EQ(LoadedProfile(), firstProfile);
        ASSERT_TRUE(PlayerProgress::IsSettled());
        ASSERT_EQ(upload->calls.size(), uploadsBefore) << "a failed pass uploads nothing";
        ASSERT_TRUE(system->IsSavingPlanned()) << "the failed pass is planned again";
        ASSERT_EQ(system->SavingData(), DataTypes::None | DataTypes::All) << "its parts stay gathered";

        // The disk has room again: the next pass writes the whole second save.
        FileFaults::Clear();
        contexts->playerData()->SaveForce(DataTypes::None, nullptr);
        Frame();
        ASSERT_EQ(Snapshot(), second);
        ASSERT_EQ(upload->calls.size(), uploadsBefore + 1);
        upload->calls.pop_back();
        upload->dataAtUpload.pop_back();
    }
}

// A damaged "/data" found at the start, no server to settle with: the copy keeps the damaged
// bytes, the run's progress is still written (a restart has it), and nothing reaches the
// server, in this run or the next, until the progress settles.
TEST_F(SaveReliabilityTest, ADamagedResourceSaveIsKeptAsideWhileTheRunsProgressIsStillWritten) {
    ForceFullSave();
    const size_t uploadsBefore = upload->calls.size();
    // The file is damaged between runs; the start-up read finds it so.
    const std::string damaged = "not a save at all";
    Restore({{"/data", damaged}});
    InitializePlayerDataSystem(contexts).InitializePlayerData();
    ASSERT_FALSE(PlayerProgress::IsSettled());
    EXPECT_EQ(Read("/data.damaged"), damaged);

    // The offline run earns coins and saves.
    const int32_t coins = contexts->playerData()->coins()->value + 345;
    contexts->playerData()->ReplaceCoins(coins);
    ForceFullSave();
    Seconds(65);  // the held upload comes back with the delayed write, twice
    ResourceData written;
    ASSERT_EQ(PlayerProgress::LoadResourceData(written), LoadStatus::Loaded) << "the run's progress is written";
    EXPECT_EQ(written.Coins, coins);
    EXPECT_EQ(Read("/data.damaged"), damaged) << "the damaged bytes are still kept";
    EXPECT_EQ(upload->calls.size(), uploadsBefore) << "nothing reaches the server";

    // The next start: the coins are there and the progress is still not settled.
    Stop();
    t.Restart();
    Start();
    InitializePlayerDataSystem(contexts).InitializePlayerData();
    EXPECT_EQ(contexts->playerData()->coins()->value, coins);
    EXPECT_FALSE(PlayerProgress::IsSettled()) << "the unsettled state outlives the run";
    ForceFullSave();
    EXPECT_EQ(upload->calls.size(), 0u) << "nothing reaches the server in the next run either";

    PlayerProgress::Settle();
    Seconds(31);
    ASSERT_EQ(upload->calls.size(), 1u);
    EXPECT_TRUE(platform::HasFlag(upload->calls.back(), DataTypes::Resources)) << "the held parts go with it";
    EXPECT_FALSE(platform::File::Exists(PlayerProgress::RecordPath()));
    Stop();
    t.Restart();
    Start();
    InitializePlayerDataSystem(contexts).InitializePlayerData();
    EXPECT_TRUE(PlayerProgress::IsSettled()) << "settled stays settled";
}

TEST_F(SaveReliabilityTest, ASaveReadBackAfterARestartIsTheSameProfile) {
    testkit::FillSampleProfile(*contexts, 3);  // full size
    ForceFullSave();
    const Files saved = Snapshot();
    const std::string profile = platform::JsonUtility::ToJson(contexts->playerData()->CreateResourceData());

    Stop();
    t.Restart();
    Start();
    EXPECT_EQ(Snapshot(), saved);
    EXPECT_EQ(LoadedProfile(), profile);
}

}  // namespace
