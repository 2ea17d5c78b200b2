#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Fixture.h"
#include "testkit/AllocationCounter.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "platform/widgets/Scroller.h"

namespace platform::widgetstest {
namespace {

class TestCell final : public ScrollerCellView {
public:
    TestCell() = default;
    TestCell(const TestCell& o) : ScrollerCellView(o) {}
    int32_t shown = -1;  // the data index it was filled with
    int32_t refreshed = 0;
    void RefreshCellView() override { ++refreshed; }
};

// Sizes per data index; even cells from template A, odd ones from B when `twoKinds`.
class Source final : public IScrollerDelegate {
public:
    std::vector<float> sizes;
    Handle<ScrollerCellView> a, b;
    bool twoKinds = false;
    bool giveNothing = false;
    int32_t GetNumberOfCells(Scroller&) override { return static_cast<int32_t>(sizes.size()); }
    float GetCellViewSize(Scroller&, int32_t i) override { return sizes[static_cast<size_t>(i)]; }
    Handle<ScrollerCellView> GetCellView(Scroller& s, int32_t dataIndex, int32_t) override {
        if (giveNothing) return {};
        Handle<ScrollerCellView> v = s.GetCellView(twoKinds && dataIndex % 2 == 1 ? b : a);
        static_cast<TestCell&>(*v).shown = dataIndex;
        return v;
    }
};

class ScrollerTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        source.a = Template("A");
        source.b = Template("B");
        scrollerObject = Element("Scroller", nullptr, {300, 200});
        scroller = scrollerObject->AddComponent<Scroller>();
        scroller->set_Delegate(&source);
    }
    Handle<ScrollerCellView> Template(const std::string& id) {
        auto go = Element("Cell" + id, nullptr, {300, 10});
        auto cell = go->AddComponent<TestCell>();
        cell->cellIdentifier = id;
        go->SetActive(false);
        return cell;
    }
    void Load(std::vector<float> sizes, float spacing = 0.0f, float padding = 0.0f) {
        source.sizes = std::move(sizes);
        scroller->spacing = spacing;
        scroller->paddingStart = padding;
        scroller->ReloadData();
    }
    // Data indices of the live views, in order, each checked against what it shows.
    std::vector<int32_t> Shown() const {
        std::vector<int32_t> out;
        for (const auto& v : scroller->ActiveCellViews()) {
            EXPECT_EQ(static_cast<TestCell&>(*v).shown, v->dataIndex);
            EXPECT_TRUE(v->gameObject()->activeSelf());
            out.push_back(v->dataIndex);
        }
        return out;
    }
    static std::vector<int32_t> Range(int32_t a, int32_t b) {
        std::vector<int32_t> out;
        for (int32_t i = a; i <= b; ++i) out.push_back(i);
        return out;
    }
    Source source;
    Handle<GameObject> scrollerObject;
    Handle<Scroller> scroller;
};

