#pragma once
// Layout: elements with sizes, horizontal, vertical and grid groups, content size fitters.
// ForceRebuildLayoutImmediate lays a subtree out at once; MarkLayoutForRebuild queues it for the
// late phase. Groups lay out their active children without ignoreLayout, in child order; a
// controlled child gets its preferred size, plus a share of the spare space by flexible size
// (or evenly when the group forces expansion). A game layout derives from LayoutGroup and
// overrides the input and set-layout hooks.

#include <vector>

#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphics.h"

namespace platform {

class RectTransform;

struct RectOffset {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
};

enum class TextAnchor : int32_t {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

class LayoutElement final : public Behaviour, public ILayoutElement {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    bool ignoreLayout = false;
    float minWidthValue = -1.0f, minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f, preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f, flexibleHeightValue = -1.0f;
    int32_t priority = 1;
    float minWidth() const override { return minWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int32_t layoutPriority() const override { return priority; }
};

namespace LayoutUtility {
// The highest-priority value given (>= 0) among the object's layout elements; for preferred
// sizes at least the min size. Values 0 / 0 / 0 when nothing gives one.
float GetMinSize(const RectTransform& rt, int axis);
float GetPreferredSize(const RectTransform& rt, int axis);
float GetFlexibleSize(const RectTransform& rt, int axis);
bool IgnoresLayout(const RectTransform& rt);
}  // namespace LayoutUtility

class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The hooks: inputs compute this group's sizes, then set-layout places the children.
    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical();
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}

    float minWidth() const override { return total_[0][0]; }
    float preferredWidth() const override { return total_[0][1]; }
    float flexibleWidth() const override { return total_[0][2]; }
    float minHeight() const override { return total_[1][0]; }
    float preferredHeight() const override { return total_[1][1]; }
    float flexibleHeight() const override { return total_[1][2]; }
    int32_t layoutPriority() const override { return 0; }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    RectTransform& rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const noexcept { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Places a child along an axis at `pos` from the top/left edge with `size`.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;

private:
    float total_[2][3] = {{0, 0, 0}, {0, 0, 0}};
    std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = false, childControlHeight = false;
    bool reverseArrangement = false;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;
    Vector2 cellSize = {100.0f, 100.0f};
    Vector2 spacing = Vector2::zero();
    Constraint constraint = Constraint::Flexible;
    int32_t constraintCount = 2;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    int32_t Columns() const;
};

class ContentSizeFitter final : public Behaviour {
public:
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayoutHorizontal();
    void SetLayoutVertical();
};

namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform& rt);
// Rebuilt in the late phase (once, however often marked).
void MarkLayoutForRebuild(RectTransform& rt);
}  // namespace LayoutRebuilder

}  // namespace platform
