// The gameplay settings section of the sample editor: the game speed slider, the difficulty
// tweak switch and button, and the booster lines kept in the editor state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/BoardEnums.h"
#include "platform/loop/Time.h"
#include "platform/render/Texture.h"
#include "tests/tools/EditorScenes.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/GameplaySettingsSection.h"
#include "tools/editor/LevelEditorState.h"

namespace editor_test {
namespace {

using game::M3BoosterType;
using game::editor::BoosterEditorParams;
using game::editor::BoosterSettingsEntry;
using game::editor::GameplaySettingsSection;

// Implements the window interface as a component and counts calls to Show, so the tweaker button
// test can see that a press reached the window held by the UI controller without building a real
// one.
class TweakerStandIn : public platform::Behaviour, public game::editor::IDifficultyTweakerWindow {
public:
    void Show() override { ++shown; }
    int shown = 0;
};

// Fixture that opens the sample editor over a stored state and keeps its gameplay settings
// section. The tests drive the section's widgets and then compare three places: the widgets, the
// live editor state and, after a restart, the stored text.
class GameplaySettings : public EditorScenes {
protected:
    // The sample editor over a stored state whose other fields are `fields` (JSON members, each
    // followed by a comma).
    void Open(const std::string& fields = "") {
        // The scenes are registered and the state is stored before the template is instantiated,
        // because the editor must find both when it starts. Tests that preset a switch or booster
        // amounts depend on this order.
        game::samples::RegisterSampleBoardScenes();
        game::editor::samples::RegisterSampleEditorScene(R"({"Changes": []})");
        // The extra members are spliced in right after the opening brace, which is why they need
        // the trailing comma: "IsDifficultyTweakEnabled":false, is followed directly by
        // "LevelsFolder". With no extra members the object is still well formed.
        StoreState("{" + fields + R"("LevelsFolder":")" + folder + R"(","ChosenLevelRule":"Match3SwapRule"})");
        editorObject = platform::Object::Instantiate(
            platform::Content::GetTemplate(game::editor::samples::LevelEditorTemplateName));
        editor = editorObject->GetComponent<LevelEditor>();
        runtime->Step();
        ASSERT_TRUE(WaitForBoard());
        // The section is asked for only once a frame has run and the board is ready, so the tests
        // begin with an editor that has finished opening.
        section = editor->GameplaySettingsSection();
        ASSERT_TRUE(section);
    }

    // Finds the line by booster kind rather than by position. A missing kind records a failure and
    // returns an empty handle, so a caller that goes on to use the line in several steps asserts
    // on it first.
    Handle<BoosterSettingsEntry> Line(M3BoosterType type) {
        for (const auto& line : section->Entries())
            if (line && line->BoosterType() == type) return line;
        ADD_FAILURE() << "no line " << platform::ToString(type);
        return {};
    }

    // The stored records as "Type:Amount:IsUnlocked" in their order.
    std::vector<std::string> Stored() {
        std::vector<std::string> records;
        const auto& data = editor->State().BoostersData;
        // State that has never held booster data gives an empty list. That lets a test tell
        // "nothing stored yet" from six stored records whose amounts are zero.
        if (!data) return records;
        // The enum is written as its integer, so a locked Glove record with amount 3 reads
        // "2:3:0". Order is kept, because the tests also check the order of the records.
        for (const BoosterEditorParams& p : data->BoostersParams.Boosters)
            records.push_back(std::to_string(static_cast<int>(p.Type)) + ":" + std::to_string(p.Amount) + ":" +
                              (p.IsUnlocked ? "1" : "0"));
        return records;
    }

