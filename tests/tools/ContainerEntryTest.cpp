// The numbered settings entries on their sample templates, over the sample editor's match-3
// board: the box and accumulator editors (offers, lines, counts, the drop area, export), the jar
// and platform entries, and the overlay numbers of boxes, jars and accumulators.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "features/obstacles/BoxData.h"
#include "features/topology/MovingFieldData.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/widgets/ListViewIcons.h"
#include "platform/widgets/Pickers.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/ChipCollectorEntry.h"
#include "tools/editor/ContainerExtensionEntry.h"
#include "tools/editor/FieldInfo.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"
#include "tools/editor/SampleSettingsEntries.h"
#include "tools/editor/SlotInfoView.h"

namespace editor_test {
namespace {

using game::BoxData;
using game::ContentData;
using game::editor::ChipCollectorEntry;
using game::editor::ContainerExtensionEntry;
using game::editor::ContentEntry;
using game::editor::MovingPlatformSettingsEntry;
using game::editor::samples::SampleEntryTemplates;

// "Name:value" of each offer, in order.
std::vector<std::string> OfferTexts(const ContainerExtensionEntry& entry) {
    std::vector<std::string> out;
    for (const auto& offer : entry.Descriptions()) out.push_back(offer.Name + ":" + std::to_string(offer.Value));
    return out;
}

// "Name:index x count" of each content.
std::vector<std::string> ContentTexts(const BoxData& data) {
    std::vector<std::string> out;
    // ContentData takes the count before the index, while this text puts the index first:
    // ContentData("SimpleChip", 4, 0) reads "SimpleChip:0x4".
    for (const auto& c : data.Contents) out.push_back(c.Name + ":" + std::to_string(c.Index) + "x" + std::to_string(c.Count));
    return out;
}

// A null component counts as not shown and is not dereferenced. activeInHierarchy also turns down
// an active object under an inactive parent, which activeSelf would let through.
bool Shown(const platform::Component* component) { return component && component->gameObject()->activeInHierarchy(); }

// Opens the editor through the base fixture and builds a template for each kind of entry. The
// tests work on copies from Make or Container, drive them through their buttons and fields, and
// then check both the record they passed in and the reports it raised.
class ContainerEntryTest : public FieldDesignTest {
protected:
    void SetUp() override {
        FieldDesignTest::SetUp();
        // A failed ASSERT in a called function returns only from that function, so SetUp has to
        // look for the failure itself before it uses what the call should have prepared.
        if (HasFatalFailure()) return;
        Open();
        if (HasFatalFailure()) return;
        holder = GameObject::Create("Entries", platform::TransformKind::Rect);
        templates = game::editor::samples::BuildSampleSettingsEntries(holder);
        // The tests copy these templates without checking them again, so an absent one has to stop
        // the test here.
        ASSERT_TRUE(templates.box && templates.accumulator && templates.jar && templates.platform);
    }
    void TearDown() override {
        // The drawn path is static and outlives the entries. Without this reset, a record chosen
        // in one test would still be the drawn one when the next test begins.
        MovingPlatformSettingsEntry::set_DrawPathData({});
        FieldDesignTest::TearDown();
    }

    // A live copy of the template editing `data`, counting its reports.
    template <class T>
    Handle<T> Make(const Handle<T>& original) {
        Handle<T> entry = platform::Object::Instantiate(original, holder->transform());
        // The copy is switched on explicitly, so it does not matter whether the template itself is
        // active.
        entry->gameObject()->SetActive(true);
        return entry;
    }
    Handle<ContainerExtensionEntry> Container(BoxData& data, bool accumulator = false) {
        // Both branches of the conditional must have one type, hence the conversion of the
        // accumulator's handle to the common entry type.
        Handle<ContainerExtensionEntry> entry = accumulator ? Handle<ContainerExtensionEntry>(Make(templates.accumulator))
                                                            : Make(templates.box);
        // The subscription comes before Initialize, so a report raised while the entry first shows
        // its record would be caught too. Each report is kept as text, a snapshot that later edits
        // of the record cannot alter.
        entry->DataChanged += [this](BoxData& changed) { reports.push_back(ContentTexts(changed)); };
        // The entry gets the address of the test's own record, and the tests read its edits back
        // from there. The record therefore has to outlive the use of the entry.
        entry->Initialize(&data);
        return entry;
    }

