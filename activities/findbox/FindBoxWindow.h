#pragma once
// The find-box overview: one view per world chapter with the number of its boxes still to open,
// and a lock over chapters whose location is not open yet.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class BoxTrackableData;
class Contexts;

struct FindBoxLocationView {
    std::string globalChapter;
    platform::Handle<platform::GameObject> nonActiveState;
    platform::Handle<platform::GameObject> activeState;
    platform::Handle<platform::GameObject> lockIcon;
    platform::Handle<platform::GameObject> chestIndicatorRoot;
    platform::Handle<platform::TextLabel> indicatorCounterText;
    std::vector<platform::Ref<BoxTrackableData>> _boxes;  // the chapter's open boxes
};

class FindBoxWindow : public BaseWindow {
public:
    FindBoxWindow() = default;
    FindBoxWindow(const FindBoxWindow& o) : BaseWindow(o), locations(o.locations) {}

    std::vector<FindBoxLocationView> locations;

    void Show(Action callback) override;
    // Each chapter's open boxes, its counter and its lock.
    void Refresh(Contexts& contexts);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
