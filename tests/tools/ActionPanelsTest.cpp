// The tutorial actions' settings panels on their sample templates over the sample editor's
// field: what a panel shows for its action, the write-backs and when they save, the slot picks
// through the field's own pointer handlers with their marks, the field given back on close, the
// script commands, and the saved text of actions set up entirely through the panels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge_ui/tutorial/Actions.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "platform/xml/XElement.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/DialogueActionSettings.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/FieldInfo.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/SampleActionPanels.h"
#include "tools/editor/SlotInfoView.h"

namespace editor_test {
namespace {

using game::ActionDialog;
using game::ActionHelper;
using game::ActionHighlightSlots;
using game::ActionLimitInteraction;
using game::editor::DialogActionSettings;
using game::editor::HelperActionSettings;
using game::editor::HighlightSlotsSettings;
using game::editor::LimitInteractionSettings;

std::string Xml(const game::ActionInfo& action) {
    return game::ActionInfo::ToXML(action).ToString();
}

// Keeps at most one settings panel open over the editor's field and counts the saves it announces.
// Tests open a panel with Show, act on it through its controls, field clicks or script lines, and
// then compare the action, the marks on the field and `saves`.
class ActionPanels : public FieldDesignTest {
protected:
    // A fatal assertion leaves only the function it stands in, so a failure inside the base SetUp
    // or Open has to be looked for here before going on. The templates come last because they are
    // built under the editor object.
    void SetUp() override {
        FieldDesignTest::SetUp();
        if (HasFatalFailure()) return;
        Open();
        if (HasFatalFailure()) return;
        templates = game::editor::samples::BuildSampleActionPanels(editorObject);
    }
    // The panel goes first, since Close still steps the runtime that the base fixture set up.
    void TearDown() override {
        Close();
        FieldDesignTest::TearDown();
    }

    // A copy of the template shown and bound to `action`, as the tutorial editor opens one; the
    // one open before is closed.
    template <class P>
    Handle<P> Show(const Handle<P>& panelTemplate, platform::Ref<game::ActionInfo> action) {
        // Closing comes before the new copy is made, so the old panel has left the field before
        // the new one is bound.
        Close();
        Handle<P> panel = platform::Object::Instantiate(panelTemplate, editorObject->transform());
        panel->gameObject()->SetActive(true);
        panel->Init(action);
        // The count is reset and the handler attached only after Init, so `saves` holds just the
        // notifications raised once the panel is bound. Each Show starts again from zero, which is
        // why tests read the count before opening the next panel.
        saves = 0;
        panel->DataChanged += [this] { ++saves; };
        shown = Handle<GameObject>(panel->gameObject());
        return panel;
    }
    // Does nothing when no panel is open, so Show, a test and TearDown may each call it. The
    // object is switched off before it is destroyed, and the handle is cleared so that a second
    // call returns at once. The step then runs a frame, so that what follows sees the field
    // without the panel.
    void Close() {
        if (!shown) return;
        shown->SetActive(false);
        platform::Object::Destroy(shown);
        shown = {};
        runtime->Step();
    }

    game::editor::FieldController* Controller() { return editor->_fieldPanel->Controller().Get(); }
    // A left or right press on the slot through the editor field's pointer handlers.
    void Click(Vector2Int at, bool right = false) {
        // The runner lives for one click only; Settle is called before it goes, so the test reads
        // the slot and its marks after the click has been worked through.
        game::editor::EditRunner runner(*runtime);
        runner.Press(at, right);
        runner.Settle();
    }
    // The overlay at the slot: its number and "@sprite" when the icon shows; "" when blank.
    std::string Mark(Vector2Int at) {
        // Number and icon are read separately, so a mark can have either part alone. The first
        // helper slot reads "0@TutorialFinger", a limit slot with no number reads
        // "@TutorialAllowedSlot", and a shown icon without a sprite would read "@none".
        auto view = FieldDesign::Instance()->Info()->ViewAt(at);
        if (!view) return "";
        std::string text = view->_number ? view->_number->text() : std::string();
        if (view->_icon && view->_icon->gameObject()->activeSelf())
            text += "@" + (view->_icon->sprite ? view->_icon->sprite->name : std::string("none"));
        return text;
    }
    // Keeps the order of the slots asked for, not the order in which they were picked, so a
    // removed slot shows up as "" at its own place.
    std::vector<std::string> Marks(const std::vector<Vector2Int>& at) {
        std::vector<std::string> out;
        for (auto c : at) out.push_back(Mark(c));
        return out;
    }
    // Runs script lines on the open panel; false with the error, as a failure.
    void Run(const std::string& script) {
        // The assertions here are fatal only to this helper: after a script that fails to read or
        // run, the calling test is marked failed but carries on with its next statement.
        std::string error;
        auto commands = game::editor::ReadEditScript(script, error);
        ASSERT_TRUE(commands) << error;
        game::editor::EditRunner runner(*runtime);
        ASSERT_TRUE(runner.Run(
            *commands, error, [](const std::string&) {}, nullptr))
            << error;
    }

