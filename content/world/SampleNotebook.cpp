/*
 * Builds the whole notebook window in code: four pages with their tabs, the sub-tabs inside two of
 * them, and the hidden templates that lists copy from. BuildNotebook runs the work in order: it
 * creates the window, the tab strip and the template holder, then for each page calls AddPage for
 * the common frame and a fill function for the contents. The fill functions rely on the root and
 * tab fields that the frame step has set. Registration, the window config entry and the terms are
 * separate calls, joined by shared names and keys. The last function equips the coin tab with the
 * component that moves it.
 */
#include "content/world/SampleNotebook.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "platform/content/Content.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/BasePanel.h"
#include "ui/hud/AResourceTab.h"
#include "ui/windows/WindowProperties.h"
#include "activities/journal/Journal.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/widgets/Scroller.h"
#include "world_ui/notebook/CollectionCardElement.h"
#include "world_ui/notebook/CollectionCardZoom.h"
#include "world_ui/notebook/CollectionCardsView.h"
#include "world_ui/notebook/CollectionElementInfo.h"
#include "world_ui/notebook/CollectionMergeElement.h"
#include "world_ui/notebook/CollectionMergeView.h"
#include "world_ui/notebook/DailyTaskItem.h"
#include "world_ui/notebook/DailyTasksNotebookView.h"
#include "world_ui/notebook/JournalPromoTab.h"
#include "world_ui/notebook/JournalRatingsTab.h"
#include "world_ui/notebook/NotebookCollectionView.h"
#include "world_ui/notebook/NotebookHistoryItem.h"
#include "world_ui/notebook/NotebookHistoryView.h"
#include "world_ui/notebook/NotebookProgressView.h"
#include "world_ui/notebook/NotebookQuestView.h"
#include "world_ui/notebook/NotebookTaskItem.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/notebook/PromoTaskItem.h"
#include "world_ui/notebook/RatingEntry.h"
#include "world_ui/notebook/RatingsView.h"
#include "world_ui/tasks/DailyTaskRewardButton.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::Label;
using platform::GameObject;
using platform::Handle;

// A tab's button, look and title; the title of the selected tab rises a little.
template <class Tab>
void FillTab(Tab& tab, const Handle<GameObject>& tabs, const std::string& name) {
    // The button goes under whatever object is passed as the strip: the window's shared strip for
    // pages, the journal's own strip for its sub-tabs, and the item's own object for collection
    // sub-tabs and history chapters. With the name "Quests" the button becomes "QuestsTab".
    Handle<GameObject> button = Child(tabs, name + "Tab");
    tab.tabButton = button->AddComponent<platform::Button>();
    tab.buttonImage = button->AddComponent<platform::Image>();
    tab.enabledSprite = platform::Sprite::Named("tab_on");
    tab.disabledSprite = platform::Sprite::Named("tab_off");
    tab.enabledFontPreset = parts::NamedMaterial("tab_text_on");
    tab.disabledFontPreset = parts::NamedMaterial("tab_text_off");
    tab.title = Label(button, "Title");
    // The name doubles as the visible title, so renaming a tab also changes the text the player
    // reads.
    tab.title->set_text(name);
    tab.isNeedMove = true;
    tab.newPos = {0.0f, 12.0f, 0.0f};
}

// Makes the frame that the pages share: an object such as "QuestsPage" with the view on it, a tab
// button in the strip and a "Content" child as the view's root. Only the content is switched off;
// the page object with the view stays on. Page must derive from NotebookBaseView, or the
// conversion for the window's list will not compile.
template <class Page>
Handle<Page> AddPage(NotebookWindow& window, const Handle<GameObject>& root, const Handle<GameObject>& tabs,
                     const std::string& name) {
    Handle<GameObject> page = Child(root, name + "Page");
    Handle<Page> view = page->AddComponent<Page>();
    FillTab(*view, tabs, name);
    view->root = Child(page, "Content");
    view->root->SetActive(false);
    // The order of the calls sets the order of this list: Quests, History, Collections, Journal.
    window.views.push_back(Handle<NotebookBaseView>(view.Get()));
    return view;
}

