#pragma once
// What the merge board, its orders and the meta quests ask of the board's tutorial coordinator,
// which sits above them with the merge screens and implements this.

#include <string>

namespace game {

class ASpawner;
class RunTime;

class IMergeTutorials {
public:
    // The coordinator of that registry as this interface; none while it has none.
    static IMergeTutorials* Of(const RunTime& runtime);

    virtual ~IMergeTutorials() = default;

    // A tutorial step is on screen.
    virtual bool HasActiveStep() const = 0;
    // The step is marked done in the running session's design.
    virtual bool IsTutorialComplete(const std::string& id) = 0;
    // Marks the step, drops the tutorials it completed and asks the merge save to write.
    virtual void CompleteTutorial(const std::string& id) = 0;
    virtual void ToggleTutorials(bool isOn) = 0;
    virtual bool IsTutorialsDisabled() const = 0;
    // Starts the charger lesson's first step on a spawner that ran out of energy; false when the
    // scene has no such lesson or it refuses.
    virtual bool TryStartChargerToolTutorial(ASpawner* target) = 0;
};

}  // namespace game
