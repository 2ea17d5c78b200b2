/*
 * Shows the values of one tutorial step in editor widgets and writes the user's edits back into
 * that step. Init narrows the given step to the panel's own kind and fills the widgets through
 * setters that don't notify; from then on the handlers bound in Awake store a differing value and
 * report it with OnDataChanged. The slot panels also take over slot actions while enabled, edit
 * the step's cell list and redraw it in the field overlay, which they clear first. A panel whose
 * Init got another kind of step holds null, and its handlers then change nothing. OnDestroy must
 * unbind exactly what Awake bound.
 */
#include "tools/editor/DialogueActionSettings.h"

#include <algorithm>
#include <cstddef>

#include "board/engine/BoardEnums.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/base/EnumInfo.h"
#include "platform/render/Texture.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/FieldInfo.h"

namespace game::editor {

namespace {

// Stores `value` when it differs; true when it did.
template <class T>
bool Store(T& field, const T& value) {
    // An equal value ends here, so callers that report a change on true stay quiet when a widget
    // hands back what the step already holds.
    if (field == value) return false;
    field = value;
    return true;
}

// Builds dropdown options from the declared names of an enum, sorted by value. When the values run
// 0, 1, 2 without gaps, the option index equals the enum value, and the callers below rely on that
// to cast between the two.
template <class E>
std::vector<std::string> NamesInValueOrder() {
    std::vector<std::string> names;
    auto declared = platform::EnumInfo<E>::Declared();
    std::sort(declared.begin(), declared.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The names are moved out of the local list, which is not read again.
    for (auto& [value, name] : declared) names.push_back(std::move(name));
    return names;
}

// Replaces the options of a dropdown and selects one by its index in `names`. The old options are
// cleared first, so a second Init doesn't append the names again. A panel without this widget is
// skipped.
void Fill(const platform::Handle<platform::Dropdown>& dropdown, const std::vector<std::string>& names,
          int32_t selected) {
    if (!dropdown) return;
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
    dropdown->SetValueWithoutNotify(selected);
}

// Setting without notifying matters during Init: a notifying setter would run the Changed handler
// for a value that came from the step itself.
void SetToggle(const platform::Handle<platform::Toggle>& toggle, bool isOn) {
    if (toggle) toggle->SetIsOnWithoutNotify(isOn);
}

void SetText(const platform::Handle<platform::InputField>& input, std::string text) {
    if (input) input->SetTextWithoutNotify(std::move(text));
}

void SetLabel(const platform::Handle<platform::TextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Adds or removes one handler for a widget's value event. Removal gets a freshly built handler,
// not the one stored at binding, so it relies on two Bind results for the same object and method
// comparing equal.
template <class W, class D>
void BindWidget(const platform::Handle<W>& widget, D handler, bool add) {
    if (!widget) return;
    if (add)
        widget->onValueChanged.AddListener(std::move(handler));
    else
        widget->onValueChanged.RemoveListener(handler);
}

// Text inputs are bound to the end of editing, so a handler gets the finished text and not each
// keystroke; a half-typed number is never parsed.
template <class D>
void BindEndEdit(const platform::Handle<platform::InputField>& input, D handler, bool add) {
    if (!input) return;
    if (add)
        input->onEndEdit.AddListener(std::move(handler));
    else
        input->onEndEdit.RemoveListener(handler);
}

// Null when there is no field design or it has no overlay, so each UpdateFieldInfo tests the
// result before drawing.
FieldInfo* Overlay() {
    FieldDesign* design = FieldDesign::Instance();
    return design ? design->Info() : nullptr;
}

}  // namespace

// ---- speech-bubble step ----

DialogActionSettings::DialogActionSettings(const DialogActionSettings& o)
    : DialogueActionSettings(o),
      _localizationLey(o._localizationLey),
      _stepId(o._stepId),
      _isFocused(o._isFocused),
      _isWaitSwap(o._isWaitSwap),
      _isWaitBoosterAction(o._isWaitBoosterAction),
      _isTargetsShow(o._isTargetsShow),
      _isMovesShow(o._isMovesShow),
      _isCharacterUIShow(o._isCharacterUIShow),
      _isDisactiveBlack(o._isDisactiveBlack),
      _isAnyActionToClose(o._isAnyActionToClose),
      _alignMode(o._alignMode),
      _deltaY(o._deltaY),
      _deltaYTitle(o._deltaYTitle),
      _boosterType(o._boosterType),
      _boosterClickSteps(o._boosterClickSteps) {}

// Covers the same widget references the copy constructor takes over. The step itself is in neither
// list, so a copied panel needs its own Init before its handlers have something to edit.
void DialogActionSettings::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_localizationLey);
    remap.Remap(_stepId);
    remap.Remap(_isFocused);
    remap.Remap(_isWaitSwap);
    remap.Remap(_isWaitBoosterAction);
    remap.Remap(_isTargetsShow);
    remap.Remap(_isMovesShow);
    remap.Remap(_isCharacterUIShow);
    remap.Remap(_isDisactiveBlack);
    remap.Remap(_isAnyActionToClose);
    remap.Remap(_alignMode);
    remap.Remap(_deltaY);
    remap.Remap(_deltaYTitle);
    remap.Remap(_boosterType);
    remap.Remap(_boosterClickSteps);
}

namespace {
// One list serves both binding and unbinding, so a widget added here is handled in Awake and
// OnDestroy alike. _deltaYTitle is missing because it is a label that only displays the slider
// value.
void BindDialog(DialogActionSettings& p, bool add) {
    using S = DialogActionSettings;
    BindEndEdit(p._localizationLey, Bind(&p, &S::TextTokenChanged), add);
    BindEndEdit(p._stepId, Bind(&p, &S::StepIdChanged), add);
    BindWidget(p._isFocused, Bind(&p, &S::FocusedChanged), add);
    BindWidget(p._isWaitSwap, Bind(&p, &S::WaitSwapChanged), add);
    BindWidget(p._isWaitBoosterAction, Bind(&p, &S::WaitBoosterActionChanged), add);
    BindWidget(p._isTargetsShow, Bind(&p, &S::TargetsShowChanged), add);
    BindWidget(p._isMovesShow, Bind(&p, &S::MovesShowChanged), add);
    BindWidget(p._isCharacterUIShow, Bind(&p, &S::CharacterUIShowChanged), add);
    BindWidget(p._isDisactiveBlack, Bind(&p, &S::DisactiveBlackChanged), add);
    BindWidget(p._isAnyActionToClose, Bind(&p, &S::AnyActionChanged), add);
    BindWidget(p._alignMode, Bind(&p, &S::AlignModeChanged), add);
    BindWidget(p._deltaY, Bind(&p, &S::DeltaYChanged), add);
    BindWidget(p._boosterType, Bind(&p, &S::BoosterTypeChanged), add);
    BindEndEdit(p._boosterClickSteps, Bind(&p, &S::BoosterClickStepsChanged), add);
}
}  // namespace

void DialogActionSettings::Awake() {
    BindDialog(*this, true);
}
// The handlers were bound with a pointer to this panel, so they have to leave the widgets' events
// before the panel is gone.
void DialogActionSettings::OnDestroy() {
    BindDialog(*this, false);
}

// The cast gives null for any other kind of step. The method then returns with the widgets as they
// were, and the null _action turns the handlers off.
void DialogActionSettings::Init(platform::Ref<ActionInfo> action) {
    _action = std::dynamic_pointer_cast<ActionDialog>(action);
    if (!_action) return;
    SetText(_localizationLey, _action->textToken);
    SetText(_stepId, _action->StepId);
    SetText(_boosterClickSteps, std::to_string(_action->boosterClickSteps));
    SetToggle(_isFocused, _action->is_focused);
    SetToggle(_isWaitSwap, _action->wait_swap);
    SetToggle(_isWaitBoosterAction, _action->wait_booster_action);
    SetToggle(_isTargetsShow, _action->targets_show);
    SetToggle(_isMovesShow, _action->moves_show);
    SetToggle(_isCharacterUIShow, _action->character_ui_show);
    SetToggle(_isDisactiveBlack, _action->disactive_black_per_hide);
    SetToggle(_isAnyActionToClose, _action->any_action);
    // The enum value is used directly as the option index; AlignModeChanged makes the reverse
    // cast, so the two must change together.
    Fill(_alignMode, NamesInValueOrder<SpeechBubbleMatch3::AlignMode>(),
         static_cast<int32_t>(_action->align));
    if (_deltaY) _deltaY->SetValueWithoutNotify(_action->deltaY);
    // The slider was set without notifying, so DeltaYChanged doesn't run and the title has to be
    // written here.
    ShowDeltaY(_action->deltaY);
    std::vector<std::string> boosters = NamesInValueOrder<M3BoosterType>();
    // Unknown sorts first (-1), which makes option i the booster kind i - 1.
    Fill(_boosterType, boosters, static_cast<int32_t>(_action->typeBoosterUse) + 1);
}

void DialogActionSettings::ShowDeltaY(float value) {
    SetLabel(_deltaYTitle, platform::Format("Delta Y = {0}", value));
}

// Takes a reference into the step, so callers must test _action before they name the field.
void DialogActionSettings::StoreFlag(bool& field, bool isOn) {
    if (Store(field, isOn)) OnDataChanged();
}

// The null test comes first in the condition, so Store never reaches into a missing step, and a
// change is reported only when the text differs.
void DialogActionSettings::TextTokenChanged(const std::string& text) {
    if (_action && Store(_action->textToken, text)) OnDataChanged();
}
void DialogActionSettings::StepIdChanged(const std::string& text) {
    if (_action && Store(_action->StepId, text)) OnDataChanged();
}
void DialogActionSettings::FocusedChanged(bool isOn) {
    if (_action) StoreFlag(_action->is_focused, isOn);
}
void DialogActionSettings::WaitSwapChanged(bool isOn) {
    if (_action) StoreFlag(_action->wait_swap, isOn);
}
void DialogActionSettings::WaitBoosterActionChanged(bool isOn) {
    if (_action) StoreFlag(_action->wait_booster_action, isOn);
}
void DialogActionSettings::TargetsShowChanged(bool isOn) {
    if (_action) StoreFlag(_action->targets_show, isOn);
}
void DialogActionSettings::MovesShowChanged(bool isOn) {
    if (_action) StoreFlag(_action->moves_show, isOn);
}
void DialogActionSettings::CharacterUIShowChanged(bool isOn) {
    if (_action) StoreFlag(_action->character_ui_show, isOn);
}
void DialogActionSettings::DisactiveBlackChanged(bool isOn) {
    if (_action) StoreFlag(_action->disactive_black_per_hide, isOn);
}
void DialogActionSettings::AnyActionChanged(bool isOn) {
    if (_action) StoreFlag(_action->any_action, isOn);
}

void DialogActionSettings::AlignModeChanged(int32_t option) {
    const auto mode = static_cast<SpeechBubbleMatch3::AlignMode>(option);
    // An option that matches no declared value, such as -1 if the enum starts at 0, is dropped
    // before it can reach the step.
    if (!_action || !platform::EnumInfo<SpeechBubbleMatch3::AlignMode>::IsDefined(mode)) return;
    if (Store(_action->align, mode)) OnDataChanged();
}

void DialogActionSettings::DeltaYChanged(float value) {
    // The title and the change report both wait for a real difference, so a repeated slider value
    // does nothing.
    if (!_action || !Store(_action->deltaY, value)) return;
    ShowDeltaY(value);
    OnDataChanged();
}

void DialogActionSettings::BoosterTypeChanged(int32_t option) {
    // Undoes the shift made in Init. A stored kind 2 is shown as option 3, and picking option 3
    // gives 3 - 1 = 2; option 0 gives -1, the unknown kind.
    const auto type = static_cast<M3BoosterType>(option - 1);
    if (!_action || !platform::EnumInfo<M3BoosterType>::IsDefined(type)) return;
    if (Store(_action->typeBoosterUse, type)) OnDataChanged();
}

// Parses the finished text into the step's count. "12" stores 12, empty text skips the parse and
// stores 0, and "abc" fails to parse and leaves the stored count alone.
void DialogActionSettings::BoosterClickStepsChanged(const std::string& text) {
    if (!_action) return;
    int32_t steps = 0;
    if (!text.empty() && !platform::TryParseInt32(text, steps)) {
        // The input goes back to the stored count, so the panel never shows what was not kept.
        SetText(_boosterClickSteps, std::to_string(_action->boosterClickSteps));
        return;
    }
    if (Store(_action->boosterClickSteps, steps)) OnDataChanged();
}

// ---- slot panels ----

void SlotListActionSettings::OnEnable() {
    ISlotActionHandlerExtension::InterceptSlotAction(this);
}

// Gives the slot actions back first, then has the field design update its info, because the
// overlay was cleared and redrawn with this panel's marks.
void SlotListActionSettings::OnDisable() {
    ISlotActionHandlerExtension::ReturnSlotAction(this);
    if (FieldDesign* design = FieldDesign::Instance()) design->UpdateInfo();
}

// Adds or removes one cell in the step's own list. Adding a listed cell or removing an absent one
// leaves the list as it is, so this path creates no duplicates, though the redraw and the change
// report still follow.
void SlotListActionSettings::ApplySlotAction(bool isRemoving, platform::Vector2Int coord) {
    // Null when the panel holds no step; the action is then ignored.
    std::vector<platform::Vector2Int>* slots = Slots();
    if (!slots) return;
    // The search result decides both branches: a found position is what erase needs, and end() is
    // what allows the append.
    auto at = std::find(slots->begin(), slots->end(), coord);
    if (isRemoving && at != slots->end())
        slots->erase(at);
    else if (!isRemoving && at == slots->end())
        slots->push_back(coord);
    // The overlay is rebuilt from the edited list, so the list must be changed before this call.
    UpdateFieldInfo();
    OnDataChanged();
}

void SlotListActionSettings::ApplySlotBorderAction(platform::Vector2Int, Side, bool) {
    // A step's slot list is made of cells; the borders a drag crosses add nothing to it.
}

// ---- finger helper step ----

HelperActionSettings::HelperActionSettings(const HelperActionSettings& o)
    : SlotListActionSettings(o),
      _slotIcon(o._slotIcon),
      _isAutohide(o._isAutohide),
      _loopingMode(o._loopingMode),
      _delaySlider(o._delaySlider),
      _delaySliderValue(o._delaySliderValue) {}

void HelperActionSettings::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_isAutohide);
    remap.Remap(_loopingMode);
    remap.Remap(_delaySlider);
    remap.Remap(_delaySliderValue);
}

