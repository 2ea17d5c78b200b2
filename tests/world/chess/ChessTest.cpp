// The chess puzzle: moves without captures, the level data, and a board that selects, moves,
// loses back to its start or wins into a reward window, the stored level and the cooldown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Graphics.h"
#include "testkit/RewardWindows.h"
#include "world/objects/ChessData.h"
#include "world/objects/MGChess.h"
#include "world/objects/MGChessElement.h"
#include "world/objects/MGChessHelper.h"

namespace chess_test {
namespace {

using game::ChessColor;
using game::ChessRule;
using game::Figure;
using game::FigureSet;
using game::MGChess;
using game::MGChessElement;
using game::MGChessFigure;
using platform::GameObject;
using platform::Handle;
using platform::LogType;
using platform::Vector2;
using platform::Vector2Int;
using Squares = std::vector<Vector2Int>;

// Builds one entry of a level's field. The default final square (-1, -1) marks a figure that has
// no square to reach; any other square off the board is bad data, as the last test shows.
FigureSet Set(Figure figure, ChessColor color, Vector2Int position, Vector2Int positionFinal = {-1, -1}) {
    FigureSet set;
    set.figure = figure;
    set.color = color;
    set.position = position;
    set.positionFinal = positionFinal;
    return set;
}

// Writes squares in list order, so comparing two texts checks the order as well as the content and
// a failure prints readable coordinates.
std::string Text(const Squares& squares) {
    std::string text;
    for (Vector2Int s : squares) text += "(" + std::to_string(s.x) + "," + std::to_string(s.y) + ")";
    return text;
}

// ---- the move generator ----

class ChessMoves : public ::testing::Test {
protected:
    // Creates one live figure for each entry and keeps the order, so index 0 is the figure that
    // moves in the cases below.
    game::MGChessHelper::Figures Board(const std::vector<FigureSet>& sets) {
        game::MGChessHelper::Figures figures;
        for (const FigureSet& set : sets) {
            Handle<MGChessFigure> figure = GameObject::Create("F")->AddComponent<MGChessFigure>();
            figure->SetParameters(set, {});
            figures.push_back(figure);
        }
        return figures;
    }
    platform::harness::TestRuntime runtime;
};

// The order is part of the contract: highlight squares are filled in the same order, and the board
// tests pick one by its index.
TEST_F(ChessMoves, TargetsFollowTheGenerationOrderAndAnyOccupiedSquareBlocks) {
    // From (0, 7) a rook going up the column gets rows 6 and 5 and stops before this square at row
    // 4.
    const FigureSet whitePawnAt04 = Set(Figure::Pawn, ChessColor::White, {0, 4});
    struct Case {
        const char* what;
        std::vector<FigureSet> board;  // the first figure moves
        Squares expected;
    };
    // White pawns move toward row 0 and start on row 6, black ones toward row 7 and start on row
    // 1. A start-row pawn has its two squares checked separately, so with (3, 5) taken (3, 4) is
    // still offered. The three blockers around the queen stand two squares off, leaving one step
    // on each line.
    const Case cases[] = {
        {"rook blocked by its own pawn",
         {Set(Figure::Rook, ChessColor::White, {0, 7}), whitePawnAt04},
         {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {0, 6}, {0, 5}}},
        {"rook blocked by a black figure: no capture square",
         {Set(Figure::Rook, ChessColor::White, {0, 7}), Set(Figure::Knight, ChessColor::Black, {0, 4})},
         {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {0, 6}, {0, 5}}},
        {"white pawn on its start row jumps a blocked square",
         {Set(Figure::Pawn, ChessColor::White, {3, 6}), Set(Figure::King, ChessColor::Black, {3, 5})},
         {{3, 4}}},
        {"white pawn on its start row, two free squares",
         {Set(Figure::Pawn, ChessColor::White, {3, 6})},
         {{3, 5}, {3, 4}}},
        {"black pawn moves down from row 1",
         {Set(Figure::Pawn, ChessColor::Black, {3, 1})},
         {{3, 2}, {3, 3}}},
        {"white pawn off its start row", {Set(Figure::Pawn, ChessColor::White, {3, 5})}, {{3, 4}}},
        {"black pawn on white's start row", {Set(Figure::Pawn, ChessColor::Black, {3, 6})}, {{3, 7}}},
        {"pawn on the last row", {Set(Figure::Pawn, ChessColor::White, {3, 0})}, {}},
        {"knight in the corner", {Set(Figure::Knight, ChessColor::White, {0, 0})}, {{1, 2}, {2, 1}}},
        {"king in the corner skips its own square",
         {Set(Figure::King, ChessColor::White, {0, 0}), Set(Figure::Pawn, ChessColor::White, {1, 1})},
         {{0, 1}, {1, 0}}},
        {"bishop rays in order",
         {Set(Figure::Bishop, ChessColor::White, {1, 1})},
         {{0, 0}, {0, 2}, {2, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {"queen: dx outer, dy inner",
         {Set(Figure::Queen, ChessColor::Black, {0, 0}), Set(Figure::Pawn, ChessColor::White, {0, 2}),
          Set(Figure::Pawn, ChessColor::White, {2, 0}), Set(Figure::Pawn, ChessColor::White, {2, 2})},
         {{0, 1}, {1, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::MGChessHelper::Figures figures = Board(c.board);
        // The mover is passed in the list of figures too, so its own square counts as occupied.
        EXPECT_EQ(Text(game::MGChessHelper::GetPaths(*figures[0], figures)), Text(c.expected));
    }
}

TEST_F(ChessMoves, ContainFigureAndIsValid) {
    game::MGChessHelper::Figures figures = Board({Set(Figure::Rook, ChessColor::Black, {2, 3})});
    EXPECT_TRUE(game::MGChessHelper::ContainFigure({2, 3}, figures));
    // The same numbers swapped, which would be found if x and y were mixed up.
    EXPECT_FALSE(game::MGChessHelper::ContainFigure({3, 2}, figures));
    // The colour list narrows the search: a figure on the square counts only if its colour is
    // listed.
    EXPECT_TRUE(game::MGChessHelper::ContainFigure({2, 3}, figures, {ChessColor::Black}));
    EXPECT_FALSE(game::MGChessHelper::ContainFigure({2, 3}, figures, {ChessColor::White}));
    // One step past each of the four edges; the loop after it takes two opposite corners that are
    // still inside.
    for (Vector2Int p : Squares{{-1, 0}, {0, -1}, {8, 0}, {0, 8}})
        EXPECT_FALSE(game::MGChessHelper::IsValid(p)) << Text({p});
    for (Vector2Int p : Squares{{0, 0}, {7, 7}}) EXPECT_TRUE(game::MGChessHelper::IsValid(p)) << Text({p});
}

// ---- the configuration ----

TEST(ChessConfig, LevelsAndSprites) {
    platform::harness::TestRuntime runtime;
    game::MGChessConfig config;
    config.levels.resize(2);
    config.levels[1].titleToken = "second";
    // Filled in by GetLevel when the index exists; the return value tells whether it did.
    ChessRule rule;
    EXPECT_TRUE(config.GetLevel(1, rule));
    EXPECT_EQ(rule.titleToken, "second");
    EXPECT_FALSE(config.GetLevel(2, rule));
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "Invalid level number:2"));
    EXPECT_FALSE(config.GetLevel(-1, rule));
    // The argument is a level index, not a count: with two levels, 1 is the last that exists and 2
    // is already past the end.
    EXPECT_TRUE(config.HasLevels(1));
    EXPECT_FALSE(config.HasLevels(2));

    // Two separate sprites, so a lookup in the wrong colour's set would be noticed. The rook
    // sprites stay unset for the last check.
    config.whiteSprites.knightSprite = platform::MakeRef<platform::Sprite>();
    config.blackSprites.knightSprite = platform::MakeRef<platform::Sprite>();
    EXPECT_EQ(config.GetFigureSprite(Set(Figure::Knight, ChessColor::White, {0, 0})),
              config.whiteSprites.knightSprite);
    EXPECT_EQ(config.GetFigureSprite(Set(Figure::Knight, ChessColor::Black, {0, 0})),
              config.blackSprites.knightSprite);
    EXPECT_FALSE(config.GetFigureSprite(Set(Figure::Rook, ChessColor::Black, {0, 0})));
}

// ---- the board ----

// A board of 800 × 640 (squares of 100 × 80), templates of figures and squares, a reward window
// that completes when the test says, and a key-value store.
class ChessBoard : public ::testing::Test {
protected:
    // Ties the board to its loop entity and is also the key of its cooldown timer.
    static constexpr const char* kId = "Hall/Chess";

    // Builds the scene by hand but no level: the board stays empty until SetParameters, so tests
    // fill `config->levels` first.
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        contexts->playerData()->Init();
        // The contexts are a shared instance, so an empty store is put in to make sure that no
        // level is recorded when a test starts.
        contexts->playerData()->ReplaceKeyValueData(
            platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        // Windows the game asks for are collected in `builders` and stay pending until a test
        // calls Complete on them.
        testkit::RecordRewardWindows(*contexts, builders);

        config = platform::MakeRef<game::MGChessConfig>();
        config->youWinToken = "chess/YouWin";
        config->whiteSprites.rookSprite = platform::MakeRef<platform::Sprite>();

        auto templates = GameObject::Create("Templates");
        auto figureObject = GameObject::Create("Figure", platform::TransformKind::Rect);
        figureObject->transform()->SetParent(templates->transform());
        figureObject->AddComponent<platform::Image>();
        auto ring = GameObject::Create("Outline", platform::TransformKind::Rect);
        // The ring is a child of the figure template, so each figure made from the template gets a
        // ring of its own.
        ring->transform()->SetParent(figureObject->transform());
        auto figureTemplate = figureObject->AddComponent<MGChessFigure>();
        figureTemplate->outline = ring->AddComponent<platform::Image>();
        // The ring starts invisible; selecting a figure raises its alpha to 1 and letting go
        // brings it back to 0.
        figureTemplate->outline->color.a = 0;
        auto cellObject = GameObject::Create("Cell", platform::TransformKind::Rect);
        cellObject->transform()->SetParent(templates->transform());
        auto cellTemplate = cellObject->AddComponent<MGChessElement>();

        auto zone = GameObject::Create("Zone", platform::TransformKind::Rect);
        auto boardObject = GameObject::Create("Board", platform::TransformKind::Rect);
        boardObject->transform()->SetParent(zone->transform());
        // Highlight squares get a parent apart from the figures, so a figure's sibling index
        // counts figures only.
        auto cellsObject = GameObject::Create("Cells", platform::TransformKind::Rect);
        cellsObject->transform()->SetParent(zone->transform());
        // The downcast holds because the object was created with a Rect transform; the same goes
        // for the cells' parent.
        board =
            Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(boardObject->transform()));
        board->sizeDelta = Vector2(800, 640);
        cellsParent =
            Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(cellsObject->transform()));

        chess = zone->AddComponent<MGChess>();
        chess->config = config;
        chess->figurePrefab = figureTemplate;
        chess->cellPrefab = cellTemplate;
        chess->figureParent = board;
        chess->cellParent = cellsParent;
        chess->set_InteractiveID(kId);
        chess->OnChangeStatus() += [this](game::ICondition*) { ++statusChanges; };
    }

    // Level 0: a white rook at (0, 7) must reach (0, 5) while a white king already stands on
    // its final square; a black knight to tap in vain. Level 1: any rook move wins.
    void TwoLevels(double cooldownHours) {
        ChessRule first;
        first.titleToken = "chess/First";
        first.chessColor = ChessColor::White;
        first.field = {Set(Figure::Rook, ChessColor::White, {0, 7}, {0, 5}),
                       Set(Figure::King, ChessColor::White, {4, 4}, {4, 4}),
                       Set(Figure::Knight, ChessColor::Black, {7, 0})};
        // Zero means that a win starts no cooldown. Both levels share the value, so one argument
        // switches the behaviour for a whole test.
        first._cooldownHours = cooldownHours;
        first.reward.elements = {game::Resource(game::ResourceType::Coin, 50)};
        ChessRule second;
        second.field = {Set(Figure::Rook, ChessColor::White, {0, 7})};
        second._cooldownHours = cooldownHours;
        config->levels = {first, second};
    }

    // Stands for the board's place in a mini-game loop. A win marks the cooldown on the entity
    // with the board's id; without such an entity no timer is started.
    game::WorldEntity* LoopEntity() {
        game::WorldEntity* entity = contexts->world()->CreateEntity();
        entity->AddID(kId);
        entity->set_isMiniGameLoop(true);
        return entity;
    }

    // Calls the click handler directly, with no hit test, so a test can also tap squares that are
    // hidden.
    static void Tap(MGChessElement& element) {
        platform::PointerEventData e;
        element.OnPointerClick(e);
    }
    // `cells` is a pool that keeps unused squares as inactive objects, so its size says nothing
    // about how many are shown.
    std::vector<Handle<MGChessElement>> ActiveCells() const {
        std::vector<Handle<MGChessElement>> active;
        for (const auto& cell : chess->cells)
            if (cell->gameObject()->activeSelf()) active.push_back(cell);
        return active;
    }
    Squares ActiveSquares() const {
        Squares squares;
        for (const auto& cell : ActiveCells()) squares.push_back(cell->currentPosition);
        return squares;
    }
    // Selects the figure and taps the highlight square of the target.
    void Move(MGChessFigure& figure, Vector2Int target) {
        Tap(figure);
        // ActiveCells returns its own vector, so squares hidden by the tap do not disturb this
        // loop.
        for (const auto& cell : ActiveCells())
            if (cell->currentPosition == target) {
                Tap(*cell);
                return;
            }
        ADD_FAILURE() << "no highlight square at " << Text({target});
    }
    Vector2 Anchored(const MGChessElement& element) const {
        return static_cast<platform::RectTransform*>(element.transform())->anchoredPosition;
    }
    // The fallback of -100 can't be a level number, so it tells "nothing stored" apart from a
    // stored level 0.
    int StoredLevel() { return contexts->playerData()->GetIntValue(MGChess::LastPlayedLevelKey, -100); }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::MGChessConfig> config;
    Handle<platform::RectTransform> board;
    Handle<platform::RectTransform> cellsParent;
    Handle<MGChess> chess;
    std::vector<platform::Ref<game::IRewardWindowBuilder>> builders;
    int statusChanges = 0;
};

TEST_F(ChessBoard, SetUpPlacesTheStoredLevelsFiguresInListOrderOnTheirSquares) {
    TwoLevels(0);
    chess->SetParameters({});
    // An assertion, because the lines below index into the list.
    ASSERT_EQ(chess->figures.size(), 3u);
    const char* names[] = {"Figure0", "Figure1", "Figure2"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chess->figures[i]->gameObject()->name(), names[i]);
        EXPECT_EQ(chess->figures[i]->transform()->parent(), board.Get());
    }
    EXPECT_EQ(chess->figures[0]->currentPosition, Vector2Int(0, 7));
    EXPECT_EQ(Anchored(*chess->figures[0]), Vector2(50, -600)) << "square (0, 7): (100 × 0.5, −80 × 7.5)";
    // Square (4, 4): 100 × 4.5 = 450 across and 80 × 4.5 = 360 down. The y value is negative
    // because rows grow downward.
    EXPECT_EQ(Anchored(*chess->figures[1]), Vector2(450, -360));
    EXPECT_EQ(static_cast<platform::RectTransform*>(chess->figures[1]->transform())->sizeDelta,
              Vector2(100, 80));
    EXPECT_EQ(chess->figures[0]->gameObject()->GetComponent<platform::Image>()->sprite,
              config->whiteSprites.rookSprite);
    EXPECT_EQ(chess->rule.titleToken, "chess/First");
    EXPECT_TRUE(chess->cells.empty()) << "highlight squares are made on demand";

    chess->SetParameters({});
    EXPECT_EQ(chess->figures.size(), 3u) << "a second set-up rebuilds, it does not stack";
}

TEST_F(ChessBoard, OnlyThePlayersColourSelectsAndReselectingOrDeselectingMovesTheHighlights) {
    TwoLevels(0);
    chess->SetParameters({});
    MGChessFigure& rook = *chess->figures[0];
    MGChessFigure& king = *chess->figures[1];
    MGChessFigure& knight = *chess->figures[2];

    Tap(knight);
    EXPECT_FALSE(chess->pressed) << "black does not play";
    EXPECT_TRUE(chess->cells.empty());

    Tap(rook);
    // The rook has 7 free squares along its row and 7 up its column, 14 in all, and so 14
    // highlight objects are made.
    EXPECT_EQ(chess->pressed.Get(), &rook);
    EXPECT_EQ(Text(ActiveSquares()), Text({{1, 7},
                                           {2, 7},
                                           {3, 7},
                                           {4, 7},
                                           {5, 7},
                                           {6, 7},
                                           {7, 7},
                                           {0, 6},
                                           {0, 5},
                                           {0, 4},
                                           {0, 3},
                                           {0, 2},
                                           {0, 1},
                                           {0, 0}}));
    // Seven row squares take indices 0 to 6 and (0, 6) takes 7, so index 8 is (0, 5), whose centre
    // lies at 80 × 5.5 = 440 down.
    EXPECT_EQ(chess->cells[8]->transform()->parent(), cellsParent.Get());
    EXPECT_EQ(Anchored(*chess->cells[8]), Vector2(50, -440)) << "the highlight of (0, 5)";
    // Long enough for the selection's scaling and the ring's fade to reach their end values, which
    // are compared exactly.
    runtime.StepSeconds(1.3);
    EXPECT_EQ(rook.transform()->localScale(), platform::Vector3(1.2f, 1.2f, 0.0f));
    ASSERT_TRUE(rook.outline);
    EXPECT_NE(rook.outline.Get(), chess->figurePrefab->outline.Get()) << "each figure has its own ring";
    EXPECT_EQ(rook.outline->color.a, 1.0f);

    Tap(king);
    EXPECT_EQ(chess->pressed.Get(), &king);
    // Read before any frame is stepped: the scale snaps back within the tap, while the ring needs
    // time to fade.
    EXPECT_EQ(rook.transform()->localScale(), platform::Vector3::one()) << "the first one is let go";
    runtime.StepSeconds(0.5);
    EXPECT_EQ(rook.outline->color.a, 0.0f);
    EXPECT_EQ(ActiveSquares().size(), 8u);
    // The king in the open needs only 8 squares, so 8 of the pooled 14 are shown and the other 6
    // are hidden.
    EXPECT_EQ(chess->cells.size(), 14u) << "squares are reused";

    Tap(king);
    EXPECT_FALSE(chess->pressed);
    EXPECT_TRUE(ActiveSquares().empty()) << "a second tap deselects and hides every square";
    // This square is inactive but still in the pool and still has a position, so only the missing
    // selection keeps the king in place.
    Tap(*chess->cells[0]);
    EXPECT_EQ(king.currentPosition, Vector2Int(4, 4)) << "a square without a selection moves nothing";
    EXPECT_FALSE(chess->animate);
}

// Follows one board through a loss and then a win. A loss plays a return before input opens again;
// a win is counted only once its window is completed.
TEST_F(ChessBoard, AWrongMoveSlidesBackAndTheRightOneWinsThroughTheRewardWindow) {
    TwoLevels(0);
    chess->SetParameters({});
    MGChessFigure& rook = *chess->figures[0];

    // The rook's final square is (0, 5), so stopping at (0, 6) loses.
    Move(rook, {0, 6});
    EXPECT_TRUE(chess->animate);
    EXPECT_EQ(rook.currentPosition, Vector2Int(0, 6)) << "the square changes at once";
    EXPECT_EQ(rook.transform()->GetSiblingIndex(), 2) << "drawn on top";
    Tap(*chess->figures[1]);
    EXPECT_FALSE(chess->pressed) << "taps wait for the move";
    // Taps can't select during a move, so the selection is forced here to show that the squares
    // check for a running move on their own.
    chess->pressed = chess->figures[1];
    Tap(*chess->cells[0]);
    EXPECT_EQ(chess->figures[1]->currentPosition, Vector2Int(4, 4)) << "squares wait for the move too";
    // Undone, so that the forced selection does not carry over into the next move.
    chess->pressed = {};

    runtime.StepSeconds(1.25);
    EXPECT_TRUE(builders.empty()) << "a loss shows nothing";
    EXPECT_TRUE(chess->animate) << "the return plays";
    // As on the way out, the logical square is restored at the start of the slide back; the
    // anchored position follows only when the slide ends.
    EXPECT_EQ(rook.currentPosition, Vector2Int(0, 7));
    runtime.StepSeconds(1.25);
    EXPECT_FALSE(chess->animate);
    EXPECT_EQ(Anchored(rook), Vector2(50, -600)) << "back on its start square";
    EXPECT_EQ(rook.transform()->localScale(), platform::Vector3::one())
        << "the hop's punch ends where it began";

    // Choosing the rook again works only because `animate` was cleared when the return ended.
    Move(rook, {0, 5});
    runtime.StepSeconds(1.25);
    ASSERT_EQ(builders.size(), 1u) << "the king already stood on its square";
    const game::IRewardWindowBuilder& window = *builders[0];
    EXPECT_TRUE(window.opened());
    EXPECT_EQ(window.token(), "chess/YouWin");
    ASSERT_EQ(window.resources().elements.size(), 1u);
    EXPECT_EQ(window.resources().elements[0].value, 50);
    EXPECT_FALSE(chess->IsCompleted()) << "not before the reward is collected";
    EXPECT_EQ(StoredLevel(), -100);

    builders[0]->Complete();
    EXPECT_TRUE(chess->IsCompleted());
    EXPECT_GT(statusChanges, 0);
    // The number stored is that of the next level to play, not of the one just won.
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_FALSE(contexts->playerData()->HasTimer(kId)) << "no cooldown on this level";
}

TEST_F(ChessBoard, AWinAdvancesTheLevelCoolsTheLoopDownAndTheLastLevelEndsTheLoop) {
    TwoLevels(12);
    game::WorldEntity* loop = LoopEntity();

    chess->SetParameters({});
    Move(*chess->figures[0], {0, 5});
    runtime.StepSeconds(1.25);
    ASSERT_EQ(builders.size(), 1u);
    // Read right before Complete with no frame stepped in between, so the timer's end can be
    // compared exactly.
    const platform::DateTime collected = platform::DateTime::Now();
    builders[0]->Complete();
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_TRUE(loop->isMiniGameCooldown());
    EXPECT_TRUE(loop->isMiniGameLoop()) << "a level is left";
    ASSERT_TRUE(contexts->playerData()->HasTimer(kId));
    const platform::DateTime firstEnd = contexts->playerData()->GetTimer(kId)->cooldown()->value->DateTime();
    EXPECT_EQ(firstEnd, collected.AddHours(12)) << "counted from the collection";

    chess->gameObject()->SetActive(false);
    EXPECT_TRUE(chess->figures.empty()) << "torn down with its zone";
    EXPECT_TRUE(chess->cells.empty());
    chess->gameObject()->SetActive(true);
    // The win left the board completed, so the flag is cleared by hand to play the next level on
    // the same object.
    chess->completed = false;
    chess->SetParameters({});
    // Level 1 has one figure and level 0 has three, so the count shows which level was built.
    ASSERT_EQ(chess->figures.size(), 1u) << "the next set-up builds the stored level";
    Move(*chess->figures[0], {5, 7});
    runtime.StepSeconds(1.25);
    ASSERT_EQ(builders.size(), 2u) << "no marked figures: any move wins";
    builders[1]->Complete();
    // With levels 0 and 1 only, 2 is past the end, and that is what takes the entity out of the
    // loop.
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_FALSE(loop->isMiniGameLoop()) << "the levels ran out";
    // The 12 hours are added to the old end, not to the current time, so the timer now ends 24
    // hours after the first collection.
    EXPECT_EQ(contexts->playerData()->GetTimer(kId)->cooldown()->value->DateTime(), firstEnd.AddHours(12))
        << "a running cooldown is extended";
}

// The level has a cooldown of 12 hours as before, but no loop entity exists, so no timer is
// created.
TEST_F(ChessBoard, OutsideALoopAWinOnlyAdvancesTheLevel) {
    TwoLevels(12);
    chess->SetParameters({});
    Move(*chess->figures[0], {0, 5});
    runtime.StepSeconds(1.25);
    ASSERT_EQ(builders.size(), 1u);
    builders[0]->Complete();
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_FALSE(contexts->playerData()->HasTimer(kId));
}

// The loop entity is there and the level has a cooldown, so either would show if Skip went through
// the same steps as a win.
TEST_F(ChessBoard, SkipCompletesWithoutRewardOrLevelChange) {
    TwoLevels(12);
    game::WorldEntity* loop = LoopEntity();
    chess->SetParameters({});
    chess->Skip();
    EXPECT_TRUE(chess->IsCompleted());
    EXPECT_TRUE(builders.empty());
    EXPECT_EQ(StoredLevel(), -100);
    EXPECT_FALSE(loop->isMiniGameCooldown());
}

TEST_F(ChessBoard, ARewardCollectedAfterTheBoardIsGoneStillStoresTheLevel) {
    TwoLevels(12);
    game::WorldEntity* loop = LoopEntity();
    chess->SetParameters({});
    Move(*chess->figures[0], {0, 5});
    runtime.StepSeconds(1.25);
    ASSERT_EQ(builders.size(), 1u);
    // Destroyed at once, while the window is still pending in `builders`. Completing it then has
    // to store the level and start the cooldown without the board.
    platform::Object::DestroyImmediate(chess->gameObject());
    builders[0]->Complete();
    EXPECT_EQ(StoredLevel(), 1) << "or the same reward could be won again";
    EXPECT_TRUE(loop->isMiniGameCooldown());
}

TEST_F(ChessBoard, WithoutTheRewardCodeAWinStillCountsAndIsLogged) {
    TwoLevels(0);
    // Removes the factory that SetUp put in place. With no window to wait for, the win completes
    // within the move, without any Complete call.
    contexts->gameUI()->rewardWindowBuilderFactory = nullptr;
    chess->SetParameters({});
    Move(*chess->figures[0], {0, 5});
    runtime.StepSeconds(1.25);
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "no reward window"));
    EXPECT_TRUE(chess->IsCompleted());
    EXPECT_EQ(StoredLevel(), 1);
}

TEST_F(ChessBoard, BadLevelDataIsLoggedAndLeavesWhatCanPlay) {
    TwoLevels(0);
    struct Case {
        const char* what;
        const char* stored;
        size_t figures;
        const char* error;
    };
    // The level is stored as text. "2" is a number but past the two levels, so nothing is built;
    // "two" can't be read as a number and falls back to level 0 with its three figures.
    const Case cases[] = {
        {"past the last level", "2", 0, "Invalid level number:2"},
        {"not a number counts as the first level", "two", 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        contexts->playerData()->SetStringValue(MGChess::LastPlayedLevelKey, c.stored);
        chess->SetParameters({});
        EXPECT_EQ(chess->figures.size(), c.figures);
        if (c.error) {
            EXPECT_TRUE(runtime.log().Contains(LogType::Error, c.error));
        }
    }

    // Column 8 is one past the last valid column, 7, so the figure's start square is off the
    // board.
    config->levels[0].field.push_back(Set(Figure::Pawn, ChessColor::White, {8, 0}));
    // Starts on the board, but its final square (1, -1) is neither on the board nor the (-1, -1)
    // that means no goal, so it is left out as well.
    config->levels[0].field.push_back(Set(Figure::Pawn, ChessColor::White, {1, 1}, {1, -1}));
    // Goes back to level 0, the one that was just extended, since the loop above left "two" in the
    // store.
    contexts->playerData()->SetStringValue(MGChess::LastPlayedLevelKey, "0");
    chess->SetParameters({});
    EXPECT_EQ(chess->figures.size(), 3u) << "both off-board figures are left out";
    // One error for each rejected figure, while the three good ones are still placed.
    EXPECT_EQ(runtime.log().CountContaining(LogType::Error, "off the board"), 2);

    contexts->playerData()->SetStringValue(MGChess::LastPlayedLevelKey, "5");
    chess->SetParameters({});
    EXPECT_TRUE(chess->figures.empty()) << "an empty board";
    // No move is possible on an empty board, so skipping is the way left to complete it.
    chess->Skip();
    EXPECT_TRUE(chess->IsCompleted()) << "the zone can still finish";
}

}  // namespace
}  // namespace chess_test
