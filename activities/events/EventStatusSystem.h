#pragma once
// The timed events' status machine: announcement, start, finish and release of each event on the
// server's clock, its HUD button and its countdowns. A new instance comes with every location
// scene; the countdowns are class-wide, so a later instance replaces the timers of an earlier one.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/generated/OffersEntity.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class EventStatusSystem : public platform::ecs::ReactiveSystem<OffersEntity> {
public:
    explicit EventStatusSystem(platform::Ref<Contexts> contexts);
    using ReactiveSystem::Execute;

    // The formatted time left, on every countdown tick. Class-wide: it resets with the runtime,
    // and a listener must leave it before it is destroyed.
    static platform::Event<const std::string&>& TimerUpdate();
    // A countdown runs for the event.
    static bool HasTimer(uint64_t id);

    // Back from a board scene: collects again and refreshes the HUD mark.
    void Activate() override;

protected:
    bool Filter(OffersEntity* entity) override;
    void Execute(std::vector<OffersEntity*>& entities) override;

private:
    void CheckData(OffersEntity* entity);
    void Release(OffersEntity* entity);

    platform::Ref<Contexts> _contexts;
    // The event entities this instance has evaluated.
    std::unordered_map<uint64_t, OffersEntity*> _events;
};

}  // namespace game
