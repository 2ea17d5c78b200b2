#pragma once
// The character context with its cache of characters by name, built by Init and cleared by
// TearDown.

#include <string>

#include "core/IContextLifecycle.h"
#include "core/generated/CharacterContextBase.h"
#include "platform/base/Dictionary.h"

namespace game {

class CharacterContext : public CharacterContextBase, public IInitialbleContext, public ITearDownContext {
public:
    CharacterContext() = default;

    void Init() override {}
    void TearDown() override {}

protected:
    platform::Dictionary<std::string, CharacterEntity*> _values;
    bool _cacheInited = false;
};

}  // namespace game
