#pragma once
// The sample templates of the editor's dialogs:
// "EditorDialogs": the editor canvas carrying the dialog host, with the interface root ("Root")
// holding the hidden new-item and ask dialogs, the folder chooser with its hidden folder-picker
// template, and the hidden content-picker template (an icon list with its row template);
// "SlotInfoView": one cell of the field information overlay (three tag places, the number label
// and the turnable icon, all hidden).

#include <string_view>

namespace game::editor::samples {

inline constexpr std::string_view EditorDialogsName = "EditorDialogs";
inline constexpr std::string_view SlotInfoViewName = "SlotInfoView";
inline constexpr int SlotInfoTagPlaces = 3;

// Registers the templates (again after a runtime reset).
void RegisterSampleEditorDialogs();

}  // namespace game::editor::samples
