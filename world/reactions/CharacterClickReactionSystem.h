#pragma once
// Turns a tap on the world into a click reaction of the player's character: one finger only, a
// touch that ended within a few pixels of where it began, on a scene object outside the UI, with
// no window open, nothing loading and no important action under way.

#include <vector>

#include "core/generated/InputEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
}

namespace game {

class CharacterEntity;
class Contexts;

class CharacterClickReactionSystem : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    // Screen pixels between touch start and touch end that still count as a tap.
    static constexpr float MaxTapDelta = 5.0f;

    explicit CharacterClickReactionSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    bool CanMakeReaction(InputEntity* input) const;
    bool IsTap(InputEntity* input) const;

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    platform::Camera* SceneCamera();

    CharacterEntity* _activeCharacter = nullptr;
    platform::Handle<platform::Camera> _camera;
    platform::Ref<Contexts> _contexts;
    float _maxDelta = MaxTapDelta;
};

}  // namespace game
