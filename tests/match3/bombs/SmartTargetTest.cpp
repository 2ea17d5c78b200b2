// The target choice of single-slot strikes on a small live field: which slots it may pick and
// which it rates best, the seeded tie break, several instances, the points of plain chips and
// carpet, what the goals are told, and the rating log of developer builds.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/board/SampleObstacles.h"
#include "features/topology/PassThrough.h"
#include "features/topology/Teleport.h"
#include "features/obstacles/Carpet.h"
#include "features/obstacles/CarpetGoal.h"
#include "features/obstacles/Crypt.h"
#include "features/obstacles/Curtain.h"
#include "features/obstacles/JarOfJam.h"
#include "match3/ALevelGoal.h"
#include "match3/bombs/SmartTargetSelector.h"
#include "match3/goals/EscapeChip.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace {

using game::ItemColor;
using game::SmartTargetSelector;
using platform::GameObject;
using platform::Vector2Int;

// A goal that collects stones; it would be completed by any of them.
class StoneGoal : public game::ALevelGoal {
public:
    bool CanCollectIt(game::ASlotContent* content) override {
        return dynamic_cast<game::StoneChip*>(content);
    }
    bool CanCompleteNow(game::ASlotContent* content) override { return CanCollectIt(content); }
};

// A goal that collects jars of jam.
class JarGoal : public game::ALevelGoal {
public:
    bool CanCollectIt(game::ASlotContent* content) override { return dynamic_cast<game::JarOfJam*>(content); }
};

class EveryContentPassThroughGoal : public game::PassThroughGoal {
public:
    bool CanCompleteNow(game::ASlotContent*) override { return true; }
};

class FixedCarpetGoal : public game::CarpetGoal {
public:
    int32_t EveluateSlot(game::Slot*) override { return 100; }
};

class EscapeChipWithEscapist : public game::EscapeChip {
public:
    bool HasEscapist() const override { return true; }
};

class SmartTargets : public blast_test::BlastField {
protected:
    void SetUp() override {
        BlastField::SetUp();
        selector = GameObject::Create("Airplane")->AddComponent<SmartTargetSelector>();
        game::ConsequentRandom::Init(7);
    }
    void TearDown() override {
        platform::Application::set_isEditor(false);
        BlastField::TearDown();
    }

    game::SessionInfo& Session() { return *registry->SessionAssistant->CurrentSession(); }
    void Generate(std::vector<ItemColor> colors) {
        auto design = platform::MakeRef<game::LevelDesign>();
        design->colorsToGenerate = std::move(colors);
        Session().Design = design;
    }
    template <class G>
    G* AddGoal(const char* name) {
        auto goal = GameObject::Create(name)->AddComponent<G>();
        Session().Goals.emplace_back(goal);
        return goal.Get();
    }
    // A cover of the sample kind (not a curtain) over the slot.
    void Cover(int x, int y) { CoverAt(x, y); }
    game::Curtain* CurtainAt(int x, int y) {
        auto* curtain = Make<game::Curtain>(game::samples::CurtainName, "curtain");
        curtain->Setup(SlotAt(x, y), {1, 1});
        return curtain;
    }
    void Claim(int x, int y) { SlotAt(x, y)->Chip()->set_TargetedBy("RiddleBomb"); }
    // Every slot that holds something, covered by the sample cover: nothing left to rate.
    void CoverEverything() {
        for (game::Slot* slot : Manager().GetAll())
            if (slot->CurrentContent()) CoverAt(slot->X(), slot->Y());
    }
    game::Carpet* CarpetAt(int x, int y) {
        auto carpet = GameObject::Create("Carpet")->AddComponent<game::Carpet>();
        carpet->Setup(SlotAt(x, y), {1, 1});
        return carpet.Get();
    }
    static std::string Text(game::Slot* slot) {
        return slot ? "(" + std::to_string(slot->X()) + ", " + std::to_string(slot->Y()) + ")" : "none";
    }
    std::vector<Vector2Int> Marked() {
        std::vector<Vector2Int> marked;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->IsSelectedAsSmartTarget) marked.push_back(slot->Coord());
        return Sorted(marked);
    }

    platform::Handle<SmartTargetSelector> selector;
};

struct ChoiceCase {
    const char* name;
    std::vector<std::string> rows;
    std::function<void()> arrange;
    // The own slot of the striker, or none.
    std::optional<Vector2Int> own;
    // The slots the choice may fall on; empty: no target.
    std::set<std::pair<int, int>> allowed;
};

