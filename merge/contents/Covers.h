#pragma once
// Covers over merge items: the cover element, whose last layer leaves its item visible but
// locked, and the cover box, which hides its item until it is gone. Merges in the cover's
// slot, or straight next to it, wear it away one layer each.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class SpriteRenderer;
}  // namespace platform

namespace game {

// What the two kinds share; each kind answers only how merges next to it count.
class ALayeredCover : public ACover, public ILayered, public IConfigurable, public IDestroyable, public IDiscolorable {
public:
    // Designer values: layer n shows the object at n - 1; every sprite of the cover.
    std::vector<platform::Handle<platform::GameObject>> _layers;
    std::vector<platform::Handle<platform::SpriteRenderer>> _icons;
    // The first icon's authored alpha, taken when the scene object is created.
    float _defaultAlpha = 1.0f;

    ALayeredCover() = default;
    ALayeredCover(const ALayeredCover& o);

    // Remaining layers; 0: the cover is gone.
    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    int32_t GetLayerCount() const override { return static_cast<int32_t>(_layers.size()); }
    void ShowLayer(int32_t layerIndex);
    void OnChangeLayer(int32_t layer) override;
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    // Refreshes the look of the merge item in that slot.
    static void UpdateCoveredVisual(game::Slot* slot);
    void UpdateTransparency(float alpha);
    void SetSortingLayer(const std::string& layerName);
    void Discolorize(bool isOn) override;
    platform::Routine Destroying() override;

    void Awake() override;
    void Initialize() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnSlotChanged(game::Slot* slot) override;
    // Whether a merge whose result lies in another slot wears this cover.
    virtual bool CountsMergesAround() const { return true; }
    // Whether dimming the cover dims its item too.
    virtual bool DimsItsItem() const { return false; }

private:
    void ContentMergedHandler(ASlotContent* result);

    int32_t _layer = 0;
    bool _subscribed = false;
};

class CoverElement : public ALayeredCover {
protected:
    // At layer 1 only a merge onto the locked item itself frees it.
    bool CountsMergesAround() const override { return Layer() != 1; }
    bool DimsItsItem() const override { return Layer() == 1; }
};

class CoverBox : public ALayeredCover {};

}  // namespace game
