#pragma once
// The swap game: the player taps two parts to exchange their places. Each part carries a
// TransformCondition that the zone checks once a swap lands.

#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Handle.h"
#include "world/objects/ZoomObject.h"

namespace game {

class MGClickListener;

class MGSwapParts : public ZoomObject {
public:
    MGSwapParts() = default;
    MGSwapParts(const MGSwapParts& o)
        : ZoomObject(o), selectColor(o.selectColor), moveTime(o.moveTime), elements(o.elements), pressed(o.pressed) {}

    platform::Color selectColor = platform::Color::white();
    // Seconds.
    float moveTime = 0.0f;
    std::vector<platform::Handle<MGClickListener>> elements;
    // The selected part, or none.
    platform::Handle<MGClickListener> pressed;

    // A tap on a part that is still moving is ignored.
    void OnClickElement(MGClickListener* part);
    void Select(MGClickListener* part);
    void DeSelect();
    // Exchanges the places of the tapped part and the selected one.
    void Swap(MGClickListener* part);
    void Skip() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
