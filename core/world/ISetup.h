#pragma once
// The meta game set-up of a location, found on the location root's `Root` object.

namespace game::Meta::World {

class ISetup {
public:
    virtual ~ISetup() = default;
    // Starts the location's meta game; the scene loader calls it once the location is loaded.
    virtual void Setup() = 0;
};

}  // namespace game::Meta::World
