/*
 * Drives a tree view of string nodes through its node lists, its scrolling, selection, clicks and
 * drops. The tree flattens its expanded nodes into one indexed list, and rows are filled from that
 * list for the part in view. Most checks therefore compare the flat list, written with indents for
 * depth, with an expected one. An index is valid only until nodes are moved, expanded or
 * collapsed, so the tests keep references to nodes and look indices up anew. Drops are tried both
 * with a scripted drag and by calling the drop supports directly.
 */
#include <set>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"
#include "platform/widgets/TreeView.h"

namespace platform::widgetstest {
namespace {

using Node = TreeNode<std::string>;
using Names = std::vector<std::string>;

// A row that records the text of the node it was last filled with, so a recycled row with old
// content is noticed. The copy constructor leaves the label empty, so a copied row has a label
// only after UpdateView has run. Inside the class, Node means the inherited member and not the
// alias above.
class TestRow final : public TreeViewComponentBase {
public:
    TestRow() = default;
    TestRow(const TestRow& o) : TreeViewComponentBase(o) {}
    std::string label;
    void UpdateView() override { label = Node ? NodeOf<std::string>(Node)->Item : "NULL"; }
};

// Fixes the row and item types so that the tree can be added as a component.
class TestTree final : public TreeView<TestRow, std::string> {};

// Builds a node with its children in the given order. A leaf is given no child list, and a folder
// starts collapsed, so its children enter the flat list only after it is expanded.
Ref<Node> N(const std::string& name, std::vector<Ref<Node>> children = {}) {
    auto n = MakeRef<Node>(name);
    if (!children.empty()) {
        n->set_Nodes(MakeRef<TreeNodeList>());
        for (auto& c : children) n->Nodes()->Add(c);
    }
    return n;
}

// Orders nodes by text with a negative, zero or positive result. The casts hold because the nodes
// in these tests are all made by N.
int ByName(const TreeNodeBase& a, const TreeNodeBase& b) {
    const auto& x = static_cast<const Node&>(a).Item;
    const auto& y = static_cast<const Node&>(b).Item;
    return x < y ? -1 : (y < x ? 1 : 0);
}

// Holds a tree over a 200 high view, which fits ten rows of 20. The nodes are kept as members so
// that tests can name them after a move, and events collects selections as "+name" and
// deselections as "-name".
class TreeViewTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        auto rowObject = Element("Row", nullptr, {300, 20});
        rowObject->AddComponent<Image>();
        auto row = rowObject->AddComponent<TestRow>();
        rowObject->AddComponent<TreeViewNodeDragSupport>();
        rowDrop = rowObject->AddComponent<TreeViewNodeDropSupport>();
        rowObject->SetActive(false);
        // The list: 300 x 200 at the screen's centre, so its top edge is at screen y 1100.
        treeObject = Element("Tree", nullptr, {300, 200});
        treeObject->AddComponent<Image>();
        tree = treeObject->AddComponent<TestTree>();
        tree->DefaultItem = row;
        areaDrop = treeObject->AddComponent<TreeViewDropSupport>();
        auto indicatorObject = Element("Indicator", treeObject->transform(), {300, 2});
        indicator = indicatorObject->AddComponent<TreeViewDropIndicator>();
        areaDrop->DropIndicator = indicator;
        tree->Init();
        tree->NodeSelected.AddListener([this](const TreeNodeRef& n) { events.push_back("+" + Name(n)); });
        tree->NodeDeselected.AddListener([this](const TreeNodeRef& n) { events.push_back("-" + Name(n)); });
        // Set on the template while the tree is still empty, so the rows copied for later nodes
        // bring the indicator along.
        rowDrop->DropIndicator = indicator;
        rt.Step();  // the canvas takes the screen's size
    }
    static std::string Name(const TreeNodeRef& n) { return NodeOf<std::string>(n)->Item; }
    // The flat list, two spaces of indent per depth level.
    Names Flat() {
        Names out;
        // Reads the tree's flat list and not the rows, so nodes scrolled out of view are included.
        // Top level nodes have depth 0 and no indent.
        for (int32_t i = 0; i < tree->Count(); ++i) {
            const TreeNodeRef n = tree->NodeAt(i);
            out.push_back(std::string(static_cast<size_t>(n->Depth()) * 2, ' ') + Name(n));
        }
        return out;
    }
    // A, B (B1, B2), C, D at the top, unsorted, every folder expanded.
    void Standard() {
        // A second call makes new nodes and replaces these members, so references taken before it
        // point to nodes that are no longer in the tree.
        a = N("A");
        b1 = N("B1");
        b2 = N("B2");
        b = N("B", {b1, b2});
        c = N("C");
        d = N("D");
        auto top = MakeRef<TreeNodeList>();
        for (auto& n : {a, b, c, d}) top->Add(n);
        // Expanded before the tree gets the list, so the flat indices are A 0, B 1, B1 2, B2 3, C
        // 4, D 5 from the start.
        b->set_IsExpanded(true);
        tree->set_Nodes(top);
    }
    // The screen point `fraction` of the way down the row at `index` (rows are 20 high).
    static Vector2 RowPoint(int32_t index, float fraction) { return {500.0f, 1100.0f - 20.0f * (static_cast<float>(index) + fraction)}; }
    Handle<GameObject> treeObject;
    Handle<TestTree> tree;
    Handle<TreeViewNodeDropSupport> rowDrop;
    Handle<TreeViewDropSupport> areaDrop;
    Handle<TreeViewDropIndicator> indicator;
    Ref<Node> a, b, b1, b2, c, d;
    Names events;
};

