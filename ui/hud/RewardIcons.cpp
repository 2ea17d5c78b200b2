/*
 * Finds the sprite for a reward icon, either in the notebook collection configuration or in the
 * board data, and puts it on the image. Both Refresh methods finish the lookup and its checks
 * before touching the image, so a failed lookup logs an error and the previous picture stays.
 */
#include "ui/hud/RewardIcons.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ICoreDataProvider.h"
#include "core/data/Resource.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphics.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/NotebookCollectionConfig.h"

namespace game {

void CollectionRewardIcon::Refresh(int32_t id, int32_t partIndex) {
    const platform::Ref<NotebookCollectionConfig> config = ConfiguredNotebookCollection(Contexts::sharedInstance().get());
    const CardData* card = config ? config->GetCardData(id) : nullptr;
    // A missing configuration and an unknown card both arrive here as a null card. The negative
    // test matters because the index is cast to an unsigned type below. With 9 parts, 0 to 8 pass
    // and 9 is logged.
    if (!card || partIndex < 0 || partIndex >= static_cast<int32_t>(card->parts.size())) {
        platform::Debug::LogError("No notebook card part " + std::to_string(partIndex) + " of card " +
                                  std::to_string(id) + " to show on the reward icon.");
        return;
    }
    if (icon) icon->sprite = card->parts[static_cast<size_t>(partIndex)].ImagePart;
}

void CollectionRewardIcon::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(icon);
}

void MergeRewardIcon::Refresh(const Resource& resource) {
    // Other types are a normal case, so they leave without a log entry.
    if (resource.type != ResourceType::MergeElement && resource.type != ResourceType::MergeTool) return;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    PlayerDataContext* playerData = contexts ? contexts->playerData() : nullptr;
    // The order matters: the component is read only once it is known to exist, and its value is
    // dereferenced only after the null test.
    if (!playerData || !playerData->hasCoreDataProvider() || !playerData->coreDataProvider()->value) {
        platform::Debug::LogError("No board data to show the icon of " + resource.id +
                                  " on the reward icon.");
        return;
    }
    ICoreDataProvider& provider = *playerData->coreDataProvider()->value;
    platform::Sprite* sprite = resource.type == ResourceType::MergeElement
                                   ? provider.GetIcon(resource.id)
                                   : provider.GetToolIcon(resource.id);
    // The board's templates own their icons for the whole run; the image only points at one.
    if (icon) icon->sprite = platform::Ref<platform::Sprite>(platform::Ref<platform::Sprite>(), sprite);
}

void MergeRewardIcon::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(icon);
}

}  // namespace game
