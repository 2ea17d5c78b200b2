/*
 * Carries out the orders put on characters as a NavigationAction with a Position or Rotation, and
 * places the heroine when the location starts. An added NavigationAction triggers Execute, which
 * hands the order to the character's navigation behaviour. Walks start at once, while instant
 * moves pass one at a time through a queue whose head is the move in progress. When a move ends
 * with the view in place, the position is saved, then the queue moves on if the move was instant,
 * and the order's callback runs last. Initialize either places the heroine directly or waits for
 * the views to load.
 */
#include "world/characters/CharacterNavigationSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/CharacterMatcher.h"
#include "core/generated/MetaDataMatcher.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/ecs/Group.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "core/world/Land.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/CharacterView.h"
#include "world/characters/MovementBuilder.h"
#include "world/characters/NavigationComponent.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace {

constexpr const char* HeroineName = "Vexa";

using Meta::Characters::CharacterView;
using NavigationBehaviour = Meta::Characters::NavigationComponent;

platform::Ref<platform::ecs::Collector<CharacterEntity>> NavigationCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->character()->CreateCollector({CharacterMatcher::NavigationAction().Added()});
}

NavigationBehaviour* NavigationOf(CharacterEntity* entity) {
    return entity->hasNavigation() ? entity->navigation()->value.Get() : nullptr;
}

CharacterView* CharacterViewOf(CharacterEntity* entity) {
    if (!entity->hasView()) return nullptr;
    return dynamic_cast<CharacterView*>(entity->view()->view.Get());
}

// Judged by the Position the entity has at the time of the call; without one the move does not
// count as instant.
bool IsInstant(CharacterEntity* entity) { return entity->hasPosition() && entity->position()->instantly; }

}  // namespace

// The instant-move queue. Completions hold it weakly: a walk that ends after the loop is gone
// still saves its position and reports, without touching the queue.
struct CharacterNavigationSystem::Queue : std::enable_shared_from_this<Queue> {
    // The head is the move being carried out, the rest wait behind it. The entities are not owned.
    std::deque<CharacterEntity*> entities;
    // Counts entities taken off the head, so that Move can tell whether its own entity was
    // released during MoveTo.
    uint64_t removals = 0;

    // Hands the entity's current Position to its navigation behaviour.
    void Move(CharacterEntity* entity) {
        const bool instant = IsInstant(entity);
        NavigationBehaviour* navigation = NavigationOf(entity);
        if (!navigation || !entity->hasPosition()) {
            // Nothing will ever complete this move: without this, every later instant move of
            // every character would wait for it.
            if (instant) TakeOff(entity);
            return;
        }
        const Meta::Characters::PositionComponent& position = *entity->position();
        // With A and B queued and the count at 0, A's completion inside MoveTo raises it to 1 and
        // starts B, which raises it to 2. Back in A's call, 2 differs from 0 and nothing more is
        // done. Had A not reported, the count would still be 0 and A would be taken off below.
        const uint64_t before = removals;
        std::weak_ptr<Queue> weak = weak_from_this();
        const int creationIndex = entity->creationIndex();
        // Copied, so the end of the move reports to the order that began it even if Position has
        // been replaced meanwhile.
        platform::Delegate<void(MoveCompleteStatus)> callback = position.action;
        navigation->MoveTo(position.targets, position.instantly,
                           [weak, entity, creationIndex, callback](MoveCompleteStatus status) {
                               Complete(weak, entity, creationIndex, status, callback);
                           });
        // An instant move reports within its own MoveTo; one that did not never will.
        if (instant && removals == before) TakeOff(entity);
    }

    // Takes the entity off the head and starts the next instant move.
    void TakeOff(CharacterEntity* entity) {
        // An entity that is not the head is left alone, so calling this for a walk that was never
        // queued changes nothing while another character is at the head.
        if (entities.empty() || entities.front() != entity) return;
        entities.pop_front();
        ++removals;
        // Move may come straight back here, so a run of entities that cannot move is cleared in
        // one chain of calls.
        if (!entities.empty()) Move(entities.front());
    }

