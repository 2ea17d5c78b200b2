// The slot boosters on a small match-3 field: the slingshot's hits around the picked slot and
// their order, its tutorial use, the shared click cool-down; the Bedokur booster's bomb first,
// a bomb that refuses the hit, a pool without cross bombs, the carpet rule; the use frame of
// both; and the small visual behaviours their templates carry.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/ControlAssistant.h"
#include "board/slots/Slot.h"
#include "content/board/SampleCarpet.h"
#include "content/board/SampleCrossBombs.h"
#include "content/board/SampleSlingshot.h"
#include "features/boosters/BedokurBooster.h"
#include "features/boosters/LineRendererPainter.h"
#include "features/boosters/SlingshotBooster.h"
#include "features/boosters/SyncToPosition.h"
#include "features/obstacles/Carpet.h"
#include "match3/bombs/CrossBomb.h"
#include "merge_ui/TutorialManager.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace {

using game::BoosterAssistant;
using game::ControlAssistant;
using game::HitReason;
using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;

// Kept as names because Use looks the booster up in the pool by name, and the parameter tables
// below store these same views.
constexpr std::string_view Slingshot = game::samples::SlingshotBoosterName;
constexpr std::string_view Bedokur = game::samples::BedokurBoosterName;

// A bomb that tells how it was set off.
class RecordingBomb : public match_test::TestBomb {
public:
    // Holds the reasons in call order. The override does not pass the call on to TestBomb, so an
    // Explode here is recorded and nothing more.
    std::vector<game::HitReason> exploded;
    // Counted before the call goes on to TestBomb, so a hit that the base turns down still shows
    // here.
    int hits = 0;
    void Explode(game::HitReason reason) override { exploded.push_back(reason); }
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override {
        ++hits;
        return TestBomb::Hit(reason, ignoreLayers, ignoreSpawn);
    }
};

// The carpet's spreading as the booster asks for it.
class FakeCarpet : public game::Carpet {
public:
    // Compared by pointer, so a test must fill it with the field's own slots after the field is
    // drawn.
    std::vector<game::Slot*> spreadable;
    // One entry per call, not per slot: two calls with a pair each stay distinguishable from a
    // single call with three slots.
    std::vector<std::vector<Vector2Int>> spread;
    bool CanSpread(game::Slot* slot) override {
        return std::find(spreadable.begin(), spreadable.end(), slot) != spreadable.end();
    }
    // Only records. Nothing is laid, so CanSpread gives the same answers after a call as before
    // it.
    void ProcessSpreading(const std::vector<game::Slot*>& slots, bool checkExistence) override {
        EXPECT_TRUE(checkExistence);
        std::vector<Vector2Int> coords;
        for (game::Slot* slot : slots) coords.push_back(slot->Coord());
        spread.push_back(coords);
    }
};

// Wires the assistants into the registry and turns the hub's delegates into one ordered list of
// events. A test usually draws the field, calls Use, steps until the booster listens, sends a
// Click and then calls RunToEnd. Handlers run inside the frame that raises them, so the hooks can
// look at the field in the middle of a blast.
class SlotBoosters : public blast_test::BlastField {
protected:
    void SetUp() override {
        BlastField::SetUp();
        boosters = GameObject::Create("Boosters")->AddComponent<BoosterAssistant>();
        registry->BoosterAssistant = boosters;
        controls = GameObject::Create("Controls")->AddComponent<ControlAssistant>();
        registry->ControlAssistant = controls;
        tutorials = GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = tutorials;
        // The step and the control mode are read inside the handler, because by the time the test
        // looks again the booster has moved on.
        game::Project::OnBoosterConfirmed() += [this](game::ABooster*) {
            events.push_back("confirmed");
            confirmedAt = Steps();
            modeAtConfirmation = controls->GetMode();
        };
        game::Project::BoosterUsed() += [this](game::M3BoosterType, const std::string& name) {
            events.push_back("used:" + name);
            usedAt = Steps();
        };
        // The slots are replaced on each call, so beforeSlots describes the last explosion. The
        // hook runs after the recording and can already rely on it.
        game::Project::BeforeExplosion() +=
            [this](game::ASlotContent*, const std::vector<game::Slot*>& slots, Vector2Int) {
                events.push_back("before");
                beforeSlots.clear();
                for (game::Slot* slot : slots) beforeSlots.push_back(slot->Coord());
                if (onBefore) onBefore();
            };
        // Consecutive hits fold into one entry, so the expected lists do not depend on how many
        // parts a blast has: hit, hit, hit becomes a single "hit", while hit, before, hit stays
        // three entries. The hook still runs for every call.
        game::Project::ExplosionHit() +=
            [this](const std::vector<Vector2Int>& coords, game::ALiveContent*, Vector2Int) {
                if (events.empty() || events.back() != "hit") events.push_back("hit");
                if (onHit) onHit(coords);
            };
        game::Project::BoosterUseOnBomb() += [this](game::ABooster*) { events.push_back("onbomb"); };
    }
    // The handlers capture this fixture and the delegates are static, so they must be cleared
    // before the fixture goes; otherwise the next test would call into a dead object. The main
    // carpet is static as well and would leak into the next case.
    void TearDown() override {
        game::Project::ClearDelegates();
        game::Carpet::set_MainInstance(nullptr);
        BlastField::TearDown();
    }

