/*
 * Builds the accumulator obstacle and its lightning bolt as templates and publishes their names.
 * The accumulator's visible parts are child nodes made by one helper, and the component keeps
 * handles to those it has to switch. Registration is skipped when the accumulator is already
 * known.
 */
#include "content/board/SampleAccumulator.h"

#include <string>

#include "board/contents/Presentation.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/ExplosionAccumulator.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Adds a child with an optional sprite. A null sprite name gives a plain grouping node without a
// renderer, as used for Layers.
Handle<GameObject> Node(const Handle<GameObject>& parent, const std::string& name, const char* sprite, bool active) {
    auto node = GameObject::Create(name);
    node->transform()->SetParent(parent->transform(), false);
    if (sprite) node->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named(sprite);
    node->SetActive(active);
    return node;
}

Handle<GameObject> BuildAccumulator() {
    auto root = GameObject::Create(std::string(AccumulatorName));
    auto accumulator = root->AddComponent<ExplosionAccumulator>();
    accumulator->ShortName = "accumulator";
    auto sound = root->AddComponent<ContentSound>();
    // The sound clip and the animation below share the key "Awake", so the two names should change
    // together.
    sound->Clips = {{"Awake", "Accumulator_awake"}};
    accumulator->Sound = sound;
    accumulator->NativeAnimator = AddChipAnimator(root, "ExplosionAccumulator", {{"Awake", 0.3f}});
    accumulator->_layersRoot = Node(root, "Layers", nullptr, true);
    // Layers are numbered from 1 but stored from index 0, and only the last starts visible. With
    // three layers, Layer1 and Layer2 would be hidden and Layer3 shown.
    for (int i = 1; i <= AccumulatorLayers; ++i)
        accumulator->Layers.push_back(
            Node(accumulator->_layersRoot, "Layer" + std::to_string(i), "accumulator_layer", i == AccumulatorLayers));
    // The lightning and the deactivation effect start hidden, unlike the layer root, and wait to
    // be activated.
    accumulator->_activeLightning = Node(root, "ActiveLightning", "accumulator_lightning", false);
    accumulator->_deactivationEffect = Node(root, "Deactivation", "accumulator_deactivation", false);
    return root;
}

Handle<GameObject> BuildBolt() {
    auto root = GameObject::Create(std::string(AccumulatorBoltName));
    auto bolt = root->AddComponent<LightningStrikeEffect>();
    // The particle system sits on the same object as the effect that refers to it.
    bolt->_strike = root->AddComponent<platform::ParticleSystem>();
    return root;
}

}  // namespace

void RegisterAccumulatorTemplates() {
    // Only the accumulator's name is tested, so the two templates have to be registered together.
    if (platform::Content::Contains(AccumulatorName)) return;
    platform::Content::RegisterTemplate(std::string(AccumulatorName), &BuildAccumulator);
    platform::Content::RegisterTemplate(std::string(AccumulatorBoltName), &BuildBolt);
}

// The list is created on the first call and kept, so the returned reference stays valid for later
// use.
const std::vector<std::string>& AccumulatorTemplateNames() {
    static const std::vector<std::string> names = {std::string(AccumulatorName), std::string(AccumulatorBoltName)};
    return names;
}

}  // namespace game::samples
