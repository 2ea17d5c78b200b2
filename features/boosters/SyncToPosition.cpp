#include "features/boosters/SyncToPosition.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {
namespace {

// The layout settles within this; the field only says whether to wait at all.
constexpr float SettlingPause = 0.1f;

bool IsShown(const platform::Transform* node) {
    return node && node->gameObject()->activeInHierarchy();
}

}  // namespace

void SyncToPosition::Start() {
    StartCoroutine(Sync());
}

platform::Routine SyncToPosition::Sync() {
    co_yield nullptr;
    if (!Target || !From) {
        platform::Debug::LogWarning("SyncToPosition needs both From and Target: nothing is moved.");
        co_return;
    }
    // A side destroyed meanwhile ends the wait; the move below is then skipped.
    while (Target && From && (!IsShown(Target.Get()) || !IsShown(From.Get()))) co_yield nullptr;
    if (WaitForSeconds > 0.0f) co_yield platform::WaitForSeconds{SettlingPause};
    co_yield nullptr;
    if (Target && From) Target->set_position(From->position());
}

void SyncToPosition::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(From);
    remap.Remap(Target);
}

}  // namespace game
