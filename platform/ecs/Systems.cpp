/*
 * Sorts each added system into a list for every kind it implements, then runs one list per phase,
 * in order of adding. The owning references and the raw pointers in the phase lists are filled
 * together in Add, and nothing here removes either.
 */
#include "platform/ecs/Systems.h"

#include "platform/base/Exception.h"

namespace platform::ecs {

Systems& Systems::Add(Ref<ISystem> system) {
    if (!system) throw ArgumentNullError("system");
    ISystem* s = system.get();
    owned_.push_back(std::move(system));
    // ISystem is a virtual base, so only dynamic_cast can get from it to the derived interface.
    if (auto* i = dynamic_cast<IInitializeSystem*>(s)) initialize_.push_back(i);
    if (auto* e = dynamic_cast<IExecuteSystem*>(s))
        execute_.push_back({e, dynamic_cast<IReactiveSystem*>(s), dynamic_cast<Systems*>(s)});
    if (auto* c = dynamic_cast<ICleanupSystem*>(s)) cleanup_.push_back(c);
    if (auto* t = dynamic_cast<ITearDownSystem*>(s)) tearDown_.push_back(t);
    return *this;
}

// Index loops: a system added while the list runs takes part in the same pass.
void Systems::Initialize() {
    for (size_t i = 0; i < initialize_.size(); ++i) initialize_[i]->Initialize();
}
void Systems::Execute() {
    // A running system may add others and so reallocate the vector, which would invalidate
    // iterators; the index stays good.
    for (size_t i = 0; i < execute_.size(); ++i) execute_[i].system->Execute();
}
void Systems::Cleanup() {
    for (size_t i = 0; i < cleanup_.size(); ++i) cleanup_[i]->Cleanup();
}
void Systems::TearDown() {
    for (size_t i = 0; i < tearDown_.size(); ++i) tearDown_[i]->TearDown();
}

// Walking execute_ is enough: reactive systems and nested lists are both execute systems, so Add
// put each of them there.
void Systems::ActivateReactiveSystems() {
    for (size_t i = 0; i < execute_.size(); ++i) {
        if (execute_[i].reactive) execute_[i].reactive->Activate();
        if (execute_[i].nested) execute_[i].nested->ActivateReactiveSystems();
    }
}
void Systems::DeactivateReactiveSystems() {
    for (size_t i = 0; i < execute_.size(); ++i) {
        if (execute_[i].reactive) execute_[i].reactive->Deactivate();
        if (execute_[i].nested) execute_[i].nested->DeactivateReactiveSystems();
    }
}
void Systems::ClearReactiveSystems() {
    for (size_t i = 0; i < execute_.size(); ++i) {
        if (execute_[i].reactive) execute_[i].reactive->Clear();
        if (execute_[i].nested) execute_[i].nested->ClearReactiveSystems();
    }
}

}  // namespace platform::ecs
