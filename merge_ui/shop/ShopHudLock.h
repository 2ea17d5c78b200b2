#pragma once
// What a shop window holds of the HUD while it is open: a lock on the bottom, left and right
// panels and the Shop mode. Taken once per opening and given back once, by whichever road the
// window leaves (its own Close, or the window manager hiding it directly), so the panels come
// back and the mode is restored exactly once.

#include <string>

#include "platform/scene/Handle.h"

namespace game {

class HUD;

class ShopHudLock {
public:
    explicit ShopHudLock(std::string reason) : _reason(std::move(reason)) {}

    // Locks the panels and sets the Shop mode; nothing when already taken or without a HUD.
    void Take();
    // Unlocks all four panels and restores the mode left; nothing when not taken.
    void Release();
    bool IsTaken() const noexcept { return _taken; }
    const std::string& Reason() const noexcept { return _reason; }

private:
    std::string _reason;
    // The HUD the lock went to: the release goes there too.
    platform::Handle<HUD> _hud;
    bool _taken = false;
};

}  // namespace game
