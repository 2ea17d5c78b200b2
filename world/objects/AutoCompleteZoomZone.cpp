/*
 * Runs a chain of timed taps as a coroutine started on enable: it waits a delay, taps the zoom
 * object at the same index and moves on, keeping the index in play in _counter.
 */
#include "world/objects/AutoCompleteZoomZone.h"

#include <cstddef>
#include <string>

#include "platform/log/Log.h"
#include "platform/ui/EventSystem.h"
#include "world/objects/ZoomObject.h"

namespace game {

void AutoCompleteZoomZone::OnEnable() { StartCoroutine(Play()); }

platform::Routine AutoCompleteZoomZone::Play() {
    for (size_t i = 0; i < _elements.size(); ++i) {
        _counter = static_cast<int32_t>(i);
        // Tested before the delay is read: with 3 elements and 2 delays, index 2 logs and ends the
        // play after two steps.
        if (i >= _delays.size()) {
            platform::Debug::LogError("AutoCompleteZoomZone " + name() + ": " + std::to_string(_elements.size()) +
                                      " elements but " + std::to_string(_delays.size()) +
                                      " delays; it stops after the last delay");
            co_return;
        }
        co_yield platform::WaitForSeconds{_delays[i]};
        // An element that is gone still takes up its delay but gets no tap.
        if (ZoomObject* element = _elements[i].Get()) {
            platform::PointerEventData none;
            element->OnPointerClick(none);
        }
    }
}

void AutoCompleteZoomZone::OnRemap(platform::ObjectRemap& remap) {
    for (platform::Handle<ZoomObject>& element : _elements) remap.Remap(element);
}

}  // namespace game