    // Chooses the pool's booster of that name and runs it; the field is placed first.
    void Use(std::string_view name) {
        // The snapshot has to follow the placing and precede the booster, so that it shows the
        // field untouched.
        PlaceOnField();
        Snapshot();
        boosters->Use(pool->GetPrefab<game::ABooster>(name));
        // The coroutine's handle is kept because its truth value is how the tests see whether the
        // booster is still at work.
        run = boosters->StartCoroutine(boosters->ProcessBooster());
    }
    template <class T>
    T* Running() {
        // Null both when no booster is running and when the running one is of another type, so
        // callers in a stepping loop must test it each time.
        return dynamic_cast<T*>(boosters->CurrentLogic().Get());
    }
    // Raises the delegate directly, without any input handling: if nobody listens at that moment,
    // the click is lost.
    void Click(int x, int y) { controls->OnClick.Invoke(SlotAt(x, y)); }
    // Past the slingshot's listening delay and the first cool-down.
    void Settle() {
        for (int i = 0; i < 30; ++i) Step();
    }
    void RunToEnd() {
        // The limit turns a booster that hangs into a failure instead of an endless test.
        // ASSERT_FALSE leaves only this helper, so the caller's later expectations still run. The
        // extra steps afterwards let effects that outlive the coroutine finish before the field is
        // examined.
        for (int i = 0; i < 1000 && run; ++i) Step();
        ASSERT_FALSE(run) << "the booster never ended";
        for (int i = 0; i < 60; ++i) Step();
    }
    std::vector<Vector2Int> LockedSlots() {
        std::vector<Vector2Int> held;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->IsGravityLocked()) held.push_back(slot->Coord());
        return held;
    }

    Handle<BoosterAssistant> boosters;
    Handle<ControlAssistant> controls;
    Handle<game::TutorialManager> tutorials;
    platform::Coroutine run;
    std::vector<std::string> events;
    std::vector<Vector2Int> beforeSlots;
    // Both hooks are optional; an empty one is skipped by the handlers.
    std::function<void()> onBefore;
    std::function<void(const std::vector<Vector2Int>&)> onHit;
    // Minus one means not heard yet. UseFrame relies on that to step up to the confirmation before
    // it cancels.
    int64_t confirmedAt = -1;
    // Input is back to regular before the hub hears of the confirmation.
    ControlAssistant::ControlMode modeAtConfirmation = ControlAssistant::ControlMode::Click;
    int64_t usedAt = -1;
};

