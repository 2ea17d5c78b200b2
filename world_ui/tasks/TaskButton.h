#pragma once
// A quest's marker on the location: the quest's picture, its colour by quest type and a row of
// progress pips. A tap walks the heroine to the quest's place and opens the task window, which
// the marker fills with the view for its quest.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Handle.h"
#include "ui/indicators/IndicatorView.h"
#include "world/quests/ITaskButton.h"

namespace platform {
class Image;
}

namespace game {

class TaskButton : public IndicatorView, public ITaskButton {
public:
    platform::Handle<platform::Image> imageElement;
    std::vector<platform::Handle<platform::Image>> bodyImages;  // tinted with the quest type's colour
    std::vector<platform::Handle<platform::Image>> entriesElements;
    std::vector<platform::Handle<platform::Image>> entriesCompletedElements;  // same order as the pips
    std::string taskName;

    TaskButton() = default;
    // A copy keeps the designer's fields, not the quest or a sprite load under way.
    TaskButton(const TaskButton& o);

    // Called once by the quest states right after the marker is made.
    void SetTask(const std::string& name) override;
    const std::string& TaskName() const { return taskName; }

    virtual void LoadTaskVisual();
    void UpdateProgress();

    // Nothing once the quest has succeeded.
    void OnClickAction() override;
    // The last point of the quest conversation's "InitialVexaPosition", else the anchor.
    platform::Vector3 GetTapNavigationPoint() const override;
    void OnShownWindowAction(IWindow* window) override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // Fills a shown task window with the injury view or the plot view of this quest.
    void AttachTaskView(IWindow* window, bool injury);

private:
    // A later load wins over an earlier one that arrives late.
    uint32_t _spriteRequest = 0;
};

}  // namespace game
