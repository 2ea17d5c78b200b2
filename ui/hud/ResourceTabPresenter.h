#pragma once
// The view of a resource tab: its counter label with the punch when the number changes, its
// icon, its shop button and the shop icons that switch sprite sets with the kind of scene, so
// each screen draws them from its own atlas.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Sprite;
class TextLabel;
class Tween;
}  // namespace platform

namespace game {

struct Resource;

class ResourceTabPresenter : public platform::Behaviour {
public:
    platform::Handle<platform::TextLabel> countText;
    platform::Handle<platform::Image> icon;
    platform::Handle<platform::Button> shopButton;
    // The badge of the shop button.
    platform::Handle<platform::GameObject> shopIconObject;
    std::vector<platform::Handle<platform::Image>> _shopIcons;
    // Index-aligned with _shopIcons: the board scenes' and the location scenes' sprites.
    std::vector<platform::Ref<platform::Sprite>> _shopIconsForMerge;
    std::vector<platform::Ref<platform::Sprite>> _shopIconsForMeta;

    // The label takes the resource's amount; the plain presenter ignores progress.
    virtual void Refresh(const Resource& resource, float progress);
    // Shows `final` after a punch of the label; a punch still running is completed first.
    void SetCounter(int32_t final);
    // Moves the label by delta from what it shows now.
    void ChangeCounter(int32_t delta);
    // The punch of the whole tab when a fly-in ends.
    void OnResourceCollected();
    // Swaps the shop icons' sprite set when the kind of scene changed since the last swap.
    void UpdateIconsToUseSingleAtlas();
    void SetActiveShopButton(bool active);
    static std::string GetFormatCounter(int32_t count);

    int32_t CurrentCount() const noexcept { return _currentCount; }

    void OnRemap(platform::ObjectRemap& remap) override;

    ResourceTabPresenter() = default;
    ResourceTabPresenter(const ResourceTabPresenter& o);

protected:
    bool _isCoreScene = false;
    platform::Ref<platform::Tween> _counterAnimation;
    int32_t _currentCount = 0;
};

// Gives each image of `icons` the sprite of the same index from `sprites`; extra images keep theirs.
void ApplyShopIcons(const std::vector<platform::Handle<platform::Image>>& icons,
                    const std::vector<platform::Ref<platform::Sprite>>& sprites);

// A presenter whose tab also has a progress bar (energy, experience).
class ResourceTabProgressPresenter final : public ResourceTabPresenter {
public:
    platform::Handle<platform::Image> progressImage;
    float progressAnimationDuration = 0.3f;
    // Index 0 for location scenes, 1 for board scenes.
    std::vector<platform::Ref<platform::Sprite>> blueProgressSprite;
    std::vector<platform::Ref<platform::Sprite>> pinkProgressSprite;

    void Refresh(const Resource& resource, float progress) override;
    void OnRemap(platform::ObjectRemap& remap) override;

    ResourceTabProgressPresenter() = default;
    ResourceTabProgressPresenter(const ResourceTabProgressPresenter& o)
        : ResourceTabPresenter(o),
          progressImage(o.progressImage),
          progressAnimationDuration(o.progressAnimationDuration),
          blueProgressSprite(o.blueProgressSprite),
          pinkProgressSprite(o.pinkProgressSprite) {}

private:
    platform::Ref<platform::Tween> _progressAnimation;
};

}  // namespace game