TEST_F(SlotBoosters, SlingshotAtACornerHitsTheActiveNeighboursThenTheCentre) {
    DrawField({"RGB", "GBR", "B.G"});
    // With the corner picked, this leaves two active neighbours, (1, 1) and (0, 1). The inactive
    // one must drop out of the slots, but not out of the coordinates.
    SlotAt(1, 0)->ChangeActive(false, false);
    auto bombRoot = GameObject::Create("RecBomb");
    bombRoot->AddComponent<RecordingBomb>();
    // The template has to be registered and the pool refreshed before Place can find the bomb by
    // its name.
    UseTemplate(bombRoot);
    pool->RefreshContents();
    auto* bomb = Place<RecordingBomb>("RecBomb", 1, 1);
    // Born in a later round: only the booster's reset lets it be hit.
    SlotAt(0, 1)->CurrentContent()->BirthDate = 5;

    // Optional, so that a hook that never ran fails the comparison: an empty value equals neither
    // true nor false.
    std::optional<bool> neighbourDying, centreDyingAtBefore, centreDyingAtHit;
    std::vector<Vector2Int> hitCoords;
    onBefore = [&] {
        neighbourDying = SlotAt(0, 1)->CurrentContent()->IsDestroying();
        centreDyingAtBefore = SlotAt(0, 0)->CurrentContent()->IsDestroying();
    };
    onHit = [&](const std::vector<Vector2Int>& coords) {
        hitCoords = coords;
        centreDyingAtHit = SlotAt(0, 0)->CurrentContent()->IsDestroying();
    };
    Use(Slingshot);
    Settle();
    Click(0, 0);
    RunToEnd();

    // The centre comes first, then the ring counter-clockwise from the right-hand neighbour.
    // Coordinates outside the field, such as (-1, 1), and the inactive (1, 0) are reported too.
    EXPECT_EQ(hitCoords, (std::vector<Vector2Int>{
                             {0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}));
    // The same order as the coordinates, reduced to active slots: of the nine, (0, 0), (1, 1) and
    // (0, 1) remain.
    EXPECT_EQ(beforeSlots, (std::vector<Vector2Int>{{0, 0}, {1, 1}, {0, 1}}));
    // The slingshot sets a neighbouring bomb off through Explode and does not go through Hit,
    // hence one reason here and a hit count of zero below.
    EXPECT_EQ(bomb->exploded, std::vector<HitReason>{HitReason::BoosterUse});
    EXPECT_EQ(bomb->hits, 0);
    // The three flags together fix the order: the neighbour is already dying when the explosion is
    // announced, the centre not yet, and by the time the hit is reported the centre is dying as
    // well.
    EXPECT_EQ(neighbourDying, true);
    EXPECT_EQ(centreDyingAtBefore, false);
    EXPECT_EQ(centreDyingAtHit, true);
    // The bomb's cell is absent because RecordingBomb swallows the Explode call and stays where it
    // is.
    EXPECT_EQ(HitCells(), (std::vector<Vector2Int>{{0, 0}, {0, 1}}));
    EXPECT_EQ(rule->MatchDate, 1);
}

// The use frame of both boosters: the hub's order, when BoosterUsed comes, and what a cancel
// before the pick or during the work leaves in LastBoosterWasCanceled.
enum class CancelAt { Never, BeforePick, DuringWork };
// Measured in steps against the confirmation: the same step for AtConfirmation, a later one for
// AfterThePause.
enum class UsedAt { Never, AtConfirmation, AfterThePause };
struct FrameCase {
    std::string_view booster;
    CancelAt cancel;
    std::vector<std::string> events;
    bool lastCanceled;
    UsedAt used;
};
// GoogleTest finds PrintTo through the parameter's type and uses it to name a failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.booster << " cancel " << static_cast<int>(c.cancel);
}
class UseFrame : public SlotBoosters, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(UseFrame, HubOrderAndTheCancelFlag) {
    const FrameCase& c = GetParam();
    DrawField({"RGBR", "GBRG", "BRGB"});
    // Starts as the opposite of the expected value, so a booster that never writes the flag fails.
    // A case that expects false begins with true.
    boosters->LastBoosterWasCanceled = !c.lastCanceled;
    Use(c.booster);
    Settle();
    EXPECT_EQ(controls->GetMode(), ControlAssistant::ControlMode::Click);
    if (c.cancel == CancelAt::BeforePick) {
        boosters->Cancel();
    } else {
        Click(1, 1);
        // Steps exactly up to the confirmation, so the cancel arrives when the pick is already
        // taken and the work has begun.
        if (c.cancel == CancelAt::DuringWork) {
            while (run && confirmedAt < 0) Step();
            boosters->Cancel();
        }
    }
    RunToEnd();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(controls->GetMode(), ControlAssistant::ControlMode::Regular);
    // The field starts as Click, so this fails both when the confirmation is never heard and when
    // it comes before the mode is restored.
    EXPECT_EQ(modeAtConfirmation, ControlAssistant::ControlMode::Regular);
    EXPECT_EQ(boosters->LastBoosterWasCanceled, c.lastCanceled);
    EXPECT_FALSE(boosters->BoosterMode.has_value());
    switch (c.used) {
        case UsedAt::Never:
            EXPECT_EQ(usedAt, -1);
            break;
        case UsedAt::AtConfirmation:
            EXPECT_EQ(usedAt, confirmedAt);
            break;
        case UsedAt::AfterThePause:
            EXPECT_GT(usedAt, confirmedAt);
            break;
    }
    if (c.cancel == CancelAt::BeforePick) {
        EXPECT_TRUE(HitCells().empty());
    }
}

