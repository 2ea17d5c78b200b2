#pragma once
// The notebook button of the board screen: a window button that, while it is enabled, keeps the
// photo-feed button at its second horizontal position.

#include "platform/scene/Handle.h"
#include "ui/buttons/WindowButton.h"

namespace game {

class VoriruredMergeHUDButton;

class NotebookHUDButton : public WindowButton {
public:
    platform::Handle<VoriruredMergeHUDButton> voriruredHUDButton;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnableAction() override;
};

}  // namespace game
