// The mechanic settings section in the sample editor: which entries a mechanic gets and in what
// order, the write-backs of the entries' changes, the export of one box to others through the
// numbers picker, the rebuild rules of the handlers, the gravity and escape entries, and the
// numbers picker alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/FallPath.h"
#include "features/obstacles/BoxBlock.h"
#include "features/obstacles/BoxData.h"
#include "features/obstacles/JarOfJam.h"
#include "features/topology/MovingField.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/MovingFieldData.h"
#include "platform/json/Json.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widgets.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/AntiGravitationSettingsEntry.h"
#include "tools/editor/ChipCollectorEntry.h"
#include "tools/editor/ContainerExtensionEntry.h"
#include "tools/editor/DialogueSettingsEntry.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/EscapeBlockSettingsEntry.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/MechanicSettingsSection.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"
#include "tools/editor/NumbersPickerPopup.h"
#include "tools/editor/UIController.h"

namespace editor_test {
namespace {

using game::BoxData;
using game::editor::AntiGravitationSettingsEntry;
using game::editor::ContainerExtensionEntry;
using game::editor::EscapeBlockSettingsEntry;
using game::editor::MechanicSettingsSection;
using game::editor::MovingPlatformSettingsEntry;
using game::editor::MultiColorPickerExtensionEntry;
using game::editor::NumbersPickerPopup;
using Lines = std::vector<std::string>;

// The record a box entry edits.
struct BoxEntryPeek : ContainerExtensionEntry {
    // The pointer to member is formed through the derived struct, which may name an inherited
    // protected member, and is then applied to a plain ContainerExtensionEntry; the entry need not
    // be a BoxEntryPeek. The result points at the entry's own record, not at a copy, so it must
    // not be used after the entry has gone.
    static BoxData* Of(ContainerExtensionEntry& entry) { return entry.*(&BoxEntryPeek::_data); }
};

// The number goes into both the record and its one content, so records with different numbers give
// different JSON and a write to the wrong slot shows up as a text mismatch. Keep the numbers above
// 0: the first test takes Number 0 as the sign of an empty box.
BoxData Numbered(int number) {
    BoxData data;
    data.Number = number;
    data.Contents.emplace_back("SimpleChip", number, 0);
    return data;
}

// Tests put contents and extension records into the design first, then call Open, then Pick a
// mechanic, and then read the section's entries. Handles to entries go stale when the section
// rebuilds, so they are fetched again after a step that may cause that.
class SectionTest : public FieldDesignTest {
protected:
    // A failed ASSERT in the base SetUp returns from that function only. Without the check for a
    // fatal failure this one would go on and use an editor that may not have been set up.
    void SetUp() override {
        FieldDesignTest::SetUp();
        if (HasFatalFailure()) return;
        section = editor->_mechanicSection;
        ASSERT_TRUE(section);
        // The sample scene's own entry templates: the section's cases all have one.
        ASSERT_TRUE(section->_containerExtensionEntryPrefab && section->_multiColorPickerExtensionEntry &&
                    section->_chipCollectorEntryPrefab && section->_movingFieldEntryPrefab);
    }

    // Keeps the section's own order, and skips both objects that are already destroyed and entries
    // of another type. A count taken from the result therefore says nothing about entries of other
    // types that are shown beside them.
    template <class T>
    std::vector<Handle<T>> Shown() {
        std::vector<Handle<T>> out;
        for (const auto& object : section->ExtensionData())
            if (auto entry = object ? object->GetComponent<T>() : Handle<T>{}) out.push_back(entry);
        return out;
    }

    // The text is stored as given, without a pass through BoxData, which lets a test plant JSON
    // that does not parse. Accumulators keep their record under the same parameter, so only the
    // content name differs for them.
    void PutBox(Vector2Int at, const std::string& boxdata, const std::string& name = "BoxBlock") {
        Put(at, name, Type::Block)->Item("boxdata")->Text = boxdata;
    }
    // Answers "-" when the slot, the content or the parameter is not there, so that case cannot be
    // mistaken for a parameter whose text is empty.
    std::string BoxText(Vector2Int at, const std::string& name = "BoxBlock") {
        auto settings = FieldDesign::GetSlotSettings(at);
        auto content = settings ? settings->GetContentByName(name) : nullptr;
        return content && content->HasParameter("boxdata") ? content->Item("boxdata")->Text : std::string("-");
    }
    // Looks in the live field's extensions, not in the design's records, so it has a result only
    // once a level is open. The pointer is borrowed from the field; callers assert it before use.
    game::BoxBlockExtension* Boxes() {
        for (const auto& e : Field()->Extensions)
            if (auto* boxes = dynamic_cast<game::BoxBlockExtension*>(e.Get())) return boxes;
        return nullptr;
    }
    // Waits for a running field update first, then takes one more step so that work left for the
    // following frame is done as well. The limit of 120 keeps a field that never comes to rest
    // from hanging the test.
    void Settle() {
        runtime->RunUntil([&] { return !Field()->UpdateInProgress(); }, 120);
        runtime->Step();
    }
    // Settles before it reads the count, so redraws that the action only requests and that are
    // raised in a later frame are counted too.
    int CountFieldChanges(const std::function<void()>& action) {
        int raised = 0;
        auto count = [&raised](platform::Ref<game::LevelDesign>) { ++raised; };
        editor->FieldChanged += count;
        action();
        Settle();
        // The handler refers to a local variable, so it has to be off the event before this
        // function returns. Clearing empties the whole event, so a test must not keep a
        // FieldChanged handler of its own across this call.
        editor->FieldChanged.Clear();
        return raised;
    }

