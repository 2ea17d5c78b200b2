// Jars of jam on a small field: which jar a destroyed plain chip goes to, turn by turn and order
// by order; a full jar leaving the map before its last flight lands; what a jar never takes; the
// next move held for every flight; and the map kept right as jars and the extension go.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "content/board/SampleJarOfJam.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/JarOfJam.h"
#include "board/contents/SimpleChip.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::ItemColor;
using game::JarOfJam;
using game::JarOfJamExtension;
using game::SimpleChip;
using platform::Vector2Int;

// A kind made from the plain chip: not jam.
class DerivedChip : public SimpleChip {};

// A coloured bomb: not jam either.
class RedBomb : public game::AChip, public game::IColored, public game::IBomb {
public:
    ItemColor Color() const override { return ItemColor::Red; }
    void set_Color(ItemColor) override {}
    bool WasPainted() const override { return false; }
    void set_WasPainted(bool) override {}
    bool ActivatesByDoubleTap() const override { return true; }
    bool ActivatesBySwap() const override { return true; }
    int32_t Potential() const override { return 1; }
    void Explode(game::HitReason) override {}
    platform::Routine Destroying() override { co_yield nullptr; }
};

class JarField : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        MakeGrid(6, 6);
        StartSession(true);
        game::ConsequentRandom::Init(11);
    }

    // A jar whose head is `head`, set up from level data; a missing order or count is left out.
    JarOfJam* Jar(Vector2Int head, ItemColor color, std::optional<int> order, std::optional<int> count) {
        auto* jar = Make<JarOfJam>(game::samples::JarOfJamName, "jar");
        jar->Setup(SlotAt(head.x, head.y), jar->RectangularSize());
        game::SlotContent info(std::string(game::samples::JarOfJamName), game::SlotContent::Type::Block);
        info.Item("color")->set_Color(color);
        if (order) info.Item("order")->set_Int(*order);
        if (count) info.Item("count")->set_Int(*count);
        jar->ApplyContentSettings(jar->Slot(), &info);
        return jar;
    }
    JarOfJamExtension* Extension() {
        auto* extension = pool->Emit<JarOfJamExtension>(
            pool->GetPrefab<JarOfJamExtension>(game::samples::JarOfJamExtensionName), false, true);
        extension->Initialize();
        extension->Setup(platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::JarOfJamExtensionName)));
        return extension;
    }
    template <class T = SimpleChip>
    T* Chip(ItemColor color) {
        auto root = platform::GameObject::Create("chip");
        T* chip = root->AddComponent<T>().Get();
        chip->set_Color(color);
        return chip;
    }
    SimpleChip* PlainChip(ItemColor color) {
        auto* chip = Make<SimpleChip>(game::samples::SimpleChipName, "plain");
        chip->set_Color(color);
        return chip;
    }
    static void Announce(game::ASlotContent* content) { game::Project::OnSlotContentPrepareToDestroy().Invoke(content); }
    // Announces a chip and names the jar whose count fell, or -1.
    int Feed(const std::vector<JarOfJam*>& jars, game::ASlotContent* chip) {
        std::vector<int> before;
        for (JarOfJam* jar : jars) before.push_back(jar->Count());
        Announce(chip);
        for (size_t i = 0; i < jars.size(); ++i)
            if (jars[i]->Count() != before[i]) return static_cast<int>(i);
        return -1;
    }
    size_t Held() const { return rule->BeforePlayerMoveContentActivity.size(); }
    static std::string Label(JarOfJam* jar) { return jar->_counter->text(); }
    static size_t Open(ItemColor color) {
        auto& jars = JarOfJamExtension::Jars();
        auto it = jars.find(color);
        return it == jars.end() ? 0 : it->second.size();
    }
    void StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) StepFixed(1);
    }
};

