/*
 * Moves a character straight to a destination and then points its navigation agent at where it
 * ended up. Start works out the destination and angle once; the same routine serves the normal run
 * and the skip, differing in whether arrival may end the command.
 */
#include "world/sequencer/SequencerCommandTeleport.h"

#include "core/generated/CharacterEntity.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/NavigationComponent.h"
#include "world/sequencer/SequencerTargets.h"

namespace game {

namespace {

// The agent takes up the place the teleport left the character at.
void Settle(const std::string& id) {
    CharacterEntity* character = SequencerTargets::FindCharacter(id);
    if (!character || !character->hasNavigation() || !character->navigation()->value) return;
    Meta::Characters::NavigationComponent& navigation = *character->navigation()->value;
    // A path of one point, the character's own position, gives the agent nowhere else to go.
    navigation.MoveTo({navigation.transform()->position()}, false, nullptr);
}

}  // namespace

void SequencerCommandTeleport::Start() {
    id_ = GetParameter(0);
    CharacterEntity* character = FindCharacterParameter();
    const std::string target = GetVariableParameter(1);
    if (!character || !character->hasNavigation() || !character->navigation()->value || target.empty()) {
        if (character) platform::Debug::LogWarning("Teleport: \"" + id_ + "\" cannot move there; the command ends.");
        Stop();
        return;
    }
    angle_ = GetParameterAsInt(2, 180);
    const platform::Vector3 from = character->navigation()->value->transform()->position();
    destination_ = SequencerTargets::GetTargets(target, from).back();
    Teleport(true);
}

void SequencerCommandTeleport::OnCutShort() { Teleport(false); }

void SequencerCommandTeleport::Teleport(bool endOnArrival) {
    CharacterEntity* character = SequencerTargets::FindCharacter(id_);
    if (!character) return;
    // An empty weak pointer counts as expired, so after a skip the callback settles the agent but
    // does not touch this object.
    std::weak_ptr<bool> alive = endOnArrival ? Alive() : std::weak_ptr<bool>();
    // Copied so that settling works after the command is gone.
    const std::string id = id_;
    CharacterNavigationExtensions::TeleportTo(character, destination_, angle_, [this, alive, id] {
        Settle(id);
        if (!alive.expired() && !stopped()) StopSuccessful();
    });
}

}  // namespace game
