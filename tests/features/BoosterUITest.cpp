// The character booster's panel (the charge bar, its counting and its freeze in bonus time),
// the goals block beside it, and the move counter's digits and gained-moves popups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/Reaction.h"
#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/session/Info.h"
#include "board/session/SessionInfo.h"
#include "content/board/SampleBoosterUI.h"
#include "features/CumulitiveBooster.h"
#include "features/boosters/CumulitiveBusterDecorations.h"
#include "features/boosters/Match3Targets.h"
#include "features/boosters/MoveCounterUI.h"
#include "platform/log/Log.h"
#include "platform/render/Particles.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::ItemColor;
using platform::GameObject;
using platform::Handle;

// Hands the panel whatever data a test has set, and counts creations instead of making a real
// booster.
class PanelBooster : public game::CumulitiveBooster {
public:
    game::CumulitiveBoosterPanelData data;
    int created = 0;
    game::CumulitiveBoosterPanelData PanelData() const override { return data; }
    void CreateBooster() override { ++created; }
};

// Counts claps, and owns the appear event so that a test can raise it by hand without any
// animation running.
class PanelCharacter : public game::CumulativeBoosterCharacterController {
public:
    int claps = 0;
    platform::Event<> appear;
    void SetClapsState() override { ++claps; }
    platform::Event<>& AppearObjectEvent() override { return appear; }
};

// A chip that is also a bomb, in the booster's colour.
class ColouredBomb : public slots_test::SampleChip, public game::IBomb {
public:
    // The bomb's destruction ends at once and its explosion does nothing, so in the charge test
    // its type is what sets it apart, not any effect on the board.
    platform::Routine Destroying() override { co_return; }
    bool ActivatesByDoubleTap() const override { return false; }
    bool ActivatesBySwap() const override { return false; }
    int32_t Potential() const override { return 1; }
    void Explode(game::HitReason reason) override { (void)reason; }
};

// Builds a session with an empty level design, the sample panel and a red booster with a target of
// 10. Tests change the booster's data or the session and then call StartLevel, which dresses the
// panel again, so one test can play several levels on the same panel.
class BoosterUI : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        StartSession(true);
        session = registry->SessionAssistant->CurrentSession().get();
        session->Design = platform::MakeRef<game::LevelDesign>();
        info = GameObject::Create("Info")->AddComponent<game::Info>();
        registry->Info = info;
        ui = game::samples::MakeBoosterUI(*info);
        panel = ui.Panel;
        characterTemplate = GameObject::Create("CharacterTemplate");
        // The template is switched off before its component is added. The panel therefore has to
        // activate the character it makes from it, which the bonus time test checks.
        characterTemplate->SetActive(false);
        characterTemplate->AddComponent<PanelCharacter>();
        booster = GameObject::Create("Booster")->AddComponent<PanelBooster>();
        booster->data.Color = ItemColor::Red;
        booster->data.Amount = 10;
        booster->data.Character = characterTemplate;
        game::CumulitiveBusterDecorations::OnBoosterAppear() += appeared;
    }

    // A level with the booster switched on and the given target (0 takes the booster's own).
    void StartLevel(int32_t amount, bool withBooster = true) {
        // The design flag stays true even without a booster, so a level without the panel differs
        // by the null session booster alone. All three values must be in place before the panel is
        // initialised.
        session->Design->Item("hasCumulitiveBooster")->set_Bool(true);
        session->Design->Item("CumulitiveAmount")->set_Int(amount);
        session->CumulitiveBooster = withBooster ? booster : nullptr;
        panel->InitCumulitiveBooster();
        game::Project::LevelReady().Invoke();
    }
    // Long enough for the bar to reach its value; the first test also checks that the filling has
    // stopped by then.
    void Ease() { runtime->StepFrames(200); }
    float BarValue() const { return panel->ProgressSlider->value(); }
    float GlowX() const { return panel->ProgressBarFillEffect->transform()->localPosition().x; }
    bool FullShown() const { return panel->BoosterFullEffect->gameObject()->activeSelf(); }

    game::SessionInfo* session = nullptr;
    Handle<game::Info> info;
    game::samples::BoosterUI ui;
    Handle<game::CumulitiveBusterDecorations> panel;
    Handle<GameObject> characterTemplate;
    Handle<PanelBooster> booster;
    int appearances = 0;
    platform::Delegate<void()> appeared = [this] { ++appearances; };
};

