/*
 * Runs a loop for each character through its reaction state. Execute answers Play by starting the
 * stored reaction, and the finished handler sets Idle; Idle starts a routine that waits, picks a
 * reaction and sets Play again. Idle routines are kept by character name, so a character without a
 * name gets none. The current and last reaction components tell a reaction that ended by itself
 * from one that was replaced, so they must be updated in the order used here. The chances used for
 * picking are stored on the reactions themselves and carry over to later picks.
 */
#include "world/reactions/CharacterReactionSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterMatcher.h"
#include "core/contexts/MetaDataContext.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/base/Exception.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "ui/config/ObjectView.h"
#include "world/characters/CharacterHelper.h"
#include "world/reactions/IReaction.h"
#include "world/reactions/ReactionsManager.h"

namespace game {

using Meta::Characters::State;

namespace {

platform::Ref<platform::ecs::Collector<CharacterEntity>> ReactionStateCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->character()->CreateCollector({CharacterMatcher::ReactionState().Added()});
}

// The pointer alone doesn't prove it is the same character, since an entity object can be reused
// after it is destroyed; a different creation index gives that away.
bool Gone(CharacterEntity* character, int creationIndex) {
    return !character || !character->isEnabled() || character->creationIndex() != creationIndex;
}

}  // namespace

CharacterReactionSystem::CharacterReactionSystem(platform::Ref<Contexts> contexts,
                                                 platform::Ref<ReactionsManager> reactionsManager)
    : ReactiveSystem(ReactionStateCollector(contexts)),
      _contexts(std::move(contexts)),
      _reactionsManager(std::move(reactionsManager)) {}

CharacterReactionSystem::~CharacterReactionSystem() {
    // The routines call back into this system; none may outlive it.
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    for (const auto& entry : _idleCoroutines) host->StopCoroutine(entry.Value);
}

void CharacterReactionSystem::Activate() {
    // Comes first so that the collector is already listening when InitIdleReactions changes the
    // reaction states.
    ReactiveSystem::Activate();
    CharacterHelper::InitIdleReactions();
}

bool CharacterReactionSystem::Filter(CharacterEntity* entity) {
    (void)entity;
    // Everything collected is let through, because Execute checks the entity and its state itself
    // just before handling it.
    return true;
}

void CharacterReactionSystem::Execute(std::vector<CharacterEntity*>& entities) {
    for (CharacterEntity* character : entities) {
        // An earlier character's handling may have changed this one.
        if (!character->isEnabled() || !character->hasReactionState()) continue;
        switch (character->reactionState()->value) {
        case ReactionState::Play:
            if (CanStartReaction(character)) StartReaction(character);
            break;
        case ReactionState::Idle:
            if (CanStartReaction(character)) StartIdleReaction(character);
            break;
        case ReactionState::Terminated:
            // Not guarded by CanStartReaction, so a reaction can be terminated whatever the
            // character is doing. The Idle set below is collected in turn and leads to a new idle
            // routine.
            StopLastReaction(character);
            character->ReplaceReaction(nullptr);
            character->ReplaceReactionState(ReactionState::Idle);
            break;
        }
    }
}

// A character without a state component may react. With one, only Idle and UnderPlayerControl
// pass; in other states a Play or Idle order starts nothing and leaves what is running alone.
bool CharacterReactionSystem::CanStartReaction(CharacterEntity* character) {
    if (!character->hasState()) return true;
    const State state = character->state()->value;
    return state == State::Idle || state == State::UnderPlayerControl;
}

void CharacterReactionSystem::StartReaction(CharacterEntity* character) {
    StopLastReaction(character);
    const platform::Ref<IReaction> reaction = character->hasReaction() ? character->reaction()->value : nullptr;
    // Recorded before Start, because the finished handler compares against it and may run inside
    // Start. A null reaction is recorded too, and then nothing starts.
    character->ReplaceLastReaction(reaction);
    if (!reaction) return;
    const int creationIndex = character->creationIndex();
    // The handler keeps a raw pointer that it only compares. A Ref held here would make the
    // reaction own itself through its own event.
    const IReaction* started = reaction.get();
    // Before Start: a reaction may finish inside it.
    reaction->OnFinished() += [character, creationIndex, started] {
        if (Gone(character, creationIndex)) return;
        const IReaction* current = character->hasReaction() ? character->reaction()->value.get() : nullptr;
        const IReaction* last = character->hasLastReaction() ? character->lastReaction()->value.get() : nullptr;
        // When a newer reaction has taken its place, the current one no longer matches, so the old
        // one's finish doesn't clear the newcomer or overwrite its Play state.
        if (current != started || last != started) return;
        character->ReplaceReaction(nullptr);
        character->ReplaceLastReaction(nullptr);
        character->ReplaceReactionState(ReactionState::Idle);
    };
    reaction->Start(character->hasName() ? character->name()->value : std::string());
}

