#pragma once
// The analytics records of the merge board. A least form of the analytics service: a record is
// an event name and its parameters in the order they were set; Send hands it to a class-wide
// sink that may be none. Nothing leaves the machine.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"

namespace platform {
struct DateTime;
}

namespace game {

enum class MergeExitReason : int32_t;

enum class GoodActionAnalyticType : int32_t {
    None = 0,
    FirstLaunch = 1,
    Intro = 2,
    TaskTutorial = 3,
    StartMerge = 4,
    FirstMergeTutorialStep = 5,
    SecondMergeTutorialStep = 6,
    ThirdMergeTutorialStep = 7,
    FirstMergeAction = 8,
    CompleteOrder = 9,
    CompleteFirstQuest = 10,
    FinishRepairTheLamp = 11,
    SecondStartMerge = 12,
    FirstMergeTaskComplete = 13,
    SecondMergeTaskComplete = 14,
    ThirdMergeTaskComplete = 15,
    ForthMergeTaskComplete = 16,
    CreationCommodeSpawner = 17,
};
PLATFORM_ENUM(GoodActionAnalyticType, None, FirstLaunch, Intro, TaskTutorial, StartMerge, FirstMergeTutorialStep,
              SecondMergeTutorialStep, ThirdMergeTutorialStep, FirstMergeAction, CompleteOrder, CompleteFirstQuest,
              FinishRepairTheLamp, SecondStartMerge, FirstMergeTaskComplete, SecondMergeTaskComplete,
              ThirdMergeTaskComplete, ForthMergeTaskComplete, CreationCommodeSpawner)

class AnalyticData {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // The sink gets the record and whether the services should flush their buffers.
    using SinkType = platform::Delegate<void(const AnalyticData&, bool)>;

    explicit AnalyticData(std::string eventName) : _eventName(std::move(eventName)) {}
    virtual ~AnalyticData() = default;

    const std::string& EventName() const { return _eventName; }
    const Parameters& Params() const { return _parameters; }
    // A key set again keeps its place and takes the new value.
    void Set(const std::string& key, std::string value);
    void Set(const std::string& key, int32_t value) { Set(key, std::to_string(value)); }
    // The value under key; empty when not set.
    std::string Get(const std::string& key) const;

    virtual bool CanSend() const { return true; }
    // To the sink when there is one and the record allows it.
    void Send(bool sendBuffer = false) const;

    static SinkType& Sink();

private:
    std::string _eventName;
    Parameters _parameters;
};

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
    BoardAnalyticData(std::string eventName, const std::string& boardId);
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

// Built for every spawned or merged element; never sent.
class ContentSpawnedAnalyticData : public AnalyticData {
public:
    ContentSpawnedAnalyticData(const std::string& spawnerId, const std::string& elementId, int32_t count,
                               ContentSpawnSource source);
    ContentSpawnedAnalyticData(const std::string& elementId, int32_t count, ContentSpawnSource source);
    bool CanSend() const override { return false; }
};

namespace GoodActionAnalyticData {
// "prologue" with the milestone's name, flushed; None sends nothing.
void Send(GoodActionAnalyticType type);
// Board tutorial steps 0, 1 and 2; other indexes send nothing.
void SendCoreTutorial(int32_t actionIndex);
}  // namespace GoodActionAnalyticData

namespace MergeChestAnalyticData {
void SendUse(const std::string& chestId, int32_t time, int32_t usage);
void SendSpeedUp(const std::string& chestId, int32_t time, int32_t usage);
void SendPlacing(const std::string& chestId, int32_t time, int32_t usage);
void SendOpen(const std::string& chestId, int32_t time, int32_t usage);
}  // namespace MergeChestAnalyticData

}  // namespace game
