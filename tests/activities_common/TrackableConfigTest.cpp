// The activities' saved state and its "/Events" file: the fresh record, missing, broken and
// partial files, the file's layout, a save read back after a restart, the lazy load; and the
// photo feed's subscriber thresholds and texts.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ui/config/SubscriptionsConfig.h"
#include "activities_common/TrackableConfig.h"
#include "activities/offers/OffersHelper.h"
#include "core/Contexts.h"
#include "core/data/Paths.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace {

using game::TrackableConfig;
namespace JsonUtility = platform::JsonUtility;

// Gives the tests one save path, a writer for hand-made file contents and a record with every
// member set. Write and TrackableConfig::Save put text at Path(), and Load reads the same path, so
// a test chooses what the loader meets by what it leaves there. The runtime member is built before
// the test body and destroyed after it.
class TrackableConfigTest : public ::testing::Test {
protected:
    static std::string Path() { return game::Paths::EventsDataFilePath(); }
    static void Write(const std::string& text) { platform::File::WriteAllText(Path(), text); }

    // A record with something in every member.
    static platform::Ref<TrackableConfig> Filled() {
        // Starting from Default() matters: the lines below write straight through FindBox,
        // AvatarsData, DailyTasks, OneTimeSpawner and DecorationOrder, so those references must
        // already point at objects.
        auto config = TrackableConfig::Default();
        auto offer = platform::MakeRef<game::OfferTrackableData>();
        offer->Status = game::OfferStatus::Started;
        // A negative number far outside the 32-bit range, though still within a signed 64-bit one,
        // so a narrowed or unsigned date would not survive the round trip.
        offer->StartDate = -8585000000000000000;
        offer->Identifier = "17";
        config->Offers.Add("Welcome", offer);
        auto event = platform::MakeRef<game::EventTrackableData>();
        // This is 2^64 - 1, the largest unsigned 64-bit value. A signed 64-bit reader cannot hold
        // it and a double would round it up to 2^64, so the id proves the number is kept as
        // unsigned. It has to be set before the Add below, which takes its key from it.
        event->ID = 18446744073709551615ull;
        event->GroupID = 5;
        event->PersonalRewards.push_back({100, {}});
        event->PersonalRewards.back().Resources.elements.push_back(game::Resource(game::ResourceType::Gem, 3));
        config->Events.Add(event->ID, event);
        config->FindBox->IsClaimed = true;
        auto box = platform::MakeRef<game::BoxTrackableData>();
        box->PointID = "p1";
        box->Status = game::BoxTrackableStatus::StartedTimer;
        box->Characters = {"Bob"};
        config->FindBox->Boxes.push_back(box);
        config->AvatarsData->Avatars.Add(4, true);
        config->DailyTasks->DaysCount = 3;
        config->DailyTasks->Tasks.push_back({"t1", game::ActionType::LevelUp, "Ann", true, false});
        config->OneTimeSpawner->CurrentOrder = 2;
        config->OneTimeSpawner->CompletedList = std::vector<std::string>{"first"};
        config->DecorationOrder->WorldObject = "fountain";
        config->DecorationOrder->Price = game::Resource(game::ResourceType::Coin, 250);
        // The journal is a string that happens to hold JSON. Its quotes must be escaped inside the
        // file, and the braces must not be read as a nested object.
        config->JournalData = "{\"Ratings\":[1,2]}";
        return config;
    }

    platform::harness::TestRuntime runtime;
};