    Handle<MechanicSettingsSection> section;
};

// Covers two readable records, one cut off in the middle, one with no text and one that is valid
// JSON with a value of the wrong kind.
TEST_F(SectionTest, TheBoxesAreShownInTheExtensionsOrderAndGoWithAnotherMechanic) {
    PutBox({1, 2}, platform::JsonUtility::ToJson(Numbered(1)));
    PutBox({3, 3}, platform::JsonUtility::ToJson(Numbered(2)));
    PutBox({4, 4}, "{\"Contents\": ");
    PutBox({2, 4}, "");
    // Read only in part, it would lose its contents at the next write-back: shown as empty.
    PutBox({3, 2}, "{\"Number\": 9, \"Contents\": 5}");
    Extension("BoxBlockExtension");
    Open();
    Pick("BoxBlock");

    game::BoxBlockExtension* boxes = Boxes();
    ASSERT_TRUE(boxes);
    auto entries = Shown<ContainerExtensionEntry>();
    // Compared with the live list before the loop, because the loop indexes Boxes by the number of
    // entries.
    ASSERT_EQ(entries.size(), boxes->Boxes.size());
    ASSERT_EQ(entries.size(), 5u);
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        BoxData* record = BoxEntryPeek::Of(*entries[i]);
        ASSERT_TRUE(record);
        // The slot is found through the live box at the same index, not through the order of the
        // PutBox calls, so the test holds whatever order the extension gives its boxes.
        const std::string text = BoxText(*boxes->Boxes[i]->LastSlotPosition());
        // For the box at {3, 2}, a reader that kept the part it understood would leave Number at
        // 9. That would lead to the other branch, where the record's JSON would be compared with
        // the planted text and fail.
        if (record->Number == 0) {
            EXPECT_TRUE(record->Contents.empty()) << "an unreadable or empty boxdata shows an empty box";
        } else {
            EXPECT_EQ(platform::JsonUtility::ToJson(*record), text) << "the entry edits its own box's record";
        }
    }
    EXPECT_EQ(BoxText({4, 4}), "{\"Contents\": ") << "looking rewrites nothing";
    EXPECT_EQ(BoxText({2, 4}), "");
    EXPECT_EQ(BoxText({3, 2}), "{\"Number\": 9, \"Contents\": 5}");