TEST_F(ScrollerTest, VisibleRangeFollowsPositionSizesSpacingAndPadding) {
    // Cells start at 5, 65, 175, 215, 305 and end at 55, 165, 205, 295, 345; the view is 200.
    const std::vector<float> sizes{50, 100, 30, 80, 40};
    struct Case {
        float position;
        int32_t first, last;
    };
    const Case cases[] = {
        {0, 0, 2},    {5, 0, 2},  // the padding shows above cell 0
        {15, 0, 2},               // cell 3 starts exactly at the view's end: not visible
        {16, 0, 3},   {55, 1, 3},  // cell 0 ends exactly at the view's start: not visible
        {54, 0, 3},   {145, 1, 4}, // the end of the content
        {400, 1, 4},               // clamped to the end
        {-30, 0, 2},               // clamped to the start
    };
    Load(sizes, 10.0f, 5.0f);
    EXPECT_FLOAT_EQ(scroller->ContentSize(), 345.0f);
    EXPECT_FLOAT_EQ(scroller->ScrollSize(), 145.0f);
    for (const Case& c : cases) {
        scroller->set_ScrollPosition(c.position);
        EXPECT_EQ(scroller->StartCellViewIndex(), c.first) << "at " << c.position;
        EXPECT_EQ(scroller->EndCellViewIndex(), c.last) << "at " << c.position;
        EXPECT_EQ(Shown(), Range(c.first, c.last)) << "at " << c.position;
    }
    // A gap between cells: between 205 and 215 nothing of cells 2 and 3 overlaps [205, 215).
    int32_t first = 0, last = 0;
    scroller->viewport = Handle<RectTransform>(&Rt(Element("Slit", scrollerObject->transform(), {300, 10})));
    scroller->VisibleRange(205.0f, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    scroller->VisibleRange(500.0f, first, last);
    EXPECT_EQ(first, -1);
    Load({});
    EXPECT_EQ(scroller->StartCellViewIndex(), -1);
    EXPECT_TRUE(scroller->ActiveCellViews().empty());
}

TEST_F(ScrollerTest, ViewsAreRecycledByIdentifierAndNeverExceedVisiblePlusOne) {
    source.twoKinds = true;
    Load(std::vector<float>(100, 40.0f));  // five fit exactly, six when cut at both ends
    std::set<const ScrollerCellView*> seenA, seenB;
    auto check = [&](float at) {
        scroller->set_ScrollPosition(at);
        const int32_t first = static_cast<int32_t>(scroller->ScrollPosition() / 40.0f);
        const int32_t last = std::min(99, static_cast<int32_t>((scroller->ScrollPosition() + 199.999f) / 40.0f));
        EXPECT_EQ(Shown(), Range(first, last)) << "at " << at;
        std::set<const ScrollerCellView*> unique;
        for (const auto& v : scroller->ActiveCellViews()) {
            unique.insert(v.Get());
            (v->dataIndex % 2 == 0 ? seenA : seenB).insert(v.Get());
            EXPECT_EQ(v->cellIdentifier, v->dataIndex % 2 == 0 ? "A" : "B");
            EXPECT_FLOAT_EQ(static_cast<RectTransform*>(v->transform())->anchoredPosition.y, -40.0f * static_cast<float>(v->dataIndex));
        }
        EXPECT_EQ(unique.size(), scroller->ActiveCellViews().size()) << "a view shown twice at " << at;
    };
    for (float at = 0.0f; at <= 3800.0f; at += 7.0f) check(at);
    for (float at = 3800.0f; at >= 0.0f; at -= 13.0f) check(at);
    check(3000.0f);  // a long jump replaces every view
    // Six views at most are ever live; each kind never needs more than three of its own.
    EXPECT_LE(scroller->CreatedCellViewCount(), 6);
    EXPECT_LE(seenA.size(), 3u);
    EXPECT_LE(seenB.size(), 3u);
    EXPECT_EQ(scroller->CreatedCellViewCount(),
              static_cast<int32_t>(scroller->ActiveCellViews().size()) + scroller->RecycledCellViewCount());
    for (const auto* v : seenA) EXPECT_EQ(seenB.count(v), 0u);
    scroller->RefreshActiveCellViews();
    for (const auto& v : scroller->ActiveCellViews()) EXPECT_EQ(static_cast<TestCell&>(*v).refreshed, 1);
}

TEST_F(ScrollerTest, ScrollingAllocatesNothingOnceWarm) {
    source.twoKinds = true;
    Load(std::vector<float>(200, 40.0f));
    auto pass = [&] {
        for (float at = 0.0f; at <= 7800.0f; at += 9.0f) scroller->set_ScrollPosition(at);
        for (float at = 7800.0f; at >= 0.0f; at -= 11.0f) scroller->set_ScrollPosition(at);
    };
    pass();
    testkit::AllocationCounter count;
    pass();
    EXPECT_EQ(count.Allocations(), 0);
}

TEST_F(ScrollerTest, ReloadKeepsTheNormalisedPositionWhenAsked) {
    Load(std::vector<float>(100, 40.0f));  // scroll size 3800
    scroller->set_ScrollPosition(950.0f);
    EXPECT_FLOAT_EQ(scroller->NormalizedScrollPosition(), 0.25f);
    source.sizes.assign(50, 40.0f);  // scroll size 1800
    scroller->ReloadData(scroller->NormalizedScrollPosition());
    EXPECT_FLOAT_EQ(scroller->NormalizedScrollPosition(), 0.25f);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 450.0f);
    EXPECT_EQ(Shown(), Range(11, 16));
    scroller->ReloadData();
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0.0f);
    EXPECT_EQ(Shown(), Range(0, 4));
    source.sizes.assign(3, 40.0f);  // everything fits
    scroller->ReloadData(0.7f);
    EXPECT_FLOAT_EQ(scroller->NormalizedScrollPosition(), 0.0f);
    EXPECT_EQ(Shown(), Range(0, 2));
}

