/*
 * Shows a long row or column of cells with only as many views as fit the viewport. ReloadData asks
 * the delegate for the count and sizes and turns them into start offsets; position changes then go
 * through SetPosition, which moves the container and lets RefreshVisible recycle the views that
 * left and request those that entered. With loop set the cells are laid out three times, and the
 * position is wrapped back towards the middle copy. Drags arrive through LateUpdate and jumps
 * through a tween. While the delegate is being asked, position changes and reloads are refused.
 */
#include "platform/widgets/Scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"

namespace platform {

// A delegate that is also an Object is watched through a handle, so once it is destroyed this
// gives null instead of a dangling pointer. Any other delegate is returned as it was set, and its
// owner must unset it before it goes away.
IScrollerDelegate* Scroller::Delegate() const {
    if (delegateIsObject_ && !delegateObject_) return nullptr;
    return delegate_;
}

void Scroller::set_Delegate(IScrollerDelegate* d) {
    delegate_ = d;
    auto* obj = dynamic_cast<Object*>(d);
    delegateIsObject_ = obj != nullptr;
    delegateObject_ = obj ? Handle<Object>(obj) : Handle<Object>();
}

RectTransform* Scroller::Container() const { return container_.Get(); }

void Scroller::Awake() {
    auto go = GameObject::Create("Container", TransformKind::Rect);
    go->transform()->SetParent(transform(), false);
    container_ = Handle<RectTransform>(static_cast<RectTransform*>(go->transform()));
    if (Handle<ScrollRect> sr = GetComponent<ScrollRect>()) {
        sr->content = container_;
        sr->horizontal = scrollDirection == ScrollDirection::Horizontal;
        sr->vertical = scrollDirection == ScrollDirection::Vertical;
    }
    LayoutContainer();
}

void Scroller::OnDestroy() { KillJump(); }

float Scroller::ScrollRectSize() const {
    RectTransform* v = viewport.Get();
    if (!v) v = dynamic_cast<RectTransform*>(transform());
    if (!v) return 0.0f;
    const Rect r = RectLayout::GetRect(*v);
    return Axis() == 1 ? r.height : r.width;
}

// Never negative: content shorter than the viewport simply has nowhere to scroll, and positions
// clamp to 0.
float Scroller::ScrollSize() const { return std::max(0.0f, contentSize_ - ScrollRectSize()); }

float Scroller::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    return size <= 0.0f ? 0.0f : position_ / size;
}

float Scroller::CellStart(int32_t cellIndex) const {
    if (cellIndex < 0 || cellIndex >= NumberOfCells()) return 0.0f;
    return starts_[static_cast<size_t>(cellIndex)];
}

float Scroller::CellSize(int32_t cellIndex) const {
    if (cellIndex < 0 || cellIndex >= NumberOfCells()) return 0.0f;
    return sizes_[static_cast<size_t>(cellIndex)];
}

// Gives the inclusive range of cells touching the viewport, or -1 for both when there is none.
// With sizes of 100, spacing 10 and no padding the starts are 0, 110, 220. A view of 150 at
// position 105 ends at 255: cell 0 ends at 100 and is out, cell 1 ends at 210 and is first, and
// cell 2 starts at 220 and is last.
void Scroller::VisibleRange(float position, int32_t& first, int32_t& last) const {
    first = last = -1;
    const float view = ScrollRectSize();
    const int32_t n = NumberOfCells();
    if (n == 0 || view <= 0.0f) return;
    const float end = position + view;
    // First cell whose end lies past the position; starts and ends both rise with the index.
    int32_t lo = 0, hi = n;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (starts_[static_cast<size_t>(mid)] + sizes_[static_cast<size_t>(mid)] > position)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo == n) return;
    const int32_t a = lo;
    // The second search goes on from the first visible cell and stops at the first one starting at
    // or past the viewport's end; the cell before that is the last visible.
    hi = n;
    // Last cell starting before the viewport's end.
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (starts_[static_cast<size_t>(mid)] < end)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int32_t b = lo - 1;
    if (a > b) return;  // the viewport lies in a gap
    first = a;
    last = b;
}

// No wrapping during a tween, because a shift by a whole copy would throw the running tween off
// its course.
void Scroller::set_ScrollPosition(float value) { SetPosition(value, !tweening_); }