TEST_F(BoosterUI, TheBarEasesToEachCountWithTheCharacterAppearingPastSeventyPercentAndTheFullEffectAtTheTarget) {
    struct Case {
        int32_t count, amount;
        float bar, glow;
        const char* text;
        bool appears, full;
        // After one chip more.
        bool appearsThen;
    };
    // Full travel is 328 glow units spread over the target.
    const Case cases[] = {
        {0, 100, 0.0f, -164.0f, "0/100", false, false, false},
        {70, 100, 70.0f, 65.6f, "70/100", false, false, true},
        {71, 100, 71.0f, 68.88f, "71/100", true, false, true},
        {100, 100, 100.0f, 164.0f, "100/100", true, true, true},
        {120, 100, 100.0f, 164.0f, "100/100", true, true, true},
        // Neither the level nor the booster gives a target: the bar stays empty and divides
        // by nothing.
        {3, 0, 0.0f, -164.0f, "0/0", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.amount));
        platform::LogCapture log;
        // A level target of 0 falls back to the booster's own amount, so both are set to the same
        // number. Otherwise the last case would run with the booster's 10 and not with no target.
        booster->data.Amount = c.amount;
        StartLevel(c.amount);
        // Reset after the level has started, so that only appearances caused by the counts below
        // are checked.
        appearances = 0;
        session->set_CumulitiveBonuseKilledChips(c.count);
        Ease();
        EXPECT_FLOAT_EQ(BarValue(), c.bar);
        // The glow runs from -164 to 164. At 70 of 100 it stands at -164 + 328 * 0.70 = 65.6, and
        // a count of 120 is held at the right end.
        EXPECT_NEAR(GlowX(), c.glow, 1e-3f);
        EXPECT_EQ(panel->ProgressText->text(), c.text);
        // The threshold is strict: 70 of 100 does not bring the character, 71 does.
        EXPECT_EQ(appearances, c.appears ? 1 : 0);
        EXPECT_EQ(FullShown(), c.full);
        EXPECT_FALSE(panel->_fillingBar) << "the easing never settles";
        // A missing target is logged exactly once, even though the level start and the count
        // change both happen under this capture.
        EXPECT_EQ(log.Count(platform::LogType::Warning), c.amount == 0 ? 1 : 0) << log.Dump();
        // The character appears once per charge, and again only after the count went back to 0.
        session->set_CumulitiveBonuseKilledChips(c.count + 1);
        // One chip more takes 70 to 71 and brings the first appearance, while 71 to 72 must leave
        // the number at 1. No frame is stepped, so the appearance does not wait for the bar to
        // ease.
        EXPECT_EQ(appearances, c.appearsThen ? 1 : 0);
        session->set_CumulitiveBonuseKilledChips(0);
        // Going back to 0 is not eased: the full effect and the bar are checked without a frame in
        // between.
        EXPECT_FALSE(FullShown());
        EXPECT_FLOAT_EQ(BarValue(), 0.0f);
    }
}

TEST_F(BoosterUI, OnlyPlainChipsOfTheBoostersColourCharge) {
    MakeGrid(4, 1);
    struct Case {
        const char* name;
        ItemColor colour;
        bool isVirtual, bomb;
        int32_t counted;
    };
    const Case cases[] = {
        {"own colour", ItemColor::Red, false, false, 1},
        {"another colour", ItemColor::Green, false, false, 0},
        {"virtual", ItemColor::Red, true, false, 0},
        {"bomb", ItemColor::Red, false, true, 0},
    };
    StartLevel(10);
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a chip counted earlier cannot hide one that is wrongly counted
        // or left out.
        session->set_CumulitiveBonuseKilledChips(0);
        if (c.bomb) {
            auto bomb = GameObject::Create("Bomb")->AddComponent<ColouredBomb>();
            bomb->color = c.colour;
            // The bomb stands in no slot, so its destruction is started directly and not through a
            // hit on the board.
            bomb->FabricateDestroying(game::HitReason::Matching);
        } else {
            auto* chip = ChipAt(x++, 0);
            chip->color = c.colour;
            if (c.isVirtual) chip->MarkAsVirtual();
            chip->Hit(game::HitReason::Matching, false, true);
            // The count is read only after these frames, which give the hit chip time to be
            // destroyed.
            runtime->StepFrames(30);
        }
        EXPECT_EQ(session->CumulitiveBonuseKilledChips(), c.counted);
    }
}