void CharacterReactionSystem::StopIdleRoutine(const std::string& name) {
    platform::Coroutine routine;
    if (!_idleCoroutines.TryGetValue(name, routine)) return;
    _idleCoroutines.Remove(name);
    if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(routine);
}

void CharacterReactionSystem::StopLastReaction(CharacterEntity* character) {
    if (character->hasName()) StopIdleRoutine(character->name()->value);
    if (character->hasLastReaction() && character->lastReaction()->value) {
        // The local Ref keeps the reaction alive during Stop, as a finished handler run from there
        // may clear the component that held it.
        const platform::Ref<IReaction> last = character->lastReaction()->value;
        last->Stop();
    }
    // Stop can run handlers, so the entity is checked again before it is written to.
    if (character->isEnabled()) character->ReplaceLastReaction(nullptr);
}

void CharacterReactionSystem::StartIdleReaction(CharacterEntity* character) {
    if (!character->hasName()) return;
    const std::string name = character->name()->value;
    // Keeps one routine per name: without this the old one would run on with no entry left to stop
    // it by.
    StopIdleRoutine(name);
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    _idleCoroutines[name] = host->StartCoroutine(IdleCoroutine(character, character->creationIndex()));
}

bool CharacterReactionSystem::HasIdleRoutine(const std::string& name) const {
    platform::Coroutine routine;
    return _idleCoroutines.TryGetValue(name, routine) && static_cast<bool>(routine);
}

// The view may be gone or its object inactive; either makes the character unavailable, as there
// would be nothing on screen to react.
bool CharacterReactionSystem::CheckAvailable(CharacterEntity* character) {
    if (character->hasState()) {
        const State state = character->state()->value;
        if (state == State::InWork || state == State::ProcessStartWork) return false;
    }
    if (!character->hasView()) return false;
    ObjectView* view = character->view()->view.Get();
    if (!view || !view->gameObject()->activeInHierarchy()) return false;
    if (_contexts->metaData()->IsImportantAction()) return false;
    return !ContextsFlags::IsTutorial(*_contexts);
}

platform::Routine CharacterReactionSystem::IdleCoroutine(CharacterEntity* character, int creationIndex) {
    while (true) {
        if (Gone(character, creationIndex)) co_return;
        if (!CheckAvailable(character)) {
            // A busy character is asked again after RetryDelay, and the idle delay starts only
            // once it is free.
            co_yield platform::WaitForSeconds{RetryDelay};
            continue;
        }
        float delay = DefaultIdleDelay;
        platform::Ref<ReactionDataCollection> collection;
        if (_reactionsManager && character->hasName() &&
            _reactionsManager->TryToGetCollection(character->name()->value, collection))
            delay = platform::EngineRandom::Range(collection->RandomStartDelayMin, collection->RandomStartDelayMax);
        co_yield platform::WaitForSeconds{delay};
        // Both checks are repeated since things may have changed during the wait. A character that
        // became busy goes back to the top and gets a fresh delay.
        if (Gone(character, creationIndex)) co_return;
        if (!CheckAvailable(character)) continue;
        const ReactionType type = GetNextType(character);
        lastReactionType = type;
        const platform::Ref<IReaction> reaction = GetReaction(character, type);
        // The routine takes out its own entry before it ends, so handling the state set below
        // doesn't try to stop a routine that is already done.
        if (character->hasName()) _idleCoroutines.Remove(character->name()->value);
        if (reaction) {
            character->ReplaceReaction(reaction);
            character->ReplaceReactionState(ReactionState::Play);
        } else {
            // Setting Idle again makes Execute start a new routine, so another type is tried after
            // another wait.
            character->ReplaceReactionState(ReactionState::Idle);
        }
        co_return;
    }
}

