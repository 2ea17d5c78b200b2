#include "ui/hud/ATab.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Layout.h"
#include "ui/hud/HUD.h"
#include "core/ui/UIServices.h"
#include "ui/hud/TopPanelCommon.h"

namespace game {

void ATab::Show(Action callback) {
    (void)callback;
    if (_layoutElement) {
        // Destruction waits for the frame's end; the row must count the tab at once.
        _layoutElement->ignoreLayout = false;
        platform::Object::Destroy(_layoutElement);
        _layoutElement = {};
    }
    if (root) root->gameObject()->SetActive(true);
    RebuildTopPanel();
}

void ATab::Hide(Action callback) {
    (void)callback;
    if (!_layoutElement) {
        _layoutElement = gameObject()->AddComponent<platform::LayoutElement>();
        _layoutElement->ignoreLayout = true;
    }
    if (root) root->gameObject()->SetActive(false);
}

void ATab::ChangeTabContext(const std::string& activeSceneName) {
    const bool wasActive = gameObject()->activeSelf();
    if (SceneNames::IsMetaScene(activeSceneName)) {
        _isActiveOnScene = platform::HasFlag(context, ResourceTabContext::Meta);
        gameObject()->SetActive(_isActiveOnScene);
    } else if (SceneNames::IsCoreScene(activeSceneName)) {
        _isActiveOnScene = platform::HasFlag(context, ResourceTabContext::Core);
        gameObject()->SetActive(_isActiveOnScene);
    }
    // A tab coming back needs its place in the row as much as one leaving it: the row is not
    // laid out again by an activation alone.
    if (!_isActiveOnScene || wasActive != gameObject()->activeSelf()) RebuildTopPanel();
}

void ATab::OnAwakeAction() {
    platform::SceneManager::activeSceneChanged() += platform::Bind(this, &ATab::OnActiveSceneChanged);
}

void ATab::OnDestroyAction() {
    platform::SceneManager::activeSceneChanged() -= platform::Bind(this, &ATab::OnActiveSceneChanged);
}

void ATab::OnRemap(platform::ObjectRemap& remap) {
    AbstractUIElement::OnRemap(remap);
    remap.Remap(root);
}

void ATab::OnActiveSceneChanged(platform::Scene previous, platform::Scene next) {
    (void)previous;
    ChangeTabContext(next.name());
}

void ATab::RebuildTopPanel() {
    auto hud = HUD::Instance();
    if (hud && hud->TopPanel) hud->TopPanel->RebuildTopPanelLayout();
}

}  // namespace game
