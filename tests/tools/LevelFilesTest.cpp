// The editor's working folder: which files list as levels and which are skipped with what
// message, names that would lead outside the folder, the saved form of a level and of the play
// order, the play order file made on first read and its errors reaching the caller, and writes
// that fail part-way keeping the old file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelObject.h"
#include "platform/base/Exception.h"
#include "platform/files/FileFaults.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "tests/support/TestFolder.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/LevelsOrderData.h"

namespace {

namespace fs = std::filesystem;
using game::LevelObject;
using game::editor::LevelsDataManager;
using game::editor::LevelsOrderData;
using platform::LogType;

// Binary mode keeps the bytes as they lie on disk, so the exact text comparisons below hold on
// platforms that translate line ends. A file that can't be opened gives an empty string, the same
// as a zero-byte file; where the difference matters, check existence or size separately.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The parent folder must already exist, as a failed open is not
// reported here.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Every file of a folder with its bytes, to show that a pass wrote nothing.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Folders get no entry of their own, so an added empty folder does not change a snapshot,
    // while a stray file at any depth does. The iterator throws when the folder itself is missing.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Read(entry.path());
    return files;
}

// Builds a level that is ready to save: the design is allocated, so tests may write through
// LevelInfo at once, and the design and the level share one name. Whatever is not set here keeps
// its default, which the tests of saved text rely on.
LevelObject Level(const std::string& name, const std::string& path = "") {
    LevelObject level;
    level.LevelInfo = platform::MakeRef<game::LevelDesign>();
    level.LevelInfo->Name = name;
    level.Path = path;
    level.Name = name;
    return level;
}

// The tests call static functions of LevelsDataManager, which work through the current instance.
// Constructing the fixture makes its own manager that instance, so a test steers the calls by
// changing the folder string and reads the outcome from the captured log.
class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The working folder is one level below the root, which leaves room beside it for files
        // that the manager must not reach.
        root = test_support::FreshTestFolder("level_files");
        folder = (root / "levels").string();
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The faults are set through static functions and would outlast the fixture object, so
        // they are cleared here even when a test ends early.
        platform::FileFaults::Clear();
    }

    // The fixture folder of the editor's sample levels, copied: tests never write in content/.
    void CopyFixtureFolder() {
        const char* source = std::getenv("MORV_SOURCE_DIR");
        // The target already exists, so the contents of the source land directly in it rather than
        // in a nested folder.
        fs::copy(fs::path(source ? source : ".") / "content/editor/levels", folder, fs::copy_options::recursive);
    }
    fs::path In(const std::string& name) const { return fs::path(folder) / name; }

    fs::path root;
    // Declared before the manager, whose callback returns it. Assigning a new value in the middle
    // of a test redirects the next call, and an empty string stands for no folder chosen.
    std::string folder;
    // Reads the test's folder at every call, as the editor's state would be read.
    LevelsDataManager manager{[this] { return folder; }};
    platform::LogCapture log;
};

