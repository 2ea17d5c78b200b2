/*
 * Turns the dialogue system's events into game state. While enabled, the wrapper listens to one
 * conversation controller: a start takes the cut-scene holds, each line goes to the actor actions,
 * and an end releases the holds, schedules the HUD's return and then saves. Update counts that
 * return down. Quest-log changes take a separate, static path that updates quest entities and
 * raises the trigger entities that GameTriggerSystem consumes. Disabling undoes the subscriptions
 * first and then whatever a running conversation still holds.
 */
#include "world/quests/DialogueSystemWrapper.h"

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "services/analytics/GoodActionAnalyticData.h"
#include "services/analytics/ProgressAnalyticData.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/time/ServerTime.h"
#include "ui/config/ObjectView.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/DarkPanel.h"
#include "ui/hud/HUD.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/NavigationComponent.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace dialogue = platform::dialogue;
using CharState = Meta::Characters::State;

namespace {

// The heroine speaks and goes back to idle whatever she is doing.
constexpr const char* Heroine = "Vexa";
constexpr float RotateDuration = 0.2f;

dialogue::DialogueManager& Dialogue() { return dialogue::DialogueManager::Instance(); }

// Gives null for an empty name, without shared contexts, and until the character cache is set up,
// so callers must check the result even for names that exist.
CharacterEntity* FindCharacter(const std::string& name) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || name.empty() || !contexts->character()->cacheInited()) return nullptr;
    return contexts->character()->ById(name);
}

bool HasView(const CharacterEntity& character) { return character.hasView() && character.view()->view; }

bool IsIdle(const CharacterEntity& character) {
    return character.hasState() && character.state()->value == CharState::Idle;
}

Meta::Characters::AnimatorComponent* AnimatorOf(const CharacterEntity& character) {
    return character.hasAnimator() ? character.animator()->value.Get() : nullptr;
}

// A character without navigation counts as height 0, so the difference taken for the speak
// animation is always defined.
float NavigationHeight(const CharacterEntity& character) {
    return character.hasNavigation() && character.navigation()->value ? character.navigation()->value->Height() : 0.0f;
}

void TouchMetaActivity() {
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        contexts->playerData()->ReplaceLastMetaActivityTime(ServerTime::Now());
}

// Null when there is no global UI or when the registered one is of another type; the caller then
// simply leaves the bars alone.
DarkPanel* GlobalDarkPanel() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->gameUI()->hasGlobalUI()) return nullptr;
    GlobalUI* global = dynamic_cast<GlobalUI*>(contexts->gameUI()->globalUI()->value.Get());
    return global ? global->darkPanel.Get() : nullptr;
}

}  // namespace

// ---- DialogueActorActions ----

void DialogueActorActions::OnSubtitle(const dialogue::Subtitle& line) {
    const dialogue::DialogueDatabase& database = Dialogue().masterDatabase();
    const dialogue::Actor* actor = database.GetActor(line.dialogueEntry.ActorID);
    const dialogue::Actor* conversant = database.GetActor(line.dialogueEntry.ConversantID);

    // The previous speaker is settled before the early return below, so a line with a missing
    // actor still sends them to idle. Someone in the middle of another state is left alone, except
    // the heroine. When the same actor speaks again, no idle is played between the two lines.
    if (_lastActor) {
        // A background line shows no one, so whoever spoke keeps the pose.
        if (actor != _lastActor) {
            if (CharacterEntity* last = FindCharacter(_lastActor->Name());
                last && !dialogue::Field::IsFieldAssigned(line.dialogueEntry.fields, "Background") &&
                (IsIdle(*last) || _lastActor->Name() == Heroine))
                if (Meta::Characters::AnimatorComponent* animator = AnimatorOf(*last)) animator->ToIdle();
        }
        _lastActor = nullptr;
    }
    if (!actor || !conversant) return;
    // Remembered before the characters are looked up, so an actor without a character is kept too;
    // on the next line the lookup finds nobody and the idle step is skipped.
    _lastActor = actor;
    _lastConversant = conversant;

    CharacterEntity* speaker = FindCharacter(actor->Name());
    CharacterEntity* listener = FindCharacter(conversant->Name());
    if (!speaker || !listener || !HasView(*speaker) || !HasView(*listener)) return;
    // Only an idle speaker, or the heroine, gets the speak animation, but the turn below happens
    // in any state. The animation receives the speaker's height minus the listener's: 2.0 against
    // 0.5 gives 1.5, and the reverse gives -1.5.
    if (IsIdle(*speaker) || actor->Name() == Heroine)
        if (Meta::Characters::AnimatorComponent* animator = AnimatorOf(*speaker))
            animator->PlaySpeakAnimation(NavigationHeight(*speaker) - NavigationHeight(*listener));
    RotateCharacters(actor->Name(), conversant->Name());
}

