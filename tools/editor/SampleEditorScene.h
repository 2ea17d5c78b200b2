#pragma once
// The sample editor scene and its template:
// "LevelEditorTemplate": the editor object with its core, the format upgrade over the designers'
// changes list, its own event-system object, and the editor canvas of the dialogs template with
// the interface root holding the product-name and folder labels, the folder button, the rule
// dropdown, the levels panel, the mechanics palette and the field panel (the field image with its
// controller, the test and replay buttons);
// scene "LevelEditor": the loader that makes the editor from the template.

#include <string>
#include <string_view>

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game::editor {
class FieldPanel;
}

namespace game::editor::samples {

// The field image's size in UI units: the field's 12.35 by 9.35 world units at 100 a unit.
inline constexpr float FieldImageWidth = 1235.0f;
inline constexpr float FieldImageHeight = 935.0f;

// The field panel under `parent` (an object with a rectangle transform on a canvas).
platform::Handle<FieldPanel> BuildFieldPanel(const platform::Handle<platform::GameObject>& parent);

inline constexpr std::string_view LevelEditorSceneName = "LevelEditor";
inline constexpr std::string_view LevelEditorTemplateName = "LevelEditorTemplate";

// Registers the template and the scene (again after a runtime reset). `formatChangesJson` is the
// designers' changes list ({"Changes": [...]}); a text that does not read gives no changes, logged.
void RegisterSampleEditorScene(const std::string& formatChangesJson);

}  // namespace game::editor::samples
