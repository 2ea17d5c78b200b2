// The level settings section of the sample editor over its match-3 board: the moves and the
// character booster of the shown level, the hand-over of each level to the goals and the
// probabilities, the field changes reaching the goals' on-field counts, and the script commands
// that drive its controls.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/ParameterList.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/GoalsSection.h"
#include "tools/editor/LevelSettingsSection.h"
#include "tools/editor/ProbabilitiesSection.h"

namespace editor_test {
namespace {

using game::LevelGoalInfo;
using game::editor::LevelSettingsSection;
using platform::Ref;

// Drives the level settings section from outside: a typical test fills in the fixture's design,
// opens it with Load, then works the section's inputs and dropdown, calls its handlers or runs an
// edit script. Results are read back from the editor's current level, from the texts the controls
// show and from the number of DesignChanged events. The design has to be filled in before Load,
// and events count only from Load on, because it sets the counter back to zero. Scripts go through
// RunScript, which returns a failure of reading, checking or running as text.
constexpr const char* None = LevelSettingsSection::NoBoosterOption;

// Adds to the field design fixture a handle to the editor's section, an event counter and helpers
// that name boosters by option text, so the tests don't depend on the order of the dropdown.
class LevelSectionTest : public FieldDesignTest {
protected:
    void SetUp() override {
        FieldDesignTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base SetUp would
        // still return here; without this check the next line could use an editor that was never
        // made.
        if (HasFatalFailure()) return;
        section = editor->_levelSection;
        ASSERT_TRUE(section) << "the sample editor has its level settings";
        editor->DesignChanged += [this](Ref<game::LevelDesign>) { ++designChanges; };
    }
    void TearDown() override {
        // The handle is let go before the base fixture takes down what it points into.
        section = {};
        FieldDesignTest::TearDown();
    }

    // Loads the design; what the loading reported is not counted.
    void Load() {
        Open();
        if (HasFatalFailure()) return;
        designChanges = 0;
    }
    // Goes through at(), so a selected index outside the options throws and fails the test instead
    // of reading past the end.
    std::string Shown() const {
        const auto& selector = *section->_cumulitiveBoosterSelector;
        return selector.options.at(static_cast<size_t>(selector.value())).text;
    }
    // An unknown text records a failure and yields 0, which is the None option, so the caller goes
    // on with a valid index while the test is already marked as failed.
    int Option(const std::string& text) const {
        const auto& options = section->_cumulitiveBoosterSelector->options;
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i].text == text) return static_cast<int>(i);
        ADD_FAILURE() << "no option " << text;
        return 0;
    }
    void TypeMoves(const std::string& text) {
        auto& input = *section->_movesCount;
        // Emptied silently, so the typed text replaces the old number and isn't added to it: 25
        // typed over 20 has to read "25", not "2025". KeyboardDone then ends the edit.
        input.SetTextWithoutNotify("");
        input.TypeText(text);
        input.KeyboardDone();
        runtime->Step();
    }
    // Gives an empty string both for a missing parameter and for one with empty text; a test that
    // must tell them apart looks the parameter up itself.
    std::string StoredBooster() { return editor->CurrentLevel()->CumulitiveBoosterTypeName(); }

    platform::Handle<LevelSettingsSection> section;
    // DesignChanged events heard since the last Load.
    int designChanges = 0;
};

TEST_F(LevelSectionTest, TheBoosterOptionsAreNoneThenEveryCharacterBoosterTemplateOfTheScene) {
    const auto& options = section->_cumulitiveBoosterSelector->options;
    ASSERT_FALSE(options.empty());
    EXPECT_EQ(options[0].text, None);
    std::set<std::string> rest;
    for (size_t i = 1; i < options.size(); ++i) rest.insert(options[i].text);
    EXPECT_EQ(rest, (std::set<std::string>{"DinekBooster", "FedunyaBooster", "FrosyaBooster", "KotyaBooster",
                                            "ManunyaBooster", "PankratBooster", "VanyaBooster"}))
        << "templates without a booster, such as the booster's flying object, are left out";
    // The set above hides duplicates, so the size is compared too: seven boosters and None make
    // eight options.
    EXPECT_EQ(options.size(), rest.size() + 1) << "one option per template";
}

