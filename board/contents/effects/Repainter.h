#pragma once
// Recolouring parts of an effect template, so that one template serves every chip colour: each
// sets one target from a colour chooser. A repainter without its target or chooser does nothing;
// a chooser without an entry for the colour logs, and the target keeps its sprite or material.

#include <vector>

#include "board/data/ItemColor.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace platform

namespace game {

class ColorGradientChoser;
class ColorMaterialChoser;
class ColorToSpriteCollection;

class Repainter : public platform::Behaviour {
public:
    // Nothing at the base.
    virtual void Repaint(ItemColor itemColor) { (void)itemColor; }
};

class CompositeRepainter : public Repainter {
public:
    std::vector<platform::Handle<Repainter>> Repainters;
    // Each in array order.
    void Repaint(ItemColor itemColor) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

// The material of the particle system's renderer.
class ParticleSystemRepainter : public Repainter {
public:
    platform::Handle<platform::ParticleSystem> ParticleSystem;
    platform::Handle<game::ColorMaterialChoser> ColorMaterialChoser;
    void Repaint(ItemColor itemColor) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

// The trail material of the particle system's renderer.
class ParticleSystemTrailRepainter : public Repainter {
public:
    platform::Handle<platform::ParticleSystem> ParticleSystem;
    platform::Handle<game::ColorMaterialChoser> ColorMaterialChoser;
    void Repaint(ItemColor itemColor) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

// The start colour of the particle system, as the chooser's gradient.
class ParticleSystemStartColorRepainter : public Repainter {
public:
    platform::Handle<platform::ParticleSystem> ParticleSystem;
    platform::Handle<game::ColorGradientChoser> ColorGradientChoser;
    void Repaint(ItemColor itemColor) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

// The start colour of every particle system of the array.
class ParticleSystemsStartColorRepainter : public Repainter {
public:
    std::vector<platform::Handle<platform::ParticleSystem>> ParticleSystem;
    platform::Handle<game::ColorGradientChoser> ColorGradientChoser;
    void Repaint(ItemColor itemColor) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

class SpriteRendererRepainter : public Repainter {
public:
    platform::Handle<platform::SpriteRenderer> SpriteRenderer;
    platform::Handle<ColorToSpriteCollection> SpriteCollection;
    void Repaint(ItemColor itemColor) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

// The trail renderer's colour gradient.
class TrailRendererRepainter : public Repainter {
public:
    platform::Handle<platform::TrailRenderer> TrailRenderer;
    platform::Handle<game::ColorGradientChoser> ColorGradientChoser;
    void Repaint(ItemColor itemColor) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
