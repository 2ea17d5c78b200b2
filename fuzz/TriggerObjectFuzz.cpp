// A trigger zone's saved text as the save system hands it back (TriggerObject::ApplyData) to a
// zone the scene built Active under its designer's name.
//
// Nothing escapes the reader. A refused text leaves the name, the state, the collider and the
// body as they were; a taken one leaves a known state whose collider and body agree with it, and
// what is recorded then reads back the same.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Contexts.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "world/quests/TriggerObject.h"

namespace {

using platform::GameObject;
using platform::Handle;

bool Agrees(const game::TriggerObject& zone, const platform::Collider2D& collider, const platform::Rigidbody2D& body) {
    const bool active = zone.IsActive();
    if (!active && zone.data.state != game::TriggerObjectState::NonActive) return false;
    return collider.enabled() == active &&
           body.bodyType == (active ? platform::RigidbodyType2D::Dynamic : platform::RigidbodyType2D::Kinematic);
}

void Run(const std::string& text) {
    Handle<GameObject> object = GameObject::Create("Zone");
    object->SetActive(false);
    Handle<platform::BoxCollider2D> collider = object->AddComponent<platform::BoxCollider2D>();
    Handle<platform::Rigidbody2D> body = object->AddComponent<platform::Rigidbody2D>();
    Handle<game::TriggerObject> zone = object->AddComponent<game::TriggerObject>();
    zone->data = {"designer", game::TriggerObjectState::Active};
    object->SetActive(true);
    const std::string before = zone->RecordData();

    zone->ApplyData(text);
    const std::string after = zone->RecordData();
    if (after == before) {
        fuzz::Check(zone->Name() == "designer" && zone->IsActive(), "a refused text changed the zone");
        fuzz::Check(collider->enabled() && body->bodyType == platform::RigidbodyType2D::Dynamic,
                    "a refused text switched the collider or the body");
    } else {
        fuzz::Check(Agrees(*zone, *collider, *body), "the collider and the body disagree with the state:\n" + after);
        zone->ApplyData(after);
        fuzz::Check(zone->RecordData() == after, "a recorded zone reads back differently:\n" + after);
    }
    zone->SetActive(!zone->IsActive());
    fuzz::Check(Agrees(*zone, *collider, *body), "switching the zone left its collider behind");
    platform::Object::DestroyImmediate(object);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunInGame(data, size, Run); }