    static void Complete(const std::weak_ptr<Queue>& weak, CharacterEntity* entity, int creationIndex,
                         MoveCompleteStatus status, const platform::Delegate<void(MoveCompleteStatus)>& callback) {
        const std::shared_ptr<Queue> queue = weak.lock();
        // The entity's slot may have been reused by another character since the move began.
        const bool same = entity->isEnabled() && entity->creationIndex() == creationIndex;
        CharacterView* view = same ? CharacterViewOf(entity) : nullptr;
        if (!view) {
            platform::Debug::LogWarning("A character's move ended without a character view; its position is not saved.");
            // The queue is released even though nothing can be saved; the order's callback does
            // not run on this path.
            if (queue) queue->TakeOff(entity);
            return;
        }
        // Saved ahead of the steps below, since both the next queued move and the callback can
        // start further movement.
        SaveCharacterPosition(entity, view->transform()->position());
        if (IsInstant(entity)) {
            if (queue && !queue->entities.empty()) {
                queue->entities.pop_front();
                ++queue->removals;
                if (!queue->entities.empty()) queue->Move(queue->entities.front());
            }
            // An instant move can put the heroine across the chapter border, so her chapter is
            // worked out again before the callback runs.
            if (entity->hasName() && entity->name()->value == HeroineName) CharacterHelper::UpdatePlayerLocation();
        }
        if (callback) callback(status);
    }
};

// The base class is initialised first, so the collector is made while `contexts` still holds its
// reference; the move into the member comes afterwards. Null contexts throw there, before any
// member exists.
CharacterNavigationSystem::CharacterNavigationSystem(platform::Ref<Contexts> contexts, std::string sceneName)
    : ReactiveSystem(NavigationCollector(contexts)),
      _contexts(std::move(contexts)),
      _navigationScene(std::move(sceneName)),
      _queue(std::make_shared<Queue>()) {}

// The handler captures `this`, so it must not stay subscribed once the system is gone. It is set
// only while the heroine still waits for the views.
CharacterNavigationSystem::~CharacterNavigationSystem() {
    if (_placeWhenLoaded) CharacterHelper::CharactersLoaded() -= _placeWhenLoaded;
}

// Includes the move in progress, not just those waiting.
size_t CharacterNavigationSystem::queuedInstantMoves() const noexcept { return _queue->entities.size(); }

// Writes to the actor row, from which RefreshCharacter copies the position back into the entity. A
// character without a Name has no row to write to and is skipped.
void CharacterNavigationSystem::SaveCharacterPosition(CharacterEntity* character, platform::Vector3 position) {
    if (!character || !character->hasName()) return;
    platform::dialogue::DialogueManager::Instance().lua().SetActorField(
        character->name()->value, "Position", platform::VectorText({position.x, position.y, position.z}));
}

// Everything collected is accepted; Execute does the checking, when it reads the components.
bool CharacterNavigationSystem::Filter(CharacterEntity*) { return true; }

void CharacterNavigationSystem::Execute(std::vector<CharacterEntity*>& entities) {
    for (CharacterEntity* entity : entities) {
        // Components may have been removed between the trigger and this call. An order skipped
        // here is not kept for later, and its callback does not run.
        if (!entity->hasView() || !entity->hasNavigationAction()) continue;
        const NavigationAction action = entity->navigationAction()->action;
        if (entity->hasPosition() && action == NavigationAction::Move) {
            HandleMove(entity);
        } else if (entity->hasRotation() && action == NavigationAction::Rotate) {
            NavigationBehaviour* navigation = NavigationOf(entity);
            if (!navigation) continue;
            const Meta::Characters::RotationComponent& rotation = *entity->rotation();
            // The sign of the angle selects the kind of turn: 0 or 180 turns to that angle, while
            // a negative value such as -1 means the direction is used.
            if (rotation.angle >= 0.0f)
                navigation->RotateTo(rotation.angle, rotation.duration, rotation.action);
            else
                navigation->RotateTo(rotation.direction, rotation.duration, rotation.action);
        } else if (action == NavigationAction::Stop) {
            if (NavigationBehaviour* navigation = NavigationOf(entity)) navigation->Stop();
        }
    }
}

