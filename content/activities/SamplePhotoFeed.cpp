/*
 * Supplies the photo feed's sample content: avatar and subscriber configs, two window templates
 * with their config entries, and the texts they show. The window builders assemble object trees
 * and wire the parts into the components' fields; repeated items such as statistic rows,
 * subscriber rows and avatar cells are built once as inactive templates. Configs, windows and
 * texts are linked by strings, so a text key used by a tab or a subscriber has to be set in the
 * terms function too. Sprites are likewise looked up by names composed from avatar ids.
 */
#include "content/activities/SamplePhotoFeed.h"

#include <string>

#include "ui/config/SubscriptionsConfig.h"
#include "activities/photofeed/AvatarsConfig.h"
#include "activities/photofeed/IconSelectWindow.h"
#include "activities/photofeed/VoriruredEventsView.h"
#include "activities/photofeed/VoriruredLeaderboardItem.h"
#include "activities/photofeed/VoriruredProfileView.h"
#include "activities/photofeed/VoriruredStatisticView.h"
#include "activities/photofeed/VoriruredSubsView.h"
#include "activities/photofeed/VoriruredSubscriber.h"
#include "activities/photofeed/VoriruredWindow.h"
#include "content/ui/SampleParts.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/IconNotifier.h"
#include "ui/windows/WindowProperties.h"
#include "activities/photofeed/IconSelectPopup.h"