TEST_F(TreeViewTest, ListsSortPerListAndBatchUpdatesRebuildOnce) {
    auto top = MakeRef<TreeNodeList>();
    top->set_comparison(ByName);
    // The comparison belongs to one list and is not passed down, which is why z stays before a
    // inside the sorted top list.
    auto folder = N("m", {N("z"), N("a")});  // its own list keeps insertion order
    folder->set_IsExpanded(true);
    for (auto& n : {N("q"), folder, N("b")}) top->Add(n);
    tree->set_Nodes(top);
    EXPECT_EQ(Flat(), (Names{"b", "m", "  z", "  a", "q"}));
    folder->set_IsExpanded(false);
    EXPECT_EQ(Flat(), (Names{"b", "m", "q"}));
    top->Insert(0, N("x"));  // a sorted list puts it at its place whatever the index
    EXPECT_EQ(Flat(), (Names{"b", "m", "q", "x"}));
    auto q = NodeOf<std::string>(tree->NodeAt(2));
    // The new text is written straight into the node, so the list is told with ItemChanged before
    // its order is checked again.
    q->Item = "a";
    top->ItemChanged();
    EXPECT_EQ(Flat(), (Names{"a", "b", "m", "x"}));

    // Updates nest: the flat list is rebuilt when the outermost one ends. Until then the count
    // stays 4, although c has been added and m now shows two children.
    tree->BeginUpdate();
    tree->BeginUpdate();
    top->Add(N("c"));
    folder->set_IsExpanded(true);
    tree->EndUpdate();
    EXPECT_EQ(tree->Count(), 4);  // still held by the outer update
    tree->EndUpdate();
    EXPECT_EQ(Flat(), (Names{"a", "b", "c", "m", "  z", "  a", "x"}));
    // A node cannot go inside itself.
    LogCapture capture;
    // Taken out of the top list first, so its parent is already null and must still be null after
    // the refused change. The child then gets a list of its own, so that a missing list is not
    // what stops the move.
    top->Remove(folder);
    folder->Nodes()->operator[](0)->set_Nodes(MakeRef<TreeNodeList>());
    folder->set_Parent(folder->Nodes()->operator[](0));
    EXPECT_TRUE(capture.Contains(LogType::Error, "inside itself") || capture.Contains(LogType::Error, "below it"));
    EXPECT_EQ(folder->Parent(), nullptr);
}

