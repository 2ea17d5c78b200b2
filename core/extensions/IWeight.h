#pragma once
// An item that can be drawn by weight.

namespace game {

class IWeight {
public:
    virtual ~IWeight() = default;
    virtual float GetWeight() const = 0;
};

}  // namespace game