    game::editor::FieldController& Controller() { return *editor->_fieldPanel->Controller(); }
    // The highlighted coordinates among `among`.
    std::vector<Vector2Int> Highlighted(const std::vector<Vector2Int>& among) {
        // The result follows the order of `among`, so it can be compared with a plain list. Cells
        // outside `among` are not looked at, which is why the tests list the cells they expect to
        // be dark as well.
        std::vector<Vector2Int> out;
        for (Vector2Int at : among) {
            Handle<game::editor::SlotInfoView> view = model->Info()->ViewAt(at);
            // An active icon is not enough: a cell counts only if it carries the controller's path
            // icon, so an icon shown for some other reason is not taken for a highlight.
            if (view && view->_icon->gameObject()->activeSelf() && view->_icon->sprite == Controller().PathIcon())
                out.push_back(at);
        }
        return out;
    }
    // The designer types `text` (no digit filter) and ends the edit.
    static void EndEdit(const Handle<platform::InputField>& input, const std::string& text) {
        input->ActivateInputField();
        // The text goes in without a change notification, so whatever is reported comes from
        // ending the edit. The count test uses set_text instead, because there each change is
        // stored at once.
        input->SetTextWithoutNotify(text);
        input->KeyboardDone();
    }
    std::string NumberAt(Vector2Int at) {
        Handle<game::editor::SlotInfoView> view = model->Info()->ViewAt(at);
        // The words for a missing view keep it apart from a view whose number is empty. An
        // expected "" would otherwise also pass for a cell that has no view.
        return view ? view->_number->text() : "no view";
    }

