/*
 * Builds a small world in code, plays the opening conversation in it, moves the first quest on and
 * then walks the heroine. Quest state lives in the dialogue manager's quest log, which PrintQuest
 * reads between the stages. Game time moves only when the runtime is stepped, so the waits are
 * loops over frames with an upper bound. The database, the camera, the sequencer commands and the
 * dialogue UI have to be in place before the conversation starts.
 */
#include "app/StoryDemo.h"

#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/PrintedDialogueUI.h"
#include "content/dialogue/SampleDialogue.h"
#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/characters/CharacterTypes.h"
#include "core/helpers/LocationsHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/loop/Runtime.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/NavigationComponent.h"
#include "world/quests/DialogueSystemVariables.h"
#include "world/quests/QuestHelper.h"
#include "world/sequencer/WorldSequencerCommands.h"

namespace vexa {

namespace {

// One id for the printing, the quest entity and the steps, so they all speak of the same quest.
constexpr const char* FirstQuest = "ch0/q1";

std::string StateName(platform::dialogue::QuestState state) {
    return std::string(platform::dialogue::QuestStateToString(state));
}

// The step counts come from QuestHelper and the state from the quest log, so a printed line shows
// whether the two agree.
void PrintQuest(const char* when) {
    int32_t current = 0, max = 0;
    game::QuestHelper::GetQuestProgress(FirstQuest, current, max);
    const auto state = platform::dialogue::DialogueManager::Instance().questLog().GetQuestState(FirstQuest);
    std::printf("vexa: quest %s %s: %s, %d of %d steps\n", FirstQuest, when, StateName(state).c_str(), current, max);
}

// Microseconds to seconds, 1,500,000 giving 1.5. The clock is the unscaled one, so a change of
// time scale does not distort the durations.
double Seconds(platform::Runtime& runtime) { return static_cast<double>(runtime.UnscaledTimeUs()) / 1e6; }

// Walks to `target` and reports where the walk ended, for at most a minute of game time.
void Walk(platform::Runtime& runtime, game::Meta::Characters::NavigationComponent& walker, const char* place,
          platform::Vector3 target) {
    // Stays empty until the walker reports an end, so it serves both as the loop's stop signal and
    // as the result to print.
    std::optional<game::MoveCompleteStatus> status;
    const double start = Seconds(runtime);
    walker.MoveTo({target}, false, [&status](game::MoveCompleteStatus s) { status = s; });
    // 3600 frames are a minute at 60 a second; the loop stops at the first frame after which a
    // status is there.
    for (int frame = 0; frame < 3600 && !status; ++frame) runtime.StepFrames(1);
    // Read after the wait, so this is where the walker really stands, which need not be the
    // target.
    const platform::Vector3 at = walker.transform()->position();
    if (!status) {
        std::printf("vexa: the walk to the %s did not end within a minute\n", place);
        return;
    }
    // A path that stops short of its target breaks the walk where it began.
    std::printf("vexa: walk towards the %s ended after %.1f s: %s, standing at (%.1f, %.1f)\n", place,
                Seconds(runtime) - start, platform::EnumInfo<game::MoveCompleteStatus>::ToString(*status).c_str(), at.x,
                at.y);
}

}  // namespace

void PlayStory(platform::Runtime& runtime) {
    auto& dialogue = platform::dialogue::DialogueManager::Instance();
    // Without the database there are no quests or conversations to play, so the whole demo ends
    // here.
    if (!dialogue.LoadDatabase(game::samples::SampleDialogueJson())) return;
    game::DialogueSystemVariables::Use();
    std::printf("vexa: the dialogue database holds %zu quests; the garden is %s\n",
                dialogue.questLog().GetAllQuests(platform::dialogue::kAnyQuestState).size(),
                game::LocationsHelper::LocationIsUnLocked("Garden") ? "open" : "not open yet");

    // The heroine walks the mansion's ground; the gardener stands in the garden.
    platform::NavMeshDataInstance mesh = game::samples::AddMansionNavMesh();
    // Built once the mesh is added, as the walker needs ground for its two walks at the end.
    auto heroine = game::samples::BuildSampleWalker("Vexa", game::samples::MansionHallCentre);
    platform::GameObject::Create("Gardener")->transform()->set_position(game::samples::MansionGardenCentre);
    // The camera the line's "CameraTo" glides.
    auto camera = platform::GameObject::Create("Main Camera");
    camera->set_tag("MainCamera");
    // The starting size; the size printed after the talk can be held against this 5.0.
    camera->AddComponent<platform::Camera>()->orthographicSize = 5.0f;
    // Registered before the conversation starts, so the commands are known when the lines'
    // sequences call for them.
    game::RegisterGameSequencerCommands();
    auto controller = platform::GameObject::Create("Dialogue Manager")
                          ->AddComponent<platform::dialogue::ConversationController>();
    auto ui = platform::GameObject::Create("Dialogue UI")->AddComponent<PrintedDialogueUI>();
    controller->set_dialogueUI(platform::Handle<IDialogueUI>(ui.Get()));
    controller->set_automaticMode(true);  // each line moves on once its sequence has played
    // One frame for the components just created to start up before they are used.
    runtime.StepFrames(1);

    PrintQuest("before the talk");
    if (!controller->StartConversation("cs_ch0/Intro")) return;
    // Waits at most 600 frames, ten seconds at 60 a second. A talk still running then does not
    // stop the demo, and the next line prints whatever state the quest has reached.
    for (int frame = 0; frame < 600 && controller->isConversationActive(); ++frame) runtime.StepFrames(1);
    PrintQuest("after the talk");
    std::printf("vexa: the camera glided to (%.2f, %.2f) at size %.1f\n", camera->transform()->position().x,
                camera->transform()->position().y, camera->GetComponent<platform::Camera>()->orthographicSize);

    // Comes after the talk, in which the quest is taken on, and before the calls that move it
    // forward.
    game::QuestHelper::CreateQuestEntity(FirstQuest);
    for (int step = 0; step < 3; ++step) {
        game::QuestHelper::SetNextQuestState(FirstQuest);
        PrintQuest("after a step");
    }

    // Aims one unit to the side of the garden's centre, because the gardener stands on the centre
    // itself.
    Walk(runtime, *heroine, "garden", game::samples::MansionGardenCentre + platform::Vector3{-1.0f, 0.0f, 0.0f});
    // Starts from wherever the walk to the garden ended, not from the hall.
    Walk(runtime, *heroine, "pavilion", game::samples::MansionPavilionCentre);
    (void)mesh;
}

}  // namespace vexa
