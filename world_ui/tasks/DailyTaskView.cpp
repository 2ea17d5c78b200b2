/*
 * Shows one daily chore in the task window and takes the player to the place where it can be done.
 * SetTask stores the chore, and without one UpdateData does nothing. UpdateData fetches the
 * configuration and the common reward first, then hands over to the base refresh, so that the
 * overridden steps find them ready. Pressing the button closes the window with MoveToAction as the
 * after-hide handler, which picks a quest icon, a window, the shop or the core game by the chore's
 * action type. Timer ticks only rewrite the time label.
 */
#include "world_ui/tasks/DailyTaskView.h"

#include <optional>
#include <utility>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "ui/shop/ShopWindowController.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/StatisticData.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "core/meta/MetaDataTypes.h"
#include "core/ui/UIServices.h"
#include "platform/ecs/Group.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "services/config/RemoteConfigs.h"
#include "ui/config/ObjectView.h"
#include "ui/indicators/IndicatorView.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/tasks/ResourceElement.h"
#include "activities/TaskActivityModels.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

namespace {

// The quest type a chore of this action is done in; none takes whichever quest comes last.
std::optional<QuestType> QuestTypeFor(ActionType type) {
    switch (type) {
        case ActionType::CompleteSimpleQuest: return QuestType::Plot;
        case ActionType::HealImp: return QuestType::Injury;
        case ActionType::DecorationOpened:
        case ActionType::CompleteDecorationQuest: return QuestType::Work;
        default: return std::nullopt;
    }
}

}  // namespace

DailyTaskView::DailyTaskView(std::string name) : PlotTaskView(std::move(name)) {}

// Defined here, where DailyTaskTrackable is complete, because unique_ptr needs the full type to
// delete the chore.
DailyTaskView::~DailyTaskView() = default;

void DailyTaskView::SetTask(DailyTaskTrackable task) { _task = std::make_unique<DailyTaskTrackable>(std::move(task)); }

void DailyTaskView::UpdateData() {
    if (!_task) return;
    platform::Ref<IDailyTasksConfig> config;
    // A failed lookup keeps the configuration from an earlier refresh.
    if (RemoteConfigs::TryGetConfigByType(ConfigType::DailyTasks, config)) _config = config;
    // The reward belongs to the whole day, so it is computed from the saved day and not from this
    // chore; without a saved day, rewards stays as it was.
    if (const TrackableConfig* saved = TrackableConfig::Saved(*contexts); _config && saved && saved->DailyTasks)
        rewards = _config->GetCommonReward(*saved->DailyTasks);
    PlotTaskView::UpdateData();
}

void DailyTaskView::UpdateEmotion() {
    if (!_task || !_config || !elements.Character) return;
    if (platform::Ref<platform::Sprite> portrait = _config->CharacterIconBig(_task->Character))
        elements.Character->sprite = std::move(portrait);
}

void DailyTaskView::UpdateHeader() {
    if (!_task || !elements.Header) return;
    elements.Header->set_text(LocalizationHelper::GetStringByToken(CharacterHeaderPrefix + _task->Character));
}

void DailyTaskView::UpdatePosition() {
    if (!_task) return;
    CharacterEntity* character = contexts->character()->ById(_task->Character);
    if (!character || !character->hasView()) return;
    ObjectView* view = character->view()->view.Get();
    // The camera stays put unless the character's object is active in the scene, not just present.
    if (!view || !view->gameObject()->activeInHierarchy()) return;
    MoveCameraToTarget(view->transform()->position());
}

void DailyTaskView::SetDailyElementActive(bool value) {
    if (elements.DailyTaskRequieredItem) elements.DailyTaskRequieredItem->gameObject()->SetActive(value);
}

void DailyTaskView::UpdateConditions() {
    // The ordinary requirement slots are cleared before the task check, so a direct call hides
    // them even when there is no chore.
    for (const platform::Handle<RequiredElement>& slot : elements.RequieredItems)
        if (slot) slot->gameObject()->SetActive(false);
    if (!_task) return;
    SetDailyElementActive(true);
    DailyTaskRequirementElement* line = elements.DailyTaskRequieredItem.Get();
    if (!line || !_config || !_config->CharacterIcon(_task->Character)) return;
    if (line->TitleTextElement) line->TitleTextElement->set_text(_config->GetDescription(_task->Character, _task->ID));
    if (line->CountTextElement) line->CountTextElement->set_text(GetProgress());
}

