/*
 * Finds a tutorial step by a linear scan that skips null entries; of two steps with one id, the
 * earlier wins.
 */
#include "ui/tutorial/TutorialMetaConfig.h"

namespace game {

bool TutorialMetaConfig::GetStep(const std::string& id, platform::Ref<TutorialStep>& step) const {
    for (const platform::Ref<TutorialStep>& candidate : tutorialSteps) {
        if (candidate && candidate->id == id) {
            step = candidate;
            return true;
        }
    }
    step = nullptr;
    return false;
}

}  // namespace game
