/*
 * Recolours the effect's particle systems and sprites from two designer lists, using the colour
 * set's number as the index into both.
 */
#include "merge/contents/LightningEffect.h"

#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"

namespace game {

void LightningEffect::Colorize(ColorSet colorSet) {
    // The current set starts as Yellow, so asking for Yellow first changes nothing and the
    // authored colours stay.
    if (colorSet == _currentSet) return;
    const auto index = static_cast<size_t>(colorSet);
    // A colour list shorter than the sets leaves those objects as they are.
    if (index < _commonColors.size())
        for (const auto& particles : _commonParticles)
            if (particles) particles->main.startColor = _commonColors[index];
    if (index < _highlightColors.size())
        for (const auto& sprite : _commonParticlesNew)
            if (sprite) sprite->color = _highlightColors[index];
    _currentSet = colorSet;
}

// Both object lists need remapping; the colour lists hold plain values.
void LightningEffect::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    for (auto& particles : _commonParticles) remap.Remap(particles);
    for (auto& sprite : _commonParticlesNew) remap.Remap(sprite);
}

}  // namespace game
