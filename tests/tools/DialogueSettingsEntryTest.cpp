// The tutorial dialogue editor on the sample scene's entry template over the sample editor: what
// a change writes into the "Dialogue" record, the list's names and order, the right-click menu,
// drops, the settings panels and a stored script that does not read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge_ui/Dialogue.h"
#include "merge_ui/tutorial/ActionInfo.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/input/Input.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"
#include "content/ui/SampleParts.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/DialogueActionSettings.h"
#include "tools/editor/DialogueSettingsEntry.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/MechanicSettingsSection.h"

namespace editor_test {
namespace {

using game::editor::DelaySettings;
using game::editor::DialogActionSettings;
using game::editor::DialogueSettingsEntry;
using game::editor::HighlightSlotsSettings;
using game::editor::ListViewDialogueActionContextMenu;
using game::editor::ListViewDialogueActions;
using game::editor::ListViewDialogueActionsDropSupport;
using game::editor::ListViewItemComponentDialogueAction;
using Lines = std::vector<std::string>;

// The text a fresh ActionDialog is written as. The comparison is character by character, so
// attribute order, spacing and each default value count: a changed default or a renamed attribute
// in the action has to be changed here too.
const char* const DefaultDialog =
    "<ActionDialog focused=\"1\" wait_swap=\"0\" wait_booster_action=\"0\" targets_show=\"0\" "
    "moves_show=\"0\" character_ui_show=\"0\" any_action=\"0\" disactive_black_per_hide=\"1\" align=\"0\" "
    "deltaY=\"0\" DeltaX=\"0\" indexBoosterUse=\"-1\" boosterClickSteps=\"1\" />";

class TutorialEditorTest : public FieldDesignTest {
protected:
    // Opens the design and the "Dialogue" entry of the mechanic settings.
    void OpenEntry() {
        Open();
        if (HasFatalFailure()) return;
        // The counter is hooked up before the entry is picked, so a write caused by merely opening
        // the entry would be counted as well. The broken script case relies on this when it
        // expects 0.
        editor->DesignChanged += [this](platform::Ref<game::LevelDesign>) { ++designChanges; };
        Pick("Dialogue");
        if (HasFatalFailure()) return;
        // Extension objects may be null or carry other components, so both are passed over; the
        // handle found is what the remaining members are taken from.
        for (const auto& object : editor->_mechanicSection->ExtensionData())
            if (auto found = object ? object->GetComponent<DialogueSettingsEntry>() : Handle<DialogueSettingsEntry>{})
                entry = found;
        ASSERT_TRUE(entry);
        list = entry->_actionsList;
        ASSERT_TRUE(list);
        menu = list->_contextMenu;
        ASSERT_TRUE(menu);
        drop = list->GetComponent<ListViewDialogueActionsDropSupport>();
        ASSERT_TRUE(drop);
    }
    static platform::PointerEventData Right() {
        platform::PointerEventData e;
        e.button = platform::InputButton::Right;
        return e;
    }
    // Returns nothing because ASSERT_TRUE and FAIL need a void function. The buttons are found by
    // the name of their object, which is the action's class name and not the display name of a
    // list row: "ActionDelay", not "Delay".
    void AddThroughMenu(const std::string& className) {
        auto press = Right();
        list->OnPointerDown(press);
        ASSERT_TRUE(menu->IsShown());
        for (const auto& button : menu->ActionButtons())
            if (button->gameObject()->name() == className) {
                button->Press();
                return;
            }
        FAIL() << "no button " << className;
    }
    // A row that is missing is left out, so the result is then shorter than the list's count and
    // the comparison with the expected lines fails.
    Lines Shown() const {
        Lines out;
        for (int32_t i = 0; i < list->Count(); ++i)
            if (auto row = list->RowFor(i)) out.push_back(row->Text->text());
        return out;
    }
    // Reads the record through the entry's Info, so OpenEntry has to come first. The text is
    // returned unparsed, which lets the broken script be compared byte for byte.
    std::string Stored() const { return game::Dialogue::GetActionParameter(*entry->Info())->Text; }
    // Parses the stored text and keeps the element names in document order, so it suits cases
    // whose script is well formed. Settings are not part of the result: two highlights with
    // different slots look the same here.
    Lines StoredKinds() const {
        Lines out;
        const platform::XElement script = platform::XElement::Parse(Stored());
        for (const auto& e : script.Elements()) out.push_back(e.Name());
        return out;
    }
    // A stored script of these elements, in this order.
    void Store(const std::string& body) { Extension("Dialogue")->Item("actions", true)->Text = "<actions>" + body + "</actions>"; }

