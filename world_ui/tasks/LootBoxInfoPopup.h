#pragma once
// The popup over a loot-box slot: the box's possible items with their chances in percent. It
// closes by its button, by the next slot tap or by itself five seconds after its latest show.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/elements/BasePanel.h"

namespace platform {
class Button;
class IDisposable;
class Image;
class TextLabel;
}  // namespace platform

namespace game {

struct LootBox;

class LootBoxInfoPopup : public BasePanel {
public:
    static constexpr float CloseDelay = 5.0f;

    struct ElementWrapper {
        platform::Handle<platform::Image> image;
        platform::Handle<platform::TextLabel> prop;
    };

    LootBoxInfoPopup() = default;
    // A copy keeps the designer's fields, not a running timer.
    LootBoxInfoPopup(const LootBoxInfoPopup& o);
    ~LootBoxInfoPopup() override;

    std::vector<ElementWrapper> _wrappers;
    platform::Handle<platform::Button> closeButton;

    // One wrapper per item (icon and chance), the rest hidden; then shows the popup.
    void SetData(const LootBox& box);
    // The panel's show, then a fresh close timer in place of any earlier one.
    void Show(Action callback) override;
    // The panel's hide; the close timer stops.
    void Close();

    // Whether a close timer runs.
    bool HasTimer() const noexcept { return static_cast<bool>(_timer); }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    void StopTimer();

    platform::Ref<platform::IDisposable> _timer;
};

}  // namespace game
