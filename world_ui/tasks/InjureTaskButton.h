#pragma once
// The marker over an injured minion. The first tap on a fresh injury moves the camera to the
// minion and plays a short conversation between the heroine and the minion; the task window
// opens by itself once it ends. Later taps open the window at once.

#include <cstdint>
#include <string>

#include "platform/scene/Handle.h"
#include "world_ui/tasks/TaskButton.h"

namespace platform {
class GameObject;
namespace dialogue {
class ConversationController;
}
}  // namespace platform

namespace game {

class InjureTaskButton : public TaskButton {
public:
    static constexpr const char* CameraMovementAction = "CameraMovement";
    static constexpr const char* OpenWindowWaiter = "InjureOpenWindow";
    static constexpr const char* SceneTitleFormat = "injure/InjureScene{0}";
    static constexpr float AnchorHeight = 0.5f;  // world units above the minion

    bool cutSceneStarted = false;
    int32_t _actorID = -1;       // the heroine's actor id
    int32_t _conversantID = -1;  // the minion's actor id
    std::string _conversantName;

    InjureTaskButton() = default;
    // A copy keeps the designer's fields, not a cut-scene under way.
    InjureTaskButton(const InjureTaskButton& o) : TaskButton(o) {}

    bool CanHide() const override { return true; }
    // Anchors the marker over the quest's "Target" character; no picture, colour or pips.
    void LoadTaskVisual() override;
    void OnClickAction() override;
    // Recasts the conversation to the two actors and starts it. A conversation that is missing or
    // too short to recast is logged and the task window opens instead.
    void StartConversation(const std::string& conversationName, int32_t mainID, int32_t sideID);
    void OnConversationEnd(platform::Handle<platform::GameObject> actor);
    void OnShownWindowAction(IWindow* window) override;
    // One unit left of the minion; the plain marker's point for the minions' introduction quest.
    platform::Vector3 GetTapNavigationPoint() const override;

protected:
    void OnDestroyAction() override;

private:
    void Unsubscribe();
    // The cut-scene cannot play: the marker comes back to life and opens its window.
    void CutSceneFailed();

    platform::Handle<platform::dialogue::ConversationController> _subscribedController;
};

}  // namespace game
