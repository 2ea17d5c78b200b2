#include "tools/editor/SampleActionPanels.h"

#include "tools/editor/DialogueActionSettings.h"

namespace game::editor::samples {

SampleActionPanelTemplates BuildSampleActionPanels(const platform::Handle<platform::GameObject>&) { return {}; }

}  // namespace game::editor::samples