    Handle<GameObject> holder;
    SampleEntryTemplates templates;
    // One element per DataChanged, holding the contents as they were at that moment. Entries made
    // by Container in the same test share this list.
    std::vector<std::vector<std::string>> reports;
};

// ---- The box and accumulator editors ----

TEST_F(ContainerEntryTest, AnEmptyBoxShowsTheAddButtonAndOffersEveryOneSlotVariantOnce) {
    BoxData data;
    auto box = Container(data);
    EXPECT_TRUE(box->Entries().empty());
    EXPECT_TRUE(Shown(box->_addContentButton.Get()));
    EXPECT_TRUE(reports.empty()) << "looking stores nothing";

    const std::vector<std::string> offers = OfferTexts(*box);
    auto offered = [&](const std::string& text) { return std::find(offers.begin(), offers.end(), text) != offers.end(); };
    // A coloured chip in the seven colours and any colour; a skinned one per skin; a plain one with 100.
    for (const char* text : {"SimpleChip:0", "SimpleChip:6", "SimpleChip:102", "CrateBlock:3", "SkinnedChip:0",
                             "SkinnedChip:2", "Chains:100", "WoodenBox:100"})
        EXPECT_TRUE(offered(text)) << text;
    // Values just outside each range: 7 follows the last colour 6, and 3 follows the last skin 2.
    // The value 100 belongs to plain templates alone, so a coloured or skinned one must not have
    // it, and a plain one must have no other.
    for (const char* text : {"SimpleChip:7", "SimpleChip:100", "CrateBlock:100", "SkinnedChip:3", "SkinnedChip:100",
                             "Chains:-1", "Chains:0"})
        EXPECT_FALSE(offered(text)) << text;
    // Covers, modifiers, templates larger than a slot, extension details and the excluded kinds.
    for (const auto& offer : box->Descriptions())
        for (const char* never : {"SampleCover", "Crypt", "Marker", "Teleport", "Basket", "JarOfJam", "BoxBlock",
                                  "Candy", "Pet", "RoadTile", "Slot"})
            EXPECT_NE(offer.Name, never);
    // rfind with position 0 is a starts-with test, and the colon keeps out longer names that begin
    // the same way. Seven colours and 102 make 8, so an offer listed twice would show as 9.
    EXPECT_EQ(std::count_if(offers.begin(), offers.end(), [](const std::string& t) { return t.rfind("SimpleChip:", 0) == 0; }), 8);
}

TEST_F(ContainerEntryTest, OffersLeaveOutWhatIsInTheContainerAndTheAccumulatorOffersOnlySimpleChips) {
    BoxData data;
    // The counts 4 and 2 play no part in the offers. A line takes away the offer with its own name
    // and index, so red at index 0 removes "SimpleChip:0" and leaves the other colours.
    data.Contents = {ContentData("SimpleChip", 4, static_cast<int32_t>(game::ItemColor::Red)), ContentData("Chains", 2, 100)};
    auto box = Container(data);
    const std::vector<std::string> offers = OfferTexts(*box);
    EXPECT_EQ(std::find(offers.begin(), offers.end(), "SimpleChip:0"), offers.end()) << "red is in the box already";
    EXPECT_EQ(std::find(offers.begin(), offers.end(), "Chains:100"), offers.end());
    EXPECT_NE(std::find(offers.begin(), offers.end(), "SimpleChip:1"), offers.end());
    EXPECT_NE(std::find(offers.begin(), offers.end(), "SimpleChip:102"), offers.end());

    BoxData colours;
    colours.Contents = {ContentData("SimpleChip", 1, 3)};
    auto accumulator = Container(colours, true);
    // The full comparison fixes the order as well and shows that no other template slips in. Index
    // 3 is taken, so the eight chip offers shrink to seven.
    EXPECT_EQ(OfferTexts(*accumulator), (std::vector<std::string>{"SimpleChip:0", "SimpleChip:1", "SimpleChip:2",
                                                                  "SimpleChip:4", "SimpleChip:5", "SimpleChip:6",
                                                                  "SimpleChip:102"}));
    // These two buttons are absent from the accumulator's template, not merely hidden, so code
    // shared by both editors has to cope with empty handles.
    EXPECT_FALSE(accumulator->_dropAreaButton);
    EXPECT_FALSE(accumulator->_exportSettingsButton);
}

TEST_F(ContainerEntryTest, ChoosingAPlainTemplateAddsALineOfOneAndStoresAtOnce) {
    BoxData data;
    auto box = Container(data);
    box->_addContentButton->Press();
    // The entry does not hand out the chooser, so the test looks for it in the scene. Exactly one
    // may be open, or the row picked below could belong to another.
    auto pickers = platform::Object::FindObjectsOfType<platform::IconPicker>();
    ASSERT_EQ(pickers.size(), 1u) << "the chooser opens through the dialog host";
    const auto& shown = pickers[0]->ListView->DataSource();
    ASSERT_EQ(shown.size(), box->Descriptions().size());
    // The chooser is addressed by row, so the row is looked up by name. -1 stands for "not found"
    // and is stopped by the ASSERT before it reaches Select.
    int32_t chains = -1;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].Name == "Chains") chains = static_cast<int32_t>(i);
    ASSERT_GE(chains, 0);
    pickers[0]->ListView->Select(chains);
    runtime->Step();

    EXPECT_EQ(ContentTexts(data), std::vector<std::string>{"Chains:100x1"});
    // A single report that already holds the new line: the record is changed first and reported
    // afterwards.
    EXPECT_EQ(reports, std::vector<std::vector<std::string>>{{"Chains:100x1"}});
    ASSERT_EQ(box->Entries().size(), 1u);
    EXPECT_EQ(box->Entries()[0]->_contentCount->text(), "1");
    // The icon is asked for with the index of the content, here the plain template's 100, the same
    // value that the offer carried.
    EXPECT_EQ(box->Entries()[0]->_contentIcon->sprite, LevelEditor::ContentInfo().at("Chains")->GetIcon(100));
    const std::vector<std::string> offers = OfferTexts(*box);
    EXPECT_EQ(std::find(offers.begin(), offers.end(), "Chains:100"), offers.end()) << "the offers are rebuilt";
}

