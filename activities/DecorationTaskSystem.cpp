/*
 * Turns the saved decoration task into a board order and ends or finishes that task. The
 * DecorationOrder record in the saved TrackableConfig is the shared state: Initialize reads it to
 * add the order, and Execute and Complete look it up again when they run, so completing an order
 * whose task is gone does nothing. Cancel clears the record and saves, while Complete leaves it in
 * place and takes the player to the decoration's scene.
 */
#include "activities/DecorationTaskSystem.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "activities_common/TrackableConfig.h"
#include "board/engine/BoardEnums.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/data/StatisticAction.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "core/generated/SharedEntity.h"
#include "core/meta/MetaDataTypes.h"
#include "core/ui/UIServices.h"
#include "merge/mode/MergeController.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "ui/loading/Loading.h"
#include "world/objects/WorldHelper.h"

namespace game {

namespace {

// Runs inside the base-class initialiser, where the contexts are dereferenced for the collector; a
// check in the constructor body would come too late.
const platform::Ref<Contexts>& Require(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts;
}

// The running task; none when the record is missing or names no object.
DecorationOrderTrackable* Task(Contexts& contexts) {
    TrackableConfig* saved = TrackableConfig::Saved(contexts);
    // A record with an empty WorldObject counts as no task, so callers need one null test. The
    // pointer is borrowed from the saved record and must not be used after Cancel has cleared it.
    if (!saved || !saved->DecorationOrder || saved->DecorationOrder->WorldObject.empty()) return nullptr;
    return saved->DecorationOrder.get();
}

// Works on the contexts it is handed, because after a scene change the callback in Complete
// receives them as its argument.
void FocusOn(Contexts& contexts, const std::string& worldObject) {
    MetaDataContext& meta = *contexts.metaData();
    meta.ReplaceFocus(FocusTarget::WorldObject, worldObject);
    meta.ReplaceFocusBehaviour(FocusBehaviourType::FocusOnDecorationQuestBehaviour, 0.f);
}

}  // namespace

// The base is initialised before the members, so the collector is built from the parameter before
// _contexts moves it away.
DecorationTaskSystem::DecorationTaskSystem(platform::Ref<Contexts> contexts, bool isCore)
    : ReactiveSystem(Require(contexts)->playerData()->CreateCollector({PlayerDataMatcher::Action().Added()})),
      _contexts(std::move(contexts)),
      _isCore(isCore) {}

void DecorationTaskSystem::Initialize() {
    if (!_isCore) return;
    // The order is not kept with the board: it is made again at every board start.
    if (const DecorationOrderTrackable* task = Task(*_contexts)) CreateOrder(*task);
}

void DecorationTaskSystem::CreateOrder(const DecorationOrderTrackable& trackable) {
    orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance();
    if (!assistant) return;
    // Designers price decorations in coins; a price of another kind is still asked in coins.
    if (trackable.Price.type != ResourceType::Coin)
        platform::Debug::LogWarning("The decoration task for \"" + trackable.WorldObject +
                                    "\" is priced in another resource than coins; its order asks for coins.");
    const double value = trackable.Price.value;
    // Keeps the cast to int32_t below defined: NaN and infinity fail isfinite, 0.5 is under the
    // lower bound and 3000000000 is over 2147483647. A fraction is cut off, so a price of 150.7
    // asks for 150 coins.
    if (!std::isfinite(value) || value < 1 || value > std::numeric_limits<int32_t>::max()) {
        platform::Debug::LogError("The decoration task for \"" + trackable.WorldObject +
                                  "\" has no usable price (" + std::to_string(value) +
                                  "); no order is added.");
        return;
    }
    auto order = platform::MakeRef<orders::OrderData>();
    order->OrderType = orders::OrderType::DecorationState;
    order->CanCanceled = true;
    order->Items.emplace_back(CoinItem, 0, static_cast<int32_t>(value));
    // A lambda that named _contexts would capture this; the local copy gives each callback a Ref
    // of its own.
    const platform::Ref<Contexts> contexts = _contexts;
    order->OnCancel = [contexts](orders::OrderData&) { Cancel(*contexts); };
    order->OnComplete = [contexts](orders::OrderData&) { Complete(contexts); };
    assistant->TryAddOrder(order);
}

bool DecorationTaskSystem::Filter(PlayerDataEntity* entity) {
    // The component is tested before it is read, since an action that was added may have been
    // removed again before the collected entity gets here.
    return entity->hasAction() && entity->action()->type == ActionType::BuyDecorationState;
}

void DecorationTaskSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    for (PlayerDataEntity* entity : entities) {
        // Looked up again for each entity because CancelOrder clears the record: with two
        // purchases of the same decoration in one batch, the second finds no task and the loop
        // ends.
        const DecorationOrderTrackable* task = Task(*_contexts);
        if (!task) return;
        if (entity->hasAction() && entity->action()->data.Parameter2 == task->WorldObject) CancelOrder();
    }
}

void DecorationTaskSystem::CancelOrder() {
    Cancel(*_contexts);
}

void DecorationTaskSystem::Cancel(Contexts& contexts) {
    // Cleared before the save, so that the save sees the task as ended.
    if (TrackableConfig* saved = TrackableConfig::Saved(contexts)) saved->DecorationOrder = nullptr;
    contexts.playerData()->Save(DataTypes::Events);
}

void DecorationTaskSystem::OnCancel(orders::OrderData&) {
    CancelOrder();
}

void DecorationTaskSystem::OnComplete(orders::OrderData&) {
    Complete(_contexts);
}

void DecorationTaskSystem::Complete(const platform::Ref<Contexts>& contexts) {
    if (!contexts) return;
    const DecorationOrderTrackable* task = Task(*contexts);
    if (!task) return;
    // Kept: the task ends only when the state is bought or the order cancelled.
    const std::string worldObject = task->WorldObject;
    // Like worldObject, a copy and not a reference into the record: the focus callback may run
    // after a scene load and must not depend on the record still being there.
    const std::string scene = task->Scene;
    if (MergeController* controller = MergeController::SharedInstance())
        controller->ExitFromMerge(MergeExitReason::QuestComplete);

    PlayerDataContext& player = *contexts->playerData();
    // Without an active location this is empty, so a task that names a scene takes the loading
    // path at the end.
    const std::string active = player.hasActiveLocation() ? player.activeLocation()->value : std::string();
    // The decoration's scene is already the active location, so the focus can be set at once and
    // only the merge scene has to be unloaded.
    if (scene == active) {
        FocusOn(*contexts, worldObject);
        Loading::Unload(SceneNames::Merge, LoadingScreenType::Default, true, true, nullptr);
        return;
    }

    // Another scene has to come up first, so the focus is left to the callback, which sets it on
    // the contexts it is given.
    WorldHelper::LeaveBoardForLocation(contexts, scene, false,
                                       [worldObject](Contexts& loaded) { FocusOn(loaded, worldObject); });
}

}  // namespace game
