#include "merge_ui/TutorialManager.h"

#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "match3/TutorMessage.h"
#include "platform/base/Exception.h"
#include "platform/scene/GameObject.h"

namespace game {

namespace {

// The merge design of the running board; none outside a board session.
LevelDesign* RunningDesign() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    SessionInfo* session = runtime ? runtime->Current() : nullptr;
    return session ? session->Design.get() : nullptr;
}

}  // namespace

bool TutorialManager::IsTutorialComplete(const std::string& id) const {
    if (_completed.Contains(id)) return true;
    LevelDesign* design = RunningDesign();
    if (!design) return false;
    const std::string key = std::string(CompletionPrefix) + id;
    if (!design->HasParameter(key)) return false;
    try {
        return design->Item(key)->Bool();
    } catch (const platform::Exception&) {
        return false;
    }
}

void TutorialManager::CompleteTutorial(const std::string& id) {
    if (LevelDesign* design = RunningDesign()) {
        design->Item(std::string(CompletionPrefix) + id)->set_Bool(true);
        return;
    }
    _completed.Add(id);
}

void TutorialManager::set_TutorStepIsActive(bool value) {
    hasActiveStep = value;
    Project::OnTutorialShow().Invoke(value);
}

void TutorialManager::ShowTutorMessage(bool state) {
    if (TutorMessageWindow) TutorMessageWindow->gameObject()->SetActive(state);
}

}  // namespace game
