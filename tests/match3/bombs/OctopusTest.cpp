// The octopus: its fuzes from the level data, burning by a destroyed neighbour and by blasts of
// each kind of source, and the field explosion after the last fuze.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "content/board/SampleBombs.h"
#include "content/board/SampleCrossBombs.h"
#include "content/board/SampleAirplane.h"
#include "content/board/SampleMixes.h"
#include "content/board/SampleOctopus.h"
#include "features/obstacles/CarpetRoll.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "match3/goals/Octopus.h"
#include "match3/mixes/ChipMixes.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace blast_test {
namespace {

using game::Octopus;

// Every fuze of the layout by cell, as the design names them.
const std::vector<std::string> AllFuzes = {"fuze_1", "fuze_2", "fuze_3", "fuze_4",
                                           "fuze_5", "fuze_6", "fuze_7", "fuze_8"};

// The octopus's head (top-left cell) in the fields below; its cells are (1, 2), (1, 1), (2, 2)
// and (2, 1).
constexpr Vector2Int Head{1, 2};

class OctopusField : public BlastField {
protected:
    void TearDown() override {
        game::Walls::set_Current(nullptr);
        BlastField::TearDown();
    }
    // A 5-by-4 field of chips (nothing matches) with the octopus placed by the field builder.
    Octopus* PlaceOctopus(const std::vector<std::pair<std::string, std::string>>& settings = {},
                          std::function<void()> beforePlacing = {}) {
        DrawField({"RGBYR", "GBYRG", "BYRGB", "YRGBY"});
        if (beforePlacing) beforePlacing();
        return AddOctopus(Head, settings);
    }
    Octopus* AddOctopus(Vector2Int head, const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        for (Vector2Int at : CellsOf(head)) {
            game::Slot* slot = SlotAt(at.x, at.y);
            if (game::ASlotContent* chip = slot->CurrentContent()) {
                slot->DetachContent(chip);
                chip->Kill();
            }
        }
        game::SlotContent data(std::string(game::samples::OctopusName), game::SlotContent::Type::Block);
        data.set_RectangularSize({2, 2});
        for (const auto& [key, text] : settings) data.Item(key)->Text = text;
        // As the field builder sets a design's content down.
        auto* octopus = pool->Emit<Octopus>(pool->GetPrefab<Octopus>(game::samples::OctopusName), false, true);
        octopus->Setup(SlotAt(head.x, head.y), data.RectangularSize());
        octopus->ApplyContentSettings(SlotAt(head.x, head.y), &data);
        Snapshot();
        return octopus;
    }
    static std::vector<Vector2Int> CellsOf(Vector2Int head) {
        return {head, head + Vector2Int{0, -1}, head + Vector2Int{1, 0}, head + Vector2Int{1, -1}};
    }
    static std::vector<Vector2Int> Cells() { return CellsOf(Head); }
    // The fuzes still unburnt, in layout order.
    std::vector<std::string> Unburnt(Octopus* octopus, Vector2Int head = Head) {
        std::vector<std::string> names;
        for (Vector2Int at : CellsOf(head))
            for (Side side : game::SideExtension::OnlyStraightSides) {
                std::string name = octopus->GetFuzeName(SlotAt(at.x, at.y), side, true);
                if (!name.empty()) names.push_back(name);
            }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Burnt(Octopus* octopus, Vector2Int head = Head) {
        std::vector<std::string> unburnt = Unburnt(octopus, head), burnt;
        for (const std::string& name : AllFuzes)
            if (std::find(unburnt.begin(), unburnt.end(), name) == unburnt.end()) burnt.push_back(name);
        return burnt;
    }
    // The chip there destroyed for that reason, as a match or a blast would.
    void DestroyChip(Vector2Int at, game::HitReason reason) {
        game::ASlotContent* chip = SlotAt(at.x, at.y)->CurrentContent();
        ASSERT_NE(chip, nullptr);
        chip->Hit(reason, false, true);
        StepFixed(30);
    }
};

// --- burning by a destroyed neighbour ---

struct NearCase {
    const char* name;
    std::vector<Vector2Int> chips;
    game::HitReason reason;
    // A wall on the left edge of (3, 2): between the top-right cell and its right neighbour.
    bool wallRightOfTopRight;
    std::vector<std::string> burnt;
};
void PrintTo(const NearCase& c, std::ostream* os) { *os << c.name; }

class OctopusNearChips : public OctopusField, public ::testing::WithParamInterface<NearCase> {};

TEST_P(OctopusNearChips, BurnTheFuzeOnTheChipsSide) {
    const NearCase& c = GetParam();
    Octopus* octopus = PlaceOctopus();
    TestWalls walls;
    if (c.wallRightOfTopRight) {
        walls.At({3, 2}).Vertical.Layer = 1;
        game::Walls::set_Current(walls.Get());
    }
    for (Vector2Int at : c.chips) DestroyChip(at, c.reason);
    EXPECT_EQ(Burnt(octopus), c.burnt);
    EXPECT_EQ(octopus->GetFuzesCount(), 8 - static_cast<int>(c.burnt.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Octopus, OctopusNearChips,
    ::testing::Values(NearCase{"MatchRightOfTopRight", {{3, 2}}, game::HitReason::Matching, false, {"fuze_2"}},
                      NearCase{"WallBetween", {{3, 2}}, game::HitReason::Matching, true, {}},
                      // The wall stands only at the top-right cell's side.
                      NearCase{"WallSparesTheCellBelow", {{3, 2}, {3, 1}}, game::HitReason::Matching, true,
                               {"fuze_3"}},
                      NearCase{"RiddleAboveTopLeft", {{1, 3}}, game::HitReason::Riddle, false, {"fuze_8"}},
                      NearCase{"ColumnOfTwoBurnsOnePerChip", {{0, 2}, {0, 1}}, game::HitReason::Matching,
                               false, {"fuze_6", "fuze_7"}},
                      // Another reason, and a chip only diagonally next to the octopus.
                      NearCase{"ExplosionIsNotANeighbourBurn", {{3, 2}}, game::HitReason::Explosion, false, {}},
                      NearCase{"DiagonalChip", {{3, 3}}, game::HitReason::Matching, false, {}}));

TEST_F(OctopusField, NearestFuzeIsTheFirstFoundInCellOrder) {
    Octopus* octopus = PlaceOctopus();
    // Below the bottom-right cell: only fuze_4 lies on that step.
    Vector2Int hitPos;
    Side hitSide = Side::Null;
    EXPECT_EQ(octopus->GetNearestFuzeToHit({2, 0}, hitPos, hitSide), "fuze_4");
    EXPECT_EQ(hitPos, (Vector2Int{2, 1}));
    EXPECT_EQ(hitSide, Side::Bottom);
    // Once burnt, the same place finds nothing, and a second burn changes nothing.
    octopus->HitFuze(SlotAt(2, 1), Side::Bottom);
    octopus->HitFuze(SlotAt(2, 1), Side::Bottom);
    EXPECT_EQ(octopus->GetNearestFuzeToHit({2, 0}, hitPos, hitSide), "");
    EXPECT_EQ(octopus->GetFuzesCount(), 7);
    // The full layout keeps the burnt fuze's name.
    EXPECT_EQ(octopus->GetFuzeName(SlotAt(2, 1), Side::Bottom, false), "fuze_4");
    EXPECT_EQ(octopus->GetFuzeName(SlotAt(2, 1), Side::Bottom, true), "");
    EXPECT_TRUE(octopus->HasFuzeAt(SlotAt(2, 1)));
    octopus->HitFuze(SlotAt(2, 1), Side::Right);
    EXPECT_FALSE(octopus->HasFuzeAt(SlotAt(2, 1)));
}

// --- burning by an explosion, by its source ---

enum class Source { None, HorizontalBomb, VerticalBomb, CarpetRoll, Airplane, Mix, SimpleBomb, BigMix, Octopus };

struct BlastCase {
    const char* name;
    Source source;
    // Where the source sits (cross bombs, airplanes) or its coordinate (mixes); none: never
    // placed.
    std::optional<Vector2Int> sourceAt;
    int32_t offset;
    std::vector<Vector2Int> coords;
    // Burnt for certain by the direction.
    std::vector<std::string> burnt;
    // Cells where one fuze is drawn from the seeded stream, in the order of the blast's coords.
    std::vector<Vector2Int> drawn;
};
void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

class OctopusBlasts : public OctopusField, public ::testing::WithParamInterface<BlastCase> {
protected:
    game::ALiveContent* MakeSource(const BlastCase& c) {
        game::ALiveContent* source = nullptr;
        game::ASlotContent* placed = nullptr;
        switch (c.source) {
            case Source::None: return nullptr;
            case Source::HorizontalBomb:
                placed = Make<game::CrossBomb>(game::samples::HorizontalBombName, "h");
                break;
            case Source::VerticalBomb: placed = Make<game::CrossBomb>(game::samples::VerticalBombName, "v"); break;
            case Source::Airplane: placed = Make<game::Airplane>(game::samples::AirplaneName, "plane"); break;
            case Source::SimpleBomb: placed = Make<game::SimpleBomb>(game::samples::SimpleBombName, "bomb"); break;
            case Source::Octopus: placed = Make<Octopus>(game::samples::OctopusName, "other"); break;
            case Source::CarpetRoll: {
                auto root = platform::GameObject::Create("CarpetRoll");
                roots.push_back(root);
                placed = root->AddComponent<game::CarpetRoll>().Get();
                break;
            }
            case Source::Mix: {
                auto* mix = pool->Emit<game::CrossExplosionMix>(
                    pool->GetPrefab<game::CrossExplosionMix>(game::samples::CrossExplosionMixName), false, true);
                mix->offset = c.offset;
                if (c.sourceAt) mix->set_Coord(*c.sourceAt);
                return mix;
            }
            case Source::BigMix:
                return pool->Emit<game::BigExplosionMix>(
                    pool->GetPrefab<game::BigExplosionMix>(game::samples::BigExplosionMixName), false, true);
        }
        source = placed;
        if (placed && c.sourceAt) {
            // Set down and lifted off again: only its last position remains, as for a fired special.
            game::Slot* slot = SlotAt(c.sourceAt->x, c.sourceAt->y);
            if (game::ASlotContent* chip = slot->CurrentContent()) {
                slot->DetachContent(chip);
                chip->Kill();
            }
            placed->Setup(slot, {1, 1});
            slot->DetachContent(placed);
        }
        return source;
    }
    std::vector<platform::Handle<platform::GameObject>> roots;
};

TEST_P(OctopusBlasts, BurnTheSidesFacingTheSource) {
    const BlastCase& c = GetParam();
    Octopus* octopus = PlaceOctopus();
    game::ALiveContent* source = MakeSource(c);

    // The fuzes the seeded stream will pick: the cell's unburnt sides in layout order.
    constexpr int32_t Seed = 4711;
    game::ConsequentRandom::Init(Seed);
    std::vector<std::string> expected = c.burnt;
    for (Vector2Int at : c.drawn) {
        std::vector<std::string> names;
        for (Side side : game::SideExtension::OnlyStraightSides) {
            std::string name = octopus->GetFuzeName(SlotAt(at.x, at.y), side, false);
            if (!name.empty()) names.push_back(name);
        }
        // Within every cell the layout lists its fuzes by rising number.
        std::sort(names.begin(), names.end());
        expected.push_back(game::ConsequentRandom::RandomElement(names));
    }
    std::sort(expected.begin(), expected.end());
    game::ConsequentRandom::Init(Seed);

    platform::Handle<Octopus> handle(octopus);
    game::Project::ExplosionHit().Invoke(c.coords, source, c.coords.front());
    ASSERT_TRUE(handle);
    EXPECT_EQ(Burnt(octopus), expected);
    EXPECT_EQ(octopus->IsDestroying(), expected.size() == AllFuzes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Octopus, OctopusBlasts,
    ::testing::Values(
        BlastCase{"HorizontalWithoutPosition", Source::HorizontalBomb, {}, 0, {{1, 2}, {2, 2}}, {"fuze_2", "fuze_7"}, {}},
        BlastCase{"VerticalWithoutPosition", Source::VerticalBomb, {}, 0, {{1, 2}, {1, 1}}, {"fuze_5", "fuze_8"}, {}},
        BlastCase{"CarpetRollIsAColumn", Source::CarpetRoll, {}, 0, {{2, 2}}, {"fuze_1"}, {}},
        // A remembered position decides, whatever the bomb's kind.
        BlastCase{"HorizontalFiredAboveIsAColumn", Source::HorizontalBomb, Vector2Int{2, 3}, 0, {{2, 2}}, {"fuze_1"}, {}},
        BlastCase{"AirplaneFromTheRow", Source::Airplane, Vector2Int{0, 1}, 0, {{1, 1}, {0, 1}}, {"fuze_6"}, {}},
        BlastCase{"AirplaneOnOneCellHasNoDirection", Source::Airplane, Vector2Int{0, 1}, 0, {{1, 1}}, {}, {{1, 1}}},
        BlastCase{"AirplaneWithoutLastSlotHasNoDirection", Source::Airplane, {}, 0, {{1, 1}, {2, 1}}, {},
                  {{1, 1}, {2, 1}}},
        BlastCase{"MixInTheRow", Source::Mix, Vector2Int{0, 2}, 0, {{1, 2}}, {"fuze_7"}, {}},
        BlastCase{"WideMixRowAndColumn", Source::Mix, Vector2Int{2, 3}, 1, {{1, 2}}, {"fuze_7", "fuze_8"}, {}},
        BlastCase{"SimpleBombBothWays", Source::SimpleBomb, Vector2Int{3, 0}, 0, {{2, 1}}, {"fuze_3", "fuze_4"}, {}},
        BlastCase{"BigMixBurnsEverything", Source::BigMix, {}, 0, {{1, 2}, {1, 1}, {2, 2}, {2, 1}}, AllFuzes, {}},
        BlastCase{"AnotherOctopusIsIgnored", Source::Octopus, {}, 0, {{1, 2}, {1, 1}, {2, 2}, {2, 1}}, {}, {}},
        BlastCase{"NoSourceDrawsOnePerCell", Source::None, {}, 0, {{2, 2}, {0, 0}, {1, 1}}, {}, {{2, 2}, {1, 1}}}));

TEST_F(OctopusField, HorizontalBombAlongTheTopCellsBurnsTheirSideFuzes) {
    Octopus* octopus = PlaceOctopus();
    PlaceOnField();
    auto* bomb = Place<game::CrossBomb>(game::samples::HorizontalBombName, 4, 2);
    platform::Handle<game::CrossBomb> handle(bomb);
    bomb->Explode(game::HitReason::BoosterUse);
    for (int i = 0; i < 600 && !handle->FreeInPool; ++i) Step();
    ASSERT_TRUE(handle->FreeInPool) << "the bomb never ended";
    EXPECT_EQ(Burnt(octopus), (std::vector<std::string>{"fuze_2", "fuze_7"}));
}

class OctopusSeeds : public OctopusField, public ::testing::WithParamInterface<int32_t> {};

TEST_P(OctopusSeeds, PlainBlastBurnsOneFuzeBySeed) {
    // Two octopuses side by side, each blasted on its top-right cell by a blast without a
    // source, the stream seeded alike: both burn the fuze on the same side.
    DrawField({"RGBYRGB", "GBYRGBY", "BYRGBYR", "YRGBYRG"});
    Octopus* first = AddOctopus({0, 2});
    Octopus* second = AddOctopus({4, 2});
    PlaceOnField();
    game::ConsequentRandom::Init(GetParam());
    RunToEnd(Area({1, 2}, 0, 0.0f));
    game::ConsequentRandom::Init(GetParam());
    RunToEnd(Area({5, 2}, 0, 0.0f));
    const std::vector<std::string> burnt = Burnt(first, {0, 2});
    ASSERT_EQ(burnt.size(), 1u);
    EXPECT_TRUE(burnt[0] == "fuze_1" || burnt[0] == "fuze_2") << burnt[0];
    EXPECT_EQ(Burnt(second, {4, 2}), burnt);
}

INSTANTIATE_TEST_SUITE_P(Octopus, OctopusSeeds, ::testing::Values(1, 2, 3, 4, 5, 6));

// --- the level data ---

TEST_F(OctopusField, DesignValuesStartFuzesBurnt) {
    platform::LogCapture log;
    Octopus* octopus = PlaceOctopus({{"fuze_1", "$b:0"}, {"fuze_2", "$f:1"}, {"fuze_3", "$b:yes"},
                                     {"fuze_4", "$b:1"}, {"fuze_5", ""}});
    EXPECT_EQ(Burnt(octopus), (std::vector<std::string>{"fuze_1", "fuze_2", "fuze_3", "fuze_5"}));
    // False is the design's own choice; text of another kind and unreadable text are faults.
    EXPECT_EQ(log.Count(platform::LogType::Error), 3) << log.Dump();
    EXPECT_NE(log.Dump().find("fuze_2"), std::string::npos) << log.Dump();
}

TEST_F(OctopusField, AllFuzesFalseNeverLaunches) {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const std::string& name : AllFuzes) settings.emplace_back(name, "$b:0");
    platform::LogCapture log;
    Octopus* octopus = PlaceOctopus(settings);
    platform::Handle<Octopus> handle(octopus);
    EXPECT_EQ(octopus->GetFuzesCount(), 0);
    for (Vector2Int at : Cells()) EXPECT_FALSE(octopus->HasFuzeAt(SlotAt(at.x, at.y)));
    DestroyChip({3, 2}, game::HitReason::Matching);
    game::Project::ExplosionHit().Invoke(Cells(), nullptr, Head);
    StepFixed(300);
    ASSERT_TRUE(handle);
    EXPECT_FALSE(octopus->IsDestroying());
    EXPECT_EQ(SlotAt(Head.x, Head.y)->Block(), octopus);
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

TEST_F(OctopusField, CellWithoutActiveSlotHasNoFuzes) {
    platform::LogCapture log;
    Octopus* octopus = PlaceOctopus({}, [this] { Manager().RemoveActiveSlot({2, 1}); });
    EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();
    EXPECT_NE(log.Dump().find("(2, 1)"), std::string::npos) << log.Dump();
    EXPECT_EQ(Unburnt(octopus), (std::vector<std::string>{"fuze_1", "fuze_2", "fuze_5", "fuze_6", "fuze_7", "fuze_8"}));
    // The other cells still burn, and the last of their fuzes launches the octopus.
    game::Project::ExplosionHit().Invoke(Cells(), Make<game::SimpleBomb>(game::samples::SimpleBombName, "b"), Head);
    EXPECT_TRUE(octopus->IsDestroying());
}

// --- the launch and the field explosion ---

// The pause after the launch; with none, the launch ends before the field explosion is due,
// and the octopus must still be there to be its source and to leave its slot.
class OctopusLaunch : public OctopusField, public ::testing::WithParamInterface<float> {};

TEST_P(OctopusLaunch, FieldExplodesInOneStepAfterTheLastFuze) {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const std::string& name : AllFuzes)
        if (name != "fuze_2") settings.emplace_back(name, "$b:0");
    Octopus* octopus = PlaceOctopus(settings);
    octopus->_afterExplosionDelay = GetParam();
    const float launchDelay = octopus->_launchDelay;
    PlaceOnField();
    platform::Handle<Octopus> handle(octopus);
    std::vector<int64_t> blastSteps;
    std::vector<size_t> blastSizes;
    platform::Delegate<void(const std::vector<Vector2Int>&, game::ALiveContent*, Vector2Int)> onBlast =
        [&](const std::vector<Vector2Int>& cells, game::ALiveContent* source, Vector2Int) {
            if (source == octopus) {
                blastSteps.push_back(Steps());
                blastSizes.push_back(cells.size());
                // Detached only after the hub has heard of the blast.
                EXPECT_EQ(SlotAt(Head.x, Head.y)->Block(), octopus);
            }
        };
    game::Project::ExplosionHit() += onBlast;

    game::ASlotContent* chip = SlotAt(3, 2)->CurrentContent();
    chip->Hit(game::HitReason::Matching, false, true);
    for (int i = 0; i < 60 && octopus->GetFuzesCount() > 0; ++i) StepFixed(1);
    ASSERT_EQ(octopus->GetFuzesCount(), 0);
    const int64_t burnStep = Steps();
    Snapshot();
    deathStep.clear();
    for (int i = 0; i < 400 && handle; ++i) Step();
    const int64_t goneStep = Steps();
    game::Project::ExplosionHit() -= onBlast;

    ASSERT_EQ(blastSteps.size(), 1u);
    // 0.5 s to the launch and 2 s more, counted in fixed frames, after the destroy sequence's
    // first steps.
    const int64_t launch = platform::Time::SecondsAsFixedFrames(launchDelay);
    const int64_t blast = launch + platform::Time::SecondsAsFixedFrames(2.0f);
    const int64_t after = blastSteps[0] - burnStep;
    EXPECT_GE(after, blast);
    EXPECT_LE(after, blast + 5);
    // The launch state and the pause after it come on top of the launch delay.
    EXPECT_GE(goneStep - burnStep, std::max(blast, launch + platform::Time::SecondsAsFixedFrames(1.5f + GetParam())));
    EXPECT_EQ(blastSizes[0], Manager().GetAllActive().size());
    // Every chip on the field, near and far, falls in the blast's step.
    int hitChips = 0;
    const std::vector<Vector2Int> cells = Cells();
    for (const auto& [at, record] : before) {
        if (!record.content.IsSet() || at == Vector2Int{3, 2}) continue;
        if (std::find(cells.begin(), cells.end(), at) != cells.end()) continue;
        ++hitChips;
        EXPECT_EQ(DeathAt(at.x, at.y), blastSteps[0]) << at.x << "," << at.y;
    }
    EXPECT_GT(hitChips, 10);
    // The octopus leaves its slot at the blast and is gone once its launch has played out.
    EXPECT_FALSE(handle);
    for (Vector2Int at : Cells()) EXPECT_EQ(SlotAt(at.x, at.y)->Block(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Octopus, OctopusLaunch, ::testing::Values(1.0f, 0.0f));

}  // namespace
}  // namespace blast_test
