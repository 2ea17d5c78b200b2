/*
 * Assembles the task window as a tree of scene objects, registers it as a content template and
 * supplies its configuration entry, its texts and a loot-box table. BuildTaskWindow runs when the
 * template's callback is invoked; it calls the smaller builders and stores the handles they return
 * in the window's elements. One name constant serves as template key, root name, window ID and
 * asset key, which ties the configuration entry to this tree. Views that are not needed at first
 * are built inactive rather than left out, so their handles are already set.
 */
#include "content/world/SampleTaskWindow.h"

#include "content/world/SampleConversationView.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "content/ui/SampleTimelines.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "ui/config/LootBoxConfig.h"
#include "ui/windows/WindowProperties.h"
#include "world_ui/tasks/LootBoxInfoPopup.h"
#include "world_ui/tasks/ResourceElement.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskThinksPopup.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::Label;
using parts::RectOf;
using platform::GameObject;
using platform::Handle;

// Passed for the window's own timelines and for the thought bubble's, so changing it alters the
// pace of both.
constexpr double AnimationSeconds = 0.25;

// Builds the part that requirement and reward slots share. T must have the fields assigned here,
// from the button and background to the count label and its rect. The button is added before T and
// then fetched back from the same object, so slot and button sit together.
template <class T>
Handle<T> BuildSlot(const Handle<GameObject>& row, const std::string& name) {
    Handle<GameObject> object = Child(row, name);
    object->AddComponent<platform::Button>();
    Handle<T> slot = object->template AddComponent<T>();
    slot->button = object->template GetComponent<platform::Button>();
    slot->background = object->template AddComponent<platform::Image>();
    // The default sprites are recorded in the slot's fields; neither image is given a sprite here,
    // so filling the slot has to set one.
    slot->defaultBackgroundSprite = platform::Sprite::Named("task_slot");
    Handle<GameObject> icon = Child(object, "Icon");
    slot->icon = icon->AddComponent<platform::Image>();
    slot->imageLayout = icon->AddComponent<platform::LayoutElement>();
    slot->defaultIconSprite = platform::Sprite::Named("task_slot_question");
    slot->countElement = Label(object, "Count");
    // This is the rect of the count label's own object, so the size set next applies to the label
    // and not to the slot.
    slot->textRect = RectOf(Handle<GameObject>(slot->countElement->gameObject()));
    slot->textRect->sizeDelta = {40.0f, 32.0f};
    return slot;
}

// Adds the tick and the ready and not-ready looks to the shared slot. The index only shapes the
// object's name: the row uses 0 to 2 and the complete button passes 0 for its own slot, so two
// objects named Requirement0 exist under different parents.
Handle<RequiredElement> BuildRequirement(const Handle<GameObject>& row, int index) {
    Handle<RequiredElement> slot = BuildSlot<RequiredElement>(row, "Requirement" + std::to_string(index));
    slot->_checker = Child(Handle<GameObject>(slot->gameObject()), "Tick")->AddComponent<platform::Image>();
    slot->readyBackgroundSprite = platform::Sprite::Named("task_slot_ready");
    slot->_textReadyMat = parts::NamedMaterial("text_ready");
    slot->_textnotReadyMat = parts::NamedMaterial("text_not_ready");
    slot->_mignonNotReadyColor = platform::Color(1.0f, 0.55f, 0.55f, 1.0f);
    return slot;
}

// The token is a term key, not the text itself; AddSampleTaskTerms sets a text for each of the
// four keys used below. The looks share one text material, so they differ in variant, token and
// sprite.
TaskCompleteButtonVisual Visual(TaskCompleteButtonVariant variant, const char* token, const char* sprite) {
    TaskCompleteButtonVisual visual;
    visual.Variant = variant;
    visual.Token = token;
    visual.Sprite = platform::Sprite::Named(sprite);
    visual.Materil = parts::NamedMaterial("button_text");
    return visual;
}

Handle<TaskThinksPopup> BuildBubble(const Handle<GameObject>& root) {
    Handle<GameObject> object = Child(root, "ThinksPopup");
    Handle<TaskThinksPopup> bubble = object->AddComponent<TaskThinksPopup>();
    bubble->description = Label(object, "Description");
    bubble->button = object->AddComponent<platform::Button>();
    bubble->_canvasGroup = object->AddComponent<platform::CanvasGroup>();
    // A show and a hide timeline, played by the popup.
    bubble->playableAnimation = parts::AddTimelines(object, "Thinks", AnimationSeconds);
    object->SetActive(false);
    return bubble;
}

