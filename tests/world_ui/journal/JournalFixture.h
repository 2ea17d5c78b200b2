/*
 * Sets up the surroundings for journal tests and gives them ways to act and to read the result.
 * The runtime registers the sample windows as it starts, then SetUp fills the shared contexts,
 * creates the window controller, installs the recorders and loads the texts. A test sets coins or
 * its own rating, works on a tab, and reads the effect from save requests, action entities,
 * recorded analytics or the status window. Contexts, resource services and term table are shared
 * by the whole process, so TearDown takes back the analytics and the initialized flag.
 */
#pragma once
// A scripted journal (100 points a status), the status window of the sample small windows behind
// the window manager, texts that name their token's parameters, and builders for the promotion
// tab, the ratings tab and the journal page.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activities/journal/Journal.h"
#include "content/merge_ui/SampleSmallWindows.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleParts.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ResourceServices.h"
#include "core/data/StatisticAction.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "core/localization/LocalizationHelper.h"
#include "merge_ui/windows/StatusUpgradeWindow.h"
#include "platform/base/EnumInfo.h"
#include "platform/content/Content.h"
#include "platform/ecs/Group.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/FakeJournal.h"
#include "testkit/IgnoredResourceAnalytics.h"
#include "testkit/Loading.h"
#include "testkit/WindowScene.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/elements/GlobalUI.h"
#include "ui/windows/WindowsController.h"
#include "world_ui/notebook/JournalPromoTab.h"
#include "world_ui/notebook/JournalRatingsTab.h"
#include "world_ui/notebook/RatingEntry.h"

namespace journaltest {

using game::ReputationStatus;
using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::Label;
using platform::Handle;
using platform::Ref;

// The name is the sprite's whole content, so a test can tell which icon an image shows by
// comparing names.
inline Ref<platform::Sprite> NamedSprite(const std::string& name) {
    auto sprite = platform::MakeRef<platform::Sprite>();
    sprite->name = name;
    return sprite;
}

using testkit::NoLoading;

// Keeps soft currency changes in call order, each with its signed amount and its details; the
// other calls fall through to the base, which ignores them.
struct RecordingAnalytics final : testkit::IgnoredResourceAnalytics {
    std::vector<std::pair<int32_t, game::ResourceInfoChange>> coins;
    void SoftCurrency(int32_t delta, const game::ResourceInfoChange& info) override { coins.emplace_back(delta, info); }
};

// Each test gets its own runtime, journal and recorders. Derived fixtures with a SetUp of their
// own have to call this one first, since the window controller and the coins exist only after it.
class JournalFixture : public ::testing::Test {
protected:
    JournalFixture() : runtime(Config()) {}

    // Static because it runs in the constructor's initializer list, before any member exists.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] { game::samples::RegisterSampleSmallWindows(); };
        return config;
    }

    void SetUp() override {
        game::Contexts::set_IsAddressablesInitialized(true);
        R().shared()->SetLoading(platform::MakeRef<NoLoading>());
        testkit::WakeGlobalUI();
        game::samples::BuildSampleHud(game::Contexts::sharedInstance());
        game::WindowsConfig windows;
        game::samples::AddSampleSmallWindows(windows);
        // The configuration is moved into the controller, so windows have to be added to it before
        // this line.
        controller = game::WindowsController::Create(std::move(windows));
        analytics = platform::MakeRef<RecordingAnalytics>();
        // The services and the fixture hold the same recorder, so a test reads from `analytics`
        // what the game code reported.
        game::ResourceServices::Get().analytics = analytics;

        // A reference, not a copy: the texts set below go into the table the game code looks them
        // up in.
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        // Each status is given its own name as its text, taken from the enum, so a new status is
        // covered without a change here.
        for (ReputationStatus s : platform::EnumInfo<ReputationStatus>::GetValues()) {
            const std::string name = platform::EnumInfo<ReputationStatus>::ToString(s);
            terms.Set("gui/journal_status_" + name, name);
        }
        terms.Set("gui/journal_current_status", "now %status%");
        // The text consists of its placeholders, so a label shows which values were passed: a next
        // status of X and a value of 150 read "X in 150".
        terms.Set("gui/journal_promo_nextstatus", "%next% in %value%");
        terms.Set("gui/journal_promo_maxstatus_description", "top reached");
        terms.Set("gui/journal_promo_slider_value", "+%val%");
        terms.Set("gui/journal_promo_purchase_button", "buy %val%");
        terms.Set("merge/energy_offer_button_free", "free");
        terms.Set("gui/journal_new_status", "new %status%");
        audio.Install();
        // Coins() dereferences the coins component, so one must exist before a test first asks.
        SetCoins(0);
    }
    void TearDown() override {
        game::ResourceServices::Get().analytics = nullptr;
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }
    static void SetCoins(int coins) { R().playerData()->ReplaceCoins(coins); }
    static int Coins() { return R().playerData()->coins()->value; }
    // Replaces entry 0 whole, with the player's own world id; the other ratings keep their
    // scripted values.
    void SetOwn(int score, ReputationStatus status) { journal.ratings[0] = {game::Journal::PlayerWorldId, score, status}; }

