#pragma once
// A zone that plays by itself: once enabled it taps its elements in turn, each after its delay.

#include <cstdint>
#include <vector>

#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class ZoomObject;

class AutoCompleteZoomZone : public platform::Behaviour {
public:
    AutoCompleteZoomZone() = default;
    AutoCompleteZoomZone(const AutoCompleteZoomZone& o) : Behaviour(o), _elements(o._elements), _delays(o._delays) {}

    std::vector<platform::Handle<ZoomObject>> _elements;
    // Seconds, one per element. With fewer delays than elements the play stops after the last
    // delay's element (logged).
    std::vector<float> _delays;

    // The element being played.
    int32_t Counter() const noexcept { return _counter; }

    void OnEnable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine Play();
    int32_t _counter = 0;
};

}  // namespace game
