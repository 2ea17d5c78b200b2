#pragma once
// Trigger zones: scene objects of a location that react when the heroine's trigger body enters
// them (start a conversation, activate a quest, set the chapter) and by default switch
// themselves off. The on/off state is kept with the location's world save.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Fwd.h"
#include "core/world/ITriggerObject.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/Savers.h"
#include "platform/json/Record.h"
#include "platform/physics2d/Fwd.h"
#include "platform/scene/Handle.h"

namespace game {

enum class TriggerObjectState : int32_t { NonActive = 0, Active = 1 };
PLATFORM_ENUM(TriggerObjectState, NonActive, Active)

enum class TriggerZoneActionType : int32_t { StartConversation = 0, ActivateQuest = 1, SetChapter = 2 };
PLATFORM_ENUM(TriggerZoneActionType, StartConversation, ActivateQuest, SetChapter)

enum class TriggerZoneConditionType : int32_t { Empty = 0 };
PLATFORM_ENUM(TriggerZoneConditionType, Empty)

// The saved part of a zone.
struct TriggerObjectData {
    std::string name;
    TriggerObjectState state = TriggerObjectState::NonActive;
    PLAT_RECORD(TriggerObjectData, F(name), F(state))
};

// Only the field the type uses is read.
struct TriggerZoneActionData {
    TriggerZoneActionType type = TriggerZoneActionType::StartConversation;
    std::string questName;
    std::string conversation;
    std::string chapterName;
    PLAT_RECORD(TriggerZoneActionData, F(type), F(questName), F(conversation), F(chapterName))
};

struct TriggerZoneConditionData {
    TriggerZoneConditionType type = TriggerZoneConditionType::Empty;
    PLAT_RECORD(TriggerZoneConditionData, F(type))
};

// One action of a zone.
class TriggerZoneAction {
public:
    explicit TriggerZoneAction(TriggerZoneActionData data) : _data(std::move(data)) {}
    void Make();
    // Each does nothing when its field is empty.
    void StartConversation();
    void ActivateQuest();
    // Also nothing when the heroine is already in that chapter; a heroine without a chapter is
    // in none.
    void SetChapter();

private:
    TriggerZoneActionData _data;
};

namespace Conditions {
// One condition of a zone; only Empty lets it fire.
class TriggerZoneCondition {
public:
    explicit TriggerZoneCondition(TriggerZoneConditionType type) : _type(type) {}
    bool CanTrigger() const { return _type == TriggerZoneConditionType::Empty; }

private:
    TriggerZoneConditionType _type;
};
}  // namespace Conditions

class TriggerObject : public platform::dialogue::Saver, public ITriggerObject {
public:
    // The name of the heroine's trigger body, the only object that fires a zone.
    static constexpr const char* HeroineTriggerName = "VexaTrigger";

    TriggerObject() = default;
    TriggerObject(const TriggerObject& o)
        : Saver(o),
          ITriggerObject(o),
          data(o.data),
          actions(o.actions),
          conditions(o.conditions),
          deactivateAfterTrigger(o.deactivateAfterTrigger),
          ignoreAutotest(o.ignoreAutotest) {}

    TriggerObjectData data;
    std::vector<TriggerZoneActionData> actions;
    std::vector<TriggerZoneConditionData> conditions;
    bool deactivateAfterTrigger = true;
    bool ignoreAutotest = false;

    const std::string& Name() const override { return data.name; }
    bool IsActive() const override { return data.state == TriggerObjectState::Active; }
    bool IsIgnoreAutotest() const override { return ignoreAutotest; }
    platform::Vector3 Position() const override;
    void SetActive(bool isActive) override;
    // Active enables the collider and makes the body dynamic; NonActive disables the collider and
    // makes the body kinematic.
    void ChangeState(TriggerObjectState state);
    // Every action in list order unless a condition cannot trigger; then off, when asked to.
    void OnTriggerZone();

    std::string RecordData() override;
    // An empty text changes nothing; one that does not read is logged and changes nothing.
    void ApplyData(const std::string& text) override;

    // The zone's world entity, none before Awake and after destruction.
    WorldEntity* Entity() const noexcept { return _entity; }

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Handle<platform::Collider2D> _collider;
    platform::Handle<platform::Rigidbody2D> _body;
    WorldEntity* _entity = nullptr;
    // Tells our entity from a later one reusing the same slot after the context was reset.
    int _entityCreationIndex = -1;
};

}  // namespace game
