/*
 * Drives a finger picture that shows the player where to tap or drag. Show turns cells and points
 * into positions and starts up to three coroutines: the animation, the delayed reveal and the
 * autohide. Animation builds a tween sequence that keeps restarting itself and then waits for
 * positions to empty; Hide empties them, and that is the signal that ends the sequence. Visibility
 * has two switches, the renderer's enabled flag and the colour's alpha, so that hiding and the
 * reveal delay don't undo each other.
 */
#include "merge_ui/DialogueFinger.h"

#include "board/engine/AObject.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Match3SwapRule.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/tutorial/DialogueHelper.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {
using LoopingMode = DialogueHelper::LoopingMode;

platform::Handle<SessionAssistant> Sessions(DialogueHelper* helper) {
    if (!helper) return {};
    platform::Handle<RunTime> runtime = helper->RunTimeInstance();
    return runtime ? runtime->SessionAssistant : platform::Handle<SessionAssistant>();
}
// Null when a link on the way is missing. Autohide looks the session up again after its waits,
// since it can change or end meanwhile.
SessionInfo* CurrentSession(DialogueHelper* helper) {
    platform::Handle<SessionAssistant> assistant = Sessions(helper);
    return assistant ? assistant->CurrentSession().get() : nullptr;
}
}  // namespace

// Only the set-up is copied. Positions, coroutines and the sequence belong to the finger that
// started them, and a copy begins without them.
DialogueFinger::DialogueFinger(const DialogueFinger& o)
    : platform::Behaviour(o), _helper(o._helper), _tapPoint(o._tapPoint), _rend(o._rend), zPosition(o.zPosition),
      _fingerDefaultScaleValue(o._fingerDefaultScaleValue), _fingerTappedScaleValue(o._fingerTappedScaleValue),
      _animTime(o._animTime), _xOffset(o._xOffset), _yOffset(o._yOffset), _actionIndex(o._actionIndex) {}

platform::Routine DialogueFinger::Show(std::vector<platform::Vector2Int> slots, std::vector<platform::Vector3> points,
                                       int32_t actionIndex) {
    _actionIndex = actionIndex;
    positions.clear();
    if (!slots.empty()) {
        platform::Handle<RunTime> runtime = _helper ? _helper->RunTimeInstance() : platform::Handle<RunTime>();
        platform::Ref<SlotManager> manager = runtime ? runtime->SlotManager : nullptr;
        for (platform::Vector2Int coord : slots) {
            // A cell without a slot has nothing to point at.
            Slot* slot = manager ? manager->GetSlot(coord) : nullptr;
            if (slot) positions.push_back(slot->transform()->position());
        }
    }
    positions.insert(positions.end(), points.begin(), points.end());
    // Reports the cells asked for, not the positions found: three cells, one of them without a
    // slot, report 3 but add 2 positions. Points aren't counted.
    EngagedSlotsChanged().Invoke(static_cast<int>(slots.size()));
    // A new show replaces the last one's routines; left running they would end or reveal the
    // new animation on the old one's schedule.
    StopRoutines();
    _animation = StartCoroutine(Animation());
    const float delay = _helper ? _helper->delay : 0.0f;
    if (delay > 0.0f) {
        SetAlpha(0.0f);
        _viewDelay = StartCoroutine(ViewDelay(delay));
    } else {
        SetAlpha(1.0f);
    }
    if (_helper && _helper->autohide) _autohide = StartCoroutine(Autohide());
    co_return;
}

platform::Routine DialogueFinger::Hide() {
    _isShowed = false;
    if (_rend) _rend->set_enabled(false);
    if (_helper) _helper->HideTapCircle();
    // Animation waits for this list to empty; it then kills the sequence and runs Hide once more,
    // so listeners can hear 0 twice.
    positions.clear();
    EngagedSlotsChanged().Invoke(0);
    co_return;
}

platform::Routine DialogueFinger::Animation() {
    co_yield AObject::WaitForSecondsAsFixedFrames(0.1f);
    _isShowed = true;
    if (_rend) _rend->set_enabled(true);
    // If no position was found, the wait below ends immediately and the finger is hidden again.
    if (!positions.empty()) {
        BuildSequence();
        if (positions.size() == 1 && _helper && _tapPoint) _helper->ShowTapCircle(_tapPoint->position());
    }
    while (!positions.empty()) co_yield nullptr;
    KillSequence();
    StartCoroutine(Hide());
}

