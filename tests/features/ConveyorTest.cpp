// Conveyor loops on a small playing field: the turns a loop moves on, several steps per move,
// the belt piece of an empty slot, the masked copies of a jump, a landing that matches, the
// loops' data checks, and the conveyor tile's belt piece at rest and while carried.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "content/board/SampleConveyor.h"
#include "features/topology/Conveyor.h"
#include "features/topology/PathView.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::ConveyorExtension;
using game::MoveDirections;
using game::PathView;
using platform::LogType;
using platform::Vector2Int;
using platform::Vector3;

// The scene's fixed steps are 0.02 s: one 0.5 s step is 25 of them.
constexpr int StepFrames = 25;

// Fixture for the loop tests. The calls go in a fixed order: Field draws the slots, Views puts
// tiles on them, Conveyor spawns the extension from JSON, and Turn with Settle play one move.
// Tiles come before the conveyor because its setup already turns them along the loop.
class ConveyorField : public match_test::MatchField {
protected:
    // The grid of the rows with every slot at its own place, one unit apart.
    void Field(const std::vector<std::string>& rows) {
        // The first string is the top row, so {"RG", "BY"} puts R at (0, 1) and B at (0, 0). A dot
        // leaves the slot in place without a chip.
        Draw(rows);
        // Some tests compare world positions of slots and belt pieces, so neighbouring slots have
        // to lie exactly one unit apart.
        for (game::Slot* slot : Manager().GetAll())
            slot->transform()->set_localPosition(
                {static_cast<float>(slot->Coord().x), static_cast<float>(slot->Coord().y), 0.0f});
    }
    // Once set up on its slot, the tile is what PlatformPathView::CheckController returns for that
    // slot.
    PathView* View(int x, int y) {
        auto* view = Make<PathView>(game::samples::PathViewName, "path");
        view->Setup(SlotAt(x, y), {1, 1});
        return view;
    }
    void Views(const std::vector<Vector2Int>& at) {
        for (Vector2Int p : at) View(p.x, p.y);
    }
    // Writes one loop as JSON by hand. Way({{0, 0}, {0, 1}}, 2) gives
    // {"Index":0,"Positions":[{"x":0,"y":0},{"x":0,"y":1}],"MoveDistance":2,"MovesToSkip":0}.
    // Index stays 0 even when Ways joins several loops.
    static std::string Way(const std::vector<Vector2Int>& positions, int distance = 1, int skip = 0) {
        std::string text = "{\"Index\":0,\"Positions\":[";
        for (size_t i = 0; i < positions.size(); ++i)
            text += (i ? "," : "") + std::string("{\"x\":") + std::to_string(positions[i].x) +
                    ",\"y\":" + std::to_string(positions[i].y) + "}";
        return text + "],\"MoveDistance\":" + std::to_string(distance) + ",\"MovesToSkip\":" + std::to_string(skip) + "}";
    }
    static std::string Ways(const std::vector<std::string>& ways) {
        std::string text = "{\"Ways\":[";
        for (size_t i = 0; i < ways.size(); ++i) text += (i ? "," : "") + ways[i];
        return text + "]}";
    }
    // Spawns the conveyor as a level would: the loop text travels in a level extension parameter,
    // and Initialize runs before Setup reads it. The text is passed on unchecked, so tests can
    // feed broken data through the same path.
    ConveyorExtension* Conveyor(const std::string& text) {
        auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::ConveyorName));
        info->Item(ConveyorExtension::PlatformPathParameter, true)->Text = text;
        auto* extension = pool->Emit<ConveyorExtension>(
            pool->GetPrefab<ConveyorExtension>(game::samples::ConveyorName), false, true);
        extension->Initialize();
        extension->Setup(info);
        return extension;
    }
    // Raises the event directly and runs no frames. The conveyor answers inside the call, so chips
    // already belong to their new slots when this returns.
    void Turn() { game::Project::OnBeforeWaitingNextMove().Invoke(); }
    // The rule keeps a list of content that delays the player's move; a conveyor found there is
    // holding the player back.
    bool Held(ConveyorExtension* extension) {
        for (const auto& held : rule->BeforePlayerMoveContentActivity)
            if (held.Get() == extension) return true;
        return false;
    }
    // Runs frames until the conveyor ends its move (or the limit).
    int Settle(ConveyorExtension* extension, int limit = 600) {
        // The limit of 600 frames is 12 s of fixed time and keeps a conveyor that never stops from
        // hanging the run. Reaching it is not reported here, so the caller's own checks must
        // notice.
        int frames = 0;
        while (extension->IsMoving() && frames < limit) StepFixed(1), ++frames;
        return frames;
    }
    // Looks at direct children only and returns null when none has the name, which is how tests
    // see that a masked copy is gone.
    static platform::Transform* Child(game::Slot* slot, const std::string& name) {
        for (int i = 0; i < slot->transform()->childCount(); ++i)
            if (slot->transform()->GetChild(i)->gameObject()->name() == name) return slot->transform()->GetChild(i);
        return nullptr;
    }
    // Leaves z out, so a difference in drawing depth does not count as movement.
    static float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    // The 2-by-2 loop: up the left column, across the top, down the right, back along the bottom.
    const std::vector<Vector2Int> square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
};

