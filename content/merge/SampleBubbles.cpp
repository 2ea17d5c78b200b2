/*
 * Builds the bubble templates and their burst effect in code and hands them to a content pool.
 * Both bubbles go through the shared BuildBubble, and the resource bubble then adds its table of
 * weighted drops on top. AddSampleBubbles registers the builders first and then fills the pool
 * from the name list, so a new bubble needs both a registration and an entry in that list.
 */
#include "content/merge/SampleBubbles.h"

#include <string>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleParts.h"
#include "board/contents/effects/ParticleEffect.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> BuildBurstEffect() {
    auto root = GameObject::Create(std::string(BubbleBurstEffectName));
    root->AddComponent<BubbleBurstEffect>();
    return root;
}

// T must offer the fields set below, which the two bubble kinds share. The name serves three
// times: for the object, the short name and the bubble's sprite.
template <class T>
Handle<GameObject> BuildBubble(std::string_view name) {
    auto root = GameObject::Create(std::string(name));
    auto bubble = root->AddComponent<T>();
    bubble->ShortName = std::string(name);
    AddSpawnAnimator(root, *bubble);
    bubble->_configuration = root->AddComponent<MergeContentConfiguration>();
    // The renderers sit outside the layer object: a bubble loaded from a save is not given a grade.
    bubble->_layers.push_back(Child(root, "1", false));
    bubble->_bubbleRend = Child(root, "Bubble")->AddComponent<platform::SpriteRenderer>();
    bubble->_bubbleRend->sprite = platform::Sprite::Named(std::string(name));
    // The element's renderer gets no sprite here, as the template doesn't know what the bubble
    // will hold. It isn't listed among the icons either; the bubble's own renderer is.
    bubble->_elementRend = Child(root, "Element")->AddComponent<platform::SpriteRenderer>();
    bubble->_icons.push_back(bubble->_bubbleRend);
    Handle<GameObject> timer = Child(root, "Timer", false);
    bubble->_timer = timer;
    bubble->_cooldown = Child(timer, "Cooldown")->AddComponent<platform::Image>();
    return root;
}

Handle<GameObject> BuildResourceBubble() {
    Handle<GameObject> root = BuildBubble<ResourceBubble>(ResourceBubbleName);
    auto* bubble = root->GetComponent<ResourceBubble>().Get();
    for (auto [grade, weight] : {std::pair{1, 3.0f}, std::pair{2, 1.0f}}) {
        ElementProbabilityData entry;
        entry.Name = std::string(CoinsElementName);
        // Count holds the grade less one: grade 1 is stored as 0 and grade 2 as 1. With weights 3
        // and 1, grade 1 has three quarters of the total.
        entry.Count = grade - 1;
        entry.Probability = weight;
        bubble->_resourcePribabilities.push_back(entry);
    }
    return root;
}

}  // namespace

const std::vector<std::string_view>& SampleBubbleNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string_view> names = {BubbleBurstEffectName, StandartBubbleName,
                                                        ResourceBubbleName};
    return names;
}

void RegisterSampleBubbles() {
    // The standard bubble's name stands for all three, which are registered together; later calls
    // return here.
    if (platform::Content::Contains(StandartBubbleName)) return;
    platform::Content::RegisterTemplate(std::string(BubbleBurstEffectName), &BuildBurstEffect);
    // The lambda supplies the name, because BuildBubble takes an argument while a registered
    // builder takes none.
    platform::Content::RegisterTemplate(std::string(StandartBubbleName),
                                        [] { return BuildBubble<StandartBubble>(StandartBubbleName); });
    platform::Content::RegisterTemplate(std::string(ResourceBubbleName), &BuildResourceBubble);
}

void AddSampleBubbles(ContentPool& pool) {
    RegisterSampleBubbles();
    AddToPool(pool, SampleBubbleNames());
}

}  // namespace game::samples
