#pragma once
// The settings panels of the tutorial editor's actions: one panel class per action class that
// has settings. A panel writes every change into its action and raises DataChanged, on which the
// tutorial editor saves the level's action list. A value equal to the action's own changes
// nothing, so reopening or re-clicking never marks the level changed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"
#include "tools/editor/ISlotActionHandler.h"

namespace platform {
class Sprite;
}

namespace game {
class ActionInfo;
class ActionDialog;
class ActionHelper;
class ActionHighlightSlots;
class ActionLimitInteraction;
class ActionDelay;
}  // namespace game

namespace game::editor {

class DialogueActionSettings : public platform::Behaviour {
public:
    DialogueActionSettings() = default;
    DialogueActionSettings(const DialogueActionSettings& o) : Behaviour(o) {}

    platform::Event<> DataChanged;

    // Binds the panel to `action` and shows its settings; an action of another class leaves the
    // panel unbound.
    virtual void Init(platform::Ref<ActionInfo> action) = 0;

protected:
    void OnDataChanged() { DataChanged.Invoke(); }
};

class DialogActionSettings : public DialogueActionSettings {
public:
    DialogActionSettings() = default;
    DialogActionSettings(const DialogActionSettings& o);

    platform::Handle<platform::InputField> _localizationLey;
    platform::Handle<platform::InputField> _stepId;
    platform::Handle<platform::Toggle> _isFocused;
    platform::Handle<platform::Toggle> _isWaitSwap;
    platform::Handle<platform::Toggle> _isWaitBoosterAction;
    platform::Handle<platform::Toggle> _isTargetsShow;
    platform::Handle<platform::Toggle> _isMovesShow;
    platform::Handle<platform::Toggle> _isCharacterUIShow;
    platform::Handle<platform::Toggle> _isDisactiveBlack;
    platform::Handle<platform::Toggle> _isAnyActionToClose;
    platform::Handle<platform::Dropdown> _alignMode;
    platform::Handle<platform::Slider> _deltaY;
    platform::Handle<platform::TextLabel> _deltaYTitle;
    // Option 0 is "Unknown", option i the booster kind i - 1.
    platform::Handle<platform::Dropdown> _boosterType;
    platform::Handle<platform::InputField> _boosterClickSteps;

    void Init(platform::Ref<ActionInfo> action) override;
    const platform::Ref<ActionDialog>& Action() const { return _action; }

    // The controls' handlers.
    void TextTokenChanged(const std::string& text);
    void StepIdChanged(const std::string& text);
    void FocusedChanged(bool isOn);
    void WaitSwapChanged(bool isOn);
    void WaitBoosterActionChanged(bool isOn);
    void TargetsShowChanged(bool isOn);
    void MovesShowChanged(bool isOn);
    void CharacterUIShowChanged(bool isOn);
    void DisactiveBlackChanged(bool isOn);
    void AnyActionChanged(bool isOn);
    void AlignModeChanged(int32_t option);
    void DeltaYChanged(float value);
    void BoosterTypeChanged(int32_t option);
    // Empty text stores 0; text that is not a whole number changes nothing.
    void BoosterClickStepsChanged(const std::string& text);

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    platform::Ref<ActionDialog> _action;

private:
    void StoreFlag(bool& field, bool isOn);
    void ShowDeltaY(float value);
};

// The panels that edit a list of board slots: while enabled they hold the editor field's
// strokes, a press adding its slot and a right press taking it off, and they mark their slots on
// the field's overlay.
class SlotListActionSettings : public DialogueActionSettings, public ISlotActionHandler {
public:
    SlotListActionSettings() = default;
    SlotListActionSettings(const SlotListActionSettings& o) : DialogueActionSettings(o) {}

    // Saves also when the list did not change, so the designer's click always reaches the level.
    void ApplySlotAction(bool isRemoving, platform::Vector2Int coord) override;
    void ApplySlotBorderAction(platform::Vector2Int coord, Side side, bool isRemoving) override;

    void OnEnable() override;
    // Gives the field back here rather than on destruction, so the field never keeps a panel
    // that is gone, and lets the field redraw its own overlay over the marks.
    void OnDisable() override;

protected:
    // The bound action's slot list; none while unbound.
    virtual std::vector<platform::Vector2Int>* Slots() = 0;
    // Clears the overlay and marks the slots.
    virtual void UpdateFieldInfo() = 0;
};

class HelperActionSettings : public SlotListActionSettings {
public:
    HelperActionSettings() = default;
    HelperActionSettings(const HelperActionSettings& o);

    platform::Ref<platform::Sprite> _slotIcon;
    platform::Handle<platform::Toggle> _isAutohide;
    platform::Handle<platform::Dropdown> _loopingMode;
    platform::Handle<platform::Slider> _delaySlider;
    platform::Handle<platform::TextLabel> _delaySliderValue;

    void Init(platform::Ref<ActionInfo> action) override;
    const platform::Ref<ActionHelper>& Action() const { return _action; }

    void AutohideChanged(bool isOn);
    void LoopingModeChanged(int32_t option);
    void DelayChanged(float value);

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    std::vector<platform::Vector2Int>* Slots() override;
    // The icon and the slot's place in the list, from 0, on each slot.
    void UpdateFieldInfo() override;

    platform::Ref<ActionHelper> _action;
};

class HighlightSlotsSettings : public SlotListActionSettings {
public:
    HighlightSlotsSettings() = default;
    HighlightSlotsSettings(const HighlightSlotsSettings& o);

    platform::Handle<platform::Toggle> _autohide;

    void Init(platform::Ref<ActionInfo> action) override;
    const platform::Ref<ActionHighlightSlots>& Action() const { return _action; }

    void AutohideChanged(bool isOn);

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    std::vector<platform::Vector2Int>* Slots() override;
    void UpdateFieldInfo() override;

    platform::Ref<ActionHighlightSlots> _action;
};

class LimitInteractionSettings : public SlotListActionSettings {
public:
    LimitInteractionSettings() = default;
    LimitInteractionSettings(const LimitInteractionSettings& o);

    platform::Ref<platform::Sprite> _slotIcon;
    platform::Handle<platform::Toggle> _disable;

    void Init(platform::Ref<ActionInfo> action) override;
    const platform::Ref<ActionLimitInteraction>& Action() const { return _action; }

    void DisableChanged(bool isOn);

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    std::vector<platform::Vector2Int>* Slots() override;
    void UpdateFieldInfo() override;

    platform::Ref<ActionLimitInteraction> _action;
};

class DelaySettings : public DialogueActionSettings {
public:
    DelaySettings() = default;
    DelaySettings(const DelaySettings& o) : DialogueActionSettings(o) {}

    void Init(platform::Ref<ActionInfo> action) override;
    const platform::Ref<ActionDelay>& Action() const { return _action; }

protected:
    platform::Ref<ActionDelay> _action;
};

}  // namespace game::editor
