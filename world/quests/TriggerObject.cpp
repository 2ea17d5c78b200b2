/*
 * Carries a zone from the physics contact to its effects and keeps its on/off state in step with
 * the save. A contact passes the state and name checks, then the conditions, then each action goes
 * through a temporary TriggerZoneAction that calls the dialogue system, the quest log or the
 * player entity. ChangeState is the one place that writes the state, and both SetActive and
 * ApplyData end there, but only SetActive asks for a save. Awake has to run first, since it finds
 * the collider and body that ChangeState switches.
 */
#include "world/quests/TriggerObject.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/WorldEntity.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world_ui_audio/SharedAudioCalls.h"

namespace game {

// A type outside the three cases runs nothing, as the switch has no default.
void TriggerZoneAction::Make() {
    switch (_data.type) {
        case TriggerZoneActionType::StartConversation: StartConversation(); break;
        case TriggerZoneActionType::ActivateQuest: ActivateQuest(); break;
        case TriggerZoneActionType::SetChapter: SetChapter(); break;
    }
}

void TriggerZoneAction::StartConversation() {
    if (_data.conversation.empty()) return;
    if (platform::Handle<platform::dialogue::ConversationController> controller =
            platform::dialogue::ConversationController::Instance())
        controller->StartConversation(_data.conversation);
}

void TriggerZoneAction::ActivateQuest() {
    if (_data.questName.empty()) return;
    platform::dialogue::DialogueManager::Instance().questLog().SetQuestState(_data.questName,
                                                                             platform::dialogue::QuestState::Active);
}

void TriggerZoneAction::SetChapter() {
    if (_data.chapterName.empty()) return;
    platform::Ref<Contexts> contexts = Contexts::sharedInstance();
    CharacterEntity* player = contexts ? contexts->character()->GetPlayer() : nullptr;
    // Leaving here keeps the music from being started again when the heroine re-enters a zone of
    // her current chapter.
    if (player && player->hasChapter() && player->chapter()->value == _data.chapterName) return;
    // The script variable and the music change even without a player entity; only the entity's
    // chapter needs one.
    platform::dialogue::DialogueManager::Instance().lua().SetVariable(
        "Chapter", platform::dialogue::LuaValue(_data.chapterName));
    if (player) player->ReplaceChapter(_data.chapterName);
    SharedAudioCalls::PlayMetaMusic(1.0f, 0.0f);
}

platform::Vector3 TriggerObject::Position() const { return transform()->position(); }

void TriggerObject::Awake() {
    _collider = gameObject()->GetComponent<platform::Collider2D>();
    _body = gameObject()->GetComponent<platform::Rigidbody2D>();
    if (platform::Ref<Contexts> contexts = Contexts::sharedInstance()) {
        _entity = contexts->world()->CreateEntity();
        // Entities are pooled, so the pointer alone does not identify ours; the index is kept for
        // the check in OnDestroy.
        _entityCreationIndex = _entity->creationIndex();
        _entity->AddTriggerObject(platform::Handle<ITriggerObject>(this));
    }
    // Contacts are reported, nothing collides.
    if (_collider) _collider->isTrigger = true;
    // Comes last, so a state applied from here on finds the collider and body already looked up.
    Saver::Awake();
}

void TriggerObject::OnDestroy() {
    if (WorldEntity* dying = _entity) {
        // Cleared before Destroy, so code reacting to the destruction already sees a zone without
        // an entity.
        _entity = nullptr;
        // If the slot was created as number 12 and now holds number 40, the indexes differ and the
        // newer entity is left alone.
        if (dying->isEnabled() && dying->creationIndex() == _entityCreationIndex) dying->Destroy();
    }
    Saver::OnDestroy();
}

void TriggerObject::OnTriggerEnter2D(platform::Collider2D& other) {
    if (data.state == TriggerObjectState::NonActive) return;
    if (other.gameObject()->name() != HeroineTriggerName) return;
    OnTriggerZone();
}

// Does not look at the state itself: only the contact handler does, so a direct call fires a
// NonActive zone too. An empty condition list lets it fire.
void TriggerObject::OnTriggerZone() {
    for (const TriggerZoneConditionData& condition : conditions)
        if (!Conditions::TriggerZoneCondition(condition.type).CanTrigger()) return;
    // Copied: an action (a conversation's script) may change this zone's list while it runs.
    const std::vector<TriggerZoneActionData> toRun = actions;
    for (const TriggerZoneActionData& action : toRun) TriggerZoneAction(action).Make();
    if (deactivateAfterTrigger) SetActive(false);
}

void TriggerObject::SetActive(bool isActive) {
    ChangeState(isActive ? TriggerObjectState::Active : TriggerObjectState::NonActive);
    // Without contexts the change stays in memory and no save is requested.
    if (platform::Ref<Contexts> contexts = Contexts::sharedInstance()) contexts->playerData()->Save(DataTypes::World);
}

// Before Awake both handles are empty, so only the stored state changes.
void TriggerObject::ChangeState(TriggerObjectState state) {
    data.state = state;
    const bool active = state == TriggerObjectState::Active;
    if (platform::Collider2D* collider = _collider.Get()) collider->set_enabled(active);
    if (platform::Rigidbody2D* body = _body.Get())
        body->bodyType = active ? platform::RigidbodyType2D::Dynamic : platform::RigidbodyType2D::Kinematic;
}

// Only the name and state are written; actions, conditions and flags are not part of the record.
std::string TriggerObject::RecordData() { return platform::JsonUtility::ToJson(data); }

void TriggerObject::ApplyData(const std::string& text) {
    if (text.empty()) return;
    // Starts from the current data, so a key absent from the text keeps its value: a text with
    // only a state leaves the name alone. Working on a copy also lets each failure below return
    // with the zone untouched.
    TriggerObjectData read = data;
    try {
        platform::JsonUtility::FromJsonOverwrite(text, read);
        const std::vector<std::string> wrongKinds = platform::JsonUtility::WrongKinds<TriggerObjectData>(text);
        if (!wrongKinds.empty()) {
            platform::Debug::LogError("TriggerObject: the saved zone \"" + GetKey() +
                                      "\" holds a value of the wrong kind; it stays as it is: " + wrongKinds[0]);
            return;
        }
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("TriggerObject: the saved zone \"" + GetKey() +
                                  "\" cannot be read; it stays as it is: " + std::string(e.what()));
        return;
    }
    // The enum is read from a number, so a value such as 7 can arrive here and would match neither
    // state.
    if (read.state != TriggerObjectState::NonActive && read.state != TriggerObjectState::Active) {
        platform::Debug::LogError("TriggerObject: the saved zone \"" + GetKey() + "\" has no state " +
                                  std::to_string(static_cast<int32_t>(read.state)) + "; it stays as it is");
        return;
    }
    data.name = std::move(read.name);
    // Goes through ChangeState rather than assigning the field, so the collider and body follow
    // the loaded state.
    ChangeState(read.state);
}

}  // namespace game