// Digits are stones (20 points + 1 a layer), letters plain chips (5 points), '.' empty slots.
TEST_F(SmartTargets, ChoosesAmongTheBestOpenSlotsOnly) {
    const std::vector<ChoiceCase> cases = {
        {"the best rated slot", {"R2G", "GBR"}, nullptr, std::nullopt, {{1, 1}}},
        {"the own slot is never chosen", {"R2G", "GB3"}, nullptr, Vector2Int{2, 0}, {{1, 1}}},
        {"a stone under a cover other than a curtain is passed over",
         {"R2G", "GB3"},
         [this] { Cover(1, 1); },
         std::nullopt,
         {{2, 0}}},
        {"a curtain leaves its slot open and adds its points",
         {"R2G", "GB3"},
         [this] { CurtainAt(0, 0); },
         std::nullopt,
         {{0, 0}}},
        {"a stone claimed by a riddle is passed over",
         {"R2G", "GB3"},
         [this] {
             Claim(2, 0);
             Claim(1, 1);
         },
         std::nullopt,
         {{0, 1}, {2, 1}, {0, 0}, {1, 0}}},
        {"a stone born during this move scores nothing",
         {"R2G", "GBR"},
         [this] {
             rule->MatchDate = 4;
             SlotAt(1, 1)->Chip()->BirthDate = 4;
         },
         std::nullopt,
         {{0, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}}},
        {"nothing rateable: one of the empty slots",
         {"R.G", "2.3"},
         [this] { CoverEverything(); },
         std::nullopt,
         {{1, 1}, {1, 0}}},
        {"nothing rateable and no empty slot: no target",
         {"R2G", "GB3"},
         [this] { CoverEverything(); },
         std::nullopt,
         {}},
        {"the own empty slot is no fallback",
         {"R.G", "2B3"},
         [this] { CoverEverything(); },
         Vector2Int{1, 1},
         {}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        DrawField(c.rows);
        if (c.arrange) c.arrange();
        game::Slot* own = c.own ? SlotAt(c.own->x, c.own->y) : nullptr;
        game::Slot* chosen = selector->GetTarget(own, false);
        if (c.allowed.empty()) {
            EXPECT_EQ(chosen, nullptr) << Text(chosen);
            EXPECT_TRUE(Marked().empty());
            continue;
        }
        ASSERT_NE(chosen, nullptr);
        EXPECT_TRUE(c.allowed.contains({chosen->X(), chosen->Y()})) << Text(chosen);
        EXPECT_EQ(Marked(), std::vector<Vector2Int>{chosen->Coord()});
    }
}

// Equal top scores are split by exactly one draw of the logic random: the same seed gives the
// same slot, and over several seeds each of the tied slots comes up.
TEST_F(SmartTargets, BreaksTiesWithOneSeededDraw) {
    DrawField({"2R2", "GBR"});
    int draws = 0;
    platform::Delegate<void(double)> count = [&](double) { ++draws; };
    game::ConsequentRandom::ValueGenerated() += count;
    std::set<std::pair<int, int>> seen;
    for (int seed = 1; seed <= 12; ++seed) {
        std::vector<std::pair<int, int>> picks;
        for (int replay = 0; replay < 2; ++replay) {
            game::ConsequentRandom::Init(seed);
            draws = 0;
            game::Slot* chosen = selector->GetTarget(nullptr, false);
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(draws, 1);
            picks.emplace_back(chosen->X(), chosen->Y());
            chosen->IsSelectedAsSmartTarget = false;
        }
        EXPECT_EQ(picks[0], picks[1]) << "seed " << seed;
        seen.insert(picks[0]);
    }
    game::ConsequentRandom::ValueGenerated() -= count;
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 1}, {2, 1}}));
}

// Two rateable slots asked for five: both, then one pick from the fallback (an empty slot, or
// none when there is none), and the list stops there.
TEST_F(SmartTargets, SeveralInstancesStopOnceNothingIsRated) {
    for (const bool withEmpty : {true, false}) {
        SCOPED_TRACE(withEmpty ? "with an empty slot" : "without an empty slot");
        TearDown();
        SetUp();
        DrawField(withEmpty ? std::vector<std::string>{"R2G", "G.3"}
                            : std::vector<std::string>{"R2G", "GB3"});
        CoverAt(0, 1);
        CoverAt(2, 1);
        CoverAt(0, 0);
        if (!withEmpty) CoverAt(1, 0);

        const auto& targets = selector->GetTargetsForMultipleInstances(nullptr, 5);
        ASSERT_EQ(targets.size(), 3u);
        ASSERT_TRUE(targets[0] && targets[1]);
        EXPECT_EQ(Sorted({targets[0]->Coord(), targets[1]->Coord()}), Sorted({{1, 1}, {2, 0}}));
        if (withEmpty) {
            ASSERT_TRUE(targets[2]);
            EXPECT_EQ(targets[2]->Coord(), (Vector2Int{1, 0}));
        } else {
            EXPECT_FALSE(targets[2]);
        }
        EXPECT_EQ(SmartTargetSelector::Max(selector->EvaluatedSlots()), std::numeric_limits<int32_t>::min());
    }
}

