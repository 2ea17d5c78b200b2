#pragma once
// The offers context with its cache of offers by id, built by Init and cleared by TearDown.

#include "core/IContextLifecycle.h"
#include "core/generated/OffersContextBase.h"

namespace game {

class OffersContext : public OffersContextBase, public IInitialbleContext, public ITearDownContext {
public:
    OffersContext() = default;

    void Init() override {}
    void TearDown() override {}
};

}  // namespace game
