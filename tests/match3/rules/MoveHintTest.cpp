// The move hint on a small field of plain chips: when it shows and how often, what restarts
// it, what holds it back, the empty move queue, the colour bomb among the hinted chips, the
// chip that wobbles and towards which side, the tutorial move and the booster hint animation.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/SessionInfo.h"
#include "content/board/SampleObstacles.h"
#include "content/board/SampleRiddle.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "board/contents/SimpleChip.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/MoveAnalizer.h"
#include "match3/rules/MoveHint.h"
#include "merge_ui/TutorialManager.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/scene/Transform.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::ItemColor;
using game::Move;
using game::MoveHint;
using game::Project;
using game::Side;
using game::SimpleChip;
using platform::Handle;
using platform::Vector2Int;

constexpr ItemColor R = ItemColor::Red;
constexpr ItemColor G = ItemColor::Green;
constexpr ItemColor B = ItemColor::Blue;
constexpr const char* RenamedRiddle = "RiddleBomb_Event";

// Calls the hint at every fixed step, as the rule does while it waits for a move.
class HintDriver : public platform::Behaviour {
public:
    MoveHint* hint = nullptr;
    void FixedUpdate() override {
        if (hint) hint->Update();
    }
};

// Records the move help and the booster-button lock instead of showing them.
class FakeTutorials : public game::TutorialManager {
public:
    std::vector<std::pair<Vector2Int, Vector2Int>> helps;
    std::vector<bool> boosterLocks;
    void ShowMoveHelp(Vector2Int from, Vector2Int to) override { helps.emplace_back(from, to); }
    void BlockBoosterButtons(bool block) override { boosterLocks.push_back(block); }
};

// Move analysis that leaves the queue as the test filled it, so each case shows the move it chose.
class ScriptedMoves : public game::MoveAnalizer {
public:
    using MoveAnalizer::MoveAnalizer;
    void FindMoves() override {}
};

class MoveHintTest : public slots_test::BoardScene {
protected:
    // Rows from the top (y = 2) down to y = 0.
    static constexpr ItemColor Field[3][4] = {
        {R, R, G, R},
        {G, R, R, B},
        {R, B, G, B},
    };

    void SetUp() override {
        BoardScene::SetUp();
        // A plain chip's copy under the colour bomb's template name, and the colour bomb under
        // a name of its own: the chip's kind tells, not its template's name.
        auto impostor = platform::Object::Instantiate(platform::Content::GetTemplate(game::samples::SimpleChipName));
        impostor->set_name(std::string(game::samples::RiddleBombName));
        auto renamed = platform::Object::Instantiate(platform::Content::GetTemplate(game::samples::RiddleBombName));
        renamed->set_name(RenamedRiddle);
        DropTemplate(game::samples::RiddleBombName);
        UseTemplate(impostor);
        UseTemplate(renamed);
        pool->RefreshContents();

        registry->BoosterAssistant = platform::GameObject::Create("Boosters")->AddComponent<game::BoosterAssistant>();
        tutorials = platform::GameObject::Create("Tutorials")->AddComponent<FakeTutorials>();
        registry->TutorialManager = tutorials;
        MakeGrid(5, 3);  // the fifth column is for a colour bomb
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) chips[x][y] = PlainAt(x, y, Field[2 - y][x]);