// A cancel before the pick still raises the confirmation, but no use. The Bedokur rows have no
// "before", since its blast raises none here, and no "onbomb", since the field holds no bomb.
INSTANTIATE_TEST_SUITE_P(
    Boosters, UseFrame,
    ::testing::Values(FrameCase{Slingshot,
                                CancelAt::Never,
                                {"confirmed", "used:SlingshotBooster", "before", "hit"},
                                false,
                                UsedAt::AfterThePause},
                      FrameCase{Slingshot, CancelAt::BeforePick, {"confirmed"}, true, UsedAt::Never},
                      // Once confirmed the work goes on, and the use is reported as done.
                      FrameCase{Slingshot,
                                CancelAt::DuringWork,
                                {"confirmed", "used:SlingshotBooster", "before", "hit"},
                                false,
                                UsedAt::AfterThePause},
                      FrameCase{Bedokur,
                                CancelAt::Never,
                                {"confirmed", "used:BedokurBooster", "hit"},
                                false,
                                UsedAt::AtConfirmation},
                      FrameCase{Bedokur, CancelAt::BeforePick, {"confirmed"}, true, UsedAt::Never},
                      FrameCase{Bedokur,
                                CancelAt::DuringWork,
                                {"confirmed", "used:BedokurBooster", "hit"},
                                false,
                                UsedAt::AtConfirmation}));

// The first two members set the case up; the others are what must be found once the booster has
// ended.
struct TutorCase {
    std::string_view booster;
    bool tutorUsage;
    bool used;
    // The flag and the tutorial step after the use.
    bool tutorUsageAfter;
    bool stepActiveAfter;
    int soundWarnings;
};
void PrintTo(const TutorCase& c, std::ostream* os) {
    *os << c.booster << (c.tutorUsage ? " tutorial" : "");
}
class TutorialAndSound : public SlotBoosters, public ::testing::WithParamInterface<TutorCase> {};

TEST_P(TutorialAndSound, FlagStepAndSounds) {
    const TutorCase& c = GetParam();
    // A slingshot with nothing else on its object, so it has no sound player. It is registered in
    // every case, and used by the one that names it.
    auto silent = GameObject::Create("SilentSlingshot");
    silent->AddComponent<game::SlingshotBooster>();
    UseTemplate(silent);
    pool->RefreshContents();
    DrawField({"RGB", "GBR", "BRG"});
    boosters->tutorUsage = c.tutorUsage;
    tutorials->hasActiveStep = true;
    // Opened after the field is built, so warnings from the set-up cannot be counted.
    platform::LogCapture log;
    Use(c.booster);
    Settle();
    Click(1, 1);
    RunToEnd();
    // Matches the prefix alone, since the rest of the event is the booster's name and differs from
    // case to case.
    const bool used = std::any_of(events.begin(), events.end(),
                                  [](const std::string& e) { return e.starts_with("used:"); });
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(boosters->tutorUsage, c.tutorUsageAfter);
    EXPECT_EQ(tutorials->hasActiveStep, c.stepActiveAfter);
    EXPECT_EQ(log.CountContaining(platform::LogType::Warning, "sound player"), c.soundWarnings);
    // The shot must land even where the use is not reported, as in the slingshot's tutorial case.
    EXPECT_NE(std::find(events.begin(), events.end(), "hit"), events.end());
}

// In tutorial use the slingshot reports no use, and both the flag and the active step are cleared.
// Bedokur takes no notice of the flag: its use is reported, and flag and step stay as they were.
INSTANTIATE_TEST_SUITE_P(Boosters, TutorialAndSound,
                         ::testing::Values(TutorCase{Slingshot, true, false, false, false, 0},
                                           TutorCase{Slingshot, false, true, false, true, 0},
                                           // Without a sound player the shot still goes, logged once.
                                           TutorCase{"SilentSlingshot", false, true, false, true, 1},
                                           TutorCase{Bedokur, true, true, true, true, 0}));

// A pick is taken only once the shared click cool-down is over, and only on a slot that was
// active at the start and is not held by the tutorial.
struct PickCase {
    std::string_view booster;
    const char* name;
    // What makes the first click wrong; none: only the cool-down holds it.
    void (*spoil)(game::Slot* slot);
};
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.booster << " " << c.name;
}
class Picks : public SlotBoosters, public ::testing::WithParamInterface<PickCase> {};

