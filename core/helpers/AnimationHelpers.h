#pragma once
// Animator-state behaviours that show and hide tool objects while an animator is in a state,
// and the trigger reset for animators.

#include <string>
#include <vector>

#include "platform/loop/Routine.h"
#include "platform/render/Animator.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class MeshRenderer;
}  // namespace platform

namespace game {

// Shows the tool named `_toolName` (found under the animator's parent) `_delayShow` seconds
// after the state is entered; leaving the state first cancels the show and hides the tool.
class StateMachineToolActivator final : public platform::StateMachineBehaviour {
public:
    // Designer values.
    float _delayShow = 0.26f;
    std::string _toolName;
    std::string _duplicateAnimatorState;

    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& stateInfo,
                      int32_t layerIndex) override;
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& stateInfo,
                     int32_t layerIndex) override;

    const platform::Handle<platform::GameObject>& tool() const noexcept { return _tool; }

private:
    platform::Routine Show();

    platform::Handle<platform::GameObject> _tool;
    platform::Coroutine _showCoroutine;
};

// Hides every mesh renderer's object under the animator's parent when the state is entered.
class StateMachineToolDeActivator final : public platform::StateMachineBehaviour {
public:
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& stateInfo,
                      int32_t layerIndex) override;

private:
    std::vector<platform::Handle<platform::MeshRenderer>> _tools;
};

namespace AnimatorExtension {
// Resets every trigger parameter, only while the animator's object is active in the hierarchy.
void ResetTriggers(platform::Animator& animator);
}  // namespace AnimatorExtension

}  // namespace game