// Like AddPage, but for a tab within a page: it is not added to the window's list, so the caller
// has to store the returned handle. Its root is a transform rather than an object, which is why
// the fill functions go back through gameObject() to add children.
template <class Sub>
Handle<Sub> AddSubTab(const Handle<GameObject>& page, const std::string& name) {
    Handle<GameObject> object = Child(page, name);
    Handle<Sub> sub = object->AddComponent<Sub>();
    // The button sits beside "Content", not in it, so it stays in sight while the sub-tab's
    // content is off.
    FillTab(*sub, object, name);
    Handle<GameObject> content = Child(object, "Content");
    content->SetActive(false);
    sub->root = Handle<platform::Transform>(content->transform());
    return sub;
}

// More rows than the sample day has chores: the rows past the day's stay hidden.
constexpr int DailyTaskRows = 5;

// The day's chores on the quests page: a row per chore, the time left, and the common reward's
// souls and button once every chore is done.
void AddDailyTasks(const Handle<GameObject>& page) {
    Handle<GameObject> section = Child(page, "DailyTasks");
    Handle<DailyTasksNotebookView> view = section->AddComponent<DailyTasksNotebookView>();
    // Everything the section shows hangs under this child, apart from the object that carries the
    // component. The view can therefore hide the section without switching itself off.
    view->_view = Child(section, "View");
    Label(view->_view, "Title")->set_text("Today's chores");
    view->_timer = Label(view->_view, "Timer");
    Handle<GameObject> rows = Child(view->_view, "Rows");
    for (int i = 0; i < DailyTaskRows; ++i) {
        Handle<GameObject> object = Child(rows, "Row" + std::to_string(i));
        // The button goes on before the row component, so it is already there when the row is
        // added. The reward object below keeps the same order.
        object->AddComponent<platform::Button>();
        Handle<DailyTaskItem> row = object->AddComponent<DailyTaskItem>();
        row->_button = object->GetComponent<platform::Button>();
        row->_back = object->AddComponent<platform::Image>();
        row->_backSprite = platform::Sprite::Named("chore_back");
        row->_backSpriteCompleted = platform::Sprite::Named("chore_back_done");
        row->_icon = Child(object, "Icon")->AddComponent<platform::Image>();
        row->_mark = Child(object, "Mark")->AddComponent<platform::Image>();
        row->_title = Label(object, "Title");
        row->_progress = Label(object, "Progress");
        row->_colorCompleted = platform::Color(0.5f, 0.9f, 0.4f, 1.0f);
        row->_colorNoneCompleted = platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
        view->_items.push_back(row);
    }
    Handle<GameObject> reward = Child(view->_view, "Reward");
    reward->AddComponent<platform::Button>();
    view->_rewardButton = reward->AddComponent<DailyTaskRewardButton>();
    // The counter is a child of the button's object and so appears and disappears with it.
    view->_rewardCounter = Label(reward, "Souls");
}

// The parts the pages keep aside for copying: never shown themselves.
Handle<GameObject> TemplateHolder(const Handle<GameObject>& root) {
    Handle<GameObject> holder = Child(root, "Templates");
    holder->SetActive(false);
    return holder;
}

// ---- quests ----

// Enough need slots for the sample quest with the most needs.
constexpr int QuestNeedSlots = 3;