// MovesToSkip counts the turns a loop sits out before each move: 0 moves on each turn, 2 waits for
// two turns and moves on the third, giving 3, 6 and 9. Both loops belong to one conveyor, so this
// also shows that they count separately.
TEST_F(ConveyorField, MovesOnTheTurnsItsSkipCountAllows) {
    // Two squares apart, one loop each, so that no shift makes a match.
    Field({"RG.BY", "BY.PR"});
    const std::vector<Vector2Int> right = {{3, 0}, {3, 1}, {4, 1}, {4, 0}};
    Views(square);
    Views(right);
    struct Case {
        int skip;
        const std::vector<Vector2Int>* loop;
        std::set<int> moving;
    };
    const std::vector<Case> cases = {{0, &square, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {2, &right, {3, 6, 9}}};
    ConveyorExtension* conveyor = Conveyor(Ways({Way(square, 1, 0), Way(right, 1, 2)}));
    std::vector<std::set<int>> moving(cases.size());
    for (int turn = 1; turn <= 9; ++turn) {
        // The chips must be read before Turn, because the step reassigns them to their next slots
        // at once.
        std::vector<game::AChip*> first;
        for (const Case& c : cases) first.push_back(SlotAt(c.loop->front().x, c.loop->front().y)->Chip());
        Turn();
        // The player waits exactly while a loop moves.
        EXPECT_TRUE(Held(conveyor)) << turn;
        Settle(conveyor);
        EXPECT_FALSE(Held(conveyor)) << turn;
        for (size_t i = 0; i < cases.size(); ++i) {
            // A loop has moved by one step exactly when the chip from its first slot now sits in
            // its second. Comparing pointers works whatever the colours are.
            const Vector2Int second = (*cases[i].loop)[1];
            if (SlotAt(second.x, second.y)->Chip() == first[i]) moving[i].insert(turn);
        }
    }
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(moving[i], cases[i].moving) << "skip " << cases[i].skip;
}

TEST_F(ConveyorField, MoveDistanceTwoTakesTwoHalfSecondSteps) {
    Field({"RG", "BY"});
    Views(square);
    auto* chip = SlotAt(0, 0)->Chip();
    ConveyorExtension* conveyor = Conveyor(Ways({Way(square, 2)}));
    Turn();
    // A step hands the chip on at once and slides it home over 0.5 s.
    EXPECT_EQ(chip->Slot(), SlotAt(0, 1));
    // At frame 22 of 25 the first step is still running: the chip belongs to (0, 1) but is drawn
    // below it, hence the negative local y.
    StepFixed(StepFrames - 3);
    EXPECT_EQ(chip->Slot(), SlotAt(0, 1));
    EXPECT_LT(chip->transform()->localPosition().y, 0.0f);
    // Frame 28 lies past the end of the first step at 25, so the second has started and the chip
    // has been handed on to (1, 1).
    StepFixed(6);
    EXPECT_EQ(chip->Slot(), SlotAt(1, 1));
    EXPECT_TRUE(conveyor->IsMoving());
    // Two steps last about 50 frames and 28 have run, which leaves about 22. The bounds of 19 and
    // 25 allow a few frames of slack on either side.
    const int rest = Settle(conveyor);
    EXPECT_GE(rest, StepFrames - 6);
    EXPECT_LE(rest, StepFrames);
    EXPECT_EQ(chip->Slot(), SlotAt(1, 1));
    EXPECT_NEAR(chip->transform()->localPosition().x, 0.0f, 1e-5f);
    EXPECT_FALSE(Held(conveyor));
}

// With no chip to carry it, the belt piece of an empty slot travels alone to the next slot and
// then returns to its own tile. The gap moves along the loop like a chip would.
TEST_F(ConveyorField, AnEmptySlotSendsItsBeltPieceForwardAndGetsTheChipBefore) {
    Field({".G", "BY"});
    Views(square);
    auto* before = SlotAt(0, 0)->Chip();
    PathView* empty = game::PlatformPathView::CheckController(SlotAt(0, 1));
    ConveyorExtension* conveyor = Conveyor(Ways({Way(square)}));
    platform::Transform* bridge = empty->GetBridge();
    // The top-left tile points right, towards (1, 1).
    const Vector3 start = bridge->position();
    const Vector3 target = SlotAt(1, 1)->transform()->position();
    // The piece must start well away from the next slot, or the check below that it came nearer
    // would prove little.
    ASSERT_GT(Distance(start, target), 0.5f);
    Turn();
    StepFixed(StepFrames / 2);
    EXPECT_TRUE(empty->IsBridgeLocked());
    EXPECT_LT(Distance(bridge->position(), target), Distance(start, target));
    // The step from (0, 1) to (1, 1) runs along the top row, so only x may change.
    EXPECT_NEAR(bridge->position().y, start.y, 1e-4f);
    Settle(conveyor);
    StepFixed(1);
    EXPECT_FALSE(empty->IsBridgeLocked());
    EXPECT_EQ(bridge->parent(), empty->transform());
    EXPECT_NEAR(Distance(bridge->position(), start), 0.0f, 1e-4f);
    EXPECT_EQ(SlotAt(0, 1)->Chip(), before);
    // The slot before (1, 1) was the empty one, so nothing arrives there while its own chip moves
    // down.
    EXPECT_EQ(SlotAt(1, 1)->Chip(), nullptr);
    EXPECT_NE(conveyor->BeltText().find("(0, 1)>Right[belt (0, 1)]"), std::string::npos) << conveyor->BeltText();
    // A carried belt piece comes back to its own tile too.
    PathView* carried = game::PlatformPathView::CheckController(SlotAt(0, 0));
    EXPECT_EQ(carried->GetBridge()->parent(), carried->transform());
}

// In an open row the last slot leads back to the first, two units away. Instead of sliding across
// the field, the chip enters at (0, 0) while a copy leaves at (2, 0), both cut off by masks.
TEST_F(ConveyorField, AJumpShowsMaskedCopiesLeavingAndCleansThemUp) {
    Field({"RGB"});
    const std::vector<Vector2Int> row = {{0, 0}, {1, 0}, {2, 0}};
    Views(row);
    auto* jumper = SlotAt(2, 0)->Chip();
    ConveyorExtension* conveyor = Conveyor(Ways({Way(row)}));
    ASSERT_EQ(conveyor->Paths.size(), 1u);
    const auto& path = *conveyor->Paths.front();
    // The jump is marked by NextSlotNear, while the direction stays Right like the rest of the
    // row, so the copy knows which way to leave.
    EXPECT_FALSE(path.AllPath[2].NextSlotNear);
    EXPECT_EQ(path.AllPath[2].PathDirection, MoveDirections::Right);
    Turn();
    StepFixed(StepFrames / 2);
    platform::Transform* fake = Child(SlotAt(2, 0), "fakeSprite");
    ASSERT_NE(fake, nullptr);
    auto copies = fake->gameObject()->GetComponentsInChildren<platform::SpriteRenderer>(true);
    ASSERT_FALSE(copies.empty());
    for (const auto& copy : copies) EXPECT_EQ(copy->maskInteraction, platform::SpriteMaskInteraction::VisibleInsideMask);
    // The copy slides out to the right; the chip comes into (0, 0) from its left.
    EXPECT_GT(fake->localPosition().x, 0.0f);
    EXPECT_EQ(jumper->Slot(), SlotAt(0, 0));
    // The real chip is between one unit left of its new slot and the slot itself, so it is part of
    // the way in.
    EXPECT_LT(jumper->transform()->localPosition().x, 0.0f);
    EXPECT_GT(jumper->transform()->localPosition().x, -1.0f);
    EXPECT_FALSE(path.MaskedSprites().empty());
    Settle(conveyor);
    StepFixed(2);
    EXPECT_EQ(Child(SlotAt(2, 0), "fakeSprite"), nullptr);
    // Entries whose renderer no longer exists are skipped. Those still alive must be back at None,
    // or they would go on being drawn only inside a mask.
    for (const auto& renderer : path.MaskedSprites())
        if (renderer) {
            EXPECT_EQ(renderer->maskInteraction, platform::SpriteMaskInteraction::None);
        }
    EXPECT_EQ(jumper->transform()->localPosition().x, 0.0f);
}

// A block may carry sprite masks of its own. They are disabled while it jumps and enabled again
// when the step ends.
TEST_F(ConveyorField, AJumpingBlockHasItsMasksOffForTheStep) {
    Field({"..."});
    const std::vector<Vector2Int> row = {{0, 0}, {1, 0}, {2, 0}};
    Views(row);
    auto* block = BlockAt(2, 0);
    // The mask sits on a child object, so the conveyor has to search below the block and not just
    // on it.
    auto holder = platform::GameObject::Create("Mask");
    holder->transform()->SetParent(block->transform(), false);
    auto mask = holder->AddComponent<platform::SpriteMask>();
    ConveyorExtension* conveyor = Conveyor(Ways({Way(row)}));
    Turn();
    StepFixed(StepFrames / 2);
    EXPECT_FALSE(mask->enabled());
    EXPECT_EQ(block->Slot(), SlotAt(0, 0));
    Settle(conveyor);
    EXPECT_TRUE(mask->enabled());
    EXPECT_EQ(SlotAt(0, 0)->Block(), block);
    EXPECT_EQ(SlotAt(2, 0)->Block(), nullptr);
}

TEST_F(ConveyorField, AChipLandingAfterAStepCanMatch) {
    // The step brings R to (0, 1) and R to (1, 1): with (2, 1) the top row matches.
    Field({"RGR", "RBY"});
    Views(square);
    ConveyorExtension* conveyor = Conveyor(Ways({Way(square)}));
    auto* a = SlotAt(0, 0)->Chip();
    Turn();
    // Taken after Turn, so that only matching started by later frames counts. Five frames in, the
    // chips are still sliding and no matching may run yet.
    const int before = rule->matchingCalls;
    StepFixed(5);
    EXPECT_EQ(rule->matchingCalls, before);
    Settle(conveyor);
    EXPECT_GT(rule->matchingCalls, before);
    EXPECT_EQ(a->State(), game::ASlotContent::ContentState::Static);
    EXPECT_TRUE(Analizer().GetMatchIn(SlotAt(0, 1), false));
}

// The square has MovesToSkip 1 and sits out the first turn, while the pair moves. The hold belongs
// to the whole conveyor, so a resting loop must not release it early.
TEST_F(ConveyorField, ALoopSkippingItsTurnDoesNotLetThePlayerGoWhileAnotherMoves) {
    Field({"RGP", "BYR"});
    Views(square);
    Views({{2, 0}, {2, 1}});
    // Two neighbouring slots make a full loop: each is the next of the other, so their chips
    // change places.
    const std::vector<Vector2Int> pair = {{2, 0}, {2, 1}};
    ConveyorExtension* conveyor = Conveyor(Ways({Way(square, 1, 1), Way(pair)}));
    Turn();
    EXPECT_TRUE(conveyor->IsMoving());
    EXPECT_TRUE(Held(conveyor));
    Settle(conveyor);
    EXPECT_FALSE(Held(conveyor));
}

// Killing the conveyor 5 frames into a 25-frame step must release the player at once. The tiles
// outlive it, so they need their belt pieces back, unlocked and under their own transform.
TEST_F(ConveyorField, AConveyorKilledMidStepLetsThePlayerGoAndGivesTheBeltBack) {
    Field({"RGB"});
    const std::vector<Vector2Int> row = {{0, 0}, {1, 0}, {2, 0}};
    Views(row);
    ConveyorExtension* conveyor = Conveyor(Ways({Way(row)}));
    Turn();
    StepFixed(5);
    ASSERT_TRUE(Held(conveyor));
    conveyor->Kill();
    EXPECT_FALSE(Held(conveyor));
    // Gives more frames than the 20 left in the interrupted step, so anything still running from
    // it would show up.
    StepFixed(StepFrames);
    for (Vector2Int at : row) {
        PathView* view = game::PlatformPathView::CheckController(SlotAt(at.x, at.y));
        EXPECT_FALSE(view->IsBridgeLocked());
        EXPECT_EQ(view->GetBridge()->parent(), view->transform());
    }
}

TEST_F(ConveyorField, AConveyorWithoutLoopsNeverHoldsThePlayer) {
    Field({"RG", "BY"});
    Views(square);
    // Four ways to end up with no loop: no text, broken JSON, a loop of a single slot, and a
    // position off the field.
    const std::vector<std::string> texts = {"", "{not json", Ways({Way({{0, 0}})}), Ways({Way({{0, 0}, {20, 3}})})};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        platform::LogCapture log;
        ConveyorExtension* conveyor = Conveyor(text);
        EXPECT_TRUE(conveyor->Paths.empty());
        Turn();
        EXPECT_FALSE(Held(conveyor));
        EXPECT_FALSE(conveyor->IsMoving());
        // Turn raises an event shared by the project, so this conveyor goes before the next text
        // is tried.
        conveyor->Kill();
    }
}

