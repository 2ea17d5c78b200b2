/*
 * Stands in for both sides of the shop: FakeConfigs supplies the table and RecordingFactory makes
 * a RecordingBlock for each type asked for. The factory keeps a reference to every block, so a
 * test can still inspect one after the shop has disposed it.
 */
#pragma once
// The shop table as the remote tables give it, and blocks that record what the shop does to them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/ShopBlock.h"
#include "core/data/ShopBlockFactory.h"
#include "core/data/ShopSaveData.h"
#include "core/helpers/RemoteConfigSource.h"
#include "platform/base/Ref.h"

namespace shoptest {

class FakeConfigs final : public game::IRemoteConfigSource {
public:
    std::optional<int32_t> EnergyRestoreCooldownSeconds() const override { return std::nullopt; }
    // Points at the member itself, so changes to table show through a pointer already handed out.
    const game::ShopConfigData* MergeShop() const override { return hasTable ? &table : nullptr; }

    bool hasTable = true;
    game::ShopConfigData table;
};

class RecordingBlock final : public game::AShopBlock {
public:
    explicit RecordingBlock(game::ShopBlockType type) : type_(type) {}

    int32_t GetAvailableFreeItemCount() const override { return freeCount; }
    int32_t Type() const override { return static_cast<int32_t>(type_); }
    // The record is kept as passed before the type is filled in: with no save, restoredFrom shows
    // Empty while GetSaveData reports the block's own type.
    void Initialize(const game::ShopBlockSaveData& save) override {
        restoredFrom.push_back(save);
        state = save;
        state.Type = type_;
    }
    game::ShopBlockSaveData GetSaveData() const override { return state; }
    void Dispose() override { ++disposed; }
    const std::vector<game::ShopItemData>& GetContent() const override { return items; }

    int32_t freeCount = 1;
    // A count rather than a flag, so a second disposal would show as 2.
    int32_t disposed = 0;
    std::vector<game::ShopBlockSaveData> restoredFrom;
    game::ShopBlockSaveData state;
    std::vector<game::ShopItemData> items;

private:
    game::ShopBlockType type_;
};

class RecordingFactory final : public game::ShopBlockFactory {
public:
    platform::Ref<game::AShopBlock> CreateBlock(game::ShopBlockType type) override {
        auto block = platform::MakeRef<RecordingBlock>(type);
        // Only the gem block gets an item with an InAppId, so one product id is all these blocks
        // offer the store.
        if (type == game::ShopBlockType::Gem) {
            game::ShopItemData pack;
            pack.Id = "GemPack1";
            pack.InAppId = "gems_pack_1";
            block->items.push_back(pack);
        }
        made.push_back(block);
        return block;
    }
    // In order of creation and never cleared: a second start adds three more, giving six.
    std::vector<platform::Ref<RecordingBlock>> made;
};

// A table with one block of each kind plus an entry of an unknown kind (3).
inline game::ShopConfigData ThreeBlocks() {
    game::ShopConfigData table;
    // Four entries go in; the cast lets 3 through, so the shop has to skip it itself.
    for (int32_t type : {2, 3, 4, 5}) {
        game::ShopBlockData block;
        block.Type = static_cast<game::ShopBlockType>(type);
        table.Blocks.push_back(block);
    }
    return table;
}

}  // namespace shoptest
