/*
 * Builds the teleport template: a Teleport component with two views of identical structure, one
 * for the entrance and one for the exit. Each view has a portal picture, a holder for the chip and
 * a particle system, and the portal and the holder each get an animator of their own. All the
 * animators offer the same states, so the views differ in object name, sprite and whether they
 * start active.
 */
#include "content/board/SampleTeleport.h"

#include "features/topology/Teleport.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::AnimatorController;
using platform::GameObject;
using platform::Handle;

// Both portals share the state names: each plays the one named after its own object.
constexpr const char* EnterState = "Enter";
constexpr const char* ExitState = "Exit";
// Both swallow states and the view's _tpDuration use this value, so the animation and the time the
// view counts with stay equal.
constexpr float SwallowLength = 0.3f;

Handle<GameObject> Child(const Handle<GameObject>& parent, const char* name) {
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// The controller has no parameters and no transitions, so a state other than "idle" has to be
// played by name. Every call makes a new controller named after its node, such as
// "portal_controller" or "chip_root_controller".
Handle<platform::Animator> AddPortalAnimator(const Handle<GameObject>& node) {
    auto controller = platform::MakeRef<AnimatorController>();
    controller->name = std::string(node->name()) + "_controller";
    controller->AddState("idle", 1.0f, true);
    controller->AddState(EnterState, SwallowLength);
    controller->AddState(ExitState, SwallowLength);
    controller->defaultState = "idle";
    auto animator = node->AddComponent<platform::Animator>();
    animator->set_runtimeAnimatorController(controller);
    return animator;
}

// The object name passed in is EnterState or ExitState, so changing either constant renames the
// view's object together with the animator state.
Handle<TeleportView> AddView(const Handle<GameObject>& parent, const char* objectName, const char* sprite) {
    auto root = Child(parent, objectName);
    auto view = root->AddComponent<TeleportView>();
    view->_tpDuration = SwallowLength;
    auto portal = Child(root, "portal");
    portal->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named(sprite);
    view->_animator = AddPortalAnimator(portal);
    auto holder = Child(root, "chip_root");
    // The holder has a transform and an animator but no picture, so its animation shows only
    // through what is placed under it.
    view->_chipRoot = holder->transform();
    view->_chipAnimator = AddPortalAnimator(holder);
    view->_particles = Child(root, "particles")->AddComponent<platform::ParticleSystem>();
    return view;
}

Handle<GameObject> BuildTeleport() {
    auto root = GameObject::Create(std::string(TeleportName));
    auto teleport = root->AddComponent<Teleport>();
    teleport->enter = AddView(root, EnterState, "teleport_enter");
    teleport->exit = AddView(root, ExitState, "teleport_exit");
    // Switching off the view's own object hides its portal, holder and particles with it, so a new
    // teleport shows just the entrance.
    teleport->exit->gameObject()->SetActive(false);
    return root;
}

}  // namespace

void RegisterTeleportTemplates() {
    if (platform::Content::Contains(TeleportName)) return;
    platform::Content::RegisterTemplate(std::string(TeleportName), &BuildTeleport);
}

const std::vector<std::string>& TeleportTemplateNames() {
    static const std::vector<std::string> names = {std::string(TeleportName)};
    return names;
}

}  // namespace game::samples
