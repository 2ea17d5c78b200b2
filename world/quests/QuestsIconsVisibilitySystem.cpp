/*
 * Sets every quest icon's visibility from the current important-action state, once at construction
 * and again whenever the collector reports a change of the action's sources.
 */
#include "world/quests/QuestsIconsVisibilitySystem.h"

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataMatcher.h"
#include "platform/base/Exception.h"
#include "platform/scene/GameObject.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<MetaDataEntity>> SourcesCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->metaData()->CreateCollector({MetaDataMatcher::ImportantActionSources().Added()});
}

}  // namespace

// The icon group is taken through _contexts, so that member must be initialized before _icons.
QuestsIconsVisibilitySystem::QuestsIconsVisibilitySystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(SourcesCollector(contexts)),
      _contexts(std::move(contexts)),
      _icons(_contexts->metaData()->GetGroup(MetaDataMatcher::QuestIcon())) {
    UpdateIcons();
}

// Which entity changed does not matter, since UpdateIcons reads the state from the context.
bool QuestsIconsVisibilitySystem::Filter(MetaDataEntity*) { return true; }

void QuestsIconsVisibilitySystem::Execute(std::vector<MetaDataEntity*>&) { UpdateIcons(); }

void QuestsIconsVisibilitySystem::UpdateIcons() {
    const bool visible = !_contexts->metaData()->IsImportantAction();
    // An entity can keep its icon component after the object is gone, hence the null check.
    for (MetaDataEntity* quest : _icons->GetEntities())
        if (platform::GameObject* icon = quest->questIcon()->value.Get()) icon->SetActive(visible);
}

}  // namespace game
