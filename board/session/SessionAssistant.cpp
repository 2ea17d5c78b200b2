/*
 * Keeps one current session and takes it through creation, start and stop. CreateSession makes the
 * new record current before its rules are made, so code reached from CreateRules through the
 * keeper already finds it. StartLevel turns on touch control and raises the flag that
 * LevelRule::MainLoop waits for; StopSession announces the stop, detaches the session and then
 * clears the field.
 */
#include "board/session/SessionAssistant.h"

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/BoardPanels.h"
#include "board/session/Info.h"
#include "platform/log/Log.h"

namespace game {

void SessionAssistant::Start() {
    ChipPrefabs.clear();
    if (auto pool = Content()) ChipPrefabs = pool->GetPrefabList<AChip>();
}

platform::Ref<SessionInfo> SessionAssistant::CreateSession(bool isReplaying, int32_t levelNumber,
                                                           platform::Ref<LevelDesign> design) {
    // StopSession leaves this flag alone, so IsLevelStarted still answers true after a stop, until
    // the next session is created.
    _isLevelStarted = false;
    StopAllCoroutines();
    // A session still current would keep its swap listener on the hub and burn moves of the
    // new one: it is detached before it is replaced.
    if (_currentSession) _currentSession->OnKill();
    auto session = platform::MakeRef<SessionInfo>(platform::Handle<SessionAssistant>(this), levelNumber,
                                                  std::move(design), isReplaying);
    _currentSession = session;
    session->CreateRules();
    Project::OnSessionCreated().Invoke(session.get());
    return session;
}

void SessionAssistant::ShowBoosterDecorations(bool shown) {
    platform::Handle<game::Info> info = Info();
    if (info && info->CumulitiveUI) info->CumulitiveUI->gameObject()->SetActive(shown);
}

void SessionAssistant::StartLevel() {
    if (_isLevelStarted) {
        platform::Debug::LogError("Level already started!");
        return;
    }
    // A replaying session gets no touch loop, but it is still marked as started and announced
    // below.
    if (_currentSession && !_currentSession->IsReplaying && _currentSession->Rule)
        _currentSession->Rule->StartControl();
    ShowBoosterDecorations(true);
    _isLevelStarted = true;
    Project::LevelStarted().Invoke(_currentSession.get());
}

void SessionAssistant::StopSession(MergeExitReason reason, bool destroyField) {
    if (!_currentSession) return;
    ShowBoosterDecorations(false);
    Project::OnSessionStop().Invoke(reason);
    // Listeners of OnSessionStop still found the session current. From here the keeper has none,
    // while the local reference keeps the record alive until the field has been cleared.
    auto session = std::move(_currentSession);
    _currentSession = nullptr;
    session->OnKill();
    if (auto field = FieldAssistant()) {
        if (destroyField)
            field->RemoveField();
        else
            field->ResetField();
    }
}

}  // namespace game