    // The list is checked with no step in between: the old entries leave the section's list during
    // the pick itself, even if their objects are destroyed later.
    Pick("SimpleChip", ItemColor::Red);
    EXPECT_TRUE(section->ExtensionData().empty());
}

TEST_F(SectionTest, EditingTheSecondAccumulatorWritesOnlyItsSlot) {
    // The positions rise in both coordinates, so entry 1 belongs to {2, 3} whether the slots are
    // walked by rows or by columns.
    const Vector2Int at[] = {{1, 2}, {2, 3}, {4, 4}};
    for (int i = 0; i < 3; ++i) PutBox(at[i], platform::JsonUtility::ToJson(Numbered(i + 1)), "ExplosionAccumulator");
    Open();
    Pick("ExplosionAccumulator");
    auto entries = Shown<MultiColorPickerExtensionEntry>();
    ASSERT_EQ(entries.size(), 3u);

    // Differs from the stored record in number, contents and area, so the comparison below fails
    // if just a part of the record is written back.
    BoxData changed = Numbered(7);
    changed.Area = {{1, 2}, {2, 2}};
    // Raises the entry's event directly, which tests the section's handler without depending on
    // the entry's widgets.
    entries[1]->DataChanged.Invoke(changed);
    Settle();
    EXPECT_EQ(BoxText(at[0], "ExplosionAccumulator"), platform::JsonUtility::ToJson(Numbered(1)));
    EXPECT_EQ(BoxText(at[1], "ExplosionAccumulator"), platform::JsonUtility::ToJson(changed));
    EXPECT_EQ(BoxText(at[2], "ExplosionAccumulator"), platform::JsonUtility::ToJson(Numbered(3)));
    EXPECT_EQ(Shown<MultiColorPickerExtensionEntry>().size(), 3u) << "the redraw rebuilds the same entries";
}

TEST_F(SectionTest, ExportingABoxWritesThePickedBoxesAndRedrawsEachOnce) {
    const Vector2Int at[] = {{1, 2}, {3, 3}, {4, 4}};
    for (int i = 0; i < 3; ++i) PutBox(at[i], platform::JsonUtility::ToJson(Numbered(i + 1)));
    Extension("BoxBlockExtension");
    Open();
    Pick("BoxBlock");
    game::BoxBlockExtension* boxes = Boxes();
    ASSERT_TRUE(boxes);
    ASSERT_EQ(boxes->Boxes.size(), 3u);
    // Turns an index in the live list into its slot. The picked numbers are such indexes, so the
    // checks must go through the same list and not through the order of the array above.
    auto slotOf = [&](size_t i) { return *boxes->Boxes[i]->LastSlotPosition(); };
    const std::string first = BoxText(slotOf(0));

    BoxData source = Numbered(9);
    source.Area = {{2, 2}};
    const int redraws = CountFieldChanges([&] {
        // With three boxes the valid indexes are 0 to 2. Of {1, 2, 2, 7, -1}, the second 2 is a
        // duplicate, 7 lies past the end and -1 before the start, which leaves slots 1 and 2 and
        // so two redraws. Index 0 is not picked and keeps its text.
        section->ExportBoxSettingsHandler(Handle<game::BoxBlockExtension>(boxes), source, {1, 2, 2, 7, -1});
    });
    EXPECT_EQ(redraws, 2) << "each written slot once; positions outside the list are ignored";
    EXPECT_EQ(BoxText(slotOf(0)), first);
    EXPECT_EQ(BoxText(slotOf(1)), platform::JsonUtility::ToJson(source));
    EXPECT_EQ(BoxText(slotOf(2)), platform::JsonUtility::ToJson(source));

    // Through an entry and the picker: nothing is switched on at first, and cancel copies nothing.
    auto dialogs = game::editor::UIController::Instance();
    ASSERT_TRUE(dialogs);
    auto picker = Handle<NumbersPickerPopup>(dynamic_cast<NumbersPickerPopup*>(dialogs->_numbersPickerPopup.Get()));
    ASSERT_TRUE(picker);
    BoxData other = Numbered(5);
    auto entries = Shown<ContainerExtensionEntry>();
    ASSERT_EQ(entries.size(), 3u);
    // The event just opens the question; nothing is written until the picker answers. The picker
    // lists three boxes, so the exporting box is among the choices.
    entries[2]->ExportSettings.Invoke(other);
    ASSERT_TRUE(picker->IsShown());
    EXPECT_EQ(picker->_askText->text(), MechanicSettingsSection::ExportQuestion);
    ASSERT_EQ(picker->Items().size(), 3u);
    EXPECT_TRUE(picker->GetChosenNumbers().empty());
    // A box is switched on before cancelling. With nothing chosen, the test could not tell a
    // cancel that is obeyed from an export to no boxes.
    picker->Items()[0]->_toggle->set_isOn(true);
    EXPECT_EQ(CountFieldChanges([&] { picker->CancelClickedHandler(); }), 0);
    EXPECT_EQ(BoxText(slotOf(0)), first);

    // Fetched anew, so the test does not rely on the section having kept its entries since the
    // first question.
    entries = Shown<ContainerExtensionEntry>();
    ASSERT_EQ(entries.size(), 3u);
    entries[2]->ExportSettings.Invoke(other);
    picker->Items()[0]->_toggle->set_isOn(true);
    // Item 0 stands for index 0 in the live list, so that one slot takes the new record while slot
    // 1 still holds what the earlier export wrote.
    EXPECT_EQ(CountFieldChanges([&] { picker->OkClickedHandler(); }), 1);
    EXPECT_EQ(BoxText(slotOf(0)), platform::JsonUtility::ToJson(other));
    EXPECT_EQ(BoxText(slotOf(1)), platform::JsonUtility::ToJson(source));
}

// The two mechanics save in different ways: a jar's change puts a new block into its slot, while a
// platform's change is made in the live extension's data and then written to the extension's
// record.
TEST_F(SectionTest, AJarsChangeReplacesItsBlockAndAPlatformsChangeIsSaved) {
    auto red = Put({1, 3}, "JarOfJam", Type::Block);
    red->Item("color")->set_Color(ItemColor::Red);
    red->set_RectangularSize({2, 2});
    auto blue = Put({3, 3}, "JarOfJam", Type::Block);
    blue->Item("color")->set_Color(ItemColor::Blue);
    blue->set_RectangularSize({2, 2});
    Extension("JarOfJamExtension");
    game::MovingFieldData data;
    for (Vector2Int head : {Vector2Int{1, 2}, Vector2Int{4, 2}}) {
        auto one = platform::MakeRef<game::MovingPlatformData>();
        one->Head = head;
        one->MoveDistance = {1};
        data.PlatformData.push_back(one);
    }
    // Written before Open, so that the live extension finds its two platforms when the level is
    // built.
    Extension("MovingFieldExtension")->Item(game::MovingFieldExtension::DataKey, true)->Text =
        platform::JsonUtility::ToJson(data);
    Open();

    Pick("JarOfJam");
    auto jars = Shown<game::editor::ChipCollectorEntry>();
    // Flattens the table of jars by colour into one list, which is the order the entries must
    // follow. The test takes the second jar from here and does not assume that it is the blue one.
    std::vector<Vector2Int> table;
    for (const auto& colour : game::JarOfJamExtension::Jars())
        for (const auto& jar : colour.second) table.push_back(*jar->LastSlotPosition());
    ASSERT_EQ(jars.size(), 2u);
    ASSERT_EQ(table.size(), 2u);
    const Vector2Int second = table[1];
    const std::string firstBefore = platform::JsonUtility::ToJson(*FieldDesign::GetSlotSettings(table[0])->Block());
    // A clone leaves the block in the design untouched until the event is raised. Changing the
    // original in place would make it impossible to see whether the handler replaced anything.
    auto changed = platform::MakeRef<SlotContent>(FieldDesign::GetSlotSettings(second)->Block()->Clone());
    changed->Item("count")->set_Int(9);
    EXPECT_EQ(CountFieldChanges([&] { jars[1]->DataChanged.Invoke(changed); }), 1) << "the second jar's slot redrawn";
    EXPECT_EQ(FieldDesign::GetSlotSettings(second)->Block(), changed) << "the table's second jar is entry 2";
    EXPECT_EQ(platform::JsonUtility::ToJson(*FieldDesign::GetSlotSettings(table[0])->Block()), firstBefore);

    Pick("MovingFieldExtension");
    auto platforms = Shown<MovingPlatformSettingsEntry>();
    ASSERT_EQ(platforms.size(), 2u);
    game::MovingFieldExtension* live = nullptr;
    for (const auto& e : Field()->Extensions)
        if (auto* m = dynamic_cast<game::MovingFieldExtension*>(e.Get())) live = m;
    ASSERT_TRUE(live && live->MovingFieldData);
    // This is the live extension's own object, not a copy, so the edit below is already in the
    // live data before the event. What the event has to bring about is the saving.
    auto edited = live->MovingFieldData->PlatformData[1];
    edited->MovesToIdle = 3;
    int designChanges = 0;
    editor->DesignChanged += [&designChanges](platform::Ref<game::LevelDesign>) { ++designChanges; };
    platforms[1]->DataChanged.Invoke(edited);
    EXPECT_EQ(designChanges, 1);
    // Parsed back from the design's record because the live data would show 3 even if nothing had
    // been saved. The first platform is checked for 0 to show that the value went to the right
    // one.
    auto saved = platform::JsonUtility::FromJson<game::MovingFieldData>(
        Record("MovingFieldExtension")->Item(game::MovingFieldExtension::DataKey, false)->Text);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->PlatformData.size(), 2u);
    EXPECT_EQ(saved->PlatformData[1]->MovesToIdle, 3) << "the extension saved its data";
    EXPECT_EQ(saved->PlatformData[0]->MovesToIdle, 0);
}

