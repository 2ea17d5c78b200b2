/*
 * Puts the generated meta-data event systems through one life cycle: Start replaces whatever tree
 * is in the static slot, Update executes it and then cleans it up, and OnDestroy stops and frees
 * it.
 */
#include "world_loops/MetaEventsLoop.h"

#include "core/Contexts.h"
#include "core/generated/MetaDataEventSystems.h"
#include "platform/base/StaticState.h"
#include "core/SystemsTree.h"

namespace game {

namespace {
struct Slot {
    std::unique_ptr<SystemsTree> systems;
};
std::unique_ptr<SystemsTree>& s_systems() { return platform::StaticState<Slot>::Get().systems; }
}  // namespace

MetaEventsLoop::MetaEventsLoop() = default;
MetaEventsLoop::~MetaEventsLoop() = default;

std::unique_ptr<SystemsTree> MetaEventsLoop::CreateSystems(const platform::Ref<Contexts>& contexts) {
    auto tree = std::make_unique<SystemsTree>("MetaEventsLoop");
    tree->Add("MetaDataEventSystems", platform::MakeRef<MetaDataEventSystems>(contexts.get()));
    return tree;
}

SystemsTree* MetaEventsLoop::Systems() { return s_systems().get(); }

// Does nothing on an empty slot, which is what the first Start finds.
void MetaEventsLoop::StopAndClear() {
    auto& slot = s_systems();
    if (!slot) return;
    slot->Stop();
    slot.reset();
}

void MetaEventsLoop::Awake() { _contexts = Contexts::sharedInstance(); }

void MetaEventsLoop::Start() {
    StopAndClear();
    // Uses the contexts taken in Awake, so Awake has to run before this.
    s_systems() = CreateSystems(_contexts);
    s_systems()->Initialize();
}

void MetaEventsLoop::Update() {
    if (SystemsTree* t = Systems()) {
        t->Execute();
        t->Cleanup();
    }
}

void MetaEventsLoop::OnDestroy() { StopAndClear(); }

}  // namespace game
