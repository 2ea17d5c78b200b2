/*
 * Applies a chip colour to the particle systems, trails and sprites of an effect. Repaint on the
 * composite fans out to its listed repainters; a leaf checks its handles, asks its chooser for the
 * colour's asset and writes that to its target. The OnRemap methods hand the stored handles to the
 * remap, so a handle field added to one of these classes needs a line there too.
 */
#include "board/contents/effects/Repainter.h"

#include "board/contents/effects/ColorChoosers.h"
#include "platform/render/Material.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game {
namespace {

// Null stands both for an empty handle and for a system on which no renderer is found, so callers
// test one pointer for both.
platform::ParticleSystemRenderer* RendererOf(const platform::Handle<platform::ParticleSystem>& system) {
    return system ? system->GetComponent<platform::ParticleSystemRenderer>().Get() : nullptr;
}

}  // namespace

void CompositeRepainter::Repaint(ItemColor itemColor) {
    // Null entries are skipped. An entry may itself be a composite, so groups can nest, but the
    // chain must not lead back here: nothing in the loop would end the recursion.
    for (const platform::Handle<Repainter>& repainter : Repainters)
        if (repainter) repainter->Repaint(itemColor);
}

void CompositeRepainter::OnRemap(platform::ObjectRemap& remap) {
    // Taken by non-const reference so that the remap works on the stored entries, not on copies.
    for (platform::Handle<Repainter>& repainter : Repainters) remap.Remap(repainter);
}

void ParticleSystemRepainter::Repaint(ItemColor itemColor) {
    platform::ParticleSystemRenderer* renderer = RendererOf(ParticleSystem);
    if (!renderer || !ColorMaterialChoser) return;
    if (platform::Ref<platform::Material> material = ColorMaterialChoser->Get(itemColor))
        renderer->set_sharedMaterial(std::move(material));
}

void ParticleSystemRepainter::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(ParticleSystem);
    remap.Remap(ColorMaterialChoser);
}

void ParticleSystemTrailRepainter::Repaint(ItemColor itemColor) {
    platform::ParticleSystemRenderer* renderer = RendererOf(ParticleSystem);
    if (!renderer || !ColorMaterialChoser) return;
    if (platform::Ref<platform::Material> material = ColorMaterialChoser->Get(itemColor))
        renderer->trailMaterial = std::move(material);
}

void ParticleSystemTrailRepainter::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(ParticleSystem);
    remap.Remap(ColorMaterialChoser);
}

void ParticleSystemStartColorRepainter::Repaint(ItemColor itemColor) {
    if (!ParticleSystem || !ColorGradientChoser) return;
    // Written without a test, unlike a material or sprite: whatever gradient the chooser returns
    // for the colour replaces the old start colour.
    ParticleSystem->main.startColorGradient.SetGradient(ColorGradientChoser->Get(itemColor));
}

void ParticleSystemStartColorRepainter::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(ParticleSystem);
    remap.Remap(ColorGradientChoser);
}

void ParticleSystemsStartColorRepainter::Repaint(ItemColor itemColor) {
    if (!ColorGradientChoser || ParticleSystem.empty()) return;
    // Looked up once before the loop, so the systems share one gradient and the chooser is asked a
    // single time per repaint.
    const platform::Gradient& gradient = ColorGradientChoser->Get(itemColor);
    for (const platform::Handle<platform::ParticleSystem>& system : ParticleSystem)
        if (system) system->main.startColorGradient.SetGradient(gradient);
}

void ParticleSystemsStartColorRepainter::OnRemap(platform::ObjectRemap& remap) {
    for (platform::Handle<platform::ParticleSystem>& system : ParticleSystem) remap.Remap(system);
    remap.Remap(ColorGradientChoser);
}

void SpriteRendererRepainter::Repaint(ItemColor itemColor) {
    if (!SpriteRenderer || !SpriteCollection) return;
    if (platform::Ref<platform::Sprite> sprite = SpriteCollection->Get(itemColor))
        SpriteRenderer->sprite = std::move(sprite);
}

void SpriteRendererRepainter::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(SpriteRenderer);
    remap.Remap(SpriteCollection);
}

void TrailRendererRepainter::Repaint(ItemColor itemColor) {
    if (!TrailRenderer || !ColorGradientChoser) return;
    TrailRenderer->colorGradient = ColorGradientChoser->Get(itemColor);
}

void TrailRendererRepainter::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(TrailRenderer);
    remap.Remap(ColorGradientChoser);
}

}  // namespace game
