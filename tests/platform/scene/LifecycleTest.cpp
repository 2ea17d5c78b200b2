/*
 * Checks the order in which a behaviour's hooks run, from activation through the phases of a frame
 * to destruction, and what becomes of its coroutines. Recorder behaviours append lines such as
 * "A.Awake" to one shared log; a test builds a scene, steps the runtime, then takes the log and
 * compares it. Taking empties the log, so a comparison covers only what ran since the last one.
 * Activation hooks run inside the call that causes them, while Start, the update hooks and
 * deferred destruction wait for a step.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

using testing::HookLog;
using testing::Recorder;
using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
protected:
    // The log outlives each test, and a runtime's shutdown can run tear-down hooks after the test
    // body, so leftovers are cleared here.
    void SetUp() override { HookLog().clear(); }
    Lines Take() {
        Lines l = std::move(HookLog());
        // A moved-from vector is valid but its contents are unspecified, hence the explicit clear.
        HookLog().clear();
        return l;
    }
    Runtime rt;
};

TEST_F(Lifecycle, ActivationThenFirstFrameOrder) {
    auto go = GameObject::Create("go");
    go->AddComponent<Recorder>("A");
    go->AddComponent<Recorder>("B");
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    rt.Step();
    EXPECT_EQ(Take(), (Lines{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                             "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForFirstActivation) {
    struct Case {
        const char* name;
        bool parentActive;
        bool selfActive;
        bool enabled;
        Lines onCreate;
        Lines onActivateParent;
    };
    // The first row stays silent because the child's own flag is still off. In the third the
    // object is active, so Awake and OnEnable run inside AddComponent and the later disable adds
    // OnDisable. In the fourth the disable comes before activation, so activation brings Awake
    // without OnEnable.
    const Case cases[] = {
        {"inactive self", true, false, true, {}, {}},
        {"inactive parent", false, true, true, {}, {"A.Awake", "A.OnEnable"}},
        {"disabled behaviour", true, true, false, {"A.Awake", "A.OnEnable", "A.OnDisable"}, {}},
        {"inactive and disabled", false, true, false, {}, {"A.Awake"}},
    };
    for (const Case& c : cases) {
        auto parent = GameObject::Create("parent");
        parent->SetActive(c.parentActive);
        auto child = GameObject::Create("child");
        child->SetActive(c.selfActive);
        child->transform()->SetParent(parent->transform());
        Take();
        auto r = child->AddComponent<Recorder>("A");
        if (!c.enabled) r->set_enabled(false);
        EXPECT_EQ(Take(), c.onCreate) << c.name;
        parent->SetActive(true);
        EXPECT_EQ(Take(), c.onActivateParent) << c.name;
        Object::DestroyImmediate(parent);
        Take();
    }
}

TEST_F(Lifecycle, StartRunsOnceWhenFirstEnabledAndBeforeTheFirstUpdate) {
    auto go = GameObject::Create("go");
    go->SetActive(false);
    auto r = go->AddComponent<Recorder>("A");
    r->set_enabled(false);
    // Awake needs only an active object, while OnEnable and Start also need an enabled behaviour.
    go->SetActive(true);
    EXPECT_EQ(Take(), Lines{"A.Awake"});
    rt.Step();
    EXPECT_EQ(Take(), Lines{});
    r->set_enabled(true);
    rt.Step();
    EXPECT_EQ(Take(), (Lines{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    // Toggling repeats OnDisable and OnEnable but not Start, which has already run.
    r->set_enabled(false);
    r->set_enabled(true);
    rt.Step();
    EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateWaitsForTheEndOfThePhase) {
    auto victim = GameObject::Create("victim");
    auto killer = GameObject::Create("killer");
    auto k = killer->AddComponent<Recorder>("K");
    victim->AddComponent<Recorder>("V");
    rt.Step();
    Take();
    Handle<GameObject> seenInUpdate;
    // K asks for the destruction first, yet V still gets its Update in this phase. V's tear-down
    // follows when the phase ends, so V has no LateUpdate.
    k->onUpdate = [&](Recorder&) {
        Object::Destroy(victim);
        seenInUpdate = victim;
        EXPECT_TRUE(victim) << "still alive until the phase ends";
    };
    rt.Step();
    // Behaviours run in creation order: K was added first.
    EXPECT_EQ(Take(), (Lines{"K.FixedUpdate", "V.FixedUpdate", "K.Update", "V.Update", "V.OnDisable", "V.OnDestroy",
                             "K.LateUpdate"}));
    EXPECT_FALSE(victim);
    EXPECT_TRUE(victim == nullptr);
}

TEST_F(Lifecycle, DestroyRunsHooksOnlyForWhatRan) {
    struct Case {
        const char* name;
        bool active;
        bool enabled;
        Lines expected;
    };
    // OnDestroy is owed only after Awake, and OnDisable only while enabled. In the second row
    // set_enabled(false) has already logged its OnDisable, which Take drops; in the third Awake
    // never ran.
    const Case cases[] = {
        {"active enabled", true, true, {"A.OnDisable", "A.OnDestroy"}},
        {"active disabled", true, false, {"A.OnDestroy"}},
        {"never active", false, true, {}},
    };
    for (const Case& c : cases) {
        auto go = GameObject::Create("go");
        go->SetActive(c.active);
        auto r = go->AddComponent<Recorder>("A");
        r->set_enabled(c.enabled);
        Take();
        Object::Destroy(go);
        rt.Step();
        Lines got = Take();
        // The deferred destruction happens inside the next frame, so Start and update hooks may
        // log before it; only tear-down lines are compared.
        std::erase_if(got, [](const std::string& s) { return s.find("Update") != std::string::npos || s == "A.Start"; });
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(Lifecycle, HierarchyHooksRunParentFirst) {
    auto root = GameObject::Create("root");
    root->SetActive(false);
    auto child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    root->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    // The inactive root has held back both objects, so this one call shows the order: the parent
    // gets Awake and OnEnable before the child gets either.
    root->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    root->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"root.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    root->SetActive(true);
    Take();
    Object::Destroy(root);
    rt.Step();
    Lines got = Take();
    std::erase_if(got, [](const std::string& s) { return s.find("Update") != std::string::npos || s.ends_with("Start"); });
    EXPECT_EQ(got, (Lines{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(child) << "children go with their parent";
}

// Adds one when started and one per resume. It never finishes by itself, and n must outlive every
// resume because the coroutine holds a reference to it.
Routine Count(int& n) {
    for (;;) {
        ++n;
        co_yield nullptr;
    }
}

TEST_F(Lifecycle, DisablingKeepsRoutinesDeactivatingStopsThem) {
    auto go = GameObject::Create("go");
    auto r = go->AddComponent<Recorder>("A");
    int n = 0;
    r->StartCoroutine(Count(n));
    // StartCoroutine runs the routine to its first yield before returning, hence 1 without a step.
    // Two frames make 3, and two more with the behaviour disabled make 5.
    EXPECT_EQ(n, 1);
    rt.StepFrames(2);
    EXPECT_EQ(n, 3);
    r->set_enabled(false);
    rt.StepFrames(2);
    EXPECT_EQ(n, 5) << "a disabled behaviour's routines go on";
    r->set_enabled(true);
    go->SetActive(false);
    rt.StepFrames(2);
    EXPECT_EQ(n, 5) << "deactivation stops them";
    go->SetActive(true);
    rt.StepFrames(2);
    EXPECT_EQ(n, 5) << "and they do not come back";

    LogCapture log;
    go->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(Count(n)));
    EXPECT_TRUE(log.Contains(LogType::Error, "Coroutine couldn't be started because the game object 'go' is inactive!"));
}

TEST_F(Lifecycle, DestroyedObjectsRoutinesStopAndEndOfFrameWaitsSeeThemGone) {
    auto go = GameObject::Create("go");
    auto r = go->AddComponent<Recorder>("A");
    int n = 0;
    r->StartCoroutine(Count(n));
    auto watcher = GameObject::Create("watcher")->AddComponent<Recorder>("W");
    bool goneAtEndOfFrame = false;
    // Parameters are kept in the coroutine's own frame, whereas captures would stay in the lambda
    // object, which would then have to outlive the routine. The flag behind gone must still
    // outlive it.
    auto watch = [](Handle<GameObject> target, bool& gone) -> Routine {
        co_yield WaitForEndOfFrame{};
        gone = !target;
    };
    rt.Step();
    watcher->onUpdate = [&](Recorder& self) {
        Object::Destroy(go);
        self.StartCoroutine(watch(go, goneAtEndOfFrame));
        // Makes the callback run once. It comes last because the assignment can destroy the
        // closure whose captures the lines above use.
        self.onUpdate = nullptr;
    };
    rt.Step();
    // The destroy requested in Update takes effect when that phase ends, before end-of-frame waits
    // resume, so the watcher finds its handle empty.
    EXPECT_TRUE(goneAtEndOfFrame);
    const int before = n;
    rt.StepFrames(2);
    EXPECT_EQ(n, before);
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndOthersStillRun) {
    struct Bad : Behaviour {
        void Update() override { throw InvalidOperationError("bad update"); }
    };
    LogCapture log;
    GameObject::Create("bad")->AddComponent<Bad>();
    GameObject::Create("good")->AddComponent<Recorder>();
    rt.StepFrames(2);
    // Two frames give two exceptions: a behaviour whose Update throws stays enabled and is called
    // again next frame.
    EXPECT_EQ(log.Count(LogType::Exception), 2);
    EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: bad update"));
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "good.Update"), 2);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    auto go = GameObject::Create("go");
    auto a = go->AddComponent<Recorder>("A");
    rt.Step();
    Take();
    // B's Awake and OnEnable run inside A's Update. B then sits out the rest of the frame,
    // LateUpdate included, and gets Start at the head of the next.
    a->onUpdate = [&](Recorder& self) {
        self.gameObject()->AddComponent<Recorder>("B");
        self.onUpdate = nullptr;
    };
    rt.Step();
    EXPECT_EQ(Take(), (Lines{"A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
    rt.Step();
    EXPECT_EQ(Take(), (Lines{"B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                             "B.LateUpdate"}));
}

// A behaviour that runs game code from its tear-down hooks.
class Hooked : public Behaviour {
public:
    // Logs before calling out, since the callback may destroy this very behaviour; no member is
    // touched after it returns. OnDestroy keeps the same order.
    void OnDisable() override {
        HookLog().push_back(name() + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        HookLog().push_back(name() + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    std::function<void(Hooked&)> onDisable;
    std::function<void(Hooked&)> onDestroy;
};

// Tear-down hooks that destroy their own object or component, or a sibling, at once: the rest
// of the destruction goes on over what is left and touches nothing freed.
TEST_F(Lifecycle, TearDownHooksMayDestroyTheirOwnObjectAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Hooked&)> onDisable;
        std::function<void(Hooked&)> onDestroy;
    };
    // An empty function leaves that hook to log only. In the last row front() is R, which was
    // added after Hooked.
    const Case cases[] = {
        {"its object in OnDisable", [](Hooked& h) { Object::DestroyImmediate(h.gameObject()); }, {}},
        {"its object in OnDestroy", {}, [](Hooked& h) { Object::DestroyImmediate(h.gameObject()); }},
        {"the next component in OnDestroy", {},
         [](Hooked& h) { Object::DestroyImmediate(h.gameObject()->GetComponents<Recorder>().front()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto go = GameObject::Create("go");
        auto child = GameObject::Create("child");
        child->transform()->SetParent(go->transform(), false);
        auto hooked = go->AddComponent<Hooked>();
        hooked->onDisable = c.onDisable;
        hooked->onDestroy = c.onDestroy;
        go->AddComponent<Recorder>("R");
        child->AddComponent<Recorder>("C");
        rt.Step();
        Take();
        Object::Destroy(go);
        rt.Step();
        EXPECT_FALSE(go);
        EXPECT_FALSE(child);
        Lines got = Take();
        // The child goes as part of its parent's destruction, so this line shows that the destroy
        // nested in the hook did not cut the outer one short.
        EXPECT_NE(std::find(got.begin(), got.end(), "C.OnDestroy"), got.end()) << "the child's tear-down ran";
    }
}

// Objects that tear-down code makes while the runtime shuts down are torn down too.
TEST(LifecycleShutdown, ObjectsMadeByTearDownAtShutdownAreTornDownToo) {
    HookLog().clear();
    {
        // Lives in an inner block so that its destructor, and the tear-down that comes with it,
        // has finished before the log is read. A fixture's runtime would still be alive then.
        Runtime runtime;
        auto go = GameObject::Create("go");
        auto hooked = go->AddComponent<Hooked>();
        // Runs during shutdown, so "late" is created while destruction is already under way, and
        // its Recorder must still get OnDestroy.
        hooked->onDestroy = [](Hooked&) { GameObject::Create("late")->AddComponent<Recorder>("late"); };
        runtime.Step();
    }
    const Lines& got = HookLog();
    EXPECT_NE(std::find(got.begin(), got.end(), "late.OnDestroy"), got.end());
}

}  // namespace
}  // namespace platform