void DialogueFinger::BuildSequence() {
    KillSequence();
    _restartPending = false;
    platform::Transform& self = *transform();
    // With _xOffset 0.5, _yOffset 0.25 and zPosition 2, a cell at (3, 4, 0) puts the finger at
    // (3.5, 3.75, -2): y and z are subtracted.
    const platform::Vector3 offset{_xOffset, -_yOffset, -zPosition};
    const platform::Vector3 start = positions.front() + offset;
    self.set_position(start);
    self.set_localScale({_fingerDefaultScaleValue, _fingerDefaultScaleValue, _fingerDefaultScaleValue});
    const LoopingMode mode = _helper ? _helper->loopingMode : LoopingMode::Loop;
    const platform::Handle<DialogueFinger> finger(this);

    platform::Ref<platform::Sequence> sequence = platform::Tweens::NewSequence();
    // The sequence loops by restarting itself, so it must outlive each completion.
    sequence->SetAutoKill(false);
    sequence->SetTarget(static_cast<const platform::Object*>(this));
    sequence->Append(platform::DOScale(self, _fingerTappedScaleValue, 0.2f));
    for (size_t i = 1; i < positions.size(); ++i) {
        const platform::Vector3 target = positions[i] + offset;
        if (mode == LoopingMode::SeparatedTouch) {
            sequence->AppendInterval(_animTime);
            sequence->AppendCallback([finger, target] {
                if (finger) finger->transform()->set_position(target);
            });
        } else {
            sequence->Append(platform::DOMove(self, target, _animTime));
        }
    }
    // Back through the points without repeating the last: for points 0, 1, 2 it adds 1 and 0, so
    // the path is 0, 1, 2, 1, 0.
    if (mode == LoopingMode::PingPong && positions.size() >= 2)
        for (size_t i = positions.size() - 1; i-- > 0;)
            sequence->Append(platform::DOMove(self, positions[i] + offset, _animTime));

    auto restartSoon = [finger] {
        if (finger) finger->_restartPending = true;
    };
    switch (mode) {
        case LoopingMode::Loop:
        case LoopingMode::PingPong:
            // One loop over three points with _animTime 0.5 lasts 0.2 + 2 * 0.5 + 0.99 = 2.19
            // seconds, a ping-pong 3.19.
            sequence->Append(platform::DOScale(self, _fingerDefaultScaleValue, 0.99f));
            sequence->OnComplete([finger, start] {
                if (!finger) return;
                finger->transform()->set_position(start);
                finger->_helpMoveFingerSequence->Restart();
            });
            break;
        case LoopingMode::SeparatedTouch:
            sequence->AppendInterval(_animTime);
            sequence->AppendCallback([finger, start, restartSoon] {
                if (finger) finger->transform()->set_position(start);
                restartSoon();
            });
            sequence->Append(platform::DOScale(self, _fingerDefaultScaleValue, 0.4f));
            break;
        case LoopingMode::Circle: {
            platform::Ref<platform::Tween> back = platform::DOMove(self, start, _animTime * 0.5f);
            // The end of the move back asks for the restart, not the end of the joined scale: with
            // _animTime 0.6 that is after 0.3 seconds.
            back->OnComplete(restartSoon);
            sequence->Append(back);
            sequence->Join(platform::DOScale(self, _fingerDefaultScaleValue, 0.45f));
            break;
        }
    }
    if (mode == LoopingMode::SeparatedTouch || mode == LoopingMode::Circle) {
        // Restarting from inside the sequence's pass would leave the pass half-applied, so the
        // restart runs once the pass has updated, or at the end when the restart point is there.
        auto restartNow = [finger] {
            if (!finger || !finger->_restartPending) return;
            finger->_restartPending = false;
            finger->_helpMoveFingerSequence->Restart();
        };
        sequence->OnUpdate(restartNow);
        sequence->OnComplete(restartNow);
    }
    // The callbacks reach the sequence through this member; holding a reference of their own would
    // make the sequence keep itself alive.
    _helpMoveFingerSequence = sequence;
}

platform::Routine DialogueFinger::ViewDelay(float delay) {
    co_yield AObject::WaitForSecondsAsFixedFrames(delay);
    SetAlpha(1.0f);
}

platform::Routine DialogueFinger::Autohide() {
    DialogueHelper* helper = _helper.Get();
    auto started = [helper] {
        platform::Handle<SessionAssistant> assistant = Sessions(helper);
        return assistant && assistant->IsLevelStarted();
    };
    co_yield platform::WaitUntil(started);
    SessionInfo* session = CurrentSession(helper);
    // In a match-3 session the finger stays until the move count changes or another session takes
    // over.
    if (session && session->Match3Rule) {
        const int32_t moves = session->GetMovesCount();
        while (CurrentSession(helper) == session && session->GetMovesCount() == moves) co_yield nullptr;
    }
    session = CurrentSession(helper);
    if (session && session->MergeRule) {
        while (true) {
            session = CurrentSession(helper);
            MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
            // Shown for index 4, the finger stays while SuccessActionsCount is 4 and goes when it
            // becomes 5; a count that already differs hides it on the first pass.
            if (!rule || _actionIndex != rule->SuccessActionsCount) break;
            // Hidden while the player drags and back when the item is let go; _isShowed keeps it
            // from appearing before Animation has shown it.
            if (_rend) _rend->set_enabled(_isShowed && !rule->DraggingItem());
            co_yield nullptr;
        }
    }
    co_yield Hide();
}

void DialogueFinger::SetAlpha(float alpha) {
    if (_rend) _rend->color.a = alpha;
}

void DialogueFinger::KillSequence() {
    // Auto-kill is off, so a finished sequence stays active until it is killed here.
    if (_helpMoveFingerSequence && _helpMoveFingerSequence->IsActive()) _helpMoveFingerSequence->Kill();
    _helpMoveFingerSequence = nullptr;
}

void DialogueFinger::StopRoutines() {
    for (platform::Coroutine* routine : {&_animation, &_viewDelay, &_autohide}) {
        if (*routine) StopCoroutine(*routine);
        *routine = {};
    }
}

void DialogueFinger::OnEnable() {
    // OnDisable resets _isShowed, so a finger enabled again stays hidden until Animation sets it.
    if (_rend) _rend->set_enabled(_isShowed);
    zPosition = transform()->position().z;
}

void DialogueFinger::OnDisable() {
    _isShowed = false;
    KillSequence();
    // Listeners are dropped at each disable and have to add themselves again.
    EngagedSlotsChanged().Clear();
}

void DialogueFinger::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_helper);
    remap.Remap(_tapPoint);
    remap.Remap(_rend);
}

}  // namespace game