        StartSession(true);
        rule->HintDelay = 1.0f;
        session()->Design = platform::MakeRef<game::LevelDesign>();
        session()->Design->movesCount = 20;
        session()->LevelNumber = 3;
        rule->MoveAnalizer = platform::MakeRef<ScriptedMoves>(rule.Get(), rule->MatchAnalizer.get());
        hint.emplace(rule.Get());
        driver = platform::GameObject::Create("Driver")->AddComponent<HintDriver>();
    }
    void TearDown() override {
        if (hint) hint->OnKill();
        hint.reset();
        BoardScene::TearDown();
    }

    // The rule begins waiting for a move: it starts the hint and updates it from then on.
    void Wait() {
        hint->Start();
        driver->hint = &*hint;
    }
    game::SessionInfo* session() { return registry->SessionAssistant->CurrentSession().get(); }

    SimpleChip* PlainAt(int x, int y, ItemColor color, const char* templateName = nullptr) {
        auto* chip = Make<SimpleChip>(templateName ? templateName : game::samples::SimpleChipName, "plain");
        chip->set_Color(color);
        chip->Setup(SlotAt(x, y), {1, 1});
        return chip;
    }
    // The red line R at (0, 0) makes by moving up: it joins (1, 1) and (2, 1).
    Move UpMove() {
        auto solution = platform::MakeRef<game::Solution>();
        solution->Color = R;
        for (Vector2Int c : {Vector2Int{0, 0}, Vector2Int{1, 1}, Vector2Int{2, 1}})
            solution->Affected.emplace_back(chips[c.x][c.y]);
        return Move{{0, 0}, {0, 1}, 3, solution};
    }
    void PushMove(Move move) { game::SearchRecordOf(*session()).Moves.Push(std::move(move)); }

    bool IsFlashing(const game::AChip* chip) const {
        return chip->NativeAnimator->Animator()->CurrentStateName() == "Flashing";
    }
    std::vector<game::AChip*> Flashing() {
        std::vector<game::AChip*> found;
        for (auto& column : chips)
            for (SimpleChip* chip : column)
                if (IsFlashing(chip)) found.push_back(chip);
        return found;
    }
    // Each flashing chip listens to the spent move to stop: a hint shown twice doubles them.
    static int FlashListeners() { return Project::OnMoveMade().Count(); }

    SimpleChip* chips[4][3] = {};
    Handle<FakeTutorials> tutorials;
    Handle<HintDriver> driver;
    std::optional<MoveHint> hint;
};

// The wait begins at Start: nothing before HintDelay seconds of engine time, then the move's
// three chips flash, once for the whole waiting period.
TEST_F(MoveHintTest, ShowsOnceHintDelaySecondsAfterTheWaitBegan) {
    PushMove(UpMove());
    StepFixed(7);  // the wait need not begin at time zero
    Wait();
    StepFixed(49);
    EXPECT_FALSE(hint->IsShowed()) << "0.98 s into a 1 s delay";
    EXPECT_TRUE(Flashing().empty());
    StepFixed(2);
    ASSERT_TRUE(hint->IsShowed());
    EXPECT_EQ(Flashing(), (std::vector<game::AChip*>{chips[0][0], chips[1][1], chips[2][1]}));
    EXPECT_EQ(FlashListeners(), 3);
    StepFixed(200);
    EXPECT_EQ(FlashListeners(), 3) << "shown once in the waiting period";
}

// A swap (kept or refused) and a booster activation each turn the hint off and start the
// delay again from that moment.
TEST_F(MoveHintTest, ASwapOrABoosterActivationRestartsTheDelay) {
    struct Case {
        const char* name;
        void (*raise)();
    };
    const Case cases[] = {
        {"swap", [] { Project::OnSwap().Invoke({0, 0}, Side::Top); }},
        {"booster", [] { Project::OnBoosterActivated().Invoke(); }},
    };
    PushMove(UpMove());
    for (const Case& c : cases) {
        Wait();
        StepFixed(60);
        ASSERT_TRUE(hint->IsShowed()) << c.name;
        ASSERT_NE(hint->MoveChip(), nullptr) << c.name;
        c.raise();
        EXPECT_FALSE(hint->IsShowed()) << c.name;
        EXPECT_EQ(hint->MoveChip(), nullptr) << c.name;
        EXPECT_TRUE(hint->HintChips().empty()) << c.name;
        EXPECT_EQ(FlashListeners(), 0) << c.name << ": the flashing stopped";
        StepFixed(30);
        EXPECT_FALSE(hint->IsShowed()) << c.name << ": the delay counts from the restart";
        StepFixed(25);
        EXPECT_TRUE(hint->IsShowed()) << c.name;
    }
}

