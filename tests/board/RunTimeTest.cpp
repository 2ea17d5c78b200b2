/*
 * Checks how board objects reach the shared RunTime registry, what session state they read through
 * it, how long the fixed-frame waits of AObject last, and how Info classifies live content.
 * Objects look the registry up when asked, so it may be created after them or be replaced by
 * another. The wait tests start a small routine on the scheduler, step the runtime by hand and
 * read the number of fixed steps the routine measured. A Runtime has to exist before objects or
 * routines are used, so each test creates one first.
 */
#include <gtest/gtest.h>

#include "BoardFixtures.h"
#include "board/contents/AChip.h"
#include "board/contents/SlotContents.h"
#include "board/engine/AObject.h"
#include "board/engine/RunTime.h"
#include "board/session/Info.h"
#include "board/session/SessionAssistant.h"
#include "match3/Match3SwapRule.h"
#include "platform/base/StaticState.h"
#include "platform/loop/RoutineScheduler.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"

using platform::GameObject;
using platform::Handle;

namespace {

// Adds nothing of its own, so whatever it answers comes from AObject.
class BoardThing : public game::AObject {};

// Lets a test flip the playing flag directly, without running a real match.
class TestRule : public game::Match3SwapRule {
public:
    void Play() { _isPlaying = true; }
};

class RunTimeTest : public board_test::CleanState {
protected:
    // Only the session assistant is assigned by hand. It sits on an object of its own, so
    // destroying the registry's object does not destroy it too.
    static Handle<game::RunTime> MakeRegistry(const char* name) {
        auto registry = GameObject::Create(name)->AddComponent<game::RunTime>();
        registry->SessionAssistant = GameObject::Create("Session")->AddComponent<game::SessionAssistant>();
        return registry;
    }
};

TEST_F(RunTimeTest, ObjectsLinkOnFirstUseAndFindALaterRegistry) {
    platform::Runtime runtime;
    auto early = GameObject::Create("Early")->AddComponent<BoardThing>();
    // Asked too early, both lookups give an empty handle. That failure must not be remembered,
    // because the same object has to find the registry created next.
    EXPECT_FALSE(early->RunTimeInstance());
    EXPECT_FALSE(early->RuntimeContentManager());

    auto first = MakeRegistry("Board 1");
    EXPECT_EQ(game::RunTime::SharedInstance(), first);
    EXPECT_EQ(early->RunTimeInstance(), first);
    EXPECT_TRUE(early->IsOutOfSession());
    // The slot grid and the live-content registry come with the registry itself.
    EXPECT_TRUE(early->SlotManager());
    EXPECT_EQ(early->RuntimeContentManager(), first->RuntimeContentManager);
    EXPECT_TRUE(first->RuntimeContentManager);

    // A second registry does not take the place of a live one.
    auto other = GameObject::Create("Other")->AddComponent<game::RunTime>();
    EXPECT_EQ(game::RunTime::SharedInstance(), first);
    platform::Object::Destroy(other->gameObject());

    // Once the first board scene is gone, new objects find the next registry.
    platform::Object::Destroy(first->gameObject());
    // Both registries go before the next check. Were the second one still alive, an empty
    // SharedInstance would not be a fair expectation.
    runtime.Step();
    EXPECT_FALSE(game::RunTime::SharedInstance());
    auto second = MakeRegistry("Board 2");
    auto late = GameObject::Create("Late")->AddComponent<BoardThing>();
    EXPECT_EQ(late->RunTimeInstance(), second);
    // This object had already linked to the first registry, so it must notice that the link is
    // dead and look again.
    EXPECT_EQ(early->RunTimeInstance(), second);
}

TEST_F(RunTimeTest, SessionStateSeenByBoardObjects) {
    platform::Runtime runtime;
    auto registry = MakeRegistry("Board");
    auto thing = GameObject::Create("Thing")->AddComponent<BoardThing>();
    EXPECT_FALSE(game::RunTime::IsRunning());
    // With no session at all, an object counts as preparing.
    EXPECT_TRUE(thing->IsPreparing());

    auto session = platform::MakeRef<game::SessionInfo>();
    auto rule = GameObject::Create("Rule")->AddComponent<TestRule>();
    session->Rule = rule;
    registry->SessionAssistant->set_CurrentSession(session);
    // Having a current session is enough for IsRunning, although the rule is not playing yet.
    // IsPreparing depends on the rule as well and turns false only after Play.
    EXPECT_TRUE(game::RunTime::IsRunning());
    EXPECT_EQ(thing->Current(), session.get());
    EXPECT_FALSE(thing->IsOutOfSession());
    EXPECT_TRUE(thing->IsPreparing());  // created, not yet playing
    rule->Play();
    EXPECT_FALSE(thing->IsPreparing());
}

// Measures a wait from inside: the step count is read before the yield and again on resuming. The
// results go through pointers, so the caller's variables must outlive the routine.
platform::Routine CountFixedSteps(float seconds, int64_t* steps, bool* done) {
    const int64_t start = platform::Runtime::Current().FixedStepCount();
    co_yield game::AObject::WaitForSecondsAsFixedFrames(seconds);
    *steps = platform::Runtime::Current().FixedStepCount() - start;
    *done = true;
}

TEST_F(RunTimeTest, WaitForSecondsAsFixedFramesCountsFramesAtTheTargetRate) {
    // The expected count is seconds times target frame rate: 0.25 s at 60 gives 15. At a fixed
    // step of 0.02 s, 60 steps last 1.2 s of game time and at 0.01 s they last 0.6 s, yet the
    // count stays 60. A rate of 0 or below means no wait.
    struct Case {
        float seconds;
        int32_t fps;
        double fixedDelta;
        int64_t steps;
    };
    for (const Case& c : {
             Case{0.25f, 60, 0.02, 15},
             Case{1.0f, 60, 0.02, 60},
             Case{1.0f, 60, 0.01, 60},  // whatever the fixed step length
             Case{0.5f, 30, 0.02, 15},
             Case{0.0f, 60, 0.02, 0},
             Case{1.0f, 0, 0.02, 0},
             Case{1.0f, -1, 0.02, 0},
         }) {
        // Static state is reset before the case's own runtime is built, so nothing carries over
        // from the case before.
        platform::StaticRegistry::ResetAll();
        platform::RuntimeConfig config;
        config.fixedDelta = c.fixedDelta;
        // A frame as long as a fixed step keeps the two in pace, one fixed step to a frame.
        config.frameDelta = c.fixedDelta;
        config.targetFrameRate = c.fps;
        platform::Runtime runtime(config);
        // A count of -1 cannot come from a real wait, so it shows that the routine never got to
        // its end.
        int64_t steps = -1;
        bool done = false;
        platform::RoutineScheduler::Get().Start(this, CountFixedSteps(c.seconds, &steps, &done));
        // The longest wait here is 60 steps, so 200 leaves ample room, and a wait that never ends
        // fails the test instead of hanging it.
        for (int i = 0; i < 200 && !done; ++i) runtime.Step();
        EXPECT_TRUE(done) << c.seconds << " s at " << c.fps;
        EXPECT_EQ(steps, c.steps) << c.seconds << " s at " << c.fps;
    }
}

platform::Routine WaitOneFixedStep(int64_t* steps, bool* done) {
    const int64_t start = platform::Runtime::Current().FixedStepCount();
    co_yield game::AObject::WaitFixedFrame();
    *steps = platform::Runtime::Current().FixedStepCount() - start;
    *done = true;
}

TEST_F(RunTimeTest, WaitFixedFrameResumesAtTheNextFixedStep) {
    platform::Runtime runtime;
    int64_t steps = -1;
    bool done = false;
    platform::RoutineScheduler::Get().Start(this, WaitOneFixedStep(&steps, &done));
    // Starting the routine must not complete the wait; that takes the one step below.
    EXPECT_FALSE(done);
    runtime.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(steps, 1);
}

}  // namespace

