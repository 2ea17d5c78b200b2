/*
 * Drives content loads frame by frame and checks what their handles report. The fixture registers
 * a template, an asset and a text under string keys, then the tests start loads and step the
 * runtime until the handles complete or fail. The same handles are watched through an event,
 * awaited in a task and waited on from a routine. The last test builds its own runtime and
 * destroys it at chosen moments, so order of declaration and teardown matters there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineScheduler.h"
#include "platform/loop/Runtime.h"
#include "platform/tasks/Async.h"

namespace platform {
namespace {

struct Chest : Behaviour {
    int coins = 0;
    Handle<GameObject> lid;
    // Tells a template from a copy: it stays 0 on the registered chest and is 1 on an instantiated
    // one.
    int awakes = 0;
    void Awake() override { ++awakes; }
    // Passes `lid` through the remap, which is how a copied chest comes to refer to the Lid inside
    // its own copy and not to the template's.
    void OnRemap(ObjectRemap& remap) override { remap.Remap(lid); }
};

struct Palette {
    std::string name;
};

class ContentTests : public ::testing::Test {
protected:
    // Runs before each test body, once `rt` has been constructed, so the registrations land in a
    // live runtime.
    void SetUp() override {
        Content::RegisterTemplate("Chest", [] {
            auto root = GameObject::Create("Chest");
            auto lid = GameObject::Create("Lid");
            lid->transform()->SetParent(root->transform());
            auto chest = root->AddComponent<Chest>();
            chest->coins = 25;  // a designer value
            chest->lid = lid;
            return root;
        });
        Content::RegisterAsset("palette", MakeRef<Palette>(Palette{"warm"}));
        Content::RegisterText("quests", "{}");
    }
    Runtime rt;
};

TEST_F(ContentTests, LoadsCompleteAfterTheConfiguredFramesAndFailForMissingKeys) {
    struct Case {
        const char* key;
        int frames;
        AsyncOperationStatus status;
    };
    const Case cases[] = {
        {"palette", 1, AsyncOperationStatus::Succeeded},
        {"palette", 3, AsyncOperationStatus::Succeeded},
        {"missing", 2, AsyncOperationStatus::Failed},
        {"quests", 1, AsyncOperationStatus::Failed},  // registered as text, asked as a palette
    };
    for (const Case& c : cases) {
        // All cases share one runtime, so the frame count is set again before each load starts.
        Content::set_loadFrames(c.frames);
        auto h = Content::LoadAssetAsync<Palette>(c.key);
        int completions = 0;
        // Subscribing after the load has started is early enough, because completion comes from a
        // later step, even with a frame count of 1.
        h->completed += [&](AsyncOperation&) { ++completions; };
        // With 3 frames, two steps leave the handle pending and the next completes it. With 1
        // frame this steps zero times, so the check below also shows that a load never finishes
        // inside the call that started it.
        rt.StepFrames(c.frames - 1);
        EXPECT_FALSE(h->isDone()) << c.key;
        rt.Step();
        ASSERT_TRUE(h->isDone()) << c.key;
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(h->Status(), c.status) << c.key;
        if (c.status == AsyncOperationStatus::Succeeded) {
            EXPECT_EQ(h->Result()->name, "warm");
        } else {
            EXPECT_FALSE(h->Result());
            // A failed handle offers two views of the same outcome: `Result()` is merely empty,
            // while `GetResult()` throws the stored error. Asking for a text as a palette gives
            // the same error as an unknown key.
            EXPECT_THROW(h->GetResult(), KeyNotFoundError);
        }
    }
}

TEST_F(ContentTests, TemplatesRunNoHooksAndCopiesKeepDesignerValues) {
    Handle<GameObject> proto = Content::GetTemplate("Chest");
    ASSERT_TRUE(proto);
    EXPECT_TRUE(proto->isTemplate());
    EXPECT_FALSE(proto->activeInHierarchy());
    EXPECT_EQ(proto->GetComponent<Chest>()->awakes, 0);
    EXPECT_FALSE(GameObject::FindHard("Chest")) << "templates are never found";

    auto parent = GameObject::Create("Board");
    auto h = Content::InstantiateAsync("Chest", parent->transform());
    // No frame count is set in this test, and a single step is enough to finish the copy.
    rt.Step();
    ASSERT_EQ(h->Status(), AsyncOperationStatus::Succeeded);
    Handle<GameObject> copy = h->Result();
    EXPECT_EQ(copy->name(), "Chest(Clone)");
    EXPECT_TRUE(copy->transform()->parent() == parent->transform());
    auto chest = copy->GetComponent<Chest>();
    EXPECT_EQ(chest->coins, 25);
    EXPECT_EQ(chest->awakes, 1);
    // Compares with the Lid found under the copy, so a handle still pointing at the template's Lid
    // would fail here.
    EXPECT_TRUE(chest->lid == Handle<GameObject>(copy->transform()->Find("Lid")->gameObject()));
    EXPECT_TRUE(GameObject::Find("Board/Chest(Clone)/Lid"));

    // A parent destroyed while the copy waits: the load fails and makes nothing.
    auto gone = GameObject::Create("Shelf");
    auto late = Content::InstantiateAsync("Chest", gone->transform());
    Object::Destroy(Handle<Object>(gone.Get()));
    rt.Step();
    EXPECT_EQ(late->Status(), AsyncOperationStatus::Failed);
}

TEST_F(ContentTests, TasksAwaitHandlesAndSeeFailures) {
    // The lambda captures nothing and takes `out` as a parameter: a coroutine's frame keeps its
    // parameters, whereas captures live in the closure object. `out` is held by reference, so it
    // must outlive the task.
    auto body = [](std::string& out) -> Task<void> {
        Ref<TextAsset> text = co_await Content::LoadAssetAsync<TextAsset>("quests");
        out = text->text;
        // The failed load surfaces as an exception at the `co_await`. Catching it inside the body
        // is what lets the task still count as completed successfully.
        try {
            co_await Content::LoadAssetAsync<TextAsset>("nope");
        } catch (const KeyNotFoundError& e) {
            out += " | " + e.Message();
        }
    };
    std::string out;
    Task<void> t = body(out);
    // The two loads run one after the other, a frame each, so two steps carry the task to its end.
    rt.StepFrames(2);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(out, "{} | No content for key 'nope' of type TextAsset.");
}

TEST_F(ContentTests, BuiltInResourcesAndRelease) {
    Resources::RegisterText("dev_version", "1.2.3");
    ASSERT_TRUE(Resources::LoadText("dev_version"));
    EXPECT_EQ(Resources::LoadText("dev_version")->text, "1.2.3");
    EXPECT_FALSE(Resources::LoadText("other"));
    auto h = Content::LoadAssetAsync<Palette>("palette");
    rt.Step();
    Content::Release(h);
    // Releasing the same handle again is allowed and is not counted, so the total below stays 1.
    Content::Release(h);
    EXPECT_FALSE(h->IsValid());
    EXPECT_EQ(Content::ReleaseCount(), 1);
}

// A behaviour whose routine waits for a text load in one of the ways game code writes it.
// Not among them: a lambda capturing by value written inside the co_yield itself
// (`co_yield WaitUntil([load] {...})`). GCC 12 destroys that closure temporary twice, once more
// than it was built, which drops a reference the load never gave; name the predicate first.
enum class LoadWait { NamedPredicate, PredicateByReference, FrameLoop, YieldHandle };

struct Loader : Behaviour {
    LoadWait how = LoadWait::FrameLoop;
    std::string* out = nullptr;
    Routine Load() {
        auto load = Content::LoadAssetAsync<TextAsset>("quests");
        switch (how) {
            case LoadWait::NamedPredicate: {
                // The closure is a local of the routine, so it stays in the coroutine frame across
                // the suspension and holds its own copy of the handle.
                auto loaded = [load] { return load->isDone(); };
                co_yield WaitUntil(loaded);
                break;
            }
            // Captures the local `load` by reference, which is valid only as long as the routine's
            // frame exists. The predicate must therefore not be called once the frame is
            // destroyed.
            case LoadWait::PredicateByReference: co_yield WaitUntil([&load] { return load->isDone(); }); break;
            case LoadWait::FrameLoop:
                while (!load->isDone()) co_yield nullptr;
                break;
            case LoadWait::YieldHandle: co_yield load; break;
        }
        *out = load->Result()->text;
    }
    void Start() override { StartCoroutine(Load()); }
};

// The runtime (and every class-wide state with it) goes while the routine still waits on the
// load, or right after it finished; nothing may touch a freed frame or handle.
TEST(ContentRoutines, RuntimeDestroyedWhileARoutineWaitsOnALoad) {
    const LoadWait ways[] = {LoadWait::NamedPredicate, LoadWait::PredicateByReference, LoadWait::FrameLoop,
                             LoadWait::YieldHandle};
    for (LoadWait how : ways) {
        // The load takes 3 frames: after 1 or 2 the routine is still waiting, after 5 it has
        // finished and written `out`.
        for (int framesBeforeTeardown : {1, 2, 5}) {
            // Packs both loop values into one number for failure output: FrameLoop (2) with 5
            // frames reads 25.
            SCOPED_TRACE(static_cast<int>(how) * 10 + framesBeforeTeardown);
            // Declared before the runtime because the routine writes through a pointer to it.
            std::string out = "unset";
            auto runtime = std::make_unique<Runtime>();
            Content::RegisterText("quests", "{}");
            Content::set_loadFrames(3);
            auto go = GameObject::Create("Loader");
            auto loader = go->AddComponent<Loader>();
            // Both fields are set before the first step, ahead of the routine reading them.
            loader->how = how;
            loader->out = &out;
            runtime->StepFrames(framesBeforeTeardown);
            EXPECT_EQ(RoutineScheduler::Get().Count(), framesBeforeTeardown < 4 ? 1 : 0);
            // The runtime goes first, then the class-wide state, while `go` and `loader` are still
            // in scope. Their destructors therefore run after both are gone.
            runtime.reset();
            StaticRegistry::ResetAll();
            EXPECT_EQ(out, framesBeforeTeardown < 4 ? "unset" : "{}");
        }
    }
}

}  // namespace
}  // namespace platform
