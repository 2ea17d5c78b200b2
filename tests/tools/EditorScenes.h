#pragma once
// The level editor over two small board scenes of its own: "match3" and "merge" are registered
// with the scene manager and each builds the sample board (registry, session and field services,
// the sample content pool); the merge scene also has the merge controller and the board saver.
// The editor gets the sample dialog host, a rule dropdown and a folder label, and its working
// folder is a fresh folder with an empty play order.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/BoardDemo.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "core/Contexts.h"
#include "merge/mode/MergeController.h"
#include "merge/save/LevelSaver.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "platform/content/Content.h"
#include "tests/support/TestFolder.h"
#include "content/editor/SampleBoardScenes.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/SampleEditorDialogs.h"
#include "tools/editor/SampleEditorScene.h"
#include "tools/editor/UIController.h"

namespace editor_test {

using game::editor::LevelEditor;
using platform::GameObject;
using platform::Handle;

class EditorScenes : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticRegistry::ResetAll();
        platform::RuntimeConfig config;
        config.targetFrameRate = 60;
        runtime.emplace(config);
        log.emplace();
        root = test_support::FreshTestFolder("level_editor");
        platform::FileRoots::SetPersistentDataPath(root.string());
        platform::FileRoots::SetDataPath(root.string());
        platform::PlayerPrefs::Use((root / "prefs").string());
        folder = (root / "levels").string();
        std::filesystem::create_directories(folder);
        game::Contexts::sharedInstance();
        game::editor::samples::RegisterSampleEditorDialogs();
        GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
        host = platform::Object::Instantiate(platform::Content::GetTemplate(game::editor::samples::EditorDialogsName))
                   ->GetComponent<game::editor::UIController>();
    }
    void TearDown() override {
        runtime.reset();
        log.reset();
        platform::StaticRegistry::ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void RegisterBoardScenes(bool match3 = true, bool merge = true) {
        if (match3)
            platform::SceneManager::RegisterScene(LevelEditor::M3SceneName, [this] {
                boards[LevelEditor::M3SceneName] = vexa::BoardDemo::Build();
            });
        if (merge)
            platform::SceneManager::RegisterScene(LevelEditor::MergeSceneName, [this] {
                boards[LevelEditor::MergeSceneName] = vexa::BoardDemo::Build();
                GameObject::Create("LevelSaver")->AddComponent<game::LevelSaver>();
                controller = GameObject::Create("MergeController")->AddComponent<game::MergeController>();
            });
    }

    // The stored state the editor starts from; by default the test's folder.
    void StoreState(const std::string& json) { platform::PlayerPrefs::SetString(LevelEditor::EditorStateKey, json); }
    std::string StoredState() { return platform::PlayerPrefs::GetString(LevelEditor::EditorStateKey, "none"); }

    // Builds the editor with its template references set before it wakes, then runs its first
    // frame (the rule choice).
    // `beforeWake` sets further references.
    LevelEditor& MakeEditor(const std::function<void(LevelEditor&)>& beforeWake = nullptr) {
        if (!platform::PlayerPrefs::HasKey(LevelEditor::EditorStateKey))
            StoreState(R"({"LevelsFolder":")" + folder + R"("})");
        editorObject = GameObject::Create("LevelEditor");
        editorObject->SetActive(false);
        editor = editorObject->AddComponent<LevelEditor>();
        dropdown = GameObject::Create("Rules")->AddComponent<platform::Dropdown>();
        folderLabel = GameObject::Create("Folder")->AddComponent<platform::TextLabel>();
        editor->_ruleChoiceDropdown = dropdown;
        editor->_workingFolderLabel = folderLabel;
        editor->_UIController = host;
        if (beforeWake) beforeWake(*editor);
        editorObject->SetActive(true);
        runtime->Step();
        return *editor;
    }
    // The whole sample editor (its template over the sample board scenes) on the match-3 rule,
    // once its board is up.
    void OpenSampleEditor() {
        game::samples::RegisterSampleBoardScenes();
        game::editor::samples::RegisterSampleEditorScene(R"({"Changes": []})");
        StoreState(R"({"LevelsFolder":")" + folder + R"(","ChosenLevelRule":"Match3SwapRule"})");
        editorObject = platform::Object::Instantiate(
            platform::Content::GetTemplate(game::editor::samples::LevelEditorTemplateName));
        editor = editorObject->GetComponent<LevelEditor>();
        runtime->Step();
        ASSERT_TRUE(WaitForBoard());
    }
    // Until the board scene of the current choice is up.
    bool WaitForBoard() {
        return runtime->RunUntil([&] { return editor && editor->SessionAssistant(); }, 120);
    }
    bool WaitForChange() {
        return runtime->RunUntil([&] { return editor && !editor->IsLevelChangePending(); }, 600);
    }
    void DestroyEditor() {
        platform::Object::Destroy(editorObject);
        runtime->Step();
    }

    static platform::Ref<game::LevelDesign> Design(const std::string& name, const std::string& rule, int width = 3,
                                                   int height = 2) {
        auto design = platform::MakeRef<game::LevelDesign>();
        design->Name = name;
        design->RulePrefabName = rule;
        for (int x = 1; x <= width; ++x)
            for (int y = 2; y < 2 + height; ++y)
                design->slots.push_back(platform::MakeRef<game::SlotSettings>(platform::Vector2Int{x, y}));
        return design;
    }

    game::FieldAssistant* Field() {
        return editor && editor->SessionAssistant() ? editor->SessionAssistant()->FieldAssistant().Get() : nullptr;
    }

    std::optional<platform::Runtime> runtime;
    std::filesystem::path root;
    std::string folder;
    std::map<std::string, vexa::BoardDemo> boards;
    Handle<game::MergeController> controller;
    Handle<game::editor::UIController> host;
    Handle<GameObject> editorObject;
    Handle<LevelEditor> editor;
    Handle<platform::Dropdown> dropdown;
    Handle<platform::TextLabel> folderLabel;
    std::optional<platform::LogCapture> log;
};

}  // namespace editor_test