TEST_F(LevelSectionTest, ALevelChangeShowsTheMovesAndSelectsTheBoosterWithoutTouchingTheLevel) {
    struct Case {
        const char* stored;  // nullptr: no parameter
        int moves;
        const char* shown;
    };
    // A stored name that matches no booster option shows as None, just as an empty or missing one
    // does, but it stays in the level as it was.
    const Case cases[] = {
        {nullptr, 25, None},
        {"KotyaBooster", 12, "KotyaBooster"},
        {"", 30, None},
        {"NoSuchBooster", 7, None},
        {"CharacterBoosterObject", 9, None},  // a template, but no booster
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        design = Design("Settings", "Match3SwapRule", 4, 3);
        design->movesCount = c.moves;
        if (c.stored) design->Item(LevelSettingsSection::BoosterParameter)->Text = c.stored;
        // Starts from another booster, so a row expecting None passes only if the level change
        // really resets the dropdown. Setting it without notifying keeps VanyaBooster out of the
        // level that is open at this moment.
        section->_cumulitiveBoosterSelector->SetValueWithoutNotify(Option("VanyaBooster"));
        Load();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(section->Design(), editor->CurrentLevel());
        EXPECT_EQ(section->_movesCount->text(), std::to_string(c.moves));
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(StoredBooster(), c.stored ? c.stored : "") << "the level keeps its name until the designer picks";
        EXPECT_EQ(designChanges, 0);
    }

    editor->set_CurrentLevel(nullptr);
    EXPECT_FALSE(section->Design());
    EXPECT_EQ(section->_movesCount->text(), "") << "no level shows no moves";
    EXPECT_EQ(Shown(), None);
}

TEST_F(LevelSectionTest, TheMovesInputStoresOnlyANewWholeNumber) {
    design->movesCount = 20;
    Load();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* typed;
        int moves;
        int changes;
    };
    // The rows build on each other and the last column is a running total: 20 becomes 25 for the
    // first change, the next three rows leave both alone, and 40 makes the second.
    const Case cases[] = {
        {"25", 25, 1}, {"25", 25, 1},  // the same number again marks nothing
        {"", 25, 1},   {"-", 25, 1},   // not a number
        {"40", 40, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        TypeMoves(c.typed);
        EXPECT_EQ(editor->CurrentLevel()->movesCount, c.moves);
        EXPECT_EQ(designChanges, c.changes);
    }
    // A text that is not a whole number cannot be typed here, but can be set by other means.
    section->MovesCountChangedHandler("12abc");
    // The leading 12 must not be taken as the number; the text is refused as a whole.
    EXPECT_EQ(editor->CurrentLevel()->movesCount, 40);

    editor->set_CurrentLevel(nullptr);
    section->MovesCountChangedHandler("5");
    EXPECT_EQ(designChanges, 2) << "without a level nothing happens";
}

TEST_F(LevelSectionTest, ChoosingABoosterStoresItsNameAndAlwaysMarksTheDesign) {
    design->Item(LevelSettingsSection::BoosterParameter)->Text = "NoSuchBooster";
    Load();
    ASSERT_FALSE(HasFatalFailure());
    auto& selector = *section->_cumulitiveBoosterSelector;
    // Set with notification, unlike the silent set in the level change test, so the choice runs
    // through the section's handler and is stored.
    selector.set_value(Option("FrosyaBooster"));
    EXPECT_EQ(StoredBooster(), "FrosyaBooster");
    EXPECT_EQ(designChanges, 1);
    // Called directly, so the repeated choice reaches the handler whatever the dropdown does when
    // its value stays the same.
    section->CumulitiveBoosterSelectedHandler(Option("FrosyaBooster"));
    EXPECT_EQ(StoredBooster(), "FrosyaBooster");
    EXPECT_EQ(designChanges, 2) << "the same choice again still marks the design";
    selector.set_value(0);
    EXPECT_EQ(StoredBooster(), "");
    EXPECT_TRUE(game::Parameters::Find(editor->CurrentLevel()->parameters, LevelSettingsSection::BoosterParameter))
        << "none is stored as empty text, not as a missing parameter";
    EXPECT_EQ(designChanges, 3);

    // A level without the parameter gets it.
    design = Design("Plain", "Match3SwapRule", 4, 3);
    Load();
    ASSERT_FALSE(HasFatalFailure());
    // Makes sure the parameter is absent at first, so the name read back below proves that the
    // choice created it.
    ASSERT_FALSE(game::Parameters::Find(editor->CurrentLevel()->parameters, LevelSettingsSection::BoosterParameter));
    selector.set_value(Option("VanyaBooster"));
    EXPECT_EQ(StoredBooster(), "VanyaBooster");
}

