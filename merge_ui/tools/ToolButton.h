#pragma once
// One tool's button on the board's right-hand panel: the tool's icon (or the locked one), the
// count or a plus sign, and the armed mark.

#include <cstdint>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Canvas;
class GameObject;
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class ToolButton : public platform::Behaviour {
public:
    platform::Handle<platform::Button> Button;
    platform::Handle<platform::TextLabel> _counterText;
    platform::Handle<platform::GameObject> _plusIcon;
    platform::Handle<platform::Image> _toolIcon;
    platform::Ref<platform::Sprite> _toolIconDisabled;
    platform::Handle<platform::Image> _iconBack;
    platform::Ref<platform::Sprite> _iconBackEnabled;
    platform::Ref<platform::Sprite> _iconBackDisabled;
    platform::Handle<platform::GameObject> _counterBack;
    platform::Handle<platform::GameObject> _selectedParticle;
    bool IsAvailable = false;

    void SetToolIcon(const platform::Ref<platform::Sprite>& sprite);
    void UpdateAvailability(bool isAvailable);
    void UpdaetCounter(int32_t count);
    void Select(bool select);
    // Lifts the button above a tutorial's darkening (or lets it back down).
    void OverrideSorting(bool on, int32_t order);

    const platform::Ref<platform::Sprite>& IconSprite() const { return _iconSprite; }
    int32_t Counter() const { return _counter; }
    // The button's own canvas, looked up on first use; may be none.
    platform::Canvas* ButtonCanvas();

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void UpdateCounterBack();

    platform::Ref<platform::Sprite> _iconSprite;
    int32_t _counter = 0;
    platform::Handle<platform::Canvas> _canvas;
};

}  // namespace game