// The picked stone completes a goal: that goal is told, and it no longer adds its points to the
// other stone, so the second strike goes for the wooden box; a pass-through goal is never told.
TEST_F(SmartTargets, TellsTheGoalsAndSkipsThoseAlreadyReached) {
    DrawField({"2RW", "GB2"});
    auto* box = Make<game::ASlotContent>(game::samples::WoodenBoxName, "box");
    SlotAt(2, 1)->Chip()->DestroyImmediately(game::HitReason::Unknown);
    box->Setup(SlotAt(2, 1), {1, 1});
    auto* stones = AddGoal<StoneGoal>("StoneGoal");
    auto* passThrough = AddGoal<EveryContentPassThroughGoal>("PassThroughGoal");

    game::Slot* first = selector->GetTarget(nullptr, false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(dynamic_cast<game::StoneChip*>(first->Chip())) << Text(first);
    EXPECT_TRUE(stones->WillBeReachedOnThisTurn(nullptr));
    EXPECT_FALSE(passThrough->WillBeReachedOnThisTurn(nullptr));

    game::Slot* second = selector->GetTarget(nullptr, false);
    EXPECT_EQ(second, SlotAt(2, 1)) << Text(second);
}

// Points of single contents, by template name and the features that want them.
TEST_F(SmartTargets, RatesContentsByNameColourAndLayers) {
    DrawField({"RG2"});
    Generate({ItemColor::Green, ItemColor::Blue});
    game::ASlotContent* red = SlotAt(0, 0)->Chip();
    game::ASlotContent* green = SlotAt(1, 0)->Chip();
    game::ASlotContent* stone = SlotAt(2, 0)->Chip();
    auto escape = GameObject::Create("EscapeChip")->AddComponent<EscapeChipWithEscapist>();

    EXPECT_EQ(selector->ContentValue({1, 0}, green), 5);
    EXPECT_EQ(selector->ContentValue({0, 0}, red), 5 + 10) << "a colour no longer generated";
    auto* blueCrypt = GameObject::Create("Crypt")->AddComponent<game::CryptCover>().Get();
    blueCrypt->set_Color(ItemColor::Blue);
    game::CryptExtension::AddCrypt(blueCrypt);
    EXPECT_EQ(selector->ContentValue({0, 0}, red), 5 + 10) << "a crypt of another colour";
    auto* redCrypt = GameObject::Create("Crypt")->AddComponent<game::CryptCover>().Get();
    redCrypt->set_Color(ItemColor::Red);
    game::CryptExtension::AddCrypt(redCrypt);
    EXPECT_EQ(selector->ContentValue({0, 0}, red), 5 + 10 + 40) << "a crypt of its colour";
    EXPECT_EQ(selector->ContentValue({2, 0}, stone), 20 + 2) << "a point a layer";
    EXPECT_EQ(selector->ContentValue({0, 0}, escape.Get()), 30 + 10) << "an escape chip holding its escapist";

    platform::LogCapture log;
    EXPECT_EQ(selector->GoalValue({0, 0}, escape.Get()), 0) << "a content in no slot";
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Content has no slot! EscapeChip_")) << log.Dump();
}

// A plain chip of a colour an open jar waits for is worth more, and more again when a goal
// collects jars; the jar itself is rated for no goal.
TEST_F(SmartTargets, RatesChipsOfAColourAJarWaitsFor) {
    DrawField({"RG.."});
    Generate({ItemColor::Red, ItemColor::Green});
    game::ASlotContent* red = SlotAt(0, 0)->Chip();
    game::ASlotContent* green = SlotAt(1, 0)->Chip();
    EXPECT_EQ(selector->ContentValue({0, 0}, red), 5) << "no jar";

    auto* jar = GameObject::Create("JarOfJam")->AddComponent<game::JarOfJam>().Get();
    jar->set_Color(ItemColor::Red);
    jar->Setup(SlotAt(2, 0), {1, 1});
    GameObject::Create("JarOfJamExtension")->AddComponent<game::JarOfJamExtension>()->TryAddJar(jar);
    EXPECT_EQ(selector->ContentValue({0, 0}, red), 5 + 15) << "a jar of its colour";
    EXPECT_EQ(selector->ContentValue({1, 0}, green), 5) << "a jar of another colour";

    AddGoal<JarGoal>("JarGoal");
    EXPECT_EQ(selector->ContentValue({0, 0}, red), 5 + 100 + 15) << "a goal collects the jar";
    EXPECT_EQ(selector->GoalValue({2, 0}, jar), 0) << "the jar itself";
}

// Both ends of a teleport are worth a strike: it frees the way through it.
TEST_F(SmartTargets, RatesBothEndsOfATeleport) {
    DrawField({"RGB", "GBR"});
    auto teleport = GameObject::Create("Teleport")->AddComponent<game::Teleport>();
    teleport->Setup(SlotAt(0, 0), {1, 1});
    teleport->target = platform::Handle<game::Slot>(SlotAt(2, 1));
    Live().Add(teleport.Get());
    EXPECT_EQ(selector->TeleportsValue({0, 0}), 20);
    EXPECT_EQ(selector->TeleportsValue({2, 1}), 20);
    EXPECT_EQ(selector->TeleportsValue({1, 0}), 0);
}

// Carpet points need a striker that stands on carpet, a target without it and a carpet goal.
TEST_F(SmartTargets, AddsCarpetPointsOnlyForAStrikerOnCarpet) {
    DrawField({"RGB", "GBR"});
    for (game::Slot* slot : Manager().GetAll())
        if (slot->Coord() != Vector2Int{1, 1}) CarpetAt(slot->X(), slot->Y());
    EXPECT_EQ(selector->CarpetValue(SlotAt(0, 0), SlotAt(1, 1)), 0) << "no carpet goal";
    AddGoal<FixedCarpetGoal>("CarpetGoal");
    auto fresh = GameObject::Create("Airplane")->AddComponent<SmartTargetSelector>();
    EXPECT_EQ(fresh->CarpetValue(nullptr, SlotAt(1, 1)), 0) << "no own slot";
    EXPECT_EQ(fresh->CarpetValue(SlotAt(0, 0), SlotAt(2, 1)), 0) << "the target has carpet already";
    EXPECT_EQ(fresh->CarpetValue(SlotAt(0, 0), SlotAt(1, 1)), 40 + 100);

    // Six plain chips of equal points: the one without carpet wins for a striker on carpet.
    EXPECT_EQ(fresh->GetTarget(SlotAt(0, 0), false), SlotAt(1, 1));
}

// Without priorities: a seeded pick among the slots a strike may take at all, each once,
// nothing rated.
TEST_F(SmartTargets, WithoutPrioritiesPicksEachOpenSlotOnce) {
    DrawField({"R2G.", "GBR."});
    Cover(0, 1);
    Claim(2, 1);
    Cover(1, 0);
    SlotAt(2, 0)->Chip()->DestroyImmediately(game::HitReason::Unknown);
    GameObject::Create("PassThroughChip")->AddComponent<game::PassThroughChip>()->Setup(SlotAt(2, 0), {1, 1});
    game::Slot* own = SlotAt(0, 0);
    std::vector<Vector2Int> picked;
    for (int i = 0; i < 5; ++i)
        if (game::Slot* chosen = selector->GetTarget(own, true)) picked.push_back(chosen->Coord());
    EXPECT_EQ(Sorted(picked), Sorted({{1, 1}, {3, 1}, {3, 0}}));
    EXPECT_TRUE(selector->EvaluatedSlots().empty());
}

// The rating log is written in developer builds only: the chosen slot's labels and total, or a
// warning when the choice was no rated slot.
TEST_F(SmartTargets, LogsTheRatingInDeveloperBuildsOnly) {
    DrawField({"R2"});
    {
        platform::LogCapture log;
        ASSERT_EQ(selector->GetTarget(nullptr, false), SlotAt(1, 0));
        EXPECT_EQ(log.Count(platform::LogType::Log) + log.Count(platform::LogType::Warning), 0) << log.Dump();
    }
    SlotAt(1, 0)->IsSelectedAsSmartTarget = false;
    platform::Application::set_isEditor(true);
    {
        platform::LogCapture log;
        ASSERT_EQ(selector->GetTarget(nullptr, false), SlotAt(1, 0));
        ASSERT_EQ(log.Count(platform::LogType::Log), 1) << log.Dump();
        const std::string text = log.Texts(platform::LogType::Log)[0];
        EXPECT_NE(text.find("Smart Target: (1, 0) - 22\n"), std::string::npos) << text;
        EXPECT_NE(text.find("StoneChip : 20\n"), std::string::npos) << text;
        EXPECT_NE(text.find("StoneChip From Layer 2: 2\n"), std::string::npos) << text;
    }
    TearDown();
    SetUp();
    platform::Application::set_isEditor(true);
    DrawField({"R."});
    Cover(0, 0);
    {
        platform::LogCapture log;
        ASSERT_EQ(selector->GetTarget(nullptr, false), SlotAt(1, 0));
        EXPECT_TRUE(log.Contains(platform::LogType::Warning, "NO DEBUG INFO FOR SMART TAREGET: (1, 0)"))
            << log.Dump();
    }
}

}  // namespace