// Errors drop the loop and leave Paths empty; warnings keep it with a corrected value.
TEST_F(ConveyorField, BadLoopDataIsLoggedAndMadeSafe) {
    Field({"RGB", "YPR"});
    struct Case {
        const char* name;
        std::string text;
        size_t loops;
        LogType type;
        const char* message;
        // Compared only for loops that are kept; the 0 in the other cases is a filler.
        int distance;
    };
    // The field is 3 by 2, so seven positions exceed its six slots. A distance of 9 on the
    // four-slot square is cut to 4, and a distance of 0 is read as 1.
    const std::vector<Case> cases = {
        {"unreadable", "{\"Ways\": [", 0, LogType::Error, "not readable", 0},
        {"outside", Ways({Way({{0, 0}, {-1, 0}})}), 0, LogType::Error, "outside the field", 0},
        {"no slot", Ways({Way({{0, 0}, {0, 5}})}), 0, LogType::Error, "names no slot", 0},
        {"too long", Ways({Way({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})}), 0, LogType::Error,
         "more than the field", 0},
        {"twice", Ways({Way({{0, 0}, {0, 1}, {0, 0}})}), 0, LogType::Error, "twice", 0},
        {"first jump", Ways({Way({{0, 0}, {2, 0}, {1, 0}})}), 1, LogType::Warning, "starts with a jump", 1},
        {"far", Ways({Way(square, 9)}), 1, LogType::Warning, "cut to its length", 4},
        {"none", Ways({Way(square, 0)}), 1, LogType::Warning, "reads 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        ConveyorExtension* conveyor = Conveyor(c.text);
        EXPECT_EQ(conveyor->Paths.size(), c.loops);
        EXPECT_TRUE(log.Contains(c.type, c.message)) << log.Dump();
        // A dropped loop leaves Paths empty, and front() needs an element.
        if (c.loops) {
            EXPECT_EQ(conveyor->Paths.front()->MoveDistance(), c.distance);
        }
        conveyor->Kill();
    }
}

// The slot at (1, 0) has no tile. Only the belt display depends on tiles, so its chip still takes
// the closing step to (0, 0).
TEST_F(ConveyorField, ALoopSlotWithoutATileIsLoggedAndStillMoves) {
    Field({"RG", "BY"});
    Views({{0, 0}, {0, 1}, {1, 1}});
    auto* chip = SlotAt(1, 0)->Chip();
    // Capturing starts before the conveyor is set up, so the error is caught whether it comes from
    // setup or from the turn.
    platform::LogCapture log;
    ConveyorExtension* conveyor = Conveyor(Ways({Way(square)}));
    Turn();
    EXPECT_TRUE(log.Contains(LogType::Error, "has no PathView")) << log.Dump();
    Settle(conveyor);
    EXPECT_EQ(chip->Slot(), SlotAt(0, 0));
}

TEST_F(ConveyorField, TilesTurnAlongTheLoop) {
    Field({"RG", "BY"});
    Views(square);
    ConveyorExtension* conveyor = Conveyor(Ways({Way(square)}));
    const auto& path = conveyor->Paths.front()->AllPath;
    const MoveDirections directions[] = {MoveDirections::Up, MoveDirections::Right, MoveDirections::Down,
                                         MoveDirections::Left};
    // The expected z angles appear only in the failure message; the check itself uses positions.
    const float angles[] = {0.0f, -90.0f, 180.0f, 90.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(path[i].PathDirection, directions[i]) << i;
        // Local up of each tile points at the next loop slot.
        PathView* view = game::PlatformPathView::CheckController(path[i].Slot.Get());
        const Vector3 up = view->transform()->rotation() * Vector3{0.0f, 1.0f, 0.0f};
        const Vector3 toNext = path[(i + 1) % 4].Slot->transform()->position() - path[i].Slot->transform()->position();
        // The product of a unit vector with toNext equals the length of toNext only when both
        // point the same way. For the second tile, up turned by -90 degrees is (1, 0) and toNext
        // is (1, 0), giving 1; a sideways tile would give 0 and a reversed one -1.
        EXPECT_NEAR(up.x * toNext.x + up.y * toNext.y, Distance(toNext, {}), 1e-3f) << i << " " << angles[i];
    }
    // A diagonal step has no direction of its own and counts as a teleport, and slots two apart in
    // one column are not near.
    EXPECT_EQ(ConveyorExtension::GetMoveDirection({1, 1}, {2, 2}), MoveDirections::Teleport);
    EXPECT_FALSE(ConveyorExtension::SlotIsNear({1, 1}, {1, 3}));
}

// ---- the tile ----

class PathViewScene : public match_test::MatchField {};

// Locking, unlocking and frame updates must all tolerate a missing bridge, and none of them may
// create a new one.
TEST_F(PathViewScene, AViewWithoutABridgeDoesNothing) {
    MakeGrid(1, 1);
    auto* view = Make<PathView>(game::samples::PathViewName, "path");
    platform::Object::Destroy(platform::Handle<platform::Object>(view->GetBridge()->gameObject()));
    StepFixed(1);
    view->_bridge = nullptr;
    view->LockBridge();
    view->UnLockBridge();
    StepFixed(2);
    EXPECT_EQ(view->GetBridge(), nullptr);
}

// An unlocked bridge is kept upright in the world however its tile is turned. A lock suspends that
// so a carrier can move it, and unlocking restores parent and position at once but the rotation
// only on the next frame.
TEST_F(PathViewScene, ALockedBridgeIsLeftAloneThenSnapsBackUpright) {
    MakeGrid(1, 1);
    auto* view = Make<PathView>(game::samples::PathViewName, "path");
    view->Setup(SlotAt(0, 0), {1, 1});
    view->transform()->set_localEulerAngles({0.0f, 0.0f, 90.0f});
    StepFixed(1);
    platform::Transform* bridge = view->GetBridge();
    EXPECT_NEAR(bridge->rotation().eulerAngles().z, 0.0f, 1e-3f);
    view->LockBridge();
    auto carrier = platform::GameObject::Create("Carrier");
    bridge->SetParent(carrier->transform(), false);
    bridge->set_localPosition({0.3f, 0.4f, 0.0f});
    // An arbitrary pose that the view would overwrite if it ignored the lock.
    bridge->set_localEulerAngles({0.0f, 0.0f, 33.0f});
    StepFixed(2);
    EXPECT_NEAR(bridge->localEulerAngles().z, 33.0f, 1e-3f);
    view->UnLockBridge();
    EXPECT_EQ(bridge->parent(), view->transform());
    EXPECT_EQ(bridge->localPosition().x, 0.0f);
    EXPECT_EQ(bridge->localPosition().y, 0.0f);
    StepFixed(1);
    // Under a tile turned by 90 degrees, standing upright means a local angle of -90. Adding 360
    // and taking the remainder gives 270 whether the angle is reported as -90 or 270.
    EXPECT_NEAR(std::fmod(bridge->localEulerAngles().z + 360.0f, 360.0f), 270.0f, 1e-3f);
}

// The view thins its line on its first frame, so the width is read before that frame and compared
// after it. At aspect 1.33 it drops to three quarters; at 1.78, above the 1.5 limit, it stays.
TEST_F(PathViewScene, ANarrowScreenDrawsTheBeltThinner) {
    MakeGrid(1, 1);
    auto cameraObject = platform::GameObject::Create("Camera");
    cameraObject->set_tag("MainCamera");
    auto camera = cameraObject->AddComponent<platform::Camera>();
    for (float aspect : {1.33f, 1.78f}) {
        camera->set_aspect(aspect);
        // A new view for each aspect starts from the prefab's width, so the thinning from the
        // first round does not carry over.
        auto* view = Make<PathView>(game::samples::PathViewName, "path");
        const float width = view->GetComponentInChildren<platform::LineRenderer>(true)->startWidth;
        StepFixed(1);
        const float expected = aspect <= 1.5f ? width * 0.75f : width;
        EXPECT_FLOAT_EQ(view->GetComponentInChildren<platform::LineRenderer>(true)->startWidth, expected) << aspect;
    }
}

}  // namespace