// Builds one complete card under the given parent. Its one use here is as the template in the
// holder, which is switched off, so the card itself stays out of sight although its own object is
// on.
Handle<NotebookTaskItem> BuildQuestCard(const Handle<GameObject>& parent, const std::string& name) {
    Handle<GameObject> object = Child(parent, name);
    Handle<NotebookTaskItem> card = object->AddComponent<NotebookTaskItem>();
    card->taskBackground = object->AddComponent<platform::Image>();
    card->taskImage = Child(object, "Picture")->AddComponent<platform::Image>();
    card->taskImage->sprite = platform::Sprite::Named("quest_picture");
    card->taskTitle = Label(object, "Title");
    card->taskTitle->set_text("A quest");
    card->completeButton = parts::ButtonIn(object, "Go");
    card->requiredItemsRoot = Child(object, "Needs");
    for (int i = 0; i < QuestNeedSlots; ++i) {
        // The slot is a small struct of handles: it is filled in first and then copied into the
        // card's list, so a part assigned after the push would not reach the card.
        NotebookTaskItem::NotebookResourceWrapper slot;
        slot.root = Child(card->requiredItemsRoot, "Need" + std::to_string(i));
        slot.icon = Child(slot.root, "Icon")->AddComponent<platform::Image>();
        slot.checker = Child(slot.root, "Tick")->AddComponent<platform::Image>();
        slot.count = Label(slot.root, "Count");
        card->resources.push_back(slot);
    }
    card->defaultBackgroundColor = platform::Color(0.85f, 0.8f, 0.7f, 1.0f);
    card->defaultColor = platform::Color(0.2f, 0.15f, 0.1f, 1.0f);
    // The entries carry a quest type with their two colours; the default pair above has none. A
    // further quest type with a look of its own needs another entry here.
    card->backgrounds.push_back({platform::Color(0.5f, 0.1f, 0.1f, 1.0f),
                                 platform::Color(0.95f, 0.75f, 0.6f, 1.0f), QuestType::Plot});
    card->backgrounds.push_back({platform::Color(0.1f, 0.3f, 0.5f, 1.0f),
                                 platform::Color(0.7f, 0.85f, 0.95f, 1.0f), QuestType::Building});
    card->backgrounds.push_back({platform::Color(0.1f, 0.45f, 0.2f, 1.0f),
                                 platform::Color(0.75f, 0.95f, 0.7f, 1.0f), QuestType::MiniGame});
    return card;
}

// The quest cards come from the kept-aside card; the promotion task and the empty note wait
// hidden until a refresh wants them.
void FillQuestPage(NotebookQuestView& quests, const Handle<GameObject>& holder) {
    // Copies go under this root, in the page's content, while the template stays in the holder.
    // Keeping the two apart means that clearing the cards cannot take the template with them.
    quests.taskItemsRoot = Child(quests.root, "Cards");
    quests.taskItemTemplate = BuildQuestCard(holder, "QuestCard");
    quests.noMoreQuests = Child(quests.root, "NoMoreQuests");
    Label(quests.noMoreQuests, "Text")->set_text("No quests for now");
    quests.noMoreQuests->SetActive(false);
    Handle<GameObject> promoObject = Child(quests.root, "PromoTask");
    Handle<PromoTaskItem> promo = promoObject->AddComponent<PromoTaskItem>();
    promo->_buttonGo = parts::ButtonIn(promoObject, "Go");
    promo->_alertBack = Child(promoObject, "Alert")->AddComponent<platform::Image>();
    Label(promoObject, "Title")->set_text("Raise the world's rating");
    promoObject->SetActive(false);
    quests._promoTaskItem = promoObject;
}

// ---- history ----

struct ChapterFigures {
    // This one string serves as the chapter's object name, its tab title, its chapter name in the
    // item and the end of its text key. Changing it means changing the matching term in
    // AddSampleNotebookTerms as well.
    const char* chapter;
    int32_t maxContacts;
    // Becomes the item's current contacts; it starts at 0 for all three chapters.
    int32_t contactsShown;
    int32_t maxSecrets;
};
// In the page's tab order.
constexpr ChapterFigures Chapters[] = {
    {"Garden", 8, 0, 6},
    {"Castle", 10, 0, 8},
    {"Beach", 6, 0, 5},
};

