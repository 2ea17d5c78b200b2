// Target counters and the panel: the panel's pop-in one counter after the other, the lose
// line's colour tags and marks, one bounce at a time, and the last completed counter sending
// the match-3 rule to its target check. Sessions with a missing goal or counter template.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "board/contents/ContentPool.h"
#include "content/board/SampleObstacles.h"
#include "match3/goals/TargetPanel.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/TestFolder.h"
#include "platform/loop/Time.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphics.h"
#include "tests/match3/goals/GoalsFixture.h"

namespace goals_test {
namespace {

using game::ItemColor;

// Drives target counters through goals built by the scene's helpers and checks their numbers,
// pictures and clips, and the effect on the match-3 rule. Collected chips come in through the
// prepare-to-destroy event, the goals take them off their counts, and the counters show what is
// left. Growth, bounces and flights need the loop to be stepped, while a goal without a flight
// counts inside the collecting call. The goals live in the current session, so a panel is made
// after the goals it has to show.
class Counters : public GoalScene {};

TEST_F(Counters, FourCountersOfThreeGoalsPopInEightyMillisecondsApart) {
    MakeGoal<game::StoneGoal>(Entry({{"count", 2}}));
    MakeGoal<game::SimpleChipGoal>(Entry({{"count", 3}, {"count_0", 2}, {"count_2", 4}}));
    MakeGoal<game::StoneGoal>(Entry({{"count", 5}}));
    auto panel = game::samples::MakeTargetPanel();
    // One counter for each stone goal and one for each count_N entry of the colour goal make 1 + 2
    // + 1 = 4. The loops below index up to 3, so any other number has to stop the test here.
    ASSERT_EQ(panel->Counters.size(), 4u);
    // Minus one marks a counter that has not grown yet, so its growth time is written once and
    // later frames leave it alone.
    std::vector<float> firstGrowth(4, -1.0f);
    const float start = platform::Time::unscaledTime();
    float frame = 0.0f;
    for (int f = 1; f <= 60; ++f) {
        const float before = platform::Time::unscaledTime();
        StepFixed(1);
        frame = platform::Time::unscaledTime() - before;
        for (size_t i = 0; i < 4; ++i)
            if (firstGrowth[i] < 0.0f && panel->Counters[i]->transform()->localScale().x > 0.0f)
                firstGrowth[i] = platform::Time::unscaledTime() - start;
    }
    // The first counter waits 0.12 s and each later one 0.08 s more, so the fourth starts at 0.12
    // + 3 * 0.08 = 0.36 s. The spacing runs on across goals and does not start again at each.
    const float expected[] = {0.12f, 0.20f, 0.28f, 0.36f};
    for (size_t i = 0; i < 4; ++i) {
        // Growth shows on the first frame past the delay.
        EXPECT_GT(firstGrowth[i], expected[i]) << i;
        EXPECT_LE(firstGrowth[i], expected[i] + frame + 1e-4f) << i;
        const platform::Vector3 scale = panel->Counters[i]->transform()->localScale();
        EXPECT_FLOAT_EQ(scale.x, 1.0f) << i;
        EXPECT_EQ(panel->Counters[i]->transform()->parent(), panel->Root.Get()) << i;
    }
    // The next level start rebuilds them, replacing the counters rather than adding to them.
    game::Project::OnLevelStart().Invoke(rule.Get());
    StepFixed(1);
    EXPECT_EQ(panel->Counters.size(), 4u);
    // Counters left from before the rebuild would show up as extra children of the root or extra
    // entries in the colour goal's own list.
    EXPECT_EQ(panel->Root->childCount(), 4);
    EXPECT_EQ(dynamic_cast<game::ALevelGoal&>(*Session()->Goals[1]).Counters().size(), 2u);
}

TEST_F(Counters, TheLoseLineIsGreenWithTheCompleteMarkOrRedWithTheMarkLeft) {
    auto counter =
        platform::Object::Instantiate(platform::Content::GetTemplate(game::samples::TargetCounterName)
                                          ->GetComponent<game::TargetCounter>());
    auto mark = counter->targetLoseElement->checkMark->GetComponent<platform::Image>();
    struct Case {
        // Without a value the line is red as for false, but the mark keeps the picture it had.
        std::optional<bool> completed;
        const char* line;
        platform::Ref<platform::Sprite> mark;
    };
    const platform::Ref<platform::Sprite> before = platform::Sprite::Named("before");
    const Case cases[] = {
        {true, "<color=#0EB705>4/7</color>", counter->CompleteMarkImage},
        {false, "<color=red>4/7</color>", counter->CrossMarkImage},
        {std::nullopt, "<color=red>4/7</color>", before},
    };
    for (const Case& c : cases) {
        // Reset for every case, so a mark set by the previous one cannot pass for an untouched
        // picture.
        mark->sprite = before;
        // The arguments are what is left and the target: with 3 left of 7 the lose line reads 7 -
        // 3 = 4 of 7, while the win line shows the 3 itself.
        counter->ShowValue(3, 7, c.completed);
        EXPECT_EQ(counter->targetLoseElement->counter->text(), c.line);
        EXPECT_EQ(mark->sprite, c.mark) << c.line;
        EXPECT_EQ(counter->WinElements()->counter->text(), "3");
    }
    // Here the first number is printed as given, with no subtraction, and the colour tag wraps
    // that number alone.
    counter->ShowDoubleValue(2, 5, true);
    EXPECT_EQ(counter->targetLoseElement->counter->text(), "<color=green>2</color>/5");
}

TEST_F(Counters, TwoLandingsWithinABounceBounceOnce) {
    auto counter =
        platform::Object::Instantiate(platform::Content::GetTemplate(game::samples::TargetCounterName)
                                          ->GetComponent<game::TargetCounter>());
    int clips = 0;
    // Counts into a local by reference, so it may stay subscribed no longer than this test body
    // runs.
    platform::Delegate<void(platform::AudioClip*)> counting = [&](platform::AudioClip*) { ++clips; };
    game::Project::SoundClipCall() += counting;
    platform::Transform& image = *counter->ImageOfTarget->transform();
    float peak = 0.0f;
    counter->PlayBounceEffect();
    for (int f = 0; f < 12; ++f) {
        StepFixed(1);
        peak = std::max(peak, image.localScale().x);
        // The second landing at 0.1 s, while the bounce runs.
        if (f == 5) counter->PlayBounceEffect();
    }
    // One clip for two calls means the second was ignored while the first bounce ran, and the
    // scale back at 1 means it did not prolong the bounce.
    EXPECT_EQ(clips, 1);
    EXPECT_NEAR(peak, 1.15f, 0.01f);
    EXPECT_FLOAT_EQ(image.localScale().x, 1.0f);
    StepFixed(2);
    ASSERT_FALSE(counter->IsBouncing());
    counter->PlayBounceEffect();
    EXPECT_EQ(clips, 2);
    game::Project::SoundClipCall() -= counting;
}

TEST_F(Counters, TheLastCompletedCounterSendsTheRuleToItsTargetCheck) {
    // Without a flight template a collected chip counts within the Collect call, so the mode can
    // be checked with no step in between.
    auto* first = MakeGoal<game::StoneGoal>(Entry({{"count", 1}}), false);
    auto* second = MakeGoal<game::SimpleChipGoal>(Entry({{"count", 1}, {"count_0", 1}}), false);
    Show(*first);
    Show(*second);
    rule->set_Mode(game::PlayingMode::Wait);
    Collect(Chip(0, 0, ItemColor::Blue));
    // The stone goal counts the blue chip, the colour goal does not.
    EXPECT_TRUE(first->IsComplete());
    EXPECT_EQ(rule->Mode(), game::PlayingMode::Wait);
    // Colour 0 is red, so this chip meets count_0 = 1 and completes the last open goal.
    Collect(Chip(1, 0, ItemColor::Red));
    EXPECT_EQ(rule->Mode(), game::PlayingMode::TargetChecking);
}

TEST_F(Counters, AGoalWithoutACounterTemplateStillCountsAndShowsNothing) {
    auto* goal = MakeGoal<game::SimpleChipGoal>(Entry({{"count", 1}, {"count_0", 2}}), true, false);
    auto panel = game::samples::MakeTargetPanel();
    EXPECT_TRUE(panel->Counters.empty());
    Collect(Chip(0, 0, ItemColor::Red));
    Collect(Chip(1, 0, ItemColor::Red));
    // Two reds in the air already cover the target of 2, so the goal is complete before either
    // lands. The remaining number reaches 0 after six steps, which take both flights past their
    // fourth frame.
    EXPECT_TRUE(goal->IsComplete());
    StepFixed(6);
    EXPECT_EQ(game::ColorCollectionGoal::Get(goal->ColorTarget, ItemColor::Red), 0);
}

TEST_F(Counters, SessionGoalsAndTheirCountersSkipAndLogAMissingTemplate) {
    // Sessions read the developer time from the stored preferences.
    const auto prefsFolder = test_support::FreshTestFolder("match3_goals_prefs");
    // The folder has to be chosen before CreateSession reads from it.
    platform::PlayerPrefs::Use(prefsFolder.string());
    auto session =
        registry->SessionAssistant->CreateSession(false, 1, platform::MakeRef<game::LevelDesign>());
    session->Design->goals.emplace();
    auto colours = platform::MakeRef<game::LevelGoalInfo>(std::string(game::samples::ColorGoalName));
    colours->Item("count")->set_Int(3);
    colours->Item("count_0")->set_Int(4);
    colours->Item("count_2")->set_Int(6);
    // The unknown name goes in first, so the colour goal behind it shows that a failed entry is
    // skipped and does not end the loop.
    session->Design->goals->push_back(platform::MakeRef<game::LevelGoalInfo>("NoSuchGoal"));
    session->Design->goals->push_back(colours);
    {
        platform::LogCapture log;
        session->AddGoals();
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "NoSuchGoal"));
    }
    ASSERT_EQ(session->Goals.size(), 1u);
    EXPECT_FALSE(session->Goals[0]->IsComplete());
    // A new capture, opened after the first has closed, ties the next message to GetGoals and not
    // to AddGoals.
    platform::LogCapture log;
    auto placements = session->GetGoals();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Goal prefab cann't found"));
    // count_0 and count_2 give one placement each and the missing goal gives none.
    ASSERT_EQ(placements.size(), 2u);
    auto* shown = placements[0]->GetComponent<game::TargetCounterColor>().Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Color(), ItemColor::Red);
    EXPECT_EQ(shown->WinElements()->counter->text(), "4");
    EXPECT_EQ(shown->Mode(), pool->GetPrefab<game::ALevelGoal>(game::samples::ColorGoalName));
}

