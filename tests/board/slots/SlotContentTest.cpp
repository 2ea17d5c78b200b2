/*
 * Exercises the contents of a board cell (chips, blocks, covers, modifiers and a coin), plus a
 * level extension, on a 4 by 4 grid laid out before the test body runs. A typical test puts a
 * content into a cell, drives it with Hit, DestroyImmediately, StartDestroyingExternally or Kill,
 * and reads back its state, its cell, the pool flag and the events a HubRecorder noted. Starting
 * to die and being dead are two moments here: Hit sets the dying state, while the return to the
 * pool follows after fixed steps or a direct Kill. Small subclasses open protected setters or
 * count callbacks where the public interface does not show enough.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlotsFixture.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/ALevelGoal.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/log/Log.h"

namespace {

using game::HitReason;
using game::ItemColor;
using game::samples::ChipName;
using game::samples::ModifierName;
using slots_test::GameObject;
using slots_test::Handle;
using slots_test::SampleBlock;
using slots_test::SampleChip;
using slots_test::SampleCover;
using slots_test::SampleModifier;
using slots_test::Vector2Int;

// gtest makes a new fixture object for each test, so nothing carries over through its members. The
// size has to cover the cells used below: (3, 2) and (1, 3) are addressed directly, and HitGuards
// fills two rows of four.
class SlotContents : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        MakeGrid(4, 4);
    }
};

TEST_F(SlotContents, LayeredContentsLoseALayerPerHitUnlessLayersAreIgnored) {
    StartSession(true);
    auto* box = BlockAt(0, 0);
    // With three layers the first two hits report the layers left, 2 and then 1, and the content
    // lives on. The third hit meets the last layer, so it starts the death and its reason is the
    // one kept.
    box->layer = 3;
    box->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(box->lastLayerChange, 2);
    box->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(box->lastLayerChange, 1);
    EXPECT_FALSE(box->IsDestroying());
    box->Hit(HitReason::Explosion, false, false);
    EXPECT_TRUE(box->IsDestroying());
    EXPECT_EQ(box->HitReason(), HitReason::Explosion);
    EXPECT_TRUE(box->IsCommonHitReason());

    auto* other = BlockAt(1, 0);
    // The second argument of Hit ignores layers: the block starts dying at the first hit, and its
    // layer field still reads 2 instead of being counted down.
    other->Hit(HitReason::Matching, true, false);
    EXPECT_TRUE(other->IsDestroying());
    EXPECT_EQ(other->layer, 2);
}

// One row of the HitGuards table: the state a cover is put in, the hit it gets, and in the last
// field whether that hit must start its death.
struct RefusalCase {
    const char* what;
    HitReason reason;
    bool ignoreSpawn;
    bool spawnComplete;
    bool slotActive;
    int birthDate;
    bool hit;
};

TEST_F(SlotContents, HitGuards) {
    const RefusalCase cases[] = {
        {"plain hit", HitReason::Matching, false, true, true, -1, true},
        {"ignored reason", HitReason::NearMatch, false, true, true, -1, false},
        {"still spawning", HitReason::Matching, false, false, true, -1, false},
        {"spawning, spawn ignored", HitReason::Matching, true, false, true, -1, true},
        {"inactive cell", HitReason::Explosion, false, true, false, -1, false},
        {"inactive cell, reaction", HitReason::Reaction, false, true, false, -1, true},
        {"born later than the match", HitReason::Matching, false, true, true, 5, false},
        {"born at the match", HitReason::Matching, false, true, true, 4, true},
    };
    auto* session = StartSession(true);
    // The match date of 4 lies between the birth dates tried: a cover born at 5 came after the
    // match and refuses the hit, one born at 4 still takes it. The -1 of the other rows does not
    // stand in the way, as the plain hit shows.
    session->MatchDate = 4;
    int x = 0, y = 0;
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a new cover in its own cell, because a cover that took a hit is dying
        // and would refuse the next one for that reason alone.
        auto* cover = CoverAt(x, y);  // ignores NearMatch by design
        cover->IsSpawnComplete = c.spawnComplete;
        cover->BirthDate = c.birthDate;
        // An inactive cell refuses Explosion but lets Reaction through, so the activity check
        // depends on the reason and cannot be moved ahead of it as a plain early exit.
        SlotAt(x, y)->IsActiveSlot = c.slotActive;
        // Hit gives 0 in the refused cases and in the accepted ones, so the return value does not
        // tell them apart; the dying state does.
        EXPECT_EQ(cover->Hit(c.reason, false, c.ignoreSpawn), 0);
        EXPECT_EQ(cover->IsDestroying(), c.hit);
        // Cells are taken from left to right and then one row up: the eight cases use (0, 0) to
        // (3, 0) and (0, 1) to (3, 1).
        if (++x == 4) x = 0, ++y;
    }
}

TEST_F(SlotContents, AContentAlreadyDyingRefusesFurtherHits) {
    StartSession(true);
    auto* chip = ChipAt(0, 0);
    chip->Hit(HitReason::Matching, false, false);
    // An assertion, since the check below says nothing unless the first hit has really started the
    // death.
    ASSERT_TRUE(chip->IsDestroying());
    // The second hit has a different reason on purpose: if it got in, the recorded reason would
    // change from Matching to Explosion.
    chip->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(chip->HitReason(), HitReason::Matching);
}

TEST_F(SlotContents, IdOnTheFieldAndRectangularSize) {
    auto* chip = Make<SampleChip>(ChipName, "x");
    // The chip has been made but not set into a cell, so its id is the object name and the
    // underscore with no coordinate after it.
    chip->gameObject()->set_name("Red");
    EXPECT_EQ(chip->IdOnTheField(), "Red_");
    chip->Setup(SlotAt(3, 2), {1, 1});
    EXPECT_EQ(chip->IdOnTheField(), "Red_(3, 2)");
    // Detaching takes the chip out of the cell but leaves the remembered coordinate, so the id
    // stays the same for a content that has just left the field.
    SlotAt(3, 2)->DetachContent(chip);
    EXPECT_EQ(chip->IdOnTheField(), "Red_(3, 2)");  // the last position stays

    // A zero in the size is stored as 1, while a negative number is kept: {2, 0} becomes {2, 1}
    // and {1, -3} stays as it is. Unit size goes by magnitude, so {-1, 1} counts as one cell and
    // {1, -3} does not.
    struct {
        Vector2Int given, stored;
        bool unit;
    } sizes[] = {
        {{2, 0}, {2, 1}, false}, {{-1, 1}, {-1, 1}, true}, {{0, 0}, {1, 1}, true}, {{1, -3}, {1, -3}, false}};
    for (const auto& s : sizes) {
        auto* box = Make<SampleBlock>(game::samples::BlockName, "box");
        // Setup takes a null cell and still stores the size, which lets the loop make several
        // boxes without filling the grid.
        box->Setup(nullptr, s.given);
        EXPECT_EQ(box->RectangularSize(), s.stored);
        EXPECT_EQ(box->IsUnitSize(), s.unit);
    }
}

TEST_F(SlotContents, TheSlotsCoordinateFollowsIntoTheLastPosition) {
    auto* chip = ChipAt(1, 1);
    // The chip itself is not touched here, so its last position can become (7, 7) only if the cell
    // passes its new coordinate on. The value lies outside the 4 by 4 grid and cannot be mistaken
    // for another cell.
    SlotAt(1, 1)->set_Coord({7, 7});
    EXPECT_EQ(*chip->LastSlotPosition(), (Vector2Int{7, 7}));
}

// An effect that does not report itself complete, so a played copy is still alive when the test
// looks for it, and that counts how often it was launched.
class CountingEffect : public game::AEffect {
public:
    int launches = 0;
    bool IsComplete() override { return false; }

protected:
    void Launch() override { ++launches; }
};

TEST_F(SlotContents, TheDeathEffectIsChosenByColourAndPlayedInIt) {
    StartSession(true);
    std::vector<Handle<CountingEffect>> effects;
    for (int i = 0; i < 3; ++i) {
        auto effect = GameObject::Create("Effect" + std::to_string(i))->AddComponent<CountingEffect>();
        pool->Items.push_back({effect, "Effects"});
        effects.push_back(effect);
    }
    // The templates were pushed straight into the item list, so the pool is refreshed before a
    // chip asks it for an effect.
    pool->RefreshContents();
    struct {
        ItemColor color;
        const char* played;
    } cases[] = {{ItemColor::DarkBlue, "Effect0"}, {ItemColor::Blue, "Effect2"}};
    // Both chips get the same three effects in the same order, so the name of the played copy
    // shows which place in the list the colour picked: the first for DarkBlue, the third for Blue.
    int x = 0;
    for (const auto& c : cases) {
        auto* chip = ChipAt(x++, 0);
        chip->color = c.color;
        for (const auto& e : effects) chip->DeathEffect.push_back(e);
        chip->Hit(HitReason::Matching, false, false);
        StepFixed(1);
        auto* played = Live().Find<CountingEffect>();
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->name(), c.played);
        EXPECT_EQ(played->launches, 1);
        EXPECT_EQ(played->LastColor, c.color);
        // The effect does not end by itself. Left alive, the copy from the first case could be
        // found again in the second and its name compared with the wrong row.
        played->Kill();
    }
}

TEST_F(SlotContents, ImmediateDeathOfAVirtualContentAnnouncesOnlyTheDeath) {
    StartSession(true);
    // The recorder is in place before either chip dies, and both deaths go into one list, so the
    // expected vector checks their order as well as their content.
    slots_test::HubRecorder hub;
    auto* plain = ChipAt(0, 0, "plain");
    plain->DestroyImmediately(HitReason::BoosterUse);
    auto* standBy = ChipAt(1, 0, "standby");
    // Marking the content as virtual drops the prepare event: the plain chip gives prepare,
    // destroyed and "some", the stand-by chip just the last two. The mark is gone after the death,
    // and the cell is freed as for a plain chip.
    standBy->MarkAsVirtual();
    standBy->DestroyImmediately(HitReason::BoosterUse);
    EXPECT_EQ(hub.events, (std::vector<std::string>{"prepare:plain", "destroyed:plain", "some",
                                                    "destroyed:standby", "some"}));
    EXPECT_FALSE(standBy->IsVirtual());
    EXPECT_EQ(SlotAt(1, 0)->Chip(), nullptr);
}

TEST_F(SlotContents, AContentOnAnInactiveObjectDiesAtOnce) {
    StartSession(true);
    auto* chip = ChipAt(0, 0);
    chip->gameObject()->SetActive(false);
    slots_test::HubRecorder hub;
    // No step is run after this hit, yet the chip is already back in the pool. The reason passed
    // in is replaced too: Reaction goes in and DeactivatedByparent is recorded, so listeners
    // cannot rely on seeing the reason of the hit.
    chip->Hit(HitReason::Reaction, false, false);
    EXPECT_EQ(chip->HitReason(), HitReason::DeactivatedByparent);
    EXPECT_TRUE(chip->FreeInPool);
    EXPECT_EQ(hub.events.size(), 3u);
}

TEST_F(SlotContents, TemplatesMayDestroyAContentByName) {
    auto* chip = ChipAt(0, 0);
    // SendMessage finds the method by the text of its name, so renaming the method breaks such
    // callers without a compile error. The death works here without a session having been started.
    chip->gameObject()->SendMessage("DestroyDeactivatedByParent");
    EXPECT_EQ(chip->HitReason(), HitReason::DeactivatedByparent);
    EXPECT_TRUE(chip->FreeInPool);
    EXPECT_EQ(SlotAt(0, 0)->Chip(), nullptr);
}

TEST_F(SlotContents, SlotsWaitingForADyingChipAreQueuedAtItsKillAndTheListEmpties) {
    auto* session = StartSession(true);
    auto* chip = ChipAt(0, 3);
    chip->Hit(HitReason::Matching, false, false);
    chip->SlotsToFillOnDestroy = {Handle<game::Slot>(SlotAt(0, 2)), Handle<game::Slot>(SlotAt(0, 1))};
    // Emptied after the hit, so that the count below holds just what Kill adds. The two waiting
    // cells go in by list order, (0, 2) first.
    session->Falling->SlotsToFill.clear();
    chip->Kill();
    ASSERT_EQ(session->Falling->SlotsToFill.size(), 2u);
    EXPECT_EQ(session->Falling->SlotsToFill[0].Get(), SlotAt(0, 2));
    EXPECT_TRUE(chip->SlotsToFillOnDestroy.empty());

    // While preparing nothing is queued, and the list still empties.
    session->Play(false);
    auto* other = ChipAt(1, 3);
    // This starts the death without a hit, so the chip can be made to die while the session is not
    // playing.
    other->StartDestroyingExternally(HitReason::Matching);
    other->SlotsToFillOnDestroy = {Handle<game::Slot>(SlotAt(1, 2))};
    session->Falling->SlotsToFill.clear();
    other->Kill();
    EXPECT_TRUE(session->Falling->SlotsToFill.empty());
    EXPECT_TRUE(other->SlotsToFillOnDestroy.empty());
}

TEST_F(SlotContents, LeavingDestroyingForAnotherStateIsLoggedAndTaken) {
    // The state setter is not reachable from a test, so a subclass opens it.
    class Probe : public SampleChip {
    public:
        void Force(ContentState s) { set_State(s); }
    };
    auto probe = GameObject::Create("Probe")->AddComponent<Probe>();
    probe->StartDestroyingExternally(HitReason::Matching);
    // Capturing starts after the chip has entered Destroying, so the log holds what the forced
    // change writes.
    platform::LogCapture log;
    probe->Force(game::ASlotContent::ContentState::Static);
    // The error is a report and not a barrier: the state still becomes Static, so code that leaves
    // Destroying by mistake goes on running in the new state.
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "INVALID STATE TRANSITION:Destroying -> Static"));
    EXPECT_EQ(probe->State(), game::ASlotContent::ContentState::Static);
}

TEST_F(SlotContents, EnteringStaticAsksTheRuleToProcessMatching) {
    class Probe : public SampleChip {
    public:
        void Force(ContentState s) { set_State(s); }
    };
    auto* session = StartSession(true);
    auto probe = GameObject::Create("Probe")->AddComponent<Probe>();
    // Falling comes first so that the step to Static is a real change. The count of 1 covers both
    // moves, which shows that entering Falling does not ask for matching.
    probe->Force(game::ASlotContent::ContentState::Falling);
    probe->Force(game::ASlotContent::ContentState::Static);
    EXPECT_EQ(session->matchingCalls, 1);
}

TEST_F(SlotContents, RepaintRecoloursAndAnnouncesTheOldColour) {
    auto* chip = ChipAt(0, 0);
    // Both variables start with values the announcement has to overwrite, Uncolored against the
    // old Red and true against false, so a listener that was not called would fail the test.
    ItemColor announced = ItemColor::Uncolored;
    bool announcedPainted = true;
    platform::Delegate<void(game::ASlotContent*, ItemColor, bool)> listener =
        [&](game::ASlotContent*, ItemColor old, bool wasPainted) {
            announced = old;
            announcedPainted = wasPainted;
        };
    game::Project::Repainted() += listener;
    game::ASlotContent::Repaint(chip, ItemColor::Yellow);
    // The event is reached through a static accessor and outlives the test, while the listener
    // holds references to local variables; it has to be taken off before they go out of scope.
    game::Project::Repainted() -= listener;
    EXPECT_EQ(chip->color, ItemColor::Yellow);
    EXPECT_EQ(announced, ItemColor::Red);
    // The flag announced is the one from before the repaint, so a first repaint reports false
    // although the chip itself already reads true afterwards.
    EXPECT_FALSE(announcedPainted);
    EXPECT_TRUE(chip->wasPainted);
}

TEST_F(SlotContents, NameListsFollowTheCapabilities) {
    auto* chip = ChipAt(0, 0);
    // The vectors are compared whole, so order counts as well as content. A chip lists landing and
    // pressing clips, the layered block lists LayerDown instead, and "Pressed" has an animation
    // but no sound.
    EXPECT_EQ(chip->GetAnimationNames(),
              (std::vector<std::string>{"Awake", "Landing", "Flashing", "Destroying", "Unpress", "Press",
                                        "Pressed"}));
    EXPECT_EQ(chip->GetSoundNames(),
              (std::vector<std::string>{"Awake", "Landing", "Flashing", "Destroying", "Unpress", "Press"}));
    auto* box = BlockAt(1, 0);
    EXPECT_EQ(box->GetAnimationNames(),
              (std::vector<std::string>{"Awake", "Flashing", "Destroying", "LayerDown"}));
}

TEST_F(SlotContents, ParseGivesTheKindsRecordAndNothingWhileDying) {
    auto* box = BlockAt(0, 0);
    // Set by hand so that the "layer" item of the record has to come from the live block.
    box->layer = 1;
    auto record = box->Parse();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, game::SlotContent::Type::Block);
    EXPECT_EQ(record->name, "Box");
    EXPECT_EQ(record->Item("layer")->Int(), 1);
    EXPECT_EQ(CoverAt(1, 0)->Parse()->type, game::SlotContent::Type::Cover);
    EXPECT_EQ(ModifierAt(2, 0)->Parse()->type, game::SlotContent::Type::Modifier);
    EXPECT_EQ(ChipAt(3, 0)->Parse()->type, game::SlotContent::Type::Chip);
    // Parse gives null once a content is dying, so whoever saves the field has to expect a missing
    // record.
    box->StartDestroyingExternally(HitReason::Matching);
    EXPECT_EQ(box->Parse(), nullptr);
}

TEST_F(SlotContents, KindsRestoreTheirOwnStateOnTheKill) {
    auto* box = BlockAt(0, 0);
    box->set_TargetedBy("rocket");
    auto* other = BlockAt(1, 0);
    // A block killed after another took its former cell leaves that one in place.
    SlotAt(0, 0)->SetBlockPart(other);
    // The box still takes (0, 0) for its cell, but the cell now names another block. Kill has to
    // compare before it clears, or it would wipe out the newcomer.
    box->Kill();
    EXPECT_EQ(SlotAt(0, 0)->Block(), other);
    EXPECT_EQ(box->TargetedBy(), "");
    EXPECT_EQ(box->Slot(), nullptr);
    // The pool hands the killed box out again, which the pointer comparison confirms. Whatever
    // Kill leaves set would therefore turn up in the next use, here as a target mark from an
    // earlier rocket.
    auto* again = pool->Emit(pool->GetPrefab<SampleBlock>(game::samples::BlockName));
    EXPECT_EQ(again, box);
    EXPECT_EQ(again->TargetedBy(), "");
}

TEST_F(SlotContents, AModifierTakesNoDamageWhateverTheHit) {
    auto* marker = ModifierAt(0, 0);
    // This is the most forceful hit the guards above know: Reaction gets through to inactive
    // cells, and both flags that skip layers and spawning are set. The modifier still gives 0 and
    // stays alive.
    EXPECT_EQ(marker->Hit(HitReason::Reaction, true, true), 0);
    EXPECT_FALSE(marker->IsDestroying());
    EXPECT_FALSE(marker->FreeInPool);
}

TEST_F(SlotContents, ACoverOutOfItsSlotHidesOnTheNextFrame) {
    auto* cover = CoverAt(0, 0);
    // Clearing the cell's reference does not hide the cover at once; its object stays active until
    // the next step.
    SlotAt(0, 0)->SetCoverPart(nullptr);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    StepFixed(1);
    EXPECT_FALSE(cover->gameObject()->activeSelf());
}

// Notes the order of the two hooks and whether they were given a cell, since the removing hook can
// be called with null.
class TestExtension : public game::ALevelExtension {
public:
    std::vector<std::string> calls;
    void OnContentAdded(game::SlotExtension* c) override { calls.push_back(c ? "added" : "added none"); }
    void OnContentRemoving(game::SlotExtension* c) override {
        calls.push_back(c ? "removing" : "removing none");
    }
};

TEST_F(SlotContents, ExtensionsTakeAndReleaseCells) {
    auto extension = GameObject::Create("Ext")->AddComponent<TestExtension>();
    auto info = platform::MakeRef<game::LevelExtensionInfo>();
    extension->Setup(info);
    extension->AddContent({1, 1});
    EXPECT_NE(info->GetSlot({1, 1}), nullptr);
    // Removing a cell that was not added leaves the count at 1 but still calls the hook, with
    // null. Overrides of OnContentRemoving therefore have to accept a null argument.
    extension->RemoveContent({2, 2});
    EXPECT_EQ(info->ConfiguredSlotsCount(), 1);
    extension->RemoveContent({1, 1});
    EXPECT_EQ(info->ConfiguredSlotsCount(), 0);
    EXPECT_EQ(extension->calls, (std::vector<std::string>{"added", "removing none", "removing"}));
}

TEST_F(SlotContents, ACoinIsSavedAsUnknown) {
    auto coin = GameObject::Create("Coin")->AddComponent<game::ACoin>();
    auto record = coin->Parse();
    EXPECT_EQ(record->type, game::SlotContent::Type::Unknown);
    EXPECT_EQ(record->name, "Coin");
}

// Accepts whatever content it is asked about, so the matched chip below goes the way of a
// collected one.
class Collector : public game::ALevelGoal {
public:
    bool CanCollectIt(game::ASlotContent*) override { return true; }
};

TEST_F(SlotContents, ACollectedContentIsAnnouncedAtOnceAndFakesItsDeath) {
    StartSession(true);
    auto goal = GameObject::Create("Goal")->AddComponent<Collector>();
    goal->collectionEffect = GameObject::Create("Flight")->AddComponent<game::ParticleEffect>();
    registry->SessionAssistant->CurrentSession()->Goals.push_back(goal);
    slots_test::HubRecorder hub;
    auto* chip = ChipAt(0, 0, "gem");
    // The hit announces the preparation right away, before any step. Two steps later the chip is
    // scaled to zero, and after five in all it is in the pool and its destruction has been
    // announced, so hidden and dead are separate moments.
    chip->Hit(HitReason::Matching, false, false);
    EXPECT_EQ(hub.events, (std::vector<std::string>{"prepare:gem"}));
    StepFixed(2);
    EXPECT_EQ(chip->transform()->localScale().x, 0.0f);
    StepFixed(3);
    EXPECT_TRUE(chip->FreeInPool);
    EXPECT_EQ(hub.events, (std::vector<std::string>{"prepare:gem", "destroyed:gem", "some"}));
}

// Stands in for the merge rule and keeps the actions in a list, which shows both how many were
// registered and when.
class SellingRule : public game::MergeDragRule {
public:
    std::vector<game::UserAction> actions;
    void RegisterSuccessAction(game::UserAction action) override { actions.push_back(action); }
};

TEST_F(SlotContents, ASoldContentRegistersTheRemoveActionOnceAtTheEnd) {
    auto sellingRule = GameObject::Create("MergeRule")->AddComponent<SellingRule>();
    // The session is built by hand because it has to carry the recording rule.
    auto session = platform::MakeRef<game::SessionInfo>();
    session->Rule = sellingRule;
    registry->SessionAssistant->set_CurrentSession(session);
    auto* box = BlockAt(0, 0);
    box->Hit(HitReason::Selling, true, false);
    // After four steps the sale is still running and nothing is registered. After nine in all the
    // box is in the pool and the list holds a single Remove, so the action belongs to the end of
    // the death and not to the hit.
    StepFixed(4);
    EXPECT_TRUE(sellingRule->actions.empty());
    StepFixed(5);
    ASSERT_TRUE(box->FreeInPool);
    EXPECT_EQ(sellingRule->actions, (std::vector<game::UserAction>{game::UserAction::Remove}));
}

}  // namespace