TEST_F(TreeViewTest, NodesHeldAfterTheirListIsReplacedBelongToNothing) {
    Standard();
    tree->Select(2);  // B1
    // The fixture holds the nodes but not the list that contained them. The nodes must drop their
    // link to that list when it goes, or ParentList would point to freed memory.
    tree->set_Nodes(MakeRef<TreeNodeList>());  // the old lists go; the test still holds the nodes
    b.reset();        // B's child list goes with it
    EXPECT_EQ(a->ParentList(), nullptr);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b1->ParentList(), nullptr);
    EXPECT_EQ(b1->Depth(), 0);
    EXPECT_EQ(tree->Count(), 0);
    EXPECT_TRUE(tree->SelectedIndices().empty());
    // A node without a list can be added to another one; a leftover parent link would get in the
    // way here.
    tree->Nodes()->Add(b1);  // and can be placed again
    EXPECT_EQ(Flat(), Names{"B1"});
}

TEST_F(TreeViewTest, RowsAreRecycledOverTheViewportAndScrollToShowsANode) {
    auto top = MakeRef<TreeNodeList>();
    Ref<Node> deep;
    for (int i = 0; i < 50; ++i) {
        // The folder takes the place of n40, so there are 50 rows while it is collapsed and deep
        // has no index yet.
        if (i == 40) {
            deep = N("deep");
            top->Add(N("folder", {deep}));
        } else {
            top->Add(N("n" + std::to_string(i)));
        }
    }
    tree->set_Nodes(top);
    std::set<const TreeViewComponentBase*> seen;
    // The content is 50 * 20 = 1000 high, so the last scroll position is 800. Steps of 7 mostly
    // stop inside a row, where one row is cut at the top and another at the bottom.
    for (float at = 0.0f; at <= 800.0f; at += 7.0f) {
        tree->set_ScrollPosition(at);
        const int32_t first = static_cast<int32_t>(tree->ScrollPosition() / 20.0f);
        std::vector<int32_t> shown;
        for (const auto& r : tree->Rows()) {
            shown.push_back(r->Index);
            seen.insert(r.Get());
            EXPECT_EQ(static_cast<TestRow&>(*r).label, Name(tree->NodeAt(r->Index)));
        }
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), first) << at;
        // Adding 199.99 instead of 200 leaves out a row that only starts at the view's lower edge.
        // At position 0 the last row is 9, at position 7 it is 10.
        EXPECT_EQ(shown.back(), std::min(49, static_cast<int32_t>((tree->ScrollPosition() + 199.99f) / 20.0f))) << at;
    }
    // Ten rows fill the view exactly and an eleventh is needed when both ends are cut. The next
    // check makes sure that no row was created without being shown.
    EXPECT_LE(tree->CreatedRowCount(), 11);
    EXPECT_EQ(seen.size(), static_cast<size_t>(tree->CreatedRowCount()));
    tree->set_ScrollPosition(0.0f);
    EXPECT_FALSE(tree->RowFor(30));
    // The node lies in a collapsed folder below the view: the folder opens and the row comes
    // into view at the bottom.
    tree->ScrollTo(deep);
    EXPECT_EQ(tree->IndexOf(deep.get()), 41);
    // Opening the folder at index 40 puts deep at 41. Its lower edge is at 42 * 20 = 840, which
    // less the view's 200 gives 640.
    EXPECT_FLOAT_EQ(tree->ScrollPosition(), 42 * 20.0f - 200.0f);
    ASSERT_TRUE(tree->ComponentFor(41));
    EXPECT_EQ(tree->ComponentFor(41)->label, "deep");
    tree->ScrollTo(tree->NodeAt(5));  // above the view: it comes in at the top
    // Row 5 starts at 5 * 20 = 100.
    EXPECT_FLOAT_EQ(tree->ScrollPosition(), 100.0f);
}

