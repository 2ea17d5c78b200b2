/*
 * Builds four small windows, for the energy offer, the inventory, the sell question and the status
 * upgrade, and makes them available by name. Each builder creates a typed window, hangs buttons,
 * labels and panels under its root and stores their handles in the window's fields; no button is
 * connected to an action here. The builders go into the content registry and the configuration
 * entries refer to them by the same names, so a window needs both. The remaining functions supply
 * data: cell prices for the storage and texts for the term table.
 */
#include "content/merge_ui/SampleSmallWindows.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "core/localization/LocalizationHelper.h"
#include "merge/contents/Storage.h"
#include "merge_ui/windows/EnergyOfferWindow.h"
#include "merge_ui/windows/MergeInventoryWindow.h"
#include "merge_ui/windows/SellConfirmWindow.h"
#include "merge_ui/windows/StatusUpgradeWindow.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/WindowProperties.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::Label;
using parts::ButtonIn;
using parts::TypedWindow;

// The handle must be set, since it is dereferenced without a check.
template <class T>
platform::Handle<platform::GameObject> RootOf(const platform::Handle<T>& window) {
    return platform::Handle<platform::GameObject>(window->gameObject());
}

// The tutorial states decide which way out there is, so the back key must not skip them.
platform::Handle<platform::GameObject> BuildEnergyOffer() {
    auto window = TypedWindow<EnergyOfferWindow>(EnergyOfferWindowName, false);
    auto root = RootOf(window);
    window->_screenButton = ButtonIn(root, "ScreenButton");
    window->_buyButton = ButtonIn(root, "BuyButton");
    // The label hangs under the button, so the price moves and disappears with it. The button
    // therefore has to be created first.
    window->_priceLabel = Label(platform::Handle<platform::GameObject>(window->_buyButton->gameObject()), "Price");
    window->_tutorialButton = ButtonIn(root, "FreeEnergyButton");
    window->_closeButton = ButtonIn(root, "CloseButton");
    window->_buyTutorial = Child(root, "BuyTutorial");
    window->_watchAdTab = Child(root, "WatchAdTab");
    // Built inside the tab and not under the root, so switching the tab off hides the ad button
    // too. The tab and the tutorial panel are both left active here; showing the right one is up
    // to the window.
    window->_watchAdButton = ButtonIn(window->_watchAdTab, "WatchAdButton");
    return root;
}

platform::Handle<platform::GameObject> BuildInventory() {
    auto window = TypedWindow<MergeInventoryWindow>(MergeInventoryWindowName, true);
    auto root = RootOf(window);
    window->_description = Label(root, "Description");
    auto grid = Child(root, "Grid");
    window->_grid = platform::Handle<platform::Transform>(grid->transform());
    // The cell view template waits inactive beside the grid; copies go into the grid.
    auto cellObject = Child(root, "CellTemplate");
    // The cell component, its background image and its button share one object, so a copy of the
    // template is a complete cell and the whole background belongs to the button's object. The
    // icon is a child, which lets it be hidden without losing the background.
    auto cell = cellObject->AddComponent<inventory::InventoryItem>();
    cell->_back = cellObject->AddComponent<platform::Image>();
    // Both backgrounds are stored on the template, so each copy can switch between them without
    // looking up a sprite. The empty one uses the locked picture.
    cell->_defaultBack = platform::Sprite::Named("inventory_cell");
    cell->_emptyBack = platform::Sprite::Named("inventory_cell_locked");
    cell->_icon = Child(cellObject, "Icon")->AddComponent<platform::Image>();
    cell->_button = cellObject->AddComponent<platform::Button>();
    cellObject->SetActive(false);
    window->_cellTemplate = cell;
    // This button stays outside the grid, so filling or clearing the grid does not affect it.
    window->_addCellButton = ButtonIn(root, "AddCellButton");
    window->_addCellPrice = Label(platform::Handle<platform::GameObject>(window->_addCellButton->gameObject()), "Price");
    return root;
}

platform::Handle<platform::GameObject> BuildSellConfirm() {
    auto window = TypedWindow<SellConfirmWindow>(SellConfirmWindowName, true);
    auto root = RootOf(window);
    window->Title = Label(root, "Title");
    // The title is fixed text, the same for selling and removing. The description and the confirm
    // button's label are left for the window to fill, because they differ between the two cases.
    window->Title->SetText("Are you sure?");
    window->Description = Label(root, "Description");
    window->_confirmButton = ButtonIn(root, "ConfirmButton");
    window->ButtonText = Label(platform::Handle<platform::GameObject>(window->_confirmButton->gameObject()), "Text");
    window->_cancelButton = ButtonIn(root, "CancelButton");
    return root;
}