TEST_F(LevelSectionTest, ALevelGoesToTheGoalsFirstThenToTheProbabilities) {
    // The goals are optional in a design, so they need an empty list before anything can be pushed
    // into them.
    design->goals = std::vector<Ref<LevelGoalInfo>>{};
    auto box = platform::MakeRef<LevelGoalInfo>("BoxGoal");
    box->Item("count")->set_Int(3);
    design->goals->push_back(box);
    Load();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(section->_goalsSection->Design(), editor->CurrentLevel());
    EXPECT_EQ(section->_probabilitiesSection->Design(), editor->CurrentLevel());
    ASSERT_EQ(section->_goalsSection->Entries().size(), 1u);
    EXPECT_FALSE(section->_probabilitiesSection->Entries().empty()) << "the board gave the level its default weights";

    // Shown outside a level change, the goals' rewrite is heard: the probabilities still show
    // the level before.
    auto other = platform::MakeRef<game::LevelDesign>(*editor->CurrentLevel());
    other->goals = std::vector<Ref<LevelGoalInfo>>{box};
    std::vector<bool> probabilitiesHadIt;
    // Notes at each event whether the probabilities already show the new level, which makes the
    // order of the two hand-overs visible.
    editor->DesignChanged += [&](Ref<game::LevelDesign>) {
        probabilitiesHadIt.push_back(section->_probabilitiesSection->Design() == other);
    };
    section->LevelChangedHandler(other);
    // One entry, false: a single event came, raised by the goals while the probabilities still had
    // the old level. The reverse order would have given true.
    EXPECT_EQ(probabilitiesHadIt, std::vector<bool>{false});
    EXPECT_EQ(section->_probabilitiesSection->Design(), other);
    // Gives the section back the level the editor holds, so the two agree again.
    section->LevelChangedHandler(editor->CurrentLevel());
}

TEST_F(LevelSectionTest, AFieldChangeReachesTheGoalsOnFieldCount) {
    design->goals = std::vector<Ref<LevelGoalInfo>>{};
    auto colors = platform::MakeRef<LevelGoalInfo>("ColorGoal");
    colors->Item("count")->set_Int(1);
    colors->Item("count_0")->set_Int(5);
    design->goals->push_back(colors);
    Load();
    ASSERT_FALSE(HasFatalFailure());
    // The line is fetched once and read again after painting, so the count has to be updated in
    // that same line; a rebuilt list would leave this one showing the old text.
    const auto lines = section->_goalsSection->Entries();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->_onField->text(), "0");
    Pick("SimpleChip", ItemColor::Red);
    Press({1, 2});
    Press({2, 3});
    EXPECT_EQ(lines[0]->_onField->text(), "2") << "each painted red chip is counted";
    Pick("SimpleChip", ItemColor::Blue);
    Press({3, 3});
    EXPECT_EQ(lines[0]->_onField->text(), "2") << "a blue chip is not a red one";
}

// ---- script commands ----

std::string RunScript(platform::Runtime& runtime, const std::string& text, std::string* printed = nullptr) {
    std::string error;
    auto script = game::editor::ReadEditScript(text, error);
    if (!script) return "read: " + error;
    game::editor::EditRunner runner(runtime);
    if (!runner.Check(*script, error)) return "check: " + error;
    const auto out = [printed](const std::string& line) {
        if (printed) *printed += line;
    };
    // The last callback supplies the board's part of a print, here a fixed text, so the output
    // starts with "board" and the level settings follow.
    if (!runner.Run(*script, error, out, [] { return std::string("board\n"); })) return error;
    return {};
}

