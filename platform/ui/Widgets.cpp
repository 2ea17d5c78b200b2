/*
 * Turns pointer, submit and typing calls into widget state and then into events. Most value
 * changes funnel into one private setter per widget, which limits the value, stores it, updates
 * the linked graphics and only then notifies, so listeners read the new state. Toggles and their
 * group point at each other with raw pointers, which both destructors must unlink. The input field
 * keeps a focus flag and a keyboard status whose order of change decides which events fire. The
 * scroll rect stores no position of its own: it derives it from the content and viewport rects
 * each time.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"

namespace platform {

// ---- selectable ----

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroups::Interactable(*gameObject()); }

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(Handle<GameObject>(gameObject()));
}

// A left press is recorded in down_ even when the widget is not interactable; only the selection
// depends on that.
void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (IsInteractable()) Select();
    down_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) { down_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; }

// ---- button ----

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}
void Button::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) Press();
}
void Button::OnSubmit(PointerEventData&) { Press(); }

// ---- toggle ----

Toggle::~Toggle() { set_group(nullptr); }

// Leaves the old group before joining the new one, so the toggle is listed in one group at most.
// The destructor calls this with null, which keeps a dead pointer out of toggles_. A toggle that
// joins while on turns the others off.
void Toggle::set_group(ToggleGroup* g) {
    if (group_) std::erase(group_->toggles_, this);
    group_ = g;
    if (!group_) return;
    group_->toggles_.push_back(this);
    if (isOn_) TurnOthersOff(true, true);
}

void Toggle::TurnOthersOff(bool notify, bool throughSet) {
    // The listeners run game code that may add, move or destroy toggles, this one included: the
    // group is walked from a snapshot of handles, each looked up again before its turn.
    const Handle<Toggle> self(this);
    const std::vector<Handle<Toggle>> members(group_->toggles_.begin(), group_->toggles_.end());
    for (const Handle<Toggle>& member : members) {
        if (!self || !group_) return;
        Toggle* t = member.Get();
        if (!t || t == this || !t->isOn_ || t->group_ != group_) continue;
        // Set accepts the switch-off because the calling toggle is already on and listed in the
        // group, so t is not the last one on.
        if (throughSet) {
            t->Set(false, true);
            continue;
        }
        t->isOn_ = false;
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void Toggle::Set(bool v, bool notify) {
    if (isOn_ == v) return;
    if (!v && group_ && !group_->allowSwitchOff && std::none_of(group_->toggles_.begin(), group_->toggles_.end(), [&](Toggle* t) {
            return t != this && t->isOn_;
        }))
        return;  // the last toggle of a group stays on
    // Stored before the others are turned off, so a listener of theirs that asks AnyTogglesOn
    // already finds this toggle on.
    isOn_ = v;
    const Handle<Toggle> self(this);
    if (v && group_) TurnOthersOff(notify, false);
    if (!self) return;
    // Uses isOn_ rather than v, since the other toggles' listeners may have changed this toggle in
    // the meantime.
    if (Graphic* g = graphic.Get()) g->set_enabled(isOn_);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::set_isOn(bool v) { Set(v, true); }
void Toggle::SetIsOnWithoutNotify(bool v) { Set(v, false); }

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left && isActiveAndEnabled() && IsInteractable()) set_isOn(!isOn_);
}
void Toggle::OnSubmit(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) set_isOn(!isOn_);
}

// Clears each member's pointer to the group, otherwise a toggle that outlives it would reach into
// freed memory when its own destructor calls set_group.
ToggleGroup::~ToggleGroup() {
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->ForgetGroup();
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool keep = allowSwitchOff;
    // Lifted for the loop because Set refuses to turn off the last toggle that is on; without it
    // one toggle would stay on. The earlier setting is put back afterwards.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (sendCallback) t->set_isOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

// ---- slider ----

float Slider::ClampValue(float v) const {
    // The bounds are ordered first because std::clamp is undefined when the low bound exceeds the
    // high one, so a slider with minimum 10 and maximum 0 still clamps to 0..10.
    float c = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) c = Mathf::Round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    const float c = ClampValue(v);
    if (c == value_) return;
    value_ = c;
    // Must follow the store, as normalizedValue reads value_. With a range of 0 to 10 and a value
    // of 2.5, the fill's right anchor goes to 0.25.
    if (RectTransform* f = fillRect.Get()) f->anchorMax.x = normalizedValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::set_minValue(float v) {
    minValue_ = v;
    // Applies the new bound to the current value: raising the minimum from 0 to 5 with the value
    // at 2 moves it to 5 and notifies.
    Set(value_, true);
}
void Slider::set_maxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}
void Slider::set_wholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it reads as 0.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}
void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    Vector2 local;
    const Camera* cam = e.pressEventCamera.Get();
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.position, cam, local)) return;
    const Rect r = RectLayout::GetRect(*rt);
    // The rect's x is its left edge in local space: with x = -50 and width 200, a pointer at local
    // 0 gives 50 / 200 = 0.25. Beyond the edges the fraction stops at 0 or 1, and a rect without
    // width gives 0.
    set_normalizedValue(r.width > 0.0f ? Mathf::Clamp01((local.x - r.x) / r.width) : 0.0f);
}

// ---- dropdown ----

void Dropdown::Set(int32_t v, bool notify) {
    const int32_t c = options.empty() ? 0 : std::clamp(v, 0, static_cast<int32_t>(options.size()) - 1);
    // The same index still redraws the caption, because the option at that index may have a new
    // text, but raises no event. With three options, 7 becomes 2; with none, the index is 0.
    if (c == value_) {
        RefreshShownValue();
        return;
    }
    value_ = c;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

// Clamps again because options is public and may have shrunk since value_ was set; an empty list
// blanks the caption.
void Dropdown::RefreshShownValue() {
    if (TextLabel* l = captionText.Get())
        l->set_text(options.empty() ? std::string() : options[static_cast<size_t>(std::clamp(value_, 0, static_cast<int32_t>(options.size()) - 1))].text);
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left && IsInteractable()) expanded_ = !expanded_;
}

// ---- input field ----

void InputField::Show() {
    if (TextLabel* l = textComponent.Get()) l->set_text(text_);
    if (Graphic* p = placeholder.Get()) p->set_enabled(text_.empty());
}

// The limit counts UTF-16 units, not bytes, and cuts off the end. The comparison comes after the
// cut, so text that differs only beyond the limit changes nothing and raises no event.
void InputField::set_text(std::string v) {
    if (characterLimit > 0 && utf16::Length(v) > characterLimit) v = utf16::Substring(v, 0, characterLimit);
    if (v == text_) return;
    text_ = std::move(v);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string v) {
    if (characterLimit > 0 && utf16::Length(v) > characterLimit) v = utf16::Substring(v, 0, characterLimit);
    text_ = std::move(v);
    Show();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    // Set before the events go out, so a listener that activates the field again returns at once.
    focused_ = true;
    SetStatus(KeyboardStatus::Visible);
    onSelect.Invoke(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    // Only a keyboard still visible counts as having lost focus. KeyboardDone and KeyboardCancel
    // set their own status first, so it is not overwritten here.
    if (status_ == KeyboardStatus::Visible) SetStatus(KeyboardStatus::LostFocus);
    onEndEdit.Invoke(text_);
}

void InputField::TypeText(const std::string& utf8) {
    if (!focused_) ActivateInputField();
    // Tested again because activation does nothing on a field that is not interactable.
    if (readOnly || !focused_) return;
    const std::u16string chars = utf16::ToUtf16(utf8);
    for (char16_t ch : chars) {
        // Measured anew for each character, since the validator may drop one and listeners of
        // set_text may replace the text.
        const int32_t len = utf16::Length(text_);
        if (characterLimit > 0 && len >= characterLimit) break;
        if (onValidateInput) {
            ch = onValidateInput(text_, len, ch);
            if (ch == 0) continue;
        }
        set_text(text_ + utf16::ToUtf8(std::u16string(1, ch)));
    }
}

void InputField::Backspace() {
    if (readOnly || !focused_ || text_.empty()) return;
    set_text(utf16::Substring(text_, 0, utf16::Length(text_) - 1));
}

void InputField::KeyboardDone() {
    if (!focused_) return;
    // The order seen by listeners is status, onSubmit, onEndEdit. If an onSubmit listener ends the
    // edit itself, the call below finds the focus gone and does not raise onEndEdit twice.
    SetStatus(KeyboardStatus::Done);
    onSubmit.Invoke(text_);
    DeactivateInputField();
}

void InputField::KeyboardCancel() {
    if (!focused_) return;
    SetStatus(KeyboardStatus::Canceled);
    DeactivateInputField();
}

void InputField::SetStatus(KeyboardStatus status) {
    if (status == status_) return;
    status_ = status;
    onKeyboardStatusChanged.Invoke(status);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) ActivateInputField();
}

// ---- scroll rect ----

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Content rect in the viewport's space: its local rect moved by its local position.
namespace {
Rect InParentSpace(RectTransform& child, RectTransform& space) {
    // Going through world corners includes any scale between the two transforms. Two opposite
    // corners are enough, and the min and max below put them in order.
    const auto corners = RectLayout::GetWorldCorners(child);
    Vector3 a = space.InverseTransformPoint(corners[0]);
    Vector3 b = space.InverseTransformPoint(corners[2]);
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
}  // namespace

float ScrollRect::Normalized(int axis) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return 0.0f;
    const Rect cr = InParentSpace(*c, *v);
    const Rect vr = RectLayout::GetRect(*v);
    const float cmin = axis == 0 ? cr.xMin() : cr.yMin();
    const float vmin = axis == 0 ? vr.xMin() : vr.yMin();
    const float hidden = (axis == 0 ? cr.width - vr.width : cr.height - vr.height);
    // Content that fits has nothing to scroll and would divide by zero or a negative length, so
    // the result is just 1 or 0, by whether its lower edge lies below the viewport's.
    if (hidden <= 0.0f) return vmin > cmin ? 1.0f : 0.0f;
    // Content 300 high over a viewport 100 high hides 200. With lower edges at -150 and -50, the
    // position is 100 / 200 = 0.5.
    return (vmin - cmin) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    const Rect cr = InParentSpace(*c, *v);
    const Rect vr = RectLayout::GetRect(*v);
    const float hidden = axis == 0 ? cr.width - vr.width : cr.height - vr.height;
    const float vmin = axis == 0 ? vr.xMin() : vr.yMin();
    const float cmin = axis == 0 ? cr.xMin() : cr.yMin();
    // The inverse of Normalized: 0 lines up the lower edges, 1 the upper ones. In the same
    // example, going from 0.5 to 0 wants the edge at -50, so the content moves up by 100.
    const float wantedMin = vmin - value * hidden;
    const float delta = wantedMin - cmin;
    if (std::fabs(delta) < 1e-6f) return;
    Vector2 p = c->anchoredPosition;
    p[axis] += delta;
    c->anchoredPosition = p;
    // The position must be synced before the event, because normalizedPosition measures the
    // content through its world corners.
    RectLayout::SyncOne(*c);
    onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::set_horizontalNormalizedPosition(float v) {
    if (horizontal) SetNormalized(0, v);
}
void ScrollRect::set_verticalNormalizedPosition(float v) {
    if (vertical) SetNormalized(1, v);
}
void ScrollRect::set_normalizedPosition(Vector2 v) {
    set_horizontalNormalizedPosition(v.x);
    set_verticalNormalizedPosition(v.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || e.button != InputButton::Left) return;
    dragging_ = true;
    // OnDrag works from these two starting points instead of adding up steps, so rounding errors
    // do not build up during the drag.
    dragStartContent = c->anchoredPosition;
    dragStartPointer = e.position;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    // Screen pixels to the content's parent units.
    float scale = 1.0f;
    // With a parent scale of 2, a drag of 100 pixels moves the content by 50 units. A zero scale
    // falls back to 1 to avoid dividing by zero.
    if (Transform* p = c->parent()) scale = p->lossyScale().x != 0.0f ? p->lossyScale().x : 1.0f;
    const Vector2 d = (e.position - dragStartPointer) / scale;
    Vector2 next = dragStartContent + d;
    // A locked axis keeps its current position, so a drag purely along it ends at the equality
    // test below without an event.
    if (!horizontal) next.x = c->anchoredPosition.x;
    if (!vertical) next.y = c->anchoredPosition.y;
    if (next == c->anchoredPosition) return;
    c->anchoredPosition = next;
    RectLayout::SyncOne(*c);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace platform
