/*
 * Builds the login bonus in code: its reward table, its window and its texts, with the journal's
 * starting ratings and ceilings beside them. The parts are tied together by strings: the window's
 * entry finds its template through DailyBonusWindowName, and the reminder keys in the table are
 * the ones AddSampleDailyBonusTerms fills in. A key changed in one function has to change in the
 * other.
 */
#include "content/activities/SampleDailyBonus.h"

#include <string>

#include "activities/daily/DailyBonusConfig.h"
#include "activities/daily/DailyBonusPopupItem.h"
#include "activities/daily/DailyBonusWindow.h"
#include "activities/journal/Journal.h"
#include "content/ui/SampleParts.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/WindowProperties.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::Label;
using platform::Handle;
using platform::GameObject;

ResourceList Day(std::initializer_list<Resource> rewards) {
    ResourceList day;
    day.elements = rewards;
    return day;
}

Handle<GameObject> BuildDailyBonusWindow() {
    Handle<DailyBonusWindow> window = parts::TypedWindow<DailyBonusWindow>(DailyBonusWindowName, true);
    Handle<GameObject> root(window->gameObject());
    Handle<GameObject> days = Child(root, "Days");
    // The seven cells are added in day order, the same number and order as the reward lists in
    // BuildSampleDailyBonus. Names count from 1, so index 0 is "Day1".
    for (int i = 0; i < 7; ++i) {
        Handle<GameObject> day = GameObject::Create("Day" + std::to_string(i + 1), platform::TransformKind::Rect);
        day->transform()->SetParent(days->transform(), false);
        Handle<DailyBonusPopupItem> item = day->AddComponent<DailyBonusPopupItem>();
        item->Title = Label(day, "Title");
        item->ForeGroundImagemage = Child(day, "Foreground")->AddComponent<platform::Image>();
        item->BackGroundImagemage = Child(day, "Background");
        item->WinImage = Child(day, "Win")->AddComponent<platform::Image>();
        item->CompleteMark = Child(day, "Done");
        // Two slots are enough for the fullest days, the fifth and the seventh, which give two
        // rewards each. A day with three rewards would need a third slot here.
        for (int j = 0; j < 2; ++j) {
            DailyItem slot;
            slot.ImageComponent = Child(day, "Reward" + std::to_string(j))->AddComponent<platform::Image>();
            slot.TextComponent = Label(day, "Count" + std::to_string(j));
            // The list takes a copy of the slot, so both its image and its label have to be set
            // before this.
            item->Items.push_back(slot);
        }
        window->_dailyBonusItems.push_back(item);
    }
    window->_claimButton = parts::ButtonIn(root, "ClaimButton");
    window->_root = Handle<platform::Transform>(Child(root, "Centre")->transform());
    Handle<GameObject> candies = Child(root, "Candies");
    for (int i = 0; i < 4; ++i) {
        Handle<GameObject> candy = Child(candies, "Candy" + std::to_string(i));
        // The candies start hidden, while their target is a separate object under the root and
        // stays active.
        candy->SetActive(false);
        window->_candies.push_back(candy->AddComponent<platform::Image>());
    }
    window->_candiesTarget = Handle<platform::Transform>(Child(root, "CandiesTarget")->transform());
    return root;
}

}  // namespace

platform::Ref<DailyBonusConfig> BuildSampleDailyBonus() {
    auto config = platform::MakeRef<DailyBonusConfig>();
    // Bound by reference, so the lines below fill the config itself; a copy would leave the
    // returned config without them.
    DailuBonusConfigData& data = *config->Data;
    data.Version = 1;
    // The pieces join into Variable["DailyBonusReady"] == true, so a renamed constant carries over
    // to the condition.
    data.conditions.luaConditions = {std::string("Variable[\"") + DailyBonusReadyVariable + "\"] == true"};
    data.notificationsMessages = {{"noti/daily_title", "noti/daily_text_1", ""},
                                  {"noti/daily_title", "noti/daily_text_2", ""}};
    // The position in the list is the day: the first gives 5 souls, the sixth 50 energy, and the
    // seventh both 200 coins and 20 gems.
    data.DailyBonusItems = {
        Day({Resource(ResourceType::Souls, 5)}),
        Day({Resource(ResourceType::Coin, 75)}),
        Day({Resource(ResourceType::Gem, 5)}),
        Day({Resource(ResourceType::Coin, 100)}),
        Day({Resource(ResourceType::Coin, 100), Resource(ResourceType::Gem, 5)}),
        Day({Resource(ResourceType::Energy, 50)}),
        Day({Resource(ResourceType::Coin, 200), Resource(ResourceType::Gem, 20)}),
    };
    return config;
}

void AddSampleDailyBonusWindow(WindowsConfig& config) {
    // The callback captures nothing, so it does not depend on config and may run after this
    // function has returned.
    platform::Content::RegisterTemplate(DailyBonusWindowName, [] { return BuildDailyBonusWindow(); });
    WindowProperties p;
    p.name = DailyBonusWindowName;
    p.type = WindowType::DailyBonusWindow;
    p.assetReference.key = DailyBonusWindowName;
    // The entry is appended without a search for an earlier one; a second call on the same config
    // lists the window twice.
    config.windows.push_back(p);
}

void AddSampleDailyBonusTerms(InMemoryTermTable& terms) {
    terms.Set("gui/DailyLogin_Today", "Today");
    terms.Set("gui/DailyLogin_Tomorrow", "Tomorrow");
    terms.Set("gui/DailyLogin_ItemTitle", "Day");
    terms.Set("noti/daily_title", "Your daily gift");
    terms.Set("noti/daily_text_1", "A new gift waits in the mansion.");
    terms.Set("noti/daily_text_2", "Come back for today's reward!");
    terms.Set("notif_text_daily", "Your seven-day login gift is ready to claim.");
}

std::vector<RatingData> SampleJournalDefaults() {
    // The -1 sets the player's world apart from the other three, whose numbers are all above 0.
    return {
        {Journal::PlayerWorldId, -1, ReputationStatus::Ruines},
        {"Lumenvale", 30, ReputationStatus::AbandonedPark},
        {"Brassport", 80, ReputationStatus::Ruines},
        {"Mirewick", 10, ReputationStatus::RustySplendor},
    };
}

std::vector<int> SampleJournalCeils() {
    // Each status asks ten points more than the one below it.
    std::vector<int> ceils;
    // The index is the status's numeric value, and the last status is included: status 0 gets 100,
    // status 1 gets 110, status 2 gets 120.
    for (int status = 0; status <= static_cast<int>(Journal::LastStatus); ++status) ceils.push_back(100 + 10 * status);
    return ceils;
}

}  // namespace game::samples
