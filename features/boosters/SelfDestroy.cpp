/*
 * Start hands the owning scene object to the platform's delayed destruction.
 */
#include "features/boosters/SelfDestroy.h"

#include "platform/scene/GameObject.h"

namespace game {

void SelfDestroy::Start() {
    platform::Object::Destroy(platform::Handle<platform::Object>(gameObject()), Time);
}

}  // namespace game
