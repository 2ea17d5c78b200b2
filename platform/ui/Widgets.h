#pragma once
// Widgets. Each keeps its value readable; the "WithoutNotify" setters change it silently,
// the plain setters raise onValueChanged when the value changes.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;
class Image;
class RectTransform;
class Sprite;
class TextLabel;

// Something the pointer can use; interactable also through canvas groups.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
public:
    bool interactable() const noexcept { return interactable_; }
    void set_interactable(bool v) { interactable_ = v; }
    bool IsInteractable() const;
    Handle<Graphic> targetGraphic;
    bool isPointerInside() const noexcept { return inside_; }
    bool isPointerDown() const noexcept { return down_; }
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& o) : Behaviour(o), targetGraphic(o.targetGraphic), interactable_(o.interactable_) {}

private:
    bool interactable_ = true;
    bool inside_ = false, down_ = false;
};

class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Button() = default;
    Button(const Button& o) : Selectable(o) {}
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(PointerEventData& e) override;
    // As a click of the left button, when interactable.
    void Press();
};

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& o) : Selectable(o), graphic(o.graphic), isOn_(o.isOn_) {}
    ~Toggle() override;
    UiEvent<bool> onValueChanged;
    Handle<Graphic> graphic;  // shown while on
    bool isOn() const noexcept { return isOn_; }
    void set_isOn(bool v);
    void SetIsOnWithoutNotify(bool v);
    ToggleGroup* group() const noexcept { return group_; }
    void ForgetGroup() noexcept { group_ = nullptr; }
    void set_group(ToggleGroup* g);
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(PointerEventData& e) override;

private:
    void Set(bool v, bool notify);
    // Every other toggle of the group that is on goes off: through Set, or quietly with only
    // its listeners told.
    void TurnOthersOff(bool notify, bool throughSet);
    bool isOn_ = true;
    ToggleGroup* group_ = nullptr;
};

// At most one toggle on (exactly one unless allowSwitchOff).
class ToggleGroup final : public Behaviour {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : Behaviour(o), allowSwitchOff(o.allowSwitchOff) {}
    ~ToggleGroup() override;
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& Toggles() const noexcept { return toggles_; }

private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

class Slider final : public Selectable, public IDragHandler {
public:
    Slider() = default;
    Slider(const Slider& o)
        : Selectable(o), fillRect(o.fillRect), handleRect(o.handleRect), minValue_(o.minValue_), maxValue_(o.maxValue_),
          wholeNumbers_(o.wholeNumbers_), value_(o.value_) {}
    UiEvent<float> onValueChanged;
    Handle<RectTransform> fillRect, handleRect;
    float minValue() const noexcept { return minValue_; }
    void set_minValue(float v);
    float maxValue() const noexcept { return maxValue_; }
    void set_maxValue(float v);
    bool wholeNumbers() const noexcept { return wholeNumbers_; }
    void set_wholeNumbers(bool v);
    float value() const noexcept { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);
    // Drag along x inside the slider's rect sets the value.
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    float minValue_ = 0.0f, maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };
    Dropdown() = default;
    Dropdown(const Dropdown& o) : Selectable(o), options(o.options), captionText(o.captionText), value_(o.value_) {}
    UiEvent<int32_t> onValueChanged;
    std::vector<OptionData> options;
    Handle<TextLabel> captionText;
    int32_t value() const noexcept { return value_; }
    void set_value(int32_t v) { Set(v, true); }
    void SetValueWithoutNotify(int32_t v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();
    bool IsExpanded() const noexcept { return expanded_; }
    void Show() { expanded_ = true; }
    void Hide() { expanded_ = false; }
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int32_t v, bool notify);
    int32_t value_ = 0;
    bool expanded_ = false;
};

enum class KeyboardStatus : int32_t { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

// Text entry. Typing (tests: TypeText) passes each character through onValidateInput (return
// 0 to drop it) and the character limit; ending the edit (DeactivateInputField, keyboard done,
// or focus lost) raises onEndEdit with the text. Every change of the on-screen keyboard's status
// raises onKeyboardStatusChanged before the edit ends.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    InputField() = default;
    InputField(const InputField& o)
        : Selectable(o), textComponent(o.textComponent), placeholder(o.placeholder), characterLimit(o.characterLimit),
          readOnly(o.readOnly), text_(o.text_) {}
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;
    UiEvent<const std::string&> onSelect;
    UiEvent<KeyboardStatus> onKeyboardStatusChanged;
    // (text so far, insertion index in UTF-16 units, character) → the character to add, or 0.
    std::function<char16_t(const std::string&, int32_t, char16_t)> onValidateInput;
    Handle<TextLabel> textComponent;
    Handle<Graphic> placeholder;
    int32_t characterLimit = 0;  // 0: none
    bool readOnly = false;

    const std::string& text() const noexcept { return text_; }
    void set_text(std::string v);
    void SetTextWithoutNotify(std::string v);
    bool isFocused() const noexcept { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    KeyboardStatus keyboardStatus() const noexcept { return status_; }

    // ---- tests' hands ----
    void TypeText(const std::string& utf8);
    void Backspace();
    void KeyboardDone();
    void KeyboardCancel();

    void OnPointerClick(PointerEventData& e) override;

private:
    void Show();
    void SetStatus(KeyboardStatus status);
    std::string text_;
    bool focused_ = false;
    KeyboardStatus status_ = KeyboardStatus::Done;
};

// Scrolls its content inside its viewport. Normalised positions: 0 = left/bottom, 1 = right/top,
// computed from the content's and viewport's rects; set only along a scrollable axis.
class ScrollRect final : public Behaviour, public IInitializePotentialDragHandler, public IBeginDragHandler,
                         public IDragHandler, public IEndDragHandler {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // its own rect when unset
    bool horizontal = true, vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UiEvent<Vector2> onValueChanged;
    Vector2 velocity;

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float v);
    void StopMovement() { velocity = Vector2::zero(); }
    bool isDragging() const noexcept { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    float Normalized(int axis) const;
    void SetNormalized(int axis, float v);
    RectTransform* View() const;
    bool dragging_ = false;
    Vector2 dragStartContent, dragStartPointer;
};

}  // namespace platform
