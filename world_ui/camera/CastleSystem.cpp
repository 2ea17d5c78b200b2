/*
 * Forwards each new viewport centre to the castle view. The positions come from
 * CameraPositionSystem, which replaces the centre after moving the camera.
 */
#include "world_ui/camera/CastleSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/InputMatcher.h"
#include "platform/scene/Object.h"
#include "world/buildings/ICastleView.h"

namespace game {

CastleSystem::CastleSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::CenterViewPortPosition())),
      _contexts(std::move(contexts)) {}

// The castle test lets Execute read castle() without asking again; what remains to check there is
// whether the handle still gives a view.
bool CastleSystem::Filter(InputEntity* entity) { return entity->hasCenterViewPortPosition() && _contexts->world()->hasCastle(); }

void CastleSystem::Execute(std::vector<InputEntity*>& entities) {
    ICastleView* view = _contexts->world()->castle()->value.Get();
    if (!view) return;
    for (InputEntity* entity : entities) view->OnCameraPositionChange(entity->centerViewPortPosition()->value);
}

}  // namespace game
