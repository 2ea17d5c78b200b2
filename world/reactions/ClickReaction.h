#pragma once
// What the player's character does after a tap on the world: talk to a tapped idle character,
// go and use a tapped idle spot, or walk (or fly) to the tapped place. A plain move does not
// finish by itself: it stays the player's reaction until the next tap or another reaction.

#include <string>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "world/reactions/SequencerReaction.h"

namespace platform {
class GameObject;
}

namespace game {

class CharacterEntity;
class Contexts;
class IdleObject;

class ClickReaction : public SequencerReaction {
public:
    using Action = platform::Delegate<void()>;

    // Spots under the tapped object farther than this from the tap do not compete on distance.
    static constexpr float MaxIdleDistance = 10.0f;
    // How far from the tap the nearest point on the mesh may lie.
    static constexpr float NavMeshSearchDistance = 2.0f;
    static constexpr float HintCloseSeconds = 1.5f;
    static constexpr float ClickScaleSeconds = 0.3f;
    static constexpr float ClickScaleY = 1.015f;
    static constexpr int32_t ArrivalAngle = 180;
    static constexpr int32_t ClickSoundCount = 6;
    static constexpr const char* InaccessibleToken = "gui/Inaccessible";

    ClickReaction(CharacterEntity* activeCharacter, platform::Vector3 targetPosition,
                  platform::Handle<platform::GameObject> targetObject);

    bool TryToDialogue();
    bool TryIdleTarget(platform::Vector3& position, Action& action);
    bool CharacterMove(const platform::Handle<platform::GameObject>& targetObject, platform::Vector3 destination,
                       Action callback);

    platform::Vector3 TargetPosition() const noexcept { return _targetPosition; }
    bool IsOnlyMovement() const noexcept { return _isOnlyMovement; }
    bool Finished() const noexcept { return finished; }

protected:
    void StartReaction(const std::string& who) override;
    void OnFinish() override;
    void StopReaction() override;

private:
    bool PlayerAlive() const;
    void Bark(const std::string& token) const;

    platform::Vector3 _targetPosition;
    platform::Handle<platform::GameObject> _targetObject;
    CharacterEntity* _activeCharacter = nullptr;
    int activeCreationIndex_ = -1;
    // Not owned: the reaction lives in a component of these very contexts, so a strong
    // reference would keep them alive for ever.
    Contexts* _contexts = nullptr;
    bool finished = false;
    bool _isOnlyMovement = false;
};

}  // namespace game
