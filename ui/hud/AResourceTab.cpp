/*
 * Keeps a tab's counter in step with one player resource. Enabling stores the entity and button it
 * subscribes to, then draws once; after that, a component replaced on the entity leads through
 * ResourceChangeHandler to Refresh, which reads the amount and hands it to the presenter.
 * Disabling detaches from the stored pair. ChangeCounter bypasses this path, so the next Refresh
 * passes the presenter the stored amount again.
 */
#include "ui/hud/AResourceTab.h"

#include "ui/shop/ShopWindowController.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/resources/ContextsResources.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/hud/ResourceTabPresenter.h"

namespace game {

void AResourceTab::ChangeCounter(int32_t delta) {
    if (presenter) presenter->ChangeCounter(delta);
}

void AResourceTab::OnResourceCollected() {
    if (presenter) presenter->OnResourceCollected();
}

void AResourceTab::Refresh() {
    const auto& contexts = Contexts::sharedInstance();
    if (!contexts || !presenter) return;
    // The observed entity is made first, so a resource the player never held reads as 0.
    GetObservableEntity();
    // The zero-valued resource tells the lookup which type is wanted; the amount found is then
    // written into the same object for the presenter.
    Resource resource(Type(), "", 0);
    resource.value = ContextsResources::GetResource(*contexts, resource);
    presenter->Refresh(resource, GetProgress());
    presenter->SetActiveShopButton(openShop);
}

void AResourceTab::OnEnableAction() {
    // Kept so that OnDisableAction unsubscribes from this very entity, even if GetObservableEntity
    // would return another by then. The button is stored below for the same reason.
    _observed = GetObservableEntity();
    if (_observed) _observed->OnComponentReplaced += platform::Bind(this, &AResourceTab::ResourceChangeHandler);
    if (presenter && presenter->shopButton) {
        _shopButton = presenter->shopButton;
        _shopButton->onClick.AddListener(platform::Bind(this, &AResourceTab::OpenShop));
    }
    Refresh();
    ATab::OnEnableAction();
}

void AResourceTab::OnDisableAction() {
    ATab::OnDisableAction();
    if (_observed) _observed->OnComponentReplaced -= platform::Bind(this, &AResourceTab::ResourceChangeHandler);
    _observed = nullptr;
    if (_shopButton) _shopButton->onClick.RemoveListener(platform::Bind(this, &AResourceTab::OpenShop));
    _shopButton = {};
}

void AResourceTab::OnRemap(platform::ObjectRemap& remap) {
    ATab::OnRemap(remap);
    remap.Remap(presenter);
}

void AResourceTab::OpenShop() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    ShopWindowController::OpenShopBlock(ShopWindowController::GetBlockTypeByResource(Type()), nullptr, WindowSource::Default);
}

void AResourceTab::ResourceChangeHandler(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* previous,
                                         platform::ecs::IComponent* next) {
    (void)index, (void)previous, (void)next;
    // The test is whether the entity still holds the resource's component, not which component was
    // replaced.
    if (entity && entity->HasComponent(ComponentIndex())) Refresh();
}

}  // namespace game
