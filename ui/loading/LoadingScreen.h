#pragma once
// The loading screen object: survives scene changes and holds the dark and the default view.

#include "core/ui/UIServices.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class LoadingView;

class LoadingScreen final : public platform::Behaviour {
public:
    platform::Handle<LoadingView> _darkView;
    platform::Handle<LoadingView> _defaultView;

    // The default view for Default, the dark one otherwise; remembered as the last used view.
    platform::Handle<LoadingView> GetLoadingView(LoadingScreenType type);
    const platform::Handle<LoadingView>& LastUsedView() const noexcept { return _lastUsedView; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // Each enable starts with both views hidden.
    void OnEnable() override;

private:
    platform::Handle<LoadingView> _lastUsedView;
};

}  // namespace game