void DialogueActorActions::RotateCharacters(const std::string& actorName, const std::string& conversantName) {
    CharacterEntity* actor = FindCharacter(actorName);
    CharacterEntity* conversant = FindCharacter(conversantName);
    if (!actor || !conversant || !HasView(*actor) || !HasView(*conversant)) return;
    // Points from the actor to the conversant, and the conversant gets the opposite. With the
    // actor at x = 1 and the conversant at x = 4, the actor turns towards +3 and the conversant
    // towards -3, so they face each other.
    const platform::Vector3 direction =
        conversant->view()->view->transform()->position() - actor->view()->view->transform()->position();
    CharacterHelper::RotateCharacter(actor, direction, RotateDuration);
    CharacterHelper::RotateCharacter(conversant, -direction, RotateDuration);
}

// ---- DialogueSystemWrapper: quests and endings ----

void DialogueSystemWrapper::QuestStateChange(const std::string& questName) {
    // The state is read back from the quest log, so the log must already hold the new state when
    // this is called.
    const dialogue::QuestState state = Dialogue().questLog().GetQuestState(questName);
    MetaDataEntity* quest = nullptr;
    if (!QuestHelper::GetQuestEntity(questName, quest)) quest = QuestHelper::CreateQuestEntity(questName);
    const QuestType questType = quest->hasQuestType() ? quest->questType()->value : QuestHelper::GetQuestType(questName);

    // Stays eAdded for Active and for every state not named below. Only Active also moves the
    // current chapter and reports the quest as received.
    QuestStateChanged change = QuestStateChanged::eAdded;
    if (state == dialogue::QuestState::Grantable) {
        change = QuestStateChanged::eGrantable;
    } else if (state == dialogue::QuestState::Success) {
        change = QuestStateChanged::eSuccess;
        QuestActionAnalyticData::SendComplete(questName, questType);
    } else if (state == dialogue::QuestState::Active) {
        RefreshCurrentChapter(questName);
        QuestActionAnalyticData::SendRecieved(questName, questType);
    }

    // The quest entity gets its new state before the trigger entity exists, so whoever reacts to
    // the trigger finds the quest up to date.
    quest->ReplaceQuestStateChanged(change);
    Contexts::sharedInstance()->metaData()->CreateEntity()->AddQuestStateChangeTrigger(questName, change);

    if (change != QuestStateChanged::eAdded) return;
    dialogue::Lua& lua = Dialogue().lua();
    const std::string group = Dialogue().questLog().GetQuestGroup(questName);
    // Has to come before "Location" is overwritten, or a Plot quest would always match its own
    // group and never reset the index. With "Location" at A, a Plot quest of group B sets the
    // index to -1 and then "Location" to B; a quest of another type resets the index but leaves
    // "Location" at A.
    if (group != lua.GetVariable("Location").asString()) lua.SetVariable("LocationRewardIndex", -1);
    if (questType == QuestType::Plot) lua.SetVariable("Location", group);
}

void DialogueSystemWrapper::Attach() {
    auto& changed = Dialogue().questLog().QuestStateChanged();
    // Removing first keeps a single subscription. Because the handler is a static function, it is
    // shared by all wrappers: a Detach from one ends the following that another one started.
    changed -= &QuestStateChange;
    changed += &QuestStateChange;
}

void DialogueSystemWrapper::Detach() { Dialogue().questLog().QuestStateChanged() -= &QuestStateChange; }

void DialogueSystemWrapper::ConversationEnded(const std::string& title) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    PlayerDataContext& data = *contexts->playerData();
    const dialogue::Conversation* conversation = Dialogue().masterDatabase().GetConversation(title);
    if (!conversation) {
        // Saving must not stay locked because a title is not in the database; with no conversation
        // there are no flags to ask.
        data.UnlockSave(nullptr);
        return;
    }
    // A secondary conversation leaves "cs" on the last main one.
    if (!conversation->isSecondary) Dialogue().lua().SetVariable("cs", title);
    // Characters, logic, world and resources: what a conversation may have changed.
    if (conversation->saveAfterConversation) data.SaveForce(static_cast<DataTypes>(30), nullptr);
    if (conversation->needUnLockSave) data.UnlockSave(nullptr);
}

void DialogueSystemWrapper::RefreshCurrentChapter(const std::string& questName) {
    const std::string chapter = QuestHelper::GetQuestGlobalChapter(questName);
    if (chapter.empty()) return;
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        contexts->playerData()->ReplaceCurrentChapter(chapter);
}

// ---- DialogueSystemWrapper: cut-scenes ----

