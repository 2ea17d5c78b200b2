#pragma once
// A spot characters walk to when idle or when the player taps it. It registers while enabled:
// on the entity of a world object on the same scene object when there is one, else on an
// entity of its own.

#include <string>
#include <vector>

#include "core/Fwd.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "services/startup/Injectable.h"
#include "world/objects/GameLocation.h"
#include "world/objects/ISequencer.h"

namespace game {

class IdleObject : public platform::Behaviour, public IInjectable, public ISequencer {
public:
    IdleObject() = default;
    IdleObject(const IdleObject& o)
        : Behaviour(o), item(o.item), point(o.point), _location(o._location), sequence(o.sequence),
          _isNeedAnimationOnClick(o._isNeedAnimationOnClick) {}

    // When empty on its own entity, it becomes parent name + "_" + own name.
    std::string item;
    // A navigation point's name; empty means the object's own position.
    std::string point;
    GameLocation _location = GameLocation::None;
    // Sequencer texts to play at the spot.
    std::vector<std::string> sequence;
    bool _isNeedAnimationOnClick = true;

    bool IsNeedAnimationOnClick() const noexcept { return _isNeedAnimationOnClick; }
    const std::string& Point() const noexcept { return point; }
    GameLocation Location() const noexcept { return _location; }
    // One element drawn from the logic's seeded stream; "" without a draw when there is none.
    std::string Sequence() const;
    // The own scene object and the first text, or "".
    std::string GetSequence(platform::Handle<platform::GameObject>& subject) override;

    // Its own entity, or none while it lives on a world object's entity (or is not registered).
    WorldEntity* Entity() const noexcept { return _entity; }

    void Inject(platform::Ref<Contexts> contexts) override;
    void Kill() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    WorldEntity* _entity = nullptr;
    int entityCreationIndex_ = -1;
};

}  // namespace game