TEST_F(BoosterUI, BonusTimeFreezesTheBarAndTheLevelsEndStopsTheCountingAndTheCharacter) {
    MakeGrid(3, 1);
    // The booster's own target stands in for none.
    StartLevel(0);
    // The fallback is visible in the design itself: the level asked for 0 and now reads 10.
    EXPECT_EQ(session->Design->CumulitiveAmount(), 10);
    auto* character = dynamic_cast<PanelCharacter*>(panel->CharacterController.Get());
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->transform()->parent(), panel->Character.Get());
    // Made from a pool's inactive template, it shows and starts listening for a full charge.
    EXPECT_TRUE(character->gameObject()->activeInHierarchy());
    // The listener is counted one frame after the character was made, not straight after the level
    // start.
    runtime->StepFrames(1);
    EXPECT_EQ(game::Reaction::OnCumulativeBoosterFeel().Count(), 1);
    character->appear.Invoke();
    EXPECT_EQ(booster->created, 1);
    game::Project::OnMovesCheck().Invoke(5);
    game::Project::OnMovesCheck().Invoke(4);
    // Two move checks, with 5 and then 4, add up to a single clap.
    EXPECT_EQ(character->claps, 1);

    session->set_CumulitiveBonuseKilledChips(3);
    // The bar settles at 3 before bonus time begins, so the 3 read later is the frozen value and
    // not a point on the way to 4.
    Ease();
    game::Project::OnBonusTimeStart().Invoke();
    ChipAt(0, 0)->Hit(game::HitReason::Matching, false, true);
    runtime->StepFrames(30);
    Ease();
    // The freeze concerns the display only. The session still counts the chip, from 3 to 4, while
    // the bar and its text stay at 3.
    EXPECT_EQ(session->CumulitiveBonuseKilledChips(), 4);
    EXPECT_FLOAT_EQ(BarValue(), 3.0f);
    EXPECT_EQ(panel->ProgressText->text(), "3/10");

    game::Project::OnLevelPipelineComplete().Invoke();
    // A second, untouched chip is hit, since the first was used up above. The count staying at 4
    // therefore comes from the level's end.
    ChipAt(1, 0)->Hit(game::HitReason::Matching, false, true);
    runtime->StepFrames(30);
    EXPECT_EQ(session->CumulitiveBonuseKilledChips(), 4);
    // The same event that created a booster earlier must now do nothing, so the total stays at 1.
    character->appear.Invoke();
    EXPECT_EQ(booster->created, 1);

    panel->Clear();
    // A frame passes before the checks, so the character does not have to be gone within Clear
    // itself.
    runtime->StepFrames(1);
    EXPECT_FALSE(panel->CharacterController);
    EXPECT_EQ(panel->Character->childCount(), 0);
}

TEST_F(BoosterUI, AShownPanelShiftsTheGoalsBlockOnceAndALevelWithoutItPutsItBack) {
    auto targets = panel->Targets;
    // Read before any level starts, while the block has not been shifted yet; every expected
    // position is derived from it.
    const platform::Vector3 rest = targets->transform()->localPosition();
    const platform::Vector3 shifted = rest + targets->targetPanelWithBoosterShift;
    struct Case {
        bool withBooster;
        platform::Vector3 position;
        bool panelShown;
    };
    // The cases run in order on one panel with nothing reset between them. The second would show a
    // shift added twice, the third the way back, and the fourth that the shift works again
    // afterwards.
    const Case cases[] = {{true, shifted, true}, {true, shifted, true}, {false, rest, false}, {true, shifted, true}};
    for (const Case& c : cases) {
        StartLevel(10, c.withBooster);
        runtime->StepFrames(1);
        EXPECT_EQ(targets->transform()->localPosition(), c.position);
        EXPECT_EQ(targets->CumulitiveBoosterPanel->activeSelf(), c.panelShown);
        EXPECT_EQ(panel->ProgressBar->activeSelf(), c.withBooster);
        EXPECT_EQ(panel->CharacterUI->activeSelf(), c.withBooster);
        // A level dressed again keeps a single character.
        if (c.withBooster) {
            EXPECT_EQ(panel->Character->childCount(), 1);
        }
    }
}

// ---- the move counter ----

