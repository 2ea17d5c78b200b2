#pragma once
// A board scene for the slot and content tests: a registry with its slot index, live-content
// registry, field folder, session owner, effect manager and a pool holding the sample
// templates; a fresh runtime at 60 frames a second with 0.02 s fixed steps.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "board/contents/ContentPool.h"
#include "board/contents/DestroysExecutionOrder.h"
#include "board/contents/EffectManager.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleContents.h"
#include "match3/Match3SwapRule.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "testkit/BoardRegistry.h"
#include "tests/support/TestFolder.h"

namespace slots_test {

using game::samples::SampleBlock;
using game::samples::SampleChip;
using game::samples::SampleCover;
using game::samples::SampleModifier;
using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;

class TestRule : public game::Match3SwapRule {
public:
    void Play(bool on) { _isPlaying = on; }
    int matchingCalls = 0;
    void ProcessMatching() override { ++matchingCalls; }
    // These scenes step gravity and read its fill queue themselves.
    void FixedUpdate() override {}
};

// Records the hub's death announcements in order: "prepare:<name>", "destroyed:<name>", "some".
class HubRecorder {
public:
    HubRecorder() {
        game::Project::OnSlotContentPrepareToDestroy() += prepare;
        game::Project::OnSlotContentDestroyed() += destroyed;
        game::Project::OnSomeContentDestroyed() += some;
        game::Project::ContentRemoved() += removed;
    }
    ~HubRecorder() {
        game::Project::OnSlotContentPrepareToDestroy() -= prepare;
        game::Project::OnSlotContentDestroyed() -= destroyed;
        game::Project::OnSomeContentDestroyed() -= some;
        game::Project::ContentRemoved() -= removed;
    }
    std::vector<std::string> events;
    int removedCount = 0;

private:
    platform::Delegate<void(game::ASlotContent*)> prepare = [this](game::ASlotContent* c) {
        events.push_back("prepare:" + c->ShortName);
    };
    platform::Delegate<void(game::ASlotContent*)> destroyed = [this](game::ASlotContent* c) {
        events.push_back("destroyed:" + c->ShortName);
    };
    platform::Delegate<void()> some = [this] { events.push_back("some"); };
    platform::Delegate<void(game::ALiveContent*)> removed = [this](game::ALiveContent*) { ++removedCount; };
};

class BoardScene : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticRegistry::ResetAll();
        platform::RuntimeConfig config;
        config.targetFrameRate = 60;
        runtime.emplace(config);
        registry = testkit::MakeBoardRegistry(&folder);
        pool = GameObject::Create("Pool")->AddComponent<game::ContentPool>();
        game::samples::AddSampleTemplates(*pool);
        registry->Content = pool;
    }
    void TearDown() override {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
        if (!scenePrefsFolder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(scenePrefsFolder, ignored);
        }
    }

    // Stored preferences (sessions read the developer time from them) in an empty folder of the
    // test's own, removed at tear-down.
    void UseFreshPrefs(std::string_view stem) {
        scenePrefsFolder = test_support::FreshTestFolder(stem);
        platform::PlayerPrefs::Use(scenePrefsFolder.string());
        platform::PlayerPrefs::DeleteAll();
    }
    // A level rule template of the test's own among the pool's rules; the caller refreshes the pool.
    template <class Rule>
    void AddRuleTemplate(std::string_view name) {
        auto root = GameObject::Create(std::string(name));
        root->AddComponent<Rule>();
        pool->Items.push_back({root->GetComponent<game::ALiveContent>(), "Rules"});
    }

    game::SlotManager& Manager() { return *registry->SlotManager; }
    game::RuntimeContentManager& Live() { return *registry->RuntimeContentManager; }

    // Puts a test's own template into the pool's list in place of the sample of its name (two
    // templates of one name cannot share the pool); the caller refreshes the pool.
    void UseTemplate(const Handle<GameObject>& root, std::string path = "Tests") {
        DropTemplate(root->name());
        pool->Items.push_back({root->GetComponent<game::ALiveContent>(), std::move(path)});
    }
    void DropTemplate(std::string_view name) {
        std::erase_if(pool->Items,
                      [&](const auto& entry) { return entry.item && entry.item->name() == name; });
    }

    // A session whose rule is a match-3 rule, playing or not.
    TestRule* StartSession(bool playing) {
        rule = GameObject::Create("Rule")->AddComponent<TestRule>();
        rule->Play(playing);
        auto session = platform::MakeRef<game::SessionInfo>();
        session->Rule = rule;
        registry->SessionAssistant->set_CurrentSession(session);
        return rule.Get();
    }

    // Slots for every cell of the rectangle, each switched on.
    void MakeGrid(int width, int height) {
        auto* slotTemplate = pool->GetPrefab<game::Slot>(game::samples::SlotName);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                game::Slot* slot = pool->Emit<game::Slot>(slotTemplate);
                slot->set_Coord({x, y});
                Manager().AddSlot({x, y}, slot);
                slot->Initialize();
            }
        Manager().UpdateNeighbours();
        for (game::Slot* slot : Manager().GetAll()) slot->ChangeActive(true, false);
    }
    game::Slot* SlotAt(int x, int y) { return Manager().GetSlot({x, y}); }

    template <class T>
    T* Make(std::string_view templateName, const char* shortName) {
        T* content = pool->Emit<T>(pool->GetPrefab<T>(templateName), false, true);
        content->ShortName = shortName;
        return content;
    }
    SampleChip* ChipAt(int x, int y, const char* shortName = "chip") {
        auto* chip = Make<SampleChip>(game::samples::ChipName, shortName);
        chip->Setup(SlotAt(x, y), {1, 1});
        return chip;
    }
    SampleBlock* BlockAt(int x, int y, Vector2Int size = {1, 1}, const char* shortName = "box") {
        auto* block = Make<SampleBlock>(game::samples::BlockName, shortName);
        block->Setup(SlotAt(x, y), size);
        return block;
    }
    SampleCover* CoverAt(int x, int y, const char* shortName = "curtain") {
        auto* cover = Make<SampleCover>(game::samples::CoverName, shortName);
        cover->Setup(SlotAt(x, y), {1, 1});
        return cover;
    }
    SampleModifier* ModifierAt(int x, int y, const char* shortName = "marker") {
        auto* modifier = Make<SampleModifier>(game::samples::ModifierName, shortName);
        modifier->Setup(SlotAt(x, y), {1, 1});
        return modifier;
    }

    void StepFixed(int n) { runtime->StepFrames(n); }

    std::optional<platform::Runtime> runtime;
    Handle<game::RunTime> registry;
    Handle<GameObject> folder;
    Handle<game::ContentPool> pool;
    Handle<TestRule> rule;
    std::filesystem::path scenePrefsFolder;
};

}  // namespace slots_test
