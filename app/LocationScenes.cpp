/*
 * Drives one scripted conversation to its end while standing in for the player, then follows the
 * resulting injury until the minion is idle again. The two halves are joined by state kept outside
 * this code: a Lua variable holds the chance, a system of the world loop holds the outcome of the
 * roll, and the quest log holds the injury's progress. The chance must therefore be set before the
 * cut-scene, and the roll is read after it. Waits poll that state while stepping the runtime, up
 * to a limit in frames, and a failed step ends the run.
 */
#include "app/LocationScenes.h"

#include <cstdio>
#include <string>

#include "app/LocationActivities.h"
#include "app/LocationLevelUp.h"

#include "activities_common/ActivitiesHelper.h"
#include "app/LocationTasks.h"
#include "content/world/SampleMinionsWindow.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/config/ObjectView.h"
#include "core/SystemsTree.h"
#include "world_loops/WorldLoop.h"
#include "world/quests/QuestHelper.h"
#include "world/reactions/InjureHelper.h"
#include "world/reactions/MignonInjureRandomSystem.h"
#include "world/reactions/MignonStatusView.h"
#include "world/reactions/MignonsWindow.h"

namespace vexa {

namespace {

namespace dialogue = platform::dialogue;

constexpr const char* CutScene = "cs_ch0/StatueUnveiled";
// Bounds on the waits, in frames: every wait ends.
constexpr int SceneFrames = 1800;
constexpr int InjuryFrames = 1200;

dialogue::Lua& DialogueLua() { return dialogue::DialogueManager::Instance().lua(); }

std::string Where(const platform::Vector3& at) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", at.x, at.y);
    return text;
}

// Looks at the scene's root objects and takes the first loop whose systems exist already; a loop
// without them is passed over. The pointer is borrowed from the scene, and null means that none
// was found.
game::WorldLoop* Loop() {
    for (const platform::Handle<platform::GameObject>& root : platform::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto loop = root->GetComponent<game::WorldLoop>(); loop && loop->systems()) return loop.Get();
    return nullptr;
}

void PrintRows(game::MignonsWindow& window) {
    for (const platform::Handle<game::MignonStatusView>& row : window._views) {
        if (!row || !row->gameObject()->activeSelf() || !row->Mignon()) continue;
        std::string line = row->Mignon()->name()->value + ": " + (row->_label ? row->_label->text() : std::string());
        // The bar is printed only while its object is switched on; a fill of 0.5 adds ", progress
        // 0.50" to the row.
        if (row->_progressObj && row->_progressObj->activeSelf() && row->_progress) {
            char bar[32];
            std::snprintf(bar, sizeof bar, ", progress %.2f", row->_progress->fillAmount());
            line += bar;
        }
        std::printf("vexa:   %s\n", line.c_str());
    }
}

// Shows the minions window, prints its rows and closes it.
bool ShowMinions(game::Contexts& contexts, platform::Runtime& runtime, const char* when) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    if (!windows) return false;
    windows->Show(game::WindowType::MignonsWindow, nullptr, game::WindowSource::Default);
    game::MignonsWindow* window = nullptr;
    // No callback is passed to Show, so the window is found by polling for the top one, for up to
    // 60 frames. The condition also stores the pointer, which stays null if the minions window
    // never gets to the top.
    runtime.RunUntil([&] { return (window = dynamic_cast<game::MignonsWindow*>(windows->GetTopWindow())) != nullptr; }, 60);
    if (!window) {
        platform::Debug::LogError("The minions window did not open");
        return false;
    }
    std::printf("vexa: the minions window %s shows:\n", when);
    PrintRows(*window);
    windows->Hide(game::WindowType::MignonsWindow);
    runtime.StepFrames(2);
    return true;
}

