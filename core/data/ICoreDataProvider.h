#pragma once
// How shared logic reaches the merge board's data while the board scene is not loaded. The merge
// mode implements it and puts it into the playerData context's CoreDataProvider component.

#include <cstdint>
#include <string>

namespace platform {
class Sprite;
}

namespace game {

class ICoreDataProvider {
public:
    virtual ~ICoreDataProvider() = default;

    // Items of that full name (name and grade) on the saved board and in the item buffer.
    virtual int32_t Count(const std::string& fullName) = 0;
    // Queues `count` items for the board's reward spawner.
    virtual void AddReward(const std::string& fullName, int32_t count) = 0;
    // Removes up to `count` items; logs and removes nothing for a count below 1 or an empty name.
    virtual void Remove(const std::string& fullName, int32_t count) = 0;
    virtual void AddInventoryCell(int32_t count) = 0;
    // Adds `count` to the tool's count (an unlisted tool starts at 0).
    virtual void ChangeToolCount(const std::string& toolName, int32_t count) = 0;
    virtual void OpenTool(const std::string& toolName) = 0;
    virtual platform::Sprite* GetIcon(const std::string& fullName) = 0;
    // None for a tool it does not know.
    virtual platform::Sprite* GetToolIcon(const std::string& toolName) = 0;
};

}  // namespace game
