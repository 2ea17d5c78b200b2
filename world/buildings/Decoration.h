#pragma once
// A building whose finished look is one of several variants: each variant switches its own
// scene objects and plays a set clip, or an effect loaded on demand, when it is chosen.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "world/CustomizableState.h"
#include "world/buildings/ABuilding.h"
#include "world/buildings/Customizable.h"

namespace platform {
class Animation;
struct AnimationClip;
class GameObject;
}  // namespace platform

namespace game {

class DecorationIcon;
struct DecorationSaveData;

class Decoration : public ABuilding, public Customizable {
public:
    Decoration();
    Decoration(const Decoration& o);

    // Designer-set.
    std::vector<platform::Handle<platform::GameObject>> defaultStates;
    std::vector<Meta::World::CustomizableState> states;
    platform::Handle<DecorationIcon> icon;
    bool _hasPreviewAnimation = true;
    platform::Vector3 _indicatorPosition;
    // Found or added on the first view of a variant.
    platform::Handle<platform::Animation> animationComponent;

    platform::Vector3 IndicatorPosition() const { return _indicatorPosition; }
    void set_IndicatorPosition(const platform::Vector3& value) { _indicatorPosition = value; }

    void DoAwake() override;
    void FinishWork(int32_t state) override;
    // A Destroyed state keeps the scene's default look; a state with neither views nor a child
    // at its index is logged and keeps the look.
    void ApplyData(const BuildingSaveData& data) override;
    using ABuilding::ApplyData;

    // Customizable, in its order.
    bool GetIndicator(platform::Handle<IndicatorView>& view) override;
    void SetPreview(int32_t number) override;
    void SetView(int32_t number) override;
    void SetViewWithAnimation(int32_t number) override;
    void Finish() override;
    std::vector<bool> GetCustomizableStates() override;
    int32_t GetUnlockedStates() override;
    const Meta::World::BaseCustomizableState* GetState(int32_t number) override;
    platform::Sprite* GetStateIcon(int32_t stateNumber) override;

    virtual void OnClick() {}
    virtual void OnLongClick();
    virtual bool CanLongClick();

    void UpdateIcon();
    void EnableView(int32_t number);
    void CheckAnimation(int32_t number);
    // Index 0 the preview clip, 1 the set clip; null otherwise or when none matches.
    platform::AnimationClip* GetCliPByIndex(platform::Animation* animation, int32_t index);
    // Plays the set clip, then calls the operation named by callback after its length.
    void SetDefault(int32_t number, const std::string& callback);
    // A failing load or timeline falls back to SetDefault(number, "Finish").
    void SetWithEffect(int32_t number, std::function<void()> callback);

    // The record the saver keeps; one object with the saver's from creation on.
    DecorationSaveData* Data() const { return _data; }
    void set_Data(DecorationSaveData* data) { _data = data; }

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    DecorationSaveData* _data = nullptr;
    platform::Handle<IndicatorView> _indicator;
};

}  // namespace game
