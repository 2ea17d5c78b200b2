#pragma once
// A character's scene view: the object made from the character's template, hidden while any
// source holds it off (another location, a building), fading its meshes and shadow in and out,
// and lending its navigation and animator behaviours to the character's entity.

#include <string>
#include <utility>
#include <vector>

#include "core/generated/CharacterComponents.h"
#include "platform/base/Event.h"
#include "platform/scene/Handle.h"
#include "ui/config/ObjectView.h"

namespace platform {
class GameObject;
class Light2D;
class SkinnedMeshRenderer;
class SpriteRenderer;
}  // namespace platform

namespace game {
class CharacterEntity;
}

namespace game::Meta::Characters {

class AnimatorComponent;
class NavigationComponent;

class CharacterView final : public ObjectView, public IReactionStateListener {
public:
    static constexpr float FadeDuration = 0.15f;
    static constexpr const char* ColorProperty = "_Color";
    static constexpr const char* RendererColorProperty = "_RendererColor";

    CharacterView() = default;
    CharacterView(const CharacterView& o) = default;

    // Designer-set.
    std::vector<platform::Handle<platform::SkinnedMeshRenderer>> meshs;
    platform::Handle<platform::SpriteRenderer> shadow;
    platform::Handle<platform::Light2D> light2D;
    platform::Handle<NavigationComponent> navigation;
    platform::Handle<AnimatorComponent> animator;
    // Registered in the dialogue system's object cache while the view lives.
    std::vector<std::pair<std::string, platform::Handle<platform::GameObject>>> objectsToCache;

    CharacterEntity* entity = nullptr;  // set at injection
    bool isCharacterVisible = false;

    // Once, when the view arrives: hands navigation and animator to the entity, listens to its
    // reaction state and registers the cache pairs.
    void Inject(CharacterEntity* character);

    // Applies the source; on a change of the overall status fades in (restoring the default
    // speeds) or stops the character and fades out, deactivating the object when the fade ends.
    void SetEnable(bool enable, ObjectEnableSource source) override;
    // Deactivates the object at once, then hides for `source`.
    void Disable(ObjectEnableSource source);
    // Fades meshes and shadow to alpha 1 (enable) or 0 over FadeDuration; `callback` runs when
    // the last mesh's fade ends (never without meshes).
    void SetVisualStatus(bool enable, platform::Delegate<void()> callback = nullptr);
    void ResetVisualStatus();
    void SetEnableLight(bool enable);
    bool IsVisible() const noexcept { return isCharacterVisible; }

    void OnReactionState(CharacterEntity* character, const ReactionState& value) override;

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game::Meta::Characters
