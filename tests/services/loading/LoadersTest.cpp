// The loaders on their own: a load publishes its end only when its work succeeded, a group
// reports its children's mean and fails with a failing child, and a saved location this build
// lacks loads the first location instead.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ui/SampleScenes.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/base/Exception.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Async.h"
#include "services/loading/Loaders.h"

using namespace game;

namespace {

// Reports `midway`, then ends after `frames` frames, failing when told to.
class ScriptedLoader final : public AbstractLoader {
public:
    ScriptedLoader(int frames, double midway, bool fail) : _frames(frames), _midway(midway), _fail(fail) {}

protected:
    platform::Task<void> LoadProcess() override {
        OnLoadingStep("", _midway);
        for (int i = 0; i < _frames; ++i) co_await platform::Async::NextFrame();
        if (_fail) throw platform::InvalidOperationError("scripted failure");
    }

private:
    int _frames;
    double _midway;
    bool _fail;
};

TEST(Loaders, ALoadEndsAtFullOnlyWhenItsWorkSucceedsAndAGroupReportsTheMean) {
    platform::harness::TestRuntime t;
    struct Case {
        const char* name;
        bool failSecond;
    } cases[] = {{"both succeed", false}, {"the slower child fails", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fast = platform::MakeRef<ScriptedLoader>(1, 0.5, false);
        auto slow = platform::MakeRef<ScriptedLoader>(3, 0.25, c.failSecond);
        auto group = platform::MakeRef<GroupLoader>(std::vector<platform::Ref<AbstractLoader>>{fast, slow});
        std::vector<double> published;
        auto sub = group->OnProgress().Subscribe([&](const double& v) { published.push_back(v); });
        platform::Task<void> load = group->Load();
        t.StepFrames(5);
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_EQ(load.IsFaulted(), c.failSecond);
        EXPECT_DOUBLE_EQ(fast->Progress(), 1.0);
        EXPECT_DOUBLE_EQ(slow->Progress(), c.failSecond ? 0.25 : 1.0) << "a failed load skips its end";
        EXPECT_DOUBLE_EQ(group->Progress(), c.failSecond ? (1.0 + 0.25) / 2 : 1.0);
        // Each child's report is republished as the mean of both.
        ASSERT_GE(published.size(), 2u);
        EXPECT_DOUBLE_EQ(published[1], (0.5 + 0.25) / 2);
        sub->Dispose();
    }
}

TEST(Loaders, ASavedLocationThisBuildLacksLoadsTheFirstLocation) {
    platform::harness::TestRuntime t;
    game::samples::RegisterSampleScenes();
    platform::Ref<Contexts> contexts = Contexts::sharedInstance();
    contexts->playerData()->ReplaceActiveLocation("Atlantis");
    auto loader = platform::MakeRef<SceneLoader>(contexts);
    platform::Task<void> load = loader->Load();
    ASSERT_TRUE(t.RunUntil([&] { return load.IsCompleted(); }, 100));
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(loader->sceneName(), SceneNames::Mansion);
    EXPECT_TRUE(platform::SceneManager::GetSceneByName(SceneNames::Mansion).isLoaded());
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "no scene named \"Atlantis\""));
    EXPECT_DOUBLE_EQ(loader->Progress(), 1.0);
}

}  // namespace
