#pragma once
// The inventory board widened to 9 by 7 cells (slot (x, y) at world (x, y)), with a tutorial
// manager, the dialogue templates and helpers that fill the board and count what it holds.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/merge_ui/SampleBoardTutorial.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "testkit/FieldDialogue.h"
#include "tests/merge/storage/StorageFixture.h"

namespace tutorials_lessons_test {

using platform::GameObject;
using platform::Handle;

inline constexpr int Width = 9;
inline constexpr int Height = 7;

class LessonBoard : public merge_test::StorageBoard {
protected:
    void SetUp() override {
        StorageBoard::SetUp();
        auto* slotTemplate = pool->GetPrefab<game::Slot>(game::samples::SlotName);
        for (int x = 0; x < Width; ++x)
            for (int y = 0; y < Height; ++y) {
                if (SlotAt(x, y)) continue;
                game::Slot* slot = pool->Emit<game::Slot>(slotTemplate);
                slot->set_Coord({x, y});
                Manager().AddSlot({x, y}, slot);
                slot->Initialize();
                slot->transform()->set_position({static_cast<float>(x), static_cast<float>(y), 0});
            }
        Manager().UpdateNeighbours();
        for (game::Slot* slot : Manager().GetAll()) slot->ChangeActive(true, false);
        game::samples::AddSampleTutorialTemplates(*pool);
        pool->RefreshContents();
        manager = GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = manager;
        rule->set_IsPlaying(true);
    }

    // Every free active cell but the ones listed gets a grade-1 shell.
    void FillBoard(std::vector<std::pair<int, int>> freeCells = {}) {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                game::Slot* slot = SlotAt(x, y);
                if (!slot->IsActiveSlot || slot->Block() || slot->Cover) continue;
                if (std::find(freeCells.begin(), freeCells.end(), std::pair{x, y}) == freeCells.end())
                    ItemAt(game::samples::ShellName, x, y, 1);
            }
    }
    void RemoveStorageElement() {
        storageElement->DestroyImmediately(game::HitReason::NewContentArrival);
        storageElement = nullptr;
    }

    // Live items by name and grade, on the board, in the inventory and in reward queues
    // together; the storage button is left out.
    std::map<std::string, int> Holdings() {
        std::map<std::string, int> counts;
        for (game::Slot* slot : Manager().GetAll()) {
            auto* item = dynamic_cast<game::AMergeContent*>(slot->Block());
            if (item && !dynamic_cast<game::StorageSlotContent*>(item))
                ++counts[item->name() + std::to_string(item->Layer())];
        }
        for (auto* rewards : Live().GetAll<game::RewardsSpawner>())
            for (const auto& queued : rewards->Queue.Rewards) ++counts[queued.Name + std::to_string(queued.Layer)];
        for (const auto& item : storage->GetActualData().Contents)
            ++counts[item->name + std::to_string(item->Item(game::SlotContent::LayerKey)->Int())];
        return counts;
    }

    game::Dialogue* FieldDialogue() { return testkit::FieldDialogue(*registry); }
    // The cells each shown highlight lights, in the dialogue's order.
    static std::vector<std::vector<platform::Vector2Int>> Highlights() {
        std::vector<std::vector<platform::Vector2Int>> out;
        if (const auto& list = game::Dialogue::actions())
            for (const auto& action : *list)
                if (auto* h = dynamic_cast<game::ActionHighlightSlots*>(action.get())) out.push_back(h->slots);
        return out;
    }
    static std::vector<std::string> StepIds() {
        std::vector<std::string> out;
        if (const auto& list = game::Dialogue::actions())
            for (const auto& action : *list)
                if (auto* d = dynamic_cast<game::ActionDialog*>(action.get())) out.push_back(d->StepId);
        return out;
    }

    Handle<game::TutorialManager> manager;
};

}  // namespace tutorials_lessons_test