TEST_F(SectionTest, TheEscapeEntryMarksEscapistsAndBuriesThePickedChip) {
    Put({2, 3}, "EscapeChip", Type::Chip);
    Open();
    Pick("EscapeChip");
    auto shown = Shown<EscapeBlockSettingsEntry>();
    ASSERT_EQ(shown.size(), 1u);
    Handle<EscapeBlockSettingsEntry> entry = shown[0];
    // The field has one current action handler, which is the model in normal painting. An entry
    // that wants the taps takes that place and has to give it back when it goes.
    auto& field = *editor->_fieldPanel->Controller();
    EXPECT_EQ(field.CurrentActionHandler(), entry.Get()) << "the entry borrows the field";
    // A rebuild in the same frame: the old entry going away late must not take the field from
    // the new one.
    section->UpdateExtensionSettings();
    // Lets the old entry, which has already left the list, be destroyed; this is the moment at
    // which it could wrongly hand the field back to the model.
    runtime->Step();
    shown = Shown<EscapeBlockSettingsEntry>();
    ASSERT_EQ(shown.size(), 1u);
    // Without a really new entry the handler check that follows would prove nothing about the
    // change of owner.
    ASSERT_NE(shown[0], entry);
    entry = shown[0];
    EXPECT_EQ(field.CurrentActionHandler(), entry.Get());

    // Either mode locks the section. The lock is what allows another chip to be picked from the
    // palette without a rebuild that would remove the entry in use.
    entry->_drawEscapistMode->set_isOn(true);
    EXPECT_TRUE(section->IsLocked());
    Pick("SimpleChip", ItemColor::Red);
    ASSERT_EQ(section->ExtensionData().size(), 1u);
    EXPECT_EQ(Shown<EscapeBlockSettingsEntry>()[0], entry) << "the locked section keeps the entry";
    EXPECT_EQ(section->_mechanicName->text(), "SimpleChip") << "the label follows the palette while locked";

    // Looked up again at each use, since a tap may replace the content and a stored reference
    // could then show an old state.
    auto escape = [&] { return FieldDesign::GetSlotSettings({2, 3})->GetContentByName("EscapeChip"); };
    game::editor::EditRunner runner(*runtime);
    // The second argument tells a removing tap, true, from a placing one, false.
    runner.Press({2, 3}, false);
    Settle();
    EXPECT_TRUE(escape()->Item("escapist")->Bool());
    runner.Press({2, 3}, true);
    Settle();
    EXPECT_FALSE(escape()->Item("escapist")->Bool()) << "a removing tap clears the flag";
    runner.Press({1, 2}, false);
    Settle();
    EXPECT_EQ(Contents({1, 2}), Lines{"SimpleChip/c" + std::to_string(static_cast<int>(ItemColor::Red))})
        << "a slot without an escape chip is painted as usual";

    // Burying: the escapist mode wins while both are on.
    entry->_addContentMode->set_isOn(true);
    runner.Press({2, 3}, false);
    Settle();
    EXPECT_TRUE(escape()->Item("escapist")->Bool());
    EXPECT_FALSE(escape()->HasParameter("buried"));
    // One mode is still on, so the lock must hold; it is released further down, when the second
    // mode goes off too.
    entry->_drawEscapistMode->set_isOn(false);
    EXPECT_TRUE(section->IsLocked());
    runner.Press({2, 3}, false);
    Settle();
    auto* chip = dynamic_cast<game::ASlotContent*>(MechanicsPanel::ActiveMechanic()->Content().Get());
    ASSERT_TRUE(escape()->HasParameter("buried"));
    // The expected text is made from the palette's active mechanic in the way the model would
    // create it for painting, so the buried chip must match what a normal tap would have placed.
    EXPECT_EQ(escape()->Item("buried")->Text, platform::JsonUtility::ToJson(*model->CreateSlotContent(chip, Type::Chip)));
    // Here a removing tap takes the whole parameter away, unlike the escapist flag, which stays as
    // a parameter with the value false.
    runner.Press({2, 3}, true);
    Settle();
    EXPECT_FALSE(escape()->HasParameter("buried"));

    entry->_addContentMode->set_isOn(false);
    EXPECT_FALSE(section->IsLocked());
    // With the lock gone the pick rebuilds the section. The step after it lets the old entry be
    // destroyed before the field's owner is checked.
    Pick("SimpleChip", ItemColor::Blue);
    runtime->Step();
    EXPECT_TRUE(section->ExtensionData().empty());
    EXPECT_EQ(field.CurrentActionHandler(), model) << "the field is given back";
}

