/*
 * Puts a task marker above an injured character and, for the early injuries, plays a cut-scene
 * before the task window. A tap that qualifies moves the camera to the character; its callback
 * recasts the loaded conversation for the current player and minion and starts it. When the
 * conversation ends, it is marked as shown and a waiter opens the window; a scene that cannot
 * start opens the window directly. The flag cutSceneStarted spans this whole path and turns away
 * further taps, so each way out of it has to clear the flag.
 */
#include "world_ui/tasks/InjureTaskButton.h"

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterEntity.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "ui/config/ObjectView.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/QuestHintArrow.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"
#include "world/reactions/InjureHelper.h"

namespace game {

namespace {

namespace dialogue = platform::dialogue;

// The scene title is formatted with the injury number plus one: number 0 plays scene 1 and number
// 4 plays scene 5, while 5 goes straight to the task window.
constexpr int32_t LastInjuryWithScene = 4;
// Returned for a name the dialogue database does not know, and also the mark of entries that the
// recasting leaves alone.
constexpr int32_t NoActor = -1;

dialogue::Lua& DialogueLua() { return dialogue::DialogueManager::Instance().lua(); }

std::string QuestField(const std::string& quest, const char* field) {
    return DialogueLua().GetQuestField(quest, field).asString();
}

// The character's position on the location; false when it has no view there.
bool TryGetCharacterPosition(const std::string& id, platform::Vector3& position) {
    position = {};
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || id.empty()) return false;
    CharacterEntity* character = contexts->character()->ById(id);
    if (!character || !character->hasView()) return false;
    ObjectView* view = character->view()->view.Get();
    if (!view) return false;
    position = view->transform()->position();
    return true;
}

int32_t ActorId(const std::string& name) {
    const dialogue::Actor* actor = dialogue::DialogueManager::Instance().masterDatabase().GetActor(name);
    return actor ? actor->id : NoActor;
}

std::string PlayerName() {
    Contexts* contexts = Contexts::sharedInstance().get();
    CharacterEntity* player = contexts ? contexts->character()->GetPlayer() : nullptr;
    return player && player->hasName() ? player->name()->value : std::string();
}

// The dialogue system hands its database out read-only; the cut-scene recasts the loaded copy in
// place on purpose, before every play, so the copy always names the current minion.
dialogue::Conversation* EditableConversation(const std::string& title) {
    return const_cast<dialogue::Conversation*>(
        dialogue::DialogueManager::Instance().masterDatabase().GetConversation(title));
}

// The first ",text," (text without a line break, as short as possible) gets `name` as its text.
void ReplaceFirstCommaPair(std::string& sequence, const std::string& name) {
    // In "a,b,c" the b is replaced. When a line break comes before the next comma, as in
    // "a,b\nc,d,e", the search moves on to the following comma and replaces d. Nothing changes if
    // no closing comma is found. Two adjacent commas count as a pair with empty text, and the name
    // goes between them.
    for (size_t open = sequence.find(','); open != std::string::npos; open = sequence.find(',', open + 1)) {
        const size_t close = sequence.find_first_of(",\n", open + 1);
        if (close == std::string::npos) return;
        if (sequence[close] == '\n') continue;
        sequence.replace(open + 1, close - open - 1, name);
        return;
    }
}

void HideQuestHintArrow() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasGlobalUI()) return;
    auto* globalUI = dynamic_cast<GlobalUI*>(contexts->gameUI()->globalUI()->value.Get());
    // An arrow never made has nothing to hide; asking the global UI for it would make one.
    if (!globalUI || !globalUI->_questHintArrow) return;
    if (auto arrow = globalUI->_questHintArrow->GetComponent<QuestHintArrow>()) arrow->Hide();
}

}  // namespace

// The anchor is raised by AnchorHeight above the target character before the screen position is
// worked out. If the character has no view, neither is touched.
void InjureTaskButton::LoadTaskVisual() {
    platform::Vector3 position;
    if (!TryGetCharacterPosition(QuestField(taskName, "Target"), position)) return;
    SetAnchor(position + platform::Vector3{0.0f, AnchorHeight, 0.0f});
    platform::Vector3 screen;
    GetPositionForIndicator(screen);
    SetPosition(screen);
}

// Taps are ignored while a scene is under way, after the quest has succeeded or during loading.
// The quest can opt out of the scene, and a scene already shown is not repeated; both cases fall
// back to the ordinary button.
void InjureTaskButton::OnClickAction() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (cutSceneStarted || QuestHelper::IsSuccessed(taskName) || !contexts || ContextsFlags::IsLoading(*contexts))
        return;
    const int32_t n = DialogueLua().GetVariable(InjureHelper::InjureNumber).asInt();
    const bool ignore = DialogueLua().GetQuestField(taskName, InjureHelper::InjureQuestIgnoreCutscene).asBool();
    const bool shown = n > LastInjuryWithScene || DialogueLua().GetVariable(InjureHelper::InjureDialogIsShowed).asBool();
    if (ignore || shown) {
        TaskButton::OnClickAction();
        return;
    }
    // Indicator taps wait for every important action; a cut-scene must not cut another one short.
    if (contexts->metaData()->IsImportantAction()) return;

    // Set before the camera starts moving, so a second tap during the flight cannot begin another
    // scene.
    cutSceneStarted = true;
    _actorID = ActorId(PlayerName());
    _conversantName = QuestField(taskName, "Target");
    _conversantID = ActorId(_conversantName);
    // Added only after the IsImportantAction test above, which it might otherwise trip itself. The
    // camera callback removes it again.
    contexts->metaData()->AddImportantAction(CameraMovementAction);

    platform::Vector3 target = AnchorPosition;
    TryGetCharacterPosition(_conversantName, target);
    const std::string title = platform::Format(SceneTitleFormat, n + 1);
    const platform::Handle<InjureTaskButton> self(this);
    WorldHelper::CameraTo(target, 1.0, 0.0f, [self, title] {
        // The hold is the location's, not the marker's: it goes even when the marker went first.
        if (Contexts* shared = Contexts::sharedInstance().get())
            shared->metaData()->RemoveImportantAction(CameraMovementAction);
        InjureTaskButton* marker = self.Get();
        if (!marker) return;
        marker->StartConversation(title, marker->_actorID, marker->_conversantID);
    });
}

