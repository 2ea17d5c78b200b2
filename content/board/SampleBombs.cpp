/*
 * Builds the simple bomb, its blast and the effect played where a special is born, and registers
 * the three builders by name. The bomb is a content object with sound, animator and a small tree
 * of nodes; the two effects are single objects with a particle system that plays once. The bomb's
 * builder keeps no handle to the blast: the two are linked only by the blast's name.
 */
#include "content/board/SampleBombs.h"

#include <string>
#include <utility>

#include "board/contents/Presentation.h"
#include "content/board/SampleObstacles.h"
#include "match3/bombs/SimpleBomb.h"
#include "match3/effects/ParticleKinds.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {

// The blast's name is written both in the sample header and in the bomb class. If one is changed
// alone, the build stops here instead of the bomb asking for a name that is not registered.
static_assert(SimpleBombExplosionName == SimpleBomb::ExplosionName);

namespace {

using platform::GameObject;
using platform::Handle;

// Designer values: the clip lengths of the bomb's animator states, in seconds. The destroy clip
// is shorter than the blast, so the bomb leaves the field when its last ring is hit.
constexpr float AwakeLength = 0.3f;
// Half of BlastSeconds: the bomb's destroy clip ends after 0.3 seconds while the blast runs for
// 0.6.
constexpr float DestroyingLength = 0.3f;
constexpr float PressLength = 0.2f;
constexpr float BlastSeconds = 0.6f;
constexpr float BonusBornSeconds = 0.5f;

// Passing false to SetParent keeps the child's local values, so it sits at the parent's origin.
Handle<GameObject> Child(const Handle<GameObject>& parent, const char* name) {
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// The state names match the four sound clips in BuildSimpleBomb; Press and Unpress share one
// length.
void AddAnimator(const Handle<GameObject>& root, SimpleBomb& bomb) {
    bomb.NativeAnimator = AddChipAnimator(root, "SimpleBomb",
                                          {{"Awake", AwakeLength},
                                           {"Destroying", DestroyingLength},
                                           {"Press", PressLength},
                                           {"Unpress", PressLength}});
}

Handle<GameObject> BuildSimpleBomb() {
    auto root = GameObject::Create(std::string(SimpleBombName));
    auto bomb = root->AddComponent<SimpleBomb>();
    bomb->ShortName = "bomb";
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"Awake", "SimpleBomb_awake"},
                    {"Destroying", "SimpleBomb_destroying"},
                    {"Press", "SimpleBomb_press"},
                    {"Unpress", "SimpleBomb_unpress"}};
    bomb->Sound = sound;
    AddAnimator(root, *bomb);
    auto visual = Child(root, "Root");
    // _root is the child node called "Root", not the template's root. Changing its transform
    // affects Art but not the trail, which hangs from the outer root.
    bomb->_root = visual->transform();
    auto art = Child(visual, "Art");
    bomb->_mainRend = art->AddComponent<platform::SpriteRenderer>();
    bomb->_mainRend->sprite = platform::Sprite::Named("simple_bomb");
    auto trail = Child(root, "TroikaTrail");
    // The trail starts hidden, and the bomb keeps a handle to it so that it can be shown later.
    trail->SetActive(false);
    bomb->TroikaTrail = trail;
    return root;
}

Handle<GameObject> BuildSimpleBombExplosion() {
    auto root = GameObject::Create(std::string(SimpleBombExplosionName));
    auto system = root->AddComponent<platform::ParticleSystem>();
    system->main.duration = BlastSeconds;
    system->main.startLifetime = BlastSeconds;
    // Without looping the system ends after one run, as a single blast should.
    system->main.loop = false;
    root->AddComponent<SimpleBombExplosion>();
    return root;
}

// Played where the collapse of a match places its special.
Handle<GameObject> BuildBonusBornEffect() {
    auto root = GameObject::Create(std::string(BonusBornEffectName));
    auto system = root->AddComponent<platform::ParticleSystem>();
    system->main.duration = BonusBornSeconds;
    system->main.startLifetime = BonusBornSeconds;
    system->main.loop = false;
    root->AddComponent<BonusBornEffect>();
    return root;
}

}  // namespace

void RegisterBombTemplates() {
    // The first name stands for all three, so add any new template below this check and to the
    // name list as well.
    if (platform::Content::Contains(SimpleBombName)) return;
    platform::Content::RegisterTemplate(std::string(SimpleBombName), &BuildSimpleBomb);
    platform::Content::RegisterTemplate(std::string(SimpleBombExplosionName), &BuildSimpleBombExplosion);
    platform::Content::RegisterTemplate(std::string(BonusBornEffectName), &BuildBonusBornEffect);
}

// The strings are made once and stay in place, because the board's full list keeps views into
// them.
const std::vector<std::string>& BombTemplateNames() {
    static const std::vector<std::string> names = {std::string(SimpleBombName),
                                                   std::string(SimpleBombExplosionName),
                                                   std::string(BonusBornEffectName)};
    return names;
}

}  // namespace game::samples
