/*
 * Joins a character's scene object to its entity and keeps what is seen in step with the enable
 * sources. Inject hands over the behaviours once; after that SetEnable compares the overall status
 * before and after a source changes, and only a real change starts a fade and alters the speeds.
 * Fades act on the mesh materials and the shadow, and a new fade first kills the one running on
 * the same target. OnDestroy takes back the cache entries made by Inject.
 */
#include "world/characters/CharacterView.h"

#include <cstddef>

#include "core/generated/CharacterEntity.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/render/Light2D.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/NavigationComponent.h"

namespace game::Meta::Characters {

namespace GlobalObjectCache = platform::dialogue::GlobalObjectCache;

// The navigation receives its animator before either Init runs. Both handles go to the entity even
// when unset, so having the component does not mean that the behaviour exists. With a null
// character nothing is registered.
void CharacterView::Inject(CharacterEntity* character) {
    entity = character;
    if (!entity) return;
    entity->ReplaceNavigation(navigation);
    entity->ReplaceAnimator(animator);
    if (navigation) navigation->AddAnimator(animator);
    entity->AddReactionStateListener(static_cast<IReactionStateListener*>(this));
    if (navigation) navigation->Init();
    if (animator) animator->Init();
    for (const auto& [key, object] : objectsToCache) GlobalObjectCache::Register(key, object);
}

void CharacterView::SetEnable(bool enable, ObjectEnableSource source) {
    const bool before = status;
    ObjectView::SetEnable(enable, source);
    // Done even when the status did not change, so an object that was switched off directly comes
    // back while the view counts as enabled.
    if (status) gameObject()->SetActive(true);
    if (status == before) return;
    if (status) {
        SetVisualStatus(true);
        if (navigation) navigation->SetDefaultSpeed();
        if (animator) animator->SetDefaultSpeed();
        return;
    }
    if (navigation) navigation->SetSpeed(0.0f);
    if (animator) animator->SetSpeed(0.0f);
    // The callback captures a handle to the object instead of this view, and tests it, because the
    // object may be gone when the fade ends 0.15 seconds later.
    platform::Handle<platform::GameObject> object = gameObject();
    SetVisualStatus(false, [object] {
        if (object) object->SetActive(false);
    });
}

// SetEnable still records the source and, on a change of status, zeroes the speeds and starts the
// fade out.
void CharacterView::Disable(ObjectEnableSource source) {
    gameObject()->SetActive(false);
    SetEnable(false, source);
}

void CharacterView::SetVisualStatus(bool enable, platform::Delegate<void()> callback) {
    if (enable && !gameObject()->activeSelf()) gameObject()->SetActive(true);
    const float alpha = enable ? 1.0f : 0.0f;
    const platform::Color target{1.0f, 1.0f, 1.0f, alpha};
    for (size_t i = 0; i < meshs.size(); ++i) {
        const bool last = i + 1 == meshs.size();
        platform::Handle<platform::SkinnedMeshRenderer> mesh = meshs[i];
        if (!mesh) {
            // A missing last mesh has no fade to wait for, so the callback runs at once, even if
            // earlier meshes are still fading.
            if (last && callback) callback();
            continue;
        }
        platform::Ref<platform::Material> material = mesh->material();
        platform::Tweens::Kill(static_cast<const void*>(material.get()));
        platform::Ref<platform::Tween> fade = platform::DOColor(material, target, ColorProperty, FadeDuration);
        if (last && callback) fade->OnComplete([callback] { callback(); });
    }
    if (shadow) {
        platform::Tweens::Kill(static_cast<const platform::Object*>(shadow.Get()));
        platform::DOColor(*shadow, target, FadeDuration);
    }
}

// Running fades are killed first, since they would otherwise go on writing colours over the
// cleared ones.
void CharacterView::ResetVisualStatus() {
    const platform::Color clear{1.0f, 1.0f, 1.0f, 0.0f};
    for (const platform::Handle<platform::SkinnedMeshRenderer>& mesh : meshs) {
        if (!mesh) continue;
        platform::Ref<platform::Material> material = mesh->material();
        platform::Tweens::Kill(static_cast<const void*>(material.get()));
        material->SetColor(RendererColorProperty, clear);
    }
    if (shadow) {
        platform::Tweens::Kill(static_cast<const platform::Object*>(shadow.Get()));
        shadow->color = clear;
    }
}

void CharacterView::SetEnableLight(bool enable) {
    if (light2D) light2D->gameObject()->SetActive(enable);
}

void CharacterView::OnReactionState(CharacterEntity* character, const ReactionState& value) {
    (void)character;
    (void)value;
    // The speech bubble joins the view with the barks; until then there is nothing to hide.
}

// The light is on only while the current lighting has a darkness colour with non-zero alpha;
// without a lighting manager it is off.
void CharacterView::OnEnable() {
    platform::Handle<platform::LightingManager2D> lighting = platform::LightingManager2D::Current();
    SetEnableLight(lighting && lighting->darknessColor.a != 0.0f);
}

void CharacterView::FixedUpdate() {
    // The first mesh stands for the whole character; if it is missing, the last known value stays.
    if (!meshs.empty() && meshs.front()) isCharacterVisible = meshs.front()->isVisible();
}

void CharacterView::OnDestroy() {
    for (const auto& pair : objectsToCache) GlobalObjectCache::Unregister(pair.first);
}

// Covers the view's object handles, including those in the cache pairs; a new handle field needs
// an entry here too. The entity pointer is left out because Inject sets it.
void CharacterView::OnRemap(platform::ObjectRemap& remap) {
    for (platform::Handle<platform::SkinnedMeshRenderer>& mesh : meshs) remap.Remap(mesh);
    remap.Remap(shadow);
    remap.Remap(light2D);
    remap.Remap(navigation);
    remap.Remap(animator);
    for (auto& pair : objectsToCache) remap.Remap(pair.second);
}

}  // namespace game::Meta::Characters
