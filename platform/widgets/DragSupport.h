#pragma once
// The drag half of the kit's drag and drop: a drag carries `TData` to the drop target (`TTarget`:
// CanReceiveDrop, Drop, DropCanceled) under the pointer's top-most object or its parents. The
// target left behind while dragging, or refusing the drop, hears DropCanceled.

#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiEvent.h"

namespace platform {

template <class TData, class TTarget>
class DragSupport : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    DragSupport() = default;
    DragSupport(const DragSupport& o) : Behaviour(o) {}
    const TData& Data() const noexcept { return data_; }
    bool IsDragging() const noexcept { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override {
        StartDrag(e);
        dragging_ = HasData();
        lastTarget_ = {};
    }

    void OnDrag(PointerEventData& e) override {
        if (!dragging_) return;
        TTarget* target = TargetAt(e);
        LeaveLastTarget(target, e);
        lastTarget_ = target ? Handle<Object>(dynamic_cast<Object*>(target)) : Handle<Object>();
        if (target) target->CanReceiveDrop(data_, e);
    }

    void OnEndDrag(PointerEventData& e) override {
        if (!dragging_) return;
        dragging_ = false;
        TTarget* target = TargetAt(e);
        LeaveLastTarget(target, e);
        lastTarget_ = {};
        TData data = std::move(data_);
        data_ = {};
        if (!target) return;
        if (target->CanReceiveDrop(data, e))
            target->Drop(data, e);
        else
            target->DropCanceled(data, e);
    }

protected:
    // Fills data_ for a starting drag; the drag goes on only when HasData() then holds.
    virtual void StartDrag(PointerEventData& e) = 0;
    virtual bool HasData() const = 0;
    TData data_;

private:
    static TTarget* TargetAt(PointerEventData& e) {
        EventSystem* es = EventSystem::current();
        if (!es) return nullptr;
        const auto hits = es->RaycastAll(e.position);
        if (hits.empty() || !hits.front().gameObject) return nullptr;  // only the top-most object counts
        for (Transform* t = hits.front().gameObject->transform(); t; t = t->parent()) {
            GameObject* go = t->gameObject();
            for (int i = 0; i < go->ComponentCount(); ++i) {
                auto* b = dynamic_cast<Behaviour*>(go->ComponentAt(i));
                auto* target = dynamic_cast<TTarget*>(go->ComponentAt(i));
                if (target && b && b->isActiveAndEnabled()) return target;
            }
        }
        return nullptr;
    }

    void LeaveLastTarget(TTarget* now, PointerEventData& e) {
        auto* last = dynamic_cast<TTarget*>(lastTarget_.Get());
        if (last && last != now) last->DropCanceled(data_, e);
    }

    bool dragging_ = false;
    Handle<Object> lastTarget_;
};

}  // namespace platform