TEST_F(ContainerEntryTest, TheAddButtonHidesAtTheLimitAndARemovalShowsItAgain) {
    BoxData data;
    // Eight different lines: indices 0 to 6 with counts 1 to 7, then 102 with count 8. Eight is
    // the limit at which the button goes, and seven brings it back.
    for (int32_t i = 0; i < 8; ++i) data.Contents.emplace_back("SimpleChip", i + 1, i < 7 ? i : 102);
    auto box = Container(data);
    ASSERT_EQ(box->Entries().size(), 8u);
    EXPECT_FALSE(Shown(box->_addContentButton.Get()));
    EXPECT_EQ(box->_addContentButton->transform()->GetSiblingIndex(),
              box->_contentsLayout->transform()->childCount() - 1) << "the button follows the last line";

    box->Entries()[2]->_removeContentButton->Press();
    runtime->Step();
    EXPECT_TRUE(Shown(box->_addContentButton.Get()));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(data.Contents.size(), 7u);
    EXPECT_EQ(ContentTexts(data)[2], "SimpleChip:3x4") << "the others keep their order";
    EXPECT_NE(std::find(OfferTexts(*box).begin(), OfferTexts(*box).end(), "SimpleChip:2"), OfferTexts(*box).end());
}

TEST_F(ContainerEntryTest, EachCountEditIsStoredAndTextThatIsNoNumberChangesNothing) {
    // One edit of the count field. `count` is the value expected afterwards and is read only where
    // `stored` is true; for rejected text it is a filler.
    struct Case {
        const char* typed;
        int32_t count;
        bool stored;
    };
    // The cases run on one line in this order. Empty text stores 0, and "3x" is refused whole, not
    // read as 3. "-4" is raised to 0 and is still reported, although the count was 0 already.
    const Case cases[] = {{"12", 12, true}, {"", 0, true}, {"abc", 0, false}, {"3x", 0, false},
                          {"-4", 0, true},  {"7", 7, true}};
    BoxData data;
    data.Contents = {ContentData("SimpleChip", 5, 1), ContentData("Gone", 2, 100)};
    auto box = Container(data);
    // A line whose template the pool lacks shows without an icon and stays.
    ASSERT_EQ(box->Entries().size(), 2u);
    EXPECT_FALSE(box->Entries()[1]->_contentIcon->sprite);
    EXPECT_TRUE(box->Entries()[0]->_contentIcon->sprite);
    EXPECT_EQ(box->Entries()[0]->_contentCount->text(), "5");

    // Carries the last stored count from case to case, so a rejected text is checked against what
    // the previous edit left behind.
    int32_t expected = 5;
    for (const Case& c : cases) {
        reports.clear();
        box->Entries()[0]->_contentCount->set_text(c.typed);
        if (c.stored) expected = c.count;
        EXPECT_EQ(reports.size(), c.stored ? 1u : 0u) << '"' << c.typed << '"';
        EXPECT_EQ(data.Contents[0].Count, expected) << '"' << c.typed << '"';
    }
    // The line without a template comes through the edits of its neighbour with its count intact.
    EXPECT_EQ(ContentTexts(data), (std::vector<std::string>{"SimpleChip:1x7", "Gone:100x2"}));
}

