/*
 * Checks text measurement and the layout groups by building small trees under the fixture's canvas
 * and comparing the resulting rects with sums done by hand. Groups and fitters do not act when
 * their fields are set: a test either forces a rebuild or marks one and steps a frame, and reads
 * positions after that. Label sizes come from a simple metric based on the font size, which is why
 * the expected numbers are round.
 */
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/ui/Layout.h"

namespace platform::uitest {
namespace {

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, LabelPreferredSizeMetric) {
    auto go = Element("label", canvasObject->transform(), {0, 0}, {100, 100}, false);
    auto label = go->AddComponent<TextLabel>();
    label->fontSize = 20.0f;
    struct Case {
        const char* text;
        float width, height;
        int32_t chars;
    };
    const Case cases[] = {
        {"", 0.0f, 0.0f, 0},
        {"Hello", 50.0f, 24.0f, 5},
        {"<b>Hi</b> <color=#FF0000>there</color>", 80.0f, 24.0f, 8},
        {"one\nthree", 50.0f, 48.0f, 9},
        {"\xC3\xA9t\xC3\xA9", 30.0f, 24.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->set_text(c.text);
        EXPECT_FLOAT_EQ(label->preferredWidth(), c.width);
        EXPECT_FLOAT_EQ(label->preferredHeight(), c.height);
        EXPECT_EQ(label->characterCount(), c.chars);
        EXPECT_EQ(label->text(), c.text);  // tags kept
    }
    int changes = 0;
    label->textChanged() += [&](TextLabel&) { ++changes; };
    // Differs from the last case's text, so it notifies; setting the same text again does not.
    label->set_text("same");
    label->set_text("same");
    EXPECT_EQ(changes, 1);
}

TEST_F(LayoutTest, HorizontalGroupControlsChildWidthsAndSharesTheRest) {
    auto row = Element("row", canvasObject->transform(), {0, 0}, {500, 100}, false);
    auto group = row->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 20.0f;
    group->childControlWidth = true;
    group->childControlHeight = true;
    // With forced expansion off, spare width goes only to children that ask for it through a
    // flexible width.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = true;
    std::vector<Handle<GameObject>> kids;
    // The -1 stands for no preferred width, and such a child adds 0 to the group's sum.
    for (float pref : {100.0f, 60.0f, -1.0f}) {
        auto k = Element("k", row->transform(), {0, 0}, {10, 10}, false);
        auto le = k->AddComponent<LayoutElement>();
        le->preferredWidthValue = pref;
        if (pref < 0) le->flexibleWidthValue = 1.0f;  // takes the spare width
        kids.push_back(k);
    }
    auto ignored = Element("badge", row->transform(), {3, 3}, {7, 7}, false);
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(row));
    EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 100 + 20 + 60 + 20 + 0 + 10);
    // 500 - 220 preferred leaves 280 for the flexible child.
    const float widths[] = {100, 60, 280};
    // Each left edge is the previous one plus that child's width and the spacing: 10 + 100 + 20 =
    // 130, then 130 + 60 + 20 = 210. The last child ends at 490, leaving the right padding of 10.
    const float lefts[] = {10, 130, 210};
    for (int i = 0; i < 3; ++i) {
        const Rect r = RectLayout::GetRect(Rt(kids[static_cast<size_t>(i)]));
        EXPECT_FLOAT_EQ(r.width, widths[i]) << i;
        // The row's height of 100 less the padding of 5 above and below.
        EXPECT_FLOAT_EQ(r.height, 90.0f) << i;
        const Vector3 local = kids[static_cast<size_t>(i)]->transform()->localPosition();
        // Local positions are measured from the row's centre to the child's centre. Taking off
        // half the width gives the left edge, and the row's own left edge is at -250.
        EXPECT_FLOAT_EQ(local.x - r.width * 0.5f, -250.0f + lefts[i]) << i;
    }
    EXPECT_EQ(Rt(ignored).anchoredPosition, Vector2(3, 3));
}

TEST_F(LayoutTest, VerticalGroupWithFitterAndMarkedRebuildInTheLatePhase) {
    auto list = Element("list", canvasObject->transform(), {0, 0}, {200, 10}, false);
    auto group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 5.0f;
    group->childControlHeight = true;
    group->childForceExpandHeight = false;
    // The group reports a preferred height from its labels, and the fitter makes that the list's
    // own height.
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        auto item = Element("item", list->transform(), {0, 0}, {200, 10}, false);
        auto label = item->AddComponent<TextLabel>();
        label->fontSize = 25.0f;  // 30 high per line
        label->set_text(i == 1 ? "two\nlines" : "one");
    }
    LayoutRebuilder::MarkLayoutForRebuild(Rt(list));
    // Marking only queues the rebuild, so the list keeps its old height until the frame is
    // stepped.
    EXPECT_FLOAT_EQ(RectLayout::GetRect(Rt(list)).height, 10.0f);
    rt.Step();
    EXPECT_FLOAT_EQ(RectLayout::GetRect(Rt(list)).height, 30 + 5 + 60 + 5 + 30);
}

TEST_F(LayoutTest, GridPlacesCellsRowByRow) {
    auto grid = Element("grid", canvasObject->transform(), {0, 0}, {330, 400}, false);
    auto g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    std::vector<Handle<GameObject>> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Element("c", grid->transform(), {0, 0}, {1, 1}, false));
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(grid));
    // Three cells fit in a row, since 3 x 100 + 2 x 10 = 320 is within 330 and a fourth would need
    // 430. Positions are cell centres measured from the top left. Cell 2 is at 2 x 110 + 50 = 270,
    // and cell 3 starts the second row at -(60 + 25) = -85.
    EXPECT_EQ(Rt(cells[0]).anchoredPosition, Vector2(50, -25));
    EXPECT_EQ(Rt(cells[2]).anchoredPosition, Vector2(270, -25));
    EXPECT_EQ(Rt(cells[3]).anchoredPosition, Vector2(50, -85));
    EXPECT_EQ(Rt(cells[4]).sizeDelta, Vector2(100, 50));
}

}  // namespace
}  // namespace platform::uitest
