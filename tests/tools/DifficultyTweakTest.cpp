// The difficulty tweak file of the editor's working folder and the window that edits its gifts:
// reading and writing the file (missing, empty, broken, no folder), the window's rows over the
// sample editor, the edits' clamps and scaling, that each change is written at once, and what a
// save keeps of the file. Golden: tests/data/editor/tweak_window.json (MORV_UPDATE_GOLDEN=1
// rewrites it).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/data/LevelObject.h"
#include "match3/rules/DifficultyTweakData.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/support/TestFolder.h"
#include "tests/tools/EditorScenes.h"
#include "tools/editor/DifficultyTweakDataManager.h"
#include "tools/editor/DifficultyTweakerWindow.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/UIController.h"

namespace editor_test {
namespace {

using game::BonusGiftData;
using game::DifficultyTweakData;
using game::ElementProbabilityData;
using game::editor::BonusesGiftEntry;
using game::editor::DifficultyTweakDataManager;
using game::editor::DifficultyTweakerWindow;
using game::editor::ElementProbabilityEntry;
using platform::LogType;

// Without the variable the path is taken from the working directory, so the tests then have to be
// started in the source root.
std::string SourcePath(const std::string& relative) {
    const char* root = std::getenv("MORV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

// Binary mode keeps line ends as they are, since the texts are compared byte for byte. A file that
// cannot be opened gives an empty string and no error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The stream is a temporary and closes at the end of the statement, so
// the text is on disk when the function returns.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Text that does not read gives the defaults, so a test that uses this on saved text has to expect
// values that differ from the defaults to notice a bad file.
DifficultyTweakData Parsed(const std::string& text) {
    auto read = platform::JsonUtility::FromJson<DifficultyTweakData>(text);
    return read ? *read : DifficultyTweakData{};
}

// ---- the file alone ----

class TweakFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Load and Save are static and find their folder through the manager a test constructs, so
        // this state is cleared before and after each test; otherwise one test could work in the
        // folder of another.
        platform::StaticRegistry::ResetAll();
        folder = test_support::FreshTestFolder("tweak_file").string();
        file = folder + "/DifficultyTweakData.json";
    }
    void TearDown() override { platform::StaticRegistry::ResetAll(); }

    std::string folder;
    std::string file;
    platform::LogCapture log;
};

TEST_F(TweakFileTest, ReadsTheFixedFileAndGivesDefaultsWhenThereIsNothingToRead) {
    // Has to exist before Load or Save is called, as it supplies the folder they use. The folder
    // is given as a function, which the test below uses to give none.
    DifficultyTweakDataManager manager([this] { return folder; });
    // Missing: created empty, read as the defaults; the name asked for plays no part.
    const DifficultyTweakData missing = DifficultyTweakDataManager::Load("SomethingElse");
    EXPECT_TRUE(missing.BonusGifts.empty());
    EXPECT_TRUE(missing.OnlyOddAttempts);
    EXPECT_EQ(missing.StartingLevelNumber, 25);
    EXPECT_EQ(missing.MaxSpawnCount, 3);
    ASSERT_TRUE(std::filesystem::exists(file));
    // Loading creates the file but writes no defaults into it, so an empty file is a normal state
    // that must read without an error.
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder + "/SomethingElse.json"));

    WriteText(file, "  \n");
    // Comparing the JSON of both records covers every member that is written, without naming them
    // one by one.
    EXPECT_EQ(platform::JsonUtility::ToJson(DifficultyTweakDataManager::Load("x")),
              platform::JsonUtility::ToJson(DifficultyTweakData{}));

