/*
 * Hands out the dark or the default view by type.
 */
#include "ui/loading/LoadingScreen.h"

#include "platform/ui/Graphics.h"
#include "ui/loading/LoadingView.h"

namespace game {

void LoadingScreen::OnEnable() {
    // Goes straight to BaseView::Hide and not through HideWithAnimation, so neither that method's
    // timeline nor its sound starts on enable.
    if (LoadingView* view = _darkView.Get()) view->BaseView::Hide(nullptr);
    if (LoadingView* view = _defaultView.Get()) view->BaseView::Hide(nullptr);
}

platform::Handle<LoadingView> LoadingScreen::GetLoadingView(LoadingScreenType type) {
    _lastUsedView = type == LoadingScreenType::Default ? _defaultView : _darkView;
    return _lastUsedView;
}

void LoadingScreen::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_darkView);
    remap.Remap(_defaultView);
    remap.Remap(_lastUsedView);
}

}  // namespace game