// Puts one progress block on the page, shared by the chapters, and then one item for each row of
// the Chapters table. The items are added in table order, so the table decides which chapter comes
// first.
void FillHistoryPage(NotebookHistoryView& history) {
    Handle<GameObject> progressObject = Child(history.root, "Progress");
    Handle<NotebookProgressView> progress = progressObject->AddComponent<NotebookProgressView>();
    progress->plotText = Label(progressObject, "PlotText");
    progress->plotFiller = Child(progressObject, "PlotFill")->AddComponent<platform::Image>();
    progress->contactsText = Label(progressObject, "ContactsText");
    progress->contactsFiller = Child(progressObject, "ContactsFill")->AddComponent<platform::Image>();
    progress->secretsText = Label(progressObject, "SecretsText");
    progress->secretsFiller = Child(progressObject, "SecretsFill")->AddComponent<platform::Image>();
    progress->chestsCount = Label(progressObject, "Chests");
    history._progressView = progress;
    Handle<GameObject> chapters = Child(history.root, "Chapters");
    for (const ChapterFigures& figures : Chapters) {
        Handle<GameObject> object = Child(chapters, figures.chapter);
        Handle<NotebookHistoryItem> item = object->AddComponent<NotebookHistoryItem>();
        // The chapter's button is placed in the item's own object, next to "Main". Hiding the
        // chapter's main part therefore leaves its button available for choosing it again.
        FillTab(*item, object, figures.chapter);
        item->mainRoot = Child(object, "Main");
        item->mainRoot->SetActive(false);
        item->locationDescription = Label(item->mainRoot, "Description");
        item->locationButton = parts::ButtonIn(item->mainRoot, "Location");
        item->globalChapterName = figures.chapter;
        // For the first row this gives "notebook/history_Garden", the key under which the garden's
        // description is set below.
        item->localizeToken = std::string("notebook/history_") + figures.chapter;
        item->maxContacts = figures.maxContacts;
        item->currContacts = figures.contactsShown;
        item->maxSecrets = figures.maxSecrets;
        history._items.push_back(item);
    }
}

// ---- journal ----

// One icon a purchase tier.
constexpr int PromoTierSprites = 5;

// The sub-tab lives on its content, which its button shows and hides: the tab refreshes as the
// content comes into sight and its animations stop when it goes.
template <class Tab>
Handle<Tab> AddJournalTab(RatingsView& journal, const Handle<GameObject>& buttons, const std::string& name) {
    Handle<GameObject> content = Child(journal.root, name + "Content");
    // Switched off before the component is added, so the tab does not come into sight while its
    // parts are still missing; the fill function runs only after this one returns.
    content->SetActive(false);
    Handle<Tab> tab = content->AddComponent<Tab>();
    FillTab(*tab, buttons, name);
    tab->Tab = content;
    // The position in this list is the sub-tab's index, with the first one added at 0.
    journal._tabs.push_back(Handle<JournalTab>(tab.Get()));
    return tab;
}

// Expects the tab's content object to be set already, which AddJournalTab does, and hangs all the
// parts under it.
void FillPromoTab(JournalPromoTab& promo) {
    const Handle<GameObject>& content = promo.Tab;
    // Loads "promo_tier0" to "promo_tier4" in rising order, so the position in the list is the
    // tier's number counted from 0.
    for (int i = 0; i < PromoTierSprites; ++i)
        promo._promos.push_back(platform::Sprite::Named("promo_tier" + std::to_string(i)));
    promo._promoSlider = Child(content, "Slider")->AddComponent<platform::Slider>();
    // The slider moves in whole steps, so it cannot rest between two values.
    promo._promoSlider->set_wholeNumbers(true);
    promo._promoIcon = Child(content, "Icon")->AddComponent<platform::Image>();
    promo._rateLabel = Label(content, "Rate");
    promo._statusLabel = Label(content, "Status");
    promo._maxStatusLabel = Label(content, "MaxStatus");
    promo._nextStatusLabel = Label(content, "NextStatus");
    promo._priceLabel = Label(content, "Price");
    promo._scoreLabel = Label(content, "Score");
    promo._purchaseButton = parts::ButtonIn(content, "Purchase");
    promo._progressBar = Child(content, "Bar")->AddComponent<platform::Image>();
}