// The escape entry goes with the rebuild at the end of the frame in which a box's drop area
// borrowed the field: giving the field back late must not take it from the painter.
TEST_F(SectionTest, AnEscapeEntryLeavingLateKeepsTheFieldWithTheDropAreaPainter) {
    Put({2, 3}, "EscapeChip", Type::Chip);
    PutBox({1, 2}, "");
    Extension("BoxBlockExtension");
    Open();
    auto& field = *editor->_fieldPanel->Controller();
    Pick("EscapeChip");
    ASSERT_EQ(Shown<EscapeBlockSettingsEntry>().size(), 1u);
    Handle<EscapeBlockSettingsEntry> escapeEntry = Shown<EscapeBlockSettingsEntry>()[0];
    ASSERT_EQ(field.CurrentActionHandler(), escapeEntry.Get());

    Pick("BoxBlock");
    auto boxes = Shown<ContainerExtensionEntry>();
    ASSERT_EQ(boxes.size(), 1u);
    // The same handler starts and ends area painting: this first click borrows the field, and the
    // second one, at the end of the test, applies the area and returns the field.
    boxes[0]->DropAreaClickHandler();
    EXPECT_EQ(field.CurrentActionHandler(), boxes[0].Get());
    // Until this step both entries exist. The escape entry's removal must return the field only if
    // that entry still owns it, and here the box entry has already taken over.
    runtime->Step();
    EXPECT_FALSE(escapeEntry) << "the escape entry is gone";
    EXPECT_EQ(field.CurrentActionHandler(), boxes[0].Get()) << "the painter keeps the field";

    game::editor::EditRunner runner(*runtime);
    runner.Press({2, 3}, false);
    Settle();
    ASSERT_TRUE(BoxEntryPeek::Of(*boxes[0]));
    EXPECT_EQ(BoxEntryPeek::Of(*boxes[0])->Area, (std::vector<Vector2Int>{{2, 3}})) << "the tap painted the area";
    boxes[0]->DropAreaClickHandler();
    EXPECT_EQ(field.CurrentActionHandler(), model) << "the apply gives the field back";
}

TEST_F(SectionTest, AMissingDialogueExtensionIsAddedOnAMergeLevel) {
    // Replaces the fixture's design, so it has to come before Open.
    design = Design("Talk", "MergeDragRule", 4, 3);
    Open();
    // Either no extension list or an empty one will do. It shows that the Dialogue record found
    // below was added by the pick and was not there from the start.
    ASSERT_FALSE(editor->CurrentLevel()->extensions && !editor->CurrentLevel()->extensions->empty());
    Pick("Dialogue");
    auto entries = Shown<game::editor::DialogueSettingsEntry>();
    ASSERT_EQ(entries.size(), 1u);
    auto record = Record("Dialogue");
    // The entry must work on the level's own record; the check after it shows that the live model
    // got the extension as well.
    EXPECT_EQ(entries[0]->Info(), record);
    ASSERT_TRUE(model->GetExtension("Dialogue"));
}

