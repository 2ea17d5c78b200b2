/*
 * Keeps one list of registered objects and calls each with the frame's scaled and unscaled deltas.
 * Objects may add or remove themselves or others during the pass, so the list keeps its slots
 * until the pass is over.
 */
#include "platform/render/StandIns.h"

#include <algorithm>

#include "platform/base/StaticState.h"
#include "platform/loop/Guarded.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"

namespace platform {

StandInService::StandInService() : runtime_(&Runtime::Current()) {
    items_.reserve(128);
    runtime_->AddFrameService(FramePhase::Update, this, FrameOrder::StandIns);
}

StandInService::~StandInService() {
    if (Runtime::TryCurrent() == runtime_) runtime_->RemoveFrameService(FramePhase::Update, this);
}

StandInService& StandInService::Get() { return StaticState<StandInService>::Get(); }

void StandInService::Add(IStandIn* s) {
    StandInService& svc = Get();
    if (std::find(svc.items_.begin(), svc.items_.end(), s) == svc.items_.end()) svc.items_.push_back(s);
}

void StandInService::Remove(IStandIn* s) {
    // Objects destroyed after the service is gone must not bring it back.
    if (!StaticState<StandInService>::Exists()) return;
    StandInService& svc = Get();
    auto it = std::find(svc.items_.begin(), svc.items_.end(), s);
    if (it == svc.items_.end()) return;
    // Erasing now would shift later items and make the loop skip one.
    if (svc.iterating_) {
        *it = nullptr;
        svc.dirty_ = true;
    } else {
        svc.items_.erase(it);
    }
}

void StandInService::OnFramePhase(FramePhase) {
    const float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    iterating_ = true;
    // Items added during the pass lie beyond n and wait for the next frame.
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
        IStandIn* s = items_[i];
        if (s) Guarded([&] { s->StandInUpdate(dt, udt); });
    }
    iterating_ = false;
    if (dirty_) {
        std::erase(items_, nullptr);
        dirty_ = false;
    }
}

}  // namespace platform
