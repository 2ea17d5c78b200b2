/*
 * Renews the player's find-box slots by their timers and puts the due boxes into the current
 * location. Initialize fetches the saved progress and the table; after that everything runs
 * through CheckActivity, which resets slots, has the table fill the empty ones and calls
 * GenerateView, which passes boxes on to AddView. A finished slot timer and the FindBoxCompleted
 * flag both lead back to CheckActivity. The boxes belong to the saved record, so a change to them
 * here is a change to the progress itself, and _instances remembers the view made for each point.
 */
#include "activities/findbox/FindBoxSystem.h"

#include <algorithm>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/findbox/FindBoxConfig.h"
#include "activities/findbox/FindBoxView.h"
#include "core/Contexts.h"
#include "core/activities/ActivitiesTypes.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/DataTypes.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/ActivitiesMatcher.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/InputContext.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/contexts/CharacterContext.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/config/MetaPrefabConfig.h"
#include "services/config/RemoteConfigs.h"
#include "services/time/ServerTime.h"
#include "services/config/ConfigurableRoot.h"
#include "core/world/Land.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<ActivitiesEntity>> FlagCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->activities()->CreateCollector({ActivitiesMatcher::FindBoxCompleted().Added()});
}

std::string ActiveLocation(Contexts& contexts) {
    PlayerDataContext& data = *contexts.playerData();
    return data.hasActiveLocation() ? data.activeLocation()->value : std::string();
}

// Without a level the player counts as level 0, which rules out points with a higher
// MinPlayerLevel.
int32_t PlayerLevel(Contexts& contexts) {
    PlayerDataContext& data = *contexts.playerData();
    return data.hasLevel() ? data.level()->value : 0;
}

// Null while the assets or their root are not there; AddView then logs the box and leaves it
// unshown.
const MetaPrefabConfig* PrefabConfig(Contexts& contexts) {
    AssetsContext* assets = contexts.assets();
    if (!assets || !assets->hasConfigurableRoot()) return nullptr;
    const ConfigurableRoot* root = assets->configurableRoot()->value.Get();
    return root ? root->MetaPrefabConfig.get() : nullptr;
}

platform::Handle<platform::GameObject> LandRoot(Contexts& contexts) {
    InputContext& input = *contexts.input();
    const Meta::World::Land* land = input.hasLand() ? input.land()->value.Get() : nullptr;
    return land ? land->Root : nullptr;
}

// The tests run from the outside in, each needed by the next. A false result therefore promises
// CheckActivity a timer with a cooldown it can read.
bool TimerIsUnset(PlayerDataEntity* timer) {
    return !timer || !timer->hasCooldown() || !timer->cooldown()->value || timer->cooldown()->IsDefault();
}

}  // namespace

// The id is the only link between a slot and its timer: with another text, every slot would look
// as if its timer had never been set.
std::string FindBoxSystem::TimerAddID(int n) { return "FindBoxAdd" + std::to_string(n); }

std::string FindBoxSystem::TimerOpeningID(const std::string& pointID) { return "FindBox" + pointID; }

// The base is initialized first, so the collector reads `contexts` before it is moved into the
// member.
FindBoxSystem::FindBoxSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(FlagCollector(contexts)), _contexts(std::move(contexts)) {}

// The cooldowns are shared and may outlive the system, while their handlers are bound to it; a
// handler left behind would call into a destroyed object. After TearDown the list is empty and
// this does nothing.
FindBoxSystem::~FindBoxSystem() { Unsubscribe(); }

bool FindBoxSystem::Filter(ActivitiesEntity* entity) { return entity && entity->isFindBoxCompleted(); }

void FindBoxSystem::Initialize() {
    TrackableConfig* saved = TrackableConfig::Saved(*_contexts);
    if (!saved) return;
    // The new record is stored in the saved config first and then shared, so later changes reach
    // the saved data.
    if (!saved->FindBox) saved->FindBox = platform::MakeRef<FindBoxTrackableData>();
    _trackable = saved->FindBox;
    if (!RemoteConfigs::TryGetConfigByType(_contexts.get(), ConfigType::FindBoxes, _config) || !_config) {
        platform::Debug::Log("No find-box table; the activity waits.");
        return;
    }
    if (!_trackable->IsClaimed && _config->CheckCondition()) {
        _trackable->IsClaimed = true;
        QueueConversation(ClaimActionID, ConversationStart);
    }
    // This comes before the subscription because it sets the timers of new slots; the other way
    // round, a first start would find no cooldowns to subscribe to.
    if (_trackable->IsClaimed) CheckActivity();
    // A table that came late starts the activity again: the slot timers are subscribed once.
    Unsubscribe();
    for (int n = 0; n < _config->BoxCount; ++n) {
        PlayerDataEntity* timer = _contexts->playerData()->GetTimer(TimerAddID(n));
        if (!timer || !timer->hasCooldown() || !timer->cooldown()->value) continue;
        platform::Ref<Cooldown> cooldown = timer->cooldown()->value;
        cooldown->OnTimerComplete += platform::Bind(this, &FindBoxSystem::OnTimerComplete);
        // The cooldown itself is kept, not the timer's id, so that Unsubscribe reaches the same
        // object even if the timer has been given another one since.
        _subscribed.push_back(std::move(cooldown));
    }
}

