#pragma once
// The sample templates of the tutorial actions' settings panels, which the tutorial editor
// copies when an action is selected.

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game::editor {
class DelaySettings;
class DialogActionSettings;
class HelperActionSettings;
class HighlightSlotsSettings;
class LimitInteractionSettings;
}  // namespace game::editor

namespace game::editor::samples {

struct SampleActionPanelTemplates {
    platform::Handle<DialogActionSettings> dialog;
    platform::Handle<HelperActionSettings> helper;
    platform::Handle<LimitInteractionSettings> limitInteraction;
    platform::Handle<HighlightSlotsSettings> highlightSlots;
    platform::Handle<DelaySettings> delay;
};

// The five panel templates, made inactive under `parent` (an object with a rectangle transform).
SampleActionPanelTemplates BuildSampleActionPanels(const platform::Handle<platform::GameObject>& parent);

}  // namespace game::editor::samples
