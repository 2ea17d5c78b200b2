/*
 * Reports an active board tutorial step by asking the running session's registry, and answers
 * false when any link to it is absent.
 */
#include "merge/mode/MergeTutorial.h"

#include "board/engine/RunTime.h"
#include "merge/IMergeTutorials.h"

namespace game {

bool MergeTutorial::IsActive() {
    if (!RunTime::IsRunning()) return false;
    platform::Handle<RunTime> registry = RunTime::SharedInstance();
    if (!registry) return false;
    IMergeTutorials* tutorials = IMergeTutorials::Of(*registry);
    return tutorials && tutorials->HasActiveStep();
}

}  // namespace game
