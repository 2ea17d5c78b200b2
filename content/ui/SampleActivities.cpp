/*
 * Builds what the timed activities need from a scene: a window template, its config entry, the
 * texts, two HUD buttons, an opener object and a saved box for tests. One window name links the
 * template, the config entry and its asset key, and one set of tokens links the explanations in
 * the window to the texts in the term table. The HUD buttons are made on inactive objects, get
 * their fields, and only then are switched on. The found box goes into both the saved state and
 * the activities context, so the saved state has to exist first.
 */
#include "content/ui/SampleActivities.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleParts.h"
#include "core/Contexts.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/generated/ActivitiesEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDPanel.h"
#include "ui/windows/WindowProperties.h"
#include "world_ui/notebook/ActivitiesUI.h"
#include "world_ui/notebook/GameLoopWindow.h"
#include "world_ui/tasks/DailyTaskHUDButton.h"
#include "world_ui/tasks/FindBoxHUDButton.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::Label;
using platform::GameObject;
using platform::Handle;

// Makes one child of root for each token and records it with its label. Children are named by the
// type's name plus a running index from 0, so the two Souls tokens give children ending in 0 and
// 1. The sprite name has no index, so explanations of one type share a picture.
GameLoopWindow::GameLoopElementWrapper Wrapper(const Handle<GameObject>& root, GameLoopWindowType type,
                                               std::initializer_list<const char*> tokens) {
    GameLoopWindow::GameLoopElementWrapper wrapper;
    wrapper.WindowType = type;
    const std::string name = platform::EnumInfo<GameLoopWindowType>::ToString(type);
    int index = 0;
    for (const char* token : tokens) {
        Handle<GameObject> element = Child(root, name + std::to_string(index++));
        element->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("game_loop_" + name);
        // Hidden until SetData picks the explanation.
        element->SetActive(false);
        wrapper.roots.push_back({token, Label(element, "Text"), element});
    }
    return wrapper;
}

Handle<GameObject> BuildGameLoopWindow() {
    Handle<GameLoopWindow> window = parts::TypedWindow<GameLoopWindow>(GameLoopWindowName, true);
    Handle<GameObject> root(window->gameObject());
    Handle<GameObject> content = Child(root, "Content");
    // Each token listed here also needs a text in AddSampleActivityTerms. The order inside a list
    // decides the index in the child's name.
    window->elements = {
        Wrapper(content, GameLoopWindowType::Decoration, {GameLoopDecorationToken}),
        Wrapper(content, GameLoopWindowType::Souls, {GameLoopSoulsChoresToken, GameLoopSoulsRewardToken}),
        Wrapper(content, GameLoopWindowType::VoriruredCup, {GameLoopCupToken}),
    };
    window->earnButton = parts::ButtonIn(root, "EarnButton");
    Label(Handle<GameObject>(window->earnButton->gameObject()), "Text")->set_text("Earn");
    return root;
}

// A button object on the panel, its engine button first so the base button takes it on waking.
Handle<GameObject> PanelButton(HUDPanel& panel, const char* name) {
    // The object is returned switched off, so that components added to it wake only after the
    // caller has set their fields. The caller must call SetActive(true) as its last step, or the
    // button stays hidden.
    Handle<GameObject> object = Child(Handle<GameObject>(panel.gameObject()), name);
    object->SetActive(false);
    // Being in the panel's button list is what ties this button's interactable state to the
    // panel's.
    panel._buttons.push_back(object->AddComponent<platform::Button>());
    object->AddComponent<platform::Image>()->sprite = platform::Sprite::Named(std::string(name) + "_icon");
    return object;
}

// Gives the saved state or logs and returns null, so callers only have to stop. The second
// argument serves the log text alone.
TrackableConfig* SavedActivities(Contexts& contexts, const char* what) {
    if (TrackableConfig* saved = TrackableConfig::Saved(contexts)) return saved;
    platform::Debug::LogError(std::string("No saved activities state for ") + what + ".");
    return nullptr;
}

}  // namespace

void RegisterSampleActivities() {
    // What is registered is a builder, so no window object exists until the content system runs
    // it.
    platform::Content::RegisterTemplate(GameLoopWindowName, [] { return BuildGameLoopWindow(); });
}

void AddSampleActivityWindows(WindowsConfig& config) {
    WindowProperties p;
    p.name = GameLoopWindowName;
    p.type = WindowType::GameLoopWindow;
    // The key has to match the name given to RegisterTemplate, since the window is found by it.
    p.assetReference.key = GameLoopWindowName;
    config.windows.push_back(p);
}