TEST_F(TreeViewTest, SelectionIsSingleUnlessControlOrShiftIsHeld) {
    Standard();
    tree->MultipleSelectByKeys = true;
    tree->Select(0);
    tree->Select(2);  // replaces A
    EXPECT_EQ(events, (Names{"+A", "-A", "+B1"}));
    // Shift acts like Control here: choosing 4 with 0 selected adds only 4 and does not fill in
    // the rows between.
    for (KeyCode key : {KeyCode::LeftControl, KeyCode::RightControl, KeyCode::LeftShift, KeyCode::RightShift}) {
        events.clear();
        tree->DeselectAll();
        tree->Select(0);
        InputScript::PressKey(key);
        // The key press counts from the next frame on, so a step comes before the selection that
        // depends on it, and likewise after the release.
        rt.Step();
        tree->Select(4);
        tree->Select(5);
        EXPECT_EQ(tree->SelectedIndices(), (std::vector<int32_t>{0, 4, 5})) << static_cast<int>(key);
        InputScript::ReleaseKey(key);
        rt.Step();
        tree->Select(1);  // no key: B alone
        EXPECT_EQ(tree->SelectedIndices(), (std::vector<int32_t>{1})) << static_cast<int>(key);
    }
    // A selected node stays selected while hidden, without an index; removing it forgets it.
    events.clear();
    InputScript::PressKey(KeyCode::LeftControl);
    rt.Step();
    tree->Select(2);
    tree->Select(3);
    b->set_IsExpanded(false);
    // Only B still has an index. The tree keeps the nodes themselves as its selection, so B1 and
    // B2 are counted below although they have no row.
    EXPECT_EQ(tree->SelectedIndices(), (std::vector<int32_t>{1}));
    EXPECT_EQ(tree->SelectedNodes().size(), 3u);
    b->set_IsExpanded(true);
    tree->DeselectItem(2);
    // Collapsing and expanding the folder added no events, so hiding a selected node is not
    // reported as a deselection.
    EXPECT_EQ(events, (Names{"+B1", "+B2", "-B1"}));
    b->Nodes()->Remove(b2);
    EXPECT_EQ(tree->SelectedNodes().size(), 1u);
    EXPECT_EQ(tree->SelectedIndex(), 1);
    ASSERT_TRUE(tree->RowFor(1));
    EXPECT_TRUE(tree->RowFor(1)->Selected);
}

TEST_F(TreeViewTest, ARowClickSelectsAndTwoQuickClicksAreADoubleClick) {
    Standard();
    std::vector<int32_t> doubles;
    // The six rows fit into the view, so the listener reaches the row of each node clicked below.
    for (const auto& r : tree->Rows()) r->onDoubleClick.AddListener([&](int32_t i) { doubles.push_back(i); });
    auto click = [&](int32_t index) {
        EventSystem::current()->ProcessPointer(-1, RowPoint(index, 0.5f), true, false, true);
        EventSystem::current()->ProcessPointer(-1, RowPoint(index, 0.5f), false, true, false);
    };
    click(1);
    EXPECT_EQ(tree->SelectedIndices(), std::vector<int32_t>{1});
    rt.StepSeconds(0.2);
    // 0.2 s apart still makes a pair, while 0.5 s further down does not. A completed pair is used
    // up, so the third click cannot form another one with the second.
    click(1);
    EXPECT_EQ(doubles, std::vector<int32_t>{1});
    rt.StepSeconds(0.2);
    click(1);  // a third click starts a new pair
    rt.StepSeconds(0.5);
    click(1);  // too late to pair with it
    EXPECT_EQ(doubles, std::vector<int32_t>{1});
    click(4);
    EXPECT_EQ(tree->SelectedIndices(), std::vector<int32_t>{4});
    tree->interactable = false;
    click(2);
    EXPECT_EQ(tree->SelectedIndices(), std::vector<int32_t>{4});
}