TEST_F(ScrollerTest, JumpPositionTable) {
    Load(std::vector<float>(20, 40.0f), 10.0f);  // starts 50 apart, content 990, scroll size 790
    struct Case {
        int32_t index;
        float scrollerOffset, cellOffset;
        bool useSpacing;
        float expected;
    };
    const Case cases[] = {
        {4, 0, 0, true, 200},     // top of the cell at the top
        {4, 1, 1, false, 40},     // bottom of the cell at the bottom: 200 + 40 - 200
        {4, 1, 1, true, 50},      // with the gap after it: 200 + 50 - 200
        {4, 0.5f, 0.5f, true, 125},
        {0, 1, 1, true, 0},       // clamped at the start
        {19, 0, 0, true, 790},    // clamped at the end
        {25, 0, 0, true, 790},    // past the last index: the last cell
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(scroller->JumpPosition(c.index, c.scrollerOffset, c.cellOffset, c.useSpacing), c.expected)
            << "index " << c.index;
}

TEST_F(ScrollerTest, JumpTweensWithOutBackForOneAndAHalfSecondsAndCompletesOnce) {
    Load(std::vector<float>(100, 40.0f));
    int32_t completed = 0;
    scroller->JumpToDataIndex(50, 1.0f, 1.0f, true, Ease::OutBack, 1.5f, [&] { ++completed; });
    const float target = 50 * 40.0f + 40.0f - 200.0f;
    float highest = 0.0f;
    while (rt.UnscaledTimeUs() < 1'480'000) {
        rt.Step();
        highest = std::max(highest, scroller->ScrollPosition());
    }
    EXPECT_TRUE(scroller->IsTweening());
    EXPECT_EQ(completed, 0);
    EXPECT_GT(highest, target + 1.0f);  // the ease overshoots and comes back
    rt.StepSeconds(0.04);
    EXPECT_FALSE(scroller->IsTweening());
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), target);
    EXPECT_EQ(scroller->EndCellViewIndex(), 50);  // the row's bottom at the list's bottom
    EXPECT_EQ(Shown(), Range(46, 50));
    rt.StepSeconds(1.0);
    EXPECT_EQ(completed, 1);

    // A jump replaced halfway never completes; its successor does, once.
    int32_t first = 0, second = 0;
    scroller->JumpToDataIndex(10, 0, 0, true, Ease::OutBack, 1.5f, [&] { ++first; });
    rt.StepSeconds(0.5);
    scroller->JumpToDataIndex(90, 0, 0, true, Ease::Linear, 1.0f, [&] { ++second; });
    rt.StepSeconds(2.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 3600.0f);
    // A reload stops a running jump.
    scroller->JumpToDataIndex(0, 0, 0, true, Ease::OutBack, 1.5f, [&] { ++first; });
    rt.StepSeconds(0.2);
    scroller->ReloadData(scroller->NormalizedScrollPosition());
    rt.StepSeconds(2.0);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(scroller->IsTweening());
}

