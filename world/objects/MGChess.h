#pragma once
// A one-move chess puzzle inside a zoom zone. The player selects one of his figures, sees the
// squares it can reach and moves it; the move wins when every marked figure stands on its final
// square (a reward window, then the next level is stored and the mini-game may cool down), and
// otherwise the board slides back. The level reached is shared by every board.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "world/objects/ChessData.h"
#include "world/objects/ZoomObject.h"

namespace platform {
class RectTransform;
class TextLabel;
}  // namespace platform

namespace game {

class MGChessElement;
class MGChessFigure;
class MGClickListener;

class MGChess final : public ZoomObject {
public:
    // The key-value entry holding the index of the next level to play.
    static constexpr const char* LastPlayedLevelKey = "ChessLastPlayedLevel";

    MGChess() = default;
    MGChess(const MGChess& o)
        : ZoomObject(o),
          config(o.config),
          figurePrefab(o.figurePrefab),
          cellPrefab(o.cellPrefab),
          figureParent(o.figureParent),
          cellParent(o.cellParent),
          titleText(o.titleText) {}

    platform::Ref<MGChessConfig> config;
    platform::Handle<MGChessFigure> figurePrefab;
    platform::Handle<MGChessElement> cellPrefab;
    // The board fills the figures' rectangle.
    platform::Handle<platform::RectTransform> figureParent;
    platform::Handle<platform::RectTransform> cellParent;
    platform::Handle<platform::TextLabel> titleText;

    std::vector<platform::Handle<MGChessElement>> cells;
    std::vector<platform::Handle<MGChessFigure>> figures;
    const platform::Vector2Int defaultPos{-1, -1};
    bool animate = false;
    platform::Vector3 cellSize;
    platform::Vector3 halfCellSize;
    platform::Handle<MGChessFigure> pressed;
    ChessRule rule;
    int32_t _lastPlayedLevel = 0;

    // Builds the board of the stored level; the zone's parameters are not used.
    void SetParameters(const std::vector<std::string>& parameters) override;
    // Completes without a reward, a cooldown or a level change.
    void Skip() override;

    void OnPressFigure(MGClickListener* listener);
    void OnPressCell(MGClickListener* listener);
    // The anchored position of a square: (0, 0) is top-left, y grows downwards.
    platform::Vector2 SquarePosition(platform::Vector2Int square) const;

    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool hasLevel_ = false;

    void BuildFigures();
    void HighLights();
    void MoveTo(MGChessFigure& figure, platform::Vector2Int target);
    void CheckForWin();
    void OnLoseAction();
    void CallRewardWindow();
    void OnWinAction();
    // Stores the next level and starts the cooldown of a won level; returns the new level.
    static int32_t StoreWin(const platform::Ref<MGChessConfig>& config, const ChessRule& rule,
                            const std::string& id, int32_t lastPlayedLevel);
    void DestroyFigures();
    void TearDown();
    void SizeToSquare(MGChessElement& element, platform::Vector2Int square) const;
};

}  // namespace game