void HelperActionSettings::Awake() {
    BindWidget(_isAutohide, Bind(this, &HelperActionSettings::AutohideChanged), true);
    BindWidget(_loopingMode, Bind(this, &HelperActionSettings::LoopingModeChanged), true);
    BindWidget(_delaySlider, Bind(this, &HelperActionSettings::DelayChanged), true);
}

// Mirrors the three bindings of Awake; a widget added there needs its line here too.
void HelperActionSettings::OnDestroy() {
    BindWidget(_isAutohide, Bind(this, &HelperActionSettings::AutohideChanged), false);
    BindWidget(_loopingMode, Bind(this, &HelperActionSettings::LoopingModeChanged), false);
    BindWidget(_delaySlider, Bind(this, &HelperActionSettings::DelayChanged), false);
}

// Fills the widgets and then draws the step's cells. For another kind of step it returns before
// the redraw, so the overlay keeps whatever it showed.
void HelperActionSettings::Init(platform::Ref<ActionInfo> action) {
    _action = std::dynamic_pointer_cast<ActionHelper>(action);
    if (!_action) return;
    SetToggle(_isAutohide, _action->autohide);
    // Option index and enum value are the same number here, as LoopingModeChanged assumes when it
    // casts back.
    Fill(_loopingMode, NamesInValueOrder<DialogueHelper::LoopingMode>(),
         static_cast<int32_t>(_action->looping));
    if (_delaySlider) _delaySlider->SetValueWithoutNotify(_action->delay);
    SetLabel(_delaySliderValue, platform::Format("{0}", _action->delay));
    UpdateFieldInfo();
}

