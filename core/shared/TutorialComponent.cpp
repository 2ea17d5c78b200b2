/*
 * Answers whether tutorials are running by polling the registered engines afresh on each call,
 * stopping at the first active one.
 */
#include "core/shared/TutorialComponent.h"

namespace game::Data::Common {

bool TutorialComponent::HasActiveTutorial() const {
    if (!TutorialsList) return false;
    for (ITutorial* tutorial : *TutorialsList)
        if (tutorial->IsActive()) return true;
    return false;
}

bool TutorialComponent::HasAnotherActiveSystem(const ITutorial* tutorial) const {
    if (!TutorialsList) return false;
    // Engines are compared by pointer, so a null `tutorial` excludes no engine.
    for (ITutorial* other : *TutorialsList)
        if (other != tutorial && other->IsActive()) return true;
    return false;
}

}  // namespace game::Data::Common