Handle<LootBoxInfoPopup> BuildLootBoxPopup(const Handle<GameObject>& root) {
    Handle<GameObject> object = Child(root, "LootBoxInfoPopup");
    Handle<LootBoxInfoPopup> popup = object->AddComponent<LootBoxInfoPopup>();
    for (int i = 0; i < 4; ++i) {
        Handle<GameObject> line = Child(object, "Item" + std::to_string(i));
        popup->_wrappers.push_back({line->AddComponent<platform::Image>(), Label(line, "Chance")});
    }
    popup->closeButton = Child(object, "Close")->AddComponent<platform::Button>();
    object->SetActive(false);
    return popup;
}

Handle<GameObject> BuildTaskWindow() {
    Handle<GameObject> root = GameObject::Create(TaskWindowName, platform::TransformKind::Rect);
    Handle<TaskWindow> window = root->AddComponent<TaskWindow>();
    window->ID = TaskWindowName;
    window->_closableByBack = true;
    parts::AddTimelines(root, "TaskWindow", AnimationSeconds);
    // A reference, not a copy: the assignments below have to land in the window component itself.
    TaskWindowElements& elements = window->_elements;
    elements.Character = Child(root, "Portrait")->AddComponent<platform::Image>();
    elements.Header = Label(root, "Header");
    elements.ConditionHeader = Label(root, "ConditionHeader");
    elements.ConditionHeader->set_text("Needed");

    Handle<GameObject> requirements = Child(root, "Requirements");
    requirements->AddComponent<platform::HorizontalLayoutGroup>();
    elements.RequiredLayout = RectOf(requirements);
    // Slots are pushed in index order, so entry i of the list is the object named Requirement i.
    // The reward row takes its length from the same constant, so both rows grow together.
    for (int i = 0; i < TaskWindowSlots; ++i) elements.RequieredItems.push_back(BuildRequirement(requirements, i));
    Handle<GameObject> rewards = Child(root, "Rewards");
    rewards->AddComponent<platform::HorizontalLayoutGroup>();
    elements.RewardsLayout = RectOf(rewards);
    for (int i = 0; i < TaskWindowSlots; ++i) {
        Handle<ResourceElement> slot = BuildSlot<ResourceElement>(rewards, "Reward" + std::to_string(i));
        elements.RewardItems.push_back(slot);
    }
    Handle<GameObject> chore = Child(root, "DailyTask");
    Handle<DailyTaskRequirementElement> daily = chore->AddComponent<DailyTaskRequirementElement>();
    daily->TitleTextElement = Label(chore, "Title");
    daily->CountTextElement = Label(chore, "Count");
    daily->TimeTextElement = Label(chore, "Time");
    chore->SetActive(false);
    elements.DailyTaskRequieredItem = daily;

    Handle<GameObject> completeObject = Child(root, "CompleteButton");
    completeObject->AddComponent<platform::Button>();
    Handle<TaskCompleteButton> complete = completeObject->AddComponent<TaskCompleteButton>();
    complete->_image = completeObject->AddComponent<platform::Image>();
    complete->_title = Label(completeObject, "Title");
    // Each entry carries its variant, so a look can be told apart by more than its position; a new
    // variant needs an entry here and a term for its token.
    complete->_visual = {Visual(TaskCompleteButtonVariant::Buy, "gui/task_complete", "button_green"),
                         Visual(TaskCompleteButtonVariant::Watch, "gui/task_go", "button_blue"),
                         Visual(TaskCompleteButtonVariant::SpeedUp, "gui/task_speed_up", "button_gem"),
                         Visual(TaskCompleteButtonVariant::Heal, "gui/task_heal", "button_green")};
    // The button has a requirement slot of its own, hidden at the start. It is not added to
    // RequieredItems, so that list keeps one entry for each slot in the row.
    complete->_requiredElement = BuildRequirement(completeObject, 0);
    complete->_requiredElement->gameObject()->SetActive(false);
    elements.CompleteButton = complete;
    elements.CancelButton = Child(root, "CancelButton")->AddComponent<platform::Button>();
    elements.InfoButton = Child(root, "InfoButton")->AddComponent<platform::Button>();
    elements.TimerRoot = Child(root, "Timer");
    elements.TimerText = Label(elements.TimerRoot, "Text");
    elements.TimerRoot->SetActive(false);
    elements.ThinksPopup = BuildBubble(root);
    elements.LootBoxInfoPopup = BuildLootBoxPopup(root);
    return root;
}

}  // namespace