    Handle<GameplaySettingsSection> section;
};

TEST_F(GameplaySettings, WithoutStoredSettingsSixLinesStartAtZeroAndDisablingStoresSixUnlockedRecords) {
    Open();
    struct Expected {
        M3BoosterType type;
        const char* name;
        bool presession;
    };
    // The rows stand in the order of the enum's integer values, 0 to 5. The stored records follow
    // the same order, so a kind's value is also its position in both lists.
    const std::vector<Expected> expected = {
        {M3BoosterType::Bedokur, "Bedokur", false},
        {M3BoosterType::Sling, "Sling", false},
        {M3BoosterType::Glove, "Glove", false},
        {M3BoosterType::CrossWithBombPrebooster, "CrossWithBombPrebooster", true},
        {M3BoosterType::RiddlePrebooster, "RiddlePrebooster", true},
        {M3BoosterType::TwoAirplanes, "TwoAirplanes", true},
    };
    ASSERT_EQ(section->Entries().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const Handle<BoosterSettingsEntry> line = section->Entries()[i];
        ASSERT_TRUE(line);
        EXPECT_EQ(line->BoosterType(), expected[i].type);
        EXPECT_EQ(line->Amount(), 0);
        EXPECT_TRUE(line->gameObject()->activeSelf());
        EXPECT_EQ(line->_name->text(), expected[i].name);
        ASSERT_TRUE(line->_icon->sprite);
        EXPECT_EQ(line->_icon->sprite->name, std::string("booster_") + expected[i].name);
        // Each line shows exactly one of its two inputs: the count field for the first three
        // kinds, the "will be used" toggle for the three pre-level kinds.
        EXPECT_EQ(line->_count->gameObject()->activeSelf(), !expected[i].presession);
        EXPECT_EQ(line->_willBeUsed->gameObject()->activeSelf(), expected[i].presession);
        if (expected[i].presession) EXPECT_FALSE(line->_willBeUsed->isOn()) << "a toggle starts on; no use is off";
        else EXPECT_EQ(line->_count->text(), "0");
    }
    EXPECT_TRUE(Stored().empty()) << "showing the lines stores nothing";

    // Deactivating the section is what triggers the write here, since no line was edited. All six
    // kinds are stored, each with amount 0 and unlocked.
    section->gameObject()->SetActive(false);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"0:0:1", "1:0:1", "2:0:1", "3:0:1", "4:0:1", "5:0:1"}));
}