    int designChanges = 0;
    Handle<DialogueSettingsEntry> entry;
    Handle<ListViewDialogueActions> list;
    Handle<ListViewDialogueActionContextMenu> menu;
    Handle<ListViewDialogueActionsDropSupport> drop;
};

TEST_F(TutorialEditorTest, AnEmptyLevelGainsOneDialogStepAsTheExactScriptAndTheLiveExtensionReloads) {
    OpenEntry();
    ASSERT_EQ(list->Count(), 0);
    // Clears the actions held by the running extension, so the check below can pass just when the
    // added action made it read the script again.
    game::Dialogue::set_actions(std::nullopt);

    AddThroughMenu("ActionDialog");
    EXPECT_FALSE(menu->IsShown()) << "a new action closes the menu";
    // The whole text is compared: one action sits on its own line, two spaces deep, with no
    // newline after the closing tag.
    EXPECT_EQ(Stored(), std::string("<actions>\n  ") + DefaultDialog + "\n</actions>");
    EXPECT_EQ(designChanges, 1);
    ASSERT_TRUE(game::Dialogue::actions()) << "the field's Dialogue extension read the new script";
    ASSERT_EQ(game::Dialogue::actions()->size(), 1u);
    EXPECT_EQ((*game::Dialogue::actions())[0]->KindName(), "ActionDialog");

    // A new item keeps its class name until the list is shown again.
    AddThroughMenu("ActionHighlightSlots");
    EXPECT_EQ(Shown(), (Lines{"ActionDialog", "ActionHighlightSlots"}));
    // Reading the same record again rebuilds the rows, and these carry display names instead of
    // class names.
    entry->Init(entry->Info());
    EXPECT_EQ(Shown(), (Lines{"Dialog", "Highlight Slots"}));
}

TEST_F(TutorialEditorTest, TheStoredOrderShowsHighlightsAfterTheirDialogAndDropsTakeThePlaceBeforeTheRemoval) {
    Store("<ActionDialog text_token=\"d1\" /><ActionHighlightSlots slots=\"(1, 2)\" /><ActionDelay>2</ActionDelay>"
          "<ActionHighlightSlots slots=\"(3, 4)\" />");
    OpenEntry();
    ASSERT_EQ(entry->Actions().size(), 4u) << Stored();
    // Gives (-9, -9) when the item is no highlight or has no slots, so a wrong order fails the
    // comparison instead of reading past an empty vector.
    auto slotsOf = [&](size_t i) {
        auto* h = dynamic_cast<game::ActionHighlightSlots*>(entry->Actions()[i].get());
        return h && !h->slots.empty() ? h->slots[0] : Vector2Int{-9, -9};
    };
    // The stored order is dialog, (1, 2), delay, (3, 4). Both highlights move up to directly
    // behind their dialog, and the one read last is put nearest to it, which gives dialog, (3, 4),
    // (1, 2), delay.
    EXPECT_EQ(Shown(), (Lines{"Dialog", "Highlight Slots", "Highlight Slots", "Delay"}));
    EXPECT_EQ(slotsOf(1), (Vector2Int{3, 4})) << "the later highlight goes in front of the earlier";
    EXPECT_EQ(slotsOf(2), (Vector2Int{1, 2}));

    // The item is taken out first and put in at the given place of what remains. For 0 on 3:
    // taking out the dialog leaves highlight, highlight, delay, and place 3 is their end. For 3 on
    // 0 the dialog, now last, goes back to the front. For 0 on 99 the place is cut to the end, so
    // the dialog is last again.
    struct Case {
        int32_t from, nearest;
        Lines kinds;  // stored after the drop
    };
    // The dialog dropped on the place after the third item ends last; one dropped "nowhere" is
    // appended; a place past the end is clamped.
    const Case cases[] = {
        {0, 3, {"ActionHighlightSlots", "ActionHighlightSlots", "ActionDelay", "ActionDialog"}},
        {3, 0, {"ActionDialog", "ActionHighlightSlots", "ActionHighlightSlots", "ActionDelay"}},
        {1, -1, {"ActionDialog", "ActionHighlightSlots", "ActionDelay", "ActionHighlightSlots"}},
        {0, 99, {"ActionHighlightSlots", "ActionDelay", "ActionHighlightSlots", "ActionDialog"}},
    };
    // The cases share one list and each starts from the order the one before left, so they cannot
    // be reordered or run alone without new expected kinds.
    for (const Case& c : cases) {
        const int before = designChanges;
        drop->DropAt(c.from, c.nearest);
        EXPECT_EQ(StoredKinds(), c.kinds) << c.from << " on " << c.nearest;
        // A move is one change, not one for the removal and another for the insertion.
        EXPECT_EQ(designChanges, before + 1);
        EXPECT_EQ(list->Count(), 4);
        EXPECT_EQ(entry->Actions().size(), 4u);
    }
    // Each action kept its own settings through the moves.
    auto* delay = dynamic_cast<game::ActionDelay*>(entry->Actions()[1].get());
    // The last drop left highlight, delay, highlight, dialog, so the delay is expected at index 1;
    // another action there gives a null pointer from the cast.
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->duration, 2.0f);
}

TEST_F(TutorialEditorTest, TheMenuListsEveryClassInNameOrderAndOffersDeleteOnlyForAnItem) {
    Store("<ActionDelay>2</ActionDelay><ActionWaitNextMove />");
    OpenEntry();
    auto press = Right();
    list->OnPointerDown(press);
    ASSERT_TRUE(menu->IsShown());
    Lines names;
    for (const auto& button : menu->ActionButtons()) {
        names.push_back(button->gameObject()->name());
        // Object name and visible label have to agree, as AddThroughMenu and the user pick the
        // same button by one or the other.
        EXPECT_EQ(button->GetComponentInChildren<platform::TextLabel>(true)->text(), names.back());
    }
    // A new action class has to be added here at its place in name order.
    EXPECT_EQ(names, (Lines{"ActionAddBomb", "ActionDelay", "ActionDialog", "ActionFalling", "ActionHelper",
                            "ActionHighlightSlots", "ActionLimitInteraction", "ActionWaitNextMove"}));
    EXPECT_FALSE(menu->_deleteButton->gameObject()->activeSelf()) << "no item, nothing to delete";
    // The press was on the list itself and not on a row, so the menu holds no item that a delete
    // could act on.
    EXPECT_FALSE(menu->_currentEntry);
    platform::PointerEventData leave;
    // Moving the pointer off the menu closes it without a choice; nothing is added or deleted.
    menu->OnPointerExit(leave);
    EXPECT_FALSE(menu->IsShown());

    // A right press on the second row selects it and offers delete, which removes just it.
    auto row = list->RowFor(1);
    ASSERT_TRUE(row);
    row->OnPointerDown(press);
    ASSERT_TRUE(menu->IsShown());
    EXPECT_EQ(list->SelectedIndex(), 1);
    EXPECT_TRUE(menu->_deleteButton->gameObject()->activeSelf());
    // Deletes the row the menu was opened for, index 1, so the delay at index 0 has to survive
    // with its value.
    menu->_deleteButton->Press();
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(StoredKinds(), (Lines{"ActionDelay"}));
    EXPECT_NE(Stored().find("<ActionDelay>2</ActionDelay>"), std::string::npos) << "the other action kept its settings";
    EXPECT_EQ(Shown(), (Lines{"Delay"}));
}

TEST_F(TutorialEditorTest, TheMenuOpensAwayFromTheListsMiddleAndFromTheScreenBottom) {
    OpenEntry();
    auto* view = dynamic_cast<platform::RectTransform*>(list->transform());
    ASSERT_TRUE(view);
    // The corners are read from the laid out rectangles, so the layout is brought up to date
    // first; otherwise the middle and the top edge below could come from old sizes.
    platform::RectLayout::SyncLayout(*view->root());
    const auto corners = platform::RectLayout::GetWorldCorners(*view);
    // The menu opens at the pointer to the right: it stays there while its right edge (the
    // pointer plus its width) is left of the list's middle.
    const float middle = (corners[0].x + corners[2].x) * 0.5f;
    const float width = dynamic_cast<platform::RectTransform*>(menu->transform())->sizeDelta.x;
    // At this x the menu's right edge would be at middle - 5, still left of the middle, so it
    // opens to the right with pivot x 0. From middle + 1 the edge would lie beyond the middle, so
    // the menu opens to the left with pivot x 1.
    const float left = middle - width - 5.0f;
    const float right = middle + 1.0f;
    const float top = corners[1].y - 1.0f;
    struct Case {
        platform::Vector2 mouse;
        platform::Vector2 pivot;
    };
    // Near the list's top the menu hangs down from the pointer, pivot y 1. One unit above the
    // screen's bottom there is no room below, so it grows upward with pivot y 0.
    const Case cases[] = {
        {{left, top}, {0.0f, 1.0f}},
        {{right, top}, {1.0f, 1.0f}},
        {{left, 1.0f}, {0.0f, 0.0f}},
        {{right, 1.0f}, {1.0f, 0.0f}},
    };
    auto* rect = dynamic_cast<platform::RectTransform*>(menu->transform());
    ASSERT_TRUE(rect);
    for (const Case& c : cases) {
        platform::InputScript::MoveMouse(c.mouse);
        // One frame has to pass for the scripted mouse position to reach the input that ShowFor
        // reads.
        runtime->Step();
        menu->ShowFor(nullptr);
        EXPECT_EQ(rect->pivot, c.pivot) << c.mouse.x << ", " << c.mouse.y;
        const platform::Vector3 at = rect->position();
        // The corner at the pointer is set 0.1 beyond it, so the pointer lies just inside the
        // menu. With pivot x 0 the left edge is at mouse x - 0.1, with pivot x 1 the right edge is
        // at mouse x + 0.1. This matters because the pointer leaving the menu closes it.
        EXPECT_NEAR(at.x, c.mouse.x + (c.pivot.x == 1.0f ? 0.1f : -0.1f), 1e-3f);
        EXPECT_NEAR(at.y, c.mouse.y + (c.pivot.y == 0.0f ? -0.1f : 0.1f), 1e-3f);
        menu->Close();
    }
}

TEST_F(TutorialEditorTest, SelectingOpensOnePanelOfTheActionsClassAndDeletingItsActionClosesIt) {
    Store("<ActionDialog text_token=\"d1\" /><ActionDelay>2</ActionDelay><ActionWaitNextMove />");
    OpenEntry();
    // Panel templates of the test's own, so that the case does not hang on the sample panels.
    auto templates = GameObject::Create("Templates", platform::TransformKind::Rect);
    // The parent is inactive, so the components added below it serve as templates and do not run
    // themselves.
    templates->SetActive(false);
    auto dialogTemplate = game::samples::parts::Child(templates, "Dialog")->AddComponent<DialogActionSettings>();
    auto delayTemplate = game::samples::parts::Child(templates, "Delay")->AddComponent<DelaySettings>();
    // Set after the entry is open and before the first Select, because the panel is made from the
    // template of the selected action's class at that moment.
    entry->_dialogSettingsEntry = dialogTemplate;
    entry->_delaySettingsEntry = delayTemplate;
    entry->_highlightSlotsSettingsEntry = {};

    list->Select(0);
    auto first = entry->ActionSettings();
    ASSERT_TRUE(first);
    EXPECT_TRUE(dynamic_cast<DialogActionSettings*>(first.Get()));
    EXPECT_EQ(first->transform()->parent(), entry->_settingsPanel.Get());

    list->Select(1);
    // Destruction takes effect with the frame, so a step is needed before the old handle reads as
    // empty and the child count drops to 1.
    runtime->Step();
    EXPECT_FALSE(first) << "the previous panel is destroyed";
    auto second = entry->ActionSettings();
    ASSERT_TRUE(second);
    EXPECT_TRUE(dynamic_cast<DelaySettings*>(second.Get()));
    EXPECT_EQ(entry->_settingsPanel->childCount(), 1);

    // A change in the panel is saved.
    auto* delay = dynamic_cast<game::ActionDelay*>(entry->Actions()[1].get());
    // The action is changed directly, which saves nothing by itself; the panel's DataChanged is
    // what makes the entry write the script.
    delay->duration = 5.0f;
    const int before = designChanges;
    second->DataChanged.Invoke();
    EXPECT_EQ(designChanges, before + 1);
    EXPECT_NE(Stored().find("<ActionDelay>5</ActionDelay>"), std::string::npos);

    // After a move the panel still edits its action, now in its new place.
    drop->DropAt(1, 0);
    // The delay went from index 1 to 0. The panel is the same object as before and the selection
    // followed the action, so neither is tied to the old index.
    EXPECT_EQ(entry->ActionSettings(), second);
    EXPECT_EQ(list->SelectedIndex(), 0);

    // Deleting the action takes its panel away: edits there would be stored nowhere.
    list->Delete();
    runtime->Step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(entry->ActionSettings());
    EXPECT_EQ(StoredKinds(), (Lines{"ActionDialog", "ActionWaitNextMove"}));

    // Dialog and wait are left, so index 1 is the wait action; its class has no panel, and the
    // selection leaves the settings empty.
    list->Select(1);
    EXPECT_FALSE(entry->ActionSettings()) << "waiting for the next move has no settings";
    platform::Object::Destroy(templates);
}

TEST_F(TutorialEditorTest, TheScriptCommandsCheckTheirWordsAndDriveTheListMenuAndDrops) {
    const game::editor::EditControl& verb = game::editor::EditScriptControls().verbs.at("tutorial");
    struct Case {
        Lines args;
        bool reads;
    };
    // The check looks at the words alone and works before an editor is open. It wants the class
    // name, so "ActionDelay" reads and "Delay" does not; a delete takes no index, as it acts on
    // the selection.
    const Case cases[] = {
        {{"add", "ActionDelay"}, true},  {{"add", "Delay"}, false},     {{"add"}, false},
        {{"select", "0"}, true},         {{"select", "-1"}, false},     {{"select", "x"}, false},
        {{"move", "0", "3"}, true},      {{"move", "0"}, false},        {{"delete"}, true},
        {{"delete", "0"}, false},        {{}, false},                   {{"rename"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(verb.check(c.args).empty(), c.reads) << ::testing::PrintToString(c.args);

    std::string error;
    EXPECT_FALSE(verb.run({"add", "ActionDelay"}, error)) << "no editor open yet";
    OpenEntry();
    // The three adds give dialog, delay, helper. Moving 0 to 3 takes the dialog out, and place 3
    // is past the two that remain, so it goes last: delay, helper, dialog. Selecting 0 and
    // deleting removes the delay.
    for (const Lines& args : {Lines{"add", "ActionDialog"}, Lines{"add", "ActionDelay"}, Lines{"add", "ActionHelper"},
                              Lines{"move", "0", "3"}, Lines{"select", "0"}, Lines{"delete"}})
        ASSERT_TRUE(verb.run(args, error)) << ::testing::PrintToString(args) << ": " << error;
    EXPECT_EQ(StoredKinds(), (Lines{"ActionHelper", "ActionDialog"}));
    // Two rows are left, so index 5 is refused when the command runs, and the reason comes back in
    // the error text.
    EXPECT_FALSE(verb.run({"select", "5"}, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(TutorialEditorTest, AStoredScriptThatDoesNotReadIsLoggedShownEmptyAndNeverOverwritten) {
    // The first action is complete and the second is cut off. The delay is still not shown: a
    // script that fails to parse gives an empty list and not the part before the error.
    const std::string broken = "<actions><ActionDelay>2</ActionDelay><ActionDialog";
    Extension("Dialogue")->Item("actions", true)->Text = broken;
    OpenEntry();
    EXPECT_TRUE(log->Contains(platform::LogType::Error, "fix the \"actions\" XML in the level file"));
    EXPECT_TRUE(entry->IsReadOnly());
    EXPECT_EQ(list->Count(), 0);
    EXPECT_FALSE(list->interactable);

    auto press = Right();
    list->OnPointerDown(press);
    EXPECT_FALSE(menu->IsShown()) << "nothing can be added";
    // These two calls go around the menu, which stayed closed, to show that the entry itself
    // refuses changes while it is read-only and does not depend on the disabled list.
    list->AddNewEntry("ActionDelay");
    drop->DropAt(0, 1);
    EXPECT_EQ(Stored(), broken);
    EXPECT_EQ(designChanges, 0);
}

}  // namespace
}  // namespace editor_test
