#pragma once
// The device back key in the location and on the start screen: skip the current meta tutorial
// step, close the top window when it lets the back key close it, or ask whether to quit. The
// merge board derives its own answer from this one.

#include <string>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class BackButtonSystem : public platform::ecs::IExecuteSystem {
public:
    // The id of the skip request the meta tutorial reads as a back key press.
    static constexpr const char* TutorialSkipKey = "s";

    explicit BackButtonSystem(platform::Ref<Contexts> contexts);
    ~BackButtonSystem() override;
    BackButtonSystem(const BackButtonSystem&) = delete;
    BackButtonSystem& operator=(const BackButtonSystem&) = delete;

    // Calls BackAction when the back key was released this frame, the game neither paused nor
    // loading.
    void Execute() override;
    virtual void BackAction();
    // The player confirmed the quit question.
    virtual void OnCloseWindowAction();

protected:
    // The quit question as a two-button message box; nothing before the resources are loaded.
    void ShowCloseWindow();

    platform::Ref<Contexts> _contexts;
    std::string titleCloseWindow;
    std::string bodyCloseWindow;
    std::string btnYesCloseWindow;
    std::string btnNoCloseWindow;

private:
    // Cleared when the system goes: a quit question still waiting in the window manager's list
    // may outlive the loop that asked it.
    platform::Ref<BackButtonSystem*> _self;
};

}  // namespace game