// Rows of 60 in a list that shows five of them.
void FillRatingsTab(JournalRatingsTab& ratings, const Handle<GameObject>& holder) {
    // The list belongs to the tab's content, but the row it copies is built in the holder. The
    // row's width of 600 equals the list's, and its height of 60 goes five times into the list's
    // 300; a change to one size should be weighed against the other.
    Handle<GameObject> list = Child(ratings.Tab, "List");
    parts::RectOf(list)->sizeDelta = platform::Vector2{600.0f, 300.0f};
    ratings._scroller = list->AddComponent<platform::Scroller>();
    Handle<GameObject> rowObject = Child(holder, "RatingRow");
    parts::RectOf(rowObject)->sizeDelta = platform::Vector2{600.0f, 60.0f};
    Handle<RatingEntry> row = rowObject->AddComponent<RatingEntry>();
    row->cellIdentifier = "RatingRow";
    row->_number = Label(rowObject, "Number");
    row->_worldName = Label(rowObject, "World");
    row->_status = Label(rowObject, "Status");
    row->_rating = Label(rowObject, "Rating");
    row->_icon = Child(rowObject, "Icon")->AddComponent<platform::Image>();
    row->_background = rowObject->AddComponent<platform::Image>();
    row->_rt = parts::RectOf(rowObject);
    // Two complete looks for a row, one with the "own" assets and one for the others. Both hold a
    // sprite, a colour, a title material and a count material in the same order.
    row->_vorirured = {platform::Sprite::Named("rating_own"), platform::Color(1.0f, 0.9f, 0.6f, 1.0f),
                       parts::NamedMaterial("rating_title_own"), parts::NamedMaterial("rating_count_own")};
    row->_common = {platform::Sprite::Named("rating_other"), platform::Color::white(),
                    parts::NamedMaterial("rating_title"), parts::NamedMaterial("rating_count")};
    ratings._entryTemplate = row;
}

void FillJournalPage(RatingsView& journal, const Handle<GameObject>& holder) {
    // Copies the label that FillTab has already made, so this must run after AddPage; earlier, the
    // title and the tab button used next would still be unset.
    journal._title = journal.title;
    journal.icon =
        Child(Handle<GameObject>(journal.tabButton->gameObject()), "Icon")->AddComponent<platform::Image>();
    // The journal's tab has a locked look on top of the usual on and off ones: two icon sprites
    // and a third font material.
    journal.availableIconSprite = platform::Sprite::Named("journal_open");
    journal.notAvailableIconSprite = platform::Sprite::Named("journal_locked");
    journal.notAvailableFontPreset = parts::NamedMaterial("tab_text_locked");
    // The promotion sub-tab comes first: the promotion task opens it by its index.
    Handle<GameObject> buttons = Child(journal.root, "SubTabs");
    FillPromoTab(*AddJournalTab<JournalPromoTab>(journal, buttons, "Promotion"));
    FillRatingsTab(*AddJournalTab<JournalRatingsTab>(journal, buttons, "Ratings"), holder);
}

// ---- collections ----

constexpr CardPartPosition CardParts[] = {CardPartPosition::UpperLeft, CardPartPosition::UpperRight,
                                          CardPartPosition::LowerLeft, CardPartPosition::LowerRight};
// As many elements placed as the sample has cards; a longer collection makes more from the template.
constexpr int PlacedCards = 2;

