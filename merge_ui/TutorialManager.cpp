#include "merge_ui/TutorialManager.h"

#include "match3/TutorMessage.h"
#include "platform/scene/GameObject.h"

namespace game {

void TutorialManager::ShowTutorMessage(bool state) {
    if (TutorMessageWindow) TutorMessageWindow->gameObject()->SetActive(state);
}

}  // namespace game
