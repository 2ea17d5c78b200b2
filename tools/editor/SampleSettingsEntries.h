#pragma once
// The sample templates of the numbered settings entries that the mechanic settings section
// copies: the box editor, the accumulator editor, the jar entry and the platform entry, each with
// its labels, inputs and buttons.

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game::editor {
class ChipCollectorEntry;
class ContainerExtensionEntry;
class MovingPlatformSettingsEntry;
class MultiColorPickerExtensionEntry;
}  // namespace game::editor

namespace game::editor::samples {

struct SampleEntryTemplates {
    platform::Handle<ContainerExtensionEntry> box;
    platform::Handle<MultiColorPickerExtensionEntry> accumulator;
    platform::Handle<ChipCollectorEntry> jar;
    platform::Handle<MovingPlatformSettingsEntry> platform;
};

// The four templates, made inactive under `parent` (an object with a rectangle transform).
SampleEntryTemplates BuildSampleSettingsEntries(const platform::Handle<platform::GameObject>& parent);

}  // namespace game::editor::samples
