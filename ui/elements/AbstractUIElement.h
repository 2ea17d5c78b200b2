#pragma once
// The base of every screen element: an identifier, the show and hide contract and the life-cycle
// hooks that elements override in place of the engine's callbacks.

#include <string>

#include "platform/base/Event.h"
#include "platform/scene/Component.h"

namespace game {

// A callback without arguments; may be unset.
using Action = platform::Delegate<void()>;

class AbstractUIElement : public platform::Behaviour {
public:
    // For a window, its configured name.
    std::string ID;

    virtual void Show(Action callback) = 0;
    virtual void Hide(Action callback) = 0;
    virtual void OnEnableAction() {}
    virtual void OnShowAction() {}
    virtual void OnHideAction() {}
    virtual void OnDisableAction() {}
    virtual void OnDestroyAction() {}
    virtual void OnAwakeAction() {}
    virtual void OnResetAction() {}
    virtual void UpdateData() {}

    // The editor's reset of the component: OnResetAction, then the object's name as ID when empty.
    void Reset();

    void Awake() override { OnAwakeAction(); }
    void OnEnable() override { OnEnableAction(); }
    void OnDisable() override { OnDisableAction(); }
    void OnDestroy() override { OnDestroyAction(); }

protected:
    AbstractUIElement() = default;
    AbstractUIElement(const AbstractUIElement& o) : Behaviour(o), ID(o.ID) {}
    static void Run(const Action& callback) {
        if (callback) callback();
    }
};

}  // namespace game