TEST_F(Counters, TheSampleDesignsNameGoalTemplatesThatExistWithTheirCounts) {
    struct Case {
        const char* file;
        std::vector<std::pair<std::string, int>> goals;  // template, "count"
    };
    const Case cases[] = {
        {"Match3Sample.json", {{"ColorGoal", 3}}},
        {"m3-blockers.json", {{"BoxGoal", 3}, {"ChainsGoal", 2}, {"GlassGoal", 2}}},
    };
    for (const Case& c : cases) {
        std::ifstream in(std::string(GOALS_TEST_SOURCE_DIR) + "/content/levels/" + c.file);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto design = game::LevelDesign::Load(json);
        ASSERT_TRUE(design && design->goals) << c.file;
        ASSERT_EQ(design->goals->size(), c.goals.size()) << c.file;
        for (size_t i = 0; i < c.goals.size(); ++i) {
            auto& info = *(*design->goals)[i];
            EXPECT_EQ(info.PrefabName, c.goals[i].first);
            EXPECT_EQ(info.Item("count")->Int(), c.goals[i].second) << info.PrefabName;
            auto* goal = pool->GetPrefab<game::ALevelGoal>(info.PrefabName);
            ASSERT_NE(goal, nullptr) << info.PrefabName;
            // Goals still count without a counter or a flight, so a template that lost one would
            // not fail by itself.
            EXPECT_NE(goal->GetCounterPrefab(), nullptr) << info.PrefabName;
            EXPECT_NE(goal->collectionEffect, nullptr) << info.PrefabName;
        }
    }
    // The sample level's colour goal: red and blue, eight each.
    auto* colours = pool->GetPrefab<game::SimpleChipGoal>(game::samples::ColorGoalName);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->target.Get(), pool->GetPrefab<game::ASlotContent>(game::samples::SimpleChipName));
}

}  // namespace
}  // namespace goals_test
