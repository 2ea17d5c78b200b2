#pragma once
// The behaviour of an ordinary running offer: its welcome window through a deferred action, its
// button with the time left on the HUD's right panel, the rewards of a purchase and the clean-up
// at the end of the run.

#include <string>

#include "activities/offers/IOfferBehaviour.h"
#include "platform/base/Ref.h"

namespace game {

class Contexts;
class OffersEntity;

class BaseOfferBehaviour : public IOfferBehaviour {
public:
    static constexpr const char* ClassName = "BaseOfferBehaviour";

    void Initialize(const std::string& id) override;
    void UpdateTimer() override;
    void OnFirstStart() override { ShowWelcomeWindow(); }
    void ShowAgain() override { ShowWelcomeWindow(); }
    void OnStart() override { LoadView(); }
    void OnComplete() override;
    void LevelCompleted() override {}
    void LevelChanged() override {}
    void LevelFailed() override {}
    std::string GetRemainingTime() override;
    // Credits the first reward list at once and writes the save in this frame, so a kill while
    // the rewards fly in loses nothing; the fly-ins from the open offer window only animate.
    // Then the run is Finished, the purchase counted and the BuyOffer action recorded.
    void OnPurchaseCompleted() override;

    const std::string& ID() const noexcept { return _id; }
    OffersEntity* entity() const noexcept { return _entity; }

protected:
    void ShowWelcomeWindow();
    // Starts loading the button when the offer names one and none is loaded yet.
    void LoadView();

    // The contexts root while it lives. Held weakly: the behaviour lives in an offer entity of
    // that root, and a strong hold would keep the root alive for ever.
    platform::Ref<Contexts> SharedContexts() const { return _contexts.lock(); }

    std::string _id;
    std::string remainingTime;
    platform::WeakRef<Contexts> _contexts;
    OffersEntity* _entity = nullptr;

private:
    // A load still on its way when the run ends puts no button on the HUD.
    struct ViewLoad {
        bool cancelled = false;
        bool done = false;
    };
    platform::Ref<ViewLoad> _viewLoad;
};

}  // namespace game