TEST_F(SectionTest, TestPlayLeavesTheSectionAndTheReturnRebuildsItEndingPathDrawing) {
    Extension("AntiGravitation");
    Open();
    Pick("AntiGravitation");
    // A copy of the list of handles. Later comparisons with it show whether the very same objects
    // are still there, which a count could not tell from a rebuild that gives equal entries.
    auto before = section->ExtensionData();
    ASSERT_EQ(before.size(), 1u);

    editor->ToggleDesignMode();
    ASSERT_FALSE(editor->IsDesignMode());
    // The condition is never true, so the run goes to its limit and gives a delayed rebuild time
    // to appear.
    runtime->RunUntil([&] { return false; }, 10);
    EXPECT_EQ(section->ExtensionData(), before);
    // Enabling during test play rebuilds nothing either.
    section->gameObject()->SetActive(false);
    section->gameObject()->SetActive(true);
    EXPECT_EQ(section->ExtensionData(), before);
    // Set during test play so that the return to design mode has a path drawing to end; otherwise
    // the last check would pass with nothing done.
    MovingPlatformSettingsEntry::set_DrawPathData(platform::MakeRef<game::MovingPlatformData>());

    editor->ToggleDesignMode();
    ASSERT_TRUE(runtime->RunUntil([&] { return section->ExtensionData() != before; }, 240));
    EXPECT_EQ(Shown<AntiGravitationSettingsEntry>().size(), 1u);
    EXPECT_FALSE(MovingPlatformSettingsEntry::DrawPathData());
}

TEST_F(SectionTest, TheGravityEntrySwitchesTheRestrictionAndClearsTheExtension) {
    auto record = Extension("AntiGravitation");
    record->Item("DiagonalRestrict", true)->set_Bool(true);
    // Turns the fall direction at one slot upwards, which gives the clearing below a visible
    // effect to undo.
    record->Item(Vector2Int{2, 3}, true)->Item("Top")->set_Bool(true);
    Open();
    int designChanges = 0;
    editor->DesignChanged += [&designChanges](platform::Ref<game::LevelDesign>) { ++designChanges; };
    Pick("AntiGravitation");
    auto entries = Shown<AntiGravitationSettingsEntry>();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0]->_diagonalFallRestrictToggle->isOn());
    EXPECT_EQ(designChanges, 0) << "showing the setting raises nothing";
    entries[0]->_diagonalFallRestrictToggle->set_isOn(false);
    EXPECT_EQ(Record("AntiGravitation")->Item("DiagonalRestrict", false)->Text, "$b:0");
    EXPECT_EQ(designChanges, 1);

    // Checked before the clear, because the later demand for Bottom in all active slots would mean
    // nothing if this slot had never been turned.
    ASSERT_EQ(Live({2, 3})->FallPath->StrightFallDirection, game::Side::Top);
    // Clearing has to reach the palette choice, the level's record list, the live extension, the
    // slots' fall directions and the section's entries; the checks below take them in turn.
    entries[0]->ClearButtonClickedHandler();
    Settle();
    EXPECT_FALSE(MechanicsPanel::ActiveMechanic());
    for (const auto& e : *editor->CurrentLevel()->extensions) EXPECT_NE(e->PrefabName, "AntiGravitation");
    EXPECT_FALSE(model->GetExtension("AntiGravitation"));
    for (game::Slot* slot : Field()->SlotManager()->GetAllActive())
        EXPECT_EQ(slot->FallPath->StrightFallDirection, game::Side::Bottom);
    EXPECT_TRUE(section->ExtensionData().empty());
}

TEST_F(SectionTest, TheGravityEntryShowsAMissingOrUntypedRestrictionAsOff) {
    // A null text leaves the parameter out of the record. The text "7" is there but lacks the
    // "$b:" form of a stored bool, so it must count as off and not as a number other than zero.
    const struct {
        const char* text;
        bool shown;
    } cases[] = {{nullptr, false}, {"$b:1", true}, {"$b:0", false}, {"7", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "missing");
        design = Design("Gravity", "Match3SwapRule", 4, 3);
        auto record = Extension("AntiGravitation");
        if (c.text) record->Item("DiagonalRestrict", true)->Text = c.text;
        Open();
        Pick("AntiGravitation");
        auto entries = Shown<AntiGravitationSettingsEntry>();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0]->_diagonalFallRestrictToggle->isOn(), c.shown);
        Pick("");
    }
}