void InjureTaskButton::StartConversation(const std::string& conversationName, int32_t mainID, int32_t sideID) {
    dialogue::Conversation* conversation = EditableConversation(conversationName);
    HideQuestHintArrow();
    SetIdleAnimator();
    // Two entries are the minimum because the minion's name is written into the sequence of the
    // second one, at index 1.
    if (!conversation || conversation->dialogueEntries.size() < 2) {
        platform::Debug::LogError("Injury cut-scene " + conversationName +
                                  (conversation ? " has fewer than two entries" : " not found") +
                                  "; the task window opens without it.");
        CutSceneFailed();
        return;
    }
    // With main actor 7 and minion 12, an entry spoken by 7 gets 12 as its listener, and one
    // spoken by 3 is now spoken by 12. The test is against the main actor rather than the former
    // minion, so a later cast replaces 12 in the same way. All this must precede the start, so
    // that the scene plays with the new cast.
    for (dialogue::DialogueEntry& entry : conversation->dialogueEntries) {
        if (entry.ActorID == mainID)
            entry.ConversantID = sideID;
        else if (entry.ActorID != NoActor)
            entry.ActorID = sideID;
    }
    ReplaceFirstCommaPair(conversation->dialogueEntries[1].Sequence, _conversantName);

    const platform::Handle<dialogue::ConversationController> controller = dialogue::ConversationController::Instance();
    if (!controller || !controller->StartConversation(conversationName)) {
        platform::Debug::LogError("Injury cut-scene " + conversationName +
                                  " could not start; the task window opens without it.");
        CutSceneFailed();
        return;
    }
    // Drops an earlier subscription first, so the end of one conversation is not handled twice.
    Unsubscribe();
    _subscribedController = controller;
    controller->conversationEnded() += platform::Bind(this, &InjureTaskButton::OnConversationEnd);
    // A conversation with nothing to show may be over before anyone could listen.
    if (!controller->isConversationActive()) OnConversationEnd({});
}

// Also called directly when the conversation is already over, hence the unused actor.
// Unsubscribing first keeps a late event from running this again.
void InjureTaskButton::OnConversationEnd(platform::Handle<platform::GameObject> actor) {
    (void)actor;
    Unsubscribe();
    cutSceneStarted = false;
    // From now on a tap takes the ordinary route to the window. CutSceneFailed does not set this
    // variable, so after a failure a later tap can try the scene again.
    DialogueLua().SetVariable(InjureHelper::InjureDialogIsShowed, dialogue::LuaValue(true));
    // The marker may be destroyed before the waiter fires; the handle then comes back empty and no
    // window opens.
    const platform::Handle<InjureTaskButton> self(this);
    ActivitiesHelper::CreateWaiter(OpenWindowWaiter, [self] {
        if (InjureTaskButton* marker = self.Get()) marker->OpenWindow();
    });
}

void InjureTaskButton::OnShownWindowAction(IWindow* window) { AttachTaskView(window, true); }

// The task named by the start quest variable keeps the base class's point. Other tasks aim beside
// the target character, offset by one right() vector, or at the anchor when the character has no
// view.
platform::Vector3 InjureTaskButton::GetTapNavigationPoint() const {
    if (taskName == DialogueLua().GetVariable(InjureHelper::StartQuestVariable).asString())
        return TaskButton::GetTapNavigationPoint();
    platform::Vector3 position;
    if (!TryGetCharacterPosition(QuestField(taskName, "Target"), position)) return AnchorPosition;
    return position - platform::Vector3::right();
}

void InjureTaskButton::OnDestroyAction() {
    // The end handler is bound to this object's plain pointer, so it has to be off the controller
    // before the object goes.
    Unsubscribe();
    TaskButton::OnDestroyAction();
}

// Does nothing when there is no subscription or the controller has gone. The binding is built from
// the same object and method as the one added, which is how the event finds it.
void InjureTaskButton::Unsubscribe() {
    if (dialogue::ConversationController* controller = _subscribedController.Get())
        controller->conversationEnded() -= platform::Bind(this, &InjureTaskButton::OnConversationEnd);
    _subscribedController = {};
}

// Clears the flag before opening the window, so the marker accepts taps again after a failed
// scene.
void InjureTaskButton::CutSceneFailed() {
    cutSceneStarted = false;
    OpenWindow();
}

}  // namespace game
