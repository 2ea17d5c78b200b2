#pragma once
// Sits on the conversation controller's object and hands it the game's dialogue database when
// it wakes, so the controller starts over the database the game holds.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform::dialogue {
class ConversationController;
}

namespace game {

class DialogueDataProvider : public platform::Behaviour {
public:
    // The controller on the same object; filled by OnValidate.
    platform::Handle<platform::dialogue::ConversationController> _controller;

    // Editor validation: takes the controller on the same object.
    void OnValidate();
    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
