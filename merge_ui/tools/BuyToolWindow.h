#pragma once
// Sells one tool pack for gems: the tool's name, lesson text, icon, pack size and price from
// the merge configuration. Without a record for the tool only the texts show and buying does
// nothing.

#include <optional>

#include "merge/config/MergeItemRecords.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class Image;
class TextLabel;
}  // namespace platform

namespace game {

class AMergeTool;

class BuyToolWindow final : public BaseWindow {
public:
    platform::Handle<platform::TextLabel> _title;
    platform::Handle<platform::TextLabel> _price;
    platform::Handle<platform::TextLabel> _amount;
    platform::Handle<platform::TextLabel> _description;
    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::Button> _buyButton;

    void SetToolData(AMergeTool* tool);
    void Purchase();
    const std::optional<MergeToolData>& Data() const { return _data; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    std::optional<MergeToolData> _data;
};

}  // namespace game