    // The pending save requests, as parts and whether forced.
    static std::vector<std::pair<game::DataTypes, bool>> Saves() {
        // Copies the requests without consuming them, so one that is still pending shows up again
        // in the next call. The order is the group's.
        std::vector<std::pair<game::DataTypes, bool>> saves;
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            saves.emplace_back(e->saveData()->value, e->saveData()->force);
        return saves;
    }
    // Action entities of that type: their parameters and whether counted as a statistic.
    static std::vector<std::pair<game::ActionParams, bool>> Actions(game::ActionType type) {
        // The parameters are held by value, so the list can still be compared after the entities
        // have changed or gone.
        std::vector<std::pair<game::ActionParams, bool>> actions;
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
            if (e->action()->type == type) actions.emplace_back(e->action()->data, e->isStatistic());
        return actions;
    }

    // The status window while it is up, or none.
    Handle<game::StatusUpgradeWindow> StatusWindow() {
        Handle<game::BaseWindow> window;
        controller->GetWindowInstance(game::WindowType::StatusUpgradeWindow, window);
        auto status = platform::HandleCast<game::StatusUpgradeWindow>(window);
        // A window on its way out counts as gone, even while its instance still exists. The handle
        // is tested first because there may be no instance, or one of another type.
        return status && status->IsShown() && !status->IsHiding() ? status : Handle<game::StatusUpgradeWindow>();
    }

    // The promotion tab on its own object (its content), five tier icons "p0" .. "p4".
    Handle<game::JournalPromoTab> BuildPromoTab() {
        auto object = platform::GameObject::Create("Promo", platform::TransformKind::Rect);
        // Inactive until all fields are set, so the tab wakes up with its labels, slider and
        // buttons in place. A field added to the tab must be filled before the activation at the
        // end.
        object->SetActive(false);
        auto tab = object->AddComponent<game::JournalPromoTab>();
        tab->Tab = object;
        tab->tabButton = ButtonIn(object, "TabButton");
        // The number in the name is the index in the list, so "p3" on the icon means that entry 3
        // was chosen.
        for (int i = 0; i < 5; ++i) tab->_promos.push_back(NamedSprite("p" + std::to_string(i)));
        tab->_promoSlider = Child(object, "Slider")->AddComponent<platform::Slider>();
        // The slider rounds to whole numbers, so a value set in code or by a drag ends on a full
        // step.
        tab->_promoSlider->set_wholeNumbers(true);
        tab->_promoIcon = Child(object, "Icon")->AddComponent<platform::Image>();
        tab->_rateLabel = Label(object, "Rate");
        tab->_statusLabel = Label(object, "Status");
        tab->_maxStatusLabel = Label(object, "MaxStatus");
        tab->_nextStatusLabel = Label(object, "NextStatus");
        tab->_priceLabel = Label(object, "Price");
        tab->_scoreLabel = Label(object, "Score");
        tab->_purchaseButton = ButtonIn(object, "Purchase");
        tab->_progressBar = Child(object, "Bar")->AddComponent<platform::Image>();
        object->SetActive(true);
        return tab;
    }

    // First among the members, so it starts before the others are built and is destroyed after
    // them.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    testkit::FakeJournal journal;
    Handle<game::WindowsController> controller;
    Ref<RecordingAnalytics> analytics;
};

}  // namespace journaltest