// Nothing shows while a tutorial or a dialogue is on screen, while a booster asks for its mode
// or while the rule swaps; each shows the hint once it has gone.
TEST_F(MoveHintTest, HeldBackWhileSomethingElseHasTheScreenOrTheField) {
    enum class Hold { Dialogue, BoosterMode, Swapping };
    const auto hold = [this](Hold what, bool on) {
        switch (what) {
            case Hold::Dialogue: Project::DialogueShow().Invoke(on); break;
            case Hold::BoosterMode:
                if (on)
                    registry->BoosterAssistant->BoosterMode = game::PlayingMode::Booster;
                else
                    registry->BoosterAssistant->BoosterMode.reset();
                break;
            case Hold::Swapping: rule->_firstSwapping = on ? chips[3][0] : nullptr; break;
        }
    };
    struct Case {
        const char* name;
        Hold what;
    };
    const Case cases[] = {{"dialogue", Hold::Dialogue}, {"booster mode", Hold::BoosterMode}, {"swapping", Hold::Swapping}};
    PushMove(UpMove());
    for (const Case& c : cases) {
        Wait();
        hold(c.what, true);
        StepFixed(80);
        EXPECT_FALSE(hint->IsShowed()) << c.name;
        EXPECT_TRUE(Flashing().empty()) << c.name;
        hold(c.what, false);
        StepFixed(1);
        EXPECT_TRUE(hint->IsShowed()) << c.name;
        hint->TurnOffHint();
    }
    // A tutorial shown during the wait holds the hint back; Start clears the flag again.
    Wait();
    Project::OnTutorialShow().Invoke(true);
    StepFixed(80);
    EXPECT_FALSE(hint->IsShowed());
    Wait();
    StepFixed(51);
    EXPECT_TRUE(hint->IsShowed());
}

// An emptied queue still holds its last move in its array; the hint must not flash it. It stays
// armed, so a move found later in the same wait is shown.
TEST_F(MoveHintTest, NothingShownOnAnEmptyQueueNotEvenAStaleMove) {
    for (bool heldAMove : {false, true}) {
        game::SearchRecordOf(*session()).Clear();
        if (heldAMove) {
            PushMove(UpMove());
            game::SearchRecordOf(*session()).Clear();
        }
        Wait();
        StepFixed(80);
        EXPECT_FALSE(hint->IsShowed()) << heldAMove;
        EXPECT_TRUE(Flashing().empty()) << heldAMove;
        EXPECT_EQ(hint->MoveChip(), nullptr) << heldAMove;
        PushMove(UpMove());
        StepFixed(1);
        EXPECT_TRUE(hint->IsShowed()) << heldAMove;
        hint->TurnOffHint();
    }
}

