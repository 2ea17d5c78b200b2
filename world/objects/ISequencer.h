#pragma once
// A scene object that gives the dialogue layer a sequence to play on it.

#include <string>

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class ISequencer {
public:
    virtual ~ISequencer() = default;
    // The sequencer text to play, "" when there is none; `subject` is the object to play it on.
    virtual std::string GetSequence(platform::Handle<platform::GameObject>& subject) = 0;
};

}  // namespace game
