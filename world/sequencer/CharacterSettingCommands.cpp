/*
 * Each command finds its character from the first parameter, changes one part of it if present,
 * and stops within Start. Stop is reached even when nothing was found, so a wrong id does not hold
 * up the sequence.
 */
#include "world/sequencer/CharacterSettingCommands.h"

#include "core/generated/CharacterEntity.h"
#include "ui/config/ObjectView.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/NavigationComponent.h"

namespace game {

namespace {

// Null for a null character, one without navigation, or an empty component reference, so callers
// need a single test.
Meta::Characters::NavigationComponent* NavigationOf(CharacterEntity* character) {
    return character && character->hasNavigation() ? character->navigation()->value.Get() : nullptr;
}

}  // namespace

void SequencerCommandChSetActive::Start() {
    if (CharacterEntity* character = FindCharacterParameter())
        if (character->hasView() && character->view()->view)
            character->view()->view->SetEnable(GetParameterAsBool(1, false), ObjectEnableSource::CutScene);
    Stop();
}

void SequencerCommandChSpeed::Start() {
    CharacterEntity* character = FindCharacterParameter("id");
    if (Meta::Characters::NavigationComponent* navigation = NavigationOf(character))
        navigation->SetSpeed(GetParameterAsFloat(1, 1.0f));
    // Tested apart from navigation: a character that cannot walk still gets its animator speed,
    // and the other way round.
    if (character && character->hasAnimator() && character->animator()->value)
        character->animator()->value->SetSpeed(GetParameterAsFloat(2, 1.0f));
    Stop();
}

void SequencerCommandChStoppingDistance::Start() {
    if (Meta::Characters::NavigationComponent* navigation = NavigationOf(FindCharacterParameter("id")))
        navigation->SetAgentStoppingDistance(GetParameterAsFloat(1, 1.0f));
    Stop();
}

void SequencerCommandChAnimInMove::Start() {
    if (Meta::Characters::NavigationComponent* navigation = NavigationOf(FindCharacterParameter()))
        navigation->PlayAnimationInMove(GetParameter(1), GetParameterAsFloat(2, 0.0f));
    Stop();
}

}  // namespace game
