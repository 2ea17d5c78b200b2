/*
 * Runs a content's destruction as three chained stages, with contents of one class completing each
 * stage in the order they entered it. DestroyRoutine builds the chain and starts the first stage;
 * a stage queues its element, runs its routine, then either leaves the queue or waits among the
 * delays until those ahead have left. The lists live in static maps keyed by class name, so the
 * stages of one class share them.
 */
#include "board/contents/DestroysExecutionOrder.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeindex>
#include <typeinfo>

#include "board/contents/ALiveContent.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Recycled.h"
#include "platform/base/StaticState.h"

namespace game {
namespace {

using ListMap = platform::Dictionary<std::string, platform::Ref<ContentList>>;

// An order list holds the contents in a stage by entry; its delays list holds those whose routine
// ended while another was still ahead. A delayed content stays in the order list too, which keeps
// its place.
struct Orders {
    ListMap startedOrder, prepareOrder, destroyingOrder;
    ListMap startedDelays, prepareDelays, destroyingDelays;
};

Orders& State() {
    return platform::StaticState<Orders>::Get();
}

// Creates the list on first request. The key is the short name, so classes that differ only in
// namespace share a list.
platform::Ref<ContentList> ListFor(ListMap& map, const ALiveContent* content) {
    const std::string name = DestroysExecutionOrder::TypeName(content);
    platform::Ref<ContentList> list;
    if (!map.TryGetValue(name, list)) {
        list = platform::MakeRef<ContentList>();
        map[name] = list;
    }
    return list;
}

bool IsFirst(const ContentList& list, const ALiveContent* element) {
    return !list.empty() && list.front().Get() == element;
}

void EraseFirstOf(ContentList& list, const ALiveContent* element) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == element; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

OrderedExecutionStage::OrderedExecutionStage(platform::Ref<ContentList> order,
                                             platform::Ref<ContentList> delays, ALiveContent* element,
                                             platform::Routine routine,
                                             platform::Ref<OrderedExecutionStage> nextStage)
    : _order(std::move(order)),
      _delays(std::move(delays)),
      _routine(std::move(routine)),
      _element(element),
      _nextStage(std::move(nextStage)) {}

OrderedExecutionStage::OrderedExecutionStage(platform::Ref<ContentList> order,
                                             platform::Ref<ContentList> delays, ALiveContent* element,
                                             platform::Routine routine, std::function<void()> completeAction)
    : _order(std::move(order)),
      _delays(std::move(delays)),
      _routine(std::move(routine)),
      _element(element),
      _completeAction(std::move(completeAction)) {}

platform::Routine OrderedExecutionStage::Start() {
    return Run(shared_from_this());
}

// Static and given the stage by value, so the suspended coroutine keeps the stage alive even if
// the element lets go of it.
platform::Routine OrderedExecutionStage::Run(platform::Ref<OrderedExecutionStage> self) {
    self->Register();
    if (self->_routine) co_yield std::move(self->_routine);
    if (ALiveContent* element = self->_element.Get()) self->Complete(element);
}

void OrderedExecutionStage::Register() {
    if (ALiveContent* element = _element.Get()) {
        element->CurrentDestroyStage = shared_from_this();
        _order->push_back(_element);
    }
}

// Takes the element as an argument because a stage also completes others: with order A, B, C and
// B, C already delayed, A's call removes A, then B, then C by recursion through
// TryCompleteDelayed.
void OrderedExecutionStage::Complete(ALiveContent* element) {
    if (!IsFirst(*_order, element)) {
        _delays->push_back(platform::Handle<ALiveContent>(element));
        return;
    }
    _order->erase(_order->begin());
    TryCompleteDelayed();
    // The element may belong to another stage than this one, so the step forward goes through its
    // own CurrentDestroyStage. The local Ref keeps that stage alive while Next clears the
    // element's reference.
    if (platform::Ref<OrderedExecutionStage> current = element->CurrentDestroyStage) current->Next();
}

void OrderedExecutionStage::TryCompleteDelayed() {
    if (_order->empty()) {
        _delays->clear();
        return;
    }
    ALiveContent* first = _order->front().Get();
    auto it = std::find_if(_delays->begin(), _delays->end(), [&](const auto& h) { return h.Get() == first; });
    // The new front has not finished its routine yet, so those behind it go on waiting.
    if (it == _delays->end()) return;
    _delays->erase(it);
    Complete(first);
}

void OrderedExecutionStage::Next() {
    ALiveContent* element = _element.Get();
    if (!element) return;
    if (!_completeAction) {
        if (_nextStage) element->StartCoroutine(_nextStage->Start());
        return;
    }
    // Cleared first, so the callback meets an element that is in no stage.
    element->CurrentDestroyStage.reset();
    _completeAction();
}

void OrderedExecutionStage::ForceComplete(ALiveContent* element) {
    element->CurrentDestroyStage.reset();
    if (_order->empty()) return;
    if (IsFirst(*_order, element)) {
        _order->erase(_order->begin());
        TryCompleteDelayed();
        return;
    }
    // Leaving from the middle does not change the front, so nobody is released; the delays entry
    // must go too, in case the routine had already ended.
    EraseFirstOf(*_order, element);
    EraseFirstOf(*_delays, element);
}

platform::Routine DestroysExecutionOrder::DestroyRoutine(ALiveContent* content,
                                                         platform::Routine startDestroy,
                                                         platform::Routine prepareDestroyEffect,
                                                         platform::Routine destroying,
                                                         std::function<void()> endDestroy) {
    // Built from last to first because each stage needs the one after it. The lists are looked up
    // now, but the content enters a queue only when that stage starts.
    auto third =
        platform::MakeRecycled<OrderedExecutionStage>(GetDestroyingOrder(content), GetDestroyingDelays(content),
                                                      content, std::move(destroying), std::move(endDestroy));
    auto second =
        platform::MakeRecycled<OrderedExecutionStage>(GetPreparedOrder(content), GetPreparedDelays(content),
                                                      content, std::move(prepareDestroyEffect), third);
    auto first = platform::MakeRecycled<OrderedExecutionStage>(GetStartedOrder(content), GetStartedDelays(content),
                                                               content, std::move(startDestroy), second);
    co_yield first->Start();
}

platform::Ref<ContentList> DestroysExecutionOrder::GetStartedOrder(const ALiveContent* c) {
    return ListFor(State().startedOrder, c);
}
platform::Ref<ContentList> DestroysExecutionOrder::GetPreparedOrder(const ALiveContent* c) {
    return ListFor(State().prepareOrder, c);
}
platform::Ref<ContentList> DestroysExecutionOrder::GetDestroyingOrder(const ALiveContent* c) {
    return ListFor(State().destroyingOrder, c);
}
platform::Ref<ContentList> DestroysExecutionOrder::GetStartedDelays(const ALiveContent* c) {
    return ListFor(State().startedDelays, c);
}
platform::Ref<ContentList> DestroysExecutionOrder::GetPreparedDelays(const ALiveContent* c) {
    return ListFor(State().prepareDelays, c);
}
platform::Ref<ContentList> DestroysExecutionOrder::GetDestroyingDelays(const ALiveContent* c) {
    return ListFor(State().destroyingDelays, c);
}

// Contents destroyed after this get new lists, so they do not wait for those queued before.
void DestroysExecutionOrder::Clear() {
    Orders& s = State();
    for (ListMap* map : {&s.startedOrder, &s.prepareOrder, &s.destroyingOrder, &s.startedDelays,
                         &s.prepareDelays, &s.destroyingDelays})
        map->Clear();
}

std::string DestroysExecutionOrder::TypeName(const ALiveContent* content) {
    return ShortTypeName(typeid(*content));
}

std::string DestroysExecutionOrder::ShortTypeName(const std::type_info& type) {
    static platform::Dictionary<std::type_index, std::string> cache;  // derived data, main thread only
    std::string name;
    if (cache.TryGetValue(std::type_index(type), name)) return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc and leaves it to the caller; freeing null is
    // harmless.
    std::free(demangled);
    // Drop namespaces, but not those inside template arguments.
    const size_t angle = name.find('<');
    // In game::Box<game::Chip> the angle bracket is at 9, so the backward search from there finds
    // the colons at 4 and leaves Box<game::Chip>.
    const size_t colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (colon != std::string::npos) name = name.substr(colon + 2);
    cache[std::type_index(type)] = name;
    return name;
}

}  // namespace game
