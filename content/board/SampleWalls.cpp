/*
 * Registers the walls component, the view that draws wall segments and three break effects. The
 * view's builder creates its three sprites disabled and stores their renderers in WallView, so a
 * new view shows nothing until segments are enabled. The break effects share one builder lambda
 * that differs only in the name it captures.
 */
#include "content/board/SampleWalls.h"

#include "features/topology/Walls.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// This array drives both the registration loop and the name list, so a new break effect needs only
// an entry here.
constexpr std::string_view BreakEffectNames[] = {"VerticalWallBreak", "HorizontalWallBreak", "MiddleWallBreak"};

Handle<GameObject> BuildWalls() {
    auto root = GameObject::Create(std::string(WallsName));
    root->AddComponent<Walls>();
    return root;
}

// The name serves as both the child object's name and the sprite's name, so the two cannot be
// changed separately.
Handle<platform::SpriteRenderer> AddSprite(const Handle<GameObject>& root, const char* name,
                                           platform::Vector3 local) {
    auto art = GameObject::Create(name);
    art->transform()->SetParent(root->transform(), false);
    art->transform()->set_localPosition(local);
    auto renderer = art->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::Sprite::Named(name);
    renderer->set_enabled(false);
    return renderer;
}

// The view sits at the slot's centre: the vertical segment on its left edge, the horizontal one
// on its top edge and the joint at their corner.
Handle<GameObject> BuildWallView() {
    auto root = GameObject::Create(std::string(WallViewName));
    auto view = root->AddComponent<WallView>();
    // The offsets are half a slot, which makes a slot one unit wide: x = -0.5 is its left edge, y
    // = 0.5 its top edge, and the joint uses both.
    view->Vertical._wall = AddSprite(root, "wall_vertical", {-0.5f, 0.0f, 0.0f});
    view->Horizontal._wall = AddSprite(root, "wall_horizontal", {0.0f, 0.5f, 0.0f});
    view->_middleBlock = AddSprite(root, "wall_middle", {-0.5f, 0.5f, 0.0f});
    return root;
}

}  // namespace

void RegisterWallsTemplates() {
    if (platform::Content::Contains(WallsName)) return;
    platform::Content::RegisterTemplate(std::string(WallsName), &BuildWalls);
    platform::Content::RegisterTemplate(std::string(WallViewName), &BuildWallView);
    // The lambda captures the name by value because the loop variable is gone once the loop ends.
    // The copied view still points at a string literal, so it stays valid for as long as the
    // builder is kept.
    for (std::string_view name : BreakEffectNames)
        platform::Content::RegisterTemplate(std::string(name), [name] {
            auto root = GameObject::Create(std::string(name));
            root->AddComponent<ParticleEffect>();
            return root;
        });
}

const std::vector<std::string>& WallsTemplateNames() {
    // The lambda runs once, on the first call. It uses emplace_back because a string_view does not
    // convert to std::string implicitly, so push_back would not compile.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {std::string(WallsName), std::string(WallViewName)};
        for (std::string_view name : BreakEffectNames) all.emplace_back(name);
        return all;
    }();
    return names;
}

}  // namespace game::samples