TEST_F(SectionTest, TheRestrictionSwitchedDuringALevelChangeRaisesNothing) {
    Extension("AntiGravitation");
    Open();
    auto next = Design("Next", "Match3SwapRule", 3, 3);
    next->extensions.emplace();
    next->extensions->push_back(platform::MakeRef<game::LevelExtensionInfo>("AntiGravitation"));
    int designChanges = 0;
    editor->DesignChanged += [&designChanges](platform::Ref<game::LevelDesign>) { ++designChanges; };
    bool switched = false;
    // This handler runs while the change is still in progress, which the first assertion confirms.
    // The entry is made by hand from the section's template so that the switch can be turned at
    // exactly this moment.
    editor->LevelChanged += [&](platform::Ref<game::LevelDesign>) {
        ASSERT_TRUE(editor->IsLevelChangeInProgress());
        auto entry = platform::Object::Instantiate(section->_gravityExtensionEntryPrefab, section->transform());
        entry->gameObject()->SetActive(true);
        auto live = model->GetExtension("AntiGravitation");
        ASSERT_TRUE(live);
        entry->Initialize(Handle<game::AntiGravitation>(dynamic_cast<game::AntiGravitation*>(live.Get())));
        entry->DiagonalRestrictionValueChanged(true);
        // An ASSERT inside the lambda leaves just the lambda. The flag shows that the handler was
        // called and reached its end; without it, zero design changes could simply mean that
        // nothing had happened.
        switched = true;
    };
    ASSERT_TRUE(editor->TryChangeLevel(next));
    ASSERT_TRUE(WaitForChange());
    // The handler refers to locals of this test, so it is taken off before they go out of scope.
    editor->LevelChanged.Clear();
    EXPECT_TRUE(switched);
    EXPECT_EQ(designChanges, 0);
    // The value must still reach the new level's record; it is the event alone that is held back
    // during the change.
    EXPECT_EQ(next->extensions->front()->Item("DiagonalRestrict", false)->Text, "$b:1");
}

// Runs the script on the open level; the error, empty when it ran through.
std::string RunScript(platform::Runtime& runtime, const std::string& text) {
    std::string error;
    // The stages run in order and the first failure ends the call. Failures in reading and
    // checking carry a prefix, while errors from the run come back bare, so an expected text
    // without a prefix also says at which stage the script stopped.
    auto script = game::editor::ReadEditScript(text, error);
    if (!script) return "read: " + error;
    game::editor::EditRunner runner(runtime);
    if (!runner.Check(*script, error)) return "check: " + error;
    if (!runner.Run(*script, error, [](const std::string&) {}, nullptr)) return error;
    return {};
}

TEST_F(SectionTest, AScriptDrivesTheGravityAndEscapeEntries) {
    Put({2, 3}, "EscapeChip", Type::Chip);
    Extension("AntiGravitation");
    Open();
    ASSERT_EQ(RunScript(*runtime, "pick AntiGravitation\ndiagonalrestrict on\n"), "");
    EXPECT_EQ(Record("AntiGravitation")->Item("DiagonalRestrict", false)->Text, "$b:1");

    // The order of the lines matters. The mode is switched on before the other chip is picked, so
    // the lock keeps the escape entry, and burying goes on before escapist goes off, so the lock
    // is never released in between. The first press sets the flag and the second buries the red
    // chip.
    ASSERT_EQ(RunScript(*runtime, R"(pick EscapeChip
entry 1
escapist on
press 2 3
buried on
pick SimpleChip Red
escapist off
press 2 3
buried off
)"),
              "");
    auto escape = FieldDesign::GetSlotSettings({2, 3})->GetContentByName("EscapeChip");
    EXPECT_TRUE(escape->Item("escapist")->Bool());
    auto* chip = dynamic_cast<game::ASlotContent*>(MechanicsPanel::ActiveMechanic()->Content().Get());
    EXPECT_EQ(escape->Item("buried")->Text, platform::JsonUtility::ToJson(*model->CreateSlotContent(chip, Type::Chip)));
    EXPECT_FALSE(section->IsLocked());

    ASSERT_EQ(RunScript(*runtime, "pick AntiGravitation\nclear\n"), "");
    EXPECT_FALSE(MechanicsPanel::ActiveMechanic());
    for (const auto& e : *editor->CurrentLevel()->extensions) EXPECT_NE(e->PrefabName, "AntiGravitation");

    // A control the shown entry lacks, an entry past the list and a crypt that is not there stop
    // the script at their line.
    const struct {
        const char* script;
        const char* error;
    } refused[] = {
        {"pick EscapeChip\nclear\n", "line 2: entry 1 has no clear button"},
        {"pick EscapeChip\nentry 2\n", "line 2: the section shows 1 entries, not 2"},
        {"cryptcount 2 3 4\n", "line 1: no crypt at 2x3"},
    };
    // The expected errors have no prefix, so these scripts pass reading and checking and are
    // stopped during the run, where the entries shown and the field's contents are known.
    for (const auto& c : refused) EXPECT_EQ(RunScript(*runtime, c.script), c.error) << c.script;
}