TEST_F(BoosterUI, TheCounterWritesTwoDigitsAtTheNextFrameAndShowsNinetyNineAboveIt) {
    auto counter = ui.MoveCounter;
    struct Case {
        int32_t moves;
        bool endless;
        const char* tens;
        const char* units;
    };
    const Case cases[] = {
        {7, false, "0", "7"}, {12, false, "1", "2"}, {99, false, "9", "9"}, {123, false, "9", "9"}, {5, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        // Writing 40 first leaves a known "0" in the units. That makes the check before the frame
        // meaningful, and gives the endless case digits that it has to clear.
        counter->SetAmount(40, false);
        runtime->StepFrames(1);
        counter->SetAmount(c.moves, c.endless);
        if (!c.endless) {
            EXPECT_EQ(counter->Counter2->text(), "0") << "written before the frame";
        }
        runtime->StepFrames(1);
        // A count above 99 is cut as a whole and not digit by digit: 123 reads 9 and 9, not 2 and
        // 3.
        EXPECT_EQ(counter->Counter1->text(), c.tens);
        EXPECT_EQ(counter->Counter2->text(), c.units);
    }
    // A hidden counter keeps the count until it shows again.
    counter->Counter1->gameObject()->SetActive(false);
    counter->SetAmount(8, false);
    runtime->StepFrames(1);
    counter->Counter1->gameObject()->SetActive(true);
    // The digits are still empty from the endless case, the last in the list. This shows that the
    // 8 was not written while hidden, and that showing the counter does not write it either until
    // the next frame.
    EXPECT_EQ(counter->Counter2->text(), "");
    runtime->StepFrames(1);
    EXPECT_EQ(counter->Counter2->text(), "8");
}

TEST_F(BoosterUI, RepeatedGainsPulseTheTensFromRestAndLeaveNoPopupsBehind) {
    auto counter = ui.MoveCounter;
    platform::Transform* root = counter->transform();
    const int children = root->childCount();
    counter->MovesFX(3);
    // Only 6 frames pass, so the second gain arrives while the first popup is still there; the
    // child count of two more proves the overlap.
    runtime->StepFrames(6);
    counter->MovesFX(5);
    ASSERT_EQ(root->childCount(), children + 2);
    // Popups are appended, so with the original children at 0 to children - 1, the newest one is
    // at children + 1.
    auto* popup = root->GetChild(children + 1)->GetComponent<platform::TextLabel>().Get();
    EXPECT_EQ(popup->text(), "+5");
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    runtime->StepFrames(27);  // half way through the rise and the fade
    const float y = popup->transform()->localPosition().y;
    // Both bounds matter for the height and the alpha: the popup must have left its start and not
    // yet reached its end.
    EXPECT_GT(y, 10.0f);
    EXPECT_LT(y, 59.0f);
    const float alpha = popup->GetComponent<platform::CanvasGroup>()->alpha;
    EXPECT_GT(alpha, 0.05f);
    EXPECT_LT(alpha, 0.9f);
    runtime->StepFrames(60);
    EXPECT_EQ(root->childCount(), children);
    // The second pulse began during the first. Had it taken the enlarged scale as its rest, the
    // tens would not return to exactly 1.
    EXPECT_EQ(counter->Counter1->transform()->localScale(), (platform::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST(LabelWithImageOnZero, ThePictureStandsInForNothingLeftAndTheNumberIsStillWritten) {
    // No fixture does the cleaning here, so the test resets the static state itself, before the
    // runtime is made and again at the end.
    platform::StaticRegistry::ResetAll();
    platform::RuntimeConfig config;
    platform::Runtime runtime(config);
    auto owner = GameObject::Create("Label");
    auto label = owner->AddComponent<game::LabelWithImageOnZero>();
    label->ZeroImage = GameObject::Create("Zero");
    label->Label = GameObject::Create("Number")->AddComponent<platform::TextLabel>();
    struct Case {
        int32_t amount;
        bool picture;
        const char* text;
    };
    // Negative amounts count as nothing left: -1 shows the picture just as 0 does, and the number
    // takes over from 1.
    for (const Case& c : {Case{-1, true, "-1"}, Case{0, true, "0"}, Case{1, false, "1"}, Case{25, false, "25"}}) {
        label->SetAmount(c.amount);
        EXPECT_EQ(label->ZeroImage->activeSelf(), c.picture) << c.amount;
        EXPECT_EQ(label->Label->gameObject()->activeSelf(), !c.picture) << c.amount;
        // The text is checked in the picture cases too, so it has to be written even while the
        // number's object is switched off.
        EXPECT_EQ(label->Label->text(), c.text);
    }
    platform::StaticRegistry::ResetAll();
}

}  // namespace
