#include "merge/mode/MergeTutorial.h"

#include "board/engine/RunTime.h"
#include "merge_ui/TutorialManager.h"

namespace game {

bool MergeTutorial::IsActive() {
    if (!RunTime::IsRunning()) return false;
    platform::Handle<RunTime> registry = RunTime::SharedInstance();
    return registry && registry->TutorialManager && registry->TutorialManager->hasActiveStep;
}

}  // namespace game