TEST_P(Picks, WaitForTheCoolDownAndAValidSlot) {
    const PickCase& c = GetParam();
    DrawField({"RGB", "GBR", "BRG"});
    // Must happen before Use, because a slot's activity counts as it was when the booster started.
    if (c.spoil) c.spoil(SlotAt(1, 1));
    Use(c.booster);
    Settle();
    // Restarts the cool-down right before the click, so the click falls inside it.
    game::LevelRule::SetClickTime();
    Click(1, 1);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(events.empty());
    // No second click is sent when nothing is spoiled: the one made during the cool-down is kept
    // and taken once it is over.
    for (int i = 0; i < 20; ++i) Step();
    if (c.spoil) {
        // Still waiting after the cool-down, until a slot it may take is clicked.
        EXPECT_TRUE(events.empty());
        Click(2, 2);
        for (int i = 0; i < 15; ++i) Step();
    }
    // The check for an empty list comes first because front() on an empty vector is undefined.
    EXPECT_EQ(events.empty() ? "" : events.front(), "confirmed");
    RunToEnd();
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// PickCase.
INSTANTIATE_TEST_SUITE_P(
    Boosters, Picks,
    ::testing::Values(
        PickCase{Slingshot, "cool-down", nullptr}, PickCase{Bedokur, "cool-down", nullptr},
        PickCase{Slingshot, "tutorial", [](game::Slot* s) { s->IsBlockedByTutor = true; }},
        PickCase{Bedokur, "tutorial", [](game::Slot* s) { s->IsBlockedByTutor = true; }},
        PickCase{Slingshot, "inactive at start", [](game::Slot* s) { s->ChangeActive(false, false); }},
        PickCase{Bedokur, "inactive at start", [](game::Slot* s) { s->ChangeActive(false, false); }}));

// The slingshot listens only after its first pause; the Bedokur booster at once.
class EarlyClick : public SlotBoosters, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(EarlyClick, OnlyTheSlingshotIgnoresIt) {
    DrawField({"RGB", "GBR", "BRG"});
    Use(GetParam());
    Step();
    Click(1, 1);
    for (int i = 0; i < 30; ++i) Step();
    // One comparison serves both boosters: some event for Bedokur, none at all for the slingshot,
    // whose click went unheard.
    EXPECT_EQ(!events.empty(), GetParam() == Bedokur);
    // The slingshot is still waiting for a pick here and would run into RunToEnd's limit; the
    // cancel ends that wait.
    boosters->Cancel();
    RunToEnd();
}

INSTANTIATE_TEST_SUITE_P(Boosters, EarlyClick, ::testing::Values(Slingshot, Bedokur));

// A runtime without a frame rate counts every pause as no frame: the wait for a pick must still
// hand the frame back (it spun within one frame for ever while the click cool-down ran).
class NoFrameRate : public SlotBoosters, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(NoFrameRate, TheWaitForAPickStillEndsEachFrame) {
    DrawField({"RGB", "GBR", "BRG"});
    // Set after the field is drawn and before the booster starts, so it is the booster's own
    // pauses that shrink to no frames.
    runtime->Config().targetFrameRate = -1;
    Use(GetParam());
    Settle();
    game::LevelRule::SetClickTime();
    Click(1, 1);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(events.empty()) << "the cool-down still holds the pick";
    // Clicks again whenever the cool-down allows, and stops at the first event. The bound makes a
    // pick that is never taken fail below rather than loop.
    for (int i = 0; i < 40 && events.empty(); ++i) {
        Step();
        if (game::LevelRule::IsClickTimeAllow()) Click(1, 1);
    }
    EXPECT_EQ(events.empty() ? "" : events.front(), "confirmed");
    RunToEnd();
}

INSTANTIATE_TEST_SUITE_P(Boosters, NoFrameRate, ::testing::Values(Slingshot, Bedokur));

TEST_F(SlotBoosters, BedokurSetsOffTheBombFirstAndShowsOnlyOnceItHasLeft) {
    DrawField({"RGBRG", "GBRGB", "BRGBR"});
    // An empty predicate sets no condition on the cross bomb. The test needs the pool's own
    // template here, to show later that it was left alone.
    auto* pattern = pool->GetPrefab<game::CrossBomb>(std::function<bool(game::CrossBomb*)>());
    ASSERT_NE(pattern, nullptr);
    // A precondition for the cells checked at the end: the template's blast is horizontal, so a
    // hit column can come only from the vertical bomb in the slot.
    ASSERT_EQ(pattern->GetSides(), (std::vector<game::Side>{game::Side::Right, game::Side::Left}));
    const platform::Vector3 patternAt = pattern->transform()->position();
    auto* bomb = Place<game::CrossBomb>(game::samples::VerticalBombName, 2, 1);
    // A handle, because the bomb may be gone by the time the loop asks about it, when the raw
    // pointer could no longer be followed.
    Handle<game::CrossBomb> bombHandle(bomb);
    Use(Bedokur);
    Step();
    Click(2, 1);
    std::optional<bool> bombInSlotWhenShown;
    std::optional<long> onBombBeforeShown;
    for (int i = 0; i < 1000 && run; ++i) {
        Step();
        auto* booster = Running<game::BedokurBooster>();
        // Takes the reading once, in the first frame in which _devil is active; later frames would
        // say nothing about the order.
        if (!bombInSlotWhenShown && booster && booster->_devil && booster->_devil->activeSelf()) {
            // True only if the bomb is alive, not back in the pool and still the slot's chip. Any
            // one of these failing means that it has left.
            bombInSlotWhenShown =
                bombHandle && !bombHandle->FreeInPool && SlotAt(2, 1)->Chip() == bombHandle.Get();
            onBombBeforeShown = std::count(events.begin(), events.end(), "onbomb");
        }
    }
    RunToEnd();
    EXPECT_EQ(bombInSlotWhenShown, false);
    EXPECT_EQ(onBombBeforeShown, 1);
    // The vertical bomb took its column, the booster's horizontal cross the row.
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(WasHit({x, 1})) << x;
    for (int y = 0; y < 3; ++y) EXPECT_TRUE(WasHit({2, y})) << y;
    // The pool's template never entered the field.
    EXPECT_EQ(pattern->Slot(), nullptr);
    EXPECT_FALSE(pattern->LastSlotPosition().has_value());
    EXPECT_EQ(pattern->transform()->position(), patternAt);
    // A lock left behind would keep its slot from refilling after the booster has ended.
    EXPECT_TRUE(LockedSlots().empty());
}

// A bomb that refuses the booster's hit stays in the slot; the booster must go on with its
// blast rather than wait for the bomb to leave.
struct RefusalCase {
    const char* name;
    // Applied to the placed bomb before the booster starts, so the refusal is already in force
    // when the hit comes.
    void (*refuse)(game::CrossBomb* bomb);
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}
class RefusedHit : public SlotBoosters, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedHit, BedokurGoesOnWithItsBlast) {
    DrawField({"RGBRG", "GBRGB", "BRGBR"});
    auto* bomb = Place<game::CrossBomb>(game::samples::VerticalBombName, 2, 1);
    GetParam().refuse(bomb);
    Use(Bedokur);
    Step();
    Click(2, 1);
    RunToEnd();
    // The hub hears of the use on a bomb even when that bomb refuses the hit.
    EXPECT_EQ(std::count(events.begin(), events.end(), "onbomb"), 1);
    // The two ends of the row lie outside the vertical bomb's column, x = 2, so only the booster's
    // own horizontal blast can reach them.
    EXPECT_TRUE(WasHit({0, 1}));
    EXPECT_TRUE(WasHit({4, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Bombs, RefusedHit,
    ::testing::Values(RefusalCase{"IgnoredReason",
                                  [](game::CrossBomb* b) { b->IgnoredHitReasons = {HitReason::BoosterUse}; }},
                      RefusalCase{"StillSpawning", [](game::CrossBomb* b) { b->IsSpawnComplete = false; }}));

TEST_F(SlotBoosters, BedokurWithoutACrossBombOnlyShowsAndWaits) {
    // Every cross bomb template has to go, whatever its direction; one left over would give the
    // booster a pattern to blast with.
    for (game::CrossBomb* cross : pool->GetPrefabList<game::CrossBomb>()) DropTemplate(cross->name());
    pool->RefreshContents();
    ASSERT_TRUE(pool->GetPrefabList<game::CrossBomb>().empty());
    DrawField({"RGB", "GBR", "BRG"});
    platform::LogCapture log;
    Use(Bedokur);
    Step();
    Click(1, 1);
    bool shown = false;
    // Watched frame by frame, since _devil can be read only while the booster is the current
    // logic, and that is over when the run ends.
    for (int i = 0; i < 1000 && run; ++i) {
        Step();
        if (auto* booster = Running<game::BedokurBooster>(); booster && booster->_devil)
            shown = shown || booster->_devil->activeSelf();
    }
    // Read before RunToEnd, whose extra steps would otherwise count towards the booster's own
    // duration.
    const int64_t ended = Steps();
    RunToEnd();
    EXPECT_TRUE(shown);
    EXPECT_EQ(events, (std::vector<std::string>{"confirmed", "used:BedokurBooster"}));
    EXPECT_TRUE(HitCells().empty());
    EXPECT_EQ(log.CountContaining(platform::LogType::Warning, "no cross bomb"), 1);
    // Both one-second pauses, each 60 fixed steps at the target frame rate.
    EXPECT_GE(ended, confirmedAt + 120);
}

struct CarpetCase {
    const char* name;
    bool mainCarpet;
    bool carpetInSlot;
    int stoneLayers;  // 0: a plain chip
    // The expected calls in order, each with the coordinates it was given; empty when the booster
    // must not spread at all.
    std::vector<std::vector<Vector2Int>> spread;
};
void PrintTo(const CarpetCase& c, std::ostream* os) {
    *os << c.name;
}
class CarpetRule : public SlotBoosters, public ::testing::WithParamInterface<CarpetCase> {};

TEST_P(CarpetRule, CarpetLeavesAStoneAboutToBreak) {
    const CarpetCase& c = GetParam();
    DrawField({"RGB", "GBR", "BRG"});
    // The old chip is detached before it is killed, so the slot is free when the stone is put in.
    if (c.stoneLayers > 0) {
        game::ASlotContent* old = SlotAt(1, 1)->CurrentContent();
        SlotAt(1, 1)->DetachContent(old);
        old->Kill();
        Stone(1, 1, c.stoneLayers);
    }
    auto carpet = GameObject::Create("Carpet")->AddComponent<FakeCarpet>();
    // The right and bottom neighbours can take carpet, the others not.
    carpet->spreadable = {SlotAt(2, 1), SlotAt(1, 0)};
    if (c.carpetInSlot) carpet->Setup(SlotAt(1, 1), {1, 1});
    // Comes after Setup, so the case's choice of main carpet stands whatever Setup has done to it.
    game::Carpet::set_MainInstance(c.mainCarpet ? carpet.Get() : nullptr);
    auto booster = GameObject::Create("Bedokur")->AddComponent<game::BedokurBooster>();
    // Called directly, without a running booster, so the rule is tested apart from picks, pauses
    // and blasts.
    booster->ForceSpreadCarpetOutsideOfBlockingChip(SlotAt(1, 1));
    // One call per neighbour, each starting from the picked slot: first (1, 1) with (2, 1), then
    // (1, 1) with (1, 0).
    EXPECT_EQ(carpet->spread, c.spread);
}

// Each of the last four rows changes one condition of the first, and every such change alone must
// stop the spreading.
INSTANTIATE_TEST_SUITE_P(
    Carpet, CarpetRule,
    ::testing::Values(CarpetCase{"LastLayer", true, true, 1, {{{1, 1}, {2, 1}}, {{1, 1}, {1, 0}}}},
                      CarpetCase{"TwoLayers", true, true, 2, {}},
                      CarpetCase{"NoCarpetInTheSlot", true, false, 1, {}},
                      CarpetCase{"NoMainCarpet", false, true, 1, {}},
                      CarpetCase{"PlainChip", true, true, 0, {}}));

// The same rule on the board's own carpet: the stone's free neighbours are carpeted, a second
// stone next to it is not, and each laying is reported.
TEST_F(SlotBoosters, CarpetLeavesAStoneAboutToBreakOnTheRealCarpet) {
    DrawField({"RGB", "GBR", "BRG"});
    // The second stone, at (1, 2), sits directly above the picked slot and is the one neighbour
    // that must stay bare.
    for (Vector2Int at : {Vector2Int{1, 1}, Vector2Int{1, 2}}) {
        game::ASlotContent* old = SlotAt(at.x, at.y)->CurrentContent();
        SlotAt(at.x, at.y)->DetachContent(old);
        old->Kill();
        Stone(at.x, at.y, 1);
    }
    auto* carpet = pool->Emit<game::Carpet>(pool->GetPrefab<game::Carpet>(game::samples::CarpetName), false, true);
    carpet->Setup(SlotAt(1, 1), {1, 1});
    ASSERT_EQ(game::Carpet::MainInstance(), carpet);
    std::vector<int> added;
    // Held in a variable so that the same handler can be removed again; it refers to a local
    // vector and must not outlive it.
    platform::Delegate<void(int32_t)> record = [&added](int32_t n) { added.push_back(n); };
    // Subscribed after Setup, so the carpet placed on the stone's own slot is not counted.
    game::Project::OnCarpetAdded() += record;
    auto booster = GameObject::Create("Bedokur")->AddComponent<game::BedokurBooster>();
    booster->ForceSpreadCarpetOutsideOfBlockingChip(SlotAt(1, 1));
    game::Project::OnCarpetAdded() -= record;
    // Three free neighbours, each laid by a call of its own: three reports of one, not one report
    // of three.
    EXPECT_EQ(added, (std::vector<int>{1, 1, 1}));
    for (Vector2Int at : {Vector2Int{0, 1}, Vector2Int{2, 1}, Vector2Int{1, 0}})
        EXPECT_NE(game::Carpet::In(SlotAt(at.x, at.y)), nullptr) << at.x << "," << at.y;
    EXPECT_EQ(game::Carpet::In(SlotAt(1, 2)), nullptr);
}

TEST_F(SlotBoosters, LineRendererPainterTakesTheMaterialOfTheColourValue) {
    platform::LogCapture log;
    auto root = GameObject::Create("Line");
    auto painter = root->AddComponent<game::LineRendererPainter>();
    painter->LineRenderer = root->AddComponent<platform::LineRenderer>();
    // Seven separate objects, so comparing references tells which index was chosen.
    for (int i = 0; i < 7; ++i) painter->Materials.push_back(platform::MakeRef<platform::Material>());
    using game::ItemColor;
    struct Case {
        ItemColor color;
        int material;  // -1: left as it was
    };
    // Covers the first index, one in the middle and the last, then two colours that have no
    // material of their own.
    for (const Case& c : {Case{ItemColor::Red, 0}, Case{ItemColor::Purple, 4}, Case{ItemColor::DarkBlue, 6},
                          Case{ItemColor::Unknown, -1}, Case{ItemColor::Universal, -1}}) {
        // Cleared each time, so a colour without a material must leave null and cannot pass on the
        // previous case's result.
        painter->LineRenderer->set_sharedMaterial(nullptr);
        painter->SetColor(c.color);
        const platform::Ref<platform::Material> expected =
            c.material < 0 ? nullptr : painter->Materials[static_cast<size_t>(c.material)];
        EXPECT_EQ(painter->LineRenderer->sharedMaterial(), expected) << static_cast<int>(c.color);
    }
    // One warning for Unknown and one for Universal; the three colours with a material log
    // nothing.
    EXPECT_EQ(log.Count(platform::LogType::Warning), 2);
}

}  // namespace

namespace {

struct SyncCase {
    float waitForSeconds;
    // Frames after From is shown: still in place after the first, moved by the second.
    int stillAfter;
    // Counted from the moment From is shown, not from stillAfter. The two numbers bracket the move
    // and do not fix its exact frame.
    int movedBy;
};
void PrintTo(const SyncCase& c, std::ostream* os) {
    *os << c.waitForSeconds;
}
class SyncPosition : public SlotBoosters, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(SyncPosition, MovesTheTargetOnceBothAreShown) {
    const SyncCase& c = GetParam();
    // Must be a Rect transform, since From is a handle to a RectTransform and is filled by a cast
    // below.
    auto from = GameObject::Create("Icon", platform::TransformKind::Rect);
    from->transform()->set_position({3.0f, 4.0f, 0.0f});
    from->SetActive(false);
    auto target = GameObject::Create("Effect");
    auto sync = GameObject::Create("Sync")->AddComponent<game::SyncToPosition>();
    sync->From = platform::HandleCast<platform::RectTransform>(
        platform::Handle<platform::Transform>(from->transform()));
    sync->Target = target->transform();
    sync->WaitForSeconds = c.waitForSeconds;
    // The target is active from the start while From is hidden, so these frames show that one of
    // the two is not enough.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(target->transform()->position(), platform::Vector3::zero());
    from->SetActive(true);
    for (int i = 0; i < c.stillAfter; ++i) Step();
    EXPECT_EQ(target->transform()->position(), platform::Vector3::zero());
    // Continues the count from stillAfter: with 3 and 10, seven more frames are stepped, which
    // makes ten in all.
    for (int i = c.stillAfter; i < c.movedBy; ++i) Step();
    EXPECT_EQ(target->transform()->position(), (platform::Vector3{3.0f, 4.0f, 0.0f}));
}

INSTANTIATE_TEST_SUITE_P(Visuals, SyncPosition,
                         ::testing::Values(SyncCase{0.0f, 0, 2}, SyncCase{0.5f, 3, 10}));

}  // namespace