    const std::string fixture = ReadText(SourcePath("content/editor/levels/DifficultyTweakData.json"));
    WriteText(file, fixture);
    const DifficultyTweakData read = DifficultyTweakDataManager::Load("x");
    ASSERT_EQ(read.BonusGifts.size(), 1u);
    EXPECT_EQ(read.BonusGifts[0].Bonuses.size(), 2u);
    // Checked once at the end, so it covers the missing, the blank and the filled file together:
    // none of the three may log an error.
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

// An empty folder name means that no folder is chosen. Load then gives the defaults, while Save
// reports failure, and no file may appear in a fallback place such as the test's folder.
TEST_F(TweakFileTest, WithoutFolderNothingIsReadOrWritten) {
    DifficultyTweakDataManager manager([] { return std::string(); });
    EXPECT_TRUE(DifficultyTweakDataManager::Load("DifficultyTweakData").BonusGifts.empty());
    EXPECT_FALSE(DifficultyTweakDataManager::Save(DifficultyTweakData{}, "DifficultyTweakData"));
    EXPECT_TRUE(log.Contains(LogType::Error, "no working folder"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(TweakFileTest, SaveWritesIndentedJsonUnderItsNameAndRefusesNamesOutsideTheFolder) {
    DifficultyTweakDataManager manager([this] { return folder; });
    const std::string fixture = ReadText(SourcePath("content/editor/levels/DifficultyTweakData.json"));
    ASSERT_TRUE(DifficultyTweakDataManager::Save(Parsed(fixture), "DifficultyTweakData"));
    // The fixture's form, four spaces deep, but for how a whole number is written.
    std::string expected = fixture.substr(0, fixture.find_last_not_of("\n") + 1);
    expected.replace(expected.find("1.0"), 3, "1");
    EXPECT_EQ(ReadText(file), expected);
    // Save uses the name it is given, unlike Load, which reads the fixed file whatever name is
    // asked for.
    ASSERT_TRUE(DifficultyTweakDataManager::Save(DifficultyTweakData{}, "Copy"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/Copy.json"));

    // The names cover a step to the parent, both kinds of path separator, no name and a leading
    // dot. Each must be refused before a path is built from it.
    for (const std::string name : {"../Outside", "a/b", "a\\b", "", ".hidden"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(DifficultyTweakDataManager::Save(DifficultyTweakData{}, name));
        EXPECT_TRUE(log.Contains(LogType::Error, "is not a valid file name"));
    }
    // The first name would have landed here, one level above the test's folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).parent_path() / "Outside.json"));
}

// A file that does not read gives the defaults with the reader's message, and is kept beside the
// file before a save replaces it; the levels listing passes over the copy.
TEST_F(TweakFileTest, BrokenFileIsLoggedAndKeptBesideTheSaveThatReplacesIt) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The first text is cut off. The others are valid JSON of the wrong shape: the root, one
    // member, or one element of the gift list. In the third, MaxSpawnCount 4 is readable, yet the
    // result must have the default 3: a file is taken whole or not at all.
    const std::vector<Case> cases = {
        {"malformed", R"({"BonusGifts": [ {"MovesLeft": 3,)"},
        {"not an object", "[1, 2]"},
        {"a value of the wrong kind", R"({"StartingLevelNumber": "forty", "MaxSpawnCount": 4})"},
        {"a gift of the wrong kind", R"({"BonusGifts": [7]})"},
    };
    DifficultyTweakDataManager manager([this] { return folder; });
    // Looks at the same folder as the tweak manager, to see whether the tweak file or its copy is
    // mistaken for a level.
    game::editor::LevelsDataManager levels([this] { return folder; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy left by the case before, so that the one found below was made in this
        // case.
        std::filesystem::remove(file + ".broken");
        WriteText(file, c.text);
        log.Clear();
        const DifficultyTweakData read = DifficultyTweakDataManager::Load("DifficultyTweakData");
        EXPECT_EQ(platform::JsonUtility::ToJson(read), platform::JsonUtility::ToJson(DifficultyTweakData{}));
        const auto errors = log.Texts(LogType::Error);
        // One broken file gives one message, not one for each member that fails.
        ASSERT_EQ(errors.size(), 1u) << log.Dump();
        // A search limited to position 0 tests that the message starts with this prefix; the
        // length check below then makes sure that the reader's own reason follows it.
        EXPECT_EQ(errors[0].rfind("Failed to parse DifficultyTweakData. ", 0), 0u) << errors[0];
        EXPECT_GT(errors[0].size(), std::string("Failed to parse DifficultyTweakData. ").size());

        ASSERT_TRUE(DifficultyTweakDataManager::Save(read, "DifficultyTweakData"));
        // The copy holds the text from before the save, byte for byte, so hand-made edits with a
        // typing mistake are not lost when the defaults replace them.
        EXPECT_EQ(ReadText(file + ".broken"), c.text);
        EXPECT_TRUE(log.Contains(LogType::Warning, "kept as DifficultyTweakData.json.broken")) << log.Dump();
        EXPECT_TRUE(levels.GrabAllLevels().empty());
        // The file reads now; a further save keeps the copy as it is.
        WriteText(file + ".broken", "earlier");
        ASSERT_TRUE(DifficultyTweakDataManager::Save(read, "DifficultyTweakData"));
        EXPECT_EQ(ReadText(file + ".broken"), "earlier");
    }
}

// ---- the window over the sample editor ----

class TweakWindowTest : public EditorScenes {
protected:
    // Uses EXPECT and not ASSERT, as the fatal form needs a function that returns void. The window
    // is looked up before it is shown: it is part of the scene and is only hidden until then.
    DifficultyTweakerWindow& OpenWindow() {
        OpenSampleEditor();
        auto* window = dynamic_cast<DifficultyTweakerWindow*>(
            game::editor::UIController::Instance()->_difficultyTweakerWindow.Get());
        EXPECT_NE(window, nullptr);
        game::editor::UIController::Instance()->ShowDifficultyTweakerWindow();
        EXPECT_TRUE(window->gameObject()->activeInHierarchy());
        return *window;
    }
    std::string File() const { return folder + "/DifficultyTweakData.json"; }

    // The catalogue's bomb chips by their keys, in catalogue order.
    static std::vector<std::string> BombNames() {
        std::vector<std::string> names;
        // What counts as a bomb is decided by the chip's type and not by its name. Catalogue
        // entries without a chip are passed over.
        for (const auto& [name, chip] : LevelEditor::ChipInfo())
            if (chip && dynamic_cast<game::IBomb*>(chip.Get())) names.push_back(name);
        return names;
    }
};

TEST_F(TweakWindowTest, MissingFileShowsOneEmptyGiftOfEveryBombChip) {
    DifficultyTweakerWindow& window = OpenWindow();
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(std::filesystem::file_size(File()), 0u);
    // The file stores no gift, but the window shows one blank gift, so there is something to edit.
    ASSERT_EQ(window.Entries().size(), 1u);
    const BonusesGiftEntry& gift = *window.Entries()[0];
    EXPECT_EQ(gift._movesLeftInput->text(), "0");
    EXPECT_EQ(gift._maxSpawnCountInput->text(), "3");

    const std::vector<std::string> bombs = BombNames();
    // Guards the comparison below: with an empty catalogue both lists would be empty and equal.
    ASSERT_GE(bombs.size(), 3u);
    std::vector<std::string> shown;
    for (const auto& row : gift.BonusProbabilities) {
        shown.push_back(row->Name());
        EXPECT_EQ(row->_countInput->text(), "0");
        // Probabilities are shown with three decimals, whatever the stored value.
        EXPECT_EQ(row->_probabilityLabel->text(), "0.000");
        EXPECT_TRUE(row->_icon->sprite) << row->Name();
        ASSERT_TRUE(row->Element());
        EXPECT_NE(dynamic_cast<game::IBomb*>(row->Element().Get()), nullptr);
    }
    EXPECT_EQ(shown, bombs);
    // Simple chips are no bonus.
    for (const std::string& name : shown) EXPECT_EQ(name.find("SimpleChip"), std::string::npos);
    // Nothing is written until something changes.
    EXPECT_EQ(std::filesystem::file_size(File()), 0u);
}

// Each edit of one gift over the fixture file: what is stored and whether the file is written.
// A written file loses the marker put after it, so a write that should not happen shows.
TEST_F(TweakWindowTest, EditsAreClampedScaledAndWrittenAtOnceOnlyWhenTheyChangeSomething) {
    // The fixture is changed to values unlike the defaults, such as 40 for the default 25 and
    // false for true. A save that rebuilt the record from the visible fields alone would put the
    // defaults back and fail the checks at the end.
    DifficultyTweakData stored = Parsed(ReadText(SourcePath("content/editor/levels/DifficultyTweakData.json")));
    stored.OnlyOddAttempts = false;
    stored.StartingLevelNumber = 40;
    stored.MaxSpawnCount = 6;
    stored.BonusGifts[0].AttemptsBeforeActivation = 7;
    stored.BonusGifts[0].Bonuses[1].Probability = 0.2f;
    // A chip the catalogue does not know, with a count above the clamp of 9 and a probability
    // above 1. It must come through the saves as it is, since no step edits its row.
    ElementProbabilityData unknown;
    unknown.Name = "NoSuchChip";
    unknown.Count = 12;
    unknown.Probability = 3.5f;
    stored.BonusGifts[0].Bonuses.push_back(unknown);
    BonusGiftData second;
    second.MovesLeft = 14;  // beyond the clamp: shown and kept as stored
    second.AttemptsBeforeActivation = 2;
    stored.BonusGifts.push_back(second);
    // Written before the window opens, because the window fills its rows from the file when it is
    // shown.
    WriteText(File(), platform::JsonUtility::ToJson(stored, true));

    DifficultyTweakerWindow& window = OpenWindow();
    ASSERT_EQ(window.Entries().size(), 2u);
    BonusesGiftEntry& gift = *window.Entries()[0];
    ASSERT_EQ(gift.BonusProbabilities.size(), 3u);
    EXPECT_EQ(window.Entries()[1]->_movesLeftInput->text(), "14");
    EXPECT_EQ(gift.BonusProbabilities[0]->Name(), "HorizontalBomb");
    EXPECT_EQ(gift.BonusProbabilities[0]->_probabilityLabel->text(), "1.000");
    // The unknown chip still has a row, without element and icon. Dropping the row would drop its
    // entry from the next save.
    EXPECT_FALSE(gift.BonusProbabilities[2]->Element());
    EXPECT_FALSE(gift.BonusProbabilities[2]->_icon->sprite);

    using Pick = std::function<platform::InputField&()>;
    const Pick moves = [&]() -> platform::InputField& { return *gift._movesLeftInput; };
    const Pick spawn = [&]() -> platform::InputField& { return *gift._maxSpawnCountInput; };
    const Pick count = [&]() -> platform::InputField& { return *gift.BonusProbabilities[1]->_countInput; };
    const Pick probability = [&]() -> platform::InputField& { return *gift.BonusProbabilities[1]->_probabilityLabel; };
    struct Step {
        const char* what;
        Pick input;
        std::string text;
        bool writes;
    };
    // The steps build on each other. Typing 12 stores 9, so 9 changes nothing and must not write.
    // Probability 5 is stored as 0.5, so 0.5 is again no change. Text that is no number, is not
    // finite or does not fit a float, like 1e60, leaves the value as it was.
    const std::vector<Step> steps = {
        {"moves 12 is clamped", moves, "12", true},
        {"moves 9 again", moves, "9", false},
        {"moves not a number", moves, "abc", false},
        {"moves empty", moves, "", false},
        {"moves not an integer", moves, "2.5", false},
        {"spawn below 0", spawn, "-4", true},
        {"count 5", count, "5", true},
        {"count 40 is clamped", count, "40", true},
        {"count not a number", count, "x1", false},
        {"probability 5 is scaled", probability, "5", true},
        {"probability 0.5 again", probability, "0.5", false},
        {"probability infinite", probability, "Infinity", false},
        {"probability not a number", probability, "NaN", false},
        {"probability overflows", probability, "1e60", false},
        {"probability text", probability, "abc", false},
        {"probability negative", probability, "-1", true},
        {"probability 150 is scaled", probability, "150", true},
    };
    // Whitespace after the JSON does not stop the file from being read, so the marker can stay in
    // place through steps that write nothing.
    const std::string marker = "\n \n";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        WriteText(File(), ReadText(File()) + marker);
        game::editor::EditTypeInto(step.input(), step.text);
        const std::string text = ReadText(File());
        // A save replaces the whole text, so the marker at the end is gone. The length is tested
        // first because the subtraction would wrap around on a shorter text and substr would
        // throw.
        const bool written = text.size() < marker.size() || text.substr(text.size() - marker.size()) != marker;
        EXPECT_EQ(written, step.writes);
        // Text typed stays as typed.
        EXPECT_EQ(step.input().text(), step.text);
    }
    EXPECT_EQ(gift.MovesLeft(), 9);
    // The -4 typed as the spawn count was raised to 0, the lower bound.
    EXPECT_EQ(gift.MaxSpawnCount(), 0);
    EXPECT_EQ(gift.BonusProbabilities[1]->Count(), 9);
    // The last step typed 150, which is scaled to 0.15: the digits move behind the decimal point,
    // as 5 became 0.5. The comparison allows for float rounding.
    EXPECT_NEAR(gift.BonusProbabilities[1]->Probability(), 0.15f, 1e-6f);

    // The last step wrote the file, so this is the state after all edits, without a marker.
    const DifficultyTweakData saved = Parsed(ReadText(File()));
    EXPECT_FALSE(saved.OnlyOddAttempts);
    EXPECT_EQ(saved.StartingLevelNumber, 40);
    EXPECT_EQ(saved.MaxSpawnCount, 6);
    ASSERT_EQ(saved.BonusGifts.size(), 2u);
    const BonusGiftData& first = saved.BonusGifts[0];
    EXPECT_EQ(first.MovesLeft, 9);
    EXPECT_EQ(first.MaxSpawnCount, 0);
    // No step touched this member. It is kept because an edit changes the loaded gift and does not
    // build a new one.
    EXPECT_EQ(first.AttemptsBeforeActivation, 7);
    ASSERT_EQ(first.Bonuses.size(), 3u);
    EXPECT_EQ(first.Bonuses[0], stored.BonusGifts[0].Bonuses[0]);
    EXPECT_EQ(first.Bonuses[1].Name, "SimpleBomb");
    EXPECT_EQ(first.Bonuses[1].Count, 9);
    // Count 12 and probability 3.5 are unchanged: clamping and scaling apply to what is typed, not
    // to what is loaded.
    EXPECT_EQ(first.Bonuses[2], unknown);
    // The second gift was shown but not edited, so its 14 moves stay above the clamp although the
    // file was written several times.
    EXPECT_EQ(platform::JsonUtility::ToJson(saved.BonusGifts[1]), platform::JsonUtility::ToJson(second));
    // Rejected input is dropped without an error in the log, as it is ordinary typing and no fault
    // of the file.
    EXPECT_EQ(log->CountContaining(LogType::Error, "DifficultyTweakData"), 0) << log->Dump();
}

// The designer's round through the script's commands: open, edit, close; the file is the
// golden one, and the window is hidden and empty.
TEST_F(TweakWindowTest, ScriptCommandsEditAndCloseTheWindowIntoTheIndentedFile) {
    OpenSampleEditor();
    const auto& verbs = game::editor::EditScriptControls().verbs;
    // Does what a script line does: the words are checked first and the command runs just when
    // they pass. The result is the error text, empty on success, so one comparison covers both
    // stages.
    auto run = [&](const std::string& verb, const std::vector<std::string>& args) {
        const auto& control = verbs.at(verb);
        std::string error = control.check(args);
        if (!error.empty()) return error;
        return control.run(args, error) ? std::string() : error;
    };
    // The edit commands work on the open window, so the same words fail here and pass after "tweak
    // open".
    EXPECT_NE(run("tweakmoves", {"1", "3"}), "");  // not open yet
    ASSERT_EQ(run("tweak", {"open"}), "");
    // Gifts and rows are counted from 1 in the commands, while Entries and BonusProbabilities
    // count from 0. Gift 1 here is Entries()[0] at the end of the test.
    EXPECT_EQ(run("tweakmoves", {"1", "3"}), "");
    EXPECT_EQ(run("tweakspawn", {"1", "12"}), "");
    EXPECT_EQ(run("tweakcount", {"1", "1", "2"}), "");
    EXPECT_EQ(run("tweakprob", {"1", "1", "0.25"}), "");
    EXPECT_EQ(run("tweakprob", {"1", "2", "\"\""}), "");
    // The window has one gift, and no row 99, so these two have to be refused with a message
    // instead of reading past the end.
    EXPECT_NE(run("tweakmoves", {"2", "3"}), "");
    EXPECT_NE(run("tweakcount", {"1", "99", "3"}), "");
    // Calls check directly, so a bad line is found without running it: missing words, an unknown
    // word, index 0, a negative index and an index that is no number.
    for (const auto& [verb, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"tweak", {}}, {"tweak", {"shut"}}, {"tweakmoves", {"0", "3"}}, {"tweakmoves", {"1"}},
             {"tweakprob", {"1", "x", "3"}}, {"tweakcount", {"-1", "1", "3"}}})
        EXPECT_NE(verbs.at(verb).check(args), "") << verb;
    bool reported = false;
    // The reports are functions that give text about the editor's state. One of them has to
    // describe the gift with the texts typed above; which one and in what place does not matter.
    for (const auto& report : game::editor::EditScriptControls().reports)
        reported = reported || report().find("gift 1: moves left \"3\", max spawn \"12\"") != std::string::npos;
    EXPECT_TRUE(reported);
    ASSERT_EQ(run("tweak", {"close"}), "");

    auto* window =
        dynamic_cast<DifficultyTweakerWindow*>(game::editor::UIController::Instance()->_difficultyTweakerWindow.Get());
    // Closing hides the window and removes its gifts, so the next opening builds them from the
    // file and not from old rows. A second close is an error, as nothing is open.
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_TRUE(window->Entries().empty());
    EXPECT_NE(run("tweak", {"close"}), "");

    const std::string text = ReadText(folder + "/DifficultyTweakData.json");
    const std::string golden = "tests/data/editor/tweak_window.json";
    // With the variable set the golden file is replaced first and the comparison below then
    // passes, so the new file has to be looked over by hand.
    if (std::getenv("MORV_UPDATE_GOLDEN")) WriteText(SourcePath(golden), text);
    EXPECT_EQ(text, ReadText(SourcePath(golden)));
    // Members in the record's order.
    EXPECT_LT(text.find("\"BonusGifts\""), text.find("\"OnlyOddAttempts\""));
    EXPECT_LT(text.find("\"OnlyOddAttempts\""), text.find("\"StartingLevelNumber\""));
    // Gifts have a MaxSpawnCount of their own, so the search runs from the end to find the one of
    // the record itself.
    EXPECT_LT(text.find("\"StartingLevelNumber\""), text.rfind("\"MaxSpawnCount\""));

    // Opened again, it shows the file.
    game::editor::UIController::Instance()->ShowDifficultyTweakerWindow();
    ASSERT_EQ(window->Entries().size(), 1u);
    EXPECT_EQ(window->Entries()[0]->_movesLeftInput->text(), "3");
    // Typed as 0.25 and shown as "0.250": the label was filled from the stored number, which
    // proves that the edit went through the file and that the typed text was not kept.
    EXPECT_EQ(window->Entries()[0]->BonusProbabilities[0]->_probabilityLabel->text(), "0.250");
}

}  // namespace
}  // namespace editor_test