void AddSampleActivityTerms(InMemoryTermTable& terms) {
    // These four use the same constants as BuildGameLoopWindow, so a renamed token stays matched
    // on both sides.
    terms.Set(GameLoopDecorationToken, "Finish quests to earn decoration stars.");
    terms.Set(GameLoopSoulsChoresToken, "Do the day's chores for the characters.");
    terms.Set(GameLoopSoulsRewardToken, "Each finished day brings souls.");
    terms.Set(GameLoopCupToken, "Play the event's board to win cups.");
    // The units of the day's time left ("11h 42m").
    terms.Set("gui/TimerDay", "d");
    terms.Set("gui/TimerHour", "h");
    terms.Set("gui/TimerMinute", "m");
    terms.Set("gui/TimerSecond", "s");
    terms.Set("gui/DailyTaskCompleted", "All chores done!");
    terms.Set("gui/DailyTasksTitle", "Today's chores");
    // The avatar icon's hint: "%xx%" is the count it asks for.
    terms.Set("gui/quest_completed", "Complete the quest");
    terms.Set("gui/level_reached", "Reach level %xx%");
    terms.Set("gui/tools_used", "Use %xx% tools");
    terms.Set("gui/chests_opened", "Open %xx% chests");
    terms.Set("gui/event_finished", "Finish %xx% events");
    terms.Set("gui/coins_collected", "Collect %xx% coins");
    terms.Set("gui/card_parts_opened", "Open %xx% card parts");
    terms.Set("gui/cards_completed", "Complete the card collection");
    terms.Set("gui/order_completed", "Complete %xx% orders");
    terms.Set("gui/rating_completed", "Fill the journal");
}

SampleActivityHudButtons AddSampleActivityHudButtons(HUD& hud) {
    SampleActivityHudButtons buttons;
    // Both panels are checked before anything is built, so a HUD with only one of them gets no
    // button at all and the caller receives two empty handles.
    if (!hud.RightPanel || !hud.LeftPanel) {
        platform::Debug::LogError("The HUD has no side panels for the activity buttons.");
        return buttons;
    }
    Handle<GameObject> daily = PanelButton(*hud.RightPanel, DailyTasksButtonName);
    buttons.dailyTasks = daily->AddComponent<DailyTaskHUDButton>();
    // The window type and the timer label are set while the object is still off, because the
    // button makes its decision to show on waking.
    buttons.dailyTasks->windowType = WindowType::NotebookWindow;
    buttons.dailyTasks->_timer = Label(daily, "Timer");
    daily->SetActive(true);

    Handle<GameObject> box = PanelButton(*hud.LeftPanel, FindBoxButtonName);
    buttons.findBox = box->AddComponent<FindBoxHUDButton>();
    buttons.findBox->windowType = WindowType::FindBox;
    buttons.findBox->_chestCounterText = Label(box, "Count");
    box->SetActive(true);
    return buttons;
}

// An empty HUD handle gives the same result as missing panels: a logged error and two empty
// handles.
SampleActivityHudButtons AddSampleActivityHudButtons(SampleHud& hud) {
    if (!hud.hud) {
        platform::Debug::LogError("No sample HUD for the activity buttons.");
        return {};
    }
    return AddSampleActivityHudButtons(*hud.hud);
}

Handle<ActivitiesUI> AddSampleActivitiesUI() {
    // Each call creates another object, so call it once for a scene.
    return GameObject::Create(ActivitiesUIName)->AddComponent<ActivitiesUI>();
}

bool AddSampleFoundBox(Contexts& contexts) {
    // The check comes before any write, so a false return leaves both the saved state and the
    // context as they were.
    TrackableConfig* saved = SavedActivities(contexts, "the found box");
    if (!saved) return false;
    // Created only when absent, so boxes saved earlier are kept and the new one is appended after
    // them.
    if (!saved->FindBox) saved->FindBox = platform::MakeRef<FindBoxTrackableData>();
    auto box = platform::MakeRef<BoxTrackableData>();
    box->PointID = SampleBoxPointID;
    box->VariantID = SampleBoxVariantID;
    box->Status = BoxTrackableStatus::Found;
    // Its place is generated: the box counts as on the location.
    box->NeedGenerate = true;
    saved->FindBox->Boxes.push_back(box);
    // The entity is given the same ref that was just saved, not a second box built from the same
    // values.
    contexts.activities()->CreateEntity()->AddActiveFindBox(box);
    return true;
}

}  // namespace game::samples
