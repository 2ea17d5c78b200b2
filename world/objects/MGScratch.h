#pragma once
// The scratch game: the player rubs a cover off a picture. Hidden marker points lie under the
// cover; the game is complete once three quarters of them have been uncovered.

#include <utility>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "world/objects/ZoomObject.h"

namespace platform {
class Image;
class RectTransform;
class Texture;
}  // namespace platform

namespace game {

class ScratchMask;

class MGScratch : public ZoomObject {
public:
    static constexpr float WinPointCountPercent = 0.75f;

    // The stamp and the screen it was made for. Sizes are screen pixels.
    struct Brush {
        platform::Ref<platform::Texture> texture;
        platform::Vector2 referenceResolution;
        // The diameter within which a stroke uncovers markers; 0 or less: twice the stamp's
        // scaled half-width.
        float fillSize = 152.0f;
        // The cover's screen rectangle.
        platform::Rect rect;
        platform::Vector2 scaleCoeff;

        float FillSize() const;
        float GetRadius() const;
        // Stores the rectangle and takes the scale from the current screen size.
        void SetRect(platform::Rect value);
        // Stamps the texture centred on the screen point, in the cover's flipped pixel space.
        void DrawTexture(ScratchMask& rt, float x, float y) const;
    };

    MGScratch() = default;
    MGScratch(const MGScratch& o)
        : ZoomObject(o), shadow(o.shadow), brush(o.brush), points(o.points) {}

    platform::Handle<platform::Image> shadow;
    Brush brush;
    // Made on enable, released on disable.
    platform::Ref<ScratchMask> renderTexture;
    platform::Vector2 lastMousePosition;
    std::vector<platform::Handle<platform::RectTransform>> points;
    // The markers not yet uncovered, with their screen positions.
    std::vector<std::pair<platform::Vector2, platform::Handle<platform::RectTransform>>> winPoints;

    void Skip() override;
    void CheckForWin();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool _startPlay = false;
};

}  // namespace game
