#pragma once
// The energy lightning of a spawner's status: recolours its particles and sprites by colour set
// to show the tool effects on the spawner.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace game {

enum class ColorSet : int32_t { Yellow = 0, Green = 1, Red = 2 };

class LightningEffect : public platform::Behaviour {
public:
    // Designer values; the colour lists are indexed by colour set.
    std::vector<platform::Handle<platform::ParticleSystem>> _commonParticles;
    std::vector<platform::Handle<platform::SpriteRenderer>> _commonParticlesNew;
    std::vector<platform::Color> _highlightColors;
    std::vector<platform::Color> _commonColors;

    ColorSet CurrentSet() const { return _currentSet; }
    void Colorize(ColorSet colorSet);

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    ColorSet _currentSet = ColorSet::Yellow;
};

}  // namespace game
