#pragma once
// How shared logic reaches the merge board's data while the board scene is not loaded. The merge
// mode implements it and puts it into the playerData context's CoreDataProvider component.
// Full item ids are a template name followed by the grade in decimal digits.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Dictionary.h"

namespace platform {
class Sprite;
}

namespace game {

class ICoreDataProvider {
public:
    virtual ~ICoreDataProvider() = default;

    // Puts `count` items on the board's free slots; those without a slot go to the overflow list.
    virtual void Add(const std::string& fullName, int32_t count) = 0;
    // Queues `count` items for the board's reward spawner.
    virtual void AddReward(const std::string& fullName, int32_t count) = 0;
    virtual void AddInventoryCell(int32_t count) = 0;
    // -1 while there is no merge save.
    virtual int32_t GetInventoryCount() = 0;
    // Removes up to `count` items; logs and removes nothing for a count below 1 or an empty name.
    virtual void Remove(const std::string& fullName, int32_t count) = 0;
    // Removes every item of these template names: board, reward queue and inventory.
    virtual void RemoveAll(const std::vector<std::string>& names) = 0;
    // Items of that full name (name and grade) on the saved board and in the item buffer.
    virtual int32_t Count(const std::string& fullName) = 0;
    virtual platform::Sprite* GetIcon(const std::string& fullName) = 0;
    virtual platform::Sprite* GetIcon(const std::string& name, int32_t grade) = 0;
    // None for a tool it does not know.
    virtual platform::Sprite* GetToolIcon(const std::string& toolName) = 0;
    // The template's number of grades; -1 for a name that is no merge template.
    virtual int32_t GetLayerCount(const std::string& name) = 0;
    // Item name -> grades the spawner's grade can drop; empty for a name that is no spawner.
    virtual platform::Dictionary<std::string, std::vector<int32_t>> GetSpawnerProducts(const std::string& spawnerName,
                                                                                      int32_t grade) = 0;
    // probability is -1 unless found.
    virtual bool TryGetElementProbability(const std::string& spawnerId, const std::string& elementId,
                                          float& probability) = 0;
    // Seconds until the soonest saved spawner of that name refreshes; 0 when none waits.
    virtual int32_t GetActualCooldownFor(const std::string& spawnerName) = 0;
    // Adds `count` to the tool's count (an unlisted tool starts at 0).
    virtual void ChangeToolCount(const std::string& toolName, int32_t count) = 0;
    virtual void OpenTool(const std::string& toolName) = 0;
    // Name and grade of each uncovered spawner on the live board, in slot order; empty without one.
    virtual std::vector<std::pair<std::string, int32_t>> GetAllSpawners() = 0;
    virtual bool IsTutorialComplete(const std::string& id) = 0;
    // The item id of every item of every saved order, repetitions kept.
    virtual std::vector<std::string> GetOrdersItems() = 0;
};

}  // namespace game
