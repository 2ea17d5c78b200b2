#include "tools/editor/SampleSettingsEntries.h"

#include "tools/editor/ChipCollectorEntry.h"
#include "tools/editor/ContainerExtensionEntry.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"

namespace game::editor::samples {

SampleEntryTemplates BuildSampleSettingsEntries(const platform::Handle<platform::GameObject>&) { return {}; }

}  // namespace game::editor::samples
