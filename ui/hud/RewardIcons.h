#pragma once
// What a flying reward icon shows: the card part, or the merge item or tool, that flies.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
}  // namespace platform

namespace game {

struct Resource;

class CollectionRewardIcon : public platform::Behaviour {
public:
    CollectionRewardIcon() = default;
    CollectionRewardIcon(const CollectionRewardIcon& o) = default;

    platform::Handle<platform::Image> icon;

    // The picture of part `partIndex` of the notebook card `id`; a card or part the
    // configuration lacks is logged and leaves the image as it is.
    void Refresh(int32_t id, int32_t partIndex);

    void OnRemap(platform::ObjectRemap& remap) override;
};

class MergeRewardIcon : public platform::Behaviour {
public:
    MergeRewardIcon() = default;
    MergeRewardIcon(const MergeRewardIcon& o) = default;

    platform::Handle<platform::Image> icon;

    // The item's or tool's icon from the board data; other resource types leave the image.
    void Refresh(const Resource& resource);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
