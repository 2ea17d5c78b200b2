/*
 * Brings the window and the castle in line with the decoration mode flag. Execute reads the flag's
 * present value and not the entities it is given, so a mode switched on and off again within one
 * batch ends as off.
 */
#include "world/buildings/DecorationModeSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/WorldContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/WorldMatcher.h"
#include "core/ui/UIServices.h"
#include "platform/scene/Object.h"
#include "world/buildings/ICastleView.h"

namespace game {

DecorationModeSystem::DecorationModeSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->world()->CreateCollector({WorldMatcher::DecorationMode().AddedOrRemoved()})),
      _contexts(std::move(contexts)) {}

// Without a castle the whole change is dropped, the window included.
bool DecorationModeSystem::Filter(WorldEntity*) { return _contexts->world()->hasCastle(); }

void DecorationModeSystem::Execute(std::vector<WorldEntity*>&) {
    WorldContext& world = *_contexts->world();
    // The view may be null even when the castle component exists; the window is still shown then.
    ICastleView* castle = world.hasCastle() ? world.castle()->value.Get() : nullptr;
    if (world.isDecorationMode()) {
        if (IWindowsController* windows = ContextsFlags::Windows(*_contexts))
            windows->Show(WindowType::DecorationStateWindow, nullptr, WindowSource::Default);
        if (castle) castle->DecorationOn();
    } else if (castle) {
        castle->DecorationOff();
    }
}

}  // namespace game
