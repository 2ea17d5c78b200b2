/*
 * Looks up the current event system on each call and keeps no pointer state of its own, so a
 * replaced event system is picked up at the next query.
 */
#include "core/behaviours/CustomInputModule.h"

#include "platform/ui/EventSystem.h"

namespace game {

platform::Handle<platform::GameObject> CustomInputModule::GetPointerTarget(int32_t id) const {
    platform::EventSystem* events = platform::EventSystem::current();
    if (!events) return {};
    return events->LastRaycast(id).gameObject;
}

const platform::PointerEventData* CustomInputModule::GetEventData(int32_t id) const {
    platform::EventSystem* events = platform::EventSystem::current();
    return events ? events->FindPointer(id) : nullptr;
}

}  // namespace game