// With weights A 50, B 30 and C 20 and A played last, the total is 50; a draw of 35 passes B's sum
// of 30 and falls within C's 50, so C is returned. Without a collection, or when no other type has
// any weight, the last type is returned again.
ReactionType CharacterReactionSystem::GetNextType(CharacterEntity* character) {
    platform::Ref<ReactionDataCollection> collection;
    if (!_reactionsManager || !character->hasName() ||
        !_reactionsManager->TryToGetCollection(character->name()->value, collection))
        return lastReactionType;
    float total = 0.0f;
    for (const ReactionProbability& entry : collection->Probabilites)
        if (entry.Type != lastReactionType) total += entry.Probability;
    const float x = platform::EngineRandom::Range(0.0f, total);
    float sum = 0.0f;
    for (const ReactionProbability& entry : collection->Probabilites) {
        // A type of zero weight must be skipped, because a draw of exactly 0 would otherwise match
        // its sum of 0.
        if (entry.Type == lastReactionType || entry.Probability == 0.0f) continue;
        sum += entry.Probability;
        if (x <= sum) return entry.Type;
    }
    return lastReactionType;
}

platform::Ref<IReaction> CharacterReactionSystem::GetReaction(CharacterEntity* character, ReactionType type) {
    platform::Ref<ReactionDataCollection> collection;
    if (!_reactionsManager || !character->hasName() ||
        !_reactionsManager->TryToGetCollection(character->name()->value, collection))
        return nullptr;
    if (!character->hasAllReactions() || !character->allReactions()->value) return nullptr;
    std::vector<platform::Ref<IReaction>> list;
    if (!character->allReactions()->value->TryGetValue(type, list)) return nullptr;
    // Asked again at every pass: a condition may change between them.
    const auto available = [&list] {
        std::vector<IReaction*> result;
        // The raw pointers stay valid because the local list owns the reactions until the method
        // returns.
        for (const platform::Ref<IReaction>& reaction : list)
            if (reaction && reaction->CheckConditions()) result.push_back(reaction.get());
        return result;
    };
    const std::vector<IReaction*> first = available();
    if (first.empty()) return nullptr;
    // The even share, used for a reaction that has neither a chance nor a default: 25 each when
    // four are available.
    const float equal = 100.0f / static_cast<float>(first.size());
    int count = 0;
    float sum = 0.0f;
    bool mustSet = false;
    for (IReaction* reaction : available()) {
        if (reaction->GetChance() != 0.0f) {
            ++count;
        } else {
            const float defaultChance = reaction->GetDefaultChance();
            sum += defaultChance > 0.0f ? defaultChance : equal;
            mustSet = true;
        }
    }
    // Runs only while an available reaction still has no chance. Say four are available: one
    // without a chance but with default 40, one with neither, and two with chances. The first two
    // get 40 and 25, so sum is 65, and the other two are set to (100 - 65) / 2 = 17.5 each, which
    // brings the total to 100.
    if (mustSet) {
        for (IReaction* reaction : available()) {
            if (reaction->GetChance() != 0.0f) {
                if (count > 0) reaction->SetChance((100.0f - sum) / static_cast<float>(count));
            } else {
                const float defaultChance = reaction->GetDefaultChance();
                reaction->SetChance(defaultChance > 0.0f ? defaultChance : equal);
            }
        }
    }
    const float x = platform::EngineRandom::Range(0.0f, 100.0f);
    float running = 0.0f;
    for (IReaction* reaction : available()) {
        running += reaction->GetChance();
        // With chances 40, 25, 17.5 and 17.5, a draw of 50 passes 40 and falls below 65, so the
        // second is taken. The inner loop finds the owning Ref for the raw pointer.
        if (x < running)
            for (const platform::Ref<IReaction>& owned : list)
                if (owned.get() == reaction) return owned;
    }
    // Reached when the available chances add up to less than the draw, for instance 60 in all
    // against a draw of 80; the idle routine then goes back to Idle.
    return nullptr;
}

}  // namespace game
