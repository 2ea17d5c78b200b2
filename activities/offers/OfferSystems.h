#pragma once
// The systems that tie the offers to the frame loop: the scheduler run once everything it needs
// is there, the start triggers fired by statistic actions, the behaviours started and completed
// by status changes, and the welcome window re-shown after its view cooldown.

#include <vector>

#include "core/generated/OffersEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

namespace OffersSystems {
// The configuration, the refreshed store products and the live offers are all there.
bool IsReady(Contexts& contexts);
}  // namespace OffersSystems

// Runs the scheduler at its initialisation, when the location's systems come back after a board
// scene, and once per frame in which the configuration, the store products or the live offers
// change, each time only when everything is there.
class InitializeOffersSystem : public platform::ecs::ReactiveSystem<OffersEntity>,
                               public platform::ecs::IInitializeSystem {
public:
    explicit InitializeOffersSystem(platform::Ref<Contexts> contexts);
    using ReactiveSystem::Execute;
    void Initialize() override;
    void Activate() override;

protected:
    bool Filter(OffersEntity* entity) override;
    void Execute(std::vector<OffersEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

// A statistic action of an offer's trigger type (and parameter, when it names one) marks the
// offer triggered and starts it when its conditions hold. Actions before the offers are ready
// are not replayed.
class OfferActionSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity> {
public:
    explicit OfferActionSystem(platform::Ref<Contexts> contexts);
    using ReactiveSystem::Execute;

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

// A status of NeedStart or Started makes the behaviour when there is none (first start for
// NeedStart, then start) and stores Started in the record; any other status completes and
// removes a present behaviour.
class OffersStatusSystem : public platform::ecs::ReactiveSystem<OffersEntity> {
public:
    explicit OffersStatusSystem(platform::Ref<Contexts> contexts);
    using ReactiveSystem::Execute;

protected:
    bool Filter(OffersEntity* entity) override;
    void Execute(std::vector<OffersEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

// A running offer whose window was last shown more than its view cooldown ago shows it again.
class OfferForceOpenSystem : public platform::ecs::ReactiveSystem<OffersEntity> {
public:
    explicit OfferForceOpenSystem(platform::Ref<Contexts> contexts);
    using ReactiveSystem::Execute;

protected:
    bool Filter(OffersEntity* entity) override;
    void Execute(std::vector<OffersEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