    game::editor::samples::SampleActionPanelTemplates templates;
    Handle<GameObject> shown;
    int saves = 0;
};

// The booster is checked through two panels on one action. The second is a new copy of the
// template, so it can show the choice only by reading it back from the action.
TEST_F(ActionPanels, NewDialogShowsItsDefaultsAndTheBoosterIsKeptAcrossReopening) {
    auto action = platform::MakeRef<ActionDialog>();
    auto panel = Show(templates.dialog, action);
    EXPECT_TRUE(panel->_isFocused->isOn());
    EXPECT_TRUE(panel->_isDisactiveBlack->isOn());
    for (const auto& off : {panel->_isWaitSwap, panel->_isWaitBoosterAction, panel->_isTargetsShow,
                            panel->_isMovesShow, panel->_isCharacterUIShow, panel->_isAnyActionToClose})
        EXPECT_FALSE(off->isOn()) << off->gameObject()->name();
    // Click steps start at 1, not 0; the table of control changes in the next test relies on this.
    EXPECT_EQ(panel->_boosterClickSteps->text(), "1");
    EXPECT_EQ(panel->_localizationLey->text(), "");
    EXPECT_EQ(panel->_deltaYTitle->text(), "Delta Y = 0");
    std::vector<std::string> aligns, boosters;
    for (const auto& o : panel->_alignMode->options) aligns.push_back(o.text);
    for (const auto& o : panel->_boosterType->options) boosters.push_back(o.text);
    EXPECT_EQ(aligns, (std::vector<std::string>{"Center", "Upper", "Bottom"}));
    EXPECT_EQ(panel->_alignMode->value(), 0);
    EXPECT_EQ(boosters,
              (std::vector<std::string>{"Unknown", "Bedokur", "Sling", "Glove", "CrossWithBombPrebooster",
                                        "RiddlePrebooster", "TwoAirplanes"}));
    EXPECT_EQ(panel->_boosterType->value(), 0) << "Unknown";
    EXPECT_EQ(saves, 0) << "showing saves nothing";

    // The value is the position in the option list: Unknown 0, Bedokur 1, Sling 2, Glove 3.
    panel->_boosterType->set_value(3);
    EXPECT_EQ(action->typeBoosterUse, game::M3BoosterType::Glove);
    EXPECT_EQ(saves, 1);

    auto again = Show(templates.dialog, action);
    EXPECT_EQ(again->_boosterType->value(), 3);
    EXPECT_EQ(again->_boosterType->options[3].text, "Glove");
    // The option of no booster stores Unknown back.
    again->_boosterType->set_value(0);
    EXPECT_EQ(action->typeBoosterUse, game::M3BoosterType::Unknown);
}

// A control saves once when its value differs from the one stored and not at all when it is the
// same. Input that cannot be stored leaves the action as it was and saves nothing.
TEST_F(ActionPanels, DialogControlsStoreOnlyNewValues) {
    auto action = platform::MakeRef<ActionDialog>();
    auto panel = Show(templates.dialog, action);
    // Wraps the new text in an activation and a deactivation, as a user's edit of the field would
    // be; the rows that use it expect one save for the whole edit, not one for each step.
    auto type = [](const Handle<platform::InputField>& input, const std::string& text) {
        input->ActivateInputField();
        input->set_text(text);
        input->DeactivateInputField();
    };
    // `act` works the control, `stored` then looks at the action, and `saves` is the number of
    // notifications expected from that row alone.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool()> stored;
        int saves;
    };
    // The rows share one panel and one action and build on each other, so their order matters.
    // Click steps go from the default 1 to 0 for empty text, then to 4, and the row with bad text
    // expects that 4 to be still there. The repeated text key likewise needs the row before it.
    const std::vector<Case> cases{
        {"focus already on", [&] { panel->_isFocused->set_isOn(true); }, [&] { return action->is_focused; },
         0},
        {"focus off", [&] { panel->_isFocused->set_isOn(false); }, [&] { return !action->is_focused; }, 1},
        {"click steps the same", [&] { type(panel->_boosterClickSteps, "1"); },
         [&] { return action->boosterClickSteps == 1; }, 0},
        {"click steps empty", [&] { type(panel->_boosterClickSteps, ""); },
         [&] { return action->boosterClickSteps == 0; }, 1},
        {"click steps 4", [&] { type(panel->_boosterClickSteps, "4"); },
         [&] { return action->boosterClickSteps == 4; }, 1},
        {"click steps not a number",
         [&] {
             // The bad text is put in silently and the handler called by hand, so the handler is
             // tested with text the input field itself might not let through. It must put the
             // stored "4" back in the field.
             panel->_boosterClickSteps->SetTextWithoutNotify("4x");
             panel->BoosterClickStepsChanged("4x");
         },
         [&] { return action->boosterClickSteps == 4 && panel->_boosterClickSteps->text() == "4"; }, 0},
        {"text key", [&] { type(panel->_localizationLey, "tut_1"); },
         [&] { return action->textToken == "tut_1"; }, 1},
        {"text key the same", [&] { type(panel->_localizationLey, "tut_1"); },
         [&] { return action->textToken == "tut_1"; }, 0},
        {"align Bottom", [&] { panel->_alignMode->set_value(2); },
         [&] { return action->align == game::SpeechBubbleMatch3::AlignMode::Bottom; }, 1},
        {"booster the same", [&] { panel->BoosterTypeChanged(0); },
         [&] { return action->typeBoosterUse == game::M3BoosterType::Unknown; }, 0},
        {"booster past the kinds", [&] { panel->BoosterTypeChanged(40); },
         [&] { return action->typeBoosterUse == game::M3BoosterType::Unknown; }, 0},
    };
    for (const auto& c : cases) {
        // Reset for each row, so that an unexpected save is reported against the control that
        // caused it.
        saves = 0;
        c.act();
        EXPECT_TRUE(c.stored()) << c.what;
        EXPECT_EQ(saves, c.saves) << c.what;
    }
}

// A slider's label is a shortened form of the number, while the action keeps the full value.
TEST_F(ActionPanels, SlidersShowTheirValues) {
    auto dialog = platform::MakeRef<ActionDialog>();
    auto panel = Show(templates.dialog, dialog);
    panel->_deltaY->set_value(1.5f);
    EXPECT_FLOAT_EQ(dialog->deltaY, 1.5f);
    EXPECT_EQ(panel->_deltaYTitle->text(), "Delta Y = 1.5");
    EXPECT_EQ(saves, 1);

    auto helperAction = platform::MakeRef<ActionHelper>();
    // Set before the panel opens, so the label checked next must have been filled in by opening
    // it, not by moving the slider.
    helperAction->delay = 0.5f;
    auto helper = Show(templates.helper, helperAction);
    EXPECT_EQ(helper->_delaySliderValue->text(), "0.5") << "opened: the value as it is";
    // One third separates the two forms: the label is cut to "0.33", yet the action must still
    // hold 0.3333 to float precision.
    helper->_delaySlider->set_value(1.0f / 3.0f);
    EXPECT_FLOAT_EQ(helperAction->delay, 1.0f / 3.0f);
    EXPECT_EQ(helper->_delaySliderValue->text(), "0.33");
    EXPECT_EQ(saves, 1);
}

// The number on a helper slot is its index in the action's list, so removing a slot renumbers
// those after it.
TEST_F(ActionPanels, HelperSlotsAreNumberedInClickOrder) {
    auto action = platform::MakeRef<ActionHelper>();
    auto panel = Show(templates.helper, action);
    // Showing the panel is enough to make it the field's slot handler; from then on clicks reach
    // the panel instead of painting the level.
    ASSERT_EQ(Controller()->CurrentActionHandler(),
              static_cast<game::editor::ISlotActionHandler*>(panel.Get()));
    const std::vector<Vector2Int> picked{{2, 3}, {4, 2}, {1, 4}};
    std::vector<std::vector<std::string>> level;
    // The slots' contents are taken before the first click, to be compared once both kinds of
    // click have been made.
    for (auto at : picked) level.push_back(Contents(at));
    for (auto at : picked) Click(at);
    EXPECT_EQ(action->slots, picked);
    EXPECT_EQ(Marks(picked),
              (std::vector<std::string>{"0@TutorialFinger", "1@TutorialFinger", "2@TutorialFinger"}));
    EXPECT_EQ(saves, 3);

    // A right click removes the middle slot, (4, 2). The list closes up, so (1, 4) moves from
    // index 2 to index 1 and its mark changes from 2 to 1.
    Click({4, 2}, true);
    EXPECT_EQ(action->slots, (std::vector<Vector2Int>{{2, 3}, {1, 4}}));
    EXPECT_EQ(Marks(picked), (std::vector<std::string>{"0@TutorialFinger", "", "1@TutorialFinger"}));
    for (std::size_t i = 0; i < picked.size(); ++i)
        EXPECT_EQ(Contents(picked[i]), level[i]) << "the clicks painted nothing on the level";

    // Again: an added slot stays where it is, and a removed one that is not there is no error;
    // both still save.
    saves = 0;
    // (2, 3) is already first in the list and (3, 2) was never in it, so neither click changes the
    // list. Unlike the dialog's controls, the slot handlers announce a save even then, hence the
    // count of 2.
    Click({2, 3});
    Click({3, 2}, true);
    EXPECT_EQ(action->slots, (std::vector<Vector2Int>{{2, 3}, {1, 4}}));
    EXPECT_EQ(saves, 2);
    // The opened panel shows the list it is given.
    Show(templates.helper, action);
    // Show closed the earlier panel first, so these marks were drawn anew from the action's list
    // without a click.
    EXPECT_EQ(Marks(picked), (std::vector<std::string>{"0@TutorialFinger", "", "1@TutorialFinger"}));
}

// Runs the same cycle for the three panels that pick slots: take over the field, add a slot, mark
// it, and on closing hand the field back with the mark gone.
TEST_F(ActionPanels, ClosingASlotPanelGivesTheFieldBackAndClearsItsMarks) {
    struct Row {
        const char* what;
        // Opening is put off until the row's turn, because each Show closes the panel before it
        // and only one can hold the field.
        std::function<game::editor::ISlotActionHandler*()> show;
        // Hands back the action's own list. The lambdas need their `auto&` return type: a plain
        // return would make a temporary copy, and the reference passed on would dangle.
        std::function<const std::vector<Vector2Int>&()> slots;
        std::string mark;
    };
    auto helper = platform::MakeRef<ActionHelper>();
    auto highlight = platform::MakeRef<ActionHighlightSlots>();
    auto limit = platform::MakeRef<ActionLimitInteraction>();
    // Taken from the controller at run time instead of being written out. The leading "@" with
    // nothing before it means that the mark has an icon but no number.
    const std::string path = "@" + Controller()->PathIcon()->name;
    const std::vector<Row> rows{
        {"helper", [&] { return Show(templates.helper, helper).Get(); }, [&]() -> auto& {return helper->slots;
}
, "0@TutorialFinger"
}  // namespace
, {"highlight",
   [&] { return Show(templates.highlightSlots, highlight).Get(); }, [&]() -> auto& {return highlight->slots;
}  // namespace editor_test
, path
}
, {"limit",
   [&] { return Show(templates.limitInteraction, limit).Get(); }, [&]() -> auto& {return limit->slots;
}
, "@TutorialAllowedSlot"
}
,
}
;
for (const auto& row : rows) {
    // A raw pointer to the open panel, used only for the comparison before Close destroys it.
    game::editor::ISlotActionHandler* panel = row.show();
    EXPECT_EQ(Controller()->CurrentActionHandler(), panel) << row.what;
    Click({3, 3});
    EXPECT_EQ(row.slots(), (std::vector<Vector2Int>{{3, 3}})) << row.what;
    EXPECT_EQ(Mark({3, 3}), row.mark) << row.what;
    Close();
    // Clicks go to level painting again.
    EXPECT_EQ(Controller()->CurrentActionHandler(), static_cast<game::editor::ISlotActionHandler*>(model))
        << row.what;
    // The action still lists the slot; only its mark on the field goes away with the panel.
    EXPECT_EQ(Mark({3, 3}), "") << row.what;
}
}

// Reading a script and running it fail separately. The table only reads lines, so it needs no open
// panel, while the end of the test runs a well-formed command that has no panel to act on.
TEST_F(ActionPanels, ScriptCommandsReadTheirWords) {
    struct Row {
        const char* line;
        bool reads;
    };
    // Refused lines cover an unknown name, a number where a name is due, a word where a number is
    // due, a missing or surplus word, and a setting the panel lacks: autohide is read for
    // highlight but not for limit. The quoted empty word after clicks counts as a word, so that
    // line reads.
    const std::vector<Row> rows{
        {"dialog booster Glove", true},   {"dialog booster Hammer", false},  {"dialog align Upper", true},
        {"dialog align 1", false},        {"dialog deltay -2.5", true},      {"dialog deltay up", false},
        {"dialog focused maybe", false},  {"dialog clicks \"\"", true},      {"dialog", false},
        {"dialog wobble on", false},      {"helper looping PingPong", true}, {"helper delay 0.2 0.3", false},
        {"highlight autohide off", true}, {"limit disable on", true},        {"limit autohide on", false},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_EQ(game::editor::ReadEditScript(row.line, error).has_value(), row.reads)
            << row.line << ": " << error;
    }
    std::string error;
    game::editor::EditRunner runner(*runtime);
    auto commands = game::editor::ReadEditScript("helper autohide off", error);
    ASSERT_TRUE(commands);
    // The line itself is valid, so the refusal and its message must come from the run.
    EXPECT_FALSE(runner.Run(
        *commands, error, [](const std::string&) {}, nullptr))
        << "no helper panel is open";
    EXPECT_NE(error.find("no helper panel is open"), std::string::npos) << error;
}

// Every setting of each panel class set through its script commands and field clicks, and the
// text the action then saves.
TEST_F(ActionPanels, ActionsSetThroughThePanelsSaveTheirExactText) {
    auto dialog = platform::MakeRef<ActionDialog>();
    Show(templates.dialog, dialog);
    // Each of the 14 lines moves a setting away from its default, for example focused from on to
    // off and clicks from 1 to 3. As an unchanged value would not save, this is what makes the
    // count of 14 below hold.
    Run("dialog text tut_key\ndialog step s1\ndialog focused off\ndialog waitswap on\ndialog waitbooster on\n"
        "dialog targets on\ndialog moves on\ndialog character on\ndialog black off\ndialog anyaction on\n"
        "dialog align Upper\ndialog deltay 1.5\ndialog booster Glove\ndialog clicks 3\n");
    // Glove is saved as 2 although it is option 3 in the panel's list, so the saved number must
    // not be taken for the list position. DeltaX has no command in the script and keeps its 0.
    EXPECT_EQ(Xml(*dialog),
              "<ActionDialog text_token=\"tut_key\" focused=\"0\" wait_swap=\"1\" wait_booster_action=\"1\" "
              "targets_show=\"1\" moves_show=\"1\" character_ui_show=\"1\" any_action=\"1\" "
              "disactive_black_per_hide=\"0\" align=\"1\" deltaY=\"1.5\" DeltaX=\"0\" indexBoosterUse=\"2\" "
              "boosterClickSteps=\"3\" StepId=\"s1\" />");
    EXPECT_EQ(saves, 14);

    auto helper = platform::MakeRef<ActionHelper>();
    Show(templates.helper, helper);
    // The third slot is added and then removed by the right press, so only the first two reach the
    // saved text, in the order they were pressed.
    Run("press 1 2\npress 3 3\npress 4 4\npress 4 4 right\nhelper autohide off\nhelper looping PingPong\n"
        "helper delay 0.25\n");
    EXPECT_EQ(Xml(*helper),
              "<ActionHelper slots=\"(1, 2);(3, 3)\" looping=\"1\" autohide=\"0\" delay=\"0.25\" />");

    auto highlight = platform::MakeRef<ActionHighlightSlots>();
    Show(templates.highlightSlots, highlight);
    Run("press 2 3\nhighlight autohide off\n");
    EXPECT_EQ(Xml(*highlight), "<ActionHighlightSlots slots=\"(2, 3)\" autohide=\"0\" />");

    auto limit = platform::MakeRef<ActionLimitInteraction>();
    Show(templates.limitInteraction, limit);
    Run("press 4 4\nlimit disable on\n");
    // No line of the script touches AllowInventoryInteraction, yet it is written out with its 0.
    EXPECT_EQ(Xml(*limit),
              "<ActionLimitInteraction slots=\"(4, 4)\" disable=\"1\" AllowInventoryInteraction=\"0\" />");

    // Nothing is edited here: the panel is only opened, and the action must save its default of 1,
    // as the element's text and not as an attribute.
    auto delay = platform::MakeRef<game::ActionDelay>();
    auto delayPanel = Show(templates.delay, delay);
    EXPECT_EQ(delayPanel->Action(), delay);
    EXPECT_EQ(Xml(*delay), "<ActionDelay>1</ActionDelay>");
    // A panel given another class's action stays unbound and its controls write nothing.
    auto unbound = Show(templates.dialog, delay);
    EXPECT_FALSE(unbound->Action());
    // The toggle belongs to a dialog panel that was given a delay action. With nothing bound,
    // working it must not announce a save; Show had set the count to zero just before.
    unbound->_isFocused->set_isOn(false);
    EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace editor_test
