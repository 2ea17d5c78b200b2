#pragma once
// Runs a decoration's choice by the signals on its world entity: Start opens the window on the
// saved variant, DecorationState previews, Set keeps the variant (the first choice plays its
// set look and waits for Finish), Cancel goes back, Finish closes. Signals of several entities
// in one frame are kept in arrival order and handled one a frame; a Start that finds a choice
// open waits until it has closed, without holding back the signals behind it.

#include <deque>
#include <string>

#include "core/generated/WorldEntity.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "world/buildings/DecorationPriceConfig.h"

namespace game {

class Contexts;

class DecorationsControlSystem : public platform::ecs::ReactiveSystem<WorldEntity>,
                                 public platform::ecs::IInitializeSystem {
public:
    explicit DecorationsControlSystem(platform::Ref<Contexts> contexts);
    ~DecorationsControlSystem() override;

    void Initialize() override;
    // Collects, then handles at most one queued entity.
    void Execute() override;

    void ShowPopup(const std::string& id, DecorationSource source, platform::Delegate<void()> onComplete);
    void ClosePopup();
    void HideUI();
    void Window_OnHiddenAction();
    void CheckDecorationsStatistic();

    bool IsActive() const noexcept { return _isActive; }
    size_t Pending() const noexcept { return _queue.size(); }

protected:
    bool Filter(WorldEntity* entity) override;
    void Execute(std::vector<WorldEntity*>& entities) override;

private:
    // False when the entity must wait (a Start while a choice is open).
    bool Handle(WorldEntity* entity);
    void Release(WorldEntity* entity);

    platform::Ref<Contexts> _contexts;
    game::BuildingState _lastState = game::BuildingState::Destroyed;
    game::BuildingState _currentState = game::BuildingState::Destroyed;
    bool _isActive = false;
    DecorationSource _source = DecorationSource::None;
    platform::Ref<DecorationPriceConfig::DecorationPricesConfigData> _config;
    std::deque<WorldEntity*> _queue;
    platform::Delegate<void()> _hiddenHandler;
};

}  // namespace game
