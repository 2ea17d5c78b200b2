#include "world/reactions/ClickReaction.h"

#include <utility>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "core/generated/CharacterEntity.h"
#include "core/helpers/NavigationHelper.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Strings.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/config/ObjectView.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/HintPanel.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/CharacterPart.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/BlockedLocationHandler.h"
#include "world/objects/IdleObject.h"

namespace game {

namespace Nav = CharacterNavigationExtensions;
using Meta::Characters::State;

namespace {

GlobalUI* GlobalUIOf(Contexts* contexts) {
    GameUIContext* ui = contexts ? contexts->gameUI() : nullptr;
    if (!ui || !ui->hasGlobalUI() || !ui->globalUI()->value) return nullptr;
    return dynamic_cast<GlobalUI*>(ui->globalUI()->value.Get());
}

std::string NameOf(CharacterEntity* character) {
    return character && character->hasName() ? character->name()->value : std::string();
}

}  // namespace

ClickReaction::ClickReaction(CharacterEntity* activeCharacter, platform::Vector3 targetPosition,
                             platform::Handle<platform::GameObject> targetObject)
    : _targetPosition(targetPosition),
      _targetObject(std::move(targetObject)),
      _activeCharacter(activeCharacter),
      activeCreationIndex_(activeCharacter ? activeCharacter->creationIndex() : -1),
      _contexts(Contexts::sharedInstance().get()) {}

bool ClickReaction::PlayerAlive() const {
    return _activeCharacter && _activeCharacter->isEnabled() && _activeCharacter->creationIndex() == activeCreationIndex_;
}

void ClickReaction::StartReaction(const std::string&) {
    finished = false;
    if (!PlayerAlive()) {
        OnFinish();
        return;
    }
    target = NameOf(_activeCharacter);
    if (TryToDialogue()) return;
    Action action;
    if (TryIdleTarget(_targetPosition, action)) {
        _isOnlyMovement = false;
    } else {
        if (GlobalUI* global = GlobalUIOf(_contexts)) {
            if (platform::ParticleSystem* effect = global->ClickEffect().Get()) {
                effect->transform()->set_position(_targetPosition);
                effect->Clear();
                effect->Play();
            }
        }
        static constexpr TAudio ClickSounds[ClickSoundCount] = {TAudio::candies_1, TAudio::candies_2,
                                                                TAudio::candies_3, TAudio::candies_4,
                                                                TAudio::candies_5, TAudio::candies_6};
        SharedAudioCalls::PlayAudioClip(ClickSounds[platform::EngineRandom::Range(1, ClickSoundCount + 1) - 1]);
        _isOnlyMovement = true;
    }
    if (!CharacterMove(_targetObject, _targetPosition, std::move(action))) OnFinish();
}

bool ClickReaction::TryToDialogue() {
    if (!_targetObject || !_contexts) return false;
    platform::Handle<Meta::Characters::CharacterPart> part = _targetObject->GetComponent<Meta::Characters::CharacterPart>();
    if (!part) return false;
    CharacterEntity* tapped = _contexts->character()->HasId(part->EntityID) ? _contexts->character()->ById(part->EntityID)
                                                                            : nullptr;
    if (!tapped || !tapped->hasState() || tapped->state()->value != State::Idle) return false;
    if (!_activeCharacter->hasAllReactions() || !_activeCharacter->allReactions()->value) return false;
    std::vector<platform::Ref<IReaction>> dialogues;
    if (!_activeCharacter->allReactions()->value->TryGetValue(ReactionType::Dialogue, dialogues)) return false;
    std::vector<platform::Ref<IReaction>> matching;
    for (const platform::Ref<IReaction>& reaction : dialogues)
        if (reaction && reaction->CheckConditions() && reaction->CheckOtherTargets(part->EntityID))
            matching.push_back(reaction);
    if (matching.empty()) return false;
    IEnumarableExtensions::Shuffle(matching);
    _activeCharacter->ReplaceReaction(matching.front());
    _activeCharacter->ReplaceReactionState(ReactionState::Play);
    return true;
}

bool ClickReaction::TryIdleTarget(platform::Vector3& position, Action& action) {
    if (!_targetObject) return false;
    platform::Handle<IdleObject> idle = _targetObject->GetComponent<IdleObject>();
    if (!idle) {
        const std::vector<platform::Handle<IdleObject>> children = _targetObject->GetComponentsInChildren<IdleObject>();
        if (children.empty()) return false;
        idle = children.front();
        if (children.size() > 1) {
            float nearest = MaxIdleDistance;
            for (const platform::Handle<IdleObject>& child : children) {
                const float distance = platform::Vector3::Distance(child->transform()->position(), _targetPosition);
                // On a tie the later spot wins.
                if (distance <= nearest) {
                    nearest = distance;
                    idle = child;
                }
            }
            // Nothing closer than the limit: the first spot, as when there is only one.
            if (nearest >= MaxIdleDistance) idle = children.front();
        }
    }
    if (idle->IsNeedAnimationOnClick()) {
        platform::Transform& spot = *idle->transform();
        platform::DOKill(spot, true);
        platform::DOScale(spot, platform::Vector3{1.0f, ClickScaleY, 1.0f}, ClickScaleSeconds)
            ->SetLoops(2, platform::LoopType::Yoyo);
    }
    if (!idle->Point().empty())
        position = CharacterHelper::GetTarget(idle->Point(), position, false).front();
    const std::string sequence = platform::Strings::Replace(idle->Sequence(), "Character0", NameOf(_activeCharacter));
    const std::weak_ptr<SequencerReaction> weak = weak_from_this();
    Action previous = std::move(action);
    action = [weak, previous, sequence] {
        if (previous) previous();
        const platform::Ref<SequencerReaction> self = weak.lock();
        if (!self) return;
        auto* click = static_cast<ClickReaction*>(self.get());
        if (!click->finished) click->Play(sequence);
    };
    return true;
}

bool ClickReaction::CharacterMove(const platform::Handle<platform::GameObject>& targetObject,
                                  platform::Vector3 destination, Action callback) {
    if (!PlayerAlive() || !_activeCharacter->hasView() || !_activeCharacter->view()->view ||
        !_activeCharacter->view()->view->gameObject()->activeInHierarchy())
        return false;
    platform::NavMeshPath path;
    if (Nav::CalculatePath(_activeCharacter, destination, path) && !path.corners().empty()) {
        if (!_isOnlyMovement) {
            Nav::WarpToViewPortAndMoveTo(_activeCharacter, destination, [callback](MoveCompleteStatus) {
                if (callback) callback();
            });
        } else {
            Nav::TeleportTo(_activeCharacter, path.corners().back(), ArrivalAngle,
                            [] { CharacterHelper::UpdatePlayerLocation(); });
        }
        return true;
    }
    platform::Handle<BlockedLocationHandler> blocked =
        targetObject ? targetObject->GetComponent<BlockedLocationHandler>() : platform::Handle<BlockedLocationHandler>();
    if (blocked) {
        GlobalUI* global = GlobalUIOf(_contexts);
        auto* hint = global ? dynamic_cast<HintPanel*>(global->LocationHintPanel().Get()) : nullptr;
        if (hint) {
            hint->SetData(blocked->GetLocalizationToken());
            hint->Show(nullptr);
            hint->AddCloseTimer(HintCloseSeconds);
        } else {
            platform::Debug::LogWarning("No location hint panel shows \"" + blocked->GetLocalizationToken() + "\"");
        }
        return true;
    }
    destination = NavigationHelper::GetPositionOnNavMesh(destination, NavMeshSearchDistance);
    if (!Nav::CanMoveTo(_activeCharacter, destination)) {
        if (_activeCharacter->hasNavigation())
            if (Meta::Characters::NavigationComponent* navigation = _activeCharacter->navigation()->value.Get())
                navigation->Stop();
        Bark(InaccessibleToken);
        return false;
    }
    if (!_isOnlyMovement)
        Nav::WarpToViewPortAndMoveTo(_activeCharacter, destination);
    else
        Nav::TeleportTo(_activeCharacter, destination, ArrivalAngle, [] { CharacterHelper::UpdatePlayerLocation(); });
    return true;
}

void ClickReaction::Bark(const std::string& token) const {
    // The bark view takes its text through the game's own "Bark" command.
    platform::dialogue::Sequencer::Play("Bark(" + NameOf(_activeCharacter) + ", " + token + ");");
}

void ClickReaction::StopReaction() {
    if (sequencer) {
        SequencerReaction::StopReaction();
        return;
    }
    OnFinish();
}

void ClickReaction::OnFinish() {
    const platform::Ref<SequencerReaction> keep = weak_from_this().lock();
    SequencerReaction::OnFinish();
    const bool already = finished;
    finished = true;
    if (already || !PlayerAlive()) return;
    if (_contexts && _contexts->metaData()->IsImportantAction()) return;
    _activeCharacter->ReplacePosition({}, false, nullptr);
    _activeCharacter->ReplaceNavigationAction(NavigationAction::Stop);
}

}  // namespace game
