#pragma once
// A recycling list scroller: a long list of cells of varying size shown through a few live cell
// views. A data source gives the cell count, each cell's size and the view for a cell; views
// leaving the viewport are deactivated and kept in a pool per cell identifier, and the data
// source takes them back from there (GetCellView) before any new one is made.
//
// Positions are along the scroll axis, in the container's units, from the start (top or left):
// the scroll position is the offset of the viewport's start into the content, 0 .. ScrollSize.
// Cell k spans [start(k), start(k) + size(k)); start(0) is the start padding and cells are
// `spacing` apart. A cell is visible while it overlaps the viewport (touching is not enough).
//
// With `loop` on, the cells are the data repeated three times; outside a jump the position is
// kept within half a copy of the middle copy's start, so the list never runs out.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Ease.h"

namespace platform {

class RectTransform;
class Scroller;
class Tween;

enum class ScrollDirection : int32_t { Vertical = 0, Horizontal = 1 };
// Which copy of a looping list a jump goes to: the nearest one, or the nearest one towards the
// start (Up) or the end (Down).
enum class LoopJumpDirection : int32_t { Closest = 0, Up = 1, Down = 2 };

// A view of one cell. Subclasses hold the labels and images a cell shows.
class ScrollerCellView : public Behaviour {
public:
    // Views are pooled by this; views of one template share it.
    std::string cellIdentifier;
    int32_t dataIndex = -1;
    int32_t cellIndex = -1;
    bool active = false;
    // Called by Scroller::RefreshActiveCellViews to redraw from the data.
    virtual void RefreshCellView() {}

protected:
    ScrollerCellView() = default;
    ScrollerCellView(const ScrollerCellView& o) : Behaviour(o), cellIdentifier(o.cellIdentifier) {}
};

class IScrollerDelegate {
public:
    virtual ~IScrollerDelegate() = default;
    virtual int32_t GetNumberOfCells(Scroller& scroller) = 0;
    virtual float GetCellViewSize(Scroller& scroller, int32_t dataIndex) = 0;
    // A view filled for the data index, normally from scroller.GetCellView(template).
    virtual Handle<ScrollerCellView> GetCellView(Scroller& scroller, int32_t dataIndex, int32_t cellIndex) = 0;
};

class Scroller final : public Behaviour {
public:
    Scroller() = default;
    Scroller(const Scroller& o)
        : Behaviour(o), scrollDirection(o.scrollDirection), spacing(o.spacing), paddingStart(o.paddingStart),
          paddingEnd(o.paddingEnd), loop(o.loop), viewport(o.viewport) {}

    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    float spacing = 0.0f;
    float paddingStart = 0.0f;  // top or left
    float paddingEnd = 0.0f;    // bottom or right
    bool loop = false;
    // Its rect gives the visible size; the scroller's own rect when unset.
    Handle<RectTransform> viewport;
    void OnRemap(ObjectRemap& remap) override { remap.Remap(viewport); }

    // The data source; a scene component is forgotten when it is destroyed.
    IScrollerDelegate* Delegate() const;
    void set_Delegate(IScrollerDelegate* d);

    // The content container made in Awake; the cell views are its children. None before Awake.
    RectTransform* Container() const;

    float ScrollPosition() const noexcept { return position_; }
    // Clamped to 0 .. ScrollSize; views follow at once.
    void set_ScrollPosition(float value);
    // Content size beyond the viewport; 0 when everything fits.
    float ScrollSize() const;
    // 0 at the start, 1 at the end (0 when everything fits).
    float NormalizedScrollPosition() const;
    // The viewport's size along the scroll axis.
    float ScrollRectSize() const;
    float ContentSize() const noexcept { return contentSize_; }

    // Data cells (the data source's count), and cells (three times as many when looping).
    int32_t NumberOfDataCells() const noexcept { return dataCount_; }
    int32_t NumberOfCells() const noexcept { return static_cast<int32_t>(sizes_.size()); }
    float CellStart(int32_t cellIndex) const;
    float CellSize(int32_t cellIndex) const;
    // Visible cell range for a position (inclusive; -1, -1 when nothing is visible).
    void VisibleRange(float position, int32_t& first, int32_t& last) const;
    int32_t StartCellViewIndex() const noexcept { return first_; }
    int32_t EndCellViewIndex() const noexcept { return last_; }

    // Asks the data source for everything again; the position becomes `scrollPositionFactor`
    // (0 start .. 1 end) of the new scroll size. Pass NormalizedScrollPosition() to stay put.
    void ReloadData(float scrollPositionFactor = 0.0f);
    void RefreshActiveCellViews();
    // A pooled view with the template's identifier, or a new copy of the template.
    Handle<ScrollerCellView> GetCellView(const Handle<ScrollerCellView>& cellTemplate);
    // Live views in cell order.
    const std::vector<Handle<ScrollerCellView>>& ActiveCellViews() const noexcept { return active_; }
    int32_t RecycledCellViewCount() const;
    // Views ever made through GetCellView.
    int32_t CreatedCellViewCount() const noexcept { return created_; }

    // Moves so that the point `cellOffset` (0 start .. 1 end) of the cell lies at the point
    // `scrollerOffset` of the viewport. With `useSpacing` the cell's span includes the spacing
    // after it. tweenTime 0 jumps at once. A new jump or reload replaces a running one, whose
    // completion then never fires; `jumpComplete` fires once when the position is reached.
    void JumpToDataIndex(int32_t dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f, bool useSpacing = true,
                         Ease tweenType = Ease::OutBack, float tweenTime = 1.5f, std::function<void()> jumpComplete = {},
                         LoopJumpDirection loopJumpDirection = LoopJumpDirection::Closest);
    bool IsTweening() const noexcept { return tweening_; }
    // Where a jump would end, without moving.
    float JumpPosition(int32_t dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                       LoopJumpDirection loopJumpDirection = LoopJumpDirection::Closest) const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int32_t Axis() const noexcept { return scrollDirection == ScrollDirection::Vertical ? 1 : 0; }
    void SetPosition(float value, bool wrap);
    void KillJump();
    void LayoutContainer();
    void RefreshVisible();
    void Recycle(const Handle<ScrollerCellView>& view);
    void Place(ScrollerCellView& view, int32_t cellIndex) const;
    float ContainerOffset() const;

    IScrollerDelegate* delegate_ = nullptr;
    Handle<Object> delegateObject_;  // liveness of a component data source
    bool delegateIsObject_ = false;
    Handle<RectTransform> container_;
    std::vector<float> sizes_, starts_;
    int32_t dataCount_ = 0;
    float contentSize_ = 0.0f;
    float position_ = 0.0f;
    float writtenOffset_ = 0.0f;
    int32_t first_ = -1, last_ = -1;
    std::vector<Handle<ScrollerCellView>> active_, scratch_;
    Dictionary<std::string, std::vector<Handle<ScrollerCellView>>> pools_;
    int32_t created_ = 0;
    bool refreshing_ = false;
    bool tweening_ = false;
    std::shared_ptr<Tween> jump_;
};

}  // namespace platform
