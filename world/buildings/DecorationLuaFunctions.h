#pragma once
// The dialogue database's Lua functions on decorations' saved slots, registered while this
// object is enabled: "OpenDecoration"(id, "1+3") unlocks the listed slots, "ResetDecoration"(id,
// index) locks one, unlocks slot 0 and sets the chosen variant to 0. Neither throws into Lua.

#include <string>

#include "platform/scene/Component.h"

namespace game {

class DecorationLuaFunctions : public platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Each part that is not a decimal number is logged and skipped; values outside the slots are
    // ignored.
    static void OpenDecoration(const std::string& id, const std::string& slots);
    // An index at or above the slot count is the last slot, a text that is not a number is 0, a
    // negative index is logged and changes nothing. The visible look is not changed.
    static void ResetDecoration(const std::string& id, const std::string& index);
};

}  // namespace game
