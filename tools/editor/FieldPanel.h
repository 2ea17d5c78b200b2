#pragma once
// The panel around the editor's field image: the field controller and the test and replay
// buttons.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"

namespace game::editor {

class FieldController;

class FieldPanel : public platform::Behaviour {
public:
    platform::Handle<platform::Button> _testButton;
    platform::Handle<platform::Button> _replayButton;
    platform::Handle<platform::TextLabel> _replayButtonText;
    platform::Handle<FieldController> _controller;

    platform::Handle<FieldController> Controller() const { return _controller; }
    // Shows the replay button only for a non-empty name.
    void UpdateReplayLevelName(const std::string& name);
    void TestLevelClickHandler();
    void ReplayClickHandler();

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game::editor