// Serves three places: the template in the holder, the cards placed in the pool and the enlarged
// card in the zoom. A part added here appears in all of them, including the zoom and reward
// buttons.
Handle<CollectionCardElement> BuildCardElement(const Handle<GameObject>& parent, const std::string& name) {
    Handle<GameObject> object = Child(parent, name);
    Handle<CollectionCardElement> element = object->AddComponent<CollectionCardElement>();
    Handle<GameObject> whole = Child(object, "Whole");
    element->card.backgroundRect = parts::RectOf(whole);
    element->card.cardBackground = whole->AddComponent<platform::Image>();
    element->card.cardPartsBackground = Child(object, "PartsBack")->AddComponent<platform::Image>();
    for (CardPartPosition position : CardParts) {
        CollectionCardPart part;
        // The object's name ends in the enum's numeric value, so renumbering CardPartPosition
        // renames these children. The part itself is tied to its corner by the Position field, not
        // by its place in the list.
        part.PartImage = Child(object, "Part" + std::to_string(static_cast<int>(position)))
                             ->AddComponent<platform::Image>();
        part.Position = position;
        element->card.parts.push_back(part);
    }
    element->zoomInButton = parts::ButtonIn(object, "Zoom");
    element->rewardButton = parts::ButtonIn(object, "Reward");
    // The gem hangs under the reward button, so it is hidden and moved along with it.
    element->gemTransform = Handle<platform::Transform>(
        Child(Handle<GameObject>(element->rewardButton->gameObject()), "Gem")->transform());
    element->cardId = Label(object, "Number");
    element->header = Label(object, "Header");
    return element;
}

void FillCardsPage(CollectionCardsView& cards, const Handle<GameObject>& holder) {
    Handle<GameObject> content(cards.root->gameObject());
    // Stands in, inert, for the tab button until the first card part is found.
    Handle<GameObject> page(cards.gameObject());
    // Placed beside the content rather than in it, because it has to be visible when the sub-tab
    // is not open. It begins hidden.
    cards.fakeTabButton = parts::ButtonIn(page, "CardsFakeTab");
    Label(Handle<GameObject>(cards.fakeTabButton->gameObject()), "Title")->set_text("Cards");
    cards.fakeTabButton->gameObject()->SetActive(false);
    cards.poolRoot = Handle<platform::Transform>(Child(content, "Cards")->transform());
    cards.cardTemplate = BuildCardElement(holder, "CardElement");
    Handle<GameObject> pool(cards.poolRoot->gameObject());
    // Places "Card0" and "Card1" straight into the pool and lists them in the same order.
    for (int i = 0; i < PlacedCards; ++i)
        cards.cards.push_back(BuildCardElement(pool, "Card" + std::to_string(i)));
    cards.openedCards = Label(content, "Counter");
    cards.filler = Child(content, "CounterFill")->AddComponent<platform::Image>();
    cards.infoButton = parts::ButtonIn(content, "Info");
    Handle<GameObject> zoomObject = Child(content, "Zoom");
    Handle<CollectionCardZoom> zoom = zoomObject->AddComponent<CollectionCardZoom>();
    // The zoom owns a full card element of its own, so enlarging a card need not move the one in
    // the list. The zoom starts closed.
    zoom->card = BuildCardElement(zoomObject, "ZoomedCard");
    zoom->closeButton = parts::ButtonIn(zoomObject, "Close");
    zoomObject->SetActive(false);
    cards.cardZoom = zoom;
}

// The longest sample chain, berries on into jam (3 + 2 grades), with its bush's 3 grades.
constexpr int MergeDetailTiles = 8;

// Makes one tile of the chain list with its marker switched off. It is used as the template for
// the merge page, so copies start without the marker too.
Handle<CollectionMergeElementLarge> BuildChainTile(const Handle<GameObject>& parent,
                                                   const std::string& name) {
    Handle<GameObject> object = Child(parent, name);
    Handle<CollectionMergeElementLarge> tile = object->AddComponent<CollectionMergeElementLarge>();
    tile->image = object->AddComponent<platform::Image>();
    tile->clickButton = parts::ButtonIn(object, "Button");
    tile->itemName = Label(object, "Name");
    tile->indicator = Child(object, "Indicator");
    tile->indicator->SetActive(false);
    return tile;
}

