#include "features/obstacles/Carpet.h"

#include "platform/base/StaticState.h"
#include "platform/scene/Handle.h"

namespace game {
namespace {

struct MainCarpet {
    platform::Handle<Carpet> carpet;
};

}  // namespace

Carpet* Carpet::MainInstance() {
    return platform::StaticState<MainCarpet>::Get().carpet.Get();
}

void Carpet::set_MainInstance(Carpet* carpet) {
    platform::StaticState<MainCarpet>::Get().carpet = platform::Handle<Carpet>(carpet);
}

bool Carpet::CanSpread(game::Slot* slot) {
    (void)slot;
    return false;
}

void Carpet::TrySpread(const std::vector<game::Slot*>& slots) {
    (void)slots;
}

void Carpet::ProcessSpreading(const std::vector<game::Slot*>& slotsToSpread, bool checkExistence) {
    (void)slotsToSpread;
    (void)checkExistence;
}

}  // namespace game