// The cut-scene played as the dialogue presentation would: a "cs" important action while it
// runs, the player tapping the plinth when its tap point appears, and the minions window closed
// once its rows are read.
bool PlayCutScene(game::Contexts& contexts, platform::Runtime& runtime) {
    platform::Handle<dialogue::ConversationController> controller = dialogue::ConversationController::Instance();
    if (!controller) {
        platform::Debug::LogError("No conversation runner in the location");
        return false;
    }
    game::CharacterEntity* heroine = contexts.character()->GetPlayer();
    // Taken before the start so that the closing message can show the coins before and after the
    // scene.
    const int32_t coins = game::ContextsResources::Coins();
    // The dialogue bridge holds the cut-scene's important action from its start to its end.
    if (!controller->StartConversation(CutScene)) return false;
    const int64_t start = runtime.UnscaledTimeUs();
    const auto seconds = [&] { return static_cast<double>(runtime.UnscaledTimeUs() - start) / 1e6; };
    bool tapped = false, windowSeen = false;
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    // The limit counts passes, and the pass that reads the minions window steps two frames more,
    // so the loop can take 1802 frames.
    for (int frame = 0; frame < SceneFrames && controller->isConversationActive(); ++frame) {
        platform::Handle<platform::GameObject> marker = platform::GameObject::Find("TapStep");
        // The marker is looked up by name on each pass because it can appear at any moment of the
        // scene. The flag keeps it to one tap even while the marker stays active.
        if (!tapped && marker && marker->activeInHierarchy()) {
            const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(marker->transform()->position());
            std::printf("vexa: %4.1f s: the tap point stands at %s; the heroine stands at %s; the player taps it\n",
                        seconds(), Where(marker->transform()->position()).c_str(),
                        heroine && heroine->hasView() ? Where(heroine->view()->view->transform()->position()).c_str() : "-");
            platform::InputScript::Tap({screen.x, screen.y});
            tapped = true;
        }
        // The flag matters because the window may still be the top one for some frames after Hide;
        // without it the rows could be printed again.
        if (auto* window = windows ? dynamic_cast<game::MignonsWindow*>(windows->GetTopWindow()) : nullptr; window && !windowSeen) {
            windowSeen = true;
            runtime.StepFrames(2);
            std::printf("vexa: %4.1f s: the line opened the minions window:\n", seconds());
            PrintRows(*window);
            windows->Hide(game::WindowType::MignonsWindow);
        }
        runtime.StepFrames(1);
    }
    // This second runs even when the loop stopped at its limit, and the conversation is asked
    // about again afterwards, so one that ends within it still passes.
    runtime.StepSeconds(1.0);
    // Success needs the scene to be over, the tap made and the window seen. If the scene ended
    // with the window but without a tap point, the message closes with "no tap point came; ended".
    if (controller->isConversationActive() || !tapped || !windowSeen) {
        platform::Debug::LogError(std::string("The cut-scene did not end: ") + (tapped ? "" : "no tap point came; ") +
                                  (windowSeen ? "" : "the minions window did not open; ") +
                                  (controller->isConversationActive() ? "still playing" : "ended"));
        return false;
    }
    std::printf("vexa: the cut-scene ended after %.1f s: the camera at %s, coins %d -> %d\n", seconds(),
                Where(platform::Camera::main()->transform()->position()).c_str(), coins, game::ContextsResources::Coins());
    return true;
}

// Returns the first one in the group's order, or null when no minion is in the Injure state.
game::CharacterEntity* InjuredMinion(game::Contexts& contexts) {
    for (game::CharacterEntity* minion : contexts.character()->GetGroup(game::CharacterMatcher::Mignon())->GetEntities())
        if (minion->hasState() && minion->state()->value == game::Meta::Characters::State::Injure) return minion;
    return nullptr;
}

// Tries the prefix followed by 0, 1 and so on up to QuestCount - 1 and returns the first quest in
// progress; an empty string means that there is none.
std::string ActiveInjury() {
    for (int32_t i = 0; i < game::InjureHelper::QuestCount; ++i) {
        const std::string quest = game::InjureHelper::QuestPrefix + std::to_string(i);
        // A visit cut short may leave an injury waiting for its medicine to be handed in.
        const dialogue::QuestState state = dialogue::DialogueManager::Instance().questLog().GetQuestState(quest);
        if (state == dialogue::QuestState::Active || state == dialogue::QuestState::Grantable) return quest;
    }
    return {};
}

