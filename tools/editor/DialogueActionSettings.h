#pragma once
// The settings panels of the tutorial editor's actions: one panel class per action class that
// has settings. A panel writes every change into its action and raises DataChanged, on which the
// tutorial editor saves the level's action list.

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "tools/editor/ISlotActionHandler.h"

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
    void Init(platform::Ref<ActionInfo> action) override;

protected:
    platform::Ref<ActionDialog> _action;
};

class HelperActionSettings : public DialogueActionSettings, public ISlotActionHandler {
public:
    void Init(platform::Ref<ActionInfo> action) override;
    void ApplySlotAction(bool isRemoving, platform::Vector2Int coord) override;
    void ApplySlotBorderAction(platform::Vector2Int coord, Side side, bool isRemoving) override;

protected:
    platform::Ref<ActionHelper> _action;
};

class HighlightSlotsSettings : public DialogueActionSettings, public ISlotActionHandler {
public:
    void Init(platform::Ref<ActionInfo> action) override;
    void ApplySlotAction(bool isRemoving, platform::Vector2Int coord) override;
    void ApplySlotBorderAction(platform::Vector2Int coord, Side side, bool isRemoving) override;

protected:
    platform::Ref<ActionHighlightSlots> _action;
};

class LimitInteractionSettings : public DialogueActionSettings, public ISlotActionHandler {
public:
    void Init(platform::Ref<ActionInfo> action) override;
    void ApplySlotAction(bool isRemoving, platform::Vector2Int coord) override;
    void ApplySlotBorderAction(platform::Vector2Int coord, Side side, bool isRemoving) override;

protected:
    platform::Ref<ActionLimitInteraction> _action;
};

class DelaySettings : public DialogueActionSettings {
public:
    void Init(platform::Ref<ActionInfo> action) override;

protected:
    platform::Ref<ActionDelay> _action;
};

}  // namespace game::editor