void Scroller::SetPosition(float value, bool wrap) {
    // The delegate is being called from a loop over the cell lists, which a nested move would
    // change under it.
    if (refreshing_) {
        Debug::LogError("Scroller: the position cannot change while the scroller asks for its cells; ignored");
        return;
    }
    if (!std::isfinite(value)) value = 0.0f;
    if (loop && wrap && dataCount_ > 0) {
        // The length of one copy is the distance between the starts of the second and third. Three
        // cells of 100 with spacing 10 and no padding give copy 330 and middle 330, so values are
        // kept in [165, 495): 500 becomes 170, which shows the same data.
        const float copy = starts_[static_cast<size_t>(dataCount_) * 2] - starts_[static_cast<size_t>(dataCount_)];
        const float middle = starts_[static_cast<size_t>(dataCount_)];
        if (copy > 0.0f) {
            while (value < middle - copy * 0.5f) value += copy;
            while (value >= middle + copy * 0.5f) value -= copy;
        }
    }
    position_ = std::clamp(value, 0.0f, ScrollSize());
    LayoutContainer();
    RefreshVisible();
}

// Anchored y grows upwards, so scrolling down a column raises the container, while scrolling along
// a row moves it left. LateUpdate undoes the same sign when it reads the offset back.
float Scroller::ContainerOffset() const { return Axis() == 1 ? position_ : -position_; }

void Scroller::LayoutContainer() {
    RectTransform* c = container_.Get();
    if (!c) return;
    if (Axis() == 1) {
        c->anchorMin = {0.0f, 1.0f};
        c->anchorMax = {1.0f, 1.0f};
        c->pivot = {0.5f, 1.0f};
        c->sizeDelta = {0.0f, contentSize_};
        c->anchoredPosition = {0.0f, ContainerOffset()};
    } else {
        c->anchorMin = {0.0f, 0.0f};
        c->anchorMax = {0.0f, 1.0f};
        c->pivot = {0.0f, 0.5f};
        c->sizeDelta = {contentSize_, 0.0f};
        c->anchoredPosition = {ContainerOffset(), 0.0f};
    }
    // Remembered so that LateUpdate can tell a move made by the scroll rect from the scroller's
    // own.
    writtenOffset_ = ContainerOffset();
    RectLayout::SyncOne(*c);
}

void Scroller::LateUpdate() {
    // A drag of the scroll rect moves the container itself: follow it.
    RectTransform* c = container_.Get();
    if (!c || tweening_) return;
    const float offset = Axis() == 1 ? c->anchoredPosition.y : c->anchoredPosition.x;
    if (offset != writtenOffset_) set_ScrollPosition(Axis() == 1 ? offset : -offset);
}

void Scroller::Place(ScrollerCellView& view, int32_t cellIndex) const {
    auto* rt = dynamic_cast<RectTransform*>(view.transform());
    if (!rt) return;
    const float start = CellStart(cellIndex), size = CellSize(cellIndex);
    if (Axis() == 1) {
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {1.0f, 1.0f};
        rt->pivot = {0.5f, 1.0f};
        rt->sizeDelta = {0.0f, size};
        rt->anchoredPosition = {0.0f, -start};
    } else {
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {0.0f, 1.0f};
        rt->pivot = {0.0f, 0.5f};
        rt->sizeDelta = {size, 0.0f};
        rt->anchoredPosition = {start, 0.0f};
    }
    RectLayout::SyncOne(*rt);
}

// For the delegate to call when asked for a cell: reuses a pooled view with the template's
// identifier, or instantiates one under the container.
Handle<ScrollerCellView> Scroller::GetCellView(const Handle<ScrollerCellView>& cellTemplate) {
    if (!cellTemplate) {
        Debug::LogError("Scroller.GetCellView: the cell template is missing");
        return {};
    }
    if (auto* pool = pools_.Find(cellTemplate->cellIdentifier)) {
        while (!pool->empty()) {
            Handle<ScrollerCellView> view = pool->back();
            pool->pop_back();
            if (!view) continue;  // destroyed while pooled
            view->gameObject()->SetActive(true);
            return view;
        }
    }
    Handle<ScrollerCellView> view = Object::Instantiate(cellTemplate, container_.Get() ? container_.Get() : transform(), false);
    if (!view) return {};
    // Recycle files the view under this identifier, so it must equal the one the pool lookup uses.
    view->cellIdentifier = cellTemplate->cellIdentifier;
    view->gameObject()->SetActive(true);
    ++created_;
    return view;
}

int32_t Scroller::RecycledCellViewCount() const {
    int32_t n = 0;
    for (const auto& kv : pools_)
        for (const auto& v : kv.Value)
            if (v) ++n;
    return n;
}