TEST_F(TrackableConfigTest, MissingBrokenAndPartialFilesGiveAUsableRecord) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
        bool logged;
    };
    // A missing file, an empty one, and absent or null members are quiet cases that end in default
    // values. Text that cannot be read as the record must also log an error; one key with no value
    // counts as that, because the two lists have to pair up.
    const Case cases[] = {
        {"missing", nullptr, false},
        {"empty", "", false},
        {"not JSON", "{\"Offers\":{\"keys\":[\"a\"", true},
        {"values missing for keys", "{\"Offers\":{\"keys\":[\"a\"],\"values\":[]}}", true},
        {"not an object", "[1,2,3]", true},
        {"members absent", "{\"JournalData\":\"x\"}", false},
        {"members null", "{\"FindBox\":null,\"OneTimeSpawner\":null,\"DecorationOrder\":null}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing first clears what the previous case wrote. A file that is not there is no error
        // for remove, so the first case passes through as well.
        std::filesystem::remove(Path());
        // The test is on the pointer, not on the text: "" is not null, so the "empty" case really
        // writes a file of zero bytes, while "missing" writes none.
        if (c.content) Write(c.content);
        // A capture made anew in the loop keeps one case's error from counting for the next.
        platform::LogCapture log;
        auto config = TrackableConfig::Load(Path());
        ASSERT_TRUE(config);
        EXPECT_EQ(config->Offers.Count(), 0);
        EXPECT_EQ(config->Events.Count(), 0);
        ASSERT_TRUE(config->FindBox && config->AvatarsData && config->DailyTasks && config->OneTimeSpawner &&
                    config->DecorationOrder);
        // The fresh order is -1 and not 0, so this tells a record with its defaults filled in from
        // one that was merely zeroed.
        EXPECT_EQ(config->OneTimeSpawner->CurrentOrder, -1);
        EXPECT_FALSE(config->FindBox->IsClaimed);
        EXPECT_TRUE(config->FindBox->Boxes.empty());
        EXPECT_TRUE(config->DailyTasks->Tasks.empty());
        EXPECT_EQ(config->DailyTasks->DaysCount, 0);
        EXPECT_TRUE(config->DecorationOrder->WorldObject.empty());
        // Comparing with the flag checks both directions: the broken files must log this message,
        // and the quiet cases must not.
        EXPECT_EQ(log.Contains(platform::LogType::Error, "Failed to parse " + Path() + "\nException:"), c.logged);
    }
}

TEST_F(TrackableConfigTest, TheFileKeepsTheMembersInOrderAndReadsBackAfterARestart) {
    auto config = TrackableConfig::Default();
    // In memory an unset journal is an empty optional, yet the text below writes it as "", so the
    // file itself does not show the difference.
    EXPECT_FALSE(config->JournalData);
    // The whole text is compared, so renaming, reordering or adding a member fails here, as does a
    // changed default such as CurrentOrder -1.
    EXPECT_EQ(JsonUtility::ToJson(*config),
              "{\"Offers\":{\"keys\":[],\"values\":[]},\"Events\":{\"keys\":[],\"values\":[]},"
              "\"FindBox\":{\"IsClaimed\":false,\"IsFirstCompleted\":false,\"Boxes\":[]},"
              "\"AvatarsData\":{\"Avatars\":{\"keys\":[],\"values\":[]}},"
              "\"DailyTasks\":{\"IsTutorialCompleted\":false,\"IsStarted\":false,\"IsRewardRecieved\":false,"
              "\"IsRemind\":false,\"DaysCount\":0,\"Tasks\":[]},"
              "\"OneTimeSpawner\":{\"IsStarted\":false,\"InCooldown\":false,\"Counter\":0,\"Last\":\"\",\"Current\":\"\","
              "\"CurrentOrder\":-1,\"HelperItems\":[],\"CompletedList\":[],\"IsTutorialCompleted\":false},"
              "\"DecorationOrder\":{\"WorldObject\":\"\",\"State\":0,\"Scene\":\"\","
              "\"Price\":{\"type\":1,\"value\":0,\"id\":\"\"}},\"JournalData\":\"\"}");

    auto filled = Filled();
    filled->Save(Path());
    const std::string written = platform::File::ReadAllText(Path());
    // The largest key must appear as a bare number with all its digits, neither quoted nor in
    // exponent form.
    EXPECT_NE(written.find("\"Events\":{\"keys\":[18446744073709551615],"), std::string::npos);
    EXPECT_NE(written.find("\"JournalData\":\"{\\\"Ratings\\\":[1,2]}\""), std::string::npos);

    // The restart stands between the save and the load, so what is compared below has come through
    // the file.
    runtime.Restart();
    auto loaded = TrackableConfig::Load(Path());
    // Writing the loaded record again must give the same text. That alone would miss a member
    // dropped from the file by the writer, since both texts would lack it; the member checks below
    // cover that.
    EXPECT_EQ(JsonUtility::ToJson(*loaded), written);
    ASSERT_TRUE(loaded->Offers.ContainsKey("Welcome"));
    EXPECT_EQ(loaded->Offers.At("Welcome")->StartDate, -8585000000000000000);
    EXPECT_EQ(loaded->Events.At(18446744073709551615ull)->PersonalRewards.at(0).MinScore, 100u);
    EXPECT_EQ(loaded->FindBox->Boxes.at(0)->Status, game::BoxTrackableStatus::StartedTimer);
    EXPECT_TRUE(loaded->AvatarsData->Avatars.At(4));
    EXPECT_EQ(loaded->DailyTasks->Tasks.at(0).Type, game::ActionType::LevelUp);
    EXPECT_EQ(loaded->OneTimeSpawner->CurrentOrder, 2);
    EXPECT_EQ(loaded->DecorationOrder->Price.value, 250);
    EXPECT_EQ(loaded->JournalData.value_or(""), "{\"Ratings\":[1,2]}");
}

