#pragma once
// The one host of per-frame routines for code without a scene object of its own. Made on first
// use, kept across scene changes; once destroyed at shutdown no new one is made.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class CoroutineHelper final : public platform::Behaviour {
public:
    // The host, created on first use; none once the host was destroyed.
    static CoroutineHelper* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
