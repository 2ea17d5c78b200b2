#pragma once
// The in-level tutorial engine as the level rule and the merge screen see it so far: it notes,
// once per level, whether the level has a move tutorial, whether a board tutorial step runs,
// and which board tutorials are complete. With no tutorial data loaded no level has one.

#include <string>

#include "platform/base/HashSet.h"
#include "platform/scene/Component.h"

namespace game {

class TutorialManager : public platform::Behaviour {
public:
    bool MoveTutorOnCurrentLevel = false;
    // A board tutorial step is running; set by the running step.
    bool hasActiveStep = false;

    virtual void Run() { MoveTutorOnCurrentLevel = false; }

    // The least form of the completion flags: kept in memory until the tutorials store them.
    bool IsTutorialComplete(const std::string& id) const { return _completed.Contains(id); }
    void CompleteTutorial(const std::string& id) { _completed.Add(id); }
    // Board tutorials may start (on) or are held back (off).
    void ToggleTutorials(bool isOn) { _isTutorialsDisabled = !isOn; }
    bool IsTutorialsDisabled() const { return _isTutorialsDisabled; }

private:
    platform::HashSet<std::string> _completed;
    bool _isTutorialsDisabled = false;
};

}  // namespace game
