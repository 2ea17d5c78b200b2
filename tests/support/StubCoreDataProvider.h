/*
 * Implements the game's core data interface with fixed answers and no state: calls that would
 * change the game do nothing, and lookups return zero, null, false, -1 or an empty container.
 * Nothing handed to Add is therefore seen by a later Count.
 */
#pragma once
// A merge game that holds nothing: every question gets the answer of an empty board. Tests
// override only what their case asks.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/data/ICoreDataProvider.h"

namespace testsupport {

class StubCoreDataProvider : public game::ICoreDataProvider {
public:
    void Add(const std::string&, int32_t) override {}
    void AddReward(const std::string&, int32_t) override {}
    void AddInventoryCell(int32_t) override {}
    // Answers -1 rather than 0, as GetLayerCount does, so a test that needs a real inventory size
    // has to override this.
    int32_t GetInventoryCount() override { return -1; }
    void Remove(const std::string&, int32_t) override {}
    void RemoveAll(const std::vector<std::string>&) override {}
    int32_t Count(const std::string&) override { return 0; }
    // Null is the answer for every icon lookup here, whatever the name or grade.
    platform::Sprite* GetIcon(const std::string&) override { return nullptr; }
    platform::Sprite* GetIcon(const std::string&, int32_t) override { return nullptr; }
    platform::Sprite* GetToolIcon(const std::string&) override { return nullptr; }
    int32_t GetLayerCount(const std::string&) override { return -1; }
    platform::Dictionary<std::string, std::vector<int32_t>> GetSpawnerProducts(const std::string&, int32_t) override {
        return {};
    }
    // The out value is overwritten even though the result is false, so a caller's variable does
    // not keep its earlier number.
    bool TryGetElementProbability(const std::string&, const std::string&, float& probability) override {
        probability = -1;
        return false;
    }
    int32_t GetActualCooldownFor(const std::string&) override { return 0; }
    void ChangeToolCount(const std::string&, int32_t) override {}
    void OpenTool(const std::string&) override {}
    std::vector<std::pair<std::string, int32_t>> GetAllSpawners() override { return {}; }
    bool IsTutorialComplete(const std::string&) override { return false; }
    std::vector<std::string> GetOrdersItems() override { return {}; }
};

}  // namespace testsupport
