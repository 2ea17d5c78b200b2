#pragma once
// The sample editor scene and its template:
// "LevelEditorTemplate": the editor object with its core, the format upgrade over the designers'
// changes list, its own event-system object, and the editor canvas of the dialogs template with
// the interface root holding the product-name and folder labels, the folder button, the rule
// dropdown, the levels panel and the mechanics palette;
// scene "LevelEditor": the loader that makes the editor from the template.

#include <string>
#include <string_view>

namespace game::editor::samples {

inline constexpr std::string_view LevelEditorSceneName = "LevelEditor";
inline constexpr std::string_view LevelEditorTemplateName = "LevelEditorTemplate";

// Registers the template and the scene (again after a runtime reset). `formatChangesJson` is the
// designers' changes list ({"Changes": [...]}); a text that does not read gives no changes, logged.
void RegisterSampleEditorScene(const std::string& formatChangesJson);

}  // namespace game::editor::samples
