#pragma once
// A 5-by-5 merge board with a tutorial manager, the dialogue templates and helpers that fill
// the board or leave one cell free.

#include <algorithm>
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "content/merge_ui/SampleBoardTutorial.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/TutorialManager.h"
#include "platform/scene/GameObject.h"
#include "testkit/FieldDialogue.h"
#include "tests/merge/MergeFixture.h"

namespace tutorials_tools_test {

using platform::GameObject;
using platform::Handle;

class TutorialBoard : public merge_test::MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        game::samples::AddSampleTutorialTemplates(*pool);
        pool->RefreshContents();
        manager = GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = manager;
        StartMergeSession()->set_IsPlaying(true);
    }

    // Every cell but the ones listed gets a grade-1 berry.
    void FillBoard(std::vector<std::pair<int, int>> freeCells = {}) {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                if (std::find(freeCells.begin(), freeCells.end(), std::pair{x, y}) == freeCells.end())
                    ItemAt(game::samples::BerryName, x, y, 1);
    }

    game::Dialogue* FieldDialogue() { return testkit::FieldDialogue(*registry); }

    Handle<game::TutorialManager> manager;
};

}  // namespace tutorials_tools_test
