#pragma once
// Scale tweens on single cells of a tile map, with a registry of the sequences running on each
// cell so a cell's tweens can be stopped before new ones start.

#include <cstdint>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sequence;
class Tilemap;
}  // namespace platform

namespace game {

// The running sequences of one tile map, by cell. A map keeps its record for the rest of the run.
struct TilemapTweens {
    explicit TilemapTweens(platform::Handle<platform::Tilemap> map) : tilemap(map) {}
    platform::Handle<platform::Tilemap> tilemap;
    platform::Dictionary<platform::Vector3Int, std::vector<platform::Ref<platform::Sequence>>> tweens;
};

namespace TileTweenExtension {

// After `delay` seconds, tweens the cell's x and y scale to `scale` over `time` seconds.
platform::Ref<platform::Sequence> DOScale(platform::Tilemap& tilemap, platform::Vector3Int position,
                                          platform::Vector2 scale, float time, float delay);
// After `delay` seconds, punches the cell's x and y scale by `scale` over `time` seconds.
platform::Ref<platform::Sequence> DOPunchScale(platform::Tilemap& tilemap, platform::Vector3Int position,
                                               platform::Vector2 scale, float time, float delay, int32_t vibrato = 1,
                                               float elasticy = 0.0f);
// Replaces only the two diagonal scale elements of the cell's matrix.
void SetScale(platform::Tilemap& tilemap, platform::Vector3Int position, platform::Vector2 scale);
// Kills the cell's sequences without completing them; the cell keeps the scale last applied.
void DOKill(platform::Tilemap& tilemap, platform::Vector3Int position);
// Records a running sequence for the cell; it leaves the list again when it completes.
void Register(platform::Tilemap& tilemap, platform::Vector3Int position, const platform::Ref<platform::Sequence>& sequence);

// The records, in the order the maps first got a tween.
const std::vector<TilemapTweens>& tilemapTweens();
// The sequences running on a cell; empty when none.
std::vector<platform::Ref<platform::Sequence>> CellTweens(platform::Tilemap& tilemap, platform::Vector3Int position);

}  // namespace TileTweenExtension

}  // namespace game
