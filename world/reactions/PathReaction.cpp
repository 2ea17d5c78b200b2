/*
 * Moves a character through shuffled nearby idle spots and turns each navigation callback into a
 * step: skip, walk on, pause or finish. StartReaction picks the spots, hooks the navigation and
 * starts a wait coroutine that limits the walk's time. OnPointAction drops the reached point and
 * may stop the character to play a sequencer, whose end leads through OnIdleFinished to
 * ResumeWalk. The callbacks share the remaining points, the spot counter and the finished flag,
 * and OnFinish undoes the hooks once, whichever callback gets there first.
 */
#include "world/reactions/PathReaction.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "ui/config/ObjectView.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/MovementBuilder.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/GameLocation.h"
#include "world/objects/IdleObject.h"
#include "world/objects/MetaParameters.h"
#include "world/reactions/ReactionData.h"
#include "world/reactions/ReactionsManager.h"

namespace game {

using platform::dialogue::Sequencer;

namespace {

// The asset's defaults, for a scene without reactions.
constexpr float DefaultIdleTimeDelay = 2.0f;
constexpr int32_t DefaultPathFindingRadius = 350;
constexpr float DefaultPathFindingMultiplier = 0.25f;

Meta::Characters::NavigationComponent* NavigationOf(CharacterEntity* character) {
    return character && character->hasNavigation() ? character->navigation()->value.Get() : nullptr;
}

platform::Vector3 PositionOf(CharacterEntity* character) {
    if (Meta::Characters::NavigationComponent* navigation = NavigationOf(character))
        return navigation->transform()->position();
    if (character && character->hasView() && character->view()->view)
        return character->view()->view->transform()->position();
    return {};
}

platform::GameObject* SpotObject(WorldEntity* spot) {
    return spot && spot->hasView() && spot->view()->value ? spot->view()->value.Get() : nullptr;
}

ReactionsManager* ReactionsOf(const platform::Handle<MetaParameters>& config) {
    return config ? config->Reactions.get() : nullptr;
}

}  // namespace

PathReaction::PathReaction(const platform::Ref<PathReactionData>& data) : SequencerReaction(data) {}

// Covers a reaction dropped without finishing: the point handler captures a raw this, so it must
// come off the navigation before the object goes.
PathReaction::~PathReaction() {
    if (waitCoroutine)
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(waitCoroutine);
    Unsubscribe();
}

platform::Ref<IReaction> PathReaction::Make(const platform::Ref<PathReactionData>& data, const ReactionsManager&) {
    return platform::MakeRef<PathReaction>(data);
}

// The entity is a raw pointer and its slot can be reused, so it counts as the same character only
// while its creation index equals the one stored at the start.
bool PathReaction::CharacterAlive() const {
    return _characterEntity && _characterEntity->isEnabled() &&
           _characterEntity->creationIndex() == characterCreationIndex_;
}

bool PathReaction::SpotAlive(size_t index) const {
    WorldEntity* spot = idleObjects[index];
    return spot && spot->isEnabled() && spot->creationIndex() == idleCreationIndexes_[index];
}

void PathReaction::StartReaction(const std::string& who) {
    target = who;
    finished = false;
    command = FormatCommand(reactionData ? reactionData->sequence : std::string());
    _contexts = Contexts::sharedInstance().get();
    MetaParameters* current = MetaParameters::Current();
    _config = current ? platform::Handle<MetaParameters>(current) : platform::Handle<MetaParameters>();
    _characterEntity = _contexts ? _contexts->character()->ById(who) : nullptr;
    characterCreationIndex_ = _characterEntity ? _characterEntity->creationIndex() : -1;

    platform::Ref<ReactionDataCollection> collection;
    ReactionsManager* reactions = ReactionsOf(_config);
    hasCollection_ = reactions && reactions->TryToGetCollection(who, collection) && collection;
    // Without a collection the pause chance is 0 and the wait has no length, so the walk is
    // stopped as soon as the wait routine runs.
    pathActionProbability_ = hasCollection_ ? collection->PathActionProbability : 0.0f;

    std::vector<WorldEntity*> all;
    if (_contexts) all = _contexts->world()->GetGroup(WorldMatcher::Idle())->GetEntities();
    IEnumarableExtensions::Shuffle(all);
    const platform::Vector3 from = PositionOf(_characterEntity);
    idleObjects = NearbySpots(std::move(all), from);
    idleCreationIndexes_.clear();
    // Kept index for index with idleObjects, which SpotAlive relies on.
    for (WorldEntity* spot : idleObjects) idleCreationIndexes_.push_back(spot->creationIndex());
    idleCount = 0;

    std::vector<std::string> names;
    for (WorldEntity* spot : idleObjects) names.push_back(spot->idle()->point);
    // OnPointAction relies on the targets following the order of the joined names, because it
    // drops a point and advances the spot counter together.
    remaining_ = CharacterHelper::GetTarget(platform::Strings::Join("+", names), from, false);

    if (CharacterAlive()) {
        if (Meta::Characters::NavigationComponent* navigation = NavigationOf(_characterEntity)) {
            pointHandler_ = [this](bool broken) { OnPointAction(broken); };
            navigation->OnNextPointFinished = pointHandler_;
        }
        // The completion holds only a weak reference, so a move that outlives the reaction neither
        // keeps it alive nor calls into a destroyed object.
        const std::weak_ptr<SequencerReaction> weak = weak_from_this();
        CharacterNavigationExtensions::CreateMovement(_characterEntity, remaining_)
            ->OnMoveComplete([weak](MoveCompleteStatus) {
                if (const platform::Ref<SequencerReaction> self = weak.lock())
                    static_cast<PathReaction*>(self.get())->OnPointAction(false);
            })
            .Move();
    } else {
        platform::Debug::LogWarning("The path walk of '" + who + "' has no character to move");
    }
    // The move may already have reported its end from within Move; a wait started now would come
    // too late for OnFinish to stop it.
    if (finished) return;

    const float seconds = hasCollection_ ? platform::EngineRandom::Range(collection->RandomPathTimeMin,
                                                                         collection->RandomPathTimeMax)
                                         : 0.0f;
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) {
        // Nothing would ever end the walk.
        OnFinish();
        return;
    }
    waitCoroutine = host->StartCoroutine(WaitRoutine(weak_from_this(), hasCollection_, seconds));
}

