/*
 * Keeps the order marks on board elements in step with the orders on screen. _activeOrders holds
 * the shown orders, and _highlights maps an element's instance id to a handle on it. The panel
 * drives UpdateOrders, AddOrder and RemoveOrder, which search the whole board; board events go
 * through AddHighlightFor, which recomputes a single element. Marks are added once per wanting
 * item, so each removal must take back just one.
 */
#include "merge_ui/orders/OrdersSlotHighlight.h"

#include "board/contents/RuntimeContentManager.h"
#include "board/contents/SlotContents.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/engine/MergeEnums.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/Covers.h"
#include "merge/orders/OrderData.h"

namespace game::orders {

namespace {

RuntimeContentManager* Registry() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    return runtime ? runtime->RuntimeContentManager.get() : nullptr;
}

bool Matches(const AMergeContent* element, const ItemData& item) {
    return element->name() == item.Name && element->Layer() == item.Layer;
}

bool IsLive(const AMergeContent* element) {
    return element->gameObject() && element->gameObject()->activeInHierarchy() && !element->IsDestroying();
}

}  // namespace

// The delegates capture this object, so they must leave the board's events before it is gone.
OrdersSlotHighlight::~OrdersSlotHighlight() { Unsubscribe(); }

OrdersSlotHighlight* OrdersSlotHighlight::Initialize() {
    if (!_subscribed) {
        Project::ContentRemoved() += _onRemove;
        Project::ContentLayerChanged() += _onLayerChanged;
        Project::OnSessionStop() += _onSessionStop;
        _subscribed = true;
    }
    return this;
}

void OrdersSlotHighlight::Unsubscribe() {
    if (!_subscribed) return;
    Project::ContentRemoved() -= _onRemove;
    Project::ContentLayerChanged() -= _onLayerChanged;
    Project::OnSessionStop() -= _onSessionStop;
    _subscribed = false;
}

void OrdersSlotHighlight::UpdateOrders(const std::vector<platform::Ref<OrderData>>& actualOrders) {
    _activeOrders.clear();
    // Marks are taken off while the handles are still in the map; an element that no longer exists
    // yields null and is skipped.
    for (auto& [id, element] : _highlights)
        if (AMergeContent* marked = element.Get()) marked->RemoveAllIndication(SlotIndication::IsCompletedOrder);
    _highlights.clear();
    for (const auto& order : actualOrders) AddOrder(order);
}

// Call it once per shown order: a second call records the order again and adds its marks again.
void OrdersSlotHighlight::AddOrder(const platform::Ref<OrderData>& order) {
    if (!order) return;
    // Recorded before the registry check, so that later board events can mark elements for this
    // order even if no search is possible now.
    _activeOrders.push_back(order);
    RuntimeContentManager* registry = Registry();
    if (!registry) return;
    std::vector<AMergeContent*> found;
    for (const ItemData& item : order->Items) {
        registry->FindAllNoAlloc<AMergeContent>(found, [&item](AMergeContent* element) {
            return Matches(element, item) && IsLive(element) && !element->IsUnderCover();
        });
        for (AMergeContent* element : found) {
            // An element already in the map keeps its entry but still gains a mark. Two orders
            // wanting the same item give it two, and removing one order leaves one.
            auto [it, added] = _highlights.try_emplace(element->GetInstanceID(), platform::Handle<AMergeContent>(element));
            if (AMergeContent* marked = it->second.Get()) marked->AddIndication(SlotIndication::IsCompletedOrder);
        }
    }
}

void OrdersSlotHighlight::RemoveOrder(const platform::Ref<OrderData>& order) {
    if (!order) return;
    for (auto it = _activeOrders.begin(); it != _activeOrders.end(); ++it) {
        // Matches the same object or an equal order, and drops one entry at most.
        if (*it == order || **it == *order) {
            _activeOrders.erase(it);
            break;
        }
    }
    RuntimeContentManager* registry = Registry();
    if (!registry) return;
    std::vector<AMergeContent*> found;
    for (const ItemData& item : order->Items) {
        // Covered elements too: one may have been marked before a cover came over it.
        registry->FindAllNoAlloc<AMergeContent>(
            found, [&item](AMergeContent* element) { return Matches(element, item) && IsLive(element); });
        for (AMergeContent* element : found) {
            auto it = _highlights.find(element->GetInstanceID());
            // Elements that were never marked here have no indication to give back.
            if (it == _highlights.end()) continue;
            if (AMergeContent* marked = it->second.Get()) marked->RemoveIndication(SlotIndication::IsCompletedOrder);
        }
    }
}

void OrdersSlotHighlight::AddHighlightFor(AMergeContent* mergeContent) {
    if (!mergeContent || mergeContent->ForcedCover) return;
    const int32_t id = mergeContent->GetInstanceID();
    // Old marks are stripped before counting anew, so repeated calls do not pile up. An element
    // that went from layer 2 to 3 loses the marks of orders wanting layer 2 and gains those
    // wanting 3.
    if (auto it = _highlights.find(id); it != _highlights.end()) {
        _highlights.erase(it);
        mergeContent->RemoveAllIndication(SlotIndication::IsCompletedOrder);
    }
    for (const auto& order : _activeOrders) {
        for (const ItemData& item : order->Items) {
            if (!Matches(mergeContent, item)) continue;
            _highlights.try_emplace(id, platform::Handle<AMergeContent>(mergeContent));
            mergeContent->AddIndication(SlotIndication::IsCompletedOrder);
        }
    }
}

void OrdersSlotHighlight::OnRemove(ALiveContent* content) {
    if (!content) return;
    // A removed cover may free the block beneath it, which AddOrder skipped while it was covered,
    // so that block is evaluated now.
    if (auto* cover = dynamic_cast<ACover*>(content)) {
        if (Slot* slot = cover->LastSlot())
            if (auto* element = dynamic_cast<AMergeContent*>(slot->Block())) AddHighlightFor(element);
        return;
    }
    _highlights.erase(content->GetInstanceID());
}

void OrdersSlotHighlight::LayerChangedHandler(ASlotContent* content) {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    FieldAssistant* field = runtime ? runtime->FieldAssistant.Get() : nullptr;
    // Grade changes are ignored until the field is ready.
    if (!field || !field->IsReady) return;
    // Content that is not a merge element casts to null, which AddHighlightFor ignores.
    AddHighlightFor(dynamic_cast<AMergeContent*>(content));
}

void OrdersSlotHighlight::Destroy(MergeExitReason) {
    _activeOrders.clear();
    _highlights.clear();
    Unsubscribe();
}

}  // namespace game::orders
