#pragma once
// "level:5": the player's level is at least the value. Watches the player-data entity that holds
// the level.

#include <cstdint>

#include "world/quests/conditions/ACondition.h"

namespace platform::ecs {
class Entity;
class IComponent;
}  // namespace platform::ecs

namespace game::Meta::Quests {

class PlayerLevelCondition final : public ACondition {
public:
    static constexpr std::string_view KeyText = "level";

    explicit PlayerLevelCondition(std::string_view data);
    ~PlayerLevelCondition() override;

    std::string_view Key() const override { return KeyText; }
    // A player without a level counts as level 0.
    bool IsMet() override;
    void Dispose() override;

    int32_t Level() const noexcept { return _level; }

protected:
    // Left at 0 when the text does not read as a number.
    void SetValues(const std::string& valuesText) override;
    void TrackFulfillment() override;

private:
    void OnLevelReplaced(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* previous,
                         platform::ecs::IComponent* replacement);

    int32_t _level = 0;
    platform::ecs::Entity* _levelEntity = nullptr;
};

}  // namespace game::Meta::Quests
