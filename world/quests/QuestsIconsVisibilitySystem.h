#pragma once
// Hides the quest icons while an important action runs and shows them again afterwards.

#include <vector>

#include "core/generated/MetaDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class QuestsIconsVisibilitySystem : public platform::ecs::ReactiveSystem<MetaDataEntity> {
public:
    explicit QuestsIconsVisibilitySystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(MetaDataEntity* entity) override;
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    void UpdateIcons();

    platform::Ref<Contexts> _contexts;
    platform::ecs::Group<MetaDataEntity>* _icons = nullptr;
};

}  // namespace game
