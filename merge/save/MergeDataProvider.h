#pragma once
// The bridge through which code outside the merge board reads and changes the merge mode's state:
// it works on the last merge save it was handed and writes the changed save text back into the
// player data. While a board session plays, changes that the next save of the live board would
// otherwise undo (items added or removed, chains removed, tools opened) are made on the live
// board and its design as well.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "merge/save/AMergeDataProvider.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class AMergeTool;
class ASpawner;
class ContentPool;
class LevelDesign;
class MergeGameData;
class SlotContent;
struct MergeCollectionData;

class MergeDataProvider : public AMergeDataProvider {
public:
    // The design parameter holding the items that found no free slot.
    static constexpr std::string_view CheatBufferKey = "cheatbuffer";
    // Larger counts in one call are refused: each item is a record of the save (and each reward
    // a write of it), so a corrupt amount would stall the game or exhaust memory.
    static constexpr int32_t MaxItemsAtOnce = 10000;

    MergeDataProvider();
    ~MergeDataProvider() override;

    // ICoreDataProvider.
    void Add(const std::string& fullName, int32_t count) override;
    void AddReward(const std::string& fullName, int32_t count) override;
    void AddInventoryCell(int32_t count) override;
    int32_t GetInventoryCount() override;
    void Remove(const std::string& fullName, int32_t count) override;
    void RemoveAll(const std::vector<std::string>& names) override;
    int32_t Count(const std::string& fullName) override;
    platform::Sprite* GetIcon(const std::string& fullName) override;
    platform::Sprite* GetIcon(const std::string& name, int32_t grade) override;
    platform::Sprite* GetToolIcon(const std::string& toolName) override;
    int32_t GetLayerCount(const std::string& name) override;
    platform::Dictionary<std::string, std::vector<int32_t>> GetSpawnerProducts(const std::string& spawnerName,
                                                                              int32_t grade) override;
    bool TryGetElementProbability(const std::string& spawnerId, const std::string& elementId,
                                  float& probability) override;
    int32_t GetActualCooldownFor(const std::string& spawnerName) override;
    void ChangeToolCount(const std::string& toolName, int32_t count) override;
    void OpenTool(const std::string& toolName) override;
    std::vector<std::pair<std::string, int32_t>> GetAllSpawners() override;
    bool IsTutorialComplete(const std::string& id) override;
    std::vector<std::string> GetOrdersItems() override;

    // IOrdersDataProvider.
    platform::Dictionary<std::string, SpawnerInfo> GetSpawnersFromFieldAndStorage() override;

    // Binds the provider to the board's templates; the pool's merge rule template gets the pool.
    void SetContent(platform::Handle<ContentPool> pool);
    // The save to work on from now on.
    void UpdateData(platform::Ref<MergeGameData> data) { _currentMergeData = std::move(data); }
    const platform::Ref<MergeGameData>& CurrentData() const { return _currentMergeData; }
    // None without a bound rule or for a name of no chain.
    MergeCollectionData* GetCollection(const std::string& name);
    // Every spawner template whose products of any grade name an item of that chain.
    std::vector<ASpawner*> GetSourcesOf(const std::string& elementName);
    // The overflow list of the saved design; empty without one.
    std::vector<platform::Ref<SlotContent>> GetCheatBuffer();
    void SaveCheatBuffer(const std::vector<platform::Ref<SlotContent>>& list);

    // The overflow list of any design, and writing it (the parameter is added when missing).
    static std::vector<platform::Ref<SlotContent>> ReadCheatBuffer(LevelDesign& design);
    static void WriteCheatBuffer(LevelDesign& design, const std::vector<platform::Ref<SlotContent>>& list);

private:
    LevelDesign* SavedDesign() const;
    // Logs that the operation has no save to work on; false then.
    bool RequireSave(const char* operation) const;
    void WriteSave();

    // The live counterparts of the saved changes, only while a board session plays.
    // `savedDesign` is the design the saved change was made on; the session may play that very
    // design, whose overflow list then already holds the saved change.
    void AddToLiveBoard(const std::string& name, int32_t grade, int32_t count, const LevelDesign* savedDesign,
                        int32_t savedOverflow);
    void RemoveFromLiveBoard(const std::string& name, int32_t grade, int32_t count, const LevelDesign* savedDesign,
                             int32_t savedFromBuffer);
    void RemoveAllFromLiveBoard(const std::vector<std::string>& names);
    void OpenToolOnLiveDesign(const std::string& toolName, const LevelDesign* savedDesign);

    platform::Ref<MergeGameData> _currentMergeData;
    platform::Dictionary<std::string, platform::Handle<AMergeTool>> _toolsInfo;
};

}  // namespace game
