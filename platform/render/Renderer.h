#pragma once
// Renderers keep what a frame would draw: enabled, sorting layer and order, materials, bounds.
// isVisible() is true when the bounds overlap the view of an enabled, active camera.

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace platform {

class Renderer : public Component {
public:
    bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool v) noexcept { enabled_ = v; }

    const std::string& sortingLayerName() const noexcept { return sortingLayerName_; }
    void set_sortingLayerName(std::string name);
    int32_t sortingLayerID() const noexcept { return sortingLayerID_; }
    void set_sortingLayerID(int32_t id);
    int32_t sortingOrder = 0;

    // The shared material; `material()` gives this renderer its own copy on first use.
    Ref<Material> sharedMaterial() const { return sharedMaterial_; }
    void set_sharedMaterial(Ref<Material> m) { sharedMaterial_ = std::move(m); ownMaterial_ = false; }
    Ref<Material> material();
    void set_material(Ref<Material> m) { sharedMaterial_ = std::move(m); ownMaterial_ = true; }

    // World-space bounds.
    virtual Bounds bounds() const;
    // Local bounds for renderers without a sprite (meshes, lines); around the transform.
    Bounds localBounds;
    bool isVisible() const;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    bool enabled_ = true;
    bool ownMaterial_ = false;
    std::string sortingLayerName_ = "Default";
    int32_t sortingLayerID_ = 0;
    Ref<Material> sharedMaterial_;
};

enum class SpriteDrawMode : int32_t { Simple = 0, Sliced = 1, Tiled = 2 };
enum class SpriteMaskInteraction : int32_t { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;
    Ref<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size = Vector2::one();  // used by sliced and tiled modes
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    Bounds bounds() const override;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
};

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;
};

class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;
    std::vector<Vector3> positions;
    int32_t positionCount() const { return static_cast<int32_t>(positions.size()); }
    void set_positionCount(int32_t n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int32_t index, Vector3 p);
    Vector3 GetPosition(int32_t index) const;
    void SetPositions(const std::vector<Vector3>& ps) { positions = ps; }
    float startWidth = 1.0f, endWidth = 1.0f;
    Color startColor = Color::white(), endColor = Color::white();
    bool useWorldSpace = true;
};

class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer&) = default;
    float time = 5.0f;
    bool emitting = true;
    float startWidth = 1.0f, endWidth = 1.0f;
    Color startColor = Color::white(), endColor = Color::white();
    Gradient colorGradient;
    // Forgets the trail drawn so far.
    void Clear() { ++clears_; }
    int32_t ClearCount() const noexcept { return clears_; }

private:
    int32_t clears_ = 0;
};

// The renderer beside a particle system: its material draws the particles, `trailMaterial`
// their trails.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer&) = default;
    Ref<Material> trailMaterial;
};

// Masks the renderers that interact with masks. With a custom range it masks only those drawn
// from (back layer, back order) exclusive up to (front layer, front order) inclusive.
class SpriteMask : public Renderer {
public:
    SpriteMask() = default;
    SpriteMask(const SpriteMask&) = default;
    Ref<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int32_t frontSortingLayerID = 0;
    int32_t frontSortingOrder = 0;
    int32_t backSortingLayerID = 0;
    int32_t backSortingOrder = 0;
};

// Draws a subtree as one unit in its own sorting layer and order.
class SortingGroup : public Component {
public:
    SortingGroup() = default;
    SortingGroup(const SortingGroup&) = default;
    bool enabled = true;
    std::string sortingLayerName = "Default";
    int32_t sortingOrder = 0;
};

}  // namespace platform
