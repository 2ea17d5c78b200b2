/*
 * Turns a character toward something and keeps the sequence waiting until the turn is over. Start
 * resolves the target to either an angle or a direction and stores it; Rotate applies whichever
 * was stored, so a skip can repeat the turn without parsing again. Two ends race: the turn's
 * callback and the time limit checked in Update.
 */
#include "world/sequencer/SequencerCommandChLookAt.h"

#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/NavigationComponent.h"
#include "world/sequencer/SequencerTargets.h"

namespace game {

void SequencerCommandChLookAt::Start() {
    id_ = GetParameter(0);
    CharacterEntity* character = FindCharacterParameter();
    if (!character || !character->hasNavigation() || !character->navigation()->value) {
        Stop();
        return;
    }
    const std::string target = GetParameter(1);
    duration_ = GetParameterAsFloat(2, 0.0f);
    const platform::Vector3 from = character->navigation()->value->transform()->position();
    platform::Vector3 point;
    bool found = false;
    if (SequencerTargets::TryGetPoint(target, point)) {
        found = true;
    } else if (platform::TryParseSingle(target, angle_, platform::NumberStyles::Float)) {
        byAngle_ = true;
        found = true;
    } else if (platform::Handle<platform::GameObject> subject = GetSubject(1)) {
        point = subject->transform()->position();
        if (CharacterEntity* other = SequencerTargets::FindCharacter(subject->name()))
            if (other->hasNavigation() && other->navigation()->value)
                point.y -= other->navigation()->value->Height();
        found = true;
    }
    if (!found || target.empty()) {
        platform::Debug::LogWarning("ChLookAt: nothing named \"" + target + "\" to look at; the command ends.");
        Stop();
        return;
    }
    direction_ = point - from;
    // Set before the turn starts, since Update measures the limit from here; a duration of 5 still
    // ends the command after 3 s.
    startAt_ = platform::dialogue::Sequencer::Now();
    Rotate(duration_);
}

void SequencerCommandChLookAt::Update() {
    if (platform::dialogue::Sequencer::Now() - startAt_ >= WaitSeconds) StopSuccessful();
}

void SequencerCommandChLookAt::OnCutShort() { Rotate(0.0f); }

void SequencerCommandChLookAt::Rotate(float duration) {
    CharacterEntity* character = SequencerTargets::FindCharacter(id_);
    if (!character) return;
    // The turn may report after the command is gone, so expiry is tested before stopped() touches
    // this object.
    std::weak_ptr<bool> alive = Alive();
    auto done = [this, alive] {
        if (!alive.expired() && !stopped()) StopSuccessful();
    };
    if (byAngle_)
        CharacterHelper::RotateCharacter(character, angle_, duration, done);
    else
        CharacterHelper::RotateCharacter(character, direction_, duration, done);
}

}  // namespace game