TEST_F(LevelFiles, TheListingTakesTheLevelFilesDirectlyInTheFolderAndSkipsTheRestWithTheirMessage) {
    CopyFixtureFolder();
    // Sub-folders are not entered, nor is a folder whose name looks like a level file.
    fs::create_directories(In("Sub"));
    Write(In("Sub/Inner.json"), R"({"LevelInfo":{"Name":"Inner"},"Path":"","Name":"Inner"})");
    fs::create_directories(In("Folder.json"));
    // Taken after the extra files and folders are in place, so that any later difference comes
    // from the listing.
    const auto before = Snapshot(folder);

    // A row with neither a listed name nor a message is a file passed over silently: its name must
    // not turn up in any error. Upper.JSON is such a row, which shows that the extension is
    // matched by case.
    struct Case {
        const char* file;
        const char* listedAs;  // none: not listed
        const char* logged;    // none: not even read
    };
    const Case cases[] = {
        {"Match3Sample.json", "Match3Sample", nullptr},
        {"MergeLevel.json", "MergeLevel", nullptr},
        {"Broken.json", nullptr, "Failed to load Broken.json\n"},
        {"NoName.json", nullptr, "Failed to load NoName.json. Name is empty!"},
        {"Escape.json", nullptr, "Failed to load Escape.json. Name is not a valid file name!"},
        {"Upper.JSON", nullptr, nullptr},
        {"LevelsOrder.json", nullptr, nullptr},
        {"DifficultyTweakData.json", nullptr, nullptr},
        {"notes.txt", nullptr, nullptr},
    };
    const auto levels = LevelsDataManager::GrabAllLevels();

    // Other fixture files may lie in the folder; the listing is checked for the ones known here.
    std::map<std::string, platform::Ref<LevelObject>> byName;
    // Filled in the order of the listing, not of the table, and a level listed twice would appear
    // twice. The map by name would hide both.
    std::vector<std::string> listedKnown;
    for (const auto& level : levels) {
        ASSERT_TRUE(level);
        byName[level->Name] = level;
        for (const Case& c : cases)
            if (c.listedAs && level->Name == c.listedAs) listedKnown.push_back(level->Name);
    }
    EXPECT_EQ(listedKnown, (std::vector<std::string>{"Match3Sample", "MergeLevel"})) << "in listing order";
    EXPECT_EQ(byName.count("Inner"), 0u);
    EXPECT_EQ(byName.count("Upper"), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.logged)
            EXPECT_EQ(log.CountContaining(LogType::Error, c.logged), 1) << log.Dump();
        else
            EXPECT_FALSE(log.Contains(LogType::Error, c.file)) << log.Dump();
    }
    // Checked first because operator[] on the map would insert a null reference for a missing
    // name, and the next line dereferences it.
    ASSERT_TRUE(byName.count("Match3Sample"));
    const LevelObject& m3 = *byName["Match3Sample"];
    EXPECT_EQ(m3.Path, "Match-3/Samples");
    ASSERT_TRUE(m3.LevelInfo);
    EXPECT_FALSE(m3.LevelInfo->slots.empty());
    EXPECT_EQ(byName["MergeLevel"]->Path, "Merge");
    EXPECT_EQ(Snapshot(folder), before) << "listing writes nothing";
}

