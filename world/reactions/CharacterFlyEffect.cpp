#include "world/reactions/CharacterFlyEffect.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/tween/TransformTweens.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game::Meta::Characters {

namespace {

// "ChLookAt(id, angle, duration)" until the game's own turn command is registered: a Rotation
// order for the named character, and done.
class LookAtStandIn final : public platform::dialogue::SequencerCommand {
protected:
    void Start() override {
        const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
        CharacterEntity* character = contexts ? contexts->character()->ById(GetParameter(0)) : nullptr;
        if (character)
            CharacterEntityExtensions::ReplaceRotationByAngle(*character, GetParameterAsFloat(1),
                                                              GetParameterAsFloat(2), nullptr);
        else
            platform::Debug::LogWarning("ChLookAt: no character \"" + GetParameter(0) + "\"");
        // Reached on both paths, so an unknown id or missing contexts gives a warning and the
        // command still ends.
        Stop();
    }
};

constexpr const char* LookAtCommandName = "ChLookAt";

}  // namespace

// A command already registered under the name is kept, so calling this again changes nothing.
void CharacterFlyEffect::RegisterLookAtStandIn() {
    if (!platform::dialogue::SequencerCommands::IsRegistered(LookAtCommandName))
        platform::dialogue::SequencerCommands::Register<LookAtStandIn>(LookAtCommandName);
}

void CharacterFlyEffect::FlyTo(platform::Vector2 position, std::string character, std::string targetRotation,
                               platform::Delegate<void()> callback, bool activateAfter, bool delayToFly) {
    if (isFlying_) {
        // The running flight goes on; the caller is answered so that it does not wait for ever.
        platform::Debug::LogWarning("The character '" + character + "' is flying already; the flight to " +
                                        platform::Format("({0:F2}, {1:F2})", position.x, position.y) +
                                        " is refused",
                                    this);
        if (callback) callback();
        return;
    }
    // isFlying_ goes false at landing, before the routine ends, so an earlier routine may still be
    // waiting to switch its effects off. Stop ends it, and also shows parts that the last flight
    // left hidden.
    Stop();
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) {
        platform::Debug::LogWarning("The character '" + character + "' cannot fly: the routine host is gone", this);
        if (callback) callback();
        return;
    }
    _flyCoroutine = host->StartCoroutine(Fly(platform::Handle<CharacterFlyEffect>(this), position, std::move(character),
                                             std::move(targetRotation), std::move(callback), activateAfter,
                                             delayToFly));
}

// Each wait is followed by a test of the handle, because the object may be destroyed meanwhile.
// With _delayToFly 0.5, _speedFlying 1, _delayToDisableFly 0.2, _delayToEnableCharacter 0.3 and
// _delayToEnd 0.4, take-off comes at about 0.5 s, the burst at 1.5, the trail goes at 1.7, the
// turn is ordered at 2.0 and the callback runs at 2.4, plus the single yields between.
platform::Routine CharacterFlyEffect::Fly(platform::Handle<CharacterFlyEffect> self, platform::Vector2 position,
                                          std::string character, std::string targetRotation,
                                          platform::Delegate<void()> callback, bool activateAfter, bool delayToFly) {
    self->isFlying_ = true;
    SharedAudioCalls::PlayAudioClip(TAudio::petard_fly);
    SetActive(self->_startEffect, true);

    if (delayToFly) {
        co_yield platform::WaitForSeconds{self->_delayToFly};
        if (!self) co_return;
    }
    // Also records the parts as hidden, which is how Stop knows to bring them back if the flight
    // is cut short.
    self->ActivateObjects(false);
    co_yield nullptr;
    if (!self) co_return;

    SetActive(self->_trail, true);
    // Without a target nothing moves, but the waits, effects and callback still follow.
    if (platform::Transform* target = self->_targetTransform.Get()) {
        platform::Ref<platform::Tween> tween =
            platform::DOMove(*target, platform::Vector3{position.x, position.y, 0.0f}, self->_speedFlying);
        tween->SetEase(self->_flyEase);
        tween->Play();
    }
    // The same value is the tween's duration, so the burst comes as the move ends; change both
    // together.
    co_yield platform::WaitForSeconds{self->_speedFlying};
    if (!self) co_return;

    SetActive(self->_endEffect, true);
    SharedAudioCalls::PlayAudioClip(TAudio::petard_explosion);
    co_yield platform::WaitForSeconds{self->_delayToDisableFly};
    if (!self) co_return;

    SetActive(self->_trail, false);
    self->ActivateSorting(true);
    co_yield platform::WaitForSeconds{self->_delayToEnableCharacter};
    if (!self) co_return;

    // For the character "anna" and the rotation "90" this plays "ChLookAt(anna,90, 0)"; the zero
    // is the duration of the turn.
    platform::dialogue::Sequencer::Play(platform::Format(LookAtCommand, character, targetRotation, 0));
    // Two yields keep the turn command and the return of the parts in separate steps, so the parts
    // don't come back in the very step that orders the turn.
    co_yield nullptr;
    co_yield nullptr;
    if (!self) co_return;

    // When activateAfter is false this also switches off the sorting group enabled above, and the
    // parts stay hidden until a later Stop or ActivateObjects(true).
    self->ActivateObjects(activateAfter);
    self->isFlying_ = false;
    co_yield platform::WaitForSeconds{self->_delayToEnd};
    if (!self) co_return;

    if (callback) callback();
    co_yield platform::WaitForSeconds{self->_delayToDisableAll};
    if (!self) co_return;

    self->Release();
}

// Can be called with no flight under way: the effects are touched only if a routine was recorded,
// and the parts only if they are hidden.
void CharacterFlyEffect::Stop() {
    isFlying_ = false;
    if (_flyCoroutine) {
        Release();
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_flyCoroutine);
        _flyCoroutine = {};
    }
    if (!_activatedCharacter) ActivateObjects(true);
}

void CharacterFlyEffect::ActivateObjects(bool activate) {
    _activatedCharacter = activate;
    for (const platform::Handle<platform::GameObject>& object : _disabledObjects) SetActive(object, activate);
    ActivateSorting(activate);
}

void CharacterFlyEffect::ActivateSorting(bool activate) {
    if (platform::SortingGroup* group = GetSortingGroup().Get()) group->enabled = activate;
}

void CharacterFlyEffect::Release() {
    SetActive(_startEffect, false);
    SetActive(_endEffect, false);
    SetActive(_trail, false);
}

// The lookup is done once and remembered even when the target has no group. While no target is set
// nothing is remembered, so a target assigned later is still searched.
platform::Handle<platform::SortingGroup> CharacterFlyEffect::GetSortingGroup() {
    if (!sortingGroupLooked_ && _targetTransform) {
        _sortingGroup = _targetTransform->GetComponent<platform::SortingGroup>();
        sortingGroupLooked_ = true;
    }
    return _sortingGroup;
}

void CharacterFlyEffect::OnDisable() { Stop(); }

void CharacterFlyEffect::OnRemap(platform::ObjectRemap& remap) {
    for (platform::Handle<platform::GameObject>& object : _disabledObjects) remap.Remap(object);
    remap.Remap(_targetTransform);
    remap.Remap(_startEffect);
    remap.Remap(_trail);
    remap.Remap(_endEffect);
    // A copied behaviour takes over the cached group along with the flag that it was looked up, so
    // the cache has to be remapped like the designer's fields.
    remap.Remap(_sortingGroup);
}

void CharacterFlyEffect::SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace game::Meta::Characters
