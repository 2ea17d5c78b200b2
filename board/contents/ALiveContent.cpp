/*
 * Brings contents into use and takes them out again. Initialize gives a parentless content a place
 * in the scene, and Kill ends its use: it leaves its destruction stage and the registry, tells its
 * listeners, then is destroyed or switched off for reuse.
 */
#include "board/contents/ALiveContent.h"

#include "board/contents/BoardSession.h"
#include "board/contents/DestroysExecutionOrder.h"
#include "board/contents/RuntimeContentManager.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game {

void ALiveContent::Initialize() {
    if (!transform()->parent()) BoardSession::PutUnderSceneFolder(*this, transform(), false);
}

platform::Ref<platform::Sprite> ALiveContent::GetIcon(int32_t colorIndex) {
    (void)colorIndex;
    platform::Handle<platform::SpriteRenderer> renderer = GetMainRenderer();
    return renderer ? renderer->sprite : nullptr;
}

platform::Handle<platform::SpriteRenderer> ALiveContent::GetMainRenderer() {
    platform::Handle<platform::SpriteRenderer> renderer =
        GetComponentInChildren<platform::SpriteRenderer>(true);
    if (!renderer) platform::Debug::LogError("Sprite renderer for " + name() + " not found!", gameObject());
    return renderer;
}

void ALiveContent::OnKill() {
    // Clearing the listeners after the call keeps a reused copy from calling those of its last
    // use.
    if (Killed.Count() > 0) Killed.Invoke();
    Killed.Clear();
}

void ALiveContent::Kill() {
    if (FreeInPool) return;
    if (platform::Ref<OrderedExecutionStage> stage = CurrentDestroyStage) stage->ForceComplete(this);
    if (platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager()) registry->Remove(this);
    OnKill();
    if (!IsReusable()) {
        platform::Object::Destroy(platform::Handle<platform::Object>(gameObject()));
        return;
    }
    // Set after OnKill, so Killed listeners still see the copy as in use.
    FreeInPool = true;
    gameObject()->SetActive(false);
}

bool ALiveContent::EqualContent(const ALiveContent* other) const {
    if (!other) return false;
    if (other == this) return true;
    // A shared name is enough, even when the templates differ.
    if (other->name() == name()) return true;
    const ALiveContent* mine = Original.Get();
    const ALiveContent* theirs = other->Original.Get();
    if (mine && theirs) return mine == theirs;
    // Reached when at least one side has no template: a copy of T equals T itself, while two
    // unrelated templates give false.
    return mine == other || theirs == this;
}

}  // namespace game
