#pragma once
// Handing the shared contexts to a scene's designer-set behaviours: the scene's loop injects a
// collection, which injects every behaviour it lists, each reacting in its own OnInject.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class Contexts;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(platform::Ref<Contexts> contexts) = 0;
    virtual void Kill() = 0;
};

class IReinjectable {
public:
    virtual ~IReinjectable() = default;
    // The location loop calls it when its systems run again after a board scene was closed.
    virtual void Reinject() = 0;
};

class InjectableBehavour : public platform::Behaviour, public IInjectable {
public:
    // Stores the contexts, then OnInject.
    void Inject(platform::Ref<Contexts> contexts) override;
    void Kill() override {}

protected:
    virtual void OnInject() {}

    platform::Ref<Contexts> _contexts;
};

class InjectableCollection : public InjectableBehavour, public IReinjectable {
public:
    // Grab the behaviours of the object and its children, inactive ones too, in place of the
    // designer's list.
    bool _autoGrab = true;
    std::vector<platform::Handle<InjectableBehavour>> _injectableBehavours;

    void Awake() override;
    void Reinject() override;
    void GrabInjectables();
    // Rebuilds the re-injectables from the listed behaviours, leaving this collection out.
    void SetupReinjactables();

protected:
    // Injects the same contexts into every listed behaviour still alive, in list order, never
    // into this collection again.
    void OnInject() override;

private:
    // The listed behaviours that are IReinjectable, kept as handles so destroyed ones are skipped.
    std::vector<platform::Handle<InjectableBehavour>> _reInjectables;
};

}  // namespace game