void HelperActionSettings::AutohideChanged(bool isOn) {
    if (_action && Store(_action->autohide, isOn)) OnDataChanged();
}

void HelperActionSettings::LoopingModeChanged(int32_t option) {
    const auto mode = static_cast<DialogueHelper::LoopingMode>(option);
    if (!_action || !platform::EnumInfo<DialogueHelper::LoopingMode>::IsDefined(mode)) return;
    if (Store(_action->looping, mode)) OnDataChanged();
}

void HelperActionSettings::DelayChanged(float value) {
    if (!_action || !Store(_action->delay, value)) return;
    SetLabel(_delaySliderValue, platform::ToString(value, "0.00"));
    OnDataChanged();
}

// Points at the vector inside the step, not at a copy, so the base class edits the step directly.
std::vector<platform::Vector2Int>* HelperActionSettings::Slots() {
    return _action ? &_action->slots : nullptr;
}

// Marks each cell with the icon and its zero-based place in the list. New cells are appended, so
// the numbers follow the order of adding. With cells A, B, C numbered 0, 1, 2, removing B redraws
// C as 1.
void HelperActionSettings::UpdateFieldInfo() {
    FieldInfo* info = Overlay();
    if (!info || !_action) return;
    // Without clearing, a cell just removed from the list would keep its old mark.
    info->Clear();
    for (std::size_t i = 0; i < _action->slots.size(); ++i) {
        info->SetIcon(_action->slots[i], _slotIcon, 0.0f);
        info->SetNumber(_action->slots[i], static_cast<int>(i));
    }
}