std::string DailyTaskView::GetProgress() const {
    if (!_task) return {};
    PlayerDataContext& playerData = *contexts->playerData();
    if (!playerData.hasStatisticData() || !playerData.statisticData()->value) return {};
    // Progress is looked up by both action type and chore id; no entry yields an empty string, so
    // the count label is blanked rather than left with an older value.
    const CollectorActionParams* entry = playerData.statisticData()->value->FindEntry(_task->Type, _task->ID);
    return entry ? entry->GetProgress() : std::string();
}

void DailyTaskView::UpdateButtonBuy() {
    if (elements.CompleteButton) elements.CompleteButton->SetVariant(TaskCompleteButtonVariant::Buy);
}

void DailyTaskView::OnEnable() {
    ATaskView::OnEnable();
    // ATaskView::OnEnable has already refreshed, but UpdateData stops early without a chore; this
    // shows the row in that case too.
    SetDailyElementActive(true);
}

void DailyTaskView::OnDisable() {
    PlotTaskView::OnDisable();
    SetDailyElementActive(false);
}

void DailyTaskView::OnTimerUpdate(Cooldown& timer) {
    DailyTaskRequirementElement* line = elements.DailyTaskRequieredItem.Get();
    if (line && line->TimeTextElement) line->TimeTextElement->set_text(timer.ToString());
}

// The handler type belongs to PlotTaskView, so the member pointer is cast to it; MoveToAction
// repeats the same cast so that RemoveAfterHide is given the same handler.
void DailyTaskView::OnComplete() { CloseWithAfterHide(static_cast<void (PlotTaskView::*)()>(&DailyTaskView::MoveToAction)); }

bool DailyTaskView::HasBoxOnLocation(const FindBoxTrackableData& data) { return data.HasBoxOnLocation(); }

void DailyTaskView::ClickQuestFor(ActionType type) {
    const std::optional<QuestType> wanted = QuestTypeFor(type);
    MetaDataEntity* taken = nullptr;
    for (MetaDataEntity* quest : contexts->metaData()->GetGroup(MetaDataMatcher::QuestName())->GetEntities()) {
        // The variable follows the loop, so with no match it ends on the last quest. For quests of
        // type Plot, Injury and Work in that order, HealImp stops at Injury, while CoinsUsed has
        // no wanted type and ends on Work. An empty group leaves it null.
        taken = quest;
        if (wanted && quest->hasQuestType() && quest->questType()->value == *wanted) break;
    }
    if (!taken || !taken->hasQuestIcon() || !taken->questIcon()->value) return;
    if (platform::Handle<IndicatorView> indicator = taken->questIcon()->value->GetComponent<IndicatorView>())
        indicator->Click();
}

void DailyTaskView::MoveToAction() {
    // Removes itself first, so no return below leaves the handler behind for the next time the
    // window hides.
    RemoveAfterHide(static_cast<void (PlotTaskView::*)()>(&DailyTaskView::MoveToAction));
    if (!_task) return;
    const ActionType type = _task->Type;
    const int32_t number = static_cast<int32_t>(type);
    switch (type) {
        case ActionType::CompleteQuest:
        case ActionType::LevelUp:
        case ActionType::DecorationOpened:
        case ActionType::HealImp:
        case ActionType::CompleteDecorationQuest:
        case ActionType::CompleteSimpleQuest:
        case ActionType::CoinsUsed:
            ClickQuestFor(type);
            return;
        case ActionType::OpenChest: {
            const TrackableConfig* saved = TrackableConfig::Saved(*contexts);
            const bool hasBox = saved && saved->FindBox && HasBoxOnLocation(*saved->FindBox);
            if (hasBox)
                if (IWindowsController* windows = ContextsFlags::Windows(*contexts))
                    windows->Show(WindowType::FindBox, nullptr, WindowSource::Default);
            return;
        }
        case ActionType::UpdateRating:
        case ActionType::CompleteRating:
            if (IWindowsController* windows = ContextsFlags::Windows(*contexts))
                windows->Show(
                    WindowType::NotebookWindow,
                    [](IWindow* shown) {
                        if (auto* notebook = dynamic_cast<NotebookWindow*>(shown)) notebook->SetActiveTab(RatingsTab);
                    },
                    WindowSource::Default);
            return;
        case ActionType::GemsUsed:
        case ActionType::BuyPromo:
            ShopWindowController::OpenShopWindow(ResourceType::Gem, nullptr, WindowSource::Default);
            return;
        // Listed so that it never reaches the range test in default.
        case ActionType::ChangeDecoration:
            return;
        default:
            // Both ends count: an unlisted type numbered 3 or 27 starts the core game, while 2 or
            // 28 does nothing. Types with their own case above never get here, whatever their
            // number.
            if (number >= 3 && number <= 27) ContextsFlags::StartCoreGame(*contexts);
            return;
    }
}

}  // namespace game
