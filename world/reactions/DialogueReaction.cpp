#include "world/reactions/DialogueReaction.h"

#include <deque>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/contexts/MetaDataContext.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Strings.h"
#include "ui/config/ObjectView.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/MovementBuilder.h"
#include "world/characters/NavigationComponent.h"
#include "world/reactions/ReactionData.h"

namespace game {

namespace {

CharacterEntity* Known(const std::string& id) {
    CharacterContext& characters = *Contexts::sharedInstance()->character();
    return characters.HasId(id) ? characters.ById(id) : nullptr;
}

ObjectView* ActiveView(CharacterEntity* character) {
    if (!character || !character->hasView()) return nullptr;
    ObjectView* view = character->view()->view.Get();
    if (!view || !view->gameObject()->activeInHierarchy()) return nullptr;
    return view;
}

}  // namespace

DialogueReaction::DialogueReaction(const platform::Ref<DialogueReactionData>& data) : SequencerReaction(data) {}

const std::string& DialogueReaction::Listener() const {
    return static_cast<const DialogueReactionData&>(*reactionData).dialogueListener;
}

bool DialogueReaction::CheckReactionConditions() {
    if (!SequencerReaction::CheckReactionConditions()) return false;
    CharacterEntity* listener = Known(Listener());
    if (!ActiveView(listener)) return false;
    return listener->hasState() && listener->state()->value == Meta::Characters::State::Idle;
}

bool DialogueReaction::CheckReactionOtherTargets(const std::string& other) { return Listener() == other; }

std::string DialogueReaction::FormatCommand(const std::string& text) {
    return platform::Strings::Replace(SequencerReaction::FormatCommand(text), "Character1", Listener());
}

void DialogueReaction::StartReaction(const std::string& who) {
    _speaker = Known(who);
    target = who;
    _listener = Known(Listener());
    if (!_listener) {
        OnFinish();
        return;
    }
    ObjectView* listenerView = ActiveView(_listener);
    if (!listenerView || !_speaker || !_speaker->hasNavigation() || !_speaker->navigation()->value) {
        OnFinish();
        return;
    }
    _targetPosition = listenerView->transform()->position();
    platform::NavMeshPath path;
    if (!CharacterHelper::IsReachablePathForAgent(*_speaker->navigation()->value, _targetPosition, path) ||
        path.corners().empty()) {
        OnFinish();
        return;
    }
    const platform::Vector3 last = path.corners().back();
    if (platform::Vector3::Distance(last, _targetPosition) > MaxMeetingDistance) {
        OnFinish();
        return;
    }
    _targetPosition = last;
    if (!CharacterNavigationExtensions::CanMoveTo(_speaker, _targetPosition)) {
        OnFinish();
        return;
    }
    walking_ = true;
    const std::weak_ptr<SequencerReaction> weak = weak_from_this();
    CharacterNavigationExtensions::CreateMovement(_speaker, _targetPosition)
        ->WarpToViewport(true, false)
        .WithStopDistance(StopDistance)
        .OnMoveComplete([weak, this](MoveCompleteStatus status) {
            if (weak.lock()) OnMoved(status);
        })
        .Move();
    // The move may already have ended (a speaker already there); the listener waits either way
    // unless the run is over.
    if (!walking_ && !sequencer) return;
    _listener->ReplaceReaction(platform::MakeRef<WaitDialogueReaction>(who));
    _listener->ReplaceReactionState(ReactionState::Play);
}

void DialogueReaction::OnMoved(MoveCompleteStatus) {
    if (!walking_) return;
    walking_ = false;
    SequencerReaction::StartReaction(target);
}

void DialogueReaction::OnFinish() {
    const platform::Ref<SequencerReaction> keep = weak_from_this().lock();
    walking_ = false;
    CharacterEntity* listener = _listener;
    CharacterEntity* speaker = _speaker;
    _listener = nullptr;
    _speaker = nullptr;
    if (listener && listener->isEnabled()) listener->ReplaceReactionState(ReactionState::Terminated);
    SequencerReaction::OnFinish();
    if (!speaker || !speaker->isEnabled()) return;
    if (Contexts::sharedInstance()->metaData()->IsImportantAction()) return;
    speaker->ReplacePosition({}, false, nullptr);
    speaker->ReplaceNavigationAction(NavigationAction::Stop);
}

void DialogueReaction::StopReaction() {
    if (sequencer)
        SequencerReaction::StopReaction();
    else
        OnFinish();
}

void WaitDialogueReaction::StartReaction(const std::string& who) { target = who; }

void WaitDialogueReaction::StopReaction() {
    SequencerReaction::StopReaction();
    CharacterEntity* speaker = Known(_speaker);
    if (speaker) speaker->ReplaceReactionState(ReactionState::Terminated);
}

}  // namespace game
