/*
 * Builds the sample offer windows and the HUD button as object trees in code and registers a
 * builder for each under a fixed name. Both windows get their common parts from one helper, which
 * accepts the money box window as an OfferWindow; each builder then adds what its own window
 * needs. A window's name serves as template key, config name and asset key at once, so one
 * constant ties a config entry to its template. The button stores the offer window's name in the
 * same way.
 */
#include "content/activities/SampleOfferWindows.h"

#include <string>

#include "activities/offers/MoneyBoxWindow.h"
#include "activities/offers/OfferButton.h"
#include "activities/offers/OfferWindow.h"
#include "content/ui/SampleParts.h"
#include "platform/content/Content.h"
#include "platform/render/Director.h"
#include "platform/render/Skeleton.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/BaseView.h"
#include "ui/windows/WindowProperties.h"

namespace game::samples {

namespace {

using parts::ButtonIn;
using parts::Child;
using parts::Label;
using platform::GameObject;
using platform::Handle;

// Number of slots built under Rewards, and so the number of views the helper adds to the window's
// list.
constexpr int RewardViews = 2;

// The parts every offer window has, on the window's root.
void BuildOfferParts(OfferWindow& window, const Handle<GameObject>& root) {
    window.saleText = Label(root, "Sale");
    Handle<GameObject> rewards = Child(root, "Rewards");
    // Slots are pushed in index order, so the first view added is Reward0 and the second is
    // Reward1.
    for (int i = 0; i < RewardViews; ++i) {
        Handle<GameObject> slot = Child(rewards, "Reward" + std::to_string(i));
        Handle<BaseView> view = slot->AddComponent<BaseView>();
        view->imageComponent = Child(slot, "Icon")->AddComponent<platform::Image>();
        view->titleComponent = Label(slot, "Count");
        window._resourcesViewData.push_back(view);
    }
    // Both price labels go into one list, so code that shows a price has to fill the whole list
    // and not just one label.
    window.priceTexts = {Label(root, "Price"), Label(root, "BuyButtonPrice")};
    window.oldPriceText = Label(root, "OldPrice");
    window.buyButton = ButtonIn(root, "BuyButton");
    window.closeButton = ButtonIn(root, "CloseButton");
}

Handle<GameObject> BuildOfferWindow() {
    Handle<OfferWindow> window = parts::TypedWindow<OfferWindow>(OfferWindowName, true);
    Handle<GameObject> root(window->gameObject());
    BuildOfferParts(*window, root);
    // The character: a short entrance timeline, then its idle loop; a bow when the window hides.
    Handle<GameObject> character = Child(root, "Character");
    auto data = platform::MakeRef<platform::SkeletonDataAsset>();
    data->name = "OfferCharacter";
    // Animations are referred to by string, so these names and the entries of _animatons below
    // have to change together.
    data->animations = {{"hide", 0.3f}, {"idle", 1.0f}};
    window->_skeleton = character->AddComponent<platform::SkeletonAnimation>();
    window->_skeleton->set_skeletonDataAsset(data);
    window->_animatons = {"hide", "idle"};
    window->Director = character->AddComponent<platform::PlayableDirector>();
    window->Director->playableAsset = platform::PlayableAsset::Make("OfferEntrance", 0.5);
    return root;
}

Handle<GameObject> BuildMoneyBoxWindow() {
    Handle<MoneyBoxWindow> window = parts::TypedWindow<MoneyBoxWindow>(MoneyBoxWindowName, true);
    Handle<GameObject> root(window->gameObject());
    BuildOfferParts(*window, root);
    Handle<GameObject> states = Child(root, "States");
    // Pushed from emptiest to fullest: index 0 is Filling, 1 is HalfFull and 2 is Full. Reordering
    // the names changes which object an index picks.
    for (const char* state : {"Filling", "HalfFull", "Full"}) window->states.push_back(Child(states, state));
    window->progressBar = Child(root, "ProgressBar");
    // The fill image is created under the bar object, so progressBar has to be assigned before
    // this line.
    window->progressBarImage = Child(window->progressBar, "Fill")->AddComponent<platform::Image>();
    window->timer = Label(root, "Timer");
    window->coinsCount = Label(root, "Coins");
    window->fullCoinsCount = Label(root, "FullCoins");
    window->halfCoinsCount = Label(root, "HalfCoins");
    window->checkBox = Child(root, "CheckBox");
    window->cannotBuyButton = ButtonIn(root, "CannotBuyButton");
    return root;
}

Handle<GameObject> BuildOfferButton() {
    auto root = GameObject::Create(std::string(OfferButtonKey), platform::TransformKind::Rect);
    Handle<OfferButton> button = root->AddComponent<OfferButton>();
    // The click component sits on the root itself, next to OfferButton, and not on a named part as
    // in the windows.
    button->button = root->AddComponent<platform::Button>();
    button->timer = Label(root, "Timer");
    button->set_WindowName(std::string(OfferWindowName));
    return root;
}

}  // namespace

void RegisterSampleOfferButton() {
    platform::Content::RegisterTemplate(std::string(OfferButtonKey), [] { return BuildOfferButton(); });
}

// Appends one entry per window without looking for an existing one, so a second call on the same
// config would list both windows twice.
void AddSampleOfferWindows(WindowsConfig& config) {
    platform::Content::RegisterTemplate(std::string(OfferWindowName), [] { return BuildOfferWindow(); });
    platform::Content::RegisterTemplate(std::string(MoneyBoxWindowName), [] { return BuildMoneyBoxWindow(); });
    for (std::string_view name : {OfferWindowName, MoneyBoxWindowName}) {
        WindowProperties p;
        p.name = std::string(name);
        p.type = WindowType::Custom;
        p.assetReference.key = std::string(name);
        // Level with the message boxes, so the connection dialog opens over them.
        p.priority = 0;
        config.windows.push_back(p);
    }
}

}  // namespace game::samples
