#include "merge/IMergeTutorials.h"

#include "board/engine/RunTime.h"
#include "platform/scene/Object.h"

namespace game {

IMergeTutorials* IMergeTutorials::Of(const RunTime& runtime) {
    const auto& tutorials = runtime.TutorialManager;
    // Found by the scene object, so the merge board needs only this interface.
    platform::Object* object = platform::detail::LookupObject(tutorials.Index(), tutorials.Generation());
    return dynamic_cast<IMergeTutorials*>(object);
}

}  // namespace game
