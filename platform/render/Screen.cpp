/*
 * Holds the screen values the render code adds in one ScreenExtras object, which every function
 * here reaches through S().
 */
#include "platform/render/Screen.h"

#include <optional>

#include "platform/base/StaticState.h"

namespace platform::ScreenInfo {
namespace {
struct ScreenExtras {
    // Empty means not set, so safeArea() follows the current screen size. A set area stays fixed
    // until ResetSafeArea empties this again.
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    Color32 buffer{0, 0, 0, 255};
    int32_t sleepTimeout = SystemSetting;
};
ScreenExtras& S() { return StaticState<ScreenExtras>::Get(); }
}  // namespace

Rect safeArea() {
    const ScreenExtras& s = S();
    return s.safeArea ? *s.safeArea
                      : Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
void SetSafeArea(Rect area) { S().safeArea = area; }
void ResetSafeArea() { S().safeArea.reset(); }
ScreenOrientation orientation() { return S().orientation; }
void set_orientation(ScreenOrientation o) { S().orientation = o; }
int32_t sleepTimeout() { return S().sleepTimeout; }
void set_sleepTimeout(int32_t value) { S().sleepTimeout = value; }
// The coordinates are ignored because the whole buffer is one colour, opaque black until the first
// ClearBuffer.
Color32 BufferPixel(int32_t, int32_t) { return S().buffer; }
void ClearBuffer(Color32 c) { S().buffer = c; }

}  // namespace platform::ScreenInfo