namespace game::samples {

namespace {

using parts::ButtonIn;
using parts::Child;
using parts::Label;
using platform::GameObject;
using platform::Handle;

// Creates a named child that carries an Image and returns the component, so the result can be
// assigned straight to a view's field.
Handle<platform::Image> ImageIn(const Handle<GameObject>& parent, std::string name) {
    return Child(parent, std::move(name))->AddComponent<platform::Image>();
}

// The sprite name is derived from the id, so id 3 shows "avatar_3". The defaults suit an open
// avatar, which needs no unlock action; a closed one passes the action and its parameters.
AvatarInfo Avatar(int id, bool open, ActionType action = ActionType::None, ActionParams params = {}) {
    AvatarInfo info;
    info.id = id;
    info.sprite = platform::Sprite::Named("avatar_" + std::to_string(id));
    info._isOpen = open;
    info.ActionType = action;
    info.Params = std::move(params);
    return info;
}

// Builds one leaderboard row with its labels, images and icon set. The index only makes the
// object's name distinct, such as "Row0".
Handle<VoriruredLeaderboardItem> BuildRow(const Handle<GameObject>& parent, int index) {
    Handle<GameObject> object = Child(parent, "Row" + std::to_string(index));
    Handle<VoriruredLeaderboardItem> row = object->AddComponent<VoriruredLeaderboardItem>();
    row->_icon = ImageIn(object, "Avatar");
    row->_playerIcon = ImageIn(object, "Own");
    row->_cup = ImageIn(object, "Cup");
    row->_back = ImageIn(object, "Back");
    row->_description = Label(object, "Name");
    row->_positionCount = Label(object, "Place");
    row->_rewardCount = Label(object, "Cups");
    // Taken by reference so that the assignments below reach the row's own icon set and not a
    // copy.
    VoriruredLeaderboardIcons& icons = row->_leaderBoardsIcons;
    icons._place1 = platform::Sprite::Named("cup_gold");
    icons._place2 = platform::Sprite::Named("cup_silver");
    icons._place3 = platform::Sprite::Named("cup_bronze");
    icons._placeBefore25 = platform::Sprite::Named("cup_plain");
    icons._placeAfter25 = platform::Sprite::Named("cup_none");
    icons._backgroundNotPlayer = platform::Sprite::Named("row_other");
    icons._backgroundPlayer = platform::Sprite::Named("row_own");
    // Rows start hidden, so a pooled row stays out of sight until something activates it.
    object->SetActive(false);
    return row;
}

// Describes one tab of the window. The tab word yields three strings: "Events" gives the object
// "EventsTab", the title key "gui/PhotoFeedEvents" and the current key "Events". The title key
// must have a matching term in AddSamplePhotoFeedTerms.
VoriruredWindow::ViewWrapper Wrapper(const Handle<GameObject>& root, const Handle<VoriruredBaseView>& view,
                                     CurrentViewType type, const char* tab) {
    VoriruredWindow::ViewWrapper wrapper;
    wrapper.View = view;
    wrapper.Type = type;
    // The tab's buttons and title hang under the window's root and not under the view, so
    // switching a view object off leaves its tab in place.
    Handle<GameObject> tabs = Child(root, std::string(tab) + "Tab");
    wrapper.ActiveButton = Child(tabs, "Active");
    wrapper.DisabledButton = Child(tabs, "Disabled");
    wrapper._title = Label(tabs, "Title");
    wrapper._localizationKey = std::string("gui/PhotoFeed") + tab;
    wrapper._localizationKeyCurrent = tab;
    return wrapper;
}

// Builds the three views first and wraps them last, because each wrapper needs the finished view
// component.
Handle<GameObject> BuildPhotoFeedWindow() {
    Handle<VoriruredWindow> window = parts::TypedWindow<VoriruredWindow>(PhotoFeedWindowName, true);
    Handle<GameObject> root = window->gameObject();

    Handle<GameObject> profileObject = Child(root, "Profile");
    Handle<VoriruredProfileView> profile = profileObject->AddComponent<VoriruredProfileView>();
    profile->selectIcons = ButtonIn(profileObject, "ChangeAvatar");
    profile->nameChangeButton = ButtonIn(profileObject, "ChangeName");
    profile->subsButton = ButtonIn(profileObject, "Subscribers");
    profile->profileImage = ImageIn(profileObject, "Avatar");
    profile->nameField = Label(profileObject, "Name");
    Handle<GameObject> statistics = Child(profileObject, "Statistics");
    Handle<VoriruredStatisticView> statisticView = statistics->AddComponent<VoriruredStatisticView>();
    // The component points at its own transform as the root for rows.
    statisticView->_root = statistics->transform();
    // The row template is a sibling of Statistics, which keeps it out of the row root, and it is
    // switched off once its labels are wired.
    Handle<GameObject> statisticRow = Child(profileObject, "StatisticRow");
    Handle<TitleWithCount> rowTemplate = statisticRow->AddComponent<TitleWithCount>();
    rowTemplate->_titleElement = Label(statisticRow, "Title");
    rowTemplate->_countElement = Label(statisticRow, "Count");
    statisticRow->SetActive(false);
    statisticView->_rowTemplate = rowTemplate;

    Handle<GameObject> eventsObject = Child(root, "Events");
    Handle<VoriruredEventsView> events = eventsObject->AddComponent<VoriruredEventsView>();
    // The running, announced and no-event parts are separate objects, so each can be shown or
    // hidden as a whole. The timers and rows below are created inside the part they belong to,
    // which is why these roots are assigned first.
    events->_root = Child(eventsObject, "Running");
    events->_announcementRoot = Child(eventsObject, "Announced");
    events->_disabledRoot = Child(eventsObject, "NoEvent");
    events->infoButton = ButtonIn(eventsObject, "Info");
    events->_AnnouncementTimer = Label(events->_announcementRoot, "StartsIn");
    events->_timerRoot = Child(events->_root, "Timer");
    events->_timer = Label(events->_timerRoot, "EndsIn");
    Handle<GameObject> rows = Child(events->_root, "Rows");
    // Six rows are built up front, Row0 to Row5, and join the pool in that order.
    for (int i = 0; i < 6; ++i) events->_itemsPool.push_back(BuildRow(rows, i));

    Handle<GameObject> subsObject = Child(root, "Subs");
    Handle<VoriruredSubsView> subs = subsObject->AddComponent<VoriruredSubsView>();
    subs->_poolRoot = Child(subsObject, "Rows")->transform();
    subs->_noSubsRoot = Child(subsObject, "NoSubscribers");
    Handle<GameObject> mark = Child(subsObject, "Mark");
    subs->_iconNotifier = mark->AddComponent<IconNotifier>();
    // The notifier sits on Mark but targets the child Badge, so the badge can be switched without
    // switching off the object that carries the notifier.
    subs->_iconNotifier->_target = Child(mark, "Badge");
    // The subscriber row is a template too: it lives beside the Rows root, not in it, and is
    // hidden below.
    Handle<GameObject> rowObject = Child(subsObject, "SubscriberRow");
    Handle<VoriruredSubscriber> subscriber = rowObject->AddComponent<VoriruredSubscriber>();
    subscriber->_icon = ImageIn(rowObject, "Picture");
    subscriber->_login = Label(rowObject, "Login");
    subscriber->_name = Label(rowObject, "Name");
    subscriber->_shop = Label(rowObject, "Shop");
    subscriber->_rewardIcon = ImageIn(rowObject, "Gem");
    subscriber->_subscribeButton = ButtonIn(rowObject, "Subscribe");
    rowObject->SetActive(false);
    subs->_subscriberTemplate = subscriber;

    // The view type passed here has to agree with the view component beside it, since the wrapper
    // stores the two side by side without comparing them.
    window->_views.push_back(Wrapper(root, profile, CurrentViewType::Profile, "Profile"));
    window->_views.push_back(Wrapper(root, events, CurrentViewType::Events, "Events"));
    window->_views.push_back(Wrapper(root, subs, CurrentViewType::Subs, "Subs"));
    return root;
}

// Builds the avatar picker: a confirm button, a scroll area with an empty Cells root, one hidden
// cell to copy and a hidden hint.
Handle<GameObject> BuildIconSelectWindow() {
    Handle<IconSelectWindow> window = parts::TypedWindow<IconSelectWindow>(IconSelectWindowName, true);
    Handle<GameObject> root = window->gameObject();
    window->confirmButton = ButtonIn(root, "Confirm");
    Handle<GameObject> scroll = Child(root, "Scroll");
    window->_scrollRect = scroll->AddComponent<platform::ScrollRect>();
    window->iconsRoot = Child(scroll, "Cells")->transform();
    // The cell hangs under the window's root and not under Cells, so the list of cells starts out
    // empty.
    Handle<GameObject> cellObject = Child(root, "Cell");
    Handle<VoriruredIcon> cell = cellObject->AddComponent<VoriruredIcon>();
    cell->checker = Child(cellObject, "Checker");
    cell->availableImage = Child(cellObject, "Locked");
    cell->icon = ImageIn(cellObject, "Picture");
    // The button goes on the cell object itself, not on a child, unlike the confirm button.
    cell->selfButton = cellObject->AddComponent<platform::Button>();
    cellObject->SetActive(false);
    window->iconTemplate = cell;
    Handle<GameObject> hint = Child(root, "Hint");
    window->iconSelectPopup = hint->AddComponent<IconSelectPopup>();
    // The popup is given the rectangle of its own object, so the hint is both the popup and the
    // thing it measures or moves.
    window->iconSelectPopup->_rect = parts::RectOf(hint);
    hint->SetActive(false);
    return root;
}

// Appends a config entry whose name and asset key are the same string. That string has to be the
// one the template was registered under.
void AddWindow(WindowsConfig& config, const char* name, WindowType type) {
    WindowProperties p;
    p.name = name;
    p.type = type;
    p.assetReference.key = name;
    p.IsCached = true;
    config.windows.push_back(p);
}

}  // namespace

platform::Ref<AvatarsConfig> BuildSampleAvatars() {
    auto config = platform::MakeRef<AvatarsConfig>();
    // List order matters apart from the ids: position 0 holds id 8, while positions 3 and 4 hold
    // the two closed avatars that SampleOrdersAvatarPosition and SampleChestsAvatarPosition point
    // at. Inserting an entry before them would shift those positions.
    config->_data = {
        Avatar(8, true),
        Avatar(1, true),
        Avatar(2, true),
        Avatar(3, false, ActionType::CompleteOrder, ActionParams(5)),
        Avatar(4, false, ActionType::OpenChest, ActionParams(3)),
    };
    config->_defaultSpriteInfo = Avatar(0, true);
    // Replaces the "avatar_0" sprite that the helper derived from id 0.
    config->_defaultSpriteInfo.sprite = platform::Sprite::Named("avatar_default");
    return config;
}

// The thresholds, pictures, names and descriptions are four lists of four that line up by
// position. The second subscriber, for example, has threshold 3, picture "avatar_1", name key
// "characters/otto" and description key "gui/SubOtto". Adding a subscriber means extending all
// four and setting the new terms.
platform::Ref<PhotoFeed::SubscriptionsConfig> BuildSampleSubscriptions() {
    auto config = platform::MakeRef<PhotoFeed::SubscriptionsConfig>();
    config->_subscriptions = {1, 3, 6, 10};
    auto icons = platform::MakeRef<AvatarsConfig>();
    for (int id = 0; id < 4; ++id) icons->_data.push_back(Avatar(id, true));
    // The fallback has id -1, which lies outside the ids 0 to 3 used in the list, so the two
    // cannot be confused.
    icons->_defaultSpriteInfo = Avatar(-1, true);
    config->SubscribersIcons = icons;
    config->_tokenNames = {"characters/mia", "characters/otto", "characters/lena", "characters/raf"};
    config->_tokenDescriptions = {"gui/SubMia", "gui/SubOtto", "gui/SubLena", "gui/SubRaf"};
    return config;
}

// Adds both entries without checking for earlier ones, so it should run once per config.
void AddSamplePhotoFeedWindows(WindowsConfig& config) {
    platform::Content::RegisterTemplate(PhotoFeedWindowName, [] { return BuildPhotoFeedWindow(); });
    platform::Content::RegisterTemplate(IconSelectWindowName, [] { return BuildIconSelectWindow(); });
    AddWindow(config, PhotoFeedWindowName, WindowType::VoriruredWindow);
    AddWindow(config, IconSelectWindowName, WindowType::IconSelectWindow);
}

void AddSamplePhotoFeedTerms(InMemoryTermTable& terms) {
    // Name keys count from 1, not 0: seven first names and three second names.
    for (int i = 1; i <= 7; ++i) terms.Set("gui/EventFirstName_" + std::to_string(i), "First" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) terms.Set("gui/EventSecondName_" + std::to_string(i), "Second" + std::to_string(i));
    // The tab titles are a bare placeholder, so the text passed in as the argument makes up the
    // whole title.
    terms.Set("gui/PhotoFeedProfile", "{0}");
    terms.Set("gui/PhotoFeedEvents", "{0}");
    terms.Set("gui/PhotoFeedSubs", "{0}");
    terms.Set("characters/mia", "Mia");
    terms.Set("characters/otto", "Otto");
    terms.Set("characters/lena", "Lena");
    terms.Set("characters/raf", "Raf");
    terms.Set("gui/SubMia", "Bakery on the square");
    terms.Set("gui/SubOtto", "Flower stall");
    terms.Set("gui/SubLena", "Tea house");
    terms.Set("gui/SubRaf", "Bike repairs");
    const char* const statistics[] = {"Orders", "Hard orders", "Timed orders", "Tools used", "Chests",
                                      "Coins", "Cards", "Collections", "Decorations"};
    // Keys are listed in full because their numbers are not continuous: the ninth statistic,
    // "Decorations", uses "gui/Statistic10" and not 8.
    const char* const tokens[] = {"gui/Statistic0", "gui/Statistic1", "gui/Statistic2",
                                  "gui/Statistic3", "gui/Statistic4", "gui/Statistic5",
                                  "gui/Statistic6", "gui/Statistic7", "gui/Statistic10"};
    // Pairs the two arrays by index. The bound is a literal 9, so a new statistic needs an entry
    // in both arrays and a larger bound.
    for (int i = 0; i < 9; ++i) terms.Set(tokens[i], statistics[i]);
}

}  // namespace game::samples