// ---- slot highlight step ----

HighlightSlotsSettings::HighlightSlotsSettings(const HighlightSlotsSettings& o)
    : SlotListActionSettings(o), _autohide(o._autohide) {}

void HighlightSlotsSettings::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_autohide);
}

void HighlightSlotsSettings::Awake() {
    BindWidget(_autohide, Bind(this, &HighlightSlotsSettings::AutohideChanged), true);
}
void HighlightSlotsSettings::OnDestroy() {
    BindWidget(_autohide, Bind(this, &HighlightSlotsSettings::AutohideChanged), false);
}

// The redraw comes last, once _action is set, since UpdateFieldInfo reads the cells through it.
void HighlightSlotsSettings::Init(platform::Ref<ActionInfo> action) {
    _action = std::dynamic_pointer_cast<ActionHighlightSlots>(action);
    if (!_action) return;
    SetToggle(_autohide, _action->autohide);
    UpdateFieldInfo();
}

void HighlightSlotsSettings::AutohideChanged(bool isOn) {
    if (_action && Store(_action->autohide, isOn)) OnDataChanged();
}

std::vector<platform::Vector2Int>* HighlightSlotsSettings::Slots() {
    return _action ? &_action->slots : nullptr;
}

// Highlights the listed cells without numbers, so their order doesn't show in this overlay.
void HighlightSlotsSettings::UpdateFieldInfo() {
    FieldInfo* info = Overlay();
    if (!info || !_action) return;
    info->Clear();
    for (const platform::Vector2Int& slot : _action->slots) info->HighLightSlot(slot);
}

