/*
 * A change in the important-action sources wakes the system, which reads the resulting state once
 * and applies it to the whole group of indicator views. The entities that woke it are not looked
 * at, since the state is read from the context. ViewOf finds the live view behind an entity, and
 * Hide or Show acts on it. IndicatorActivator takes the same path for a single entity, but without
 * leaving out decorations.
 */
#include "world/objects/IndicatorToggleSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/GameUIMatcher.h"
#include "core/generated/MetaDataMatcher.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/QuestHintArrow.h"
#include "ui/indicators/IndicatorView.h"

namespace game {

// The base is initialised first and reads contexts before the member takes it over by move.
IndicatorToggleSystem::IndicatorToggleSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->metaData()->CreateCollector({MetaDataMatcher::ImportantActionSources().Added()})),
      _contexts(std::move(contexts)) {}

bool IndicatorToggleSystem::Filter(MetaDataEntity*) { return true; }

void IndicatorToggleSystem::Execute(std::vector<MetaDataEntity*>&) {
    const bool important = _contexts->metaData()->IsImportantAction();
    _contexts->gameUI()->GetGroup(GameUIMatcher::IndicatorView())->GetEntities(_buffer);
    for (GameUIEntity* entity : _buffer) {
        // Handling an earlier entity may have removed this one's view while the copied list still
        // holds the entity.
        if (!entity->hasIndicatorView()) continue;
        IndicatorView* view = ViewOf(entity);
        if (!view || view->GetIndicatorType() == IndicatorType::Decoration) continue;
        if (important)
            Hide(*view);
        else
            Show(*view);
    }
}

void IndicatorToggleSystem::IndicatorActivator(GameUIEntity* entity, bool disable) {
    IndicatorView* view = entity && entity->hasIndicatorView() ? ViewOf(entity) : nullptr;
    if (!view) return;
    if (disable)
        Hide(*view);
    else
        Show(*view);
}

IndicatorView* IndicatorToggleSystem::ViewOf(GameUIEntity* entity) {
    // The result is null for a view that is gone and for one of another type; both give the same
    // warning.
    auto* view = dynamic_cast<IndicatorView*>(entity->indicatorView()->value.Get());
    if (!view) platform::Debug::LogWarning("indicatorView is null");
    return view;
}

void IndicatorToggleSystem::Hide(IndicatorView& view) {
    if (!view.CanHide()) return;
    view.Hide(nullptr);
    // Being static, this has no _contexts to use and goes through the shared instance, which may
    // be absent.
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasGlobalUI()) return;
    auto* globalUI = dynamic_cast<GlobalUI*>(contexts->gameUI()->globalUI()->value.Get());
    // An arrow never made has nothing to hide; asking for it would make one.
    if (!globalUI || !globalUI->_questHintArrow) return;
    if (platform::Handle<QuestHintArrow> arrow = globalUI->_questHintArrow->GetComponent<QuestHintArrow>()) arrow->Hide();
}

// Does not bring back the quest hint arrow that Hide put away.
void IndicatorToggleSystem::Show(IndicatorView& view) { view.Show(nullptr); }

}  // namespace game