// The template callback builds a new window tree each time it runs. The template is registered on
// every call of this function, while a sprite name already in the registry is skipped, so the
// earlier asset stays.
void RegisterSampleTaskWindow() {
    platform::Content::RegisterTemplate(TaskWindowName, [] { return BuildTaskWindow(); });
    // The quest markers' pictures, and the portraits the window shows.
    for (const char* sprite : {FountainQuestSprite, CoinsQuestSprite})
        if (!platform::Content::Contains(sprite)) platform::Content::RegisterAsset(sprite, platform::Sprite::Named(sprite));
    AddSampleActorPortraits();
}

void AddSampleTaskWindow(WindowsConfig& config) {
    WindowProperties p;
    p.name = TaskWindowName;
    p.type = WindowType::TaskWindow;
    p.assetReference.key = TaskWindowName;
    p.IsCached = true;
    // The window holds its own HUD locks, the top side left open.
    p.IsHideHUD = false;
    config.windows.push_back(p);
}

void AddSampleTaskTerms(InMemoryTermTable& terms) {
    terms.Set("gui/task_complete", "Complete");
    terms.Set("gui/task_go", "Let's go");
    terms.Set("gui/task_speed_up", "Speed up");
    terms.Set("gui/task_heal", "Heal");
    // Seven families of lines with three variants each, 21 terms in all. For r = 2, for example,
    // gui/exp_stars_description_2 gets "Stars make me wiser (2).", so the number on screen shows
    // which variant was picked.
    for (int r = 1; r <= 3; ++r) {
        const std::string n = std::to_string(r);
        terms.Set("gui/gold_coins_description_" + n, "Coins, coins, coins (" + n + ").");
        terms.Set("gui/exp_stars_description_" + n, "Stars make me wiser (" + n + ").");
        terms.Set("gui/not_busy_minion_description_" + n, "My helpers are ready (" + n + ").");
        terms.Set("gui/busy_minion_description_" + n, "My helpers are still busy (" + n + ").");
        // The %item_name% marker is stored as written; nothing here replaces it.
        terms.Set("gui/quest_item_description_on_" + n, "I have the %item_name% (" + n + ").");
        terms.Set("gui/quest_item_description_" + n, "I still need that (" + n + ").");
        terms.Set("gui/minigame_description_" + n, "Nothing is needed here (" + n + ").");
    }
    terms.Set("quest/fountain_name", "The fountain");
    terms.Set("quest/coins50_name", "A purse of fifty coins");
    terms.Set("quest/coins100_name", "A chest of a hundred coins");
    terms.Set("quest/fountain_think", "The fountain needs new pipes.");
    terms.Set("quest/coins50_think", "Fifty coins would buy seed for the beds.");
    terms.Set("quest/coins100_think", "A hundred coins would mend the roof.");
    // The key endings are not uniform: the second line ends in _Vexa1 and the other four in
    // _Vexa2, so the keys cannot be generated from the number alone as in the loop above.
    terms.Set("InjuredImps/InjureDialog1_Vexa2", "Poor thing, that must hurt.");
    terms.Set("InjuredImps/InjureDialog2_Vexa1", "Hurt again? Let me see.");
    terms.Set("InjuredImps/InjureDialog3_Vexa2", "We need more bandages.");
    terms.Set("InjuredImps/InjureDialog4_Vexa2", "Careful with those tools!");
    terms.Set("InjuredImps/InjureDialog5_Vexa2", "This is the last time, I hope.");
    terms.Set("quest/heal_name", "A hurt helper");
}

platform::Ref<LootBoxConfig> BuildSampleLootBoxes() {
    auto config = platform::MakeRef<LootBoxConfig>();
    LootBox box;
    box.ID = SampleLootBoxId;
    box.Count = 1;
    // The fractions 0.5, 0.375 and 0.125 add up to exactly 1; a further item has to take its share
    // from these to keep that total.
    box.Items = {{Resource{ResourceType::Coin, "", 10}, 0.5f, 1, 1},
                 {Resource{ResourceType::Gem, "", 2}, 0.375f, 0, 1},
                 {Resource{ResourceType::MergeElement, "BerryElement1", 1}, 0.125f, 0, 1}};
    config->Data->Boxes[box.ID] = box;
    return config;
}

}  // namespace game::samples