// Two red jars of order 1 and one of order 2, two chips each: the order-1 jars take one chip a
// turn in a drawn order; the order-2 jar starts once both are full; the seed repeats the picks.
TEST_F(JarField, OrderOneJarsTakeTurnsThenOrderTwoBegins) {
    std::map<int, std::vector<int>> picksBySeed;
    for (int seed : {1, 11, 42, 11}) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        game::ConsequentRandom::Init(seed);
        std::vector<JarOfJam*> jars = {Jar({0, 5}, ItemColor::Red, 1, 2), Jar({2, 5}, ItemColor::Red, 1, 2),
                                       Jar({4, 5}, ItemColor::Red, 2, 2)};
        Extension();
        // Each 2-by-2 jar is met in four slots and listed once.
        ASSERT_EQ(Open(ItemColor::Red), 3u);
        std::vector<int> picks;
        for (int n = 0; n < 6; ++n) picks.push_back(Feed(jars, PlainChip(ItemColor::Red)));
        for (int turn = 0; turn < 2; ++turn) {
            std::vector<int> pair = {picks[2 * turn], picks[2 * turn + 1]};
            std::sort(pair.begin(), pair.end());
            EXPECT_EQ(pair, (std::vector<int>{0, 1})) << "turn " << turn;
        }
        EXPECT_EQ(picks[4], 2);
        EXPECT_EQ(picks[5], 2);
        // All three full: the map is dropped and the next red chip goes nowhere.
        EXPECT_TRUE(JarOfJamExtension::Jars().empty());
        EXPECT_EQ(Feed(jars, PlainChip(ItemColor::Red)), -1);
        if (picksBySeed.contains(seed)) {
            EXPECT_EQ(picksBySeed[seed], picks);
        }
        picksBySeed[seed] = picks;
        StepUntil([&] { return Held() == 0; });
        for (JarOfJam* jar : jars) EXPECT_TRUE(jar->FreeInPool || jar->IsDestroying());
    }
}

// A jar whose count reaches 0 leaves the map at once; the chips after it go to the other jar
// while its last flight is still in the air, and it breaks only when that flight lands.
TEST_F(JarField, AFullJarStopsReceivingBeforeItsLastFlightLands) {
    JarOfJam* small = Jar({0, 5}, ItemColor::Red, 1, 1);
    JarOfJam* large = Jar({2, 5}, ItemColor::Red, 1, 5);
    Extension();
    const std::vector<JarOfJam*> jars = {small, large};
    for (int n = 0; n < 2 && small->Count() > 0; ++n) Feed(jars, PlainChip(ItemColor::Red));
    ASSERT_EQ(small->Count(), 0);
    const int largeBefore = large->Count();
    ASSERT_EQ(Open(ItemColor::Red), 1u);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(Feed(jars, PlainChip(ItemColor::Red)), 1);
    EXPECT_EQ(large->Count(), largeBefore - 3);
    EXPECT_EQ(Label(small), "1") << "the label waits for the flight";
    EXPECT_FALSE(small->IsDestroying());
    StepUntil([&] { return Held() == 0; });
    EXPECT_EQ(Label(small), "0");
    EXPECT_TRUE(small->FreeInPool || small->IsDestroying());
    EXPECT_FALSE(large->FreeInPool || large->IsDestroying());
    EXPECT_EQ(Label(large), std::to_string(large->Count()));
}

// A jar with a part under a cover takes nothing and stays clear; without the cover it takes the
// next chip.
TEST_F(JarField, AJarUnderACoverTakesNothingAndStaysClear) {
    JarOfJam* jar = Jar({0, 5}, ItemColor::Red, 1, 3);
    Extension();
    const Vector2Int covered = jar->GetCoords().back();
    auto* cover = CoverAt(covered.x, covered.y);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(Feed({jar}, PlainChip(ItemColor::Red)), -1);
        EXPECT_FALSE(jar->HasReceivedItem());
    }
    EXPECT_EQ(Held(), 0u);
    EXPECT_EQ(Label(jar), "3");
    SlotAt(covered.x, covered.y)->DetachContent(cover);
    EXPECT_EQ(Feed({jar}, PlainChip(ItemColor::Red)), 0);
    EXPECT_TRUE(jar->HasReceivedItem());
}

TEST_F(JarField, OnlyPlainChipsOfAJarsColourAreCollected) {
    JarOfJam* jar = Jar({0, 5}, ItemColor::Red, 1, 3);
    Extension();
    struct Case {
        const char* name;
        game::ASlotContent* content;
    };
    const Case cases[] = {
        {"a kind derived from the plain chip", Chip<DerivedChip>(ItemColor::Red)},
        {"a red bomb", platform::GameObject::Create("bomb")->AddComponent<RedBomb>().Get()},
        {"a plain chip of a colour without jars", PlainChip(ItemColor::Green)},
        {"the jar itself", jar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Feed({jar}, c.content), -1);
        EXPECT_EQ(Held(), 0u);
    }
    EXPECT_EQ(Feed({jar}, PlainChip(ItemColor::Red)), 0);
}

