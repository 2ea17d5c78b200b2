#pragma once
// A location object that dialogue scripts animate by identifier, held by the world context's
// WorldAnimator.

#include <string>

#include "platform/rx/Observable.h"

namespace game {

class IWorldAnimator {
public:
    virtual ~IWorldAnimator() = default;
    virtual const std::string& Identifier() const = 0;
    // Plays the named animation; the stream completes when it has played.
    virtual platform::Observable<platform::Unit> AnimateObject(const std::string& animationName) = 0;
};

}  // namespace game
