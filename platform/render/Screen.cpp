#include "platform/render/Screen.h"

#include <optional>

#include "platform/base/StaticState.h"

namespace platform::Screen {
namespace {
struct ScreenState {
    int32_t width = 1080, height = 1920;
    float dpi = 440.0f;
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    Color32 buffer{0, 0, 0, 255};
};
ScreenState& S() { return StaticState<ScreenState>::Get(); }
}  // namespace

int32_t width() { return S().width; }
int32_t height() { return S().height; }
float dpi() { return S().dpi; }
Rect safeArea() {
    const ScreenState& s = S();
    return s.safeArea ? *s.safeArea : Rect{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}
ScreenOrientation orientation() { return S().orientation; }
void set_orientation(ScreenOrientation o) { S().orientation = o; }
void SetSize(int32_t w, int32_t h) {
    S().width = w;
    S().height = h;
}
void SetSafeArea(Rect area) { S().safeArea = area; }
void SetDpi(float d) { S().dpi = d; }
Color32 BufferPixel(int32_t, int32_t) { return S().buffer; }
void ClearBuffer(Color32 c) { S().buffer = c; }

}  // namespace platform::Screen
