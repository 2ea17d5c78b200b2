#pragma once
// The zoomed card of the cards page: one card element shown over the page with a show and hide
// animation; its close button hides it.

#include <cstdint>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
}  // namespace platform

namespace game {

class CollectionCardElement;
class PlayableAnimation;
struct CardSaveData;

class CollectionCardZoom : public platform::Behaviour {
public:
    CollectionCardZoom() = default;
    CollectionCardZoom(const CollectionCardZoom& o) = default;

    platform::Handle<CollectionCardElement> card;
    platform::Handle<platform::Button> closeButton;
    platform::Handle<PlayableAnimation> playableAnimation;

    void Init(platform::Ref<CardSaveData> data, int32_t id);
    // Activates the zoom and plays its show animation.
    void Show();
    // Plays the hide animation and deactivates the zoom at its end.
    void Hide();

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