void DialogueSystemWrapper::StartCutScene(platform::Handle<platform::GameObject>) {
    TouchMetaActivity();
    const int32_t id = controller_ ? controller_->lastConversationID() : 0;
    const bool miniScene = Dialogue().lua().GetConversationField(id, "IsMiniScene").asBool();
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // A mini scene takes no holds and leaves a pending HUD return running, so isCutSceneHeld stays
    // as it was.
    if (miniScene) {
        if (DarkPanel* panel = GlobalDarkPanel()) panel->Hide();
    } else if (contexts) {
        cutScene_ = true;
        // The previous conversation's HUD return would uncover this one.
        hudPending_ = false;
        contexts->metaData()->AddImportantAction(CutSceneAction);
        if (platform::Handle<HUD> hud = HUD::Instance()) hud->Hide(CutSceneLock, true, true, true, true);
        if (contexts->gameUI()->hasWindowsController())
            if (IWindowsController* windows = contexts->gameUI()->windowsController()->value.Get()) windows->HideAllWindows();
    }
    CharacterHelper::TerminateReactions();
}

// Runs after mini scenes too, so the important action is removed and the HUD return scheduled
// whether or not this conversation took them.
void DialogueSystemWrapper::EndCutScene(platform::Handle<platform::GameObject>) {
    cutScene_ = false;
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        contexts->metaData()->RemoveImportantAction(CutSceneAction);
    TouchMetaActivity();
    ShowHUD();
    GoodActionAnalyticData::SendCutsceneFinish(controller_ ? controller_->lastConversationID() : 0);
}

void DialogueSystemWrapper::SaveGame(platform::Handle<platform::GameObject>) {
    ConversationEnded(controller_ ? controller_->lastConversationStarted() : std::string());
}

void DialogueSystemWrapper::ShowHUD() {
    // Calling this again before the delay is over starts the full wait anew. If a conversation
    // starts 0.1 seconds into the wait, StartCutScene clears the flag; otherwise the lock would
    // lift 0.15 seconds into the new cut-scene.
    hudPending_ = true;
    hudDelay_ = ShowHUDDelay;
}

void DialogueSystemWrapper::Update() {
    if (!hudPending_) return;
    // With frames of 0.1 seconds the delay goes from 0.25 to 0.15, 0.05 and -0.05, so the HUD
    // returns on the third update.
    hudDelay_ -= platform::Time::deltaTime();
    if (hudDelay_ > 0.0f) return;
    hudPending_ = false;
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(CutSceneLock, true, true, true, true);
}

void DialogueSystemWrapper::OnLine(const dialogue::Subtitle& line) { actions_.OnSubtitle(line); }

void DialogueSystemWrapper::OnEnded(platform::Handle<platform::GameObject> actor) {
    // The cut-scene is released before the save, so the "cs" action is already gone when the
    // forced save runs.
    EndCutScene(actor);
    SaveGame(actor);
}

void DialogueSystemWrapper::OnEnable() {
    // A controller on the same object is preferred to the global instance. The one found is kept,
    // so that OnDisable unsubscribes from exactly the controller subscribed to here.
    controller_ = GetComponent<dialogue::ConversationController>();
    if (!controller_) controller_ = dialogue::ConversationController::Instance();
    if (controller_) {
        controller_->conversationLine() += platform::Bind(this, &DialogueSystemWrapper::OnLine);
        controller_->conversationStarted() += platform::Bind(this, &DialogueSystemWrapper::StartCutScene);
        controller_->conversationEnded() += platform::Bind(this, &DialogueSystemWrapper::OnEnded);
    }
    Attach();
}

void DialogueSystemWrapper::OnDisable() {
    // These removals must mirror the three bindings made in OnEnable; a handler added there and
    // not removed here would still be called on a disabled wrapper.
    if (controller_) {
        controller_->conversationLine() -= platform::Bind(this, &DialogueSystemWrapper::OnLine);
        controller_->conversationStarted() -= platform::Bind(this, &DialogueSystemWrapper::StartCutScene);
        controller_->conversationEnded() -= platform::Bind(this, &DialogueSystemWrapper::OnEnded);
    }
    controller_ = {};
    Detach();
    ReleaseCutScene();
}

// A wrapper going away mid-conversation (a scene change) would hear no end: nothing it took may
// outlive it.
void DialogueSystemWrapper::ReleaseCutScene() {
    // Worked out before the flags are cleared. A pending return counts as held, because a disabled
    // wrapper gets no more updates to finish the countdown; the HUD is therefore shown at once. If
    // nothing was held, the HUD is not touched.
    const bool held = cutScene_ || hudPending_;
    if (cutScene_)
        if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
            contexts->metaData()->RemoveImportantAction(CutSceneAction);
    cutScene_ = false;
    hudPending_ = false;
    if (held)
        if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(CutSceneLock, true, true, true, true);
}

}  // namespace game
