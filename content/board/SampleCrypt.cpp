/*
 * Builds the crypt cover with its ribbons, counter, dynamite and tile, plus the level extension,
 * two particle bursts and the collection flight, and registers a builder for each. The cover is a
 * small tree of child objects, and the component on its root is given handles to the parts it has
 * to change later. Its bursts and flight are not children but separate templates found by name, so
 * they are registered before it. The tile goes the other way: it has no registered name and is
 * built afresh inside each crypt.
 */
#include "content/board/SampleCrypt.h"

#include <string>

#include "board/contents/Presentation.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/Crypt.h"
#include "board/contents/ItemColorController.h"
#include "board/contents/effects/CollectionEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// Shared by the tile burst and the explosion, so a change here alters both.
constexpr float ParticleSeconds = 0.3f;

// Makes a bare node under the parent and hands it back, so the caller can add components or nest
// further children.
Handle<GameObject> Child(const Handle<GameObject>& parent, const char* name) {
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// The effect class T goes on the same object as the particle system, so a lookup of the effect
// leads to its particles too.
template <class T>
Handle<GameObject> BuildParticles(std::string_view name) {
    auto root = GameObject::Create(std::string(name));
    auto system = root->AddComponent<platform::ParticleSystem>();
    system->main.duration = ParticleSeconds;
    system->main.startLifetime = ParticleSeconds;
    system->main.loop = false;
    root->AddComponent<T>();
    return root;
}

// The three pairs run from low to high, and the angle pair spans a full turn from 0 to 360.
Handle<GameObject> BuildFlight() {
    auto root = GameObject::Create(std::string(CryptFlightName));
    auto flight = root->AddComponent<CollectionEffect>();
    flight->_prepareDelay = 0.2f;
    flight->speed = {8.0f, 10.0f};
    flight->offsetDistace = {0.5f, 1.5f};
    flight->offsetAngle = {0.0f, 360.0f};
    auto icon = Child(root, "Icon");
    flight->Icon = icon->AddComponent<platform::SpriteRenderer>();
    flight->Icon->sprite = platform::Sprite::Named("crypt_flight");
    // Sits on the node that has the icon's renderer, so colour control and picture share one
    // object. The ribbons below are set up the same way.
    icon->AddComponent<ItemColorController>();
    return root;
}

// One stand-in tile: a plain picture per covered slot.
Handle<GameObject> BuildTile() {
    auto root = GameObject::Create("CryptTile");
    root->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("crypt_tile");
    return root;
}

// The resulting tree is Ribbons, UI and the sleeping CryptTile under the root, with Counter and
// Dynamite under UI and Label under Counter.
Handle<GameObject> BuildCrypt() {
    auto root = GameObject::Create(std::string(CryptName));
    auto crypt = root->AddComponent<CryptCover>();
    crypt->ShortName = "crypt";
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"LayerDown", "Crypt_layer_down"}, {"Destroying", "Crypt_destroying"}};
    crypt->Sound = sound;

    auto ribbons = Child(root, "Ribbons");
    ribbons->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("crypt_ribbons");
    crypt->_ribbons = ribbons->AddComponent<ItemColorController>();

    auto canvas = Child(root, "UI");
    // A plain node that groups the counter and the dynamite, so both can be moved or turned
    // together through this one transform.
    crypt->_uiCanvas = canvas->transform();
    auto counterObj = Child(canvas, "Counter");
    // The counter's node and its text are kept apart: this handle moves the whole counter, while
    // the label one level down takes the text.
    crypt->_counterObj = counterObj->transform();
    crypt->_counter = Child(counterObj, "Label")->AddComponent<platform::TextLabel>();
    auto dynamite = Child(canvas, "Dynamite");
    dynamite->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("crypt_dynamite");
    crypt->_dynamite = dynamite->transform();

    // The tile is a template of its own, kept asleep under the crypt.
    auto tile = BuildTile();
    tile->transform()->SetParent(root->transform(), false);
    // Asleep, the tile isn't drawn as part of the crypt. A copy taken from it has to be woken
    // before it shows.
    tile->SetActive(false);
    crypt->_tile = tile;
    // These lookups go by registered name, so the crypt must not be built before its two bursts
    // and its flight are known to the registry.
    crypt->_tileDestroyEffect = TemplateComponent<ParticleEffect>(CryptDestroyEffectName);
    crypt->_explosionEffect = TemplateComponent<ParticleEffect>(CryptExplosionName);
    crypt->_collectionEffect = TemplateComponent<CollectionEffect>(CryptFlightName);
    return root;
}

Handle<GameObject> BuildExtension() {
    auto root = GameObject::Create(std::string(CryptExtensionName));
    root->AddComponent<CryptExtension>();
    return root;
}

}  // namespace

// The crypt's own name guards all five templates, and it is registered after the effects it looks
// up.
void RegisterCryptTemplates() {
    if (platform::Content::Contains(CryptName)) return;
    platform::Content::RegisterTemplate(std::string(CryptDestroyEffectName),
                                        [] { return BuildParticles<CryptDestroyEffect>(CryptDestroyEffectName); });
    platform::Content::RegisterTemplate(std::string(CryptExplosionName),
                                        [] { return BuildParticles<CryptExplosion>(CryptExplosionName); });
    // Registered under the text "CryptCollectionEffect", which differs from the constant's name.
    // Search for that text when tracing the flight by name.
    platform::Content::RegisterTemplate(std::string(CryptFlightName), &BuildFlight);
    platform::Content::RegisterTemplate(std::string(CryptName), &BuildCrypt);
    platform::Content::RegisterTemplate(std::string(CryptExtensionName), &BuildExtension);
}

// The tile is left out because it has no template name. The other five appear here, made into
// strings once on the first call.
const std::vector<std::string>& CryptTemplateNames() {
    static const std::vector<std::string> names = {std::string(CryptName), std::string(CryptExtensionName),
                                                   std::string(CryptDestroyEffectName),
                                                   std::string(CryptExplosionName), std::string(CryptFlightName)};
    return names;
}

}  // namespace game::samples