// The chip to move wobbles towards its move: the From chip when it has the match's colour,
// else the To chip towards From. Only the wobbling chip's root leaves the centre.
TEST_F(MoveHintTest, TheChipOfTheMatchColourWobblesTowardsItsMove) {
    struct Case {
        const char* name;
        Vector2Int from, to;
        ItemColor fromColor;
        Vector2Int wobbler;
        Vector2Int direction;
    };
    const Case cases[] = {
        {"the From chip has the colour", {0, 0}, {0, 1}, R, {0, 0}, {0, 1}},
        {"the From chip has another colour", {0, 1}, {0, 0}, G, {0, 0}, {0, 1}},
        {"the From chip has no colour", {0, 1}, {0, 0}, ItemColor::Unknown, {0, 0}, {0, 1}},
        {"to the left", {3, 2}, {2, 2}, R, {3, 2}, {-1, 0}},
    };
    for (const Case& c : cases) {
        game::SearchRecordOf(*session()).Clear();
        chips[c.from.x][c.from.y]->set_Color(c.fromColor);
        auto solution = platform::MakeRef<game::Solution>();
        solution->Color = R;
        const Vector2Int others[2] = {c.direction.x != 0 ? Vector2Int{0, 2} : Vector2Int{1, 1},
                                      c.direction.x != 0 ? Vector2Int{1, 2} : Vector2Int{2, 1}};
        solution->Affected.emplace_back(chips[c.wobbler.x][c.wobbler.y]);
        for (Vector2Int o : others) solution->Affected.emplace_back(chips[o.x][o.y]);
        PushMove(Move{c.from, c.to, 3, solution});

        Wait();
        StepFixed(51);
        ASSERT_TRUE(hint->IsShowed()) << c.name;
        EXPECT_EQ(hint->MoveChip(), chips[c.wobbler.x][c.wobbler.y]) << c.name;
        StepFixed(10);
        const platform::Vector3 moved = chips[c.wobbler.x][c.wobbler.y]->Root()->localPosition();
        EXPECT_GT(moved.x * static_cast<float>(c.direction.x) + moved.y * static_cast<float>(c.direction.y), 0.0f)
            << c.name;
        for (Vector2Int o : others)
            EXPECT_EQ(chips[o.x][o.y]->Root()->localPosition(), platform::Vector3::zero()) << c.name;
        hint->TurnOffHint();
        EXPECT_EQ(chips[c.wobbler.x][c.wobbler.y]->Root()->localPosition(), platform::Vector3::zero()) << c.name;
        chips[c.from.x][c.from.y]->set_Color(Field[2 - c.from.y][c.from.x]);
    }
}

// A colour bomb among the hinted chips is the only one that flashes, and nothing wobbles; a plain
// chip under the colour bomb's template name flashes with the others. A move without a match
// flashes its single chip and does not wobble either.
TEST_F(MoveHintTest, AColourBombFlashesAloneAndASingleChipDoesNotWobble) {
    SimpleChip* impostor = PlainAt(4, 0, ItemColor::Red, game::samples::RiddleBombName.data());
    ASSERT_FALSE(MoveHint::IsRiddleBomb(impostor));
    {
        Move move = UpMove();
        move.Solution->Affected.emplace_back(impostor);
        PushMove(move);
        Wait();
        StepFixed(51);
        ASSERT_TRUE(hint->IsShowed());
        EXPECT_TRUE(IsFlashing(impostor)) << "a plain chip flashes with the others";
        EXPECT_EQ(Flashing().size(), 3u);
        EXPECT_NE(hint->MoveChip(), nullptr);
        hint->TurnOffHint();
        game::SearchRecordOf(*session()).Clear();
    }

    auto* bomb = Make<game::RiddleBomb>(RenamedRiddle, "riddle");
    bomb->Setup(SlotAt(4, 1), {1, 1});
    ASSERT_TRUE(MoveHint::IsRiddleBomb(bomb));
    ASSERT_FALSE(MoveHint::IsRiddleBomb(chips[0][0]));
    Move move = UpMove();
    move.Solution->Affected.insert(move.Solution->Affected.begin() + 1, platform::Handle<game::ASlotContent>(bomb));
    PushMove(move);
    Wait();
    StepFixed(51);
    ASSERT_TRUE(hint->IsShowed());
    EXPECT_TRUE(IsFlashing(bomb));
    EXPECT_TRUE(Flashing().empty()) << "the plain chips stay still";
    EXPECT_EQ(FlashListeners(), 1);
    EXPECT_EQ(hint->MoveChip(), nullptr);

    hint->TurnOffHint();
    game::SearchRecordOf(*session()).Clear();
    PushMove(Move{{2, 0}, {2, 1}, 1, nullptr});
    Wait();
    StepFixed(51);
    ASSERT_TRUE(hint->IsShowed());
    EXPECT_EQ(Flashing(), std::vector<game::AChip*>{chips[2][0]});
    EXPECT_EQ(hint->MoveChip(), nullptr);
}

