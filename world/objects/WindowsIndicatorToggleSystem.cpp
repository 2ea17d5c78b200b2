/*
 * Wakes on changes of the ImportantWindow component and then sets the visibility of the indicator
 * views in one pass. The state is read from the entity as it is when Execute runs, not from the
 * change that triggered it, and the hiding and showing go through the static helpers of
 * IndicatorToggleSystem.
 */
#include "world/objects/WindowsIndicatorToggleSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/generated/GameUIMatcher.h"
#include "ui/indicators/IndicatorView.h"
#include "world/objects/IndicatorToggleSystem.h"

namespace game {

WindowsIndicatorToggleSystem::WindowsIndicatorToggleSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->gameUI()->CreateCollector({GameUIMatcher::ImportantWindow().AddedOrRemoved()})),
      _contexts(std::move(contexts)) {}

bool WindowsIndicatorToggleSystem::Filter(GameUIEntity*) { return true; }

void WindowsIndicatorToggleSystem::Execute(std::vector<GameUIEntity*>& entities) {
    // The window state is replaced, never removed; a removal alone leaves nothing to read.
    GameUIEntity* source = entities.front();
    if (!source->hasImportantWindow()) return;
    const bool important = source->importantWindow()->importantWindow;
    const IndicatorType exceptType = source->importantWindow()->exceptType;
    _contexts->gameUI()->GetGroup(GameUIMatcher::IndicatorView())->GetEntities(_buffer);
    for (GameUIEntity* entity : _buffer) {
        if (!entity->hasIndicatorView()) continue;
        IndicatorView* view = IndicatorToggleSystem::ViewOf(entity);
        if (!view) continue;
        const bool excepted = exceptType != IndicatorType::None && exceptType == view->GetIndicatorType();
        // While the window is important, views of exceptType get hide = false and the others true;
        // when it is not, the two swap. An exceptType of None excepts nothing.
        const bool hide = excepted ? !important : important;
        if (hide)
            IndicatorToggleSystem::Hide(*view);
        else
            IndicatorToggleSystem::Show(*view);
    }
}

}  // namespace game
