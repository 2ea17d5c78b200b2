/*
 * Sets up the three line bombs and the four particle effects that go with them, and registers a
 * builder for each under the names in the header. One template function builds the effects and
 * another the bombs, so members of a group differ only in class, name, picture or duration. A bomb
 * doesn't own its effects: while being built it looks up three of them by name, which is why the
 * effects are registered, and listed, ahead of the bombs.
 */
#include "content/board/SampleCrossBombs.h"

#include "board/contents/Presentation.h"
#include "content/board/SampleObstacles.h"
#include "match3/bombs/CrossBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/effects/ParticleKinds.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// A one-shot particle effect of class T: particles for `duration` seconds, not played on
// creation.
template <class T>
Handle<GameObject> BuildParticles(std::string_view name, float duration) {
    // The duration serves as both the emission time and the particle lifetime, so a single number
    // scales the whole effect.
    auto root = GameObject::Create(std::string(name));
    auto system = root->AddComponent<platform::ParticleSystem>();
    system->main.duration = duration;
    system->main.startLifetime = duration;
    system->main.loop = false;
    system->main.playOnAwake = false;
    root->AddComponent<T>();
    return root;
}

// A new bomb of this kind needs only its class, a name and a sprite. The name also feeds the short
// name, the sounds and the animator.
template <class Bomb>
Handle<GameObject> BuildBomb(std::string_view name, const char* sprite) {
    auto root = GameObject::Create(std::string(name));
    auto bomb = root->AddComponent<Bomb>();
    bomb->ShortName = std::string(name);

    auto sound = root->AddComponent<ContentSound>();
    // For "HorizontalBomb" the prefix is "HorizontalBomb_", so the key "Awake" leads to the sound
    // "HorizontalBomb_awake". The keys keep their capital, the sound names don't.
    const std::string prefix = std::string(name) + "_";
    sound->Clips = {{"Awake", prefix + "awake"},
                    {"Destroying", prefix + "destroying"},
                    {"Press", prefix + "press"},
                    {"Unpress", prefix + "unpress"}};
    bomb->Sound = sound;

    // The "Destroying" length comes from the header's constant, so other code can time itself by
    // the same 0.2 seconds.
    bomb->NativeAnimator = AddChipAnimator(root, name,
                                           {{"Awake", 0.3f},
                                            {"Destroying", CrossBombDestroyingLength},
                                            {"Press", 0.2f},
                                            {"Unpress", 0.2f}});

    // The visual root the mover punches, holding the picture the blast shrinks away.
    auto visual = GameObject::Create("Root");
    visual->transform()->SetParent(root->transform(), false);
    // Points at the child, not at the bomb's own object. Moving or scaling it carries the picture
    // along and leaves the bomb's own transform alone.
    bomb->_root = visual->transform();
    auto art = GameObject::Create("Art");
    art->transform()->SetParent(visual->transform(), false);
    bomb->_mainRend = art->AddComponent<platform::SpriteRenderer>();
    bomb->_mainRend->sprite = platform::Sprite::Named(sprite);

    // Found by name in the registry, so these templates must be registered before a bomb is built.
    // The three bomb classes all refer to the same effects.
    bomb->LineParticleEffect = TemplateComponent<ParticleEffect>(RocketLineName);
    bomb->RocketToMoveParticle = TemplateComponent<ParticleEffect>(RocketToMoveName);
    bomb->StartEffectPrefab = TemplateComponent<ParticleEffect>(CrossBombStartName);
    return root;
}

}  // namespace

// One bomb's name is checked on behalf of all seven templates, so a second call does nothing.
void RegisterCrossBombTemplates() {
    if (platform::Content::Contains(HorizontalBombName)) return;
    platform::Content::RegisterTemplate(std::string(RocketLineName),
                                        [] { return BuildParticles<Rocket>(RocketLineName, 0.5f); });
    platform::Content::RegisterTemplate(std::string(RocketToMoveName),
                                        [] { return BuildParticles<BubbleRocket>(RocketToMoveName, 0.5f); });
    platform::Content::RegisterTemplate(std::string(CrossBombStartName),
                                        [] { return BuildParticles<RocketStart>(CrossBombStartName, 0.3f); });
    // Registered with the others, but the bomb builder above keeps no reference to it, so it has
    // to be reached by its name.
    platform::Content::RegisterTemplate(std::string(ExplosionRocketName), [] {
        return BuildParticles<ExplosionRocket>(ExplosionRocketName, 0.3f);
    });
    platform::Content::RegisterTemplate(std::string(HorizontalBombName), [] {
        return BuildBomb<HorizontalBomb>(HorizontalBombName, "horizontal_bomb");
    });
    platform::Content::RegisterTemplate(std::string(VerticalBombName), [] {
        return BuildBomb<VerticalBomb>(VerticalBombName, "vertical_bomb");
    });
    platform::Content::RegisterTemplate(std::string(DiagonalCrossBombName), [] {
        return BuildBomb<DiagonalCrossBomb>(DiagonalCrossBombName, "diagonal_cross_bomb");
    });
}

// Four effects come first, then three bombs. A new entry must keep to that split, and needs a
// registration above as well.
const std::vector<std::string>& CrossBombTemplateNames() {
    static const std::vector<std::string> names = {
        std::string(RocketLineName),      std::string(RocketToMoveName),   std::string(CrossBombStartName),
        std::string(ExplosionRocketName), std::string(HorizontalBombName), std::string(VerticalBombName),
        std::string(DiagonalCrossBombName)};
    return names;
}

}  // namespace game::samples