// Builds the panel that shows one chain grade by grade. The tiles are made in advance, 3 + 2 + 3 =
// 8 of them, and no template for more is set here, so a longer sample chain calls for a larger
// MergeDetailTiles.
Handle<CollectionElementInfo> BuildChainDetails(const Handle<GameObject>& parent) {
    Handle<GameObject> object = Child(parent, "Details");
    Handle<CollectionElementInfo> info = object->AddComponent<CollectionElementInfo>();
    info->backButton = parts::ButtonIn(object, "Back");
    info->header = Label(object, "Header");
    info->itemsCount = Label(object, "Count");
    Handle<GameObject> grades = Child(object, "Grades");
    // The discovery tutorial finds the second tile by its name.
    for (int i = 0; i < MergeDetailTiles; ++i) {
        // The names run from "MergeElementSmall (0)" to "MergeElementSmall (7)", which makes the
        // second tile "MergeElementSmall (1)". The space and the brackets are part of the name
        // that is searched for.
        Handle<GameObject> tileObject = Child(grades, "MergeElementSmall (" + std::to_string(i) + ")");
        Handle<CollectionMergeElementSmall> tile = tileObject->AddComponent<CollectionMergeElementSmall>();
        tile->image = tileObject->AddComponent<platform::Image>();
        tile->clickButton = parts::ButtonIn(tileObject, "Button");
        tile->separator = Child(tileObject, "Separator")->AddComponent<platform::Image>();
        tile->spawnerIcon = Child(tileObject, "SpawnerIcon")->AddComponent<platform::Image>();
        tile->_sepiaMaterial = parts::NamedMaterial("sepia");
        tile->_rewardSprite = platform::Sprite::Named("discovery_reward");
        tile->notDiscovered = platform::Sprite::Named("not_discovered");
        info->elements.push_back(tile);
    }
    info->_rewardButton = parts::ButtonIn(object, "Complete");
    info->_rewardDescription = Label(object, "RewardDescription");
    info->_rewardProgressBar = Child(object, "RewardBar");
    // Filler and progress text are children of the bar, so hiding the bar takes both away; the
    // description and the completed label stand outside it and are switched separately.
    info->_rewardFiller = Child(info->_rewardProgressBar, "Fill")->AddComponent<platform::Image>();
    info->_rewardProgress = Label(info->_rewardProgressBar, "Progress");
    info->_completedLabel = Label(object, "Completed");
    // Closed at first, so the merge page opens on its list of chains.
    object->SetActive(false);
    return info;
}

// Lays out the list of chains and the details panel side by side under the content. The panel is
// not inside the scrolled list, so it stays put when the list scrolls and can be shown while the
// list is hidden.
void FillMergePage(CollectionMergeView& merge, const Handle<GameObject>& holder) {
    Handle<GameObject> content(merge.root->gameObject());
    Handle<GameObject> list = Child(content, "Chains");
    merge.mergeCollectionRoot = Handle<platform::Transform>(list->transform());
    merge._elementsScroll = list->AddComponent<platform::ScrollRect>();
    // Tiles are created under this child, while the scroll component sits on its parent.
    merge.instantiateRoot = parts::RectOf(Child(list, "Tiles"));
    merge.elementPrefab = BuildChainTile(holder, "ChainTile");
    merge.elementInfo = BuildChainDetails(content);
}

