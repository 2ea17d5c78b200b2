/*
 * Looks up resource and loot box icons, with overrides ahead of the designer's icons. The sprites
 * are returned as raw pointers that the collection's own references keep alive, so resetting the
 * overrides may free one still in use.
 */
#include "services/config/ResourceInfoCollection.h"

#include <utility>

namespace game {

platform::Sprite* ResourceInfoCollection::GetIcon(ResourceType type) {
    // An override holding a null sprite still counts, and gives null instead of the designer icon.
    if (const platform::Ref<platform::Sprite>* sprite = _overridenIcons.Find(type)) return sprite->get();
    if (const ResourceInfo* found = info.Find(type)) return found->icon.get();
    return nullptr;
}

platform::Sprite* ResourceInfoCollection::GetLootBoxIcon(const std::string& id) {
    const ResourceInfo* found = _lootBoxesInfo.Find(id);
    return found ? found->icon.get() : nullptr;
}

void ResourceInfoCollection::OverrideIcons(platform::Ref<platform::Sprite> exp, platform::Ref<platform::Sprite> coin,
                                           platform::Ref<platform::Sprite> energy,
                                           platform::Ref<platform::Sprite> gem) {
    _overridenIcons.TryAdd(ResourceType::Experience, std::move(exp));
    _overridenIcons.TryAdd(ResourceType::Coin, std::move(coin));
    _overridenIcons.TryAdd(ResourceType::Energy, std::move(energy));
    _overridenIcons.TryAdd(ResourceType::Gem, std::move(gem));
}

}  // namespace game
