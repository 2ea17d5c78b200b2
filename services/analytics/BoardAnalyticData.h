#pragma once
// The analytics records of the merge board: each an event and its parameters in the order they
// were set, sent through the analytics dispatcher.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/EnumInfo.h"
#include "services/analytics/AnalyticData.h"

namespace platform {
class DateTime;
}

namespace game {

enum class MergeExitReason : int32_t;

struct SpawnerAnalyticData {
    int32_t Count = 0;
    int32_t Cooldown = 0;
    int32_t ElementCount = 0;
    int32_t Grade = 0;
};

// Spawner name to its figures, in the order the names were added.
using SpawnerAnalyticMap = platform::Dictionary<std::string, SpawnerAnalyticData>;

class BoardAnalyticData : public AnalyticData {
public:
    BoardAnalyticData(AnalyticsEvents event, const std::string& boardId);
    // The board's free slots, its webs and its spawners, each figure joined with "/".
    virtual void AddBoardStateInfo(int32_t emptyBlocks, int32_t webElements, const SpawnerAnalyticMap& spawners);
};

class OpenBoardAnalyticData : public BoardAnalyticData {
public:
    explicit OpenBoardAnalyticData(const std::string& boardId);
};

class CloseBoardAnalyticData : public BoardAnalyticData {
public:
    // "time" is the whole seconds from start to now.
    CloseBoardAnalyticData(const std::string& boardId, const platform::DateTime& start, MergeExitReason reason);
    void AddBoardStateInfo(int32_t emptyBlocks, int32_t webElements, const SpawnerAnalyticMap& spawners) override;
    void SetData(int32_t orderComplete, int32_t mergeCount, int32_t boosterUseCount, int32_t energySpendCount,
                 int32_t bubblesDestroyed);
    void AddSpawnedElementsInfo(const platform::Dictionary<std::string, int32_t>&) {}
};

class BoostUsedAnalyticData : public AnalyticData {
public:
    explicit BoostUsedAnalyticData(const std::string& boostType);
};

enum class ContentSpawnSource : int32_t { Spawner = 0, Merge = 1 };
PLATFORM_ENUM(ContentSpawnSource, Spawner, Merge)

// Built for every spawned or merged element; never sent.
class ContentSpawnedAnalyticData : public AnalyticData {
public:
    ContentSpawnedAnalyticData(const std::string& spawnerId, const std::string& elementId, int32_t count,
                               ContentSpawnSource source);
    ContentSpawnedAnalyticData(const std::string& elementId, int32_t count, ContentSpawnSource source);
    bool CanSend() const override { return false; }
};

namespace MergeChestAnalyticData {
void SendUse(const std::string& chestId, int32_t time, int32_t usage);
void SendSpeedUp(const std::string& chestId, int32_t time, int32_t usage);
void SendPlacing(const std::string& chestId, int32_t time, int32_t usage);
void SendOpen(const std::string& chestId, int32_t time, int32_t usage);
}  // namespace MergeChestAnalyticData

}  // namespace game
