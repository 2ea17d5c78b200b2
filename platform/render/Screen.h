#pragma once
// What the render stand-ins add to the device screen (platform/device: size and dpi): the safe
// area, the orientation, and what the cameras last drew to it, one background colour (no
// pixels are drawn headless).

#include <cstdint>

#include "platform/device/Application.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace platform {

enum class ScreenOrientation : int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

namespace ScreenInfo {
// The whole screen unless set.
Rect safeArea();
void SetSafeArea(Rect area);
void ResetSafeArea();
ScreenOrientation orientation();
void set_orientation(ScreenOrientation o);

// Seconds before the screen dims; the engine's constants.
inline constexpr int32_t NeverSleep = -1;
inline constexpr int32_t SystemSetting = -2;
int32_t sleepTimeout();
void set_sleepTimeout(int32_t value);

// The colour the last camera without a target cleared the screen to.
Color32 BufferPixel(int32_t x, int32_t y);
void ClearBuffer(Color32 c);
}  // namespace ScreenInfo

}  // namespace platform
