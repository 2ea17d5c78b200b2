/*
 * Builds hit behaviours on owners placed on a small board, announces the destruction of contents
 * near or on them, and compares the hits the owners recorded with an expected list. Most scenarios
 * are rows of a table: a row's function arranges the board, makes the behaviour, destroys chips
 * and returns what the owner received, while one parameterised test sets the match date and
 * compares. The lifecycle tests work on the shared announcement hub instead, counting its
 * listeners to see when a behaviour joins and leaves. A behaviour has to be made before the
 * destruction it should answer, because it learns of it through that hub.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "board/contents/HitBehaviours.h"
#include "board/engine/Project.h"
#include "tests/board/hits/HitsFixture.h"

namespace {

using game::HitOnAboveChipDestroyed;
using game::HitOnNearChipDestroyedByExplosionBehaviour;
using game::HitOnNearChipDestroyedByRiddleBehaviour;
using game::HitOnNearMatchBehaviour;
using hits_test::HitReason;
using hits_test::HitScene;
using hits_test::ItemColor;
using hits_test::RecordingBox;
using hits_test::RecordingChip;
using hits_test::Vector2Int;
using Hits = std::vector<HitReason>;

// A chip without a colour.
class PlainChip : public game::AChip {};

// The function is a plain pointer, so a row's lambda can't capture anything and gets all it needs
// through the scene. The expected list is compared as a vector: order and repeats count.
struct HitCase {
    const char* what;
    Hits expected;
    // Arranges the board, makes the behaviour, destroys chips; the owner's hits.
    Hits (*run)(HitScene& s);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of HitCase.
// Without it a parameter would be printed as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.what;
}

class IndirectHits : public HitScene, public ::testing::WithParamInterface<HitCase> {};

TEST_P(IndirectHits, GiveTheHitsOfTheirKind) {
    SCOPED_TRACE(GetParam().what);
    // Destructions in a row share date 1 unless the row changes the date itself.
    Rule().MatchDate = 1;
    EXPECT_EQ(GetParam().run(*this), GetParam().expected);
}

constexpr HitReason Near = HitReason::NearMatch;

// The lambdas return the hits by value, so the list is copied out before the behaviour, a local,
// is destroyed.
const HitCase kCases[] = {
    {"three chips of one match touching the owner hit it once",
     {Near},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         HitOnNearMatchBehaviour beh(box);
         // All three cells share an edge with (2, 2) and all three chips go at date 1, so the
         // first gives the hit and the other two are dropped as the same match.
         for (Vector2Int at : {Vector2Int{1, 2}, {3, 2}, {2, 3}}) s.Destroyed(at, HitReason::Matching);
         return box->hits;
     }},
    {"without the match-date check each of them hits",
     {Near, Near, Near},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         HitOnNearMatchBehaviour beh(box);
         beh.CheckMatchDate(false);
         for (Vector2Int at : {Vector2Int{1, 2}, {3, 2}, {2, 3}}) s.Destroyed(at, HitReason::Matching);
         return box->hits;
     }},
    {"the next match hits again",
     {Near, Near},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         HitOnNearMatchBehaviour beh(box);
         s.Destroyed({1, 2}, HitReason::Matching);
         // The date moves from 1 to 2 between the destructions, which is what makes the second
         // chip count as a new match.
         s.Rule().MatchDate = 2;
         s.Destroyed({3, 2}, HitReason::Matching);
         return box->hits;
     }},
    {"a chip in the owner's own cell is near",
     {Near},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         HitOnNearMatchBehaviour beh(box);
         // This edge separates (1, 2) from (2, 2); a chip inside the owner's cell is not held back
         // by it.
         s.Wall({2, 2}, true);  // the owner cell's left edge
         s.Destroyed({2, 2}, HitReason::Matching);
         return box->hits;
     }},
    {"for a chip in the owner's cell the wall test reads the Right side",
     {},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         HitOnNearMatchBehaviour beh(box);
         // The left edge of (3, 2) is the right side of the owner's cell (2, 2), so this one wall
         // is enough to stop the hit here.
         s.Wall({3, 2}, true);
         s.Destroyed({2, 2}, HitReason::Matching);
         return box->hits;
     }},
    {"a wall between straight neighbours blocks",
     {},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         HitOnNearMatchBehaviour beh(box);
         s.Wall({3, 2}, true);
         s.Destroyed({3, 2}, HitReason::Matching);
         return box->hits;
     }},
    {"walls on the owner's other sides do not",
     {Near},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         HitOnNearMatchBehaviour beh(box);
         // These walls close the right side and the top of (2, 2), while the chip at (1, 2) comes
         // from the left, so neither lies between the two.
         s.Wall({3, 2}, true);
         s.Wall({2, 2}, false);
         s.Destroyed({1, 2}, HitReason::Matching);
         return box->hits;
     }},
    {"diagonal and farther chips are not near",
     {},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         HitOnNearMatchBehaviour beh(box);
         // (3, 3) is one step away on both axes and (4, 2) is two steps away on one; near means
         // the same cell or a single step along one axis.
         s.Destroyed({3, 3}, HitReason::Matching);
         s.Destroyed({4, 2}, HitReason::Matching);
         return box->hits;
     }},
    {"a wide owner is near through its second cell",
     {Near},
     [](HitScene& s) {
         // The owner covers (1, 2) and (2, 2). The chip at (3, 2) touches the second cell, two
         // steps from the slot the owner was set up in.
         auto* box = s.Owner<RecordingBox>(1, 2, {2, 1});
         HitOnNearMatchBehaviour beh(box);
         s.Wall({1, 2}, true);  // beside its first cell only
         s.Destroyed({3, 2}, HitReason::Matching);
         return box->hits;
     }},
    {"a wide owner's wall test uses the cell that touched",
     {},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(1, 2, {2, 1});
         HitOnNearMatchBehaviour beh(box);
         // This wall lies between (2, 2) and (3, 2). A test made from the owner's first cell, (1,
         // 2), would not meet it.
         s.Wall({3, 2}, true);
         s.Destroyed({3, 2}, HitReason::Matching);
         return box->hits;
     }},
    {"a chip owner sharing its slot with a block is disabled",
     {},
     [](HitScene& s) {
         auto* chip = s.Owner<RecordingChip>(2, 2);
         s.BlockAt(2, 2);
         HitOnNearMatchBehaviour beh(chip);
         s.Destroyed({1, 2}, HitReason::Matching);
         return chip->hits;
     }},
    {"a chip owner under a cover is disabled",
     {},
     [](HitScene& s) {
         auto* chip = s.Owner<RecordingChip>(2, 2);
         s.CoverAt(2, 2);
         HitOnNearChipDestroyedByExplosionBehaviour beh(chip);
         s.Destroyed({1, 2}, HitReason::Explosion);
         return chip->hits;
     }},
    {"an owner under a cover takes no near hits",
     {},
     [](HitScene& s) {
         // The owner is a block this time, so the cover rule is shown to hold beyond chips.
         auto* box = s.Owner<RecordingBox>(2, 2);
         s.CoverAt(2, 2);
         HitOnNearChipDestroyedByRiddleBehaviour beh(box);
         s.Destroyed({1, 2}, HitReason::Riddle);
         return box->hits;
     }},
    {"a cover owner is not under itself",
     {HitReason::NearRiddle},
     [](HitScene& s) {
         auto* cover = s.CoverAt(2, 2);
         // The cover keeps no list of hits, so its layers are counted instead: 5 before and 4
         // after means exactly one hit. Any other count returns an empty list and fails the row.
         cover->layer = 5;
         HitOnNearChipDestroyedByRiddleBehaviour beh(cover);
         s.Destroyed({1, 2}, HitReason::Riddle);
         // The slot passes the hit to its cover, which loses a layer.
         return cover->layer == 4 ? Hits{HitReason::NearRiddle} : Hits{};
     }},
    {"each behaviour answers its own reasons only",
     {HitReason::NearExplosion, HitReason::NearExplosion, HitReason::NearExplosion, HitReason::NearRiddle},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         HitOnNearMatchBehaviour match(box);
         HitOnNearChipDestroyedByExplosionBehaviour explosion(box);
         HitOnNearChipDestroyedByRiddleBehaviour riddle(box);
         // Explosion, BoosterUse and CarpetUnroll each give NearExplosion, and Riddle gives
         // NearRiddle. The match behaviour stays silent because Matching is not in the list, and
         // NearMatch, itself a hit given by a behaviour, is not passed on to further neighbours.
         for (HitReason reason : {HitReason::Explosion, HitReason::BoosterUse, HitReason::CarpetUnroll,
                                  HitReason::Riddle, HitReason::NearMatch, HitReason::Reaction})
             s.Destroyed({1, 2}, reason);
         return box->hits;
     }},
    {"a dying owner or one in an inactive cell takes no hit",
     {},
     [](HitScene& s) {
         auto* dying = s.Owner<RecordingBox>(2, 2);
         dying->StartDestroyingExternally(HitReason::Explosion);
         HitOnNearMatchBehaviour first(dying);
         auto* off = s.Owner<RecordingBox>(0, 0);
         s.SlotAt(0, 0)->IsActiveSlot = false;
         HitOnNearMatchBehaviour second(off);
         s.Destroyed({1, 2}, HitReason::Matching);
         s.Destroyed({0, 1}, HitReason::Matching);
         // The lists of both owners are joined, so a hit on either one fails the row.
         Hits all = dying->hits;
         all.insert(all.end(), off->hits.begin(), off->hits.end());
         return all;
     }},
    {"glass takes the hit of the chip above it, whatever the reason",
     {HitReason::AboveDestroy, HitReason::AboveDestroy},
     [](HitScene& s) {
         auto* glass = s.Owner<RecordingBox>(2, 2);
         HitOnAboveChipDestroyed beh(glass);
         s.Wall({3, 2}, true);  // no wall test on top
         // The first two destructions happen in the glass's own cell and give one hit each; the
         // third is beside it and gives none.
         s.Destroyed({2, 2}, HitReason::Explosion);
         s.Destroyed({2, 2}, HitReason::Matching);
         s.Destroyed({1, 2}, HitReason::Matching);
         return glass->hits;
     }},
    {"a wide glass is hit through any of its cells",
     {HitReason::AboveDestroy},
     [](HitScene& s) {
         auto* glass = s.Owner<RecordingBox>(1, 2, {2, 1});
         HitOnAboveChipDestroyed beh(glass);
         // The glass covers (1, 2) and (2, 2), so this destruction is above it and the one at (3,
         // 2) is not.
         s.Destroyed({2, 2}, HitReason::Riddle);
         s.Destroyed({3, 2}, HitReason::Riddle);
         return glass->hits;
     }},
    {"the colour check lets the owner's colour and uncoloured chips through",
     {Near, Near},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         box->color = ItemColor::Green;
         HitOnNearMatchBehaviour beh(box);
         // All three destructions share date 1, so the date check must be off for colour alone to
         // decide: blue is stopped, green and the uncoloured chip pass.
         beh.CheckMatchDate(false).CheckColor(true);
         s.Destroyed({1, 2}, HitReason::Matching, ItemColor::Blue);
         s.Destroyed({3, 2}, HitReason::Matching, ItemColor::Green);
         auto* plain = s.Owner<PlainChip>(2, 3);
         plain->FabricateDestroying(HitReason::Matching);
         return box->hits;
     }},
    {"a condition that fails stops the hit",
     {Near},
     [](HitScene& s) {
         auto* box = s.Owner<RecordingBox>(2, 2);
         HitOnNearMatchBehaviour beh(box);
         // The condition is given the destroyed content, not the owner: the owner's X is 2 and
         // would fail both times, whereas here X 3 fails and X 1 passes.
         beh.CheckMatchDate(false).CheckCondition([](game::ASlotContent* c) { return c->Slot()->X() < 2; });
         s.Destroyed({3, 2}, HitReason::Matching);
         s.Destroyed({1, 2}, HitReason::Matching);
         return box->hits;
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, IndirectHits, ::testing::ValuesIn(kCases));

class HitLifecycle : public HitScene {};

TEST_F(HitLifecycle, AMatchedChipsDestroySequenceHitsItsNeighbourOnce) {
    Rule().MatchDate = 1;
    auto* box = Owner<RecordingBox>(2, 2);
    HitOnNearMatchBehaviour beh(box);
    // Real hits are used here in place of fabricated announcements, so the chips' own destroy
    // sequence has to make the announcement while the board is stepped.
    ChipAt(1, 2)->Hit(HitReason::Matching, false, false);
    ChipAt(3, 2)->Hit(HitReason::Matching, false, false);
    StepFixed(10);
    EXPECT_EQ(box->hits, Hits{HitReason::NearMatch});
    EXPECT_EQ(SlotAt(1, 2)->Chip(), nullptr);
}

TEST_F(HitLifecycle, ReleasedBehavioursAndGoneOwnersGiveNoHits) {
    auto& hub = game::Project::OnSlotContentPrepareToDestroy();
    // The hub is shared with the rest of the scene, so listeners are counted relative to this
    // number.
    const int baseline = hub.Count();
    auto* box = Owner<RecordingBox>(2, 2);
    auto released = platform::MakeRef<HitOnNearMatchBehaviour>(box);
    released->CheckMatchDate(false);
    EXPECT_EQ(hub.Count(), baseline + 1);
    released->OnDestroy();
    // A second release must change nothing; the count has to return to the baseline and not fall
    // below it.
    released->OnDestroy();
    EXPECT_EQ(hub.Count(), baseline);
    Destroyed({1, 2}, HitReason::Matching);
    EXPECT_TRUE(box->hits.empty());

    // Dropped by an earlier listener of the same announcement: skipped, not called.
    platform::Ref<HitOnNearMatchBehaviour> late;
    // The dropper joins the hub before the behaviour exists, so it is called first and releases
    // the only reference while the announcement is still under way.
    platform::Delegate<void(game::ASlotContent*)> dropper = [&](game::ASlotContent*) { late.reset(); };
    hub += dropper;
    late = platform::MakeRef<HitOnNearMatchBehaviour>(box);
    late->CheckMatchDate(false);
    Destroyed({3, 2}, HitReason::Matching);
    // The dropper refers to a local variable, so it has to leave the hub before the test ends; the
    // baseline check below also depends on it.
    hub -= dropper;
    EXPECT_EQ(late, nullptr);
    EXPECT_TRUE(box->hits.empty());
    EXPECT_EQ(hub.Count(), baseline);

    // A pooled owner is no active content; an owner whose object is gone is ignored.
    auto* pooled = Owner<RecordingChip>(3, 3);
    HitOnNearMatchBehaviour pooledBeh(pooled);
    pooledBeh.CheckMatchDate(false);
    // The behaviour was made while the chip was alive, so it is the kill that has to silence it.
    pooled->Kill();
    Destroyed({3, 4}, HitReason::Matching);
    HitOnNearMatchBehaviour orphan(box);
    orphan.CheckMatchDate(false);
    // The box is gone after this and must not be read again. For the orphan the check is simply
    // that the next announcement gets through; only the pooled chip's list is examined.
    platform::Object::DestroyImmediate(platform::Handle<platform::Object>(box->gameObject()));
    Destroyed({1, 2}, HitReason::Matching);
    EXPECT_TRUE(pooled->hits.empty());
}

}  // namespace
