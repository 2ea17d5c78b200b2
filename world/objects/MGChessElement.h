#pragma once
// The chess board's tappable pieces: a highlight square that marks where the selected figure
// may go, and the figure itself, which grows when selected and hops to its new square.

#include <functional>

#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"
#include "world/objects/ChessData.h"
#include "world/objects/MGClickListener.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace game {

class MGChessElement : public MGClickListener {
public:
    MGChessElement() = default;
    MGChessElement(const MGChessElement& o)
        : MGClickListener(o), currentPosition(o.currentPosition), image(o.image) {}

    platform::Vector2Int currentPosition;
    // The image of the same scene object when unset.
    platform::Handle<platform::Image> image;

    void SetParameters(platform::Vector2Int position, platform::Ref<platform::Sprite> sprite);
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void ShowSprite(platform::Ref<platform::Sprite> sprite);
};

class MGChessFigure final : public MGChessElement {
public:
    MGChessFigure() = default;
    MGChessFigure(const MGChessFigure& o)
        : MGChessElement(o), outline(o.outline), animationTime(o.animationTime), figureSet(o.figureSet) {}

    // The selection ring.
    platform::Handle<platform::Image> outline;
    float animationTime = 1.2f;
    FigureSet figureSet;

    // Keeps the set and stands the figure on its start square.
    void SetParameters(const FigureSet& set, platform::Ref<platform::Sprite> sprite);
    void Press();
    void UnPress();
    void HighLight(bool on);
    // Hops to the anchored position, drawn above the other figures; `callback` runs on arrival.
    void MoveTo(platform::Vector2 position, std::function<void()> callback);
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