// The false passed to TypedWindow is the same choice as for the energy offer, so the back key does
// not skip this window and the continue button is the way on.
platform::Handle<platform::GameObject> BuildStatusUpgrade() {
    auto window = TypedWindow<StatusUpgradeWindow>(StatusUpgradeWindowName, false);
    auto root = RootOf(window);
    window->coinsTextElement = Label(root, "StatusText");
    window->resourceTextElement = Label(root, "ResourceText");
    // The character idles until "end" sends it off; it keeps its pose while the window is away.
    auto character = platform::MakeRef<platform::AnimatorController>();
    character->name = "StatusCharacter";
    character->AddState("Idle", 1.0f, true);
    character->AddState("Leave");
    character->AddParameter("end", platform::AnimatorControllerParameterType::Trigger);
    // The condition refers to the trigger by name, so "end" has to match the parameter added
    // above. Setting it moves the character from "Idle" to "Leave"; no transition leads back, so
    // the controller then stays in "Leave".
    character->AddTransition("Idle", "Leave").conditions.push_back({platform::AnimatorConditionMode::If, "end", 0.0f});
    window->characterAnimator = Child(root, "Character")->AddComponent<platform::Animator>();
    window->characterAnimator->set_runtimeAnimatorController(character);
    // Without this, disabling the window's objects would reset the animator to its first state.
    window->characterAnimator->keepAnimatorStateOnDisable = true;
    window->_continueButton = ButtonIn(root, "ContinueButton");
    return root;
}

// The name doubles as the asset key, so it has to be the name the template is registered under.
// The priority is a parameter, though the four entries below all pass 0.
WindowProperties Properties(std::string_view name, WindowType type, int32_t priority) {
    WindowProperties p;
    p.name = std::string(name);
    p.type = type;
    p.assetReference.key = std::string(name);
    p.priority = priority;
    return p;
}

}  // namespace

// Each template is a builder and not a finished object, so the lambdas hold no state and this can
// run again when the registry has been emptied.
void RegisterSampleSmallWindows() {
    platform::Content::RegisterTemplate(std::string(EnergyOfferWindowName), [] { return BuildEnergyOffer(); });
    platform::Content::RegisterTemplate(std::string(MergeInventoryWindowName), [] { return BuildInventory(); });
    platform::Content::RegisterTemplate(std::string(SellConfirmWindowName), [] { return BuildSellConfirm(); });
    platform::Content::RegisterTemplate(std::string(StatusUpgradeWindowName), [] { return BuildStatusUpgrade(); });
}

// Appends without checking for entries already there, so calling it twice on one configuration
// duplicates all four windows.
void AddSampleSmallWindows(WindowsConfig& config) {
    config.windows.push_back(Properties(EnergyOfferWindowName, WindowType::EnergyOfferWindow, 0));
    config.windows.push_back(Properties(MergeInventoryWindowName, WindowType::MergeInventoryWindow, 0));
    config.windows.push_back(Properties(SellConfirmWindowName, WindowType::SellConfirmWindow, 0));
    config.windows.push_back(Properties(StatusUpgradeWindowName, WindowType::StatusUpgradeWindow, 0));
}

// Built once, on the first call, and kept until the program ends, so callers may hold on to the
// reference. The order matches the registration and the configuration above.
const std::vector<std::string_view>& SampleSmallWindowNames() {
    static const std::vector<std::string_view> names = {EnergyOfferWindowName, MergeInventoryWindowName,
                                                        SellConfirmWindowName, StatusUpgradeWindowName};
    return names;
}

// Replaces the whole price list and does not add to it, so prices set earlier are lost and calling
// it again changes nothing. The number of prices equals that of the sample list.
void ApplySampleInventoryCellPrices(Storage& storage) {
    storage._prices.assign(SampleInventoryCellPrices.begin(), SampleInventoryCellPrices.end());
}

// The parts between percent signs are placeholders that have to stay spelled as they are, or the
// values are not filled in. With "Expert" for %status% the line reads "New status: Expert!".
// Expert is the one status given a name here, so a sample that uses another status needs its own
// "gui/journal_status_" term.
void AddSampleSmallWindowTerms(InMemoryTermTable& terms) {
    terms.Set("merge/sell_dialog_desc", "Sell %name%?");
    terms.Set("merge/remove_dialog_desc", "Remove %name%?");
    terms.Set("merge/info_button_sell", "Sell");
    terms.Set("merge/info_button_remove", "Remove");
    terms.Set("gui/journal_new_status", "New status: %status%!");
    terms.Set("gui/journal_status_Expert", "Expert");
}

}  // namespace game::samples
