// The head of a shop block: the title term, the time left against the server's time, the two
// ways the timer stays hidden, and the early refresh paid in gems or refused with the no-gems
// window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/shop/ShopWindowController.h"
#include "content/shop/SampleShop.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ShopBlock.h"
#include "merge_ui/shop/ShopBlockHeader.h"
#include "merge_ui/shop/ShopBlockTimerButton.h"
#include "platform/harness/TestRuntime.h"
#include "platform/l10n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"

namespace {

using game::ShopBlockTimer;
using game::ShopBlockUpdateType;
using platform::DateTime;
using platform::Handle;
using platform::TimeSpan;

// The text is days, hours, minutes and seconds, with the day part and its dot written just when a
// whole day is left.
TEST(ShopBlockTimerText, ReadsHoursMinutesSecondsWithDaysAndSign) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // 29 hours carry into the day part: one day takes 24 and leaves 5, hence "1.05:00:00".
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4), "1.02:03:04"},
        {TimeSpan(0, 0, 59), "00:00:59"},
        {TimeSpan::FromHours(29), "1.05:00:00"},
        {TimeSpan(0, 0, -5), "-00:00:05"},
        // Parts of a second are cut off, not rounded.
        {TimeSpan::FromMilliseconds(59'700), "00:00:59"},
        {TimeSpan::Zero(), "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShopBlockTimer::FormatTimeLeft(c.left), c.text) << c.text;
}

// A header built as the templates build it: a title and a timer button with its labels.
class ShopHeader : public ::testing::Test {
protected:
    // The widgets are wired by hand in place of a template. The block is installed in the contexts
    // before the header exists, and the recorded sounds are cleared last, so a test sees just the
    // sounds of its own steps.
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        contexts->playerData()->Init();
        block = game::samples::MakeSaleBlock();
        game::samples::InstallShop(*contexts, {block});
        auto root = platform::GameObject::Create("Header", platform::TransformKind::Rect);
        header = root->AddComponent<game::ShopBlockHeader>();
        auto title = Child(root, "Title")->AddComponent<platform::TextLabel>();
        header->blockTitle = title->gameObject()->AddComponent<platform::Localize>();
        auto timerObject = Child(root, "Timer");
        timer = timerObject->AddComponent<game::ShopBlockTimerButton>();
        timer->shopBlockTimer = timerObject->AddComponent<platform::Button>();
        timer->timerCounter = Child(timerObject, "TimeLeft")->AddComponent<platform::TextLabel>();
        timer->updateCostText = Child(timerObject, "Cost")->AddComponent<platform::TextLabel>();
        header->timerButton = timer;
        audio.Clear();
    }

    static Handle<platform::GameObject> Child(const Handle<platform::GameObject>& parent, std::string name) {
        auto object = platform::GameObject::Create(std::move(name), platform::TransformKind::Rect);
        object->transform()->SetParent(parent->transform(), false);
        return object;
    }
    // Edits a copy of the block's data and puts it back, so the title and the price keep their
    // sample values. The tests call Initialize afterwards to make the header read the new
    // schedule.
    void SetUpdate(ShopBlockUpdateType type, int hour, int minutes, bool hidden = false) {
        game::ShopBlockData data = block->Data();
        data.UpdateData.Type = type;
        data.UpdateData.Hour = hour;
        data.UpdateData.Minutes = minutes;
        data.UpdateData.IsHidden = hidden;
        block->set_Data(data);
    }
    bool TimerShown() const { return timer->gameObject()->activeSelf(); }
    std::string TimeLeft() const { return timer->timerCounter->text(); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::samples::SampleShopBlock> block;
    Handle<game::ShopBlockHeader> header;
    Handle<game::ShopBlockTimerButton> timer;
};

TEST_F(ShopHeader, ShowsTheTitleAndTheTimeLeftThenFollowsTheBlocksTimer) {
    const DateTime now = DateTime::UtcNow();
    // A daily refresh two hours from now (or from tomorrow when that has passed).
    const DateTime refresh = now + TimeSpan::FromHours(2);
    // Just the hour and minute go into the schedule and the seconds are dropped, so the time left
    // may be up to a minute short of two hours. The expected date is therefore asked of the
    // block's data.
    SetUpdate(ShopBlockUpdateType::Date, refresh.Hour(), refresh.Minute());
    header->Initialize(*block);

    EXPECT_EQ(header->blockTitle->Term, "gui/shop_block_sale");
    ASSERT_TRUE(TimerShown());
    DateTime expected;
    ASSERT_TRUE(block->Data().UpdateData.TryGetUpdateDate(expected));
    EXPECT_EQ(TimeLeft(), ShopBlockTimer::FormatTimeLeft(expected - DateTime::UtcNow()));
    EXPECT_EQ(timer->updateCostText->text(), "20") << "the early refresh price";

    // The text is cut to whole seconds, so an exact 59 needs the clock to stand still between this
    // reading and the header's: one millisecond later it would read 00:00:58.
    block->SignalTimerUpdate(DateTime::UtcNow() + TimeSpan(0, 0, 59));
    EXPECT_EQ(TimeLeft(), "00:00:59");
    block->SignalTimerUpdate(DateTime::UtcNow() - TimeSpan(0, 0, 3));
    EXPECT_EQ(TimeLeft(), "-00:00:03") << "a refresh time already passed";

    // A second Initialize follows the timer once, not twice over.
    header->Initialize(*block);
    // Blanked so that the text checked next must come from the signal and not from the Initialize
    // just before.
    timer->timerCounter->SetText("");
    // With four arguments the first is days; the three-argument form used above starts at hours.
    block->SignalTimerUpdate(DateTime::UtcNow() + TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(TimeLeft(), "1.00:00:00");
}

TEST_F(ShopHeader, TheTimerHidesWithoutARefreshTimeAndWhenMarkedHidden) {
    // No schedule, and a schedule without a next refresh today.
    for (ShopBlockUpdateType type : {ShopBlockUpdateType::None, ShopBlockUpdateType::Period}) {
        SetUpdate(type, 0, 0);
        // Switched on before each pass, so a hidden timer is the work of this Initialize and not
        // left over from the pass before.
        timer->gameObject()->SetActive(true);
        header->Initialize(*block);
        EXPECT_FALSE(TimerShown()) << static_cast<int>(type);
    }

    // Hidden on purpose: the timer stays away, though its button's clicks stay subscribed, once.
    SetUpdate(ShopBlockUpdateType::Date, 0, 0, true);
    // With the two calls in the loop this header has been initialised four times by the end, yet
    // one listener may remain; more would charge for several refreshes on one press.
    header->Initialize(*block);
    header->Initialize(*block);
    EXPECT_FALSE(TimerShown()) << "IsHidden";
    EXPECT_EQ(timer->shopBlockTimer->onClick.GetListenerCount(), 1);
}

TEST_F(ShopHeader, AnEarlyRefreshIsPaidInGemsOrOpensTheNoGemsWindow) {
    SetUpdate(ShopBlockUpdateType::Date, 0, 0);
    header->Initialize(*block);
    int renewed = 0;
    // Counts the renewals the block announces; a paid refresh must cause exactly one.
    auto sub = block->BlockContentUpdateObservable().Subscribe([&renewed](const platform::Unit&) { ++renewed; });
    // The request list is static and may hold entries from earlier tests, so its growth is
    // compared and not its size.
    const size_t noGemsBefore = game::ShopWindowController::NoGemsRequests().size();

    // 25 gems pay for one refresh at 20 and leave 5, too few for the second press.
    contexts->playerData()->ReplaceGems(25);
    timer->shopBlockTimer->Press();
    EXPECT_EQ(contexts->playerData()->gems()->value, 5) << "20 gems for the refresh";
    EXPECT_EQ(renewed, 1);
    EXPECT_EQ(block->timerRestarts, 1);
    EXPECT_EQ(game::ShopWindowController::NoGemsRequests().size(), noGemsBefore);

    timer->shopBlockTimer->Press();
    EXPECT_EQ(contexts->playerData()->gems()->value, 5) << "refused: nothing spent";
    EXPECT_EQ(renewed, 1);
    // Stops the test here on a mismatch, since back() on an empty list is undefined.
    ASSERT_EQ(game::ShopWindowController::NoGemsRequests().size(), noGemsBefore + 1);
    EXPECT_EQ(game::ShopWindowController::NoGemsRequests().back(), 20) << "the refresh price";
    // The refused press clicks too, so the sound does not depend on the payment.
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"click", "click"}));
    // The block is a fixture member and outlives this body, while the callback refers to the local
    // counter, so the subscription has to end here.
    sub->Dispose();
}

}  // namespace
