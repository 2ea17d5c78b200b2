/*
 * Builds and registers two templates, the conveyor extension with its line material and the tile
 * view that shows a piece of the belt. Neither builder refers to the other's template; each is
 * registered under its own name.
 */
#include "content/board/SampleConveyor.h"

#include "features/topology/Conveyor.h"
#include "features/topology/PathView.h"
#include "platform/content/Content.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> BuildConveyor() {
    auto root = GameObject::Create(std::string(ConveyorName));
    auto conveyor = root->AddComponent<ConveyorExtension>();
    conveyor->linePathMaterial = platform::MakeRef<platform::Material>("Sprites/Default");
    return root;
}

// The tile's line runs from the slot's centre towards the next slot (up in the unturned tile);
// the belt piece sits on the centre and is what a step carries along.
Handle<GameObject> BuildPathView() {
    auto root = GameObject::Create(std::string(PathViewName));
    auto view = root->AddComponent<PathView>();
    auto line = GameObject::Create("Line");
    line->transform()->SetParent(root->transform(), false);
    auto renderer = line->AddComponent<platform::LineRenderer>();
    // With local points the line follows the tile's own position and turn; in world space it would
    // stay at the origin.
    renderer->useWorldSpace = false;
    renderer->SetPositions({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
    renderer->startWidth = renderer->endWidth = 0.8f;
    auto bridge = GameObject::Create("Bridge");
    bridge->transform()->SetParent(root->transform(), false);
    auto piece = bridge->AddComponent<platform::SpriteRenderer>();
    piece->sprite = platform::Sprite::Named("conveyor_bridge");
    // The view gets the transform of Bridge alone, so a step can move the piece and leave the line
    // in place.
    view->_bridge = Handle<platform::Transform>(bridge->transform());
    return root;
}

}  // namespace

void RegisterConveyorTemplates() {
    // Both names are registered together, so testing the first is enough to skip a repeated call.
    if (platform::Content::Contains(ConveyorName)) return;
    platform::Content::RegisterTemplate(std::string(ConveyorName), &BuildConveyor);
    platform::Content::RegisterTemplate(std::string(PathViewName), &BuildPathView);
}

// Made on the first call and kept for the whole run, so the reference stays valid.
const std::vector<std::string>& ConveyorTemplateNames() {
    static const std::vector<std::string> names = {std::string(ConveyorName), std::string(PathViewName)};
    return names;
}

}  // namespace game::samples