TEST_F(TreeViewTest, MovingNodesBeforeAfterAndIntoOthers) {
    struct Case {
        std::string name;
        std::vector<std::string> moved;
        std::string target;
        TreeNodeDropPosition position;
        bool moves;
        Names expected;
    };
    using P = TreeNodeDropPosition;
    // The target is a node and not an index, so taking the moved nodes out first does not shift
    // the place. Moving A after C gives B, C, A, D at the top level. With B1 and B moved together,
    // B1 stays inside B and is not placed on its own. A leaf that receives a node becomes an
    // expanded folder, so A shows up under C. A refused move leaves the order as it was.
    const Case cases[] = {
        {"down past itself", {"A"}, "C", P::After, true, {"B", "  B1", "  B2", "C", "A", "D"}},
        {"down, before", {"A"}, "D", P::Before, true, {"B", "  B1", "  B2", "C", "A", "D"}},
        {"up, before", {"D"}, "A", P::Before, true, {"D", "A", "B", "  B1", "  B2", "C"}},
        {"onto itself", {"A"}, "A", P::After, false, {"A", "B", "  B1", "  B2", "C", "D"}},
        {"into a folder", {"A"}, "B", P::Child, true, {"B", "  B1", "  B2", "  A", "C", "D"}},
        {"into a leaf", {"A"}, "C", P::Child, true, {"B", "  B1", "  B2", "C", "  A", "D"}},
        {"out of a folder", {"B1"}, "C", P::After, true, {"A", "B", "  B2", "C", "B1", "D"}},
        {"next to its parent", {"B1"}, "B", P::Before, true, {"A", "B1", "B", "  B2", "C", "D"}},
        {"within its folder", {"B1"}, "B2", P::After, true, {"A", "B", "  B2", "  B1", "C", "D"}},
        {"into its own child", {"B"}, "B1", P::Child, false, {"A", "B", "  B1", "  B2", "C", "D"}},
        {"several, kept in order", {"A", "C"}, "D", P::After, true, {"B", "  B1", "  B2", "D", "A", "C"}},
        {"a child moves with its parent", {"B1", "B"}, "D", P::Child, true, {"A", "C", "D", "  B", "    B1", "    B2"}},
    };
    for (const Case& k : cases) {
        // Each case starts from a new tree, so one move cannot affect the next.
        Standard();
        auto byName = [&](const std::string& n) -> TreeNodeRef {
            for (auto& x : {a, b, b1, b2, c, d})
                if (x->Item == n) return x;
            return {};
        };
        std::vector<TreeNodeRef> moved;
        for (const auto& m : k.moved) moved.push_back(byName(m));
        EXPECT_EQ(tree->MoveNodes(moved, byName(k.target), k.position), k.moves) << k.name;
        EXPECT_EQ(Flat(), k.expected) << k.name;
    }
}

TEST_F(TreeViewTest, NearestPositionTable) {
    Standard();  // six rows shown
    struct Case {
        float offset;
        NearestDropPosition rule;
        int32_t index;
        TreeNodeDropPosition position;
    };
    using P = TreeNodeDropPosition;
    using R = NearestDropPosition;
    // Auto splits a row at its middle: 25 is 5 into row 1 and gives Before, 15 is in the lower
    // half of row 0 and gives After. An explicit rule overrides the half. Below the last row the
    // answer is After row 5 even with the Before rule, since 190 is past the rows' end at 120.
    const Case cases[] = {
        {5, R::Auto, 0, P::Before},  {15, R::Auto, 0, P::After},   {25, R::Auto, 1, P::Before},
        {15, R::Before, 0, P::Before}, {5, R::After, 0, P::After}, {-3, R::Auto, 0, P::Before},
        {119.9f, R::Auto, 5, P::After}, {190, R::Before, 5, P::After},  // below the last row
    };
    for (const Case& k : cases) {
        // Start values that no case expects, so a result that was never written fails the check.
        int32_t index = -9;
        P position = P::Child;
        EXPECT_TRUE(tree->NearestPosition(k.offset, k.rule, index, position)) << k.offset;
        EXPECT_EQ(index, k.index) << k.offset;
        EXPECT_EQ(position, k.position) << k.offset;
    }
    tree->Clear();
    int32_t index = 0;
    P position = P::Child;
    // An empty tree has no row to drop beside: the call fails and sets the index to -1.
    EXPECT_FALSE(tree->NearestPosition(5, R::Auto, index, position));
    EXPECT_EQ(index, -1);
}

