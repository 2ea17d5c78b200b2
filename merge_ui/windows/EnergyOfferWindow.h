#pragma once
// The energy offer of the merge board, opened when a tap spawn lacks energy: 100 energy for gems
// at the energy shop block's rising price (45 gems when the shop cannot price it), for free once
// in the first-time tutorial, or 20 energy for a rewarded ad. The first two openings run the
// board tutorials "FreeEnergy" and "BuyEnergy", which hold the board's other tutorials back.

#include <cstdint>

#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class AShopBlock;
struct ShopItemData;
class TutorialManager;

class EnergyOfferWindow final : public BaseWindow {
public:
    static constexpr const char* FreeEnergyTutorial = "FreeEnergy";
    static constexpr const char* BuyEnergyTutorial = "BuyEnergy";
    static constexpr const char* ShopEnergyItemID = "Energy2";
    // Gems, when the shop cannot give a price.
    static constexpr int32_t OfflinePlayerCost = 45;
    static constexpr int32_t RestoredEnergy = 100;
    static constexpr int32_t AdEnergy = 20;
    // Seconds the buy tutorial shows before it completes by itself.
    static constexpr float BuyTutorialSeconds = 2.0f;

    platform::Handle<platform::Button> _buyButton;
    // The free-energy button of the first-time tutorial.
    platform::Handle<platform::Button> _tutorialButton;
    // Covers the screen; closes the window once the tutorials are done.
    platform::Handle<platform::Button> _screenButton;
    platform::Handle<platform::Button> _closeButton;
    platform::Handle<platform::Button> _watchAdButton;
    platform::Handle<platform::TextLabel> _priceLabel;
    platform::Handle<platform::GameObject> _buyTutorial;
    platform::Handle<platform::GameObject> _watchAdTab;

    int32_t Price() const noexcept { return _price; }
    bool IsFreeTutorialComplete() const noexcept { return _isFreeTutorialComplete; }
    bool IsBuyTutorialComplete() const noexcept { return _isBuyTutorialComplete; }
    float TutorialTime() const noexcept { return _time; }

    void RefreshPrice();
    void BuyButtonClickedHandler();
    void TutorialButtonClickHandler();
    void WatchAdButtonClickedHandler();
    void CloseButtonClickedHandler() { Close(); }
    // Spends the price and flies 100 energy from the buy button.
    void RestoreEnergy();
    void CompleteBuyTutorial();

    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnEnableAction() override;
    void OnDisableAction() override;
    void OnDestroyAction() override;

private:
    void WireButtons(bool add);
    game::TutorialManager* Tutorials() const;
    void SetTutorStepActive(bool active);
    bool IsAdOfferAllowed() const;
    void FindEnergyShopItem();
    Contexts& Root() const;

    int32_t _price = OfflinePlayerCost;
    bool _isFreeTutorialComplete = false;
    bool _isBuyTutorialComplete = false;
    // This window set the board's tutorial step on and has not set it off yet.
    bool _holdsTutorStep = false;
    // Looked up again before each use: the shop owns them and may renew them meanwhile.
    AShopBlock* _energyShopOffer = nullptr;
    const ShopItemData* _energyItem = nullptr;
    float _time = 0.0f;
};

}  // namespace game
