/*
 * Builds a list of four items from an inactive row template, then checks it through direct calls
 * and a scripted pointer drag. Drop targets are insertion places, the gaps around rows, so four
 * items have places 0 to 4. A move or removal has to carry the data source, the selection and the
 * rows along together, so the tests compare them with each other. The drag test runs the whole
 * path from the pointer through the drop support and its indicator to the data source.
 */
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphics.h"
#include "platform/widgets/ListViewIcons.h"

namespace platform::widgetstest {
namespace {

using Names = std::vector<std::string>;

class ListViewIconsTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        auto rowObject = Element("Item", nullptr, {300, 20});
        rowObject->AddComponent<Image>();
        auto row = rowObject->AddComponent<ListViewIconsItemComponent>();
        row->Text = Element("Text", rowObject->transform(), {300, 20})->AddComponent<TextLabel>();
        rowObject->AddComponent<ListViewIconsDragSupport>();
        // The template is centred on the canvas like the list itself, so staying inactive keeps it
        // out of the place where the drag test aims the pointer.
        rowObject->SetActive(false);
        // 300 x 200 at the screen's centre: its top edge is at screen y 1100.
        listObject = Element("List", nullptr, {300, 200});
        listObject->AddComponent<Image>();
        list = listObject->AddComponent<ListViewIcons>();
        list->DefaultItem = row;
        drop = listObject->AddComponent<ListViewIconsDropSupport>();
        drop->DropIndicator = Element("Indicator", nullptr, {300, 2})->AddComponent<ListViewDropIndicator>();
        list->Init();
        list->BeginUpdate();
        // The second text is what a row displays, while the tests identify items by the first, so
        // a mix-up of the two is noticed.
        for (const char* n : {"A", "B", "C", "D"}) list->Add({nullptr, n, std::string("shown ") + n, 0});
        list->EndUpdate();
        rt.Step();
    }
    Names Items() const {
        Names out;
        for (const auto& i : list->DataSource()) out.push_back(i.Name);
        return out;
    }
    Handle<GameObject> listObject;
    Handle<ListViewIcons> list;
    Handle<ListViewIconsDropSupport> drop;
};

TEST_F(ListViewIconsTest, NearestIndexTable) {
    struct Case {
        float offset;
        NearestDropPosition rule;
        int32_t expected;
    };
    using R = NearestDropPosition;
    // Rows are 20 high. Auto takes the nearest row edge: 29 / 20 = 1.45 gives place 1, and 31 / 20
    // = 1.55 gives 2. Before and After take the upper or lower edge of the row under the offset,
    // so 11 gives 0 and 9 gives 1. Offsets outside the rows end at place 0 or 4.
    const Case cases[] = {
        {0, R::Auto, 0},   {9, R::Auto, 0},     {11, R::Auto, 1},  {29, R::Auto, 1},  {31, R::Auto, 2},
        {11, R::Before, 0}, {9, R::After, 1},   {-20, R::Auto, 0}, {500, R::Auto, 4}, {75, R::After, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(list->NearestIndex(c.offset, c.rule), c.expected) << c.offset;
}

TEST_F(ListViewIconsTest, MovingAnItemToAnInsertionPlace) {
    struct Case {
        int32_t from, to;
        bool moves;
        Names expected;
    };
    // Taking the item out shifts the later places up by one. For 0 to 3, A leaves and place 3
    // becomes index 2, giving B, C, A, D. Place 99 is first limited to 4, then becomes index 3.
    const Case cases[] = {
        {0, 3, true, {"B", "C", "A", "D"}},  // down: the place was counted with A still there
        {0, 4, true, {"B", "C", "D", "A"}},
        {3, 0, true, {"D", "A", "B", "C"}},
        {1, 1, false, {"A", "B", "C", "D"}},  // either edge of itself
        {1, 2, false, {"A", "B", "C", "D"}},
        {2, 99, true, {"A", "B", "D", "C"}},  // clamped to the end
    };
    for (const Case& c : cases) {
        list->Clear();
        for (const char* n : {"A", "B", "C", "D"}) list->Add({nullptr, n, "", 0});
        list->Select(c.from);
        EXPECT_EQ(list->MoveItem(c.from, c.to), c.moves) << c.from << " to " << c.to;
        EXPECT_EQ(Items(), c.expected) << c.from << " to " << c.to;
        ASSERT_EQ(list->SelectedIndices().size(), 1u);
        // The selection moved with the item, and its row shows it.
        const std::string moved = Names{"A", "B", "C", "D"}[static_cast<size_t>(c.from)];
        EXPECT_EQ(list->At(list->SelectedIndex()).Name, moved);
        EXPECT_EQ(list->RowFor(list->SelectedIndex())->Item.Name, moved);
    }
}

TEST_F(ListViewIconsTest, SelectionEventsAndRows) {
    std::vector<std::string> events;
    list->OnSelect.AddListener([&](int32_t i) { events.push_back("+" + std::to_string(i)); });
    list->OnDeselect.AddListener([&](int32_t i) { events.push_back("-" + std::to_string(i)); });
    list->Select(1);
    list->Select(2);
    list->MultipleSelect = true;
    list->Select(0);
    list->RemoveAt(0);  // the selection follows: 2 becomes 1
    // Removing the selected item 0 raises no deselect event, so the log ends with "+0".
    EXPECT_EQ(events, (std::vector<std::string>{"+1", "-1", "+2", "+0"}));
    EXPECT_EQ(list->SelectedIndices(), std::vector<int32_t>{1});
    EXPECT_EQ(list->RowFor(0)->Text->text(), "shown B");
    // Three items need three rows; the fourth row is kept but switched off.
    EXPECT_FALSE(list->RowFor(3)->gameObject()->activeSelf());
    EXPECT_TRUE(list->RowFor(1)->Selected);
}

TEST_F(ListViewIconsTest, DraggingAnItemDownDropsItAtTheIndicatedPlace) {
    // From A's row to the lower half of C's row (screen y 1060 .. 1040): between C and D.
    InputScript::Drag({500.0f, 1090.0f}, {500.0f, 1043.0f}, 10);
    bool indicated = false;
    for (int i = 0; i < 14; ++i) {
        rt.Step();
        // Watched during the drag because the indicator is hidden again once the item has dropped.
        // The end point lies 57 below the list's top, and 57 / 20 = 2.85 rounds to place 3.
        if (drop->DropIndicator->IsShown() && drop->DropIndicator->Index() == 3) indicated = true;
    }
    EXPECT_TRUE(indicated);
    EXPECT_EQ(Items(), (Names{"B", "C", "A", "D"}));
    EXPECT_FALSE(drop->DropIndicator->IsShown());
    // From another list: the item leaves it and is inserted here.
    auto otherObject = Element("Other", nullptr, {300, 100});
    auto other = otherObject->AddComponent<ListViewIcons>();
    other->Add({nullptr, "X", "", 7});
    PointerEventData e;
    // 21 below the top edge is nearest to place 1, between B and C.
    e.position = {500.0f, 1100.0f - 21.0f};
    ListViewDragData data{other, 0, other->At(0)};
    ASSERT_TRUE(drop->CanReceiveDrop(data, e));
    drop->Drop(data, e);
    EXPECT_EQ(Items(), (Names{"B", "X", "C", "A", "D"}));
    EXPECT_EQ(other->Count(), 0);
}

}  // namespace
}  // namespace platform::widgetstest