TEST_F(TreeViewTest, DraggingARowDropsWhereThePointerEnds) {
    Standard();  // rows A 0, B 1, B1 2, B2 3, C 4, D 5
    // Row 4 (C) spans screen y 1020 .. 1000; its lowest quarter drops after it.
    InputScript::Drag(RowPoint(0, 0.5f), RowPoint(4, 0.9f), 10);
    bool shownAfterC = false;
    for (int i = 0; i < 14; ++i) {
        rt.Step();
        // Checked in each frame, because the drop at the end hides the indicator again.
        if (indicator->IsShown() && indicator->Index() == 4 && indicator->Position() == TreeNodeDropPosition::After)
            shownAfterC = true;
    }
    EXPECT_TRUE(shownAfterC);
    EXPECT_EQ(Flat(), (Names{"B", "  B1", "  B2", "C", "A", "D"}));
    EXPECT_FALSE(indicator->IsShown());
}

TEST_F(TreeViewTest, RowAndAreaDropSupportsChooseTheirPlace) {
    Standard();
    // Looks the row up by index at each use, since a row may show another node after the tree has
    // changed.
    auto rowSupport = [&](int32_t index) { return tree->RowFor(index)->GetComponent<TreeViewNodeDropSupport>(); };
    PointerEventData e;
    struct Case {
        float fraction;
        TreeNodeDropPosition expected;
    };
    // The upper part of a row means before it, the middle means into it and the lowest part after
    // it.
    for (const Case& k : {Case{0.1f, TreeNodeDropPosition::Before}, Case{0.5f, TreeNodeDropPosition::Child},
                          Case{0.9f, TreeNodeDropPosition::After}}) {
        e.position = RowPoint(1, k.fraction);
        EXPECT_EQ(rowSupport(1)->GetDropPosition(e), k.expected) << k.fraction;
    }
    // A folder cannot be dropped into its own child; the indicator stays hidden.
    auto rowIndicator = Element("RowIndicator", treeObject->transform(), {300, 2})->AddComponent<TreeViewDropIndicator>();
    // This row gets an indicator of its own, so what it shows cannot be confused with the one
    // shared by the other drop supports.
    rowSupport(2)->DropIndicator = rowIndicator;
    TreeDragData data{{b}, tree};
    e.position = RowPoint(2, 0.5f);
    EXPECT_FALSE(rowSupport(2)->CanReceiveDrop(data, e));
    EXPECT_FALSE(rowIndicator->IsShown());
    data.Nodes = {a};
    // Asking whether a drop is possible also shows the indicator when the answer is yes; Drop
    // hides it.
    EXPECT_TRUE(rowSupport(2)->CanReceiveDrop(data, e));
    EXPECT_TRUE(rowIndicator->IsShown());
    EXPECT_EQ(rowIndicator->Index(), 2);
    rowSupport(2)->Drop(data, e);
    EXPECT_EQ(Flat(), (Names{"B", "  B1", "    A", "  B2", "C", "D"}));
    EXPECT_FALSE(rowIndicator->IsShown());

    // The free area below the rows: after the last row, at the top level.
    Standard();
    // Standard has made new nodes, so the drag data must name the new B1.
    data.Nodes = {b1};
    // 150 below the tree's top edge, past the six rows that end at 120.
    e.position = {500.0f, 950.0f};
    EXPECT_TRUE(areaDrop->CanReceiveDrop(data, e));
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_EQ(indicator->Index(), 5);
    EXPECT_EQ(indicator->Position(), TreeNodeDropPosition::After);
    areaDrop->Drop(data, e);
    EXPECT_EQ(Flat(), (Names{"A", "B", "  B2", "C", "D", "B1"}));
    EXPECT_FALSE(indicator->IsShown());
    // Not taken while the list is not interactable or takes no nodes.
    tree->interactable = false;
    EXPECT_FALSE(areaDrop->CanReceiveDrop(data, e));
    // Switched back on, so that ReceiveNodes alone causes the next refusal.
    tree->interactable = true;
    areaDrop->ReceiveNodes = false;
    EXPECT_FALSE(areaDrop->CanReceiveDrop(data, e));
    EXPECT_FALSE(indicator->IsShown());
}

}  // namespace
}  // namespace platform::widgetstest
