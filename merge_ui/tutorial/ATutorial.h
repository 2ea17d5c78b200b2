#pragma once
// The base of the board's scripted tutorials as the tutorial manager drives them: it subscribes
// the ones not yet completed, offers them the start in turn and clears them when the session
// stops. Every start goes through TryStart, which refuses while tutorials are off or another
// step is up; a tutorial's own decision lives in TryStartInternal.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/AObject.h"
#include "board/engine/MergeEnums.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"

namespace game {

class ActionInfo;
class Dialogue;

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
    // False while tutorials are off, a step is active or a dialogue is on the field; else the
    // tutorial's own answer.
    bool TryStart();
    // Shows the tutorial's next step when it applies; true when it did.
    virtual bool TryStartInternal() = 0;
    // Drops what the tutorial held for the session, its free-slot wait included; overrides
    // call the base.
    virtual void Clear();

    // Some board cell is active and holds neither a block nor a cover.
    bool HasFreeSlot();
    // Tries once more after the next player action that leaves a free cell. One wait per
    // tutorial: a second call while one waits changes nothing.
    void WaitForFreeSlot();
    bool IsWaitingForFreeSlot() const { return _waitingForFreeSlot; }

    void OnDestroy() override;

    // How a step is shown beyond its actions.
    struct StepOptions {
        // Closes the open windows first (outside the level editor).
        bool closeWindows = false;
        // Becomes CurrentStep when set.
        std::optional<std::string> stepKey;
        // The run-time end condition of the dialog step named stepKey.
        std::function<bool()> completeCondition;
    };
    // Writes the actions as the script of a new dialogue and shows it with this tutorial as its
    // source; none (and nothing shown) when the field cannot make the dialogue.
    Dialogue* ShowStep(const std::vector<platform::Ref<ActionInfo>>& actions, const StepOptions& options);
    // A dialogue extension is on this tutorial's field: no other step may start then.
    bool DialogueOnField();
    // A lesson's usual step on some cells: they are highlighted and the only ones taking input,
    // the finger points at them, and a dialog step (bubble placed clear of them when `align`)
    // says `token`.
    static std::vector<platform::Ref<ActionInfo>> CellsStep(const std::vector<platform::Vector2Int>& cells,
                                                            std::string_view stepKey, std::string_view token,
                                                            bool align = true);

private:
    void FreeSlotHandler(UserAction action);
    void DropFreeSlotWait();

    std::optional<std::string> _currentStep;
    bool _waitingForFreeSlot = false;
};

}  // namespace game