std::vector<WorldEntity*> PathReaction::NearbySpots(std::vector<WorldEntity*> shuffled, platform::Vector3 from) const {
    ReactionsManager* reactions = ReactionsOf(_config);
    const int32_t radius = reactions ? reactions->PathFindingRadius() : DefaultPathFindingRadius;
    const float multiplier = reactions ? reactions->PathFindingMultiplier() : DefaultPathFindingMultiplier;

    GameLocation playerLocation = GameLocation::None;
    const std::string locationName =
        platform::dialogue::DialogueManager::Instance().lua().GetVariable("Location").asString();
    const bool hasLocation = !locationName.empty() && platform::EnumInfo<GameLocation>::TryParse(locationName, playerLocation);

    std::vector<WorldEntity*> kept;
    float widening = 0.0f;
    for (int32_t pass = 1; pass <= SearchPasses; ++pass) {
        // The limit is compared with a squared distance, so the radius is in squared units. With
        // the defaults 350 and 0.25 the passes use 350, 787.5, 1225 and 1662.5, which is about
        // 18.7, 28.1, 35 and 40.8 units of distance.
        const float limit = (widening + static_cast<float>(pass)) * static_cast<float>(radius);
        kept.clear();
        for (WorldEntity* spot : shuffled) {
            platform::GameObject* object = SpotObject(spot);
            if (!object) continue;
            if ((object->transform()->position() - from).sqrMagnitude() < limit) kept.push_back(spot);
        }
        // The first kept spot at the player's location, if there is one, is swapped to the front
        // so that the walk visits it first.
        if (hasLocation) {
            const std::string wanted = platform::EnumInfo<GameLocation>::ToString(playerLocation);
            for (size_t i = 0; i < kept.size(); ++i) {
                if (kept[i]->idle()->location != wanted) continue;
                std::swap(kept[0], kept[i]);
                break;
            }
        }
        if (!kept.empty()) break;
        widening += multiplier;
    }
    return kept;
}

// Static and given a weak reference, so the wait does not prolong the reaction's life; if the
// reaction is gone by then, nothing happens.
platform::Routine PathReaction::WaitRoutine(std::weak_ptr<SequencerReaction> self, bool hasCollection, float seconds) {
    if (hasCollection) co_yield platform::WaitForSeconds{seconds};
    if (const platform::Ref<SequencerReaction> reaction = self.lock()) {
        auto* walk = static_cast<PathReaction*>(reaction.get());
        walk->waitCoroutine = {};  // ending on its own: nothing to stop
        walk->Stop();
    }
}

