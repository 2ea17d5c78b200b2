#pragma once
// The moving field: platforms of slots that travel through the holes of the field along their
// paths after the player's moves. The extension reads the platforms from its "MovingFieldData"
// parameter, moves them every turn while the player waits, then re-numbers the field and lets
// gravity fill the carried slots.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "board/contents/SlotContents.h"
#include "features/topology/MovingFieldData.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {

class MovingPlatform;

class MovingFieldExtension : public ALevelExtension {
public:
    static constexpr std::string_view DataKey = "MovingFieldData";

    std::unique_ptr<game::MovingFieldData> MovingFieldData;
    std::vector<platform::Handle<MovingPlatform>> Platforms;
    int32_t _platformsToMove = 0;

    MovingFieldExtension() = default;
    // A copy starts without data or platforms; Setup gives it its own.
    MovingFieldExtension(const MovingFieldExtension& o) : ALevelExtension(o) {}

    void Setup(platform::Ref<LevelExtensionInfo> info) override;
    // Rebuilds every platform from the data; platforms that cannot play are left out, logged.
    void UpdateContents() override;

    // The extent of every cell any platform can reach: 99 for the minima and -1 for the maxima
    // without platforms.
    int32_t GetMinActiveX() const;
    int32_t GetMaxActiveX() const;
    int32_t GetMinActiveY() const;
    int32_t GetMaxActiveY() const;
    void WidenActiveBounds(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY) const override;

    // Level editor operations.
    bool HasCellsToMove(platform::Vector2Int coord);
    void AddPlatformData(platform::Vector2Int pos);
    void RemovePlatform(const MovingPlatformData* data);
    void SaveData();

    // The platform carrying the slot at the coordinate, or none.
    MovingPlatform* PlatformAt(platform::Vector2Int coord) const;
    // A turn is under way.
    bool IsBusy() const { return _turnRunning; }

    void OnEnable() override;
    void OnDisable() override;
    void OnKill() override;

private:
    void TurnHandler();
    void PlatformMoveCompleteHandler();
    void ClearPlatforms();
    void EndTurn();
    std::string Where() const;

    bool _listening = false;
    bool _turnRunning = false;
};

}  // namespace game
