/*
 * Finds the conversation controller on its own object during validation and, on waking, assigns
 * the game's dialogue database to it as the initial one.
 */
#include "world_ui/dialogue/DialogueDataProvider.h"

#include "core/behaviours/Gameplay.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace game {

void DialogueDataProvider::OnValidate() {
    _controller = gameObject()->GetComponent<platform::dialogue::ConversationController>();
}

void DialogueDataProvider::Awake() {
    // Awake does no lookup of its own and relies on the handle that OnValidate stored.
    if (!_controller) {
        // Without it the conversations would start over an empty database; say so once here.
        platform::Debug::LogError(
            "DialogueDataProvider on '" + gameObject()->name() +
            "' has no conversation controller; the dialogue database is not handed over.");
        return;
    }
    _controller->initialDatabase = Gameplay::GetDialogueData();
}

void DialogueDataProvider::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_controller);
}

}  // namespace game
