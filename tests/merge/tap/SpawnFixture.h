#pragma once
// A merge board with a test spawner kind whose tap drops a "ShellElement" (or the predefined
// drop's template) into the nearest empty slot, can be told to fail or to change its own grade,
// and records the predefined drop it was given; its template has three grades with spawn costs
// 2, 3 and 4. Slot (x, y) sits at world (x, y).

#include <string>
#include <vector>

#include "board/session/FieldAssistant.h"
#include "board/slots/SlotView.h"
#include "board/contents/effects/AEffect.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/contents/SpawnerKinds.h"
#include "platform/ui/EventSystem.h"
#include "tests/merge/MergeFixture.h"

namespace merge_test {

template <class Kind>
class DroppingSpawner : public Kind {
public:
    bool fails = false;
    // Above 0: the tap also sets the spawner to this grade.
    int32_t gradeAfterSpawn = 0;
    // The predefined drop of each tap, "" for none.
    std::vector<std::string> givenDrops;

    void SetCooldown(float seconds) { this->_cooldownTimer = seconds; }

    game::AMergeContent* TapSpawn(int32_t& layerIndex, const game::ItemData* predefinedDropData) override {
        layerIndex = 0;
        givenDrops.push_back(predefinedDropData ? predefinedDropData->Name : std::string());
        if (fails) return nullptr;
        auto field = this->FieldAssistant();
        const platform::Vector3 p = this->transform()->position();
        game::Slot* target = field->FindNearestSlot({p.x, p.y}, game::MergeDragRule::EmptySlotCondition);
        if (!target) return nullptr;
        const std::string name = predefinedDropData ? predefinedDropData->Name : std::string(game::samples::ShellName);
        auto* item = dynamic_cast<game::AMergeContent*>(
            field->Add(this->Content()->template GetPrefab<game::AMergeContent>(name), target, game::ItemColor::Unknown, true));
        if (item && gradeAfterSpawn > 0) {
            this->set_Layer(gradeAfterSpawn);
            this->OnChangeLayer(gradeAfterSpawn);
        }
        return item;
    }
};

class TestSpawner : public DroppingSpawner<game::SimpleSpawner> {};
class EnergyTestSpawner : public DroppingSpawner<game::EnergySpawner> {};

inline constexpr std::string_view TestSpawnerName = "TestSpawner";
inline constexpr std::string_view EnergySpawnerName = "TestEnergySpawner";

class TextEffect : public game::PopUpTextEffect {};

class SpawnBoard : public MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        for (game::Slot* slot : Manager().GetAll())
            slot->transform()->set_position({static_cast<float>(slot->X()), static_cast<float>(slot->Y()), 0});
        AddSpawnerTemplate<TestSpawner>(TestSpawnerName);
        AddSpawnerTemplate<EnergyTestSpawner>(EnergySpawnerName);
        auto text = platform::GameObject::Create("Text")->AddComponent<TextEffect>();
        pool->Items.push_back({text, ""});
        registry->EffectManager->_popupTextEffect = text;
        // Kept alive after it shows, so the test can read what floated.
        text->killAfterLifetime = false;
        pool->RefreshContents();
        rule = StartMergeSession();
        rule->Initialize();
    }
    template <class T>
    void AddSpawnerTemplate(std::string_view name) {
        auto root = platform::GameObject::Create(std::string(name));
        auto spawner = root->AddComponent<T>();
        spawner->ShortName = std::string(name);
        auto config = root->AddComponent<game::SpawnerConfiguration>();
        for (int32_t cost : {2, 3, 4}) {
            game::SpawnData data;
            data.SpawnCost = cost;
            config->_data.push_back(data);
            auto layer = platform::GameObject::Create("Layer");
            layer->transform()->SetParent(root->transform(), false);
            spawner->_layers.push_back(layer);
        }
        spawner->_configuration = config;
        pool->Items.push_back({spawner, "Tests"});
    }

    // A spawner with drops left and run-time data.
    template <class T = TestSpawner>
    T* SpawnerAt(int x, int y, int grade = 1, std::string_view name = TestSpawnerName) {
        auto* spawner = dynamic_cast<T*>(ItemAt(name, x, y, grade));
        spawner->ForceSetRunData();
        spawner->RunData->DropsLeft = 5;
        return spawner;
    }

    void Press(int x, int y) { rule->Control(true, true, {}, {float(x), float(y)}, false, 0); }
    void Release() { rule->Control(false, false, {}, {0, 0}, true, 0); }
    void Tap(int x, int y) {
        Press(x, y);
        Release();
    }
    game::AMergeContent* BlockAtSlot(int x, int y) { return dynamic_cast<game::AMergeContent*>(SlotAt(x, y)->Block()); }
    int CountOf(std::string_view name) {
        int n = 0;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->Block() && slot->Block()->name() == name) ++n;
        return n;
    }

    game::MergeDragRule* rule = nullptr;
};

}  // namespace merge_test
