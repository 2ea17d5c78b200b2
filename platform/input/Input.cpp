/*
 * Plays scripted touches, mouse and key actions into the state that the game reads through Input.
 * InputScript only queues actions, each stamped with the frame in which it falls due. In the Input
 * phase Apply runs the due ones, rebuilds the touch list and mirrors the first touch onto the left
 * mouse button; in the InputClear phase Clear drops what lasts a single frame. Both sides share
 * one InputState, which has no lock.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/Runtime.h"

namespace platform {

namespace {

enum class Op { Press, Move, Release, Cancel, MousePress, MouseMove, MouseRelease, KeyPress, KeyRelease };

// The meaning of id depends on op: a finger id, a mouse button or a KeyCode cast to an integer.
struct Action {
    int64_t frame;
    uint64_t seq;
    Op op;
    int32_t id;
    Vector2 pos;
};

// A finger that is down. position is the newest scripted place and last the one reported in the
// previous frame, so their difference is the frame's delta. fresh holds until the first report.
struct Finger {
    int32_t id = 0;
    Vector2 position;
    Vector2 last;
    bool released = false;
    bool cancelled = false;
    bool fresh = true;
    Touch touch;
};

constexpr int kButtons = 3;

class InputState final : public IFrameService {
public:
    InputState() : runtime_(&Runtime::Current()) {
        runtime_->AddFrameService(FramePhase::Input, this, FrameOrder::InputRecords);
        runtime_->AddFrameService(FramePhase::InputClear, this, 100);
        actions_.reserve(32);
        fingers_.reserve(10);
        touches_.reserve(10);
    }
    ~InputState() override {
        // The stored pointer is used only if it is still the current runtime; otherwise there is
        // nothing to unregister from.
        if (Runtime::TryCurrent() == runtime_) {
            runtime_->RemoveFrameService(FramePhase::Input, this);
            runtime_->RemoveFrameService(FramePhase::InputClear, this);
        }
    }
    static InputState& Get() { return StaticState<InputState>::Get(); }

    // The earliest frame is the next one: queued while FrameCount is 10, offset 0 falls due in
    // frame 11 and offset 1 in frame 12.
    void Queue(int64_t offset, Op op, int32_t id, Vector2 pos = {}) {
        actions_.push_back({runtime_->FrameCount() + 1 + offset, ++seq_, op, id, pos});
    }
    // Frames needed to cover the time, rounded up: with a frame of 0.02 s, 0.05 s is (50000 +
    // 19999) / 20000 = 3. Both values become whole microseconds first, so float noise adds no
    // frame: 0.1f is slightly above 0.1 but still gives 5. A frame length of zero gives 1.
    int64_t FramesFor(float seconds) const {
        const int64_t frameUs = std::llround(runtime_->Config().frameDelta * 1e6);
        const int64_t us = std::llround(static_cast<double>(seconds) * 1e6);
        return frameUs > 0 ? (us + frameUs - 1) / frameUs : 1;
    }

    void OnFramePhase(FramePhase phase) override {
        if (phase == FramePhase::Input)
            Apply();
        else
            Clear();
    }

    std::vector<Touch> touches_;
    // Held lasts from press to release; down and up stay true only until Clear.
    bool mouseHeld_[kButtons] = {};
    bool mouseDown_[kButtons] = {};
    bool mouseUp_[kButtons] = {};
    Vector2 mouse_;
    std::vector<KeyCode> keysHeld_, keysDown_, keysUp_;
    bool touchSupported_ = true;
    bool multiTouch_ = true;
    int32_t Pending() const { return static_cast<int32_t>(actions_.size()); }

private:
    Finger* FindFinger(int32_t id) {
        for (Finger& f : fingers_)
            if (f.id == id) return &f;
        return nullptr;
    }

    void Apply() {
        const int64_t frame = runtime_->FrameCount();
        // Actions due now, in the order they were scripted.
        for (const Action& a : actions_) {
            // Anything due earlier that has not run yet runs now as well. Run must not queue
            // actions, since that would change the vector being walked.
            if (a.frame > frame) continue;
            Run(a);
        }
        std::erase_if(actions_, [frame](const Action& a) { return a.frame <= frame; });

        const float dt = static_cast<float>(static_cast<double>(runtime_->UnscaledDeltaUs()) / 1e6);
        touches_.clear();
        // Touches follow the order in which the fingers went down. An index is therefore not a
        // finger id: when the first finger is gone, the second moves to index 0.
        for (Finger& f : fingers_) {
            Touch& t = f.touch;
            t.fingerId = f.id;
            t.deltaTime = dt;
            // The first report is Began with no delta, whatever else happened in that frame. A
            // press at (10, 10) and a move to (30, 10) in one frame give Began at (30, 10), and
            // later deltas count from there. After that, cancelled wins over released, and
            // released over moved.
            if (f.fresh) {
                t.phase = TouchPhase::Began;
                t.deltaPosition = Vector2::zero();
                f.fresh = false;
            } else if (f.cancelled) {
                t.phase = TouchPhase::Canceled;
                t.deltaPosition = f.position - f.last;
            } else if (f.released) {
                t.phase = TouchPhase::Ended;
                t.deltaPosition = f.position - f.last;
            } else if (!(f.position == f.last)) {
                t.phase = TouchPhase::Moved;
                t.deltaPosition = f.position - f.last;
            } else {
                t.phase = TouchPhase::Stationary;
                t.deltaPosition = Vector2::zero();
            }
            t.position = f.position;
            f.last = f.position;
            touches_.push_back(t);
        }
        if (!touches_.empty()) {
            // The first touch is also the left mouse button.
            const Touch& t0 = touches_.front();
            // Runs after the scripted actions, so while there is a touch its position replaces
            // that of a scripted mouse move. Only the front touch beginning or ending changes the
            // button.
            mouse_ = t0.position;
            if (t0.phase == TouchPhase::Began) {
                mouseDown_[0] = true;
                mouseHeld_[0] = true;
            } else if (t0.phase == TouchPhase::Ended || t0.phase == TouchPhase::Canceled) {
                mouseUp_[0] = true;
                mouseHeld_[0] = false;
            }
        }
    }

    void Run(const Action& a) {
        switch (a.op) {
            case Op::Press:
                // A press of an id that is already down is ignored, position included. A released
                // finger stays listed until Clear, so the same id can go down again from the next
                // frame on.
                if (!FindFinger(a.id)) {
                    // With multi-touch off a second finger is dropped here; its later moves and
                    // release find no finger and do nothing.
                    if (!multiTouch_ && !fingers_.empty()) return;
                    Finger f;
                    f.id = a.id;
                    f.position = f.last = a.pos;
                    fingers_.push_back(f);
                }
                break;
            case Op::Move:
                if (Finger* f = FindFinger(a.id)) f->position = a.pos;
                break;
            case Op::Release:
                if (Finger* f = FindFinger(a.id)) f->released = true;
                break;
            case Op::Cancel:
                if (Finger* f = FindFinger(a.id)) f->cancelled = true;
                break;
            case Op::MousePress:
                // Pressing a held button raises no second down, but the position is taken over in
                // either case.
                if (a.id >= 0 && a.id < kButtons && !mouseHeld_[a.id]) {
                    mouseHeld_[a.id] = true;
                    mouseDown_[a.id] = true;
                }
                mouse_ = a.pos;
                break;
            case Op::MouseMove: mouse_ = a.pos; break;
            case Op::MouseRelease:
                if (a.id >= 0 && a.id < kButtons && mouseHeld_[a.id]) {
                    mouseHeld_[a.id] = false;
                    mouseUp_[a.id] = true;
                }
                break;
            case Op::KeyPress: {
                const auto k = static_cast<KeyCode>(a.id);
                // A key is listed as held at most once, so a repeated press gives no new down and
                // a release gives one up.
                if (std::find(keysHeld_.begin(), keysHeld_.end(), k) == keysHeld_.end()) {
                    keysHeld_.push_back(k);
                    keysDown_.push_back(k);
                }
                break;
            }
            case Op::KeyRelease: {
                const auto k = static_cast<KeyCode>(a.id);
                if (std::erase(keysHeld_, k) > 0) keysUp_.push_back(k);
                break;
            }
        }
    }

    void Clear() {
        // Finished fingers go only now, so that their Ended or Canceled touch could be read during
        // this frame. Held keys and buttons are left alone.
        std::erase_if(fingers_, [](const Finger& f) { return f.released || f.cancelled; });
        std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
        for (int b = 0; b < kButtons; ++b) mouseDown_[b] = mouseUp_[b] = false;
        keysDown_.clear();
        keysUp_.clear();
    }

    Runtime* runtime_;
    std::vector<Action> actions_;
    std::vector<Finger> fingers_;
    uint64_t seq_ = 0;
};

bool Has(const std::vector<KeyCode>& list, KeyCode k) { return std::find(list.begin(), list.end(), k) != list.end(); }
bool ValidButton(int32_t b) { return b >= 0 && b < kButtons; }

}  // namespace

int32_t Input::touchCount() { return static_cast<int32_t>(InputState::Get().touches_.size()); }
Touch Input::GetTouch(int32_t index) {
    const auto& t = InputState::Get().touches_;
    // Valid indices run from 0 to touchCount() - 1; the returned Touch is a copy that later frames
    // do not change.
    if (index < 0 || index >= static_cast<int32_t>(t.size())) throw IndexOutOfRangeError("Index out of bounds.");
    return t[static_cast<size_t>(index)];
}
bool Input::touchSupported() { return InputState::Get().touchSupported_; }
bool Input::multiTouchEnabled() { return InputState::Get().multiTouch_; }
// Checked only when a finger goes down, so fingers already down stay when it is turned off.
void Input::set_multiTouchEnabled(bool value) { InputState::Get().multiTouch_ = value; }
// The range test must come first: a button outside 0 to 2 reads as false instead of indexing past
// the array.
bool Input::GetMouseButton(int32_t b) { return ValidButton(b) && InputState::Get().mouseHeld_[b]; }
bool Input::GetMouseButtonDown(int32_t b) { return ValidButton(b) && InputState::Get().mouseDown_[b]; }
bool Input::GetMouseButtonUp(int32_t b) { return ValidButton(b) && InputState::Get().mouseUp_[b]; }
Vector3 Input::mousePosition() {
    const Vector2 m = InputState::Get().mouse_;
    return {m.x, m.y, 0.0f};
}
bool Input::GetKey(KeyCode key) { return Has(InputState::Get().keysHeld_, key); }
bool Input::GetKeyDown(KeyCode key) { return Has(InputState::Get().keysDown_, key); }
bool Input::GetKeyUp(KeyCode key) { return Has(InputState::Get().keysUp_, key); }
// A touch can count too, because the first one to begin holds mouse button 0.
bool Input::anyKey() {
    const InputState& s = InputState::Get();
    return !s.keysHeld_.empty() || s.mouseHeld_[0] || s.mouseHeld_[1] || s.mouseHeld_[2];
}

// Nothing changes at the call itself. Calls made in the same frame take effect together in the
// next one, in call order.
void InputScript::PressFinger(int32_t id, Vector2 p) { InputState::Get().Queue(0, Op::Press, id, p); }
void InputScript::MoveFinger(int32_t id, Vector2 p) { InputState::Get().Queue(0, Op::Move, id, p); }
void InputScript::ReleaseFinger(int32_t id) { InputState::Get().Queue(0, Op::Release, id); }
void InputScript::CancelFinger(int32_t id) { InputState::Get().Queue(0, Op::Cancel, id); }
void InputScript::PressMouse(int32_t button, Vector2 p) { InputState::Get().Queue(0, Op::MousePress, button, p); }
void InputScript::MoveMouse(Vector2 p) { InputState::Get().Queue(0, Op::MouseMove, 0, p); }
void InputScript::ReleaseMouse(int32_t button) { InputState::Get().Queue(0, Op::MouseRelease, button); }
void InputScript::PressKey(KeyCode key) { InputState::Get().Queue(0, Op::KeyPress, static_cast<int32_t>(key)); }
void InputScript::ReleaseKey(KeyCode key) { InputState::Get().Queue(0, Op::KeyRelease, static_cast<int32_t>(key)); }
// Down and up fall in successive frames, so the key reads as held for one frame.
void InputScript::TapKey(KeyCode key) {
    InputState& s = InputState::Get();
    s.Queue(0, Op::KeyPress, static_cast<int32_t>(key));
    s.Queue(1, Op::KeyRelease, static_cast<int32_t>(key));
}

void InputScript::Tap(Vector2 p, int32_t id) {
    InputState& s = InputState::Get();
    // The release comes a frame later because a new finger is reported as Began even if already
    // released, and Clear would then remove it without an Ended.
    s.Queue(0, Op::Press, id, p);
    s.Queue(1, Op::Release, id);
}

void InputScript::Drag(Vector2 from, Vector2 to, int32_t frames, int32_t id) {
    if (frames < 1) throw ArgumentOutOfRangeError("frames");
    InputState& s = InputState::Get();
    s.Queue(0, Op::Press, id, from);
    // With 4 frames, called at frame 10: press in 11, moves in 12 to 15 at 25, 50, 75 and 100
    // percent of the way, release in 16. The release has a frame of its own, so Ended carries no
    // delta.
    for (int32_t i = 1; i <= frames; ++i)
        s.Queue(i, Op::Move, id, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    s.Queue(frames + 1, Op::Release, id);
}

void InputScript::LongPress(Vector2 p, float seconds, int32_t id) {
    InputState& s = InputState::Get();
    s.Queue(0, Op::Press, id, p);
    // With a frame of 0.02 s, 0.5 s puts the release 25 frames after the press. At least one frame
    // is kept even for zero or negative seconds, for the same reason as in Tap.
    s.Queue(std::max<int64_t>(1, s.FramesFor(seconds)), Op::Release, id);
}

// Only the reported flag changes; scripted touches are delivered either way.
void InputScript::set_touchSupported(bool value) { InputState::Get().touchSupported_ = value; }
// Counts actions for later frames too: 2 right after a Tap, 1 once the press has run, then 0.
int32_t InputScript::PendingCount() { return InputState::Get().Pending(); }

}  // namespace platform