TEST_F(TrackableConfigTest, TheLazyLoadReadsTheFileOnlyWhenNoneIsInMemory) {
    Filled()->Save(Path());
    game::SharedContext& shared = *game::Contexts::sharedInstance()->shared();
    game::OffersHelper::LoadTrackableConfig();
    ASSERT_TRUE(shared.hasTrackableConfig());
    // Holding the reference lets the later comparison ask whether the context still has the very
    // same object, not just an equal one.
    platform::Ref<TrackableConfig> first = shared.trackableConfig()->value;
    EXPECT_EQ(first->OneTimeSpawner->CurrentOrder, 2);

    first->OneTimeSpawner->CurrentOrder = 5;  // changed in memory, not yet saved
    // The second call must leave the record alone. Reading the file again would bring back order 2
    // and lose the unsaved 5.
    game::OffersHelper::LoadTrackableConfig();
    EXPECT_EQ(shared.trackableConfig()->value, first);
    EXPECT_EQ(shared.trackableConfig()->value->OneTimeSpawner->CurrentOrder, 5);

    // Without a file the shared context gets the fresh record.
    shared.RemoveTrackableConfig();
    // Both removals are needed to reach -1: with the record still in memory the order would stay
    // 5, and with the file still on disk it would come back as 2.
    std::filesystem::remove(Path());
    game::OffersHelper::LoadTrackableConfig();
    EXPECT_EQ(shared.trackableConfig()->value->OneTimeSpawner->CurrentOrder, -1);
}

TEST_F(TrackableConfigTest, SubscriberThresholdsAndTexts) {
    struct Case {
        std::vector<int32_t> thresholds;
        int32_t completed;
        int32_t expected;
    };
    // A threshold counts once it is equalled. With {3, 5, 10} and 5 completed, 3 and 5 are reached
    // and 10 is not, giving 2; with 2 completed the first threshold already stops the count at 0.
    const Case cases[] = {
        {{3, 5, 10}, 5, 2}, {{6}, 5, 0}, {{3, 5, 10}, 10, 3}, {{3, 5, 10}, 2, 0}, {{}, 7, 0},
        // Not ascending: counting stops at the first threshold not reached.
        {{1, 9, 2}, 5, 1},
    };
    for (const Case& c : cases) {
        game::PhotoFeed::SubscriptionsConfig config;
        config._subscriptions = c.thresholds;
        EXPECT_EQ(config.GetSubscriptionsCount(c.completed), c.expected) << c.completed;
    }

    auto& terms = game::LocalizationHelper::DefaultTermTable();
    terms.Set("characters/anna/name", "Anna");
    terms.Set("characters/anna/about", "Loves gardens");
    game::PhotoFeed::SubscriptionsConfig config;
    // Index 0 has a name and a description with terms set for both. Index 1 has a name token
    // without a term and lies past the end of the one-entry description list.
    config._tokenNames = {"characters/anna/name", "characters/bob"};
    config._tokenDescriptions = {"characters/anna/about"};
    // The outputs start with leftover text, so GetTexts has to overwrite them even when it finds
    // nothing to put there.
    std::string key = "stale", name = "stale", description = "stale";
    config.GetTexts(0, key, name, description);
    // The key is the name token without its leading "characters/", and the rest keeps its slash:
    // "characters/anna/name" becomes "anna/name".
    EXPECT_EQ(key, "anna/name");
    EXPECT_EQ(name, "Anna");
    EXPECT_EQ(description, "Loves gardens");
    config.GetTexts(1, key, name, description);  // no texts for it, and no description
    EXPECT_EQ(key, "bob");
    EXPECT_EQ(name, "");
    EXPECT_EQ(description, "");
    // One past the last of the two names, and a negative id: both must clear the three outputs
    // instead of indexing the lists.
    for (int32_t id : {2, -1}) {
        key = name = description = "stale";
        config.GetTexts(id, key, name, description);
        EXPECT_EQ(key + name + description, "") << id;
    }

    game::SubscriptionsData data;
    data.GainedRewards = {true, false};
    EXPECT_EQ(JsonUtility::ToJson(data), "{\"GainedRewards\":[true,false]}");
    EXPECT_EQ(game::SubscriptionsData::Key, "SubscriptionsData");
}

}  // namespace