// On a tutorial level with a step for the moves left, Start shows the scripted move (To first)
// instead of arming the plain hint; a blocking step locks every slot but the move's two and the
// booster buttons. Level 1 never gets it, nor a move count without a step.
TEST_F(MoveHintTest, TheTutorialMoveOnItsLevelAndMove) {
    struct Case {
        const char* name;
        int level;
        int movesLeft;
        bool shown;
    };
    const Case cases[] = {
        {"its level and move", 3, 20, true},
        {"level 1", 1, 20, false},
        {"another move count", 3, 19, false},
    };
    PushMove(UpMove());
    tutorials->MoveTutorOnCurrentLevel = true;
    for (int level : {1, 3})
        tutorials->tutorOnLevels.push_back({level, {{19, false}, {20, true}}});
    tutorials->tutorOnLevels[1].tutorSteps[0].helpOnMove = 18;
    for (const Case& c : cases) {
        tutorials->helps.clear();
        tutorials->boosterLocks.clear();
        Manager().BlockAllSlotsForTutor(false);
        session()->LevelNumber = c.level;
        session()->Design->movesCount = c.movesLeft;
        Wait();
        if (!c.shown) {
            EXPECT_TRUE(tutorials->helps.empty()) << c.name;
            StepFixed(51);
            EXPECT_TRUE(hint->IsShowed()) << c.name << ": the plain hint shows";
            hint->TurnOffHint();
            continue;
        }
        ASSERT_EQ(tutorials->helps.size(), 1u) << c.name;
        EXPECT_EQ(tutorials->helps[0], (std::pair<Vector2Int, Vector2Int>{{0, 1}, {0, 0}})) << c.name;
        EXPECT_EQ(tutorials->boosterLocks, std::vector<bool>{true}) << c.name;
        for (game::Slot* slot : Manager().GetAll()) {
            const bool ofTheMove = slot->Coord() == Vector2Int{0, 0} || slot->Coord() == Vector2Int{0, 1};
            EXPECT_EQ(slot->IsBlockedByTutor, !ofTheMove) << c.name;
        }
        StepFixed(80);
        EXPECT_FALSE(hint->IsShowed()) << c.name << ": no plain hint over the tutorial";
    }
}

// With five moves left or fewer every waiting period also plays the booster hint animation.
TEST_F(MoveHintTest, TheBoosterHintAnimationAtFiveMovesOrFewer) {
    int animations = 0;
    platform::Delegate<void()> count = [&animations] { ++animations; };
    game::BoosterAssistant::OnRandomHintAnimation() += count;
    for (int movesLeft : {6, 5, 1}) {
        session()->Design->movesCount = movesLeft;
        Wait();
    }
    EXPECT_EQ(animations, 2);
    game::BoosterAssistant::OnRandomHintAnimation() -= count;
}

// OnKill leaves the hub: a later swap no longer re-arms the hint, and the flashing is off.
TEST_F(MoveHintTest, OnKillLeavesTheHubAndTurnsTheHintOff) {
    const int swapListeners = Project::OnSwap().Count();
    PushMove(UpMove());
    Wait();
    StepFixed(51);
    ASSERT_TRUE(hint->IsShowed());
    hint->OnKill();
    EXPECT_EQ(Project::OnSwap().Count(), swapListeners - 1);
    EXPECT_EQ(Project::OnBoosterActivated().Count(), 0);
    EXPECT_EQ(Project::OnTutorialShow().Count(), 0);
    EXPECT_EQ(Project::DialogueShow().Count(), 1) << "only the tutorial manager listens on";
    EXPECT_EQ(FlashListeners(), 0);
    StepFixed(1);
    EXPECT_TRUE(Flashing().empty()) << "the chips played their end of flashing";
    Project::OnSwap().Invoke({0, 0}, Side::Top);
    EXPECT_TRUE(hint->IsShowed()) << "no longer listening";
}

}  // namespace
