/*
 * Feeds scripted touches, keys and mouse buttons into a runtime and checks what a game would read
 * in each frame. Scripted events take effect in the next frame, and flags such as "down" last for
 * that frame alone, so most reads happen inside the update phase. A Probe registered as a frame
 * service does this: Record collects samples over several frames, and InFrame steps once and
 * returns one value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/input/Input.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/Runtime.h"

namespace platform {
namespace {

// One frame's reading. With no touches the phase, position and delta are mere defaults and say
// nothing about the input.
struct Frame {
    int touches;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
    bool mouseDown, mouseHeld, mouseUp;
};

// Input is read in the update phase, as the game reads it: per-frame flags clear at the frame's end.
struct Probe : IFrameService {
    std::function<void()> read;
    void OnFramePhase(FramePhase) override { read(); }
};

// The runtime is given the address of a local probe, so the probe has to be removed before the
// function returns.
std::vector<Frame> Record(Runtime& rt, int frames) {
    std::vector<Frame> out;
    Probe probe;
    probe.read = [&] {
        Frame f{Input::touchCount(), TouchPhase::Began, {}, {}, Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                Input::GetMouseButtonUp(0)};
        // GetTouch throws when there is no touch at the index, so the count is checked first.
        if (f.touches > 0) {
            const Touch t = Input::GetTouch(0);
            f.phase = t.phase;
            f.position = t.position;
            f.delta = t.deltaPosition;
        }
        out.push_back(f);
    };
    rt.AddFrameService(FramePhase::Update, &probe, 0);
    rt.StepFrames(frames);
    rt.RemoveFrameService(FramePhase::Update, &probe);
    return out;
}

// Steps one frame and reads `what` in its update phase.
template <class F>
auto InFrame(Runtime& rt, F what) {
    Probe probe;
    // The value is filled from inside the frame, so the type that `what` returns must have a
    // default value.
    decltype(what()) value{};
    probe.read = [&] { value = what(); };
    rt.AddFrameService(FramePhase::Update, &probe, 0);
    rt.Step();
    rt.RemoveFrameService(FramePhase::Update, &probe);
    return value;
}

TEST(Input, DragPhasesAndDeltasFrameByFrame) {
    Runtime rt;
    // Two steps over ten units give moves of 5 each: the press at 0, then 5 and 10, and the
    // release at 10 in a fourth frame. The fifth frame is empty.
    InputScript::Drag({0, 0}, {10, 0}, 2);
    InputScript::MoveFinger(0, {0, 0});  // same frame as the press: no effect on its phase
    const std::vector<Frame> got = Record(rt, 5);
    struct Want {
        int touches;
        TouchPhase phase;
        float x, dx;
        bool down, held, up;
    };
    // The first finger also drives mouse button 0. In the frame of the release the touch is still
    // counted, with no movement, while the button already reads as up and no longer as held.
    const Want want[] = {
        {1, TouchPhase::Began, 0, 0, true, true, false},
        {1, TouchPhase::Moved, 5, 5, false, true, false},
        {1, TouchPhase::Moved, 10, 5, false, true, false},
        {1, TouchPhase::Ended, 10, 0, false, false, true},
        {0, TouchPhase::Began, 0, 0, false, false, false},
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(got[i].touches, want[i].touches) << "frame " << i;
        if (want[i].touches == 0) continue;
        EXPECT_EQ(got[i].phase, want[i].phase) << "frame " << i;
        EXPECT_EQ(got[i].position.x, want[i].x) << "frame " << i;
        EXPECT_EQ(got[i].delta.x, want[i].dx) << "frame " << i;
        EXPECT_EQ(got[i].mouseDown, want[i].down) << "frame " << i;
        EXPECT_EQ(got[i].mouseHeld, want[i].held) << "frame " << i;
        EXPECT_EQ(got[i].mouseUp, want[i].up) << "frame " << i;
    }
}

TEST(Input, HeldFingerIsStationaryAndLongPressReleasesAfterItsTime) {
    Runtime rt;
    // The press fills six of the seven recorded frames: one that begins it, four at rest and one
    // that ends it. The last frame has no touch and adds no phase.
    InputScript::LongPress({3, 4}, 0.1f);
    const std::vector<Frame> got = Record(rt, 7);
    std::vector<TouchPhase> phases;
    for (const Frame& f : got)
        if (f.touches) phases.push_back(f.phase);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Stationary,
                                               TouchPhase::Stationary, TouchPhase::Stationary, TouchPhase::Ended}));
    EXPECT_THROW(Input::GetTouch(0), IndexOutOfRangeError);
}

TEST(Input, KeysAreDownUpAndHeld) {
    Runtime rt;
    // The three flags are down, held and up, in this order, all read in the same frame.
    auto state = [] {
        return std::vector<bool>{Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                                 Input::GetKeyUp(KeyCode::Escape)};
    };
    InputScript::PressKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "applied in the next frame";
    EXPECT_EQ(InFrame(rt, state), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(InFrame(rt, state), (std::vector<bool>{false, true, false}));
    // The release frame shows only "up": held turns false together with it, and one frame later
    // all three are false.
    InputScript::ReleaseKey(KeyCode::Escape);
    EXPECT_EQ(InFrame(rt, state), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(InFrame(rt, state), (std::vector<bool>{false, false, false}));
}

TEST(Input, MouseButtonsAndTwoFingers) {
    Runtime rt;
    InputScript::PressMouse(1, {7, 8});
    EXPECT_TRUE(InFrame(rt, [] { return Input::GetMouseButtonDown(1); }));
    // Read after the step has ended: the position stays, while the down and up flags have to be
    // read during the frame.
    EXPECT_EQ(Input::mousePosition(), Vector3(7, 8, 0));
    InputScript::ReleaseMouse(1);
    // These presses wait together with the mouse release above, and the one step below applies all
    // three.
    InputScript::PressFinger(0, {1, 1});
    InputScript::PressFinger(1, {2, 2});
    EXPECT_TRUE(InFrame(rt, [] { return Input::GetMouseButtonUp(1); }));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // Switching multitouch off does not lift fingers that are already down, so the count stays at
    // two.
    Input::set_multiTouchEnabled(false);
    InputScript::PressFinger(2, {3, 3});
    rt.Step();
    EXPECT_EQ(Input::touchCount(), 2) << "a third finger is ignored without multitouch";
}

}  // namespace
}  // namespace platform