void CharacterNavigationSystem::HandleMove(CharacterEntity* entity) {
    if (IsInstant(entity)) {
        // Only the entity is queued, not its target: Move reads Position when the turn comes, so a
        // Position replaced while waiting is the one used.
        _queue->entities.push_back(entity);
        if (_queue->entities.size() > 1) return;  // waits its turn
    }
    // Reached by walks, which bypass the queue, and by an instant move that found it empty.
    _queue->Move(entity);
}

void CharacterNavigationSystem::Initialize() {
    CharacterEntity* player = _contexts->character()->GetPlayer();
    if (player && player->hasView()) {
        StartPlayer(player);
        return;
    }
    // The loop starts before the characters' views have loaded, and the heroine's state comes with
    // her view: she is placed once the views are in, or an arrival through an exit would be lost.
    _placeWhenLoaded = [this] {
        // Unsubscribed first, so this happens once: later loads raise the event again and must not
        // put the heroine back at her starting place.
        CharacterHelper::CharactersLoaded() -= _placeWhenLoaded;
        _placeWhenLoaded = nullptr;
        CharacterEntity* loaded = _contexts->character()->GetPlayer();
        if (loaded && loaded->hasView()) StartPlayer(loaded);
    };
    CharacterHelper::CharactersLoaded() += _placeWhenLoaded;
}

void CharacterNavigationSystem::StartPlayer(CharacterEntity* player) {
    PlacePlayer(player);
    player->ReplaceScene(_navigationScene);
    CharacterHelper::UpdatePlayerLocation();
}

void CharacterNavigationSystem::PlacePlayer(CharacterEntity* player) {
    if (player->hasFromScene()) {
        // Copied before the component is removed. Removing it makes the arrival count once, so a
        // later start does not replay it.
        const std::string fromScene = player->fromScene()->value;
        player->RemoveFromScene();
        InputContext& input = *_contexts->input();
        const Meta::World::Land* land = input.hasLand() ? input.land()->value.Get() : nullptr;
        if (land) {
            for (const Meta::World::NextScene& exit : land->NextScenes) {
                // The first exit leading to the scene she came from wins. If none matches, or
                // there is no land, the quest positions below are tried.
                if (exit.Scene != fromScene) continue;
                const platform::Vector3 second = exit.SecondScenePosition;
                const int creationIndex = player->creationIndex();
                // She appears at the exit's first position and, once that move has ended, walks to
                // the second. The walk is ordered from the callback because it would otherwise
                // replace the placement before it was done.
                CharacterNavigationExtensions::CreateMovement(player, exit.FirstScenePosition)
                    ->Instantly(true)
                    .OnMoveComplete([player, creationIndex, second](MoveCompleteStatus) {
                        // The entity may have been destroyed or its slot reused by then; another
                        // character must not be sent on this walk.
                        if (!player->isEnabled() || player->creationIndex() != creationIndex) return;
                        CharacterNavigationExtensions::CreateMovement(player, second)->Move();
                    })
                    .Move();
                return;
            }
        }
    }
    PlayerDataContext& playerData = *_contexts->playerData();
    const std::string location = playerData.hasActiveLocation() ? playerData.activeLocation()->value : std::string();
    // The first quest whose scene is the active location gives the starting position. When none
    // matches, no order is given and she stays where she is.
    for (MetaDataEntity* quest : _contexts->metaData()->GetGroup(MetaDataMatcher::QuestName())->GetEntities()) {
        if (!quest->hasQuestScene() || quest->questScene()->value != location) continue;
        CharacterNavigationExtensions::CreateMovement(player,
                                                      QuestHelper::GetInitialCharacterPosition(quest->questName()->value))
            ->Instantly(true)
            .Move();
        return;
    }
}

}  // namespace game
