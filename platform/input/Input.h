#pragma once
// Input records read by the game (touches, mouse, keys), driven by a test script. Scripted
// changes take effect in the input phase of the next frame; phases are derived per frame:
// began the first frame, moved when the position changed (else stationary), ended in the
// release frame and gone after. Touch 0 also drives mouse button 0.

#include <cstdint>
#include <vector>

#include "platform/math/Vectors.h"

namespace platform {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    int32_t tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
};

struct Input {
    static int32_t touchCount();
    // IndexOutOfRangeError outside [0, touchCount).
    static Touch GetTouch(int32_t index);
    static bool touchSupported();
    static bool multiTouchEnabled();
    static void set_multiTouchEnabled(bool value);

    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
};

// The test's hands. Every call is applied in the input phase of a coming frame.
struct InputScript {
    static void PressFinger(int32_t fingerId, Vector2 position);
    static void MoveFinger(int32_t fingerId, Vector2 position);
    static void ReleaseFinger(int32_t fingerId);
    static void CancelFinger(int32_t fingerId);

    static void PressMouse(int32_t button, Vector2 position);
    static void MoveMouse(Vector2 position);
    static void ReleaseMouse(int32_t button);

    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Down next frame, up the frame after.
    static void TapKey(KeyCode key);

    // Finger down next frame, up the frame after.
    static void Tap(Vector2 position, int32_t fingerId = 0);
    // Down next frame, then `frames` moves in equal steps, then up.
    static void Drag(Vector2 from, Vector2 to, int32_t frames, int32_t fingerId = 0);
    // Down next frame, up once `seconds` of unscaled time have passed.
    static void LongPress(Vector2 position, float seconds, int32_t fingerId = 0);

    static void set_touchSupported(bool value);
    // Scripted actions not yet applied.
    static int32_t PendingCount();
};

}  // namespace platform