void FindBoxSystem::TearDown() { Unsubscribe(); }

void FindBoxSystem::Unsubscribe() {
    for (const platform::Ref<Cooldown>& cooldown : _subscribed)
        cooldown->OnTimerComplete -= platform::Bind(this, &FindBoxSystem::OnTimerComplete);
    _subscribed.clear();
}

void FindBoxSystem::OnTimerComplete() { CheckActivity(); }

void FindBoxSystem::QueueConversation(const char* actionID, const char* title) {
    if (ContextsFlags::NoActivities()) return;
    const std::string conversation = title;
    // The waiter runs later, so the lambda holds its own copy of the title.
    ActivitiesHelper::CreateWaiter(actionID, [conversation] {
        platform::Handle<platform::dialogue::ConversationController> controller =
            platform::dialogue::ConversationController::Instance();
        if (!controller || !controller->StartConversation(conversation))
            platform::Debug::LogError("The find-box conversation \"" + conversation + "\" could not start.");
    })->AddDelay(0.7f);
}

// Needs both the saved record and the table, and does nothing without them. It can be called at
// any time: a slot whose timer is still running, or whose box is not yet collected, keeps its
// contents.
void FindBoxSystem::CheckActivity() {
    if (!_trackable || !_config) return;
    std::vector<platform::Ref<BoxTrackableData>>& boxes = _trackable->Boxes;
    // The list only grows. After BoxCount is lowered, the boxes beyond it stay in the list, but
    // the loop below does not touch their timers.
    const auto count = static_cast<size_t>(std::max(_config->BoxCount, 0));
    while (boxes.size() < count) boxes.push_back(platform::MakeRef<BoxTrackableData>());
    for (platform::Ref<BoxTrackableData>& box : boxes)
        if (!box) box = platform::MakeRef<BoxTrackableData>();

    const platform::DateTime now = ServerTime::Now();
    bool reset = false;
    for (size_t n = 0; n < count; ++n) {
        BoxTrackableData& box = *boxes[n];
        const std::string id = TimerAddID(static_cast<int>(n));
        PlayerDataEntity* timer = _contexts->playerData()->GetTimer(id);
        const bool wasSet = !TimerIsUnset(timer);
        const bool complete = wasSet && timer->cooldown()->value->IsComplete();
        box.NeedGenerate = complete;
        // A slot is renewed in two cases: its timer was never set, or the timer has run out and
        // the reward was collected. A due box that is still NotFound stays as it is and is shown,
        // since NeedGenerate is already true.
        if (wasSet && !(complete && box.Status == BoxTrackableStatus::ReachedReward)) continue;
        // The view is forgotten while PointID still names it; the id is cleared just below.
        _instances.erase(box.PointID);
        box.Status = BoxTrackableStatus::None;
        box.GlobalChapter.clear();
        box.PointID.clear();
        box.VariantID.clear();
        platform::DateTime due = now.Date().AddHours(_config->StartHours);
        // A collected box comes back tomorrow, while a slot set for the first time is due today,
        // perhaps at an hour already past.
        if (wasSet) due = due.AddDays(1);
        // The spacing is drawn for each slot and multiplied by its number, so slot 0 is due
        // exactly at StartHours. With StartHours 8 and a draw of 110, slot 2 is due 220 minutes
        // later, at 11:40.
        due = due.AddMinutes(static_cast<double>(n) * _config->RandomSpacingMinutes());
        Cooldown& set = _contexts->playerData()->SetTimer(id, due);
        // Read again because the new due time may already have passed; the box can then be shown
        // in this same pass.
        box.NeedGenerate = set.IsComplete();
        reset = true;
    }
    if (reset) _contexts->playerData()->Save(DataTypes::Resources | DataTypes::Events);
    // Runs even when no slot was renewed, so a slot that found no point earlier gets another
    // chance, for example after the player has gained a level.
    _config->GenerateBoxes(PlayerLevel(*_contexts), boxes);
    GenerateView();
}

