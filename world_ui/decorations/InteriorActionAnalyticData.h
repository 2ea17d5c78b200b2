#pragma once
// The "interior_action" analytics event: what the player did with a decoration and which state.

#include <cstdint>
#include <string>

namespace game {

class InteriorActionAnalyticData final {
public:
    static constexpr const char* KeyAction = "action";
    static constexpr const char* KeyElement = "choosen_element";

    static void Send(const std::string& action, int32_t element);
};

}  // namespace game
