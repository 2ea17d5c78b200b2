/*
 * Lays out a tree in two passes per axis: sizes are gathered from the leaves up, then rects are
 * set from the root down. In the first pass a group collects its children and stores its min,
 * preferred and flexible totals, which a parent group then reads through LayoutUtility like those
 * of other elements. In the second, fitters size their own object and groups place their children
 * by writing anchors, sizeDelta and anchoredPosition. The child list is filled only by the
 * horizontal input step, so that step must come before the other three. Local positions follow at
 * the end, through RectLayout::SyncLayout.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiService.h"

namespace platform {

namespace LayoutUtility {
namespace {
// -1 when no element gives a value; the highest priority among those that do.
float Get(const RectTransform& rt, float (ILayoutElement::*getter)() const) {
    const GameObject* go = rt.gameObject();
    float best = -1.0f;
    int32_t bestPriority = INT32_MIN;
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e) continue;
        // A disabled behaviour gives no value; an element that is not a Behaviour has no such
        // switch and counts regardless.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        const float v = (e->*getter)();
        // Negative means "not given", so it must be dropped before priorities are compared. A
        // LayoutElement (priority 1) with preferred width -1 beside a group (priority 0) with 240
        // yields 240; set to 0, it would win with 0.
        if (v < 0.0f) continue;
        const int32_t p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            // Equal priorities take the larger value, so the order of components does not matter.
            // This branch also takes in an element whose priority is INT32_MIN itself.
            best = std::max(best, v);
        }
    }
    return best;
}
}  // namespace

float GetMinSize(const RectTransform& rt, int axis) {
    return std::max(0.0f, Get(rt, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight));
}
float GetPreferredSize(const RectTransform& rt, int axis) {
    const float p = Get(rt, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight);
    // Raising preferred to the min (min 80, preferred 50 gives 80) keeps min <= preferred, which
    // the clamp and the interpolation in SetChildrenAlongAxis rely on.
    return std::max(GetMinSize(rt, axis), std::max(0.0f, p));
}
float GetFlexibleSize(const RectTransform& rt, int axis) {
    // The -1 for "no value" becomes 0 here, so callers can add up flexible sizes without checking
    // them.
    return std::max(0.0f, Get(rt, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight));
}
// One enabled LayoutElement with the flag is enough to take the object out of its group; a
// disabled one has no say.
bool IgnoresLayout(const RectTransform& rt) {
    const GameObject* go = rt.gameObject();
    for (int i = 0; i < go->ComponentCount(); ++i)
        if (auto* e = dynamic_cast<LayoutElement*>(go->ComponentAt(i)); e && e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}
}  // namespace LayoutUtility

// ---- base ----

RectTransform& LayoutGroup::rectTransform() const { return static_cast<RectTransform&>(*transform()); }

// Rebuilds the child list that the later steps share. An override has to call this before it reads
// rectChildren(), or it works on the list of the previous pass. The pointers are borrowed, not
// owned.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* c = dynamic_cast<RectTransform*>(t->GetChild(i));
        if (!c || !c->gameObject()->activeInHierarchy() || LayoutUtility::IgnoresLayout(*c)) continue;
        children_.push_back(c);
    }
}

// Empty because the list from the horizontal step is still valid for the vertical one.
void LayoutGroup::CalculateLayoutInputVertical() {}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    total_[axis][0] = min;
    total_[axis][1] = preferred;
    total_[axis][2] = flexible;
}

// The enum runs row by row, three to a row, so the remainder is the column and the quotient the
// row. MiddleRight = 5 gives 5 % 3 = 2, thus 1.0 across, and 5 / 3 = 1, thus 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge to the content block. Width 300, padding 10 + 10 and 200
// required leave a surplus of 80; centred, the start is 10 + 40 = 50. When the content is too
// large the surplus is negative, and a centred block spills over both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const Rect r = RectLayout::GetRect(rectTransform());
    const float available = axis == 0 ? r.width : r.height;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // With both anchors on the parent's top-left corner the anchor span is zero, so sizeDelta is
    // the child's size itself. The size is stored before the overload below runs, because that one
    // reads it back to find the pivot.
    child.anchorMin = Vector2::up();
    child.anchorMax = Vector2::up();
    Vector2 sd = child.sizeDelta;
    sd[axis] = size;
    child.sizeDelta = sd;
    SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.anchorMin = Vector2::up();
    child.anchorMax = Vector2::up();
    const float size = child.sizeDelta[axis];
    Vector2 ap = child.anchoredPosition;
    // Turns an edge distance into a pivot position. The y axis points up while pos counts down
    // from the top, hence the minus signs and 1 - pivot. With pos 10, size 40 and pivot 0.5, x
    // becomes 30 and y becomes -30.
    ap[axis] = axis == 0 ? pos + size * child.pivot[axis] : -pos - size * (1.0f - child.pivot[axis]);
    child.anchoredPosition = ap;
}

// ---- horizontal and vertical ----

namespace {
// What one child asks for on an axis. A child the group does not control offers its current rect
// as both min and preferred, so it cannot shrink or stretch.
void ChildSizes(const RectTransform& child, int axis, bool control, bool forceExpand, float& min, float& pref, float& flex) {
    if (!control) {
        const float s = RectLayout::GetRect(child).width * (axis == 0) + RectLayout::GetRect(child).height * (axis == 1);
        min = s;
        pref = s;
        flex = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion lifts the weight to at least 1: children with 0 share evenly, while one
    // with 3 keeps its 3. It applies to uncontrolled children too, where it widens the slot and
    // not the child.
    if (forceExpand) flex = std::max(flex, 1.0f);
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPref = pad, totalFlex = 0.0f;
    // True on the cross axis: the width of a vertical group or the height of a horizontal one.
    const bool other = isVertical ^ (axis == 1);
    const auto& kids = rectChildren();
    for (RectTransform* c : kids) {
        float mn, pf, fx;
        ChildSizes(*c, axis, control, expand, mn, pf, fx);
        // Across, the largest child decides; along, the children add up. Children of 50 and 70
        // with padding 20 and spacing 10 give 90 across and 20 + 60 + 80 - 10 = 150 along.
        if (other) {
            totalMin = std::max(mn + pad, totalMin);
            totalPref = std::max(pf + pad, totalPref);
            totalFlex = std::max(fx, totalFlex);
        } else {
            totalMin += mn + spacing;
            totalPref += pf + spacing;
            totalFlex += fx;
        }
    }
    // The loop added a gap after every child, so the last one is taken off. An empty group added
    // none and must stay at its padding.
    if (!other && !kids.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

// Places the children using this group's current rect and the totals that CalcAlongAxis stored for
// the same axis, so both must be up to date.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect r = RectLayout::GetRect(rectTransform());
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool other = isVertical ^ (axis == 1);
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // A copy, since reversing the shared list would upset the other steps.
    std::vector<RectTransform*> kids = rectChildren();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    if (other) {
        const float inner = size - pad;
        for (RectTransform* c : kids) {
            float mn, pf, fx;
            ChildSizes(*c, axis, control, expand, mn, pf, fx);
            // Across, a child fills the inner size only if it is flexible; otherwise it stops at
            // its preferred size. With inner 100, min 20 and preferred 60 it gets 60, or 100 with
            // a flexible weight.
            const float required = std::clamp(inner, mn, fx > 0.0f ? size : pf);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                // An uncontrolled child keeps its size and is aligned within its slot: 60 wide in
                // a slot of 100, centred, it moves by 20.
                const float offset = (required - c->sizeDelta[axis]) * alignment;
                SetChildAlongAxis(*c, axis, start + offset);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalPref = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalFlex = axis == 0 ? flexibleWidth() : flexibleHeight();
    float flexMul = 0.0f;
    const float surplus = size - totalPref;
    // Spare space goes one of two ways. With no flexible child the whole block shifts by the
    // alignment; the padding is subtracted because GetStartOffset adds it again. Otherwise it is
    // shared by weight: a surplus of 100 with weights 1 and 3 gives 25 and 75.
    if (surplus > 0.0f) {
        if (totalFlex == 0.0f) pos = GetStartOffset(axis, totalPref - pad);
        else flexMul = surplus / totalFlex;
    }
    float lerp = 0.0f;
    // Between min and preferred, all children shrink by the same fraction: min 100, preferred 300
    // and size 200 give 0.5. Below the min the clamp holds 0 and the children overflow. Equal
    // totals would divide by zero, and need no blend.
    if (totalMin != totalPref) lerp = Mathf::Clamp01((size - totalMin) / (totalPref - totalMin));
    for (RectTransform* c : kids) {
        float mn, pf, fx;
        ChildSizes(*c, axis, control, expand, mn, pf, fx);
        const float childSize = Mathf::Lerp(mn, pf, lerp) + fx * flexMul;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            const float offset = (childSize - c->sizeDelta[axis]) * alignment;
            SetChildAlongAxis(*c, axis, pos + offset);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children stay evenly
        // spread.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Fills the child list that CalcAlongAxis reads next.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // For a column, axis 0 is the cross axis, so the widest child sets the width.
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- grid ----

int32_t GridLayoutGroup::Columns() const {
    const int32_t n = static_cast<int32_t>(rectChildren().size());
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    if (constraint == Constraint::FixedRowCount) return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    const Rect r = RectLayout::GetRect(rectTransform());
    // N cells have only N - 1 gaps, so one spacing is added before dividing. The small extra keeps
    // rounding from losing a column that fits exactly: width 320, cells of 100 and spacing 10 give
    // 330.001 / 110, so 3.
    const float w = r.width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f;
    return std::max(1, static_cast<int32_t>(std::floor(w / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t n = static_cast<int32_t>(rectChildren().size());
    // A flexible grid can shrink to one column and prefers a near-square shape: 10 children have a
    // root of about 3.16, so 4 columns.
    int32_t minCols = 1, prefCols;
    if (constraint == Constraint::FixedColumnCount) minCols = prefCols = std::max(1, constraintCount);
    else if (constraint == Constraint::FixedRowCount) minCols = prefCols = Columns();
    else prefCols = std::max(1, static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n)))));
    const float pad = static_cast<float>(padding.horizontal());
    // The last column has no gap after it: 4 columns of 100 with spacing 10 take 430 plus padding.
    // The -1 reports no flexible size.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minCols) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(prefCols) - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int32_t n = static_cast<int32_t>(rectChildren().size());
    // A flexible grid counts columns from its current width, so the horizontal placement must be
    // finished before this runs.
    const int32_t cols = Columns();
    // At least one row, so an empty grid still asks for the height of one cell.
    const int32_t rows = std::max(1, (n + cols - 1) / cols);
    const float h = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(h, h, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    const auto& kids = rectChildren();
    // Capped at the number of children so that alignment works on the cells in use: 2 children
    // with room for 5 are centred as a block of two.
    const int32_t cols = std::min(Columns(), std::max(1, static_cast<int32_t>(kids.size())));
    const float start = GetStartOffset(0, cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1));
    for (size_t i = 0; i < kids.size(); ++i)
        SetChildAlongAxis(*kids[i], 0, start + (cellSize.x + spacing.x) * static_cast<float>(static_cast<int32_t>(i) % cols), cellSize.x);
}

void GridLayoutGroup::SetLayoutVertical() {
    const auto& kids = rectChildren();
    // No cap is needed for rows, as children that fit in one row all get index 0. With 3 columns,
    // child 5 lands in row 5 / 3 = 1.
    const int32_t cols = Columns();
    const int32_t rows = std::max(1, (static_cast<int32_t>(kids.size()) + cols - 1) / cols);
    const float start = GetStartOffset(1, cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1));
    for (size_t i = 0; i < kids.size(); ++i)
        SetChildAlongAxis(*kids[i], 1, start + (cellSize.y + spacing.y) * static_cast<float>(static_cast<int32_t>(i) / cols), cellSize.y);
}

// ---- fitter ----

namespace {
// Sizes the object from its own layout elements, which include a group on the same object; that
// group's totals must already be computed for this axis.
void Fit(ContentSizeFitter& f, int axis) {
    const ContentSizeFitter::FitMode mode = axis == 0 ? f.horizontalFit : f.verticalFit;
    if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
    auto* rt = dynamic_cast<RectTransform*>(f.transform());
    if (!rt) return;
    const float size = mode == ContentSizeFitter::FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                                    : LayoutUtility::GetPreferredSize(*rt, axis);
    RectLayout::SetSizeWithCurrentAnchors(*rt, axis, size);
}
}  // namespace

void ContentSizeFitter::SetLayoutHorizontal() { Fit(*this, 0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(*this, 1); }

// ---- rebuild ----

namespace LayoutRebuilder {
namespace {
void Inputs(Transform& t, int axis) {
    GameObject* go = t.gameObject();
    if (!go->activeInHierarchy()) return;
    // Children go first because a group's totals are built from those of the groups below it. An
    // inactive object ends the descent for its whole subtree.
    for (int i = 0; i < t.childCount(); ++i) Inputs(*t.GetChild(i), axis);
    for (int i = 0; i < go->ComponentCount(); ++i)
        if (auto* g = dynamic_cast<LayoutGroup*>(go->ComponentAt(i)); g && g->isActiveAndEnabled()) {
            if (axis == 0) g->CalculateLayoutInputHorizontal();
            else g->CalculateLayoutInputVertical();
        }
}
void Place(Transform& t, int axis) {
    GameObject* go = t.gameObject();
    if (!go->activeInHierarchy()) return;
    // Fitters run in a loop of their own before the groups, whatever the component order, because
    // a group on the same object divides up the rect the fitter has just set.
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c); f && f->isActiveAndEnabled()) {
            if (axis == 0) f->SetLayoutHorizontal();
            else f->SetLayoutVertical();
        }
    }
    for (int i = 0; i < go->ComponentCount(); ++i)
        if (auto* g = dynamic_cast<LayoutGroup*>(go->ComponentAt(i)); g && g->isActiveAndEnabled()) {
            if (axis == 0) g->SetLayoutHorizontal();
            else g->SetLayoutVertical();
        }
    // Descends last, since a nested group needs the size its parent has just given it.
    for (int i = 0; i < t.childCount(); ++i) Place(*t.GetChild(i), axis);
}
}  // namespace

// Width is settled completely before height is measured, because heights can depend on it, as the
// row count of a flexible grid does. SyncLayout comes last to turn the finished anchors into local
// positions.
void ForceRebuildLayoutImmediate(RectTransform& rt) {
    Inputs(rt, 0);
    Place(rt, 0);
    Inputs(rt, 1);
    Place(rt, 1);
    RectLayout::SyncLayout(rt);
}

void MarkLayoutForRebuild(RectTransform& rt) { UiService::Get().QueueRebuild(rt); }

}  // namespace LayoutRebuilder
}  // namespace platform
