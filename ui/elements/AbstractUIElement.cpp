/*
 * Resets an element, running the hook first so that an ID set there is kept.
 */
#include "ui/elements/AbstractUIElement.h"

namespace game {

void AbstractUIElement::Reset() {
    OnResetAction();
    if (ID.empty()) ID = name();
}

}  // namespace game
