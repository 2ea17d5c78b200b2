/*
 * Swaps the line renderer's shared material for the one listed under a chip colour's numeric
 * value.
 */
#include "features/boosters/LineRendererPainter.h"

#include <cstddef>
#include <string>

#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace game {

void LineRendererPainter::SetColor(ItemColor itemColor) {
    const auto index = static_cast<int32_t>(itemColor);
    // With three materials the values 0 to 2 pass and 3 is logged. An unset line renderer takes
    // the same path, so the warning can mean that too.
    if (index < 0 || static_cast<size_t>(index) >= Materials.size() || !LineRenderer) {
        platform::Debug::LogWarning("LineRendererPainter has no material for " +
                                    std::string(platform::EnumInfo<ItemColor>::ToString(itemColor)) + ".");
        return;
    }
    LineRenderer->set_sharedMaterial(Materials[static_cast<size_t>(index)]);
}

void LineRendererPainter::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(LineRenderer);
}

}  // namespace game
