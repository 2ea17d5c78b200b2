#pragma once
// A building whose finished look is one of numbered variants chosen by the player. The choice
// window, the control system and the Lua functions reach a decoration only through this.

#include <cstdint>
#include <vector>

#include "core/world/WorldTypes.h"
#include "platform/scene/Handle.h"

namespace game {

class IndicatorView;
namespace Meta::World {
struct BaseCustomizableState;
}

class Customizable : public ICustomizable {
public:
    ~Customizable() override = default;
    // Made on first use; false (view left empty) when it cannot be made.
    virtual bool GetIndicator(platform::Handle<IndicatorView>& view) = 0;
    // Shows that variant with its preview clip.
    virtual void SetPreview(int32_t number) = 0;
    // Shows the variant of that number at once.
    virtual void SetView(int32_t number) = 0;
    // Shows the variant with its set clip or its effect, then Finish.
    virtual void SetViewWithAnimation(int32_t number) = 0;
    // Tells the control system the set look has played.
    virtual void Finish() = 0;
    // Which variants are unlocked; empty without a record.
    virtual std::vector<bool> GetCustomizableStates() = 0;
    virtual int32_t GetUnlockedStates() = 0;
    // Null outside the variants.
    virtual const Meta::World::BaseCustomizableState* GetState(int32_t number) = 0;
};

}  // namespace game
