#pragma once
// Hides the world indicators while an important action runs and shows them again when the last
// one ends. Decoration indicators are left as they are: decoration mode runs as such an action
// and needs them. The hide and show of one indicator are shared with the window toggle.

#include <vector>

#include "core/generated/GameUIEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class IndicatorView;

class IndicatorToggleSystem : public platform::ecs::ReactiveSystem<MetaDataEntity> {
public:
    explicit IndicatorToggleSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    // Hides when `disable` is set, shows otherwise; logs and skips an entity whose view is gone.
    static void IndicatorActivator(GameUIEntity* entity, bool disable);
    // The live view of an indicator entity, or null, logged.
    static IndicatorView* ViewOf(GameUIEntity* entity);
    // Only a view that can hide hides; the quest hint arrow goes with it.
    static void Hide(IndicatorView& view);
    static void Show(IndicatorView& view);

protected:
    bool Filter(MetaDataEntity* entity) override;
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
    // Show and hide may add or remove entities of the group; the pass runs over a copy.
    std::vector<GameUIEntity*> _buffer;
};

}  // namespace game
