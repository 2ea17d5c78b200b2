// The board scenes the level editor loads, swept as a table: each loads additively, holds one
// session keeper, content pool and board camera, the slot template and both level rules at the
// editor's field size, and goes with everything it made when it is unloaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "board/contents/ContentPool.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/editor/SampleBoardScenes.h"
#include "board/engine/GameCamera.h"
#include "board/session/LevelRule.h"
#include "match3/Match3SwapRule.h"
#include "merge/mode/MergeController.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestFolder.h"

namespace {

using namespace game::samples;

// Gives each test a new runtime with the sample board scenes registered in it. The test loads a
// scene by name, steps frames until it is in, inspects the objects and unloads it the same way.
class BoardScenes : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        prefsFolder = test_support::FreshTestFolder("test_app_scenes");
        platform::PlayerPrefs::Use(prefsFolder.string());
        // Registration follows the clearing of the statics and the creation of the runtime; done
        // earlier, it could be wiped by the reset.
        RegisterSampleBoardScenes();
    }
    void TearDown() override {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(prefsFolder, ignored);
    }
    std::optional<platform::Runtime> runtime;
    std::filesystem::path prefsFolder;
};

// Counts components of one type under the roots of the given scene, so objects in other loaded
// scenes do not add to the number.
template <class T>
int CountIn(const platform::Scene& scene) {
    int n = 0;
    for (const auto& root : scene.GetRootGameObjects())
        n += static_cast<int>(root->GetComponentsInChildren<T>(true).size());
    return n;
}

TEST_F(BoardScenes, EachLoadsTheBoardTheEditorReadsAndUnloadsIt) {
    struct Case {
        std::string_view scene;
        int controllers;  // the merge scene's controller plays the editor's test
    };
    // The scenes take turns in one runtime, and the registry is later looked up without naming a
    // scene. The first must therefore be gone completely, or its registry could be found in place
    // of the second's.
    for (const Case& c : {Case{Match3SceneName, 0}, Case{MergeSceneName, 1}}) {
        SCOPED_TRACE(std::string(c.scene));
        ASSERT_TRUE(platform::SceneManager::IsRegistered(c.scene));
        platform::SceneManager::LoadSceneAsync(c.scene, platform::LoadSceneMode::Additive);
        // Loading is finished by later frames, so the scene is looked up anew on each check, for
        // up to 60 frames.
        ASSERT_TRUE(runtime->RunUntil([&] { return platform::SceneManager::GetSceneByName(c.scene).isLoaded(); }, 60));
        const platform::Scene scene = platform::SceneManager::GetSceneByName(c.scene);
        EXPECT_EQ(CountIn<game::SessionAssistant>(scene), 1);
        EXPECT_EQ(CountIn<game::ContentPool>(scene), 1);
        EXPECT_EQ(CountIn<game::GameCamera>(scene), 1);
        EXPECT_EQ(CountIn<game::MergeController>(scene), c.controllers);

        platform::Handle<game::RunTime> registry = platform::Object::FindObjectOfType<game::RunTime>();
        ASSERT_TRUE(registry);
        EXPECT_TRUE(registry->GameCamera);
        game::ContentPool& pool = *registry->Content;
        EXPECT_TRUE(pool.HasPrefab(std::string(SlotName)));
        // The prefab is fetched by its base type and cast to the concrete rule, so a different
        // rule stored under this name gives null and fails below. Both rules are expected
        // whichever scene is loaded.
        auto* match3 = dynamic_cast<game::Match3SwapRule*>(pool.GetPrefab<game::LevelRule>(std::string(Match3RuleName)));
        auto* merge = dynamic_cast<game::MergeDragRule*>(pool.GetPrefab<game::LevelRule>(std::string(MergeDragRuleName)));
        ASSERT_NE(match3, nullptr);
        ASSERT_NE(merge, nullptr);
        EXPECT_EQ(match3->DefaultFieldSize, (platform::Vector2Int{12, 9}));
        EXPECT_EQ(merge->DefaultFieldSize, (platform::Vector2Int{12, 9}));

        platform::SceneManager::UnloadSceneAsync(c.scene);
        ASSERT_TRUE(runtime->RunUntil([&] { return !platform::SceneManager::GetSceneByName(c.scene).isLoaded(); }, 60));
        // One more frame passes after the scene reports itself unloaded, and then neither the
        // registry nor the keeper may be found.
        runtime->StepFrames(1);
        EXPECT_FALSE(platform::Object::FindObjectOfType<game::RunTime>());
        EXPECT_FALSE(platform::Object::FindObjectOfType<game::SessionAssistant>());
    }
}

}  // namespace