// ---- interaction limit step ----

LimitInteractionSettings::LimitInteractionSettings(const LimitInteractionSettings& o)
    : SlotListActionSettings(o), _slotIcon(o._slotIcon), _disable(o._disable) {}

void LimitInteractionSettings::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_disable);
}

void LimitInteractionSettings::Awake() {
    BindWidget(_disable, Bind(this, &LimitInteractionSettings::DisableChanged), true);
}
void LimitInteractionSettings::OnDestroy() {
    BindWidget(_disable, Bind(this, &LimitInteractionSettings::DisableChanged), false);
}

// The toggle is set quietly and the cells are drawn at once, so the overlay matches the step
// before the first click.
void LimitInteractionSettings::Init(platform::Ref<ActionInfo> action) {
    _action = std::dynamic_pointer_cast<ActionLimitInteraction>(action);
    if (!_action) return;
    SetToggle(_disable, _action->disable);
    UpdateFieldInfo();
}

void LimitInteractionSettings::DisableChanged(bool isOn) {
    if (_action && Store(_action->disable, isOn)) OnDataChanged();
}

std::vector<platform::Vector2Int>* LimitInteractionSettings::Slots() {
    return _action ? &_action->slots : nullptr;
}

// Draws the same icon on each listed cell, whatever the state of the disable flag; that is why
// DisableChanged needs no redraw.
void LimitInteractionSettings::UpdateFieldInfo() {
    FieldInfo* info = Overlay();
    if (!info || !_action) return;
    info->Clear();
    for (const platform::Vector2Int& slot : _action->slots) info->SetIcon(slot, _slotIcon, 0.0f);
}

// ---- pause step ----

void DelaySettings::Init(platform::Ref<ActionInfo> action) {
    // Only keeps the step, or null for another kind; no widget is filled here.
    _action = std::dynamic_pointer_cast<ActionDelay>(action);
}

}  // namespace game::editor
