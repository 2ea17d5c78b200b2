/*
 * Sells one decoration state from a task window. An order is first turned into the price and
 * reward lists that the window works with; completing the task then looks the object up again and
 * tests the order's price against the player's resources. With enough of them, the object and
 * state are checked, the purchase is carried out and the window closes. Otherwise the order is
 * stored in the saved activity record and the windows are hidden on the way to the board. Both
 * paths read the same held order, which is never null.
 */
#include "world_ui/tasks/DecorationTaskView.h"

#include <utility>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/buildings/Customizable.h"
#include "world/buildings/DecorationSaver.h"
#include "world/objects/WorldHelper.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/decorations/DecorationPurchase.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

namespace {

// Null when the entity has no customizable component, or when that component's target is not a
// Customizable; Purchase treats the two alike.
Customizable* TargetOf(WorldEntity& entity) {
    if (!entity.hasCustomizable()) return nullptr;
    return dynamic_cast<Customizable*>(entity.customizable()->target.Get());
}

DecorationSaver* SaverOf(WorldEntity& entity) {
    if (!entity.hasView() || !entity.view()->value) return nullptr;
    return entity.view()->value->GetComponent<DecorationSaver>().Get();
}

}  // namespace

DecorationTaskView::DecorationTaskView(std::string name)
    : PlotTaskView(std::move(name)), _nextTrackable(platform::MakeRef<DecorationOrderTrackable>()) {}

DecorationTaskView::~DecorationTaskView() = default;

void DecorationTaskView::SetDecorationData(std::string objectID, int32_t state, std::string scene, Resource price) {
    platform::Ref<DecorationOrderTrackable> order = platform::MakeRef<DecorationOrderTrackable>();
    order->WorldObject = std::move(objectID);
    order->State = state;
    order->Scene = std::move(scene);
    order->Price = std::move(price);
    SetDecorationData(std::move(order));
}

// A null order is refused and the former one stays, together with its lists. The constructor
// starts with an empty order, so the other methods can dereference _nextTrackable without a check;
// a new way of setting it has to keep that up.
void DecorationTaskView::SetDecorationData(platform::Ref<DecorationOrderTrackable> order) {
    if (!order) {
        platform::Debug::LogError("DecorationTaskView: no decoration order given");
        return;
    }
    _nextTrackable = std::move(order);
    GenerateResources();
}

// Both lists are replaced rather than extended, so a second order leaves one price and one reward,
// not two of each.
void DecorationTaskView::GenerateResources() {
    conditions = std::vector<Resource>{_nextTrackable->Price};
    rewards = std::vector<Resource>{
        Resource(ResourceType::DecorationObjectState, _nextTrackable->WorldObject, _nextTrackable->State)};
}

// The entity is looked up on each call instead of being kept, so no pointer to it outlives the
// call that needs it. It must match both the Customizable and the ID matcher.
WorldEntity* DecorationTaskView::FindObject() const {
    WorldEntity* entity = nullptr;
    if (WorldHelper::TryToGetWorldEntity(_nextTrackable->WorldObject,
                                         WorldMatcher::AllOf({WorldMatcher::Customizable(), WorldMatcher::ID()}),
                                         entity))
        return entity;
    platform::Debug::LogError(std::string(MissingEntityError) + _nextTrackable->WorldObject);
    return nullptr;
}

void DecorationTaskView::UpdatePosition() {
    WorldEntity* entity = FindObject();
    // An object without a view has no position to show, so the camera is left where it is.
    if (!entity || !entity->hasView() || !entity->view()->value) return;
    MoveCameraToTarget(entity->view()->value->transform()->position());
}

void DecorationTaskView::UpdateButtonBuy() {
    if (elements.CompleteButton) elements.CompleteButton->SetVariant(TaskCompleteButtonVariant::Buy);
}

void DecorationTaskView::OnComplete() {
    WorldEntity* entity = FindObject();
    // An empty condition list means there is no price to offer, so neither the purchase nor the
    // board begins.
    if (!entity || conditions.empty()) return;
    // Everything the purchase touches is checked before the price is spent, so a bad order
    // costs the player nothing.
    if (ContextsResources::HasResources(*contexts, std::vector<Resource>{_nextTrackable->Price})) {
        Purchase(*entity);
        return;
    }
    ToBoard(*entity);
}

// Looks up the saver and the customizable target before anything else: the first holds the slot to
// unlock, the second shows the state. Either one missing ends the purchase with the window still
// open.
void DecorationTaskView::Purchase(WorldEntity& entity) {
    const int32_t state = _nextTrackable->State;
    DecorationSaver* saver = SaverOf(entity);
    Customizable* decoration = TargetOf(entity);
    if (!saver || !decoration) {
        platform::Debug::LogError("DecorationTaskView: the object " + _nextTrackable->WorldObject +
                                  " has no decoration to unlock; nothing spent");
        return;
    }
    auto& slots = saver->decorateSaveData.Slots;
    // With three slots, states 0 to 2 pass the range test, while 3 and -1 are refused. The
    // negative test has to come first, because -1 cast to size_t becomes a huge number. A state
    // within the range must also be known to the decoration itself.
    if (state < 0 || static_cast<size_t>(state) >= slots.size() || !decoration->GetState(state)) {
        platform::Debug::LogError("DecorationTaskView: the state " + std::to_string(state) + " of " +
                                  _nextTrackable->WorldObject + " is not a decoration state; nothing spent");
        return;
    }
    SharedAudioCalls::PlayAudioClip(TAudio::start_button);
    const DecorationPurchase purchase{_nextTrackable->WorldObject, state, _nextTrackable->Price, BuyAction, false};
    // The callback captures the decoration pointer and the state number by value, and nothing of
    // this view or of the local variables here.
    CompleteDecorationPurchase(*contexts, purchase, slots[static_cast<size_t>(state)],
                               [decoration, state] { decoration->SetView(state); });
    if (window) window->Close();
}

void DecorationTaskView::ToBoard(WorldEntity& entity) {
    // Everything that touches the location comes first: a window without a hide animation hides
    // at once, and its handler starts loading the board.
    // A signal already waiting is the control system's to handle; adding a second one is a misuse.
    if (!entity.hasDecorationSignal()) entity.AddDecorationSignal(DecorationSignal::Cancel, DecorationSource::None);
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    // The order is stored before the windows are hidden, so it is already in the record when the
    // board begins to load. Without a record the error is logged and the player still goes on to
    // the board.
    if (TrackableConfig* saved = TrackableConfig::Saved(*contexts)) {
        saved->DecorationOrder = _nextTrackable;
        contexts->playerData()->Save(DataTypes::Events);
    } else {
        platform::Debug::LogError("DecorationTaskView: no activity record to keep the decoration order in");
    }
    // The board starts once the task window has hidden; the handler goes on before the hiding.
    if (window) window->OnHiddenAction += platform::Bind(window.Get(), &TaskWindow::NoStarsWindow);
    if (IWindowsController* windows = ContextsFlags::Windows(*contexts)) windows->HideAllWindows();
}

}  // namespace game
