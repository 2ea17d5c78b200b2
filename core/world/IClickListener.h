#pragma once
// A world object the player can tap or press (decorations, buildings, find-box views): the touch
// input finds it on the object pressed at touch-down.

namespace game {

class IClickListener {
public:
    virtual ~IClickListener() = default;
    virtual void OnClick() = 0;
    virtual void OnLongClick() = 0;
    // Whether a press may arm the long press on this object now.
    virtual bool CanLongClick() = 0;
};

}  // namespace game
