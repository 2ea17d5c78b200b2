/*
 * Shows one quest on a pooled card and acts on its button. SetData fills in the picture, title,
 * colours and required resources, and Disable drops the listeners, the condition and any pending
 * trip before the card is used again. A press opens the quest's task window when the player is
 * already at its scene; otherwise it looks for a passage there, closes the notebook and travels
 * once the window reports that it is hidden. _nextScene and _travelPending carry the trip between
 * those two steps, and it needs the window given by SetWindow.
 */
#include "world_ui/notebook/NotebookTaskItem.h"

#include <cmath>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/MetaDataEntity.h"
#include "core/helpers/AddressablesHelper.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "platform/ui/Widgets.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/tasks/TaskButton.h"

namespace game {

namespace {

using platform::SetShown;

// Callers treat an empty result as a field that is not set and keep the template's look for it.
std::string QuestField(const std::string& quest, const char* field) {
    return platform::dialogue::DialogueManager::Instance().lua().GetQuestField(quest, field).asString();
}

}  // namespace

// A copy takes the widgets and colours but not the quest, the window, the remembered template look
// or a pending trip, so it starts as a card without a quest.
NotebookTaskItem::NotebookTaskItem(const NotebookTaskItem& o)
    : Behaviour(o),
      taskBackground(o.taskBackground),
      completeButton(o.completeButton),
      taskImage(o.taskImage),
      taskTitle(o.taskTitle),
      requiredItemsRoot(o.requiredItemsRoot),
      resources(o.resources),
      defaultBackgroundColor(o.defaultBackgroundColor),
      defaultColor(o.defaultColor),
      backgrounds(o.backgrounds) {}

void NotebookTaskItem::Awake() { RememberTemplateLook(); }

void NotebookTaskItem::OnDestroy() { CancelTravel(); }

void NotebookTaskItem::RememberTemplateLook() {
    // The look is recorded once, by Awake or by the first SetData, whichever runs first. Recording
    // it again later would take a quest's picture and title for the template's.
    if (_templateLookKept) return;
    _templateLookKept = true;
    if (taskImage) _templateSprite = taskImage->sprite;
    if (taskTitle) _templateTitle = taskTitle->text();
}

void NotebookTaskItem::SetWindow(NotebookWindow* window) { _window = platform::Handle<NotebookWindow>(window); }

void NotebookTaskItem::SetData(const std::string& questName) {
    RememberTemplateLook();
    CancelTravel();
    _taskName = questName;
    // Disable clears this listener, so a card has to pass through Disable before it gets its next
    // quest; otherwise one press would run the handler twice.
    if (completeButton) completeButton->onClick.AddListener(platform::Bind(this, &NotebookTaskItem::OnCompleteButton));

    // A card drawn from the pool may still show its last quest's picture and title.
    const uint32_t request = ++_spriteRequest;
    if (taskImage) taskImage->sprite = _templateSprite;
    const std::string sprite = QuestField(questName, "Sprite");
    if (!sprite.empty()) {
        const platform::Handle<NotebookTaskItem> self(this);
        AddressablesHelper::LoadSprite(sprite, [self, request](const platform::Ref<platform::Sprite>& loaded) {
            NotebookTaskItem* card = self.Get();
            // The load may finish after the card is gone or has moved on to another quest. If this
            // request was number 5 and SetData has since raised the counter to 6, the late picture
            // is ignored. A failed load leaves the template's picture in place.
            if (!card || request != card->_spriteRequest || !card->taskImage || !loaded) return;
            card->taskImage->sprite = loaded;
        });
    }
    if (taskTitle) {
        const std::string title = QuestField(questName, "Display Name");
        taskTitle->set_text(title.empty() ? _templateTitle : LocalizationHelper::GetStringByToken(title));
    }

    _questType = QuestHelper::GetQuestType(questName);
    SetBackground(_questType);
    // SetQuestViewState reads _condition, so it has to be assigned before that call.
    _condition = QuestHelper::GetQuestCondition(questName);
    SetQuestViewState();
}

void NotebookTaskItem::SetBackground(QuestType type) {
    for (const TaskBackgroundWrapper& background : backgrounds) {
        if (background.type != type) continue;
        if (taskTitle) taskTitle->color = background.fontPresetColor;
        if (taskBackground) taskBackground->color = background.tabColor;
        return;
    }
    // The defaults are written out when no entry matches, because a reused card may still have its
    // last quest's colours.
    if (taskBackground) taskBackground->color = defaultBackgroundColor;
    if (taskTitle) taskTitle->color = defaultColor;
}

void NotebookTaskItem::SetQuestViewState() {
    // A quest without resources leaves requiredItemsRoot untouched; Disable hid it when the card
    // was last put back.
    if (_condition.resources.empty()) return;
    SetShown(requiredItemsRoot, true);
    // Every slot is hidden first, since a card that showed three resources and now needs one must
    // lose the other two.
    for (const NotebookResourceWrapper& wrapper : resources) {
        SetShown(wrapper.root, false);
        SetShown(wrapper.count.Get(), false);
    }
    Contexts* contexts = Contexts::sharedInstance().get();
    // The number of slots is fixed by the card, so with five required resources and three slots
    // only the first three are shown.
    const size_t shown = std::min(_condition.resources.size(), resources.size());
    for (size_t i = 0; i < shown; ++i) {
        const Resource& resource = _condition.resources[i];
        const NotebookResourceWrapper& wrapper = resources[i];
        SetShown(wrapper.root, true);
        if (contexts) {
            if (wrapper.icon) wrapper.icon->sprite = ContextsResources::ResourceIcon(contexts, resource);
            SetShown(wrapper.checker.Get(), ContextsResources::HasResources(*contexts, std::vector<Resource>{resource}));
        }
        // Amounts of 1 or 1.9 show no number, while 2 and above do. Truncation serves only this
        // test; the text is made from the full value.
        const double amount = std::trunc(resource.value);
        if (amount > 1.0 && wrapper.count) {
            SetShown(wrapper.count.Get(), true);
            wrapper.count->set_text(platform::ToString(resource.value));
        }
    }
}

void NotebookTaskItem::SetFindBoxInfo(const std::string& text) {
    if (taskTitle) taskTitle->set_text(taskTitle->text() + " " + text);
}

void NotebookTaskItem::OnCompleteButton() {
    // The notebook is already closing for this card's travel; a second press would travel twice.
    if (_travelPending) return;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    MetaDataEntity* entity = nullptr;
    if (!QuestHelper::GetQuestEntity(_taskName, entity) || !entity) return;
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return;
    const std::string scene = entity->hasQuestScene() ? entity->questScene()->value : std::string();
    PlayerDataContext& playerData = *contexts->playerData();
    // At the quest's own scene no trip is needed, and the return also skips the focus change at
    // the end.
    if (playerData.hasActiveLocation() && playerData.activeLocation()->value == scene) {
        OpenTaskWindow(entity);
        return;
    }
    InputContext& input = *contexts->input();
    const Meta::World::Land* land = input.hasLand() ? input.land()->value.Get() : nullptr;
    if (land) {
        // Only passages leading directly out of the current land are searched, so a scene farther
        // away starts no trip.
        for (const Meta::World::NextScene& passage : land->NextScenes) {
            if (passage.Scene != scene) continue;
            // Kept in a member because TravelOnHidden runs from the window's event and has no
            // access to this loop's passage.
            _nextScene = passage;
            if (NotebookWindow* window = _window.Get()) {
                // The location loads only once the notebook has finished hiding; subscribed first,
                // as a hide without animation finishes inside Close.
                CancelTravel();
                // Set before Close, which may run TravelOnHidden at once and clear the flag; set
                // afterwards, it would stay true and block later presses.
                _travelPending = true;
                window->OnHiddenAction += platform::Bind(this, &NotebookTaskItem::TravelOnHidden);
                window->Close();
            }
            break;
        }
    }
    // Reached with or without a passage, so the focus moves to the quest even when no trip begins.
    contexts->metaData()->ReplaceFocus(FocusTarget::Quest, _taskName);
}

void NotebookTaskItem::TravelOnHidden() {
    // Unsubscribing first keeps the next hide of the notebook from repeating the trip.
    CancelTravel();
    WorldHelper::ToNextScene(_nextScene);
}

void NotebookTaskItem::CancelTravel() {
    _travelPending = false;
    // The removal does not depend on _travelPending, so SetData, Disable and OnDestroy can call
    // this with no trip under way.
    if (NotebookWindow* window = _window.Get()) window->OnHiddenAction -= platform::Bind(this, &NotebookTaskItem::TravelOnHidden);
}

void NotebookTaskItem::OpenTaskWindow(MetaDataEntity* entity) {
    if (!entity || !entity->hasQuestIcon() || !entity->questIcon()->value) return;
    Contexts* contexts = Contexts::sharedInstance().get();
    // Hiding comes before the marker's click; the other way round, a window opened by the click
    // would be hidden with the rest.
    if (contexts)
        if (IWindowsController* windows = ContextsFlags::Windows(*contexts)) windows->HideAllWindows();
    if (platform::Handle<TaskButton> marker = entity->questIcon()->value->GetComponent<TaskButton>()) marker->Click();
}

void NotebookTaskItem::FindBoxFlow() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (contexts)
        if (IWindowsController* windows = ContextsFlags::Windows(*contexts)) windows->HideAllWindows();
}

void NotebookTaskItem::Enable() { gameObject()->SetActive(true); }

void NotebookTaskItem::Disable() {
    // A card put back in the pool no longer answers for a hide of the notebook.
    CancelTravel();
    if (completeButton) completeButton->onClick.RemoveAllListeners();
    _condition = QuestConditions{};
    gameObject()->SetActive(false);
    SetShown(requiredItemsRoot, false);
}

void NotebookTaskItem::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(taskBackground);
    remap.Remap(completeButton);
    remap.Remap(taskImage);
    remap.Remap(taskTitle);
    remap.Remap(requiredItemsRoot);
    // The handles inside each resource slot need remapping as much as the card's own fields, or a
    // copied card could go on changing the original's widgets.
    for (NotebookResourceWrapper& wrapper : resources) {
        remap.Remap(wrapper.root);
        remap.Remap(wrapper.icon);
        remap.Remap(wrapper.checker);
        remap.Remap(wrapper.count);
    }
    remap.Remap(_window);
}

}  // namespace game
