#pragma once
// The per-scene cache passes that some contexts take part in (ContextsHelper).

namespace game {

class IInitialbleContext {
public:
    virtual ~IInitialbleContext() = default;
    virtual void Init() = 0;
};

class ITearDownContext {
public:
    virtual ~ITearDownContext() = default;
    virtual void TearDown() = 0;
};

}  // namespace game