void FindBoxSystem::GenerateView() {
    if (!_trackable || !_config || _trackable->Boxes.empty()) return;
    // Until the first box is completed, only slot 0 is shown, with the tutorial's point and
    // variant in place of its own, and only in the tutorial's location.
    if (!_trackable->IsFirstCompleted) {
        const BoxPoint& tutorial = _config->TutorialPoint();
        if (tutorial.Scene == ActiveLocation(*_contexts) && _trackable->Boxes[0])
            AddView(_trackable->Boxes[0], tutorial, _config->TutorialVariant());
        return;
    }
    for (const platform::Ref<BoxTrackableData>& box : _trackable->Boxes) {
        if (!box || !box->NeedGenerate || box->Status == BoxTrackableStatus::None ||
            box->Status == BoxTrackableStatus::ReachedReward)
            continue;
        const BoxPoint* point = _config->TryGetPoint(box->PointID);
        const BoxVariant* variant = _config->TryGetVariant(box->VariantID);
        // A saved name that the current table does not know gives no view; the box keeps its data.
        if (!point || !variant) continue;
        AddView(box, *point, *variant);
    }
}

void FindBoxSystem::AddView(const platform::Ref<BoxTrackableData>& box, const BoxPoint& point,
                            const BoxVariant& variant) {
    if (!box) return;
    // The box is reported as active before the location is compared, so boxes in other locations
    // count as well, though they get no view here.
    _contexts->activities()->AddActiveFindBox(box);
    if (point.Scene != ActiveLocation(*_contexts)) return;
    // A handle to a destroyed view tests false, so the box is built again after its object is
    // gone.
    if (auto found = _instances.find(point.Name); found != _instances.end() && found->second) return;
    // The search was already running, so its minions are tied to the box's opening timer again;
    // one that already has a work cooldown keeps it.
    if (box->Status == BoxTrackableStatus::StartedTimer) {
        PlayerDataEntity* timer = _contexts->playerData()->GetTimer(TimerOpeningID(point.Name));
        for (const std::string& name : box->Characters) {
            if (timer) timer->set_isCharacterCooldown(true);
            CharacterEntity* minion = _contexts->character()->ById(name);
            if (minion && !minion->hasWorkCooldown() && timer && timer->hasCooldown())
                minion->ReplaceWorkCooldown(timer->cooldown()->value);
        }
    }
    const MetaPrefabConfig* prefabs = PrefabConfig(*_contexts);
    platform::Handle<platform::GameObject> object = prefabs ? prefabs->CreateFindViewBox() : nullptr;
    if (!object) {
        platform::Debug::LogError("No find-box template; the box at \"" + point.Name + "\" is not shown.");
        return;
    }
    FindBoxView* view = object->GetComponent<FindBoxView>().Get();
    if (!view) {
        platform::Debug::LogError("The find-box template has no FindBoxView; the box at \"" + point.Name +
                                  "\" is not shown.");
        // The copy has already been made, so it is removed instead of being left in the scene
        // without its view.
        platform::Object::Destroy(object);
        return;
    }
    // The parent is set before the position and scale, which are local to the land root; the false
    // keeps the object's local values as they are.
    if (platform::Handle<platform::GameObject> root = LandRoot(*_contexts))
        object->transform()->SetParent(root->transform(), false);
    const platform::Vector3 local = object->transform()->localPosition();
    // The point gives only x and y; the depth stays as the template has it.
    object->transform()->set_localPosition(platform::Vector3(point.Position.x, point.Position.y, local.z));
    object->transform()->set_localScale(point.BoxScale());
    auto shared = platform::MakeRef<BoxVariant>(variant);
    view->SetContexts(_contexts);
    view->SetConfig(_config);
    view->SetData(box, point, shared);
    // Recorded only once the view is complete, so a box that failed above is tried again at the
    // next check.
    _instances[point.Name] = platform::Handle<FindBoxView>(view);
}

void FindBoxSystem::Execute(std::vector<ActivitiesEntity*>& entities) {
    (void)entities;
    // Lowered first because the collector reacts to the flag being added: left up, it could not
    // announce the next completed box.
    _contexts->activities()->set_isFindBoxCompleted(false);
    if (!_trackable || !_config) return;
    // Each call takes at most one step: an unclaimed activity is claimed, and only a later call
    // can complete the first box.
    if (!_trackable->IsClaimed) {
        _trackable->IsClaimed = true;
        QueueConversation(ClaimActionID, ConversationStart);
    } else if (!_trackable->IsFirstCompleted) {
        _trackable->IsFirstCompleted = true;
        _contexts->playerData()->Save(DataTypes::Events);
        QueueConversation(FirstBoxActionID, ConversationEnd);
    }
    // Comes last so that GenerateView sees the new progress and can move on from the tutorial box
    // to the ordinary ones.
    CheckActivity();
}

}  // namespace game
