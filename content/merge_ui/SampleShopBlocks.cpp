/*
 * Assembles the sample shop screens from objects and components, registers each builder as a
 * template and adds the matching window entries to a configuration. The block view and content
 * area builders are shared by several templates, so a change to either shows up in more than one
 * window. Each window is made by TypedWindow, then gets its parts under its root and their handles
 * in its fields. Card templates are fetched by name while a content area is built, so the cards
 * have to be registered before any of these templates is built.
 */
#include "content/merge_ui/SampleShopBlocks.h"

#include <string>

#include "content/merge_ui/SampleShopCards.h"
#include "content/shop/SampleBankWindow.h"
#include "content/ui/SampleParts.h"
#include "merge_ui/shop/EnergyShopBlockWindow.h"
#include "merge_ui/shop/ShopBlockHeader.h"
#include "merge_ui/shop/ShopBlockTimerButton.h"
#include "merge_ui/shop/ShopBlockWindow.h"
#include "merge_ui/shop/ShopMergeBlockContent.h"
#include "merge_ui/shop/ShopMergeBlockView.h"
#include "merge_ui/shop/ShopMergeItemCard.h"
#include "merge_ui/shop/ShopMergeWindow.h"
#include "merge_ui/shop/ShopViewConfig.h"
#include "platform/content/Content.h"
#include "platform/l10n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/WindowProperties.h"

namespace game::samples {

namespace {

using parts::ButtonIn;
using parts::Child;
using parts::Label;
using parts::TypedWindow;

using GameObjectHandle = platform::Handle<platform::GameObject>;

// The sample card templates, by card kind.
platform::Handle<ShopMergeItemCard> CardTemplate(ShopCardType type) {
    // Small cards carry one class on their root, big and storage cards another, so the lookup asks
    // for the base class they share. A kind without a template gives an empty handle, which leaves
    // the content area without a prefab for that kind.
    GameObjectHandle root = platform::Content::GetTemplate(SampleShopCardName(type));
    return root ? root->GetComponent<ShopMergeItemCard>() : platform::Handle<ShopMergeItemCard>();
}

void SetSampleCardTemplates(ShopMergeBlockContent& content) {
    content.itemSmallViewPrefab = CardTemplate(ShopCardType::Small);
    content.itemBigViewPrefab = CardTemplate(ShopCardType::Big);
    content.storageViewPrefab = CardTemplate(ShopCardType::Storage);
}

// Each call makes a new config, so an icon added to one window's config does not reach the other
// windows.
platform::Ref<ShopViewConfig> SampleShopViewConfig() { return MakeSampleShopViewConfig(); }

// Dereferences the component without a check, so the handle must be set; the callers here pass
// components they have just added or built.
template <class T>
GameObjectHandle RootOf(const platform::Handle<T>& component) {
    return GameObjectHandle(component->gameObject());
}

// A content area, inactive until a block view picks it; its cards go under "Items".
platform::Handle<ShopMergeBlockContent> BuildContent(const GameObjectHandle& parent, std::string name) {
    auto object = Child(parent, std::move(name));
    auto content = object->AddComponent<ShopMergeBlockContent>();
    // The cards get a parent of their own, apart from the area object, whose active flag switches
    // the whole area together with its cards.
    content->itemRoot = platform::Handle<platform::Transform>(Child(object, "Items")->transform());
    SetSampleCardTemplates(*content);
    object->SetActive(false);
    return content;
}

// Serves two uses. With a parent the view becomes a child of a window, as in the one-block and
// all-blocks windows. With an empty handle it becomes a root object, which is what the registered
// template needs; that root is given a rect transform explicitly.
platform::Handle<ShopMergeBlockView> BuildBlockView(const GameObjectHandle& parent) {
    auto object = parent ? Child(parent, std::string(ShopMergeBlockViewName))
                         : platform::GameObject::Create(std::string(ShopMergeBlockViewName), platform::TransformKind::Rect);
    auto view = object->AddComponent<ShopMergeBlockView>();
    view->_delayToShow = SampleBlockShowDelay;

    auto headerObject = Child(object, "Header");
    auto header = headerObject->AddComponent<ShopBlockHeader>();
    auto title = Label(headerObject, "Title");
    // The localiser sits on the title label's own object and targets that label, so a term set on
    // it ends up in the title text. No term is set here, since the template is not tied to one
    // block.
    header->blockTitle = RootOf(title)->AddComponent<platform::Localize>();
    header->blockTitle->target = title;
    auto timerObject = Child(headerObject, "Timer");
    auto timer = timerObject->AddComponent<ShopBlockTimerButton>();
    // The button, the timer component and the parent of both labels are one object, so switching
    // that object off removes countdown, price and button together.
    timer->shopBlockTimer = timerObject->AddComponent<platform::Button>();
    timer->timerCounter = Label(timerObject, "TimeLeft");
    timer->updateCostText = Label(timerObject, "UpdateCost");
    header->timerButton = timer;
    view->header = header;

    view->shopGridBlockContentObject = BuildContent(object, "GridContent");
    view->shopListBlockContentObject = BuildContent(object, "ListContent");
    return view;
}

GameObjectHandle BuildShopBlockWindow() {
    auto window = TypedWindow<ShopBlockWindow>(ShopBlockWindowName, true);
    auto root = RootOf(window);
    window->blockView = BuildBlockView(root);
    window->config = SampleShopViewConfig();
    window->nextButton = ButtonIn(root, "NextButton");
    window->prevButton = ButtonIn(root, "PrevButton");
    // The show delay is the same constant the block view gets, so both step through cards at one
    // pace. Six cards have five gaps: about 0.42 s from the first to the last on show, 0.25 s on
    // hide.
    window->_delayBlockShow = SampleBlockShowDelay;
    window->_delayBlockHide = SampleBlockHideDelay;
    return root;
}

GameObjectHandle BuildEnergyShopBlockWindow() {
    auto window = TypedWindow<EnergyShopBlockWindow>(EnergyShopBlockWindowName, true);
    auto root = RootOf(window);
    window->content = BuildContent(root, "Content");
    // The energy window has no block view to pick its content area: it is always on.
    window->content->gameObject()->SetActive(true);
    window->config = SampleShopViewConfig();
    return root;
}

GameObjectHandle BuildShopMergeWindow() {
    auto window = TypedWindow<ShopMergeWindow>(ShopMergeWindowName, true);
    auto root = RootOf(window);
    // The cast gives null when the transform is not a RectTransform. This result is just stored,
    // but the two casts below are dereferenced at once, so they rely on Child making objects with
    // rect transforms.
    window->_rootRect = platform::Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(root->transform()));
    window->additionalBack = Child(root, "AdditionalBack");
    auto scrollObject = Child(root, "Scroll");
    auto scroll = scrollObject->AddComponent<platform::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    auto viewport = dynamic_cast<platform::RectTransform*>(scrollObject->transform());
    // The scroll area is 1080 wide and its content 3240, which is 3 x 1080, one area width per
    // block. That leaves 3240 - 1080 = 2160 units to scroll sideways. Another number of blocks
    // calls for another content width.
    viewport->sizeDelta = {1080.0f, 1400.0f};
    auto blocks = Child(scrollObject, "Blocks");
    auto blocksRect = dynamic_cast<platform::RectTransform*>(blocks->transform());
    // Three blocks side by side are wider than the screen.
    blocksRect->sizeDelta = {3240.0f, 1400.0f};
    scroll->content = platform::Handle<platform::RectTransform>(blocksRect);
    window->scrollRect = scroll;
    // The scroll content and the block root are the same rect, so blocks placed under it move with
    // the scrolling.
    window->blockRoot = platform::Handle<platform::RectTransform>(blocksRect);
    // The block view template waits inactive beside the scroll view; copies go into "Blocks".
    auto prefab = BuildBlockView(root);
    prefab->gameObject()->SetActive(false);
    window->shopBlockPrefab = prefab;
    window->viewConfig = SampleShopViewConfig();
    return root;
}

// The name is used twice, as the window's name and as its asset key. The key has to equal the name
// the builder is registered under, or the entry leads to no template.
WindowProperties Properties(std::string_view name, WindowType type) {
    WindowProperties p;
    p.name = std::string(name);
    p.type = type;
    p.assetReference.key = std::string(name);
    // The shop keeps the top panel with the player's coins and gems; each window locks the
    // other panels itself.
    p.IsHideHUD = false;
    return p;
}

}  // namespace

