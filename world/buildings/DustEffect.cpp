/*
 * Switches a list of particle objects on or off together, skipping handles that resolve to
 * nothing, and passes each handle by reference for remapping.
 */
#include "world/buildings/DustEffect.h"

#include "platform/scene/GameObject.h"

namespace game {

void DustEffect::SetActiveHands(bool isActive) {
    for (const platform::Handle<platform::GameObject>& hand : handParticles)
        if (platform::GameObject* object = hand.Get()) object->SetActive(isActive);
}

void DustEffect::OnRemap(platform::ObjectRemap& remap) {
    for (platform::Handle<platform::GameObject>& hand : handParticles) remap.Remap(hand);
}

}  // namespace game
