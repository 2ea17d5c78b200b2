#pragma once
// The designer's display information of resources: a name and icons per resource type and per
// loot box, and icons that replace the designer's ones while a board scene is open.

#include <string>

#include "core/data/Resource.h"
#include "core/data/ResourceServices.h"
#include "core/extensions/SerializableDictionary.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"

namespace platform {
class Sprite;
}  // namespace platform

namespace game {

struct ResourceInfo {
    // A localisation key.
    std::string name;
    platform::Ref<platform::Sprite> icon;
    platform::Ref<platform::Sprite> lockedIcon;
};

// Serves the resource icons of the configuration root (Contexts' GetResoureSprite reads them).
class ResourceInfoCollection final : public IResourceIcons {
public:
    SerializableDictionary<ResourceType, ResourceInfo>& Info() { return info; }
    const SerializableDictionary<ResourceType, ResourceInfo>& Info() const { return info; }
    SerializableDictionary<std::string, ResourceInfo>& LootBoxInfo() { return _lootBoxesInfo; }
    const SerializableDictionary<std::string, ResourceInfo>& LootBoxInfo() const { return _lootBoxesInfo; }

    // The override of the type when there is one, else the designer icon, else none.
    platform::Sprite* GetIcon(ResourceType type);
    platform::Sprite* GetIcon(const Resource& resource) override { return GetIcon(resource.type); }
    // The designer icon of the loot box, else none.
    platform::Sprite* GetLootBoxIcon(const std::string& id) override;

    // Overrides the icons of Experience, Coin, Energy and Gem; a type already overridden keeps
    // its first override until ResetIconOverrides.
    void OverrideIcons(platform::Ref<platform::Sprite> exp, platform::Ref<platform::Sprite> coin,
                       platform::Ref<platform::Sprite> energy, platform::Ref<platform::Sprite> gem);
    void ResetIconOverrides() { _overridenIcons.Clear(); }

private:
    SerializableDictionary<ResourceType, ResourceInfo> info;
    SerializableDictionary<std::string, ResourceInfo> _lootBoxesInfo;
    // Run-time only: empty whenever the asset is loaded.
    platform::Dictionary<ResourceType, platform::Ref<platform::Sprite>> _overridenIcons;
};

}  // namespace game
