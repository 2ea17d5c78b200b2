#pragma once
// A hand-written component: a method of its own and a field written through a setter.

#include <cstdint>

#include "platform/ecs/Component.h"

namespace ecstest {

class TimerComponent final : public platform::ecs::IComponent {
public:
    int32_t seconds{};
    bool IsDone() const { return seconds <= 0; }

    int32_t Value() const { return value_; }
    void set_Value(int32_t v) {
        value_ = v;
        ++writes;
    }
    int writes = 0;

private:
    int32_t value_ = 0;
};

}  // namespace ecstest