TEST_F(LevelSectionTest, ScriptLinesThatDoNotReadAreRefused) {
    const char* bad[] = {
        "moves",          "moves 1 2",           "booster",
        "probability",    "probability add SimpleChip x", "probability remove SimpleChip Pink",
        "probability SimpleChip Red height 1", "probability SimpleChip Pink weight 1",
        "goal add BoxGoal", "goal count BoxGoal x 3", "goal remove BoxGoal", "goal drop BoxGoal -1",
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(game::editor::ReadEditScript(line, error)) << line;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << line << ": " << error;
    }
}

TEST_F(LevelSectionTest, AScriptSetsTheLevelThroughTheSectionsControls) {
    design->goals = std::vector<Ref<LevelGoalInfo>>{};
    Load();
    ASSERT_FALSE(HasFatalFailure());
    std::string printed;
    // The order matters: a goal's count can be set only once the goal has its line, so each "goal
    // add" comes before its "goal count".
    const std::string script =
        "moves 25\n"
        "booster KotyaBooster\n"
        "goal add BoxGoal -1\n"
        "goal count BoxGoal -1 7\n"
        "goal add ColorGoal 2\n"
        "goal count ColorGoal 2 4\n"
        "probability SimpleChip Red weight 0.5\n"
        "probability SimpleChip 1 max 3\n"
        "probability remove SimpleChip Blue\n"
        "print\n";
    ASSERT_EQ(RunScript(*runtime, script, &printed), "");
    // Refers to the level the editor holds, so it is used only until the current level is set to
    // null below.
    const auto& level = *editor->CurrentLevel();
    EXPECT_EQ(level.movesCount, 25);
    EXPECT_EQ(level.CumulitiveBoosterTypeName(), "KotyaBooster");
    ASSERT_TRUE(level.goals);
    std::set<std::string> goals;
    for (const auto& g : *level.goals) goals.insert(g->PrefabName);
    EXPECT_EQ(goals, (std::set<std::string>{"BoxGoal", "ColorGoal"}));
    EXPECT_EQ(printed.rfind("board\nlevel settings:\n", 0), 0u) << printed;
    for (const char* expected :
         {"  moves \"25\"\n", "  booster KotyaBooster\n", "  goal BoxGoal -1: Собрать \"7\", on field \"0\"\n",
          "  goal ColorGoal 2: Собрать \"4\", on field \"0\"\n",
          "  probability SimpleChip Red: weight 0.500, min 0, max 0\n"})
        EXPECT_NE(printed.find(expected), std::string::npos) << expected << "in\n" << printed;
    // The script named this chip by the number 1 and it prints as Green. Only max was set, so the
    // weight stays at 0.100 and min at 0.
    EXPECT_NE(printed.find("  probability SimpleChip Green: weight 0.100, min 0, max 3\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("probability SimpleChip Blue"), std::string::npos) << "the removed line is gone";

    struct Case {
        const char* line;
        const char* error;
    };
    // Two of these rely on the script above: BoxGoal is no longer offered because it was added,
    // and the Blue line is missing because it was removed.
    const Case failing[] = {
        {"booster NoSuchBooster", "line 1: the booster dropdown has no option NoSuchBooster"},
        {"goal add BoxGoal -1", "line 1: the chooser offers no BoxGoal -1"},
        {"goal count StoneGoal -1 3", "line 1: the goals show no line StoneGoal -1"},
        {"probability SimpleChip Blue weight 1", "line 1: the probabilities show no line SimpleChip Blue"},
    };
    for (const Case& c : failing) EXPECT_EQ(RunScript(*runtime, c.line), c.error) << c.line;
    EXPECT_EQ(level.movesCount, 25) << "a failing line changes nothing";

    editor->set_CurrentLevel(nullptr);
    EXPECT_EQ(RunScript(*runtime, "moves 3"), "line 1: the level settings show no level");
}

}  // namespace
}  // namespace editor_test