// The cards go first because content areas look them up by name. The block view builder gets an
// empty parent here, so the template is a root object.
void RegisterSampleShopBlocks() {
    RegisterSampleShopCards();
    platform::Content::RegisterTemplate(std::string(ShopMergeBlockViewName),
                                        [] { return RootOf(BuildBlockView(GameObjectHandle())); });
    platform::Content::RegisterTemplate(std::string(ShopBlockWindowName), [] { return BuildShopBlockWindow(); });
    platform::Content::RegisterTemplate(std::string(EnergyShopBlockWindowName),
                                        [] { return BuildEnergyShopBlockWindow(); });
    platform::Content::RegisterTemplate(std::string(ShopMergeWindowName), [] { return BuildShopMergeWindow(); });
    RegisterSampleBankWindow();
}

// Appends without looking for existing entries, so a second call on the same configuration adds
// the windows again.
void AddSampleShopWindows(WindowsConfig& config) {
    config.windows.push_back(Properties(ShopBlockWindowName, WindowType::ShopBlock));
    config.windows.push_back(Properties(EnergyShopBlockWindowName, WindowType::EnergyShopBlock));
    config.windows.push_back(Properties(ShopMergeWindowName, WindowType::Shop));
    AddSampleBankWindow(config);
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new shop window needs a template, a configuration entry and a name here.
const std::vector<std::string_view>& SampleShopWindowNames() {
    static const std::vector<std::string_view> names = {ShopBlockWindowName, EnergyShopBlockWindowName,
                                                        ShopMergeWindowName, BankWindowName};
    return names;
}

}  // namespace game::samples
