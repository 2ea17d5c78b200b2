#pragma once
// One row of the journal's ratings list: the rank, the world's name and status and its absolute
// rating, in the player's world's look or the common one.

#include "activities/journal/Journal.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Handle.h"
#include "platform/widgets/Scroller.h"

namespace platform {
class Image;
class Material;
class RectTransform;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

struct RatingEntrySetting {
    platform::Ref<platform::Sprite> Icon;
    platform::Color BackgroundColor = platform::Color::white();
    platform::Ref<platform::Material> TitleMaterial;
    platform::Ref<platform::Material> CountMaterial;
};

class RatingEntry : public platform::ScrollerCellView {
public:
    RatingEntry() = default;
    RatingEntry(const RatingEntry& o) = default;

    platform::Handle<platform::TextLabel> _number;
    platform::Handle<platform::TextLabel> _worldName;
    platform::Handle<platform::TextLabel> _status;
    platform::Handle<platform::TextLabel> _rating;
    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::Image> _background;
    // The row's own rectangle; its height is the cell size.
    platform::Handle<platform::RectTransform> _rt;
    RatingEntrySetting _vorirured;
    RatingEntrySetting _common;

    float Height() const;
    void UpdateData(int number, const RatingData& data);
    void SetVisual(const RatingEntrySetting& setting);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