TEST_F(ContainerEntryTest, PaintingTheDropAreaStoresOnlyWhenApplied) {
    BoxData data;
    // {9, 8} has no slot on this board. A saved area may contain such a cell, and opening the
    // editor keeps and highlights it until it is tapped.
    data.Area = {{1, 2}, {2, 2}, {9, 8}};
    auto box = Container(data);
    const std::vector<Vector2Int> cells = {{1, 2}, {2, 2}, {3, 3}, {9, 8}};
    // The caption tells the two states apart: it reads "Drop area" at rest and "Apply!" in bold
    // while the area is being painted.
    EXPECT_EQ(box->_dropAreaButtonText->text(), "Область дропа");

    box->_dropAreaButton->Press();
    EXPECT_EQ(box->_dropAreaButtonText->text(), "<b>Применить!</b>");
    // An ASSERT, because the taps below go through the current handler. If that were still the
    // painter, they would change the board instead of the area.
    ASSERT_EQ(Controller().CurrentActionHandler(), box.Get()) << "the entry borrows the field";
    EXPECT_EQ(Highlighted(cells), (std::vector<Vector2Int>{{1, 2}, {2, 2}, {9, 8}}));

    // Taps take the route of the field, through whichever handler is current, and do not call the
    // entry directly.
    auto tap = [&](Vector2Int at, bool removing) { Controller().CurrentActionHandler()->ApplySlotAction(removing, at); };
    // The area starts as {1,2}, {2,2}, {9,8}. The first tap appends {3,3} and the second adds no
    // duplicate; {9,8} goes although the tap is not a removing one; {1,2} is removed. That leaves
    // {2,2}, {3,3}.
    tap({3, 3}, false);
    tap({3, 3}, false);
    tap({9, 8}, false);  // no slot there: leaves the area
    tap({1, 2}, true);
    // A drop area consists of whole cells, so an action on a slot's border is accepted and changes
    // nothing.
    Controller().CurrentActionHandler()->ApplySlotBorderAction({2, 2}, game::Side::Right, false);
    // The record already changes with each tap, before the second press. What waits for that press
    // is the report.
    EXPECT_EQ(data.Area, (std::vector<Vector2Int>{{2, 2}, {3, 3}}));
    EXPECT_EQ(Highlighted(cells), (std::vector<Vector2Int>{{2, 2}, {3, 3}}));
    EXPECT_TRUE(reports.empty()) << "taps are not reported one by one";
    EXPECT_EQ(Contents({1, 2}), std::vector<std::string>{}) << "the painter did not get the taps";

    // The second press ends the painting, and all the taps together give one report.
    box->_dropAreaButton->Press();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(box->_dropAreaButtonText->text(), "Область дропа");
    EXPECT_TRUE(Highlighted(cells).empty());
    EXPECT_EQ(Controller().CurrentActionHandler(), model) << "the field goes back to the painter";
    EXPECT_FALSE(box->IsEditingDropArea());
}

TEST_F(ContainerEntryTest, AnEntryDisabledWhilePaintingKeepsTheAreaAndGivesTheFieldBack) {
    BoxData data;
    auto box = Container(data);
    box->_dropAreaButton->Press();
    Controller().CurrentActionHandler()->ApplySlotAction(false, {4, 4});
    ASSERT_TRUE(reports.empty());

    // Disabling has to do the work of the second press: report, clear the highlights and hand the
    // field back. Otherwise the field would go on sending taps to an entry that is switched off.
    box->gameObject()->SetActive(false);
    EXPECT_EQ(reports.size(), 1u) << "the painted area is stored";
    EXPECT_EQ(data.Area, (std::vector<Vector2Int>{{4, 4}}));
    EXPECT_EQ(Controller().CurrentActionHandler(), model);
    EXPECT_TRUE(Highlighted({{4, 4}}).empty());
    // Enabled again, the entry is at rest and does not resume painting. Disabling it a second time
    // must therefore leave the number of reports at 1.
    box->gameObject()->SetActive(true);
    EXPECT_EQ(box->_dropAreaButtonText->text(), "Область дропа");
    box->gameObject()->SetActive(false);
    EXPECT_EQ(reports.size(), 1u) << "an entry that was not painting reports nothing";
}

TEST_F(ContainerEntryTest, ExportSendsTheRecord) {
    BoxData data;
    data.Contents = {ContentData("SimpleChip", 3, 2)};
    auto box = Container(data);
    // Addresses are collected, not contents, so the test shows that the handler receives the very
    // record the entry edits and not a copy.
    std::vector<BoxData*> exported;
    box->ExportSettings += [&](BoxData& record) { exported.push_back(&record); };
    box->_exportSettingsButton->Press();
    EXPECT_EQ(exported, std::vector<BoxData*>{&data});
    EXPECT_TRUE(reports.empty());
}

// ---- The jar and platform entries ----

