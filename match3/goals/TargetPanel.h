#pragma once
// The panel of goal counters: rebuilt at every level start, one counter per goal target, popped
// in one after the other.

#include <cstdint>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/scene/Handle.h"

namespace platform {
class Transform;
}

namespace game {

class LevelRule;
class TargetCounter;

class TargetPanel : public AObject {
public:
    // Holds the counters; the panel's own transform when not set.
    platform::Handle<platform::Transform> Root;
    int32_t Width = 35;
    int32_t WidthOnField = 112;
    // The panel stands on the field rather than in the top bar.
    bool OnField = false;
    std::vector<platform::Handle<TargetCounter>> Counters;

    // Seconds before the i-th counter pops in.
    static float PopInDelay(int index) { return 0.12f + 0.08f * static_cast<float>(index); }

    void UpdateCounters();
    void LevelStartedHandler(LevelRule* rule);

    void OnAdditionalValidate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Transform* RootTransform();
    bool _waiting = false;
};

}  // namespace game