namespace {

// Supplies Parse for any content base, so the kinds can be created as components. The null result
// does not matter, as only the type of the object is examined.
template <class Base>
class Kind : public Base {
public:
    platform::Ref<game::SlotContent> Parse() override { return nullptr; }
};
// A block has more to override than the other kinds, so it gets a class of its own on top of Kind.
class TestBlock : public Kind<game::ABlock> {
public:
    bool CanItContainChip() const override { return false; }
    const std::string& TargetedBy() const override { return targetedBy; }
    void set_TargetedBy(std::string value) override { targetedBy = std::move(value); }
    std::string targetedBy;
};
// Derives from ALiveContent directly, beside the slot content kinds, and so must be classified as
// Unknown.
class NotASlotContent : public game::ALiveContent {};

TEST_F(RunTimeTest, InfoNamesTheKindOfALiveContent) {
    platform::Runtime runtime;
    using Type = game::SlotContent::Type;
    auto go = GameObject::Create("Contents");
    struct Case {
        game::ALiveContent* content;
        Type type;
    };
    // A null pointer is valid input and gives Unknown. A coin is reported as Chip, having no type
    // of its own. The components belong to the one object above, and the table holds plain
    // pointers to them.
    const Case cases[] = {
        {nullptr, Type::Unknown},
        {&*go->AddComponent<Kind<game::AChip>>(), Type::Chip},
        {&*go->AddComponent<Kind<game::ACoin>>(), Type::Chip},
        {&*go->AddComponent<TestBlock>(), Type::Block},
        {&*go->AddComponent<Kind<game::ACover>>(), Type::Cover},
        {&*go->AddComponent<Kind<game::ASlotModifier>>(), Type::Modifier},
        {&*go->AddComponent<NotASlotContent>(), Type::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(game::Info::GetContentType(c.content), c.type) << static_cast<int>(c.type);
}

}  // namespace