TEST_F(ContainerEntryTest, AJarEntryStoresOnlyValuesThatChange) {
    auto content = platform::MakeRef<SlotContent>("JarOfJam", Type::Block);
    // Only "count" is set. "order" stays absent, so the entry also has to show a parameter that
    // does not exist, which it does as 0.
    content->Item("count")->set_Int(5);
    auto jar = Make(templates.jar);
    std::vector<std::string> raised;
    // Each report is written as "count/order", so a case shows that its own value changed and that
    // the other one did not.
    jar->DataChanged += [&](platform::Ref<SlotContent> c) {
        raised.push_back(platform::Format("{0}/{1}", c->Item("count")->Int(), c->Item("order")->Int()));
    };
    jar->Initialize(content);
    jar->SetNumber(3);
    EXPECT_EQ(jar->_number->text(), "3");
    EXPECT_EQ(jar->_count->text(), "5");
    EXPECT_EQ(jar->_order->text(), "0");
    EXPECT_FALSE(content->HasParameter("order")) << "showing creates nothing";

    struct Case {
        Handle<platform::InputField> input;
        const char* typed;
        const char* raised;  // nullptr: nothing
    };
    // The cases build on each other. "5", "0" and the empty order equal what is shown, and "nine"
    // is no number, so nothing is raised. Then the count becomes 9, the order 2, and the emptied
    // count 0, which gives "0/2".
    const Case cases[] = {{jar->_count, "5", nullptr}, {jar->_order, "0", nullptr}, {jar->_order, "", nullptr},
                          {jar->_count, "nine", nullptr}, {jar->_count, "9", "9/0"}, {jar->_order, "2", "9/2"},
                          {jar->_count, "", "0/2"}};
    for (const Case& c : cases) {
        raised.clear();
        EndEdit(c.input, c.typed);
        const std::vector<std::string> expected = c.raised ? std::vector<std::string>{c.raised} : std::vector<std::string>{};
        EXPECT_EQ(raised, expected) << '"' << c.typed << '"';
    }
}

// A value whose text does not read shows as 0 instead of ending the section's rebuild.
TEST_F(ContainerEntryTest, AJarValueThatDoesNotReadShowsAsZero) {
    auto content = platform::MakeRef<SlotContent>("JarOfJam", Type::Block);
    // The text is written directly, past set_Int, so that the parameter holds something that
    // cannot be read as a number.
    content->Item("count")->Text = "$f:abc";
    auto jar = Make(templates.jar);
    jar->Initialize(content);
    EXPECT_EQ(jar->_count->text(), "0");
    EXPECT_EQ(content->Item("count")->Text, "$f:abc") << "showing rewrites nothing";
}

TEST_F(ContainerEntryTest, APlatformEntryEditsItsRecordAndSwitchesTheDrawnPath) {
    auto data = platform::MakeRef<game::MovingPlatformData>();
    // MoveDistance is left empty on purpose, to cover a platform that has no step yet.
    data->MovesToIdle = 2;
    auto other = platform::MakeRef<game::MovingPlatformData>();
    other->MoveDistance = {1};
    auto first = Make(templates.platform);
    auto second = Make(templates.platform);
    int raised = 0;
    // A report with the right record adds 1 and one with a wrong record adds 100. A total of 3
    // thus proves both the number of reports and that each carried this platform's record.
    first->DataChanged += [&](platform::Ref<game::MovingPlatformData> d) { raised += d == data ? 1 : 100; };
    first->Initialize(data);
    second->Initialize(other);
    EXPECT_EQ(first->_moveDistance->text(), "0") << "an empty step shows 0";
    EXPECT_EQ(first->_movesToIdle->text(), "2");
    EXPECT_FALSE(first->_isDrawPathMode->isOn());

    EndEdit(first->_moveDistance, "0");
    EXPECT_TRUE(data->MoveDistance.empty()) << "an unchanged step adds nothing";
    // The first real value creates the missing step, so the list goes from empty to {3}.
    EndEdit(first->_moveDistance, "3");
    EXPECT_EQ(data->MoveDistance, std::vector<int32_t>{3});
    EndEdit(first->_movesBeforeStart, "4");
    EndEdit(first->_movesBeforeStart, "four");
    EndEdit(first->_movesToIdle, "");
    // The three are "3", "4" and the emptied field, which stores 0 over the 2. The unchanged "0"
    // and the unreadable "four" raise nothing.
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(data->MovesBeforeStart, 4);
    EXPECT_EQ(data->MovesToIdle, 0);

    Pick("MovingFieldExtension");
    first->_isDrawPathMode->set_isOn(true);
    EXPECT_EQ(MovingPlatformSettingsEntry::DrawPathData(), data);
    // There is one static place for the drawn path, so the second entry replaces the first one's
    // record without the first being switched off.
    second->_isDrawPathMode->set_isOn(true);
    EXPECT_EQ(MovingPlatformSettingsEntry::DrawPathData(), other) << "one platform is drawn at a time";
    // Switching the first entry off empties that place even though it holds the second platform's
    // record by now.
    first->_isDrawPathMode->set_isOn(false);
    EXPECT_FALSE(MovingPlatformSettingsEntry::DrawPathData());
    EXPECT_EQ(raised, 3) << "the switch is no change of the record";

    // The record is set before the entry exists, so the switch has to take its state from the
    // static value during Initialize, and doing so must not clear that value.
    MovingPlatformSettingsEntry::set_DrawPathData(other);
    auto again = Make(templates.platform);
    again->Initialize(other);
    EXPECT_TRUE(again->_isDrawPathMode->isOn()) << "the drawn platform's entry shows it";
    EXPECT_EQ(MovingPlatformSettingsEntry::DrawPathData(), other);
}

