/*
 * Three lookups that share one range check: the colour's value is used as an index, and a miss is
 * logged with the colour, the object's name and its instance id. The sprite and material lookups
 * return a counted reference or null, while the gradient lookup returns a reference to stored
 * data.
 */
#include "board/contents/effects/ColorChoosers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"

namespace game {
namespace {

// The entry's index, or -1 when the colour's value lies outside the table.
template <class T>
int32_t IndexIn(const std::vector<T>& table, ItemColor color) {
    // The sign is tested before the conversion to size_t, where a negative value would turn into a
    // huge index. In a table of 3 entries, value 2 gives 2 and value 3 gives -1.
    const auto index = static_cast<int32_t>(color);
    return index >= 0 && static_cast<size_t>(index) < table.size() ? index : -1;
}

void LogMissing(std::string_view format, ItemColor color, const platform::Behaviour& chooser) {
    platform::Debug::LogError(
        platform::Format(format, color, chooser.gameObject()->name(), chooser.GetInstanceID()));
}

}  // namespace

platform::Ref<platform::Sprite> ColorToSpriteCollection::Get(ItemColor color) const {
    const int32_t index = IndexIn(Sprites, color);
    // An entry left empty in the table counts as missing too and is logged like one out of range.
    if (index >= 0 && Sprites[static_cast<size_t>(index)]) return Sprites[static_cast<size_t>(index)];
    LogMissing("Can't find a sprite for color {0} at {1}({2})", color, *this);
    return nullptr;
}

platform::Ref<platform::Material> ColorMaterialChoser::Get(ItemColor color) const {
    const int32_t index = IndexIn(ColorMaterials, color);
    if (index >= 0 && ColorMaterials[static_cast<size_t>(index)])
        return ColorMaterials[static_cast<size_t>(index)];
    LogMissing("Can't get material for color {0} at {1} ({2}", color, *this);
    return nullptr;
}

const platform::Gradient& ColorGradientChoser::Get(ItemColor color) const {
    // Static, so that the returned reference stays valid after the call; all choosers share this
    // one gradient.
    static const platform::Gradient kMissing;
    const int32_t index = IndexIn(Gradients, color);
    if (index >= 0) return Gradients[static_cast<size_t>(index)];
    LogMissing("There is no gradient for color {0} at {1}({2}", color, *this);
    return kMissing;
}

}  // namespace game
