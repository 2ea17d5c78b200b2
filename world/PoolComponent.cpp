/*
 * Lends out inactive scene objects by id and registers itself as the world's pool when enabled.
 * The active flag is the only record of a loan: TryToGetObject marks nothing, so a borrower must
 * activate the object before the next request, or that request gets the same one. ShowObject does
 * this itself and starts a coroutine whose deactivation puts the object back.
 */
#include "world/PoolComponent.h"

#include "core/Contexts.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace game::Meta::World {

namespace {

// Holds a handle, not the object: the location may be unloaded before the time is up.
platform::Routine HideAfter(float duration, platform::Handle<platform::GameObject> object) {
    co_yield platform::WaitForSeconds{duration};
    if (object) object->SetActive(false);
}

}  // namespace

void PoolComponent::OnEnable() { Contexts::sharedInstance()->world()->ReplacePool(platform::Handle<PoolComponent>(this)); }

bool PoolComponent::TryToGetObject(const std::string& id, platform::Handle<platform::GameObject>& object) {
    object = nullptr;
    for (const PoolElement& element : pool) {
        if (element.id != id) continue;
        for (const platform::Handle<platform::GameObject>& candidate : element.elements) {
            if (!candidate) {
                platform::Debug::LogError("pool object with id " + id + " is null. please add pool object");
                continue;
            }
            if (!candidate->activeSelf()) {
                object = candidate;
                return true;
            }
        }
        // Only the first element with the id is searched; a later duplicate is not used, even when
        // this one has nothing free.
        return false;
    }
    return false;
}

void PoolComponent::ShowObject(const std::string& id, platform::Transform* parent, float duration) {
    platform::Handle<platform::GameObject> object;
    if (!TryToGetObject(id, object)) return;
    object->SetActive(true);
    if (parent) {
        object->transform()->set_position(parent->position());
        object->transform()->set_rotation(parent->rotation());
    }
    // NaN is the only float unequal to itself, so zero, negative and infinite durations do not
    // enter this branch.
    if (duration != duration) {
        // A wait that never ends would keep the object out of the pool for good.
        platform::Debug::LogWarning("pool object with id " + id + " shown for no valid duration; hidden next frame");
        duration = 0.0f;
    }
    if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StartCoroutine(HideAfter(duration, object));
}

void PoolComponent::OnRemap(platform::ObjectRemap& remap) {
    for (PoolElement& element : pool)
        for (platform::Handle<platform::GameObject>& object : element.elements) remap.Remap(object);
}

}  // namespace game::Meta::World
