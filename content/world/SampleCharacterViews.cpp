#include "content/world/SampleCharacterViews.h"

#include <string>

#include "content/world/SampleNavMesh.h"
#include "platform/content/Content.h"
#include "platform/render/Light2D.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"

namespace game::samples {

namespace {

platform::Handle<platform::GameObject> BuildCharacter(const std::string& name) {
    platform::Handle<Meta::Characters::NavigationComponent> navigation = BuildSampleWalker(name, platform::Vector3{});
    platform::Handle<platform::GameObject> root = navigation->gameObject();
    root->SetActive(false);

    auto body = platform::GameObject::Create("Body");
    body->transform()->SetParent(navigation->ModelTransform().Get(), false);
    auto mesh = body->AddComponent<platform::SkinnedMeshRenderer>();
    auto material = platform::MakeRef<platform::Material>();
    material->name = name + "Body";
    mesh->set_sharedMaterial(material);

    auto shadowObject = platform::GameObject::Create("Shadow");
    shadowObject->transform()->SetParent(root->transform(), false);
    auto shadow = shadowObject->AddComponent<platform::SpriteRenderer>();

    auto lightObject = platform::GameObject::Create("Light");
    lightObject->transform()->SetParent(root->transform(), false);
    auto light = lightObject->AddComponent<platform::Light2D>();

    auto view = root->AddComponent<Meta::Characters::CharacterView>();
    view->meshs.push_back(mesh);
    view->shadow = shadow;
    view->light2D = light;
    view->navigation = navigation;
    view->animator = root->GetComponent<Meta::Characters::AnimatorComponent>();
    view->objectsToCache.emplace_back(name + "Body", body);
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterSampleCharacterTemplates() {
    platform::Content::RegisterTemplate(SampleHeroineAsset, [] { return BuildCharacter("Vexa"); });
    platform::Content::RegisterTemplate(SampleGardenerAsset, [] { return BuildCharacter("Gardener"); });
}

}  // namespace game::samples