TEST_F(LevelFiles, ALevelFileThatCannotBeUsedIsLoggedWithItsReasonAndGivesNone) {
    // Each message is what follows "Failed to load " and the file name. For F.json and this reason
    // the whole line is "Failed to load F.json. Incorrect json!".
    const std::string incorrect = ". Incorrect json!";
    const std::string empty = ". Name is empty!";
    const std::string invalid = ". Name is not a valid file name!";
    const std::string error = "\n";  // followed by the error's message
    // One character over the limit: 201 is refused here, while a name of 200 is saved and read
    // back in the test of stored names. It must outlive the table below, which keeps only a
    // pointer to its text.
    const std::string tooLong = R"({"Name":")" + std::string(201, 'a') + R"("})";
    struct Case {
        const char* name;
        std::string fileName;
        const char* text;  // none: no such file
        std::string message;
    };
    // The backslash and control character rows use JSON escapes, so the name is judged after
    // parsing. The row for ../F.json has no file behind it, yet expects the invalid name message
    // and not a read error: the requested file name is checked before anything is opened.
    const std::vector<Case> cases = {
        {"a zero-byte file", "F.json", "", incorrect},
        {"white space only", "F.json", " \n\t", incorrect},
        {"an empty object", "F.json", "{}", empty},
        {"a design without a name", "F.json", R"({"LevelInfo":{"Name":"F"},"Path":"","Name":""})", empty},
        {"text that is not JSON", "F.json", "level one", error},
        {"JSON cut short", "F.json", R"({"LevelInfo":{"Name":"F")", error},
        {"JSON that is not an object", "F.json", "[1,2]", error},
        {"a file that is not there", "Missing.json", nullptr, error},
        {"a stored name going up", "F.json", R"({"Name":"../F"})", invalid},
        {"a stored name of two dots", "F.json", R"({"Name":".."})", invalid},
        {"a stored name with a slash", "F.json", R"({"Name":"a/F"})", invalid},
        {"a stored name with a backslash", "F.json", R"({"Name":"a\\F"})", invalid},
        {"a stored name with a leading dot", "F.json", R"({"Name":".F"})", invalid},
        {"a stored name with a control character", "F.json", R"({"Name":"F\u0007"})", invalid},
        {"a stored name of the play order", "F.json", R"({"Name":"LevelsOrder"})", invalid},
        {"a stored name of the difficulty settings", "F.json", R"({"Name":"DifficultyTweakData"})", invalid},
        {"a file name going up", "../F.json", nullptr, invalid},
        {"a stored name too long for a file", "F.json", tooLong.c_str(), invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row from an empty folder, so that F.json of the row before cannot answer for
        // this one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.text) Write(In(c.fileName), c.text);
        log.Clear();
        EXPECT_EQ(LevelsDataManager::LoadLevel(c.fileName), nullptr);
        const std::vector<std::string> errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << log.Dump();
        const std::string expected = "Failed to load " + c.fileName + c.message;
        // Only the start is compared, since the text of a parse or read error is not fixed here.
        // For F.json the known part is 22 characters with its line break, and the size check below
        // asks for something after it.
        EXPECT_EQ(errors[0].substr(0, expected.size()), expected);
        if (c.message == error) EXPECT_GT(errors[0].size(), expected.size()) << "the error's message follows";
        else EXPECT_EQ(errors[0], expected);
    }
}

TEST_F(LevelFiles, ALevelIsReadUnderTheNameStoredInsideWithOrWithoutAByteOrderMark) {
    // Names with dots, spaces and letters of other scripts are good file names.
    Write(In("Old name.json"), "\xEF\xBB\xBF" R"({"LevelInfo":{"Name":"x"},"Path":"A/B","Name":"Уровень 1.5"})");
    // Three names compete here: the file is "Old name", the design inside says "x" and the level's
    // own Name says "Уровень 1.5". The last one wins.
    const auto level = LevelsDataManager::LoadLevel("Old name.json");
    ASSERT_TRUE(level) << log.Dump();
    EXPECT_EQ(level->Name, "Уровень 1.5");
    EXPECT_EQ(level->Path, "A/B");
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();

    // Its next save goes to the file of its stored name, as UTF-8 without a mark.
    ASSERT_TRUE(LevelsDataManager::SaveLevel(*level));
    const std::string saved = Read(In("Уровень 1.5.json"));
    // Has to stop the test on an empty text, because front() on an empty string is undefined.
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front(), '{');
    EXPECT_NE(saved.find("\"Уровень 1.5\""), std::string::npos) << saved;

    // Names at the edges of the rules still read back from the files they saved: the longest
    // one, and one ending in a dot, whose file name holds "..".
    for (const std::string& name : {std::string(200, 'n'), std::string("Level 2.")}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(LevelsDataManager::SaveLevel(Level(name)));
        const auto back = LevelsDataManager::LoadLevel(name + ".json");
        ASSERT_TRUE(back) << log.Dump();
        EXPECT_EQ(back->Name, name);
    }
}