void PathReaction::OnPointAction(bool isBreak) {
    if (finished) return;
    // The point is dropped even when the path to it broke, so a resumed walk does not head for it
    // again.
    if (!remaining_.empty()) remaining_.pop_front();
    if (isBreak) {
        // The counter must skip the broken spot too, or later pauses would play the sequence of
        // the wrong spot.
        ++idleCount;
        return;
    }
    const bool important = _contexts && _contexts->metaData()->IsImportantAction();
    // The last point gets no pause: with three spots, the first two arrivals may pause at index 0
    // and 1, while the third leaves remaining_ empty and finishes the walk.
    if (!remaining_.empty() && !important && idleCount < static_cast<int32_t>(idleObjects.size()) && CharacterAlive()) {
        const size_t index = static_cast<size_t>(idleCount);
        ++idleCount;
        // The draw is 0 to 99, so a probability of 30 passes for 0 to 29, 0 never pauses and 100
        // always does.
        if (hasCollection_ && pathActionProbability_ > static_cast<float>(platform::EngineRandom::Range(0, 100))) {
            platform::GameObject* object = SpotAlive(index) ? SpotObject(idleObjects[index]) : nullptr;
            platform::Handle<IdleObject> idle = object ? object->GetComponent<IdleObject>() : platform::Handle<IdleObject>();
            const std::string sequence = idle ? idle->Sequence() : std::string();
            if (Meta::Characters::NavigationComponent* navigation = NavigationOf(_characterEntity)) navigation->Stop();
            _characterEntity->ReplaceNavigationAction(NavigationAction::Stop);
            ReactionsManager* reactions = ReactionsOf(_config);
            const float delay = reactions ? reactions->IdleTimeDelay() : DefaultIdleTimeDelay;
            sequencerOnIdle = Sequencer::Play(FormatCommand(sequence) + platform::Format(DelayCommand, delay));
            // A pause that is over before anyone listens would leave the character standing.
            if (!sequencerOnIdle || !sequencerOnIdle->isPlaying()) {
                OnIdleFinished();
                return;
            }
            sequencerOnIdle->FinishedSequenceHandler() += platform::Bind(this, &PathReaction::OnIdleFinished);
        }
        return;
    }
    OnFinish();
}

void PathReaction::OnIdleFinished() {
    if (finished) return;
    ReleasePause();
    // During an important action the character is not sent on; the walk stays open until the wait
    // or a stop ends it.
    if (_contexts && _contexts->metaData()->IsImportantAction()) return;
    ResumeWalk();
}

void PathReaction::ResumeWalk() {
    if (!CharacterAlive()) return;
    if (remaining_.empty()) {
        OnFinish();
        return;
    }
    // The navigation takes a copy of the targets, so the walk goes on from the points it has
    // not reached rather than from its first one.
    platform::Delegate<void(MoveCompleteStatus)> completion =
        _characterEntity->hasPosition() ? _characterEntity->position()->action : nullptr;
    // The completion taken from the current position is handed on, so the end of the resumed move
    // is still reported.
    _characterEntity->ReplacePosition(remaining_, false, completion);
    _characterEntity->ReplaceNavigationAction(NavigationAction::Move);
}

void PathReaction::ReleasePause() {
    platform::Handle<Sequencer> held = sequencerOnIdle;
    sequencerOnIdle = {};
    if (!held) {
        return;
    }
    // The handler comes off before Close, so closing a running pause cannot come back into
    // OnIdleFinished and resume the walk.
    held->FinishedSequenceHandler() -= platform::Bind(this, &PathReaction::OnIdleFinished);
    if (held->isPlaying()) held->Close();
}

void PathReaction::Unsubscribe() {
    if (!pointHandler_) return;
    // The navigation's handler may have been replaced since, so it is cleared only while it is
    // still this reaction's own.
    if (CharacterAlive())
        if (Meta::Characters::NavigationComponent* navigation = NavigationOf(_characterEntity))
            if (navigation->OnNextPointFinished == pointHandler_) navigation->OnNextPointFinished = nullptr;
    pointHandler_ = nullptr;
}

void PathReaction::StopReaction() {
    if (finished) return;
    OnFinish();
}

void PathReaction::OnFinish() {
    if (finished) return;
    // Keeps the reaction alive to the end of the method, even if a call below drops the last other
    // reference.
    const platform::Ref<SequencerReaction> keep = weak_from_this().lock();
    if (waitCoroutine) {
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(waitCoroutine);
        waitCoroutine = {};
    }
    // A pause sequencer whose object is already gone reads as none and is simply forgotten.
    ReleasePause();
    Unsubscribe();
    // Set before the base call and the final Stop, so a point or pause callback they cause returns
    // at its finished check.
    finished = true;
    SequencerReaction::OnFinish();
    if (CharacterAlive()) _characterEntity->ReplaceNavigationAction(NavigationAction::Stop);
}

}  // namespace game
