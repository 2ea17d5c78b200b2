#pragma once
// The marker over a decorable object in decoration mode: a tap closes the decoration mode
// window and, once it has hidden, asks for the object's decoration to start.

#include "core/Fwd.h"
#include "platform/base/Event.h"
#include "platform/scene/Handle.h"
#include "ui/indicators/IndicatorView.h"

namespace game {

class BaseWindow;

class DecorationIndicator : public IndicatorView {
public:
    DecorationIndicator() { indicatorType = IndicatorType::Decoration; }
    // A copy keeps the designer's fields, not the object or a window it waits for.
    DecorationIndicator(const DecorationIndicator& o) : IndicatorView(o) {}

    void SetDecorationEntity(WorldEntity* entity);
    // None once the entity is gone.
    WorldEntity* DecorationEntity() const;
    // Placed at its object's screen point, never held at the screen edge.
    bool InViewport() const override { return false; }
    // Acts only while the decoration mode window is on top.
    void OnClickAction() override;

protected:
    void OnDestroyAction() override;

private:
    void OnWindowHidden();
    void StopWaiting();

    WorldEntity* _decorationEntity = nullptr;
    int _decorationCreationIndex = -1;
    platform::Handle<BaseWindow> _window;
    platform::Delegate<void()> _onWindowHidden;
};

}  // namespace game
