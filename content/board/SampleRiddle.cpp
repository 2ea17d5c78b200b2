/*
 * Builds the colour bomb and three particle effects in code and registers a builder for each. The
 * bomb's builder looks up its burst by template name, so the burst has to be registered before a
 * bomb is built; registration and the name list both keep that order. Small helpers create child
 * objects and particle systems, and the data that varies by colour is filled by walking
 * ItemColorUtils::PhysicalColors. The animators come from AddChipAnimator, which plain chips use
 * as well.
 */
#include "content/board/SampleRiddle.h"

#include <string>

#include "board/contents/Presentation.h"
#include "board/data/ItemColorUtils.h"
#include "board/data/RealColors.h"
#include "board/slots/Slot.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "board/contents/effects/ColorChoosers.h"
#include "board/contents/effects/ParticleEffect.h"
#include "board/contents/effects/Repainter.h"
#include "platform/content/Content.h"
#include "platform/math/Gradient.h"
#include "platform/render/Animator.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Designer values, in seconds.
constexpr float BurstSeconds = 0.5f;
constexpr float DeathSeconds = 0.6f;
constexpr float ChipDeathSeconds = 0.4f;
// Of two mixable specials the higher leads the mix.
constexpr int32_t RiddleMixingPriority = 10;

Handle<GameObject> Child(const Handle<GameObject>& parent, const char* name) {
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// Makes a one-shot system that waits to be played. A caller that needs something else changes the
// returned handle, as the bomb's idle particles do with the loop flag.
Handle<platform::ParticleSystem> Particles(const Handle<GameObject>& node, float seconds) {
    auto system = node->AddComponent<platform::ParticleSystem>();
    system->main.duration = seconds;
    system->main.startLifetime = seconds;
    system->main.loop = false;
    system->main.playOnAwake = false;
    return system;
}

// The chip's picture for each chip colour, in colour order.
Handle<ColorToSpriteCollection> ChipSprites(const Handle<GameObject>& node) {
    auto sprites = node->AddComponent<ColorToSpriteCollection>();
    // The list stores no colour beside each sprite, so position is the only link between them: the
    // third sprite belongs to the third physical colour. The sprite name is the prefix followed by
    // the colour as Format prints it.
    for (ItemColor color : ItemColorUtils::PhysicalColors)
        sprites->Sprites.push_back(platform::Sprite::Named(platform::Format("simple_chip_{0}", color)));
    return sprites;
}

// The parts form a chain: the effect holds the repainter, and the repainter holds both the
// particle system and the chooser with one gradient per colour. The single template can therefore
// serve every physical colour.
Handle<GameObject> BuildChipDeath() {
    auto root = GameObject::Create(std::string(SimpleChipDeathName));
    auto system = Particles(root, ChipDeathSeconds);
    auto effect = root->AddComponent<ParticleEffect>();
    auto repainter = root->AddComponent<ParticleSystemsStartColorRepainter>();
    // The repainter is handed its systems explicitly, so a system added to this effect later also
    // has to be pushed here to be repainted.
    repainter->ParticleSystem.push_back(system);
    auto gradients = root->AddComponent<ColorGradientChoser>();
    for (ItemColor color : ItemColorUtils::PhysicalColors) {
        platform::Gradient gradient;
        // The first list holds the same colour at times 0 and 1, so the hue does not change. The
        // second is the alpha, going from 1 at time 0 to 0 at time 1, so the particle is about
        // half transparent midway and gone at the end.
        gradient.SetKeys({{RealColors::Get(color), 0.0f}, {RealColors::Get(color), 1.0f}},
                         {{1.0f, 0.0f}, {0.0f, 1.0f}});
        // Added in PhysicalColors order with no colour stored beside it, so the order of this loop
        // is what ties a gradient to its colour.
        gradients->Gradients.push_back(gradient);
    }
    repainter->ColorGradientChoser = gradients;
    effect->Repainter = repainter;
    return root;
}

Handle<GameObject> BuildBurst() {
    auto root = GameObject::Create(std::string(RiddleBurstName));
    Particles(root, BurstSeconds);
    auto burst = root->AddComponent<SimpleChipDestroyingByRiddle>();
    // AddChipAnimator returns the wrapping NativeContentAnimator, and the burst keeps just the
    // Animator inside it. The "Destroying" state lasts as long as the particles, since both use
    // BurstSeconds.
    burst->_animator = AddChipAnimator(root, RiddleBurstName, {{"Destroying", BurstSeconds}})->animator;
    auto icon = Child(root, "Icon");
    // The icon has its own system on a child object, apart from the one on the root, so the two
    // can be handled separately.
    burst->_iconEffects.push_back(Particles(icon, BurstSeconds));
    icon->AddComponent<platform::ParticleSystemRenderer>();
    burst->_spritesCollection = ChipSprites(root);
    return root;
}

Handle<GameObject> BuildDeath() {
    auto root = GameObject::Create(std::string(RiddleDeathEffectName));
    Particles(root, DeathSeconds);
    root->AddComponent<RiddleDeathEffect>();
    return root;
}

Handle<GameObject> BuildRiddleBomb() {
    auto root = GameObject::Create(std::string(RiddleBombName));
    auto bomb = root->AddComponent<RiddleBomb>();
    bomb->ShortName = "riddle";
    bomb->MixingPriority = RiddleMixingPriority;
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"Awake", "RiddleBomb_awake"},
                    {"Destroying", "RiddleBomb_destroying"},
                    {"Press", "RiddleBomb_press"},
                    {"Unpress", "RiddleBomb_unpress"}};
    bomb->Sound = sound;
    // No flash triggers are listed here, so AddChipAnimator adds "Flashing" and "UnFlashing"
    // itself, at 0.5 seconds each.
    bomb->NativeAnimator = AddChipAnimator(root, RiddleBombName,
                                           {{"Awake", 0.3f},
                                            {"Active", RiddleActiveLength},
                                            {"Destroying", RiddleDestroyingLength},
                                            {"Press", 0.2f},
                                            {"Unpress", 0.2f}});
    auto visual = Child(root, "Root");
    // The picture hangs below this node while the idle particles hang beside it, so scaling or
    // moving _root changes the art and leaves the particles alone.
    bomb->_root = visual->transform();
    auto art = Child(visual, "Art");
    bomb->_mainRend = art->AddComponent<platform::SpriteRenderer>();
    bomb->_mainRend->sprite = platform::Sprite::Named("riddle_bomb");
    auto idle = Child(root, "IdleParticles");
    // The helper returns a one-shot system, so the loop flag is turned on afterwards. playOnAwake
    // stays off, so the particles still have to be started.
    Particles(idle, 1.0f)->main.loop = true;
    bomb->_idleParticles = idle;
    // The lookup happens while the bomb is being built, so the burst's template must already be
    // registered by then.
    bomb->_simpleChipDestroyEffect = TemplateComponent<SimpleChipDestroyingByRiddle>(RiddleBurstName);
    return root;
}

}  // namespace

void RegisterRiddleTemplates() {
    // The bomb is registered last, so finding its name means an earlier call here got through all
    // four.
    if (platform::Content::Contains(RiddleBombName)) return;
    platform::Content::RegisterTemplate(std::string(SimpleChipDeathName), &BuildChipDeath);
    platform::Content::RegisterTemplate(std::string(RiddleBurstName), &BuildBurst);
    platform::Content::RegisterTemplate(std::string(RiddleDeathEffectName), &BuildDeath);
    platform::Content::RegisterTemplate(std::string(RiddleBombName), &BuildRiddleBomb);
}

const std::vector<std::string>& RiddleTemplateNames() {
    static const std::vector<std::string> names = {
        std::string(SimpleChipDeathName), std::string(RiddleBurstName), std::string(RiddleDeathEffectName),
        std::string(RiddleBombName)};
    return names;
}

}  // namespace game::samples