// The object is kept but deactivated, and its indices return to -1 so it stands for no cell while
// pooled.
void Scroller::Recycle(const Handle<ScrollerCellView>& view) {
    if (!view) return;
    view->active = false;
    view->dataIndex = view->cellIndex = -1;
    view->gameObject()->SetActive(false);
    pools_[view->cellIdentifier].push_back(view);
}

void Scroller::ReloadData(float scrollPositionFactor) {
    if (refreshing_) {
        Debug::LogError("Scroller.ReloadData: called while the scroller asks for its cells; ignored");
        return;
    }
    KillJump();
    // All views go back to the pool before anything is measured, so each visible cell is requested
    // again even if its index has not changed.
    for (const auto& v : active_) Recycle(v);
    active_.clear();
    first_ = last_ = -1;
    sizes_.clear();
    starts_.clear();
    IScrollerDelegate* d = Delegate();
    refreshing_ = true;
    dataCount_ = d ? std::max(0, d->GetNumberOfCells(*this)) : 0;
    for (int32_t i = 0; i < dataCount_; ++i) {
        float s = d->GetCellViewSize(*this, i);
        if (!std::isfinite(s) || s < 0.0f) {
            Debug::LogWarning("Scroller: cell " + std::to_string(i) + " has no valid size; 0 is used");
            s = 0.0f;
        }
        sizes_.push_back(s);
    }
    refreshing_ = false;
    if (loop && dataCount_ > 0) {
        // Room for all three copies up front, so the vector does not reallocate while it is being
        // extended from its own elements.
        sizes_.reserve(static_cast<size_t>(dataCount_) * 3);
        for (int32_t copy = 1; copy < 3; ++copy)
            for (int32_t i = 0; i < dataCount_; ++i) sizes_.push_back(sizes_[static_cast<size_t>(i)]);
    }
    float at = paddingStart;
    starts_.reserve(sizes_.size() + 1);
    for (size_t i = 0; i < sizes_.size(); ++i) {
        starts_.push_back(at);
        at += sizes_[i] + spacing;
    }
    // One more start: where a following cell would begin (the end of the last copy in a loop).
    starts_.push_back(at);
    // The loop above added spacing after the last cell too, so it is taken off again. Two cells of
    // 100, spacing 10 and padding 5 at both ends leave at = 225, and the content is 225 - 10 + 5 =
    // 220.
    contentSize_ = sizes_.empty() ? paddingStart + paddingEnd : at - spacing + paddingEnd;
    if (!std::isfinite(scrollPositionFactor)) scrollPositionFactor = 0.0f;
    const float factor = std::clamp(scrollPositionFactor, 0.0f, 1.0f);
    // In a loop the wrap moves this into the middle copy, so a factor of 0 normally starts at its
    // first cell with a whole copy before it.
    SetPosition(factor * ScrollSize(), true);
}

void Scroller::RefreshVisible() {
    int32_t first = -1, last = -1;
    VisibleRange(position_, first, last);
    // Views leaving first, so the pool feeds the views entering.
    size_t keep = 0;
    // Compacts the list in place and keeps its order, which the merge below needs.
    for (size_t i = 0; i < active_.size(); ++i) {
        const Handle<ScrollerCellView>& v = active_[i];
        if (v && v->cellIndex >= first && v->cellIndex <= last && first >= 0)
            active_[keep++] = v;
        else
            Recycle(v);
    }
    active_.resize(keep);
    first_ = first;
    last_ = last;
    if (first < 0) return;
    IScrollerDelegate* d = Delegate();
    if (!d) return;
    // A member buffer: scrolling allocates nothing once the views exist.
    std::vector<Handle<ScrollerCellView>>& next = scratch_;
    next.clear();
    size_t k = 0;
    refreshing_ = true;
    for (int32_t cell = first; cell <= last; ++cell) {
        // The kept views are in rising cell order, so one cursor is enough to match them against
        // the range.
        if (k < active_.size() && active_[k]->cellIndex == cell) {
            next.push_back(active_[k++]);
            continue;
        }
        // The copies of a loop share data: with 3 items, cell 4 shows item 1.
        const int32_t dataIndex = dataCount_ > 0 ? cell % dataCount_ : cell;
        Handle<ScrollerCellView> view = d->GetCellView(*this, dataIndex, cell);
        if (!view) {
            Debug::LogError("Scroller: the data source gave no view for cell " + std::to_string(cell));
            // The cell stays out of the active list, so the next refresh asks for it again.
            continue;
        }
        view->dataIndex = dataIndex;
        view->cellIndex = cell;
        view->active = true;
        // A delegate may hand over a view that it did not get from GetCellView, hence the check of
        // its parent and active state.
        if (container_ && view->transform()->parent() != container_.Get()) view->transform()->SetParent(container_.Get(), false);
        if (!view->gameObject()->activeSelf()) view->gameObject()->SetActive(true);
        Place(*view, cell);
        next.push_back(view);
    }
    refreshing_ = false;
    // The old list becomes the scratch buffer, and its capacity serves the next refresh.
    std::swap(active_, next);
}

