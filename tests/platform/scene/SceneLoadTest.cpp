/*
 * Checks when scene loads and unloads take effect, which objects outlive them, and in what order
 * hooks and scene events fire. SetUp registers two scenes as builder functions and subscribes to
 * the loaded and unloaded events, which write to the same log as the Recorder hooks, so one list
 * shows the order of both. Load calls only make a request; the tests step the Runtime to let it
 * happen.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

using testing::HookLog;
using testing::Recorder;
using Lines = std::vector<std::string>;

class SceneLoads : public ::testing::Test {
protected:
    void SetUp() override {
        HookLog().clear();
        SceneManager::RegisterScene("Start", [] { GameObject::Create("start")->AddComponent<Recorder>(); });
        SceneManager::RegisterScene("Location", [] {
            auto root = GameObject::Create("location");
            root->AddComponent<Recorder>();
            GameObject::Create("tree")->transform()->SetParent(root->transform());
        });
        SceneManager::sceneLoaded() += [](Scene s, LoadSceneMode) { HookLog().push_back("loaded " + s.name()); };
        SceneManager::sceneUnloaded() += [](Scene s) { HookLog().push_back("unloaded " + s.name()); };
    }
    Runtime rt;
};

TEST_F(SceneLoads, LoadCompletesAtTheStartOfTheNextFrameWithLoadedBeforeStart) {
    SceneManager::LoadScene("Start");
    EXPECT_FALSE(GameObject::Find("start"));
    rt.Step();
    // The old scene is unloaded before the new one is built. Awake and OnEnable fire during the
    // build, the loaded event follows, and Start waits for the frame's normal run.
    EXPECT_EQ(HookLog(), (Lines{"unloaded ", "start.Awake", "start.OnEnable", "loaded Start", "start.Start",
                                "start.FixedUpdate", "start.Update", "start.LateUpdate"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneLoads, SingleLoadDestroysAllButKeptObjectsAdditiveKeepsEverything) {
    SceneManager::LoadScene("Start");
    rt.Step();
    auto kept = GameObject::Create("kept");
    Object::DontDestroyOnLoad(kept);
    auto start = GameObject::Find("start");

    SceneManager::LoadScene("Location", LoadSceneMode::Additive);
    rt.Step();
    EXPECT_TRUE(start);
    EXPECT_TRUE(GameObject::Find("location/tree"));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start") << "additive loads leave the active scene";
    EXPECT_EQ(GameObject::Find("tree")->scene(), SceneManager::GetSceneByName("Location"));

    HookLog().clear();
    // The default mode replaces what is loaded: Start and the added Location both go, and a new
    // Location is built.
    SceneManager::LoadScene("Location");
    rt.Step();
    EXPECT_FALSE(start);
    EXPECT_TRUE(kept);
    EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Location");
    const Lines& log = HookLog();
    // Only the first six entries are compared, the teardown of the two old scenes one after the
    // other. The new Location's hooks come behind them.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6),
              (Lines{"start.OnDisable", "start.OnDestroy", "unloaded Start", "location.OnDisable", "location.OnDestroy",
                     "unloaded Location"}));
}

TEST_F(SceneLoads, KeepingAChildIsRefused) {
    auto parent = GameObject::Create("parent");
    auto child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    LogCapture log;
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(log.Contains(LogType::Warning, "DontDestroyOnLoad only works for root GameObjects"));
    EXPECT_NE(child->scene().name(), "DontDestroyOnLoad");
}

TEST_F(SceneLoads, AsyncLoadReportsProgressAndWaitsForActivation) {
    SceneManager::set_asyncLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Location", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    op->set_allowSceneActivation(false);
    int completedAt = -1;
    op->completed += [&](AsyncOperation&) { completedAt = Runtime::Current().FrameCount(); };
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        rt.Step();
        progress.push_back(op->progress());
    }
    // Three load frames share the range up to 0.9, 0.3 for each. There the operation waits, since
    // activation is not allowed yet, so frames four and five still read 0.9.
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(GameObject::Find("location"));
    op->set_allowSceneActivation(true);
    rt.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    // Five frames without activation plus the one that activates: completion comes in frame 6.
    EXPECT_EQ(completedAt, 6);
    EXPECT_TRUE(GameObject::Find("location"));
}

TEST_F(SceneLoads, RoutinesCanWaitForAsyncLoadsAndUnloads) {
    SceneManager::LoadScene("Start");
    rt.Step();
    int doneAt = -1;
    auto loader = GameObject::Create("loader")->AddComponent<Recorder>("L");
    Object::DontDestroyOnLoad(loader);  // it would go with the scene it unloads
    // The target is passed as a reference parameter because a coroutine keeps its parameters in
    // its own frame, while a lambda's captures stay in the lambda object, which would have to
    // outlive the routine.
    auto body = [](int& at) -> Routine {
        co_yield SceneManager::LoadSceneAsync("Location", LoadSceneMode::Additive);
        co_yield SceneManager::UnloadSceneAsync("Start");
        at = Runtime::Current().FrameCount();
    };
    loader->StartCoroutine(body(doneAt));
    rt.StepFrames(4);
    // Frame 1 loaded Start. The load and the unload are over two frames later, so the routine
    // reads 3.
    EXPECT_EQ(doneAt, 3);
    EXPECT_FALSE(GameObject::Find("start"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Location");
}

TEST_F(SceneLoads, UnknownScenesAndTheLastSceneAreRefused) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Nowhere"));
    // One error comes from each call. LoadSceneAsync also returns a false result, which its caller
    // can test.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_FALSE(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()));
    EXPECT_TRUE(log.Contains(LogType::Error, "is not supported"));
}

}  // namespace
}  // namespace platform
