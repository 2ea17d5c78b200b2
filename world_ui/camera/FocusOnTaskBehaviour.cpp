#include "world_ui/camera/FocusOnTaskBehaviour.h"

#include <string>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/ui/UIServices.h"
#include "platform/loop/Routine.h"
#include "platform/scene/GameObject.h"
#include "ui/indicators/IndicatorView.h"
#include "world/quests/QuestHelper.h"
#include "world_ui/camera/FocusSupport.h"

namespace game {

namespace {

// The quest is looked up by name at every step: its entity may be destroyed, and reused for
// another quest, while the routine waits.
platform::Routine OpenTask(float delay, std::string questName) {
    co_yield platform::WaitForSeconds{delay};
    Contexts& contexts = *Contexts::sharedInstance();
    MetaDataEntity* quest = nullptr;
    if (!QuestHelper::GetQuestEntity(questName, quest)) co_return;
    if (!FocusSupport::InActiveLocation(contexts, quest)) {
        if (IWindowsController* windows = FocusSupport::Windows(contexts))
            windows->Show(WindowType::NotebookWindow, nullptr, WindowSource::Default);
        co_return;
    }
    bool waited = false;
    while (!quest->hasQuestIcon()) {
        waited = true;
        co_yield platform::WaitForSeconds{FocusOnTaskBehaviour::IconWaitSeconds};
        // The marker comes only while the quest stands in the location being played; once the
        // quest is gone or the player has moved on, waiting would never end.
        if (!QuestHelper::GetQuestEntity(questName, quest) || !FocusSupport::InActiveLocation(contexts, quest))
            co_return;
    }
    if (waited && ActivitiesHelper::HasBlockedConditions()) co_return;
    IWindowsController* windows = FocusSupport::Windows(contexts);
    if (!windows) co_return;
    platform::Handle<platform::GameObject> icon = quest->questIcon()->value;
    windows->Show(
        WindowType::TaskWindow,
        [icon](IWindow* window) {
            platform::GameObject* iconObject = icon.Get();
            if (!iconObject) return;
            if (platform::Handle<IndicatorView> indicator = iconObject->GetComponent<IndicatorView>())
                indicator->OnWindowShownFromSource(window);
        },
        WindowSource::Default);
}

}  // namespace

void FocusOnTaskBehaviour::Focus() {
    Contexts& contexts = *Contexts::sharedInstance();
    MetaDataContext& metaData = *contexts.metaData();
    const float delay = FocusSupport::BehaviourDelay(contexts);
    std::string questName = metaData.hasFocus() ? metaData.focus()->value : std::string();
    if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StartCoroutine(OpenTask(delay, std::move(questName)));
}

}  // namespace game