TEST_F(LevelFiles, ASavedLevelIsOneCompactObjectOfDesignPathAndName) {
    LevelObject level = Level("L1", "World/Forest");
    level.LevelInfo->movesCount = 25;
    ASSERT_TRUE(LevelsDataManager::SaveLevel(level));
    // Pins the order of members, the absence of white space and the default values, such as a
    // field of 12 by 9. Adding a member to the design or changing a default changes this text, and
    // with it every level file saved afterwards.
    EXPECT_EQ(Read(In("L1.json")),
              R"({"LevelInfo":{"Name":"L1","colorsToGenerate":[],"LevelProbabilityInfo":{"Probabilities":[]},)"
              R"("movesCount":25,"extensions":[],"fieldSize":{"x":12,"y":9},"goals":[],"parameters":[],"slots":[],)"
              R"("RulePrefabName":""},"Path":"World/Forest","Name":"L1"})");

    // Saving replaces the whole file; the level reads back as written.
    level.LevelInfo->movesCount = 7;
    level.Path.clear();
    // The second text is 13 bytes shorter than the first: 12 for the cleared path and one for 7 in
    // place of 25. Overwriting in place without truncating would leave a tail of the old text and
    // break the read below.
    ASSERT_TRUE(LevelsDataManager::SaveLevel(level));
    const auto back = LevelsDataManager::LoadLevel("L1.json");
    ASSERT_TRUE(back && back->LevelInfo);
    // Comparing the serialized designs covers every member that is saved, without naming them one
    // by one.
    EXPECT_EQ(back->LevelInfo->ToJson(), level.LevelInfo->ToJson());
    EXPECT_EQ(back->Path, "");

    // Removing goes by name; a file that is already gone is no error.
    EXPECT_TRUE(LevelsDataManager::RemoveLevel(level));
    EXPECT_FALSE(fs::exists(In("L1.json")));
    EXPECT_TRUE(LevelsDataManager::RemoveLevel(level));
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST_F(LevelFiles, ANameThatWouldLeadOutsideTheFolderOrOverItsOwnFilesIsNeitherWrittenNorDeleted) {
    // A file beside the working folder, which a name going up would reach.
    const fs::path victim = root / "Victim.json";
    Write(victim, "kept");
    // The contents are deliberately not JSON, so any rewrite by the manager would show in the
    // snapshot.
    Write(In("LevelsOrder.json"), "order");
    Write(In("DifficultyTweakData.json"), "tweaks");
    const auto before = Snapshot(folder);
    // Removing a level whose file is absent normally answers true, so the false expected below for
    // names such as ".hidden" shows that the name is refused before the disk is consulted.
    for (const char* name : {"../Victim", "..", "a/b", "a\\b", ".hidden", "bell\a", "", "LevelsOrder", "DifficultyTweakData"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(LevelsDataManager::SaveLevel(Level(name)));
        EXPECT_FALSE(LevelsDataManager::RemoveLevel(Level(name)));
        EXPECT_EQ(log.Count(LogType::Error), 2) << log.Dump();
    }
    // The victim lies outside the snapshot's folder and needs its own check.
    EXPECT_EQ(Read(victim), "kept");
    EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(LevelFiles, AFailedWriteKeepsTheOldFileAndAnswersFalse) {
    ASSERT_TRUE(LevelsDataManager::SaveLevel(Level("L1")));
    const std::string level = Read(In("L1.json"));
    LevelsOrderData order;
    order.Levels.push_back({1, true, "L1", ""});
    ASSERT_TRUE(LevelsDataManager::SaveLevelsOrder(order));
    const std::string orderText = Read(In("LevelsOrder.json"));
    const auto before = Snapshot(folder);

    LevelObject changed = Level("L1", "Moved");
    changed.LevelInfo->movesCount = 99;
    // Left empty so that it differs from the stored order; if a write got through, the snapshot
    // would show it.
    LevelsOrderData changedOrder;
    struct Fault {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*arm)();
    };
    // Each fault is armed once and must stop both saves that follow, which is why the rename row
    // passes 2. The 20 bytes are below even the shorter text, the empty order of 60 bytes, so
    // neither save can finish before the fault strikes.
    const Fault faults[] = {
        {"the disk fills part-way", [] { platform::FileFaults::FailAfterBytes(20); }},
        {"nothing can be written", [] { platform::FileFaults::FailAfterBytes(0); }},
        {"the rename fails", [] { platform::FileFaults::FailRenames(2); }},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        log.Clear();
        f.arm();
        EXPECT_FALSE(LevelsDataManager::SaveLevel(changed));
        EXPECT_FALSE(LevelsDataManager::SaveLevelsOrder(changedOrder));
        // Cleared before the checks, so that no fault carries over into the next row or the load
        // at the end.
        platform::FileFaults::Clear();
        EXPECT_EQ(log.CountContaining(LogType::Error, "Failed to save level L1\n"), 1) << log.Dump();
        EXPECT_EQ(log.CountContaining(LogType::Error, "Failed to save the levels order\n"), 1) << log.Dump();
        EXPECT_EQ(Snapshot(folder), before) << "old files whole, no temporary file left";
    }
    const auto back = LevelsDataManager::LoadLevel("L1.json");
    ASSERT_TRUE(back);
    // 30 is the default of the level saved first; 99 would mean that a failed save had reached the
    // file.
    EXPECT_EQ(back->LevelInfo->movesCount, 30);
    EXPECT_EQ(Read(In("L1.json")), level);
    EXPECT_EQ(Read(In("LevelsOrder.json")), orderText);
}

TEST_F(LevelFiles, AMissingOrderFileIsCreatedEmptyAndReadsAsAnEmptyOrder) {
    const auto order = LevelsDataManager::GrabLevelsOrder();
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->Levels.empty());
    // The record is null for an order read from an empty file, even though saving a default order
    // writes it as an object. Code that takes an order from here must test the pointer before
    // following it.
    EXPECT_EQ(order->BoostersTutorInfo, nullptr);
    ASSERT_TRUE(fs::exists(In("LevelsOrder.json")));
    // The new file stays at zero bytes rather than getting an empty JSON object, so a reader has
    // to accept empty text as a valid order.
    EXPECT_EQ(fs::file_size(In("LevelsOrder.json")), 0u);
    // Read again, the empty file is an empty order still.
    EXPECT_TRUE(LevelsDataManager::GrabLevelsOrder()->Levels.empty());
    EXPECT_EQ(fs::file_size(In("LevelsOrder.json")), 0u);

    // A new order is written with its booster record present.
    ASSERT_TRUE(LevelsDataManager::SaveLevelsOrder(LevelsOrderData{}));
    EXPECT_EQ(Read(In("LevelsOrder.json")), R"({"Levels":[],"BoostersTutorInfo":{"BoostersUnlockInfos":[]}})");
}

TEST_F(LevelFiles, ThePlayOrderKeepsItsMembersInOrderAndItsHardnessMarks) {
    CopyFixtureFolder();
    const auto order = LevelsDataManager::GrabLevelsOrder();
    ASSERT_EQ(order->Levels.size(), 2u);
    EXPECT_EQ(order->Levels[1].Name, "Match3Sample");
    EXPECT_EQ(order->Levels[1].Number, 2);
    EXPECT_TRUE(order->Levels[1].isHard);
    EXPECT_EQ(order->Levels[1].Path, "Hard");
    ASSERT_TRUE(order->BoostersTutorInfo);
    ASSERT_EQ(order->BoostersTutorInfo->BoostersUnlockInfos.size(), 1u);
    EXPECT_EQ(order->BoostersTutorInfo->BoostersUnlockInfos[0].type, game::M3BoosterType::Glove);

    // Read before the save, which writes to the same file.
    const std::string fixture = Read(In("LevelsOrder.json"));
    ASSERT_TRUE(LevelsDataManager::SaveLevelsOrder(*order));
    EXPECT_EQ(Read(In("LevelsOrder.json")), fixture) << "read and written unchanged";
    // Booster types are stored as numbers: Glove, checked above, is the 2 in this text.
    // Renumbering M3BoosterType would change the meaning of saved orders.
    EXPECT_EQ(fixture,
              R"({"Levels":[{"Number":1,"isHard":false,"Name":"MergeLevel","Path":""},)"
              R"({"Number":2,"isHard":true,"Name":"Match3Sample","Path":"Hard"}],)"
              R"("BoostersTutorInfo":{"BoostersUnlockInfos":[{"type":2,"unlockOnLevel":2}]}})");
}

TEST_F(LevelFiles, TheOrderFilesErrorsReachTheCallerAndLeaveTheFileAlone) {
    // The editor's folder check relies on these to refuse a folder it cannot use.
    Write(In("LevelsOrder.json"), R"({"Levels":[{"Number":1,)");
    // Unlike LoadLevel, which logs and returns null, reading the order throws. Text cut short is
    // also not treated like an empty file: it is neither read as an empty order nor replaced.
    EXPECT_THROW(LevelsDataManager::GrabLevelsOrder(), platform::JsonError);
    EXPECT_EQ(Read(In("LevelsOrder.json")), R"({"Levels":[{"Number":1,)");

    folder = (root / "no such folder").string();
    // The order file is made on first read only inside an existing folder; the folder itself is
    // not created.
    EXPECT_THROW(LevelsDataManager::GrabLevelsOrder(), platform::IoError);
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(LevelFiles, EveryCallReadsTheFolderOfTheStateAsItIsNow) {
    CopyFixtureFolder();
    EXPECT_EQ(LevelsDataManager::Instance(), &manager);
    EXPECT_FALSE(LevelsDataManager::GrabAllLevels().empty());

    // Nothing is cached: a file changed on disk reads changed.
    auto level = LevelsDataManager::LoadLevel("MergeLevel.json");
    ASSERT_TRUE(level);
    // Changes only the copy in memory. The file is then written around the manager, so the new
    // path can come back only from a fresh read of the disk.
    level->Path = "Elsewhere";
    Write(In("MergeLevel.json"), platform::JsonUtility::ToJson(*level));
    EXPECT_EQ(LevelsDataManager::LoadLevel("MergeLevel.json")->Path, "Elsewhere");

    // A folder that does not exist lists nothing.
    folder = (root / "no such folder").string();
    // A missing folder is quiet here, whereas reading the order from the same folder throws.
    EXPECT_TRUE(LevelsDataManager::GrabAllLevels().empty());

    // No folder chosen: nothing lists, the order is empty, and nothing is written at the root.
    folder.clear();
    log.Clear();
    EXPECT_TRUE(LevelsDataManager::GrabAllLevels().empty());
    EXPECT_TRUE(LevelsDataManager::GrabLevelsOrder()->Levels.empty());
    EXPECT_EQ(LevelsDataManager::LoadLevel("MergeLevel.json"), nullptr);
    EXPECT_FALSE(LevelsDataManager::SaveLevel(Level("L1")));
    EXPECT_FALSE(LevelsDataManager::RemoveLevel(Level("L1")));
    EXPECT_FALSE(LevelsDataManager::SaveLevelsOrder(LevelsOrderData{}));
    // Six calls were made since the log was cleared. The load, the two saves and the removal fail,
    // which accounts for the four messages; the two reads above them just answer with empty
    // results.
    EXPECT_EQ(log.CountContaining(LogType::Error, "no working folder is chosen"), 4) << log.Dump();

    // A new manager takes over; without a state every call has no folder.
    {
        LevelsDataManager other(nullptr);
        EXPECT_EQ(LevelsDataManager::Instance(), &other);
        // Points back at the folder that holds the sample levels, so the empty listing can come
        // only from the new manager having no state to ask.
        folder = (root / "levels").string();
        EXPECT_TRUE(LevelsDataManager::GrabAllLevels().empty());
    }
    // Destroying the newer manager leaves no instance at all; the fixture's manager does not get
    // its place back, although it is still alive.
    EXPECT_EQ(LevelsDataManager::Instance(), nullptr);
}

TEST_F(LevelFiles, TheBoosterOfALevelIsTheFirstEntryUnlockingOnIt) {
    using game::M3BoosterType;
    // Builds an order that has a booster record even for an empty list, which keeps that row
    // distinct from the one with no record.
    const auto unlocks = [](std::vector<std::pair<M3BoosterType, int>> entries) {
        LevelsOrderData order;
        order.BoostersTutorInfo = platform::MakeRef<game::BoostersUnlockInfo>();
        for (const auto& [type, level] : entries) order.BoostersTutorInfo->BoostersUnlockInfos.push_back({type, level});
        return order;
    };
    struct Case {
        const char* name;
        LevelsOrderData order;
        int level;
        std::optional<M3BoosterType> expected;
    };
    // The match is exact: with unlocks on 3 and 5, level 4 gives nothing rather than the nearest
    // earlier booster. When two entries share level 5, the one earlier in the list wins.
    const Case cases[] = {
        {"the second of two", unlocks({{M3BoosterType::Sling, 3}, {M3BoosterType::Glove, 5}}), 5, M3BoosterType::Glove},
        {"the first of two", unlocks({{M3BoosterType::Sling, 3}, {M3BoosterType::Glove, 5}}), 3, M3BoosterType::Sling},
        {"none on that level", unlocks({{M3BoosterType::Sling, 3}, {M3BoosterType::Glove, 5}}), 4, std::nullopt},
        {"two on one level", unlocks({{M3BoosterType::Bedokur, 5}, {M3BoosterType::Glove, 5}}), 5, M3BoosterType::Bedokur},
        {"an empty list", unlocks({}), 5, std::nullopt},
        {"no booster record", LevelsOrderData{}, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = c.order.GetBoosterUnlockInfo(c.level);
        // Must stop the test on a mismatch, since the expected value is dereferenced below
        // whenever a result is present.
        ASSERT_EQ(info.has_value(), c.expected.has_value());
        if (info) {
            EXPECT_EQ(info->type, *c.expected);
            EXPECT_EQ(info->unlockOnLevel, c.level);
        }
    }
}

}  // namespace
