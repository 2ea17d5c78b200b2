/*
 * Lets a window open and close itself by passing its ID to the windows controller found in its
 * contexts.
 */
#include "ui/windows/BaseWindow.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "platform/log/Log.h"
#include "ui/windows/WindowsController.h"

namespace game {

WindowsController* BaseWindow::Controller() const {
    GameUIContext* gameUI = _contexts ? _contexts->gameUI() : nullptr;
    if (!gameUI || !gameUI->hasWindowsController()) {
        platform::Debug::LogError("Window " + ID + " has no window manager to open or close it");
        return nullptr;
    }
    // Null if the stored value is of another type, without a log; Open and Close test for null and
    // then do nothing.
    return dynamic_cast<WindowsController*>(gameUI->windowsController()->value.Get());
}

void BaseWindow::Open() {
    if (WindowsController* controller = Controller())
        controller->Show(ID, WindowsController::ShowCallback(), WindowSource::Default);
}

void BaseWindow::Close() {
    if (WindowsController* controller = Controller()) controller->Hide(ID);
}

}  // namespace game
