// The moving field on a small field with holes: the waiting schedule, how paths are walked turn
// by turn, the re-numbered field and its refill, a kill during a move, the extent the field is
// centred on, and the level data that cannot be played as written.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "content/board/SampleMovingField.h"
#include "features/topology/MovingField.h"
#include "features/topology/MovingFieldData.h"
#include "features/topology/MovingPlatform.h"
#include "match3/Falling.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::MovingFieldExtension;
using game::MovingPlatform;
using platform::Vector2Int;

// Writes a point as a JSON object, so (2, 1) becomes {"x":2,"y":1}.
std::string V(Vector2Int v) { return "{\"x\":" + std::to_string(v.x) + ",\"y\":" + std::to_string(v.y) + "}"; }

// The comma goes before each point but the first, and no points give [], which is still a valid
// list.
std::string List(const std::vector<Vector2Int>& points) {
    std::string text = "[";
    for (size_t i = 0; i < points.size(); ++i) text += (i ? "," : "") + V(points[i]);
    return text + "]";
}

// The tests fill this with brace lists that go by position: head, offsets, path, distance, closed.
// Moving a field or putting one in between would change what those lists mean.
struct PlatformText {
    Vector2Int head;
    // Offsets count from the head, and the head's own cell is not listed. Head (1, 0) with the
    // offset (1, 0) is a platform on (1, 0) and (2, 0).
    std::vector<Vector2Int> offsets;
    std::vector<Vector2Int> path;
    // Kept as raw text and not as numbers, so that a test can write a list that cannot be played,
    // such as [] or [0,-3].
    std::string distance = "[1]";
    bool closed = false;
    int before = 0;
    int idle = 0;

    std::string Json() const {
        // Size is written as 0 by 0 however many offsets there are.
        return "{\"Head\":" + V(head) + ",\"Size\":{\"x\":0,\"y\":0},\"CellsOffsets\":" + List(offsets) +
               ",\"MovesBeforeStart\":" + std::to_string(before) + ",\"MovesToIdle\":" + std::to_string(idle) +
               ",\"MoveDistance\":" + distance + ",\"Path\":" + List(path) +
               ",\"IsClosedPath\":" + (closed ? "true" : "false") + "}";
    }
};

std::string Field(const std::vector<PlatformText>& platforms) {
    std::string text = "{\"PlatformData\":[";
    for (size_t i = 0; i < platforms.size(); ++i) text += (i ? "," : "") + platforms[i].Json();
    return text + "]}";
}

