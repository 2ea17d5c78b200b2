#pragma once
// Ordered destruction: a content's death runs in three stages (start, prepare the effect,
// destroy), and within a stage contents of one class finish in the order they entered it, so
// the outcome does not depend on which animation ends first. Classes never wait for each other.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "board/Fwd.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

using ContentList = std::vector<platform::Handle<ALiveContent>>;

class OrderedExecutionStage : public std::enable_shared_from_this<OrderedExecutionStage> {
public:
    // Stages 1 and 2: moving on starts the next stage.
    OrderedExecutionStage(platform::Ref<ContentList> order, platform::Ref<ContentList> delays,
                          ALiveContent* element, platform::Routine routine,
                          platform::Ref<OrderedExecutionStage> nextStage);
    // The last stage: moving on calls the completion callback.
    OrderedExecutionStage(platform::Ref<ContentList> order, platform::Ref<ContentList> delays,
                          ALiveContent* element, platform::Routine routine,
                          std::function<void()> completeAction);

    // Register, run the stage routine to its end, then Complete.
    platform::Routine Start();
    void Register();
    void Complete(ALiveContent* element);
    void TryCompleteDelayed();
    void Next();
    // Out of the stage at once, with no next stage and no callback.
    void ForceComplete(ALiveContent* element);

    const platform::Ref<ContentList>& Order() const { return _order; }
    const platform::Ref<ContentList>& Delays() const { return _delays; }

private:
    static platform::Routine Run(platform::Ref<OrderedExecutionStage> self);

    platform::Ref<ContentList> _order;
    platform::Ref<ContentList> _delays;
    platform::Routine _routine;
    platform::Handle<ALiveContent> _element;
    platform::Ref<OrderedExecutionStage> _nextStage;
    std::function<void()> _completeAction;
};

class DestroysExecutionOrder {
public:
    static platform::Routine DestroyRoutine(ALiveContent* content, platform::Routine startDestroy,
                                            platform::Routine prepareDestroyEffect,
                                            platform::Routine destroying, std::function<void()> endDestroy);

    static platform::Ref<ContentList> GetStartedOrder(const ALiveContent* content);
    static platform::Ref<ContentList> GetPreparedOrder(const ALiveContent* content);
    static platform::Ref<ContentList> GetDestroyingOrder(const ALiveContent* content);
    static platform::Ref<ContentList> GetStartedDelays(const ALiveContent* content);
    static platform::Ref<ContentList> GetPreparedDelays(const ALiveContent* content);
    static platform::Ref<ContentList> GetDestroyingDelays(const ALiveContent* content);
    // Drops every list; stages already built keep the lists they hold.
    static void Clear();

    // The content's own class name without namespace ("SimpleChip").
    static std::string TypeName(const ALiveContent* content);
    static std::string ShortTypeName(const std::type_info& type);
};

}  // namespace game
