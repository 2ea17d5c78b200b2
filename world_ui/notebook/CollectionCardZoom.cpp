/*
 * Puts a single card element over the page and moves it in and out. Init hands the shared record
 * to that element and Show makes it visible; closing waits for the hide animation, or happens at
 * once when there is none.
 */
#include "world_ui/notebook/CollectionCardZoom.h"

#include <utility>

#include "core/resources/CardSaveData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/animations/PlayableAnimation.h"
#include "world_ui/notebook/CollectionCardElement.h"

namespace game {

void CollectionCardZoom::Awake() {
    if (closeButton) closeButton->onClick.AddListener(platform::Bind(this, &CollectionCardZoom::Hide));
}

void CollectionCardZoom::OnDestroy() {
    if (closeButton) closeButton->onClick.RemoveListener(platform::Bind(this, &CollectionCardZoom::Hide));
}

void CollectionCardZoom::Init(platform::Ref<CardSaveData> data, int32_t id) {
    if (card) card->Init(std::move(data), id);
}

void CollectionCardZoom::Show() {
    gameObject()->SetActive(true);
    if (playableAnimation) playableAnimation->Show({});
}

void CollectionCardZoom::Hide() {
    if (!playableAnimation) {
        gameObject()->SetActive(false);
        return;
    }
    // The callback may run after this call returns, when the zoom could already be gone, so it
    // tests a handle instead of using this.
    platform::Handle<CollectionCardZoom> self(this);
    playableAnimation->Hide([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

void CollectionCardZoom::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(card);
    remap.Remap(closeButton);
    remap.Remap(playableAnimation);
}

}  // namespace game