// Needs no scene or fixture, since the commands are read from text alone.
TEST(EditScriptSettings, TheSettingsCommandsReadTheirWordsOrSayWhyNot) {
    std::string error;
    auto script = game::editor::ReadEditScript(
        "entry 2\naddcontent SimpleChip 102\ncontentcount 1 \"\"\nexportsettings 2 3\nexportsettings\n"
        "drawpath off\ncryptcount 2 5 x7\n",
        error);
    ASSERT_TRUE(script) << error;
    // One command for each line, so index i below belongs to line i + 1 of the text.
    ASSERT_EQ(script->size(), 7u);
    using Kind = game::editor::EditCommand::Kind;
    EXPECT_EQ((*script)[0].kind, Kind::Entry);
    EXPECT_EQ((*script)[0].number, 2);
    EXPECT_EQ((*script)[1].templateName, "SimpleChip");
    EXPECT_EQ((*script)[1].number, 102);
    // The quotes stand in for a word that must be there: the same command without its last word is
    // refused in the table below.
    EXPECT_EQ((*script)[2].text, "") << "\"\" types nothing";
    EXPECT_EQ((*script)[3].numbers, (std::vector<int>{2, 3}));
    // Leaving out all the numbers is accepted and gives an empty list, whereas a word that is no
    // number is an error.
    EXPECT_TRUE((*script)[4].numbers.empty());
    EXPECT_FALSE((*script)[5].on);
    // The first two numbers become the position and the last word stays as raw text, so "x7"
    // passes here although it is no number.
    EXPECT_EQ((*script)[6].coords, (std::vector<Vector2Int>{{2, 5}}));
    EXPECT_EQ((*script)[6].text, "x7") << "the inputs judge their own text";

    // In the crypt case the columns of a field 12 wide run from 0 to 11, so 12 is the first one
    // outside, while row 3 is within the 9 rows.
    const struct {
        const char* line;
        const char* error;
    } bad[] = {
        {"entry 0", "line 1: \"0\" is no number from 1"},
        {"entry", "line 1: entry takes entry N"},
        {"escapist maybe", "line 1: escapist takes escapist on|off"},
        {"addcontent SimpleChip red", "line 1: \"red\" is no value"},
        {"exportsettings 1 x", "line 1: \"x\" is no number from 1"},
        {"contentcount 1", "line 1: contentcount takes contentcount LINE TEXT"},
        {"cryptcount 12 3 5", "line 1: 12x3 is outside the 12 x 9 field"},
        {"clear now", "line 1: clear takes clear"},
    };
    for (const auto& c : bad) {
        // Emptied each time so that a message left by the line before cannot satisfy the
        // comparison.
        error.clear();
        EXPECT_FALSE(game::editor::ReadEditScript(c.line, error)) << c.line;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace

// The picker alone, on the sample dialog host.
TEST_F(EditorScenes, TheNumbersPickerAnswersTheZeroBasedPositionsSwitchedOn) {
    auto picker = Handle<NumbersPickerPopup>(dynamic_cast<NumbersPickerPopup*>(host->_numbersPickerPopup.Get()));
    ASSERT_TRUE(picker);
    // Collects the answers of both questions, so an extra or a lost callback shows up in the size.
    std::vector<std::vector<int32_t>> answers;
    auto record = [&answers](const std::vector<int32_t>& n) { answers.push_back(n); };

    picker->Show("Which?", 4, record);
    ASSERT_TRUE(picker->IsShown());
    EXPECT_EQ(picker->_askText->text(), "Which?");
    ASSERT_EQ(picker->Items().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(picker->Items()[i]->_number->text(), std::to_string(i + 1));
        EXPECT_FALSE(picker->Items()[i]->IsOn());
    }
    picker->Items()[3]->_toggle->set_isOn(true);
    picker->Items()[1]->_toggle->set_isOn(true);
    // The labels count from 1 and the answers from 0: the items labelled 4 and 2 give 3 and 1.
    // They were switched on in that order but come back ascending, by place in the list.
    EXPECT_EQ(picker->GetChosenNumbers(), (std::vector<int32_t>{1, 3}));
    auto firstItem = picker->Items()[0];
    picker->OkClickedHandler();
    // A second click before the next frame, when the dialog has been answered but may not be gone
    // yet. It must not call the callback again.
    picker->OkClickedHandler();
    runtime->Step();
    EXPECT_FALSE(picker->IsShown());
    EXPECT_TRUE(picker->Items().empty());
    EXPECT_FALSE(firstItem) << "the numbers go with the dialog";
    ASSERT_EQ(answers.size(), 1u) << "one answer per question";
    EXPECT_EQ(answers[0], (std::vector<int32_t>{1, 3}));

    picker->Show("Again?", 2, record);
    picker->Items()[0]->_toggle->set_isOn(true);
    // Cancelling still answers, with an empty list even though an item is on. Callers therefore
    // get one callback for either button and can treat an empty list as nothing to do.
    picker->CancelClickedHandler();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].empty());
}

}  // namespace editor_test