// The roll after the cut-scene, the injury on the next activation, and its healing.
bool InjureAndHeal(game::Contexts& contexts, platform::Runtime& runtime) {
    // The outcome of the roll lives in this system, found by its name among the loop's systems. A
    // missing loop, a missing system and one of another type end in the same error.
    game::WorldLoop* loop = Loop();
    auto* roll = loop ? dynamic_cast<game::MignonInjureRandomSystem*>(loop->systems()->Find("MignonInjureRandomSystem")) : nullptr;
    if (!roll) {
        platform::Debug::LogError("The location has no injury roll");
        return false;
    }
    std::printf("vexa: the injury roll after the cut-scene: %s, the chance now %d%%\n",
                roll->IsInjured() ? "a minion will get hurt" : "no injury",
                DialogueLua().GetVariable(game::InjureHelper::CurrentPercentVariable).asInt());
    if (!roll->IsInjured()) return false;
    // As leaving for the board and coming back does.
    contexts.systemsDeactivateEvent.Invoke();
    contexts.systemsActivateEvent.Invoke();
    // Counted from the activation, so the seconds printed below include the time spent on reward
    // windows.
    const int64_t start = runtime.UnscaledTimeUs();
    game::CharacterEntity* minion = nullptr;
    // Ends on whichever comes first, and minion stays null when it was a reward window. That null
    // is what sends control into the loop below.
    runtime.RunUntil([&] { return (minion = InjuredMinion(contexts)) != nullptr || ShownRewardWindow(contexts); },
                     InjuryFrames);
    // A reward the game shows meanwhile (a chore done on an earlier step) holds the injury back
    // while it is open: the player collects it.
    for (int windows = 0; !minion && windows < 3; ++windows) {
        // Up to three windows are collected. With the wait before the loop that makes at most four
        // waits of 1200 frames, besides the time that collecting takes.
        game::RewardWindow* window = ShownRewardWindow(contexts);
        if (!window) break;
        // The text is read before collecting, while the window is still there to ask.
        const std::string shown = RewardsText(*window);
        if (!CollectRewards(contexts, runtime, *window, InjuryFrames)) break;
        std::printf("vexa: a reward window opens while the injury waits: collected %s\n", shown.c_str());
        runtime.RunUntil([&] { return (minion = InjuredMinion(contexts)) != nullptr || ShownRewardWindow(contexts); },
                         InjuryFrames);
    }
    // The minion's state and the quest log are separate records of the injury, and both must show
    // it before the healing can start.
    const std::string quest = ActiveInjury();
    if (!minion || quest.empty()) {
        // Gathered for the message alone, which lists what may hold the injury back and so tells a
        // blocked one from one that is not queued.
        int idle = 0;
        for (game::CharacterEntity* m : contexts.character()->GetGroup(game::CharacterMatcher::Mignon())->GetEntities())
            if (m->hasState() && m->state()->value == game::Meta::Characters::State::Idle) ++idle;
        platform::Debug::LogError(std::string("No minion got hurt on the location's next activation: the injury ") +
                                  (game::ActivitiesHelper::IsQueued(game::MignonInjureRandomSystem::InjureAction) ? "still waits" : "is not queued") +
                                  (game::ActivitiesHelper::HasBlockedConditions() ? ", something blocks it" : "") +
                                  (game::ContextsFlags::IsTutorial(contexts) ? " (a lesson runs)" : "") +
                                  (contexts.metaData()->IsImportantAction() ? " (an important action runs)" : "") +
                                  (game::ContextsFlags::IsLoading(contexts) ? " (loading)" : "") + ", " +
                                  std::to_string(idle) + " minion(s) idle;" + BlockingState(contexts));
        return false;
    }
    if (dialogue::DialogueManager::Instance().questLog().GetQuestState(quest) == dialogue::QuestState::Grantable) {
        // Left by a visit cut short: the medicine was gathered, only the handing in is left.
        std::printf("vexa: %s is still hurt from an earlier visit: the quest %s waits for its medicine to be handed in\n",
                    minion->name()->value.c_str(), quest.c_str());
        // Nothing here changes the minion directly: the quest is set to Success, and the wait
        // watches for the minion's state to follow.
        dialogue::DialogueManager::Instance().questLog().SetQuestState(quest, dialogue::QuestState::Success);
        runtime.RunUntil([&] { return minion->state()->value == game::Meta::Characters::State::Idle; }, InjuryFrames);
        std::printf("vexa: handed in: %s is %s\n", minion->name()->value.c_str(),
                    platform::EnumInfo<game::Meta::Characters::State>::ToString(minion->state()->value).c_str());
        // Asked again because the wait also returns when its frames run out.
        return minion->state()->value == game::Meta::Characters::State::Idle;
    }
    std::printf("vexa: %.0f s after the location's next activation %s is hurt: the quest %s asks for %s (injury %d)\n",
                static_cast<double>(runtime.UnscaledTimeUs() - start) / 1e6, minion->name()->value.c_str(), quest.c_str(),
                DialogueLua().GetQuestField(quest, "Condition").asString().c_str(),
                DialogueLua().GetVariable(game::InjureHelper::InjureNumber).asInt());
    // The rows have to be read at this point, while the minion is still hurt.
    if (!ShowMinions(contexts, runtime, "with the injury")) return false;

    // The injury's marker: its cut-scene, then its task window, where the medicine is handed in.
    const Viewpoint before = CurrentViewpoint(contexts);
    bool healed = false;
    // False means that a tap, its window or the number of cut-scenes went wrong, which fails the
    // run. A window that worked while the quest could not be completed yet gives true with healed
    // left false.
    if (!PlayInjuryMarker(contexts, runtime, quest, healed)) return false;
    if (!healed) {
        // Not all the medicine is on the board: the run hands it in, as a visit to the board would.
        std::printf("vexa: the medicine is not all there: the run hands it in\n");
        dialogue::DialogueManager::Instance().questLog().SetQuestState(quest, dialogue::QuestState::Success);
    }
    runtime.RunUntil([&] { return game::QuestHelper::IsSuccessed(quest); }, InjuryFrames);
    // The minion is read a few frames after the quest has succeeded, to let its state follow.
    runtime.StepFrames(3);
    std::printf("vexa: the medicine handed in: %s is %s, the quest %s\n", minion->name()->value.c_str(),
                platform::EnumInfo<game::Meta::Characters::State>::ToString(minion->state()->value).c_str(),
                std::string(dialogue::QuestStateToString(dialogue::DialogueManager::Instance().questLog().GetQuestState(quest))).c_str());
    // The taps walked the heroine to the minion and the window looked at it: both come back.
    return minion->state()->value == game::Meta::Characters::State::Idle && ReturnTo(contexts, runtime, before);
}

}  // namespace

bool PlayLocationCutScene(game::Contexts& contexts, platform::Runtime& runtime) {
    // A precondition, checked before anything is changed. The quest's name is itself held in a Lua
    // variable, so that is read first and the quest's state is asked for by the result.
    if (!game::QuestHelper::IsSuccessed(DialogueLua().GetVariable(game::InjureHelper::StartQuestVariable).asString())) {
        platform::Debug::LogError("The injuries' start quest has not succeeded");
        return false;
    }
    // The run forces the roll to hit.
    DialogueLua().SetVariable(game::InjureHelper::CurrentPercentVariable, dialogue::LuaValue(100));
    std::printf("vexa: the cut-scene %s starts, the injury chance set to 100%%\n", CutScene);
    // InjureAndHeal expects the roll to have happened already, so it runs after the scene and not
    // at all if the scene fails.
    return PlayCutScene(contexts, runtime) && InjureAndHeal(contexts, runtime);
}

}  // namespace vexa
