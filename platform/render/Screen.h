#pragma once
// The device screen as tests set it: size in pixels, safe area, orientation and dpi. What the
// cameras last drew to it is one background colour (no pixels are drawn headless).

#include <cstdint>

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

namespace Screen {
int32_t width();
int32_t height();
float dpi();
// The whole screen unless set.
Rect safeArea();
ScreenOrientation orientation();
void set_orientation(ScreenOrientation o);

// ---- set by tests (defaults: 1080 x 1920 portrait, 440 dpi) ----
void SetSize(int32_t width, int32_t height);
void SetSafeArea(Rect area);
void SetDpi(float dpi);

// The colour the last camera without a target cleared the screen to.
Color32 BufferPixel(int32_t x, int32_t y);
void ClearBuffer(Color32 c);
}  // namespace Screen

}  // namespace platform