void Scroller::RefreshActiveCellViews() {
    for (const auto& v : active_)
        if (v) v->RefreshCellView();
}

// Both offsets are fractions, cellOffset of the cell and scrollerOffset of the viewport; 0.5 for
// both centres the cell. A start of 220, size 100 and view 150 give 220 + 50 - 75 = 195.
float Scroller::JumpPosition(int32_t dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                             LoopJumpDirection loopJumpDirection) const {
    if (dataCount_ == 0) return 0.0f;
    dataIndex = std::clamp(dataIndex, 0, dataCount_ - 1);
    const float view = ScrollRectSize();
    auto target = [&](int32_t cell) {
        const float span = CellSize(cell) + (useSpacing ? spacing : 0.0f);
        return CellStart(cell) + cellOffset * span - scrollerOffset * view;
    };
    if (!loop) return std::clamp(target(dataIndex), 0.0f, ScrollSize());
    // The middle copy is the fallback when the direction rules out all three. Otherwise the
    // nearest allowed copy wins: from position 480 with targets 0, 330 and 660, Down takes 660,
    // and with no direction limit 330 is nearer.
    float best = target(dataCount_ + dataIndex);
    float bestDistance = std::fabs(best - position_);
    bool found = false;
    for (int32_t copy = 0; copy < 3; ++copy) {
        const float t = target(copy * dataCount_ + dataIndex);
        if (loopJumpDirection == LoopJumpDirection::Up && t > position_) continue;
        if (loopJumpDirection == LoopJumpDirection::Down && t < position_) continue;
        const float dist = std::fabs(t - position_);
        if (!found || dist < bestDistance) {
            best = t;
            bestDistance = dist;
            found = true;
        }
    }
    return std::clamp(best, 0.0f, ScrollSize());
}

void Scroller::KillJump() {
    if (jump_) {
        auto j = std::move(jump_);
        // Once a jump has completed, tweening_ is false and its tween is only released, not
        // killed.
        if (tweening_ && j->IsActive()) j->Kill();
    }
    tweening_ = false;
}

void Scroller::JumpToDataIndex(int32_t dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, Ease tweenType,
                               float tweenTime, std::function<void()> jumpComplete, LoopJumpDirection loopJumpDirection) {
    KillJump();
    if (dataIndex < 0 || dataIndex >= dataCount_) {
        Debug::LogWarning("Scroller.JumpToDataIndex: no cell " + std::to_string(dataIndex) + " among " +
                          std::to_string(dataCount_));
        // With cells present, a bad index still jumps, since JumpPosition clamps it: 12 among 10
        // cells goes to 9. With none there is nowhere to go, yet the callback still runs.
        if (dataCount_ == 0) {
            if (jumpComplete) jumpComplete();
            return;
        }
    }
    const float target = JumpPosition(dataIndex, scrollerOffset, cellOffset, useSpacing, loopJumpDirection);
    // Written as a negation so that a NaN time also takes the immediate path.
    if (!(tweenTime > 0.0f) || !std::isfinite(tweenTime) || target == position_) {
        SetPosition(target, true);
        if (jumpComplete) jumpComplete();
        return;
    }
    tweening_ = true;
    auto t = Tweens::To<float>([this] { return position_; }, [this](float v) { SetPosition(v, false); }, target, tweenTime);
    t->SetEase(tweenType).SetTarget(gameObject());
    // The tween stays held by jump_ until the next jump: it runs this callback.
    t->OnComplete([this, target, done = std::move(jumpComplete)] {
        // Cleared before the callback, which may start another jump that sets it again. The final
        // SetPosition wraps, bringing a target in an outer copy back to the middle one.
        tweening_ = false;
        SetPosition(target, true);
        if (done) done();
    });
    jump_ = t;
}

}  // namespace platform