class MovingFieldScene : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // Some tests call TearDown and SetUp again for each case on the same fixture object, so
        // the records must be emptied by hand or they would carry over.
        befores = 0;
        steps.clear();
        afters.clear();
        // These events belong to Project itself and not to the fixture, so what is added here has
        // to be taken off again in TearDown.
        game::Project::BeforePlatformMove() += before;
        game::Project::PlatformMove() += step;
        game::Project::AfterPlatformMove() += after;
    }
    void TearDown() override {
        // The handlers capture this fixture. They are removed before the scene is taken down, so
        // that none is left to be called on an object that is gone.
        game::Project::BeforePlatformMove() -= before;
        game::Project::PlatformMove() -= step;
        game::Project::AfterPlatformMove() -= after;
        BoardScene::TearDown();
    }

    // A playing width-by-height field with the holes given, and the extension read from the text.
    // The board always has slots on the whole grid; the cells beyond the field are holes.
    MovingFieldExtension* Build(int width, int height, const std::vector<Vector2Int>& holes, const std::string& text) {
        MakeGrid(game::SlotManager::Width, game::SlotManager::Height);
        // Slots outside the wanted size are switched off, not removed, so they are still there for
        // GetSlot.
        for (game::Slot* slot : Manager().GetAll())
            if (slot->X() >= width || slot->Y() >= height) slot->ChangeActive(false, false);
        for (Vector2Int hole : holes) SlotAt(hole.x, hole.y)->ChangeActive(false, false);
        // Switching a slot off leaves the manager's record of active slots to be brought into
        // line, which is done here for the cells beyond the field and the holes together.
        for (game::Slot* slot : Manager().GetAll())
            if (!slot->IsActiveSlot) Manager().RemoveActiveSlot(slot->Coord());
        StartSession(true);
        auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::MovingFieldName));
        // The text has to be in place before Setup, which reads it. The field's shape must be
        // settled by then too, because a platform is turned down if its head is a hole or its path
        // crosses a fixed slot.
        info->Item(MovingFieldExtension::DataKey, true)->Text = text;
        auto* extension = pool->Emit<MovingFieldExtension>(
            pool->GetPrefab<MovingFieldExtension>(game::samples::MovingFieldName), false, true);
        extension->Initialize();
        extension->Setup(info);
        return extension;
    }
    // The turn is held up as long as something is listed here, and the platforms' move is listed
    // while it runs.
    bool Held() const { return !rule->BeforePlayerMoveContentActivity.empty(); }
    // One turn, run until the player may move again.
    void Turn() {
        // The event starts the turn, then time goes on one fixed step at a time until nothing
        // holds the player. If no platform moves, no step is taken. The limit of 2000 turns an
        // endless move into a failure instead of a hang.
        game::Project::OnBeforeWaitingNextMove().Invoke();
        for (int i = 0; i < 2000 && Held(); ++i) StepFixed(1);
        // In a helper, ASSERT leaves only the helper, so the calling test goes on after this
        // failure.
        ASSERT_FALSE(Held()) << "the turn never ended";
    }
    static Vector2Int HeadOf(MovingFieldExtension* extension, size_t k = 0) {
        // Reads where the head slot is now, not the Head written in the level data. With no
        // platform at k, at() throws.
        return extension->Platforms.at(k)->Head->Coord();
    }
    // The holes within the first width-by-height cells.
    std::vector<Vector2Int> Holes(int width, int height) {
        // A slot counts as a hole if it is switched off and not carried. The result is sorted by x
        // and then y, so it can be compared with a written list whatever order GetAll gives.
        std::vector<Vector2Int> out;
        for (game::Slot* slot : Manager().GetAll())
            if (!slot->IsActiveSlot && !slot->ParentPlatform() && slot->X() < width && slot->Y() < height)
                out.push_back(slot->Coord());
        std::sort(out.begin(), out.end(), [](Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return out;
    }

    // Goes up by one for each platform move that begins, however many steps that move has.
    int befores = 0;
    std::vector<Vector2Int> steps;
    std::vector<game::SlotPlatform*> afters;
    // The delegates are kept as members so that the same objects can be added in SetUp and removed
    // in TearDown.
    platform::Delegate<void(game::SlotPlatform*)> before = [this](game::SlotPlatform*) { ++befores; };
    // Notes the step's direction each time a platform moves on by one cell, so the size of the
    // list is the number of steps taken since SetUp.
    platform::Delegate<void(game::SlotPlatform*, Vector2Int)> step = [this](game::SlotPlatform*, Vector2Int s) {
        steps.push_back(s);
    };
    platform::Delegate<void(game::SlotPlatform*)> after = [this](game::SlotPlatform* p) { afters.push_back(p); };
};

// A one-cell platform at (2, 0) over the holes above it.
const std::vector<Vector2Int> Column = {{2, 1}, {2, 2}, {2, 3}};

TEST_F(MovingFieldScene, ThePlatformWaitsItsTurnsAndIdlesBetweenMoves) {
    struct Case {
        int before;
        int idle;
        std::vector<int> moves;  // turns 1..7 on which it moves
    };
    // The first move comes on turn before + 1 and the next ones idle + 1 turns apart. With before
    // 2 and idle 1 that is 3, 5, 7; with before 1 and idle 2 it is 2 and 5, and the next would be
    // turn 8, past the last one tried.
    const Case cases[] = {{2, 1, {3, 5, 7}}, {0, 0, {1, 2, 3, 4, 5, 6, 7}}, {1, 2, {2, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("before " + std::to_string(c.before) + ", idle " + std::to_string(c.idle));
        // The framework has already run SetUp once, so each case first takes that scene down and
        // builds a new one. The last scene is left to the framework's own TearDown.
        TearDown();
        SetUp();
        // An open path of two points lets the platform go back and forth for ever, so the schedule
        // alone decides on which turns it moves.
        PlatformText p{{2, 0}, {}, {{2, 0}, {2, 1}}};
        p.before = c.before;
        p.idle = c.idle;
        Build(5, 5, {{2, 1}}, Field({p}));
        std::vector<int> moved;
        for (int turn = 1; turn <= 7; ++turn) {
            // A turn counts as a move if the event came at least once during it.
            const int was = befores;
            Turn();
            if (befores != was) moved.push_back(turn);
        }
        EXPECT_EQ(moved, c.moves);
    }
}

TEST_F(MovingFieldScene, PathsAreWalkedTurnByTurn) {
    struct Case {
        const char* name;
        std::vector<Vector2Int> holes;
        PlatformText platform;
        std::vector<Vector2Int> headAfterTurn;
        std::vector<size_t> stepsAfterTurn;  // steps taken so far
    };
    // In the last case the distances 1 and 3 take turns. Turn 1 goes to (2, 1). Turn 2 goes up to
    // (2, 2) and (2, 3) and back to (2, 2), 4 steps in all. Turn 3 goes down to (2, 1), the fifth
    // step. Turn 4 goes to (2, 0), turns, and ends on (2, 2) after 8.
    const Case cases[] = {
        {"open two points, [1]: back and forth", {{2, 1}}, {{2, 0}, {}, {{2, 0}, {2, 1}}},
         {{2, 1}, {2, 0}, {2, 1}}, {1, 2, 3}},
        {"open two points, [2]: there and back in one turn", {{2, 1}}, {{2, 0}, {}, {{2, 0}, {2, 1}}, "[2]"},
         {{2, 0}, {2, 0}}, {2, 4}},
        {"closed: the last point goes on to the first", {{2, 1}, {3, 1}, {3, 0}},
         {{2, 0}, {}, {{2, 0}, {2, 1}, {3, 1}, {3, 0}}, "[1]", true},
         {{2, 1}, {3, 1}, {3, 0}, {2, 0}, {2, 1}}, {1, 2, 3, 4, 5}},
        {"[1, 3] is taken move by move", Column, {{2, 0}, {}, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}, "[1,3]"},
         {{2, 1}, {2, 2}, {2, 1}, {2, 2}}, {1, 4, 5, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MovingFieldExtension* extension = Build(5, 5, c.holes, Field({c.platform}));
        ASSERT_EQ(extension->Platforms.size(), 1u);
        for (size_t turn = 0; turn < c.headAfterTurn.size(); ++turn) {
            Turn();
            EXPECT_EQ(HeadOf(extension), c.headAfterTurn[turn]) << "turn " << turn + 1;
            EXPECT_EQ(steps.size(), c.stepsAfterTurn[turn]) << "turn " << turn + 1;
            // The manager must find the head slot under its new coordinate, so the numbering has
            // to follow the move and not just the picture.
            EXPECT_EQ(Manager().GetSlot(HeadOf(extension)), extension->Platforms[0]->Head.Get());
        }
        // Each step is a unit move between neighbouring path points, the wrap included.
        for (Vector2Int s : steps) EXPECT_EQ(std::abs(s.x) + std::abs(s.y), 1);
        // The closing event comes once per move and not once per step: the last case takes 8 steps
        // in 4 turns and expects 4 events.
        EXPECT_EQ(afters.size(), c.headAfterTurn.size());
    }
}

TEST_F(MovingFieldScene, CarriedSlotsAreRefilledAndTheHolesLeftStayHoles) {
    // A two-cell platform (1, 0)-(2, 0) steps up into the holes above it.
    MovingFieldExtension* extension =
        Build(5, 5, {{1, 1}, {2, 1}, {4, 4}}, Field({{{1, 0}, {{1, 0}}, {{1, 0}, {1, 1}}}}));
    // The slots and the chip are fetched before the turn. They stay the same objects while their
    // coordinates change, which is what the checks after the move rest on.
    game::Slot* head = SlotAt(1, 0);
    game::Slot* other = SlotAt(2, 0);
    auto* chip = ChipAt(1, 0);
    ASSERT_EQ(head->ParentPlatform(), extension->Platforms[0].Get());
    ASSERT_EQ(head->transform()->parent(), extension->Platforms[0]->transform());
    // A carried slot hangs under the platform's transform and is drawn forward to z -0.5; a slot
    // that is let go returns to 0.
    EXPECT_FLOAT_EQ(head->transform()->localPosition().z, -0.5f);
    const size_t activeBefore = Manager().AllActive.Count();

    Turn();
    EXPECT_EQ(head->Coord(), (Vector2Int{1, 1}));
    EXPECT_EQ(other->Coord(), (Vector2Int{2, 1}));
    EXPECT_EQ(Manager().GetSlot({1, 1}), head);
    EXPECT_EQ(Manager().GetActiveSlot({2, 1}), other);
    EXPECT_EQ(chip->Slot(), head);
    // The cells left behind are holes now, with the hole that was never on the path.
    EXPECT_EQ(Holes(5, 5), (std::vector<Vector2Int>{{1, 0}, {2, 0}, {4, 4}}));
    // The carried slots stay active and trade places with holes, so the number of active slots
    // must come out the same.
    EXPECT_EQ(static_cast<size_t>(Manager().AllActive.Count()), activeBefore);
    // The carried slots must be waiting to be filled after the move, since they now stand in
    // another column order of the field than when they were last filled.
    const auto& queue = rule->Falling->SlotsToFill;
    for (game::Slot* carried : {head, other})
        EXPECT_NE(std::find(queue.begin(), queue.end(), platform::Handle<game::Slot>(carried)), queue.end());
    // Neighbour maps follow the new coordinates.
    EXPECT_EQ(head->FallPath->NearSlot[game::Side::Top].Get(), Manager().GetSlot({1, 2}));
    // The path is still known by its cells after the re-numbering.
    EXPECT_EQ(extension->GetMaxActiveY(), 1);
    EXPECT_EQ(extension->GetMinActiveY(), 0);
    // Two cells at two path points make four cells, each passed by this one platform. After the
    // move other slot objects stand at these coordinates, so the entries must have gone by cell
    // and not by slot.
    for (Vector2Int at : {Vector2Int{1, 0}, Vector2Int{2, 0}, Vector2Int{1, 1}, Vector2Int{2, 1}})
        EXPECT_EQ(Manager().GetSlot(at)->PassingPlatforms.size(), 1u) << at.x << "x" << at.y;
    EXPECT_TRUE(Manager().GetSlot({4, 4})->PassingPlatforms.empty());
}

TEST_F(MovingFieldScene, ALevelWithoutPlatformsHoldsNobodyUp) {
    // An empty text and an empty list are different inputs to the reader, and both must come out
    // as no platforms.
    for (const char* text : {"", "{\"PlatformData\":[]}"}) {
        SCOPED_TRACE(text);
        TearDown();
        SetUp();
        MovingFieldExtension* extension = Build(4, 4, {{1, 1}}, text);
        game::Project::OnBeforeWaitingNextMove().Invoke();
        EXPECT_FALSE(Held());
        EXPECT_FALSE(extension->IsBusy());
        EXPECT_EQ(befores, 0);
        EXPECT_TRUE(afters.empty());
        // With no path cells the lowest is 99 and the highest -1. Taking the smaller or larger of
        // these and a real cell leaves the real cell's value, so the extension does not shift the
        // field.
        EXPECT_EQ(extension->GetMinActiveX(), 99);
        EXPECT_EQ(extension->GetMaxActiveX(), -1);
        EXPECT_EQ(extension->GetMinActiveY(), 99);
        EXPECT_EQ(extension->GetMaxActiveY(), -1);
    }
}

TEST_F(MovingFieldScene, AKillDuringAMoveStillEndsThePlatformsMoveAndTheTurn) {
    MovingFieldExtension* extension = Build(5, 5, Column, Field({{{2, 0}, {}, {{2, 0}, {2, 1}}}}));
    MovingPlatform* platform = extension->Platforms[0].Get();
    game::Slot* carried = SlotAt(2, 0);
    game::Project::OnBeforeWaitingNextMove().Invoke();
    StepFixed(10);
    // Makes sure that the kill below falls in the middle of a move; otherwise the test would show
    // nothing about it.
    ASSERT_TRUE(platform->IsMoving());
    ASSERT_TRUE(Held());
    platform->Kill();
    // The closing event must come from Kill itself, as no time passes between the two lines.
    EXPECT_EQ(afters, (std::vector<game::SlotPlatform*>{platform}));
    EXPECT_EQ(carried->ParentPlatform(), nullptr);
    // The slot goes back under the board's folder at its ordinary depth, so it is no longer tied
    // to the platform's object.
    EXPECT_EQ(carried->transform()->parent(), folder->transform());
    EXPECT_FLOAT_EQ(carried->transform()->localPosition().z, 0.0f);
    EXPECT_TRUE(carried->PassingPlatforms.empty());
    // The turn does not wait for a platform that is gone.
    EXPECT_FALSE(Held());
    // Time goes on well after the kill to show that no late step raises the closing event again or
    // gives the slot the next coordinate.
    StepFixed(60);
    EXPECT_EQ(afters.size(), 1u);
    EXPECT_EQ(carried->Coord(), (Vector2Int{2, 0}));
}

TEST_F(MovingFieldScene, TheFieldIsCentredOnEveryCellAPathReaches) {
    // Active columns 0..3; the platform's path runs on into the holes of columns 4 and 5.
    MovingFieldExtension* extension =
        Build(6, 4, {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {5, 0}, {5, 1}, {5, 2}, {5, 3}},
              Field({{{3, 1}, {{0, 1}}, {{3, 1}, {4, 1}, {5, 1}}}}));
    // The extent covers the platform's path alone and not the whole field: x runs from 3 to 5
    // along the path, and y from 1 to 2 because the offset (0, 1) adds the cell above.
    EXPECT_EQ(extension->GetMinActiveX(), 3);
    EXPECT_EQ(extension->GetMaxActiveX(), 5);
    EXPECT_EQ(extension->GetMinActiveY(), 1);
    EXPECT_EQ(extension->GetMaxActiveY(), 2);
    // The field assistant asks the extensions on its list, so this one is put there before the
    // field is centred.
    registry->FieldAssistant->Extensions.emplace_back(extension);
    registry->FieldAssistant->Center();
    const platform::Vector3 at = folder->transform()->localPosition();
    // The last column is 5 because of the path, which gives 6 * 0.5 - 0.5 = 2.5. Counting just the
    // active columns up to 3 would give 3.5. The rows 0 to 3 give 2.5.
    EXPECT_FLOAT_EQ(at.x, (11 - 5 - 0) * 0.5f - 0.5f);
    EXPECT_FLOAT_EQ(at.y, (8 - 3 - 0) * 0.5f);
}

TEST_F(MovingFieldScene, MoveDistancesThatCannotBePlayedAreMadeSafe) {
    struct Case {
        const char* distance;
        std::vector<int> read;
        const char* logged;
    };
    // The path has 2 points.
    const Case cases[] = {
        {"[]", {1}, "no move distance"},
        {"[5]", {2}, "cut to them"},
        {"[0,-3]", {1, 1}, "it reads 1"},
        {"[1,2]", {1, 2}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        TearDown();
        SetUp();
        // Capturing begins after the scene is set up, so the count of zero entries below is about
        // building the field and reading its level data.
        platform::LogCapture log;
        MovingFieldExtension* extension = Build(4, 4, {{2, 1}}, Field({{{2, 0}, {}, {{2, 0}, {2, 1}}, c.distance}}));
        ASSERT_EQ(extension->Platforms.size(), 1u);
        EXPECT_EQ(extension->Platforms[0]->Data->MoveDistance, c.read);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(platform::LogType::Warning, c.logged)) << log.Dump();
        } else {
            EXPECT_EQ(log.Entries().size(), 0u) << log.Dump();
        }
        // Every turn ends, whatever the list was.
        Turn();
        Turn();
        // Two turns have run and each must move at least one step, since no distance may be read
        // as zero.
        EXPECT_GE(steps.size(), 2u);
    }
}

TEST_F(MovingFieldScene, PlatformsThatCannotPlayAreLeftOutAndLogged) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Vector2Int> heads;  // of the platforms that play
        const char* logged;
    };
    // Takes the cells (1, 0) and (2, 0). In the two sharing cases it comes first and stays, while
    // the later platform on one of its cells is left out.
    const PlatformText first{{1, 0}, {{1, 0}}, {{1, 0}, {1, 1}}};
    // An entry that is null or lacks a path is still played, standing at its head, which is (0, 0)
    // when none is given. For the huge offset, 2 + 2147483647 does not fit in an int, so it has to
    // be turned down without relying on that sum.
    const Case cases[] = {
        {"not readable", "{\"PlatformData\":[{\"Head\":", {}, "not readable"},
        {"not an object", "[1,2]", {}, "not readable"},
        {"an entry without a path", "{\"PlatformData\":[null,{\"Head\":{\"x\":3,\"y\":3}}]}", {{0, 0}, {3, 3}},
         "no path"},
        {"a head cell that is a hole", Field({{{1, 1}, {}, {{1, 1}, {1, 2}}}}), {}, "no active slot"},
        {"a cell outside the field", Field({{{0, 0}, {{-1, 0}}, {{0, 0}}}}), {}, "outside the field"},
        {"a path point outside the field", Field({{{2, 0}, {}, {{2, 0}, {2, -1}}}}), {}, "outside the field"},
        {"a huge offset", Field({{{2, 0}, {{2147483647, 0}}, {{2, 0}}}}), {}, "beyond the field"},
        {"a shared head", Field({first, {{1, 0}, {}, {{1, 0}, {1, 1}}}}), {{1, 0}}, "shares the cell"},
        {"a shared cell", Field({first, {{2, 0}, {}, {{2, 0}, {2, 1}}}}), {{1, 0}}, "shares the cell"},
        {"a path onto a fixed slot", Field({{{3, 0}, {}, {{3, 0}, {3, 1}}}}), {}, "fixed cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        platform::LogCapture log;
        // These holes lie along the paths used above, so a case fails for the reason it names. The
        // cell (3, 1) is left active to be the fixed slot in the way.
        MovingFieldExtension* extension = Build(4, 4, {{1, 1}, {2, 1}, {1, 2}}, c.text);
        std::vector<Vector2Int> heads;
        for (const auto& p : extension->Platforms) heads.push_back(p->Data->Head);
        EXPECT_EQ(heads, c.heads);
        // Searches the whole log as text, so a message counts whether it was logged as a warning
        // or as an error.
        EXPECT_NE(log.Dump().find(c.logged), std::string::npos) << log.Dump();
        // Left-out platforms carry nothing.
        for (game::Slot* slot : Manager().GetAll()) {
            // A platform could be refused after it had already taken some slots. Any slot that is
            // still carried must therefore belong to a platform on the extension's list.
            if (slot->ParentPlatform()) {
                const auto& all = extension->Platforms;
                EXPECT_NE(std::find(all.begin(), all.end(), platform::Handle<MovingPlatform>(dynamic_cast<MovingPlatform*>(slot->ParentPlatform()))),
                          all.end());
            }
        }
        // The turn must also end when some or all of the platforms were left out.
        Turn();
    }
}

TEST_F(MovingFieldScene, APathLongerThanTheFieldIsCut) {
    std::vector<Vector2Int> path;
    // The path swings between two neighbouring cells, so its points are all valid and its length
    // is the one thing wrong with it. The 200 points have to outnumber the cells of the whole grid
    // for the cut to happen.
    for (int i = 0; i < 200; ++i) path.push_back(i % 2 ? Vector2Int{2, 1} : Vector2Int{2, 0});
    platform::LogCapture log;
    MovingFieldExtension* extension = Build(4, 4, {{2, 1}}, Field({{{2, 0}, {}, path}}));
    ASSERT_EQ(extension->Platforms.size(), 1u);
    EXPECT_EQ(extension->Platforms[0]->Data->Path.size(),
              static_cast<size_t>(game::SlotManager::Width * game::SlotManager::Height));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "cut to them")) << log.Dump();
}

