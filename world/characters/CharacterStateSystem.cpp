/*
 * Each State change collected here runs through one switch in Execute, which ends the character's
 * reactions and plays the animator trigger where the new state calls for it. Idle is the one case
 * that depends on the past, so ToIdle receives the previous state and undoes what that state had
 * set up. The component's lastState carries this link from one run to the next, and is therefore
 * written only after the switch has read it. Activate sends characters through the same path
 * again.
 */
#include "world/characters/CharacterStateSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/generated/CharacterMatcher.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "ui/config/ObjectView.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/CharacterHelper.h"

namespace game {

using CharacterAnimator = Meta::Characters::AnimatorComponent;
using Meta::Characters::State;

namespace {

// Runs while the base class is being built, so a null pointer has to be rejected here, before the
// constructor body could test it.
platform::Ref<platform::ecs::Collector<CharacterEntity>> StateCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->character()->CreateCollector({CharacterMatcher::State().Added()});
}

CharacterAnimator* AnimatorOf(const CharacterEntity& entity) {
    return entity.hasAnimator() ? entity.animator()->value.Get() : nullptr;
}

void Terminate(CharacterEntity& entity) { entity.ReplaceReactionState(ReactionState::Terminated); }

}  // namespace

// The base is initialised before the members, so the collector is made before the pointer is moved
// into _contexts.
CharacterStateSystem::CharacterStateSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(StateCollector(contexts)), _contexts(std::move(contexts)) {}

bool CharacterStateSystem::Filter(CharacterEntity* entity) {
    (void)entity;
    return true;
}

void CharacterStateSystem::Execute(std::vector<CharacterEntity*>& entities) {
    for (CharacterEntity* entity : entities) {
        // An earlier entity's handling may have taken this one's State away.
        if (!entity->isEnabled() || !entity->hasState()) continue;
        const State state = entity->state()->value;
        switch (state) {
        case State::Idle:
            ToIdle(entity, entity->state()->lastState);
            break;
        case State::InWork:
            Terminate(*entity);
            if (CharacterAnimator* animator = AnimatorOf(*entity)) animator->PlayWork();
            break;
        case State::ProcessStartWork:
            Terminate(*entity);
            break;
        case State::Injure:
            Terminate(*entity);
            if (CharacterAnimator* animator = AnimatorOf(*entity)) animator->PlayInjure();
            break;
        case State::None:
        case State::UnderPlayerControl:
            break;
        }
        // Replacing the reaction state raises entity events, and their handlers may remove the
        // State or destroy the entity, so both are checked again before the component is written.
        if (!entity->isEnabled() || !entity->hasState()) continue;
        // In place: a replacement would collect the entity again.
        entity->state()->lastState = state;
        if (entity->hasName())
            platform::dialogue::DialogueManager::Instance().lua().SetActorField(
                entity->name()->value, "State", platform::EnumInfo<State>::ToString(state));
    }
}

// InWork to Idle wakes the animator and lifts the Building hold on the view, but does not snap;
// ProcessStartWork to Idle does all three. Injure to Idle ends reactions, plays the heal and
// snaps.
void CharacterStateSystem::ToIdle(CharacterEntity* entity, State lastState) {
    if (lastState == State::InWork || lastState == State::ProcessStartWork) {
        if (CharacterAnimator* animator = AnimatorOf(*entity)) animator->ToIdle();
        if (entity->hasView())
            if (ObjectView* view = entity->view()->view.Get()) view->SetEnable(true, ObjectEnableSource::Building);
    } else if (lastState == State::Injure) {
        Terminate(*entity);
        if (CharacterAnimator* animator = AnimatorOf(*entity)) animator->PlayHeal();
    }
    // A minion leaving work keeps the place where it worked.
    if (lastState != State::InWork) CharacterHelper::MoveToNavmesh(entity);
}

void CharacterStateSystem::Activate() {
    // Collecting has to be on again first, or the replacements below would go unnoticed.
    ReactiveSystem::Activate();
    CharacterContext& characters = *_contexts->character();
    // A copy: the replacements raise the group's events while it is walked.
    for (CharacterEntity* entity :
         characters.GetGroup(CharacterMatcher::AllOf({CharacterMatcher::Name(), CharacterMatcher::State()}))
             ->GetEntities(activateBuffer_)) {
        const Meta::Characters::StateComponent* current = entity->state();
        entity->ReplaceState(current->value, current->lastState);
    }
}

}  // namespace game