TEST_F(ScrollerTest, LoopingListJumpsTheClosestWayAndWrapsToTheMiddleCopy) {
    scroller->loop = true;
    Load(std::vector<float>(10, 40.0f));  // copies of 400 each; the middle one starts at 400
    EXPECT_EQ(scroller->NumberOfCells(), 30);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 400.0f);
    EXPECT_EQ(Shown(), Range(0, 4));
    struct Case {
        int32_t index;
        LoopJumpDirection direction;
        float expected;
    };
    const Case cases[] = {
        {9, LoopJumpDirection::Closest, 360},  // one cell up, not eight down
        {9, LoopJumpDirection::Down, 760},
        {2, LoopJumpDirection::Closest, 480},
        {2, LoopJumpDirection::Up, 80},
    };
    for (const Case& c : cases) {
        scroller->set_ScrollPosition(400.0f);
        EXPECT_FLOAT_EQ(scroller->JumpPosition(c.index, 0, 0, true, c.direction), c.expected) << c.index;
    }
    scroller->JumpToDataIndex(9, 0, 0, true, Ease::OutBack, 0.0f);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 360.0f);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{9, 0, 1, 2, 3}));
    // Far past the middle copy the position wraps back by whole copies, showing the same data.
    scroller->set_ScrollPosition(1000.0f);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 200.0f);
    EXPECT_EQ(Shown(), Range(5, 9));
}

TEST_F(ScrollerTest, FollowsADragOfItsScrollRect) {
    auto go = Element("Dragged", nullptr, {300, 200});
    go->AddComponent<Image>();
    auto rect = go->AddComponent<ScrollRect>();
    auto dragged = go->AddComponent<Scroller>();
    ASSERT_EQ(rect->content.Get(), dragged->Container());
    EXPECT_FALSE(rect->horizontal);
    dragged->set_Delegate(&source);
    source.sizes.assign(100, 40.0f);
    dragged->ReloadData();
    rt.Step();
    InputScript::Drag({500.0f, 950.0f}, {500.0f, 1050.0f}, 10);  // upwards: later cells come in
    rt.StepFrames(14);
    const float at = dragged->ScrollPosition();
    EXPECT_GT(at, 50.0f);
    EXPECT_FLOAT_EQ(dragged->Container()->anchoredPosition.y, at);
    EXPECT_EQ(dragged->StartCellViewIndex(), static_cast<int32_t>(at / 40.0f));
    EXPECT_EQ(dragged->ActiveCellViews().front()->dataIndex, dragged->StartCellViewIndex());
}

TEST_F(ScrollerTest, BadDataSourceAnswersAreLoggedAndSkipped) {
    LogCapture capture;
    source.sizes = {40, -5, 40};
    source.sizes.push_back(std::numeric_limits<float>::quiet_NaN());
    scroller->ReloadData();
    EXPECT_EQ(capture.CountContaining(LogType::Warning, "no valid size"), 2);
    EXPECT_FLOAT_EQ(scroller->ContentSize(), 80.0f);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 1, 2, 3}));  // empty cells take no room
    source.giveNothing = true;
    scroller->ReloadData();
    EXPECT_TRUE(scroller->ActiveCellViews().empty());
    EXPECT_TRUE(capture.Contains(LogType::Error, "gave no view"));
    // A data source that is a destroyed component is forgotten.
    class ComponentSource final : public Behaviour, public IScrollerDelegate {
    public:
        int32_t GetNumberOfCells(Scroller&) override { return 5; }
        float GetCellViewSize(Scroller&, int32_t) override { return 10.0f; }
        Handle<ScrollerCellView> GetCellView(Scroller&, int32_t, int32_t) override { return {}; }
    };
    auto holder = GameObject::Create("Holder");
    auto component = holder->AddComponent<ComponentSource>();
    scroller->set_Delegate(component.Get());
    Object::DestroyImmediate(holder);
    EXPECT_EQ(scroller->Delegate(), nullptr);
    scroller->ReloadData();
    EXPECT_EQ(scroller->NumberOfDataCells(), 0);
}

}  // namespace
}  // namespace platform::widgetstest
