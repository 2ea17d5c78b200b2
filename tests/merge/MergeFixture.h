#pragma once
// A merge board: the slot test scene with the sample merge templates, a session whose rule is
// the sample merge rule, whose chains come from its merge list, and helpers that place items and covers.

#include <string_view>

#include "board/data/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "content/merge/SampleMergeTemplates.h"
#include "merge/contents/AMergeContent.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/contents/Covers.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/contents/MergeElements.h"
#include "tests/board/slots/SlotsFixture.h"

namespace merge_test {

class MergeBoard : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        game::samples::AddSampleMergeTemplates(*pool);
        MakeGrid(5, 5);
    }

    game::MergeDragRule* StartMergeSession() {
        auto* prefab = pool->GetPrefab<game::MergeDragRule>(game::samples::MergeRuleName);
        mergeRule = pool->Emit<game::MergeDragRule>(prefab, false, true);
        auto session = platform::MakeRef<game::SessionInfo>();
        session->Rule = mergeRule;
        session->MergeRule = mergeRule;
        // The merge design holds the board tutorials' completion flags.
        session->Design = platform::MakeRef<game::LevelDesign>();
        registry->SessionAssistant->set_CurrentSession(session);
        return mergeRule.Get();
    }

    game::AMergeContent* ItemAt(std::string_view name, int x, int y, int grade) {
        auto* item = pool->Emit<game::AMergeContent>(pool->GetPrefab<game::AMergeContent>(name), false, true);
        item->Setup(SlotAt(x, y), {1, 1});
        item->set_Layer(grade);
        item->OnChangeLayer(grade);
        item->Initialize();
        return item;
    }

    template <class T = game::CoverElement>
    T* CoverOver(int x, int y, int layers) {
        std::string_view name = std::is_same_v<T, game::CoverBox> ? game::samples::CoverBoxName
                                                                  : game::samples::CoverElementName;
        auto* cover = pool->Emit<T>(pool->GetPrefab<T>(name), false, true);
        cover->Setup(SlotAt(x, y), {1, 1});
        cover->set_Layer(layers);
        cover->OnChangeLayer(layers);
        cover->Initialize();
        return cover;
    }

    platform::Handle<game::MergeDragRule> mergeRule;
};

}  // namespace merge_test