// ---- The overlay's numbers ----

TEST_F(ContainerEntryTest, TheOverlayNumbersBoxesJarsAndAccumulatorsOfTheirMechanic) {
    design = Design("Numbers", "Match3SwapRule", 4, 3);
    Put({1, 4}, "BoxBlock", Type::Block);
    Put({3, 4}, "BoxBlock", Type::Block);
    Put({2, 4}, "ExplosionAccumulator", Type::Block);
    Put({4, 4}, "ExplosionAccumulator", Type::Block);
    // Two jars of 2 by 2 from their top-left heads; the red one on the right.
    auto jar = [&](Vector2Int head, ItemColor color) {
        auto content = Put(head, "JarOfJam", Type::Block);
        content->Item("xsize")->set_Int(2);
        content->Item("ysize")->set_Int(2);
        content->Item("color")->set_Color(color);
    };
    // The green jar is placed first and stands on the left, yet the red one is expected to be
    // number 1. Numbering by place or by order of placing would fail here.
    jar({1, 3}, ItemColor::Green);
    jar({3, 3}, ItemColor::Red);
    // The jars count through their extension; the boxes' extension joins when a box is shown.
    Extension("JarOfJamExtension");
    // SetUp has already opened the base fixture's design. The editor has to be opened again to
    // show the one built here, after its contents and extension are complete.
    Open();
    // The position in each array gives the expected number: the first cell is 1, the second 2.
    const Vector2Int boxes[] = {{1, 4}, {3, 4}}, accumulators[] = {{2, 4}, {4, 4}}, jars[] = {{3, 3}, {1, 3}};
    struct Case {
        const char* mechanic;
        ItemColor color;
        const Vector2Int* numbered;  // the cells numbered 1 and 2
    };
    const Case cases[] = {{"BoxBlock", ItemColor::Unknown, boxes},
                          {"ExplosionAccumulator", ItemColor::Unknown, accumulators},
                          {"JarOfJam", ItemColor::Unknown, jars},
                          {"SimpleChip", ItemColor::Red, nullptr}};
    // Each choice is checked on all six cells, so numbers left over from the previous mechanic
    // would be found. The chip has no numbered cells, and after it every one must be blank.
    for (const Case& c : cases) {
        Pick(c.mechanic, c.color);
        for (const Vector2Int* cells : {boxes, accumulators, jars})
            for (int i = 0; i < 2; ++i) {
                // This compares the addresses of the arrays, not their cells. The null pointer of
                // the last case matches none of them, so "" is expected everywhere.
                const std::string expected = cells == c.numbered ? std::to_string(i + 1) : "";
                EXPECT_EQ(NumberAt(cells[i]), expected) << c.mechanic << " at " << cells[i].x << "x" << cells[i].y;
            }
    }
}

}  // namespace
}  // namespace editor_test