// Creates the window and runs the page builders. The tab strip and the template holder come first
// because the pages are given both; the pages then follow in the order their tabs should have.
Handle<GameObject> BuildNotebook() {
    Handle<GameObject> root = GameObject::Create(NotebookWindowName, platform::TransformKind::Rect);
    Handle<NotebookWindow> window = root->AddComponent<NotebookWindow>();
    window->ID = NotebookWindowName;
    window->_closableByBack = true;
    window->closeButton = Child(root, "Close")->AddComponent<platform::Button>();
    Handle<GameObject> tabs = Child(root, "Tabs");
    Handle<GameObject> holder = TemplateHolder(root);
    Handle<NotebookQuestView> quests = AddPage<NotebookQuestView>(*window, root, tabs, "Quests");
    FillQuestPage(*quests, holder);
    // Passing the quest page's content, not the page object, makes the chores come and go with
    // that page. The section is added after the cards, so it follows them among the content's
    // children.
    AddDailyTasks(quests->root);
    FillHistoryPage(*AddPage<NotebookHistoryView>(*window, root, tabs, "History"));
    Handle<NotebookCollectionView> collections =
        AddPage<NotebookCollectionView>(*window, root, tabs, "Collections");
    // The two sub-tabs hang on the page object itself, next to its "Content" child, and their
    // handles go into separate fields because the collections view keeps no list of them here.
    Handle<GameObject> collectionPage(collections->gameObject());
    collections->collectionCards = AddSubTab<CollectionCardsView>(collectionPage, "Cards");
    FillCardsPage(*collections->collectionCards, holder);
    collections->collectionMerge = AddSubTab<CollectionMergeView>(collectionPage, "Merge");
    FillMergePage(*collections->collectionMerge, holder);
    FillJournalPage(*AddPage<RatingsView>(*window, root, tabs, "Journal"), holder);
    return root;
}

}  // namespace

void RegisterSampleNotebook() {
    // Registers the builder under the name that AddSampleNotebook uses as its asset key. Nothing
    // is built by the registration itself; the tree is made when the builder is run.
    platform::Content::RegisterTemplate(NotebookWindowName, [] { return BuildNotebook(); });
}

// Adds the entry that connects the notebook's window type with its template. The config receives a
// copy, so the properties must be complete before the push.
void AddSampleNotebook(WindowsConfig& config) {
    WindowProperties p;
    p.name = NotebookWindowName;
    p.type = WindowType::NotebookWindow;
    p.assetReference.key = NotebookWindowName;
    // It remembers its last tab between showings.
    p.IsCached = true;
    // The coin tab stays in sight to follow the pages.
    p.IsHideHUD = false;
    config.windows.push_back(p);
}

// Sets the texts for keys put together elsewhere: the history keys follow the names in the
// Chapters table, and the merge keys end in an element's or spawner's name. A key that differs by
// one letter would not be found.
void AddSampleNotebookTerms(InMemoryTermTable& terms) {
    // The chapter descriptions of the history page.
    terms.Set("notebook/history_Garden", "Where the story began: the old garden and its overgrown paths.");
    terms.Set("notebook/history_Castle", "The castle on the hill keeps its secrets behind locked doors.");
    terms.Set("notebook/history_Beach", "Sand, shells and whatever the tide brings in.");
    // The journal's texts come with the sample journal (AddSampleJournalTerms).
    // The merge chains no other sample names.
    terms.Set("merge/info_name_JamElement", "Jam");
    terms.Set("merge/info_name_ShellElement", "Shells");
    terms.Set("merge/info_name_CoinsElement", "Coins");
    terms.Set("merge/info_name_EnergySpawner", "Energy well");
}

// Gives the coin tab's object a mover and a panel. The tab must already be attached to an object,
// and one call for each tab is expected, as nothing here looks for components added earlier.
void AddSampleCoinTabMoves(AResourceTab& coinTab) {
    GameObject& object = *coinTab.gameObject();
    Handle<SampleCoinTabMoves> moves = object.AddComponent<SampleCoinTabMoves>();
    Handle<BasePanel> panel = object.AddComponent<BasePanel>();
    // The panel knows the mover only as a BaseAnimation, so it drives the tab's movement through
    // that base type. The mover has to be added first for its handle to be available here.
    panel->animationElement = Handle<BaseAnimation>(moves.Get());
}

}  // namespace game::samples
