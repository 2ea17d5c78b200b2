#pragma once
// The base of the board's scripted tutorials as the tutorial manager drives them: it subscribes
// the ones not yet completed, offers them the start in turn and clears them when the session
// stops.

#include <optional>
#include <string>

#include "board/engine/AObject.h"

namespace game {

class ATutorial : public AObject {
public:
    // The key of the last step the tutorial showed; none until then.
    const std::optional<std::string>& CurrentStep() const { return _currentStep; }
    void set_CurrentStep(std::optional<std::string> value) { _currentStep = std::move(value); }

    // Between the session's creation and its stop the tutorial listens to the hub.
    virtual void ProjectSubscribe() = 0;
    virtual void ProjectUnsubscribe() = 0;
    // Reads the tutorial's step flags through the manager.
    virtual bool IsCompleted() = 0;
    // Shows the tutorial's next step when it applies; true when it did.
    virtual bool TryStart() = 0;
    // Drops what the tutorial held for the session.
    virtual void Clear() {}

private:
    std::optional<std::string> _currentStep;
};

}  // namespace game
