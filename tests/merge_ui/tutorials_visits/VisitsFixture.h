#pragma once
// A 5-by-5 merge board with the merge scene's sample lessons under their tutorial manager, a
// tools panel, and the save of the board's design written and read back as the merge save is.

#include <optional>
#include <string>

#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "content/merge/SampleStorage.h"
#include "content/merge_ui/SampleBoardTutorial.h"
#include "content/merge_ui/SampleMergeTutorials.h"
#include "merge/save/MergeGameData.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/TutorialManager.h"
#include "platform/scene/GameObject.h"
#include "tests/merge/MergeFixture.h"

namespace tutorials_visits_test {

using platform::GameObject;
using platform::Handle;

class LessonsBoard : public merge_test::MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        game::samples::AddSampleTutorialTemplates(*pool);
        pool->RefreshContents();
        tools = GameObject::Create("ToolsPanel")->AddComponent<game::MergeToolsPanel>();
        lessons = game::samples::BuildSampleMergeTutorials(tools.Get(), nullptr);
        manager = lessons.manager;
        registry->TutorialManager = manager;
        StartMergeSession()->set_IsPlaying(true);
    }
    void TearDown() override {
        game::Dialogue::set_SourceTutorial(nullptr);
        MergeBoard::TearDown();
    }

    game::LevelDesign& Design() { return *registry->SessionAssistant->CurrentSession()->Design; }

    // The board is left (the session stops and the merge save is written) and entered again
    // from the save: the new session plays the design read back from the save's text.
    void LeaveAndComeBack() {
        const std::string text =
            game::MergeGameData::NewGame(registry->SessionAssistant->CurrentSession()->Design).ToJson();
        game::Project::OnSessionStop().Invoke(game::MergeExitReason::ExitButton);
        std::optional<game::MergeGameData> save = game::MergeGameData::FromJson(text);
        ASSERT_TRUE(save && save->Design) << text;
        auto session = platform::MakeRef<game::SessionInfo>();
        session->Rule = mergeRule;
        session->MergeRule = mergeRule;
        session->Design = save->Design;
        registry->SessionAssistant->set_CurrentSession(session);
    }

    bool IsActual(game::ATutorial* lesson) const {
        for (const auto& actual : manager->ActualTutorials())
            if (actual.Get() == lesson) return true;
        return false;
    }

    Handle<game::MergeToolsPanel> tools;
    game::samples::SampleMergeTutorials lessons;
    Handle<game::TutorialManager> manager;
};

}  // namespace tutorials_visits_test
