/*
 * Shows and hides tool objects as an animator enters and leaves states. The activator finds its
 * tool by name, then leaves the delayed show to a routine on the shared CoroutineHelper, keeping
 * the coroutine so that leaving or re-entering the state can stop it. The deactivator hides the
 * objects of all mesh renderers it finds. Both search from the same root and remember what they
 * found.
 */
#include "core/helpers/AnimationHelpers.h"

#include <utility>

#include "core/helpers/CoroutineHelper.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

// The animator's parent holds the tools; an animator at the root searches its own object.
platform::Transform& SearchRoot(platform::Animator& animator) {
    platform::Transform* own = animator.transform();
    return own->parent() ? *own->parent() : *own;
}

// Depth first, the root itself included: with duplicate names, a parent wins over its children and
// an earlier sibling's whole branch over a later one. Null when nothing matches.
platform::GameObject* FindByName(platform::Transform& root, const std::string& name) {
    if (root.gameObject()->name() == name) return root.gameObject();
    for (int i = 0; i < root.childCount(); ++i)
        if (platform::GameObject* found = FindByName(*root.GetChild(i), name)) return found;
    return nullptr;
}

// Takes copies, not the behaviour: the animator (and this state behaviour with it) may be gone
// before the delay has passed.
platform::Routine ShowAfter(float delay, platform::Handle<platform::GameObject> tool, std::string duplicateState) {
    co_yield platform::WaitForSeconds{delay};
    // The tool may have been destroyed during the wait, or never found at all.
    if (!tool) co_return;
    tool->SetActive(true);
    if (duplicateState.empty()) co_return;
    if (platform::Handle<platform::Animator> toolAnimator = tool->GetComponent<platform::Animator>())
        toolAnimator->CrossFade(duplicateState, 0.0f);
}

}  // namespace

void StateMachineToolActivator::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&, int32_t) {
    // An empty handle is searched for again on each entry, so a tool that appears later is still
    // picked up.
    if (!_tool) _tool = platform::Handle<platform::GameObject>(FindByName(SearchRoot(animator), _toolName));
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    // Entering again without an exit restarts the delay instead of leaving two shows pending.
    if (_showCoroutine) host->StopCoroutine(_showCoroutine);
    _showCoroutine = host->StartCoroutine(ShowAfter(_delayShow, _tool, _duplicateAnimatorState));
}

void StateMachineToolActivator::OnStateExit(platform::Animator&, const platform::AnimatorStateInfo&, int32_t) {
    if (_showCoroutine) {
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_showCoroutine);
        _showCoroutine = {};
    }
    // Hiding needs no host, so it still happens when CoroutineHelper is gone.
    if (_tool) _tool->SetActive(false);
}

void StateMachineToolDeActivator::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&, int32_t) {
    // True includes inactive objects, so tools already hidden are found as well. The list is kept
    // once it is not empty; renderers added later are not noticed.
    if (_tools.empty()) _tools = SearchRoot(animator).gameObject()->GetComponentsInChildren<platform::MeshRenderer>(true);
    for (const auto& renderer : _tools)
        if (renderer) renderer->gameObject()->SetActive(false);
}

void AnimatorExtension::ResetTriggers(platform::Animator& animator) {
    if (!animator.gameObject()->activeInHierarchy()) return;
    for (const platform::AnimatorControllerParameter& parameter : animator.parameters())
        if (parameter.type == platform::AnimatorControllerParameterType::Trigger) animator.ResetTrigger(parameter.name);
}

}  // namespace game
