/*
 * Switches a whole list of scene objects on or off together, and passes each stored handle by
 * reference through a remap after the base class.
 */
#include "world/quality/GraphicQualityPreset.h"

#include "platform/scene/GameObject.h"

namespace game {

void GraphicQualityPreset::Activate(bool active) {
    for (const platform::Handle<platform::GameObject>& object : _objects)
        if (object) object->SetActive(active);
}

void GraphicQualityPreset::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    for (platform::Handle<platform::GameObject>& object : _objects) remap.Remap(object);
}

}  // namespace game
