/*
 * Sends a character along one or more points and, if asked, has the camera follow it. Start
 * resolves the points once and keeps them, then hands the walk to a movement builder whose
 * completion callback ends the command. A skip uses the kept points to place the character at the
 * last one without resolving the target again.
 */
#include "world/sequencer/SequencerCommandChMoveTo.h"

#include "core/Contexts.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/InputEntity.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/config/ObjectView.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/MovementBuilder.h"
#include "world/characters/NavigationComponent.h"
#include "world/sequencer/SequencerTargets.h"

namespace game {

namespace {

// A character may have navigation but no view; targets are then resolved from a default vector.
platform::Vector3 CurrentPosition(const CharacterEntity& character) {
    if (character.hasView() && character.view()->view) return character.view()->view->transform()->position();
    return {};
}

void SetCameraTarget(platform::Handle<platform::Transform> target) {
    // Each call makes a new input entity; an empty handle is how following is ended.
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (contexts) contexts->input()->CreateEntity()->AddCameraTarget(target);
}

}  // namespace

void SequencerCommandChMoveTo::Start() {
    id_ = GetParameter(0);
    _character = FindCharacterParameter();
    const std::string target = GetVariableParameter(1);
    if (!_character || !_character->hasNavigation() || !_character->navigation()->value) {
        if (_character) platform::Debug::LogWarning("ChMoveTo: \"" + id_ + "\" cannot walk; the command ends.");
        Stop();
        return;
    }
    if (target.empty()) {
        platform::Debug::LogWarning("ChMoveTo: no target for \"" + id_ + "\"; the command ends.");
        Stop();
        return;
    }
    instantly = GetParameterAsBool(2, false);
    follow = GetParameterAsBool(3, false);
    warpViewport = GetParameterAsBool(4, false);
    targets_ = SequencerTargets::GetTargets(target, CurrentPosition(*_character));

    if (follow)
        if (platform::Handle<platform::GameObject> center = _character->navigation()->value->Center())
            SetCameraTarget(platform::Handle<platform::Transform>(center->transform()));

    std::weak_ptr<bool> alive = Alive();
    CharacterNavigationExtensions::CreateMovement(_character, targets_)
        ->Instantly(instantly)
        .InstantlyMoveIfPathInvalid()
        .WarpToViewport(warpViewport, true)
        .FinishMoveAfterBreak()
        .OnMoveComplete([this, alive](MoveCompleteStatus) {
            // The walk may outlast the command; this object is touched only while it is alive.
            if (!alive.expired()) OnMoveComplete();
        })
        .Move();
}

void SequencerCommandChMoveTo::OnMoveComplete() {
    // A completion that comes after the command has stopped must not reset the camera a second
    // time.
    if (stopped()) return;
    if (follow) SetCameraTarget({});
    StopSuccessful();
}

void SequencerCommandChMoveTo::OnCutShort() {
    // The entity may be gone by now; look it up again rather than trust the pointer.
    CharacterEntity* character = SequencerTargets::FindCharacter(id_);
    if (!character || targets_.empty()) return;
    if (follow) SetCameraTarget({});
    // Points in between are passed over: for "a+b" the character is put at b.
    CharacterNavigationExtensions::SetPosition(character, targets_.back());
}

}  // namespace game
