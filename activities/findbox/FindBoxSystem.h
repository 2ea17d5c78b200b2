#pragma once
// The find-box activity in the location: claims it, plays its two story conversations, gives
// each box slot its day's appearance time, places the boxes of the loaded location and checks the
// activity again whenever the find-box flag is raised (a box opened, the Lua "StartFindBox").

#include <map>
#include <string>
#include <vector>

#include "core/generated/ActivitiesEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/scene/Handle.h"

namespace game {

class BoxTrackableData;
class BoxVariant;
class Contexts;
class FindBoxConfigData;
class FindBoxTrackableData;
class FindBoxView;
class Cooldown;
struct BoxPoint;

class FindBoxSystem : public platform::ecs::ReactiveSystem<ActivitiesEntity>,
                      public platform::ecs::IInitializeSystem,
                      public platform::ecs::ITearDownSystem {
public:
    static constexpr const char* ConversationStart = "events/findbox/cs_start";
    static constexpr const char* ConversationEnd = "events/findbox/cs_end";
    static constexpr const char* ClaimActionID = "StartFindBoxCS1";
    static constexpr const char* FirstBoxActionID = "StartFindBoxCS2";

    // "FindBoxAdd{n}": when slot n's next box becomes due.
    static std::string TimerAddID(int n);
    // "FindBox" + point: the end of the minions' search of the box there.
    static std::string TimerOpeningID(const std::string& pointID);

    explicit FindBoxSystem(platform::Ref<Contexts> contexts);
    ~FindBoxSystem() override;

    using ReactiveSystem::Execute;
    void Initialize() override;
    void TearDown() override;

    // Fills the slots, resets the ones due again, gives the empty ones their box, then the views.
    void CheckActivity();
    void GenerateView();
    void AddView(const platform::Ref<BoxTrackableData>& box, const BoxPoint& point, const BoxVariant& variant);

    // The views placed in the loaded location, by point name.
    const std::map<std::string, platform::Handle<FindBoxView>>& Instances() const { return _instances; }

protected:
    bool Filter(ActivitiesEntity* entity) override;
    void Execute(std::vector<ActivitiesEntity*>& entities) override;

private:
    void OnTimerComplete();
    void Unsubscribe();
    void QueueConversation(const char* actionID, const char* title);

    platform::Ref<Contexts> _contexts;
    platform::Ref<FindBoxTrackableData> _trackable;
    platform::Ref<FindBoxConfigData> _config;
    std::map<std::string, platform::Handle<FindBoxView>> _instances;
    std::vector<platform::Ref<Cooldown>> _subscribed;
};

}  // namespace game
