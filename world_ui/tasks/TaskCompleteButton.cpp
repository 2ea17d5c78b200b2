/*
 * Switches the button's caption, sprite and text material together by picking a designer visual
 * for the requested variant.
 */
#include "world_ui/tasks/TaskCompleteButton.h"

#include "core/localization/LocalizationHelper.h"
#include "platform/ui/Graphics.h"
#include "world_ui/tasks/ResourceElement.h"

namespace game {

void TaskCompleteButton::SetVariant(TaskCompleteButtonVariant variant) {
    for (const TaskCompleteButtonVisual& visual : _visual)
        if (visual.Variant == variant) {
            SetVisual(visual);
            // Stops at the first match, so a later duplicate of the variant has no effect.
            return;
        }
}

// Either part may be unassigned; the other is still updated.
void TaskCompleteButton::SetVisual(const TaskCompleteButtonVisual& visual) {
    if (_title) _title->fontSharedMaterial = visual.Materil;
    if (_image) _image->sprite = visual.Sprite;
    if (_title) _title->SetText(LocalizationHelper::GetStringByToken(visual.Token));
}

void TaskCompleteButton::OnRemap(platform::ObjectRemap& remap) {
    BaseButton::OnRemap(remap);
    remap.Remap(_image);
    remap.Remap(_title);
    remap.Remap(_requiredElement);
}

}  // namespace game
