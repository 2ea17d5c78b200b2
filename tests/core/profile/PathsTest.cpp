// The save set's paths under the persistent data folder, and the resource save's reader that
// tells a missing save from a damaged one.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "tests/support/TestFolder.h"

using namespace game;

namespace {

// Checks the file paths a save set uses under one persistent folder, including those that depend
// on the active location or an enum value's name. SetUp points the folder setting at a fresh test
// folder, and expected paths are built from that same root. The location lives in a shared
// context, so static state is reset after each test.
enum class TableKind : int32_t { None = 0, MergeShop = 16 };
// Makes the value names available at run time; the config path uses the name "MergeShop" and not
// the number 16.
PLATFORM_ENUM(TableKind, None, MergeShop)

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test_support::FreshTestFolder("core_profile_paths");
        root = dir.string();
        // Has to be set before a test asks for a path, or the paths would not start with root.
        platform::FileRoots::SetPersistentDataPath(root);
    }
    void TearDown() override {
        platform::StaticRegistry::ResetAll();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string root;
};

TEST_F(PathsTest, EveryFileOfTheSaveSetLiesUnderThePersistentFolder) {
    const std::pair<const std::string&, const char*> cases[] = {
        {Paths::CharactersDataFilePath(), "/Characters"}, {Paths::LogicDataFilePath(), "/Logic"},
        {Paths::EventsDataFilePath(), "/Events"},         {Paths::ResourceFilePath(), "/data"},
        {Paths::FBNeedToSave(), "/fbneedsave"},           {Paths::SessionFilePath(), "/SessionData"},
        {Paths::MergeFilePath(), "/MergeData"},           {Paths::StatisticsPath(), "/Statistics"},
        {Paths::ConfigDirPath(), "/Configs"},             {Paths::PlayerDataMetaPath(), "/PlayerDataMeta"},
        {Paths::AutoTestLogs(), "/AutoTestLogs"},         {Paths::AutoTestSaves(), "/Saves/"},
    };
    // The names are compared exactly, including the closing slash that only AutoTestSaves has,
    // which lets a file name be appended directly.
    for (const auto& [path, name] : cases) EXPECT_EQ(path, root + name);
    // Compares whole vectors, so the order and letter case of the world files count too.
    EXPECT_EQ(Paths::WorldDataFilePaths(),
              (std::vector<std::string>{root + "/World_Mansion", root + "/World_beach", root + "/World_Cellar",
                                        root + "/World_AutoTest"}));
    // Takes the file name with its "World_" prefix, while the active location is given without it,
    // as "beach".
    EXPECT_EQ(Paths::GetPathForLocation("World_beach"), root + "/World_beach");
}

TEST_F(PathsTest, TheWorldSaveFollowsTheActiveLocationAndStartsAtTheMansion) {
    EXPECT_EQ(Paths::WorldDataFilePath(), root + "/World_Mansion");
    Contexts::sharedInstance()->playerData()->ReplaceActiveLocation("beach");
    // The path is worked out from the context on each call, so the change shows at once.
    EXPECT_EQ(Paths::WorldDataFilePath(), root + "/World_beach");
}

TEST_F(PathsTest, AConfigPathCreatesTheCacheFolderAndIsNamedAfterTheType) {
    // Asking for a config path has a side effect: the folder is absent before the first call and
    // present after it.
    EXPECT_FALSE(platform::Directory::Exists(root + "/Configs"));
    EXPECT_EQ(Paths::GetPathForConfig(TableKind::MergeShop), root + "/Configs/MergeShop");
    EXPECT_TRUE(platform::Directory::Exists(root + "/Configs"));
    // The second call finds the folder already there, and the zero value gets a path like any
    // other.
    EXPECT_EQ(Paths::GetPathForConfig(TableKind::None), root + "/Configs/None");
}

}  // namespace
