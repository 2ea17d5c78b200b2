#pragma once
// A task window's resource slot: icon, count and background, and the heroine's remark about the
// resource when tapped (a loot box opens its contents popup instead). RequiredElement adds the
// requirement's met and unmet looks; DailyTaskRequirementElement is a daily chore's line.

#include <optional>
#include <string>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Image;
class LayoutElement;
class Material;
class RectTransform;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class LootBoxConfigData;
class LootBoxInfoPopup;
class TaskThinksPopup;

class ResourceElement : public platform::Behaviour {
public:
    static constexpr const char* DefaultPopupKey = "minigame_description_";

    ResourceElement() = default;
    ResourceElement(const ResourceElement& o);
    ~ResourceElement() override;

    platform::Handle<platform::Button> button;
    platform::Handle<platform::TextLabel> countElement;
    platform::Handle<platform::Image> icon;
    platform::Ref<platform::Sprite> defaultIconSprite;
    platform::Handle<platform::Image> background;
    platform::Ref<platform::Sprite> defaultBackgroundSprite;
    // The count's rectangle, as wide as its text.
    platform::Handle<platform::RectTransform> textRect;
    platform::Handle<platform::LayoutElement> imageLayout;
    // Counts of 0 and 1 are shown too.
    bool showLowCounter = false;
    // Key stem of the default slot's remark.
    std::string popupDefaultKey = DefaultPopupKey;
    // None for the default slot and before the first Initialize.
    std::optional<Resource> resource;
    platform::Handle<TaskThinksPopup> popup;
    platform::Handle<LootBoxInfoPopup> lootBoxPopup;
    platform::Ref<LootBoxConfigData> lootBoxConfigData;
    // The player has it (a requirement) or it is a reward.
    bool isReady = false;

    void Initialize(const Resource& resource, bool ready);
    void SetPopup(platform::Handle<TaskThinksPopup> popup);
    void SetLootBox(platform::Handle<LootBoxInfoPopup> popup, platform::Ref<LootBoxConfigData> config);

    virtual void UpdateVisual();
    // The empty slot: default icon and background, no count, no resource.
    virtual void SetDefaultIcon();
    // The remark on a tap; also what the button's click runs.
    void OnClick();

    bool IsDefault() const noexcept { return _isDefault; }
    // The remark's token for the draw r (1 to 3); empty for a loot box and the types without one.
    std::string RemarkToken(int32_t r) const;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Awake() override;
    void OnDestroy() override;

    bool _isDefault = false;
};

class RequiredElement : public ResourceElement {
public:
    RequiredElement() = default;
    RequiredElement(const RequiredElement& o) = default;

    // The tick.
    platform::Handle<platform::Image> _checker;
    platform::Ref<platform::Sprite> readyBackgroundSprite;
    platform::Ref<platform::Material> _textReadyMat;
    platform::Ref<platform::Material> _textnotReadyMat;
    // The background of minions the player lacks.
    platform::Color _mignonNotReadyColor = platform::Color::white();

    void UpdateVisual() override;

    void OnRemap(platform::ObjectRemap& remap) override;
};

// A daily chore's line: its title, count and time texts, filled by the daily-task view.
class DailyTaskRequirementElement : public platform::Behaviour {
public:
    DailyTaskRequirementElement() = default;
    DailyTaskRequirementElement(const DailyTaskRequirementElement& o) = default;

    platform::Handle<platform::TextLabel> TitleTextElement;
    platform::Handle<platform::TextLabel> CountTextElement;
    platform::Handle<platform::TextLabel> TimeTextElement;

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
