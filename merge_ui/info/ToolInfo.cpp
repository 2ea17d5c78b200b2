/*
 * Fills one tool's icon, counter and description in a single call and switches the whole view
 * through its game object, skipping widgets the layout lacks.
 */
#include "merge_ui/info/ToolInfo.h"

#include "core/localization/LocalizationHelper.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game {

void ToolInfo::UpdateVisual(const platform::Ref<platform::Sprite>& sprite, const std::string& count,
                            const std::string& toolName) {
    if (_icon) _icon->gameObject()->SetActive(static_cast<bool>(sprite));
    if (_counter) _counter->gameObject()->SetActive(!count.empty());
    // Without a sprite the old texts and icon stay as they were; the counter may still be visible
    // if a count was given.
    if (!sprite) return;
    if (_counter) _counter->SetText(count);
    if (_icon) _icon->sprite = sprite;
    if (_description)
        _description->SetText(LocalizationHelper::GetStringByToken(DescriptionPrefix + toolName, "val", count));
}

void ToolInfo::Toggle(bool isOn) { gameObject()->SetActive(isOn); }

bool ToolInfo::IsOn() const { return gameObject()->activeSelf(); }

void ToolInfo::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_icon);
    remap.Remap(_counter);
    remap.Remap(_description);
}

}  // namespace game
