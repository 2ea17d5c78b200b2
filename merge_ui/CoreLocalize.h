#pragma once
// Answers the board's localisation requests with the merge texts: a label gets the text of
// prefix + "/" + key, the prefix being "merge" when none is given.

#include <string>

#include "platform/scene/Component.h"

namespace platform {
class TextLabel;
}

namespace game {

class CoreLocalize : public platform::Behaviour {
public:

    static CoreLocalize* SharedInstance();
    static void set_SharedInstance(CoreLocalize* value);

    void LocalizeCallHandler(platform::TextLabel* label, const std::string& key, const std::string& prefix);

    // The first one awake serves; later ones do nothing.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
