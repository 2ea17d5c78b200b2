#pragma once
// What the sample merge template builders share: named child objects, the merge content's
// animator and grade views, and putting registered templates into a pool's "Merge" list.

#include <string>
#include <string_view>
#include <vector>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/data/MergeRecords.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {

inline platform::Handle<platform::GameObject> Child(const platform::Handle<platform::GameObject>& parent,
                                                    const std::string& name, bool active = true) {
    auto child = platform::GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    child->SetActive(active);
    return child;
}

// A spawner's drop: `grade` (from 1) of the named chain, with its weight.
inline ElementProbabilityData Drop(std::string_view name, int grade, float weight) {
    ElementProbabilityData entry;
    entry.Name = std::string(name);
    entry.Count = grade - 1;
    entry.Probability = weight;
    return entry;
}

// The content's animator: the "Idle" and "Destroying" states, the "Spawn" trigger an item plays when its grade
// changes, and the named hint flag when there is one.
template <class T>
void AddSpawnAnimator(const platform::Handle<platform::GameObject>& root, T& content, std::string_view hintFlag = {}) {
    auto animator = root->AddComponent<NativeContentAnimator>();
    animator->animator = root->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->AddState("Idle");
    // Played as an item is sold or stored.
    controller->AddState("Destroying");
    controller->AddParameter("Spawn", platform::AnimatorControllerParameterType::Trigger);
    if (!hintFlag.empty())
        controller->AddParameter(std::string(hintFlag), platform::AnimatorControllerParameterType::Bool);
    animator->animator->set_runtimeAnimatorController(controller);
    content.NativeAnimator = animator;
}

// A child object per grade (named by its number, off), with its sprite "{root}_{n}".
template <class T>
void AddLayers(const platform::Handle<platform::GameObject>& root, T& content, int count) {
    for (int grade = 1; grade <= count; ++grade) {
        auto layer = Child(root, std::to_string(grade), false);
        auto renderer = Child(layer, "Layer_" + std::to_string(grade))->AddComponent<platform::SpriteRenderer>();
        renderer->sprite = platform::Sprite::Named(root->name() + "_" + std::to_string(grade));
        content._layers.push_back(layer);
        content._icons.push_back(renderer);
    }
}

// A merge content template of kind T with a configuration of kind Config, its animator and
// `grades` grade views.
template <class T, class Config>
platform::Handle<platform::GameObject> BuildMergeContent(std::string_view name, int grades, T*& content,
                                                         Config*& config, std::string_view hintFlag = {}) {
    auto root = platform::GameObject::Create(std::string(name));
    content = root->template AddComponent<T>().Get();
    content->ShortName = std::string(name);
    AddSpawnAnimator(root, *content, hintFlag);
    auto configuration = root->template AddComponent<Config>();
    config = configuration.Get();
    content->_configuration = configuration;
    AddLayers(root, *content, grades);
    return root;
}

// The caller refreshes the pool.
inline void AddToPool(ContentPool& pool, const std::vector<std::string_view>& names) {
    for (std::string_view name : names) {
        platform::Handle<platform::GameObject> root = platform::Content::GetTemplate(name);
        if (!root) continue;
        pool.Items.push_back({root->GetComponent<ALiveContent>(), "Merge"});
    }
}

}  // namespace game::samples
