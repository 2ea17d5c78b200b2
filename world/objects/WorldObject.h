#pragma once
// The base of every location object that game logic finds by name: it registers a world entity
// carrying its ID and its scene object while the scene object lives. Buildings, decorations and
// interactive objects derive from it.

#include <any>
#include <string>

#include "core/Fwd.h"
#include "platform/base/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/scene/Component.h"
#include "services/startup/Injectable.h"

namespace game {

class WorldObject : public platform::Behaviour, public IInjectable {
public:
    WorldObject() = default;
    WorldObject(const WorldObject& o) : Behaviour(o), item(o.item) {}

    // The object's ID; when empty at injection it becomes parent name + "/" + own name.
    std::string item;

    const std::string& ID() const noexcept { return item; }
    void set_ID(std::string value) { item = std::move(value); }
    // None before injection and after Kill.
    WorldEntity* Entity() const noexcept { return entity; }

    // Creates the world entity with ID and View; a second call before Kill changes nothing.
    void Inject(platform::Ref<Contexts> contexts) override;
    // Destroys the entity and forgets it.
    void Kill() override;
    virtual void DoOnDestroy() {}
    virtual void DoAwake() {}
    // Restores the object from its saved record; the base keeps nothing.
    virtual void ApplyData(const std::any& data) { (void)data; }
    // The box the camera frames: the object's position with zero size, grown over the renderers
    // of the object and of its active children, centred on the mean of their centres.
    virtual platform::Bounds GetBounds() const;

    // Injects with the shared contexts, then DoAwake.
    void Awake() override;
    // Kill, then DoOnDestroy.
    void OnDestroy() override;

protected:
    WorldEntity* entity = nullptr;

private:
    // Tells our entity from a later one reusing the same slot after the context was reset.
    int entityCreationIndex_ = -1;
};

}  // namespace game