// The next move waits while a flight is in the air; a pooled chip handed out again while its
// first flight flies is held once per flight, and each landing lets one go.
TEST_F(JarField, TheNextMoveWaitsForEveryFlight) {
    JarOfJam* first = Jar({0, 5}, ItemColor::Red, 1, 3);
    JarOfJam* second = Jar({2, 5}, ItemColor::Red, 1, 3);
    Extension();
    SimpleChip* chip = PlainChip(ItemColor::Red);
    Announce(chip);
    Announce(chip);
    ASSERT_EQ(first->Count(), 2);
    ASSERT_EQ(second->Count(), 2);
    ASSERT_EQ(Held(), 2u);
    EXPECT_EQ(rule->BeforePlayerMoveContentActivity.front().Get(), chip);
    for (int frame = 0; frame < 600 && Held() > 0; ++frame) {
        StepFixed(1);
        const size_t landed = (Label(first) == "2" ? 1u : 0u) + (Label(second) == "2" ? 1u : 0u);
        ASSERT_EQ(Held(), 2u - landed) << "frame " << frame;
    }
    EXPECT_EQ(Held(), 0u);
    EXPECT_EQ(Label(first), "2");
    EXPECT_EQ(Label(second), "2");
}

// The map follows the field: a jar killed while the board is prepared leaves it, disabling the
// extension empties it, and hits of any reason leave a jar as it is.
TEST_F(JarField, TheMapFollowsTheFieldAndHitsChangeNothing) {
    rule->Play(false);
    JarOfJam* kept = Jar({0, 5}, ItemColor::Red, 1, 2);
    JarOfJam* removed = Jar({2, 5}, ItemColor::Red, 1, 2);
    JarOfJam* blue = Jar({4, 5}, ItemColor::Blue, 0, 2);
    JarOfJamExtension* extension = Extension();
    ASSERT_EQ(Open(ItemColor::Red), 2u);
    removed->Kill();
    ASSERT_EQ(Open(ItemColor::Red), 1u);
    EXPECT_EQ(JarOfJamExtension::Jars()[ItemColor::Red].front().Get(), kept);
    rule->Play(true);
    for (game::HitReason reason : {game::HitReason::Explosion, game::HitReason::BoosterUse, game::HitReason::Matching}) {
        EXPECT_FALSE(blue->CanReceiveDamage(reason));
    }
    extension->gameObject()->SetActive(false);
    EXPECT_TRUE(JarOfJamExtension::Jars().empty());
    EXPECT_EQ(Feed({kept}, PlainChip(ItemColor::Red)), -1);
}

// A count below 1 is logged with the slot; such a jar takes nothing and never breaks. A missing
// order reads 0 and serves before order 1.
TEST_F(JarField, BadCountsAreLoggedAndAMissingOrderReadsZero) {
    std::vector<JarOfJam*> bad;
    int x = 0;
    for (std::optional<int> count : {std::optional<int>(0), std::optional<int>(-2), std::optional<int>()}) {
        SCOPED_TRACE(count ? std::to_string(*count) : "no count");
        platform::LogCapture log;
        bad.push_back(Jar({x, 1}, ItemColor::Yellow, 1, count));
        EXPECT_EQ(log.CountContaining(platform::LogType::Error, "JarOfJam at (" + std::to_string(x) + ", 1)"), 1)
            << log.Dump();
        x += 2;
    }
    JarOfJam* unordered = Jar({0, 5}, ItemColor::Green, std::nullopt, 1);
    JarOfJam* ordered = Jar({2, 5}, ItemColor::Green, 1, 1);
    Extension();
    for (int n = 0; n < 4; ++n) {
        EXPECT_GE(Feed(bad, PlainChip(ItemColor::Yellow)), 0) << "chosen, and its count only falls";
        EXPECT_EQ(Held(), 0u);
    }
    StepFixed(120);
    for (JarOfJam* jar : bad) {
        EXPECT_FALSE(jar->FreeInPool || jar->IsDestroying());
        EXPECT_FALSE(jar->HasReceivedItem());
        EXPECT_EQ(Label(jar), "0");
    }
    EXPECT_EQ(Open(ItemColor::Yellow), 3u);
    EXPECT_EQ(unordered->Order(), 0);
    EXPECT_EQ(Feed({unordered, ordered}, PlainChip(ItemColor::Green)), 0);
}

}  // namespace