TEST_F(GameplaySettings, StoredAmountsShowAndEveryEditStoresAtOnce) {
    // Records of kinds no line has (an unknown integer, Unknown) are not shown and not kept.
    Open(R"("BoostersData":{"CumulitiveBoostersParams":{"Boosters":[]},"BoostersParams":{"Boosters":[)"
         R"({"Type":9,"Amount":4,"IsUnlocked":true},{"Type":2,"Amount":3,"IsUnlocked":false},)"
         R"({"Type":-1,"Amount":8,"IsUnlocked":true},{"Type":4,"Amount":5,"IsUnlocked":true},)"
         R"({"Type":2,"Amount":6,"IsUnlocked":true}]}},)");
    // Five records go in and six lines come out: kinds 9 and -1 have no line, kind 2 appears twice
    // and uses its first amount, 3 rather than 6, and the kinds without a record still get a line.
    ASSERT_EQ(section->Entries().size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(static_cast<int>(section->Entries()[i]->BoosterType()), static_cast<int>(i));
    EXPECT_EQ(Line(M3BoosterType::Glove)->_count->text(), "3") << "the first record of a kind counts";
    EXPECT_TRUE(Line(M3BoosterType::RiddlePrebooster)->_willBeUsed->isOn()) << "a stored 5 shows on";
    EXPECT_EQ(Line(M3BoosterType::RiddlePrebooster)->Amount(), 5);

    // One edit of one line and the amount expected after it. The on member is read only when text
    // is null, that is, for toggle edits.
    struct Edit {
        const char* what;
        M3BoosterType type;
        const char* text;  // typed into the count; null for the toggle
        bool on;
        int amount;
    };
    // The edits run in sequence on one section, so later rows build on earlier ones. "7x" keeps
    // the 7 typed just before it, and the RiddlePrebooster toggle goes from 5 to 0 to 1, which
    // shows that the old 5 is not restored.
    const std::vector<Edit> edits = {
        {"cleared text stores 0", M3BoosterType::Glove, "", false, 0},
        {"a number", M3BoosterType::Sling, "7", false, 7},
        {"text that is not an integer keeps the amount", M3BoosterType::Sling, "7x", false, 7},
        {"a negative number", M3BoosterType::Bedokur, "-2", false, -2},
        {"the stored 5 switched off stores 0", M3BoosterType::RiddlePrebooster, nullptr, false, 0},
        {"switched on again stores 1", M3BoosterType::RiddlePrebooster, nullptr, true, 1},
        {"a pre-level booster switched on stores 1", M3BoosterType::TwoAirplanes, nullptr, true, 1},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        Handle<BoosterSettingsEntry> line = Line(e.type);
        ASSERT_TRUE(line);
        if (e.text) game::editor::EditTypeInto(*line->_count, e.text);
        else line->_willBeUsed->set_isOn(e.on);
        EXPECT_EQ(line->Amount(), e.amount);
        const std::vector<std::string> stored = Stored();
        // Six records are expected already after the first edit: any edit writes back every line,
        // which also drops the stored records of kinds 9 and -1.
        ASSERT_EQ(stored.size(), 6u) << "the six kinds are written back";
        // The enum value serves as the index because records are written in enum order. The
        // unlocked flag is expected as 1 even for Glove, whose stored record had it false.
        EXPECT_EQ(stored[static_cast<size_t>(e.type)],
                  std::to_string(static_cast<int>(e.type)) + ":" + std::to_string(e.amount) + ":1");
    }
    // The whole list after all edits confirms that editing one line leaves the amounts of the
    // others alone. CrossWithBombPrebooster was never touched and stays at 0.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"0:-2:1", "1:7:1", "2:0:1", "3:0:1", "4:1:1", "5:1:1"}));
}

TEST_F(GameplaySettings, TheSliderSetsTheTimeScaleAndTheButtonOpensTheTweakerWindow) {
    // The scale is set before the editor opens, to a value other than the usual 1, so the checks
    // below can tell a slider that adopts the current scale from one that imposes its own starting
    // value.
    platform::Time::set_timeScale(0.5f);
    Open();
    auto slider = section->_gameSpeedSlider;
    ASSERT_TRUE(slider);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "the slider shows the time scale it found";
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);

    slider->set_value(2.0f);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 2.0f) << "the slider's range reaches past 2";
    // Both clocks are read after the scale changes and before the step, so the two differences
    // cover the same single frame and must have the ratio 2.
    const float gameTime = platform::Time::time();
    const float realTime = platform::Time::unscaledTime();
    runtime->Step();
    EXPECT_NEAR(platform::Time::time() - gameTime, 2.0f * (platform::Time::unscaledTime() - realTime), 1e-5f);
    // Needed beside the ratio check, which would also hold if neither clock had moved.
    EXPECT_GT(platform::Time::time() - gameTime, 0.0f);

    auto tweaker = GameObject::Create("Tweaker")->AddComponent<TweakerStandIn>();
    ASSERT_TRUE(game::editor::UIController::Instance());
    game::editor::UIController::Instance()->_difficultyTweakerWindow = Handle<game::editor::IDifficultyTweakerWindow>(tweaker.Get());
    section->_bonusesTweakButton->Press();
    EXPECT_EQ(tweaker->shown, 1);
}

