/*
 * Sets up a spawner board for chest tests and gives them two ways to see what a chest did: the
 * keys of the texts it floated and the hub events it raised. SetUp registers a pop-up text that
 * stays alive after showing, and FloatedKeys depends on that when it reads the live texts. The
 * placing helpers go through the spawner fixture and cast the result to the wanted kind.
 * ChestRecorder listens from its construction to its destruction, so a test creates it just before
 * the actions it wants to record.
 */
#pragma once
// The spawner board with the sample chests and the other spawner kinds, a text effect whose floated
// keys can be read back, and a recorder of the hub events these kinds raise.

#include <string>
#include <string_view>
#include <vector>

#include "board/contents/EffectManager.h"
#include "board/engine/Project.h"
#include "content/merge/SampleChests.h"
#include "board/contents/effects/AEffect.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/ChestConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "tests/merge/spawners/SpawnerFixture.h"

namespace merge_test {

class FloatedText : public game::PopUpTextEffect {};

class ChestBoard : public SpawnerBoard {
protected:
    void SetUp() override {
        SpawnerBoard::SetUp();
        auto text = platform::GameObject::Create("Text")->AddComponent<FloatedText>();
        // The pool is refreshed after the new item is added, so that it takes the text in before
        // an effect asks for it.
        pool->Items.push_back({text, ""});
        pool->RefreshContents();
        registry->EffectManager->_popupTextEffect = text;
        // Kept alive after it shows, so the test can read what floated.
        text->killAfterLifetime = false;
    }
    void TearDown() override {
        SpawnerBoard::TearDown();
    }

    // This is the configuration held by the prefab, so a change that must already count while a
    // chest is being created has to be made before ChestAt.
    game::ChestConfiguration& ChestConfig() {
        return *pool->GetPrefab<game::AChestSpawner>(game::samples::SilverChestName)->ChestConfig();
    }

    // Gives null if the emitted spawner is not a chest.
    game::AChestSpawner* ChestAt(int x, int y, int grade) {
        return dynamic_cast<game::AChestSpawner*>(SpawnerAt(x, y, grade, game::samples::SilverChestName));
    }

    template <class T>
    T* KindAt(int x, int y, int grade, std::string_view name) {
        return dynamic_cast<T*>(SpawnerAt(x, y, grade, name));
    }

    std::vector<std::string> FloatedKeys() {
        std::vector<std::string> keys;
        for (auto* text : Live().GetAll<game::PopUpTextEffect>()) keys.push_back(text->Key);
        return keys;
    }

    // Joins name and grade with spaces, so items A of grade 1 and B of grade 2 give "A1 B2". Two
    // sets can then be compared, order included, as one string.
    static std::string Names(const std::vector<game::ItemData>& items) {
        std::string text;
        for (const game::ItemData& item : items) text += (text.empty() ? "" : " ") + item.Name + std::to_string(item.Layer);
        return text;
    }
};

// Hub events of chests and rewards, in order.
class ChestRecorder {
public:
    // The delegates are members and so already exist when this body runs, even though they are
    // declared further down.
    ChestRecorder() {
        game::Project::OnSlotPress() += press;
        game::Project::OnChestSpeedUp() += speedUp;
        game::Project::OnChestCollected() += collected;
        game::Project::RewardReceived() += reward;
    }
    // The delegates hold a pointer to this recorder, so they must leave the static events before
    // it goes.
    ~ChestRecorder() {
        game::Project::OnSlotPress() -= press;
        game::Project::OnChestSpeedUp() -= speedUp;
        game::Project::OnChestCollected() -= collected;
        game::Project::RewardReceived() -= reward;
    }
    std::vector<std::string> events;

private:
    platform::Delegate<void(game::Slot*)> press = [this](game::Slot*) { events.push_back("press"); };
    platform::Delegate<void(game::ABlock*)> speedUp = [this](game::ABlock*) {
        events.push_back("speedUp");
    };
    platform::Delegate<void(game::ABlock*)> collected = [this](game::ABlock*) {
        events.push_back("collected");
    };
    platform::Delegate<void(const std::string&, int32_t)> reward = [this](const std::string& name, int32_t layer) {
        // An item A of grade 2 is recorded as "reward:A2".
        events.push_back("reward:" + name + std::to_string(layer));
    };
};

}  // namespace merge_test
