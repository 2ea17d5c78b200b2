#pragma once
// "quest_complete:a,b": every listed quest has succeeded in the quest log. Watches the quest
// entities that exist when tracking starts; a quest without an entity is not watched.

#include <string>
#include <vector>

#include "world/quests/conditions/ACondition.h"

namespace platform::ecs {
class Entity;
class IComponent;
}  // namespace platform::ecs

namespace game::Meta::Quests {

class QuestCompleteCondition final : public ACondition {
public:
    static constexpr std::string_view KeyText = "quest_complete";

    explicit QuestCompleteCondition(std::string_view data);
    ~QuestCompleteCondition() override;

    std::string_view Key() const override { return KeyText; }
    // True for an empty list.
    bool IsMet() override;
    void Dispose() override;

    // The quest names read, trimmed, empty ones skipped.
    const std::vector<std::string>& Values() const noexcept { return values; }

protected:
    void SetValues(const std::string& valuesText) override;
    void TrackFulfillment() override;

private:
    void OnQuestReplaced(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* previous,
                         platform::ecs::IComponent* replacement);

    std::vector<std::string> values;
    std::vector<platform::ecs::Entity*> trackingQuests;
};

}  // namespace game::Meta::Quests