TEST_F(GameplaySettings, TheTweakSwitchAndTheBoosterLinesSurviveTheEditorsRestart) {
    Open(R"("IsDifficultyTweakEnabled":false,)");
    auto toggle = section->_applyDifficultyTweakSettings;
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isOn()) << "the stored switch shows, though a toggle starts on";
    // Switched on here and off again below, with the state checked after each change. The final
    // value equals the one stored at the start, so the stored text alone would not show that the
    // toggle has any effect.
    toggle->set_isOn(true);
    EXPECT_TRUE(editor->State().IsDifficultyTweakEnabled);
    game::editor::EditTypeInto(*Line(M3BoosterType::Glove)->_count, "3");
    Line(M3BoosterType::CrossWithBombPrebooster)->_willBeUsed->set_isOn(true);
    toggle->set_isOn(false);
    EXPECT_FALSE(editor->State().IsDifficultyTweakEnabled);

    // The editor is destroyed before the stored text is read, so the checks see what a following
    // editor will start from rather than live state.
    DestroyEditor();
    const std::string stored = StoredState();
    EXPECT_NE(stored.find(R"("IsDifficultyTweakEnabled":false)"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"({"Type":2,"Amount":3,"IsUnlocked":true})"), std::string::npos) << stored;

    // Reopened over what the first editor stored.
    game::editor::samples::RegisterSampleEditorScene(R"({"Changes": []})");
    // Repeats the opening steps of Open but does not store a state, since that would overwrite
    // what the first editor left behind.
    editorObject = platform::Object::Instantiate(platform::Content::GetTemplate(game::editor::samples::LevelEditorTemplateName));
    editor = editorObject->GetComponent<LevelEditor>();
    runtime->Step();
    ASSERT_TRUE(WaitForBoard());
    section = editor->GameplaySettingsSection();
    ASSERT_TRUE(section);
    EXPECT_FALSE(section->_applyDifficultyTweakSettings->isOn());
    EXPECT_EQ(Line(M3BoosterType::Glove)->_count->text(), "3");
    EXPECT_TRUE(Line(M3BoosterType::CrossWithBombPrebooster)->_willBeUsed->isOn());
    // A pre-level kind that was never switched on must come back off, so the check above cannot
    // pass merely because toggles start on.
    EXPECT_FALSE(Line(M3BoosterType::TwoAirplanes)->_willBeUsed->isOn());
}

// Exercises the script reader alone, with no editor or fixture: these lines have to be refused
// while reading, before a runner exists.
TEST(GameplaySettingsScript, LinesThatDoNotReadAreRefused) {
    // The rows cover missing, surplus and non-numeric arguments, a kind given by number instead of
    // name, kinds that have no line, a pre-level kind given a number where it takes on or off, and
    // two names joined by a comma.
    const char* bad[] = {
        "speed",           "speed fast",         "speed 1 2",          "speed nan",
        "tweakswitch",     "tweakswitch yes",    "testbooster Glove",  "testbooster Unknown 1",
        "testbooster 2 1", "testbooster Hammer 1", "testbooster RiddlePrebooster 1", "testbooster Glove,Sling 1",
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(game::editor::ReadEditScript(line, error)) << line;
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << line << ": " << error;
    }
}

TEST_F(GameplaySettings, AScriptDrivesTheSpeedTheSwitchAndTheBoosterLines) {
    Open();
    std::string error;
    auto script = game::editor::ReadEditScript(
        "speed 3\ntweakswitch off\ntestbooster Glove 4\ntestbooster Sling \"\"\ntestbooster TwoAirplanes on\n", error);
    ASSERT_TRUE(script) << error;
    game::editor::EditRunner runner(*runtime);
    // The script is checked against the open editor first and run only if that succeeds, so a
    // failure tells which of the two stages refused it.
    ASSERT_TRUE(runner.Check(*script, error)) << error;
    ASSERT_TRUE(runner.Run(*script, error, [](const std::string&) {}, [] { return std::string(); })) << error;
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 3.0f);
    EXPECT_FALSE(editor->State().IsDifficultyTweakEnabled);
    // The script names three boosters, yet six records are stored. Glove gets 4, TwoAirplanes gets
    // 1 from its toggle, and Sling's cleared text gives 0.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"0:0:1", "1:0:1", "2:4:1", "3:0:1", "4:0:1", "5:1:1"}));
}

}  // namespace
}  // namespace editor_test
