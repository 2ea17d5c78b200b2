#pragma once
// The game's bridge to the dialogue system. Every conversation becomes a cut-scene: the HUD is
// locked under "cutscene", windows close, the important action "cs" is held and character
// reactions stop (a mini scene only hides the dark panel's bars). Speakers face each other and
// speak line by line; a conversation's end saves and unlocks saving as its flags ask; quest-log
// state changes become quest entities and trigger entities.
//
// Put on the dialogue system's object next to its ConversationController; the handlers exist
// only while the wrapper is enabled. The quest and ending halves are static so that code without
// a wrapper in its scene (start-up, tests) reaches the same logic.

#include <cstdint>
#include <string>

#include "core/meta/MetaDataTypes.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
namespace dialogue {
struct Actor;
class ConversationController;
struct Subtitle;
}  // namespace dialogue
}  // namespace platform

namespace game {

// Keeps the last speaker across lines and conversations, so the one who stops speaking goes back
// to idle.
class DialogueActorActions {
public:
    const platform::dialogue::Actor* _lastActor = nullptr;
    const platform::dialogue::Actor* _lastConversant = nullptr;

    // Missing actors or characters, or characters without a view, do nothing.
    void OnSubtitle(const platform::dialogue::Subtitle& line);

private:
    static void RotateCharacters(const std::string& actor, const std::string& conversant);
};

class DialogueSystemWrapper : public platform::Behaviour {
public:
    // The delay of ShowHUD after a conversation's end.
    static constexpr float ShowHUDDelay = 0.25f;
    static constexpr const char* CutSceneAction = "cs";
    static constexpr const char* CutSceneLock = "cutscene";

    DialogueSystemWrapper() = default;
    // A copy holds no cut-scene and no last speaker.
    DialogueSystemWrapper(const DialogueSystemWrapper& o) : Behaviour(o) {}

    // Finds or creates the quest entity, replaces its QuestStateChanged (grantable eGrantable,
    // success eSuccess, anything else eAdded) and raises a QuestStateChangeTrigger entity. An
    // added quest of another location resets "LocationRewardIndex" to -1; a Plot quest moves
    // "Location" to its group.
    static void QuestStateChange(const std::string& questName);
    // Follows the quest log with QuestStateChange; attaching twice follows once.
    static void Attach();
    static void Detach();
    // The end of the conversation `title`: an unknown title only unlocks saving; otherwise "cs"
    // takes its title unless it is secondary, it saves Characters, Logic, World and Resources
    // when it saves after itself, and unlocks saving when it asks to.
    static void ConversationEnded(const std::string& title);
    // The quest's global chapter becomes the player's current chapter; "" changes nothing.
    static void RefreshCurrentChapter(const std::string& questName);

    void StartCutScene(platform::Handle<platform::GameObject> actor);
    void EndCutScene(platform::Handle<platform::GameObject> actor);
    void SaveGame(platform::Handle<platform::GameObject> actor);
    // Releases the "cutscene" lock ShowHUDDelay seconds of game time later; a new cut-scene
    // before then cancels it.
    void ShowHUD();

    DialogueActorActions& actorActions() noexcept { return actions_; }
    // Between the start and the end of a conversation that is not a mini scene.
    bool isCutSceneHeld() const noexcept { return cutScene_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLine(const platform::dialogue::Subtitle& line);
    void OnEnded(platform::Handle<platform::GameObject> actor);
    void ReleaseCutScene();

    DialogueActorActions actions_;
    platform::Handle<platform::dialogue::ConversationController> controller_;  // subscribed to
    bool cutScene_ = false;
    bool hudPending_ = false;
    float hudDelay_ = 0.0f;
};

}  // namespace game
