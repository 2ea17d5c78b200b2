#pragma once
// Keeps the notebook's card collection: opens the parts and cards that rewards bring, marks the
// cards whose gem was taken, and writes the whole record back to the store on every change of
// the player data's Collection. Each scene loop has its own instance, which reads the store again
// whenever it is activated.

#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "core/resources/CardSaveData.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class CollectionSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity>,
                         public platform::ecs::IInitializeSystem {
public:
    explicit CollectionSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;
    // Reads the store again when the system was deactivated since it last read it.
    void Activate() override;
    void Deactivate() override;
    void Initialize() override;
    // Marks the received part collected, and the card complete on its fourth part.
    void OpenCard(PlayerDataEntity& entity);

    const CardSaveData& CurrentData() const noexcept { return _currentData; }

protected:
    bool Filter(PlayerDataEntity* entity) override {
        (void)entity;
        return true;
    }
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    void CreateStatistic(ActionType type);

    platform::Ref<Contexts> _contexts;
    CardSaveData _currentData;
    bool _isRead = false;
};

}  // namespace game