TEST_F(MovingFieldScene, TheEditorAddsSavesAndRemovesPlatforms) {
    MovingFieldExtension* extension = Build(6, 6, {{1, 1}}, "");
    // The cell (1, 0) has the hole (1, 1) above it to move into, while (4, 4) has active slots all
    // round.
    EXPECT_TRUE(extension->HasCellsToMove({1, 0}));
    EXPECT_FALSE(extension->HasCellsToMove({4, 4}));
    // A cell with nowhere to go adds no platform.
    extension->AddPlatformData({4, 4});
    EXPECT_TRUE(extension->Platforms.empty());
    extension->AddPlatformData({1, 0});
    ASSERT_EQ(extension->Platforms.size(), 1u);
    // The new platform takes its slot at once, without another Setup.
    EXPECT_EQ(SlotAt(1, 0)->ParentPlatform(), extension->Platforms[0].Get());
    // The saved text reads back as the same platform.
    const std::string saved = extension->Data()->Item(MovingFieldExtension::DataKey, false)->Text;
    // Goes through the game's own reader, so the saved text is checked by what it loads as and not
    // by its exact wording.
    const game::MovingFieldData read = game::MovingFieldData::Read(saved, "test");
    ASSERT_EQ(read.PlatformData.size(), 1u);
    EXPECT_EQ(read.PlatformData[0]->Head, (Vector2Int{1, 0}));
    EXPECT_EQ(read.PlatformData[0]->MoveDistance, (std::vector<int>{1}));
    EXPECT_EQ(extension->MovingFieldData->GetPlatformAt({1, 0}), extension->MovingFieldData->PlatformData[0].get());
    // The second argument is a platform to leave out of the comparison. Passing the platform's own
    // data lets it be checked against the others without meeting itself.
    EXPECT_TRUE(extension->MovingFieldData->HasIntersections({{1, 0}}, nullptr));
    EXPECT_FALSE(extension->MovingFieldData->HasIntersections({{1, 0}}, extension->MovingFieldData->PlatformData[0].get()));
    // The pointer belongs to the data list that the call removes it from, so it is fetched again
    // here and not kept for later use.
    extension->RemovePlatform(extension->MovingFieldData->PlatformData[0].get());
    EXPECT_TRUE(extension->Platforms.empty());
    EXPECT_EQ(SlotAt(1, 0)->ParentPlatform(), nullptr);
    EXPECT_TRUE(SlotAt(1, 0)->PassingPlatforms.empty());
}

TEST_F(MovingFieldScene, KillingTheExtensionEndsItsTurnAndDropsItsData) {
    MovingFieldExtension* extension = Build(5, 5, Column, Field({{{2, 0}, {}, {{2, 0}, {2, 1}}}}));
    game::Project::OnBeforeWaitingNextMove().Invoke();
    StepFixed(5);
    // Confirms that a turn is under way, so that the kill has something to end.
    ASSERT_TRUE(Held());
    extension->Kill();
    // No time passes after Kill, so the extension must release the player's turn itself and not
    // leave it to a later step.
    EXPECT_FALSE(Held());
    EXPECT_EQ(extension->MovingFieldData, nullptr);
    EXPECT_TRUE(extension->Platforms.empty());
}

}  // namespace
