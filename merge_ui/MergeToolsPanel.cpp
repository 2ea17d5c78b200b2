#include "merge_ui/MergeToolsPanel.h"

#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "merge/contents/AMergeContent.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/ToolTutorials.h"
#include "platform/base/StaticState.h"
#include "ui/ManagerAudio.h"

namespace game {

namespace {
struct Shared {
    MergeToolsPanel* instance = nullptr;
};
Shared& State() { return platform::StaticState<Shared>::Get(); }

MergeDragRule* CurrentRule() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    SessionInfo* session = runtime ? runtime->Current() : nullptr;
    return session ? session->MergeRule.Get() : nullptr;
}

ContentPool* CurrentPool() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    return runtime ? runtime->Content.Get() : nullptr;
}

bool IsToolTutorial(ATutorial* tutorial) {
    return dynamic_cast<SettlerToolTutorial*>(tutorial) || dynamic_cast<DuplicatorToolTutorial*>(tutorial) ||
           dynamic_cast<BursterToolTutorial*>(tutorial) || dynamic_cast<ChargerToolTutorial*>(tutorial) ||
           dynamic_cast<AmplifierToolTutorial*>(tutorial);
}
}  // namespace

MergeToolsPanel* MergeToolsPanel::SharedInstance() { return State().instance; }

// The first panel made is the shared one, as with the scene's other single panels.
MergeToolsPanel::MergeToolsPanel() {
    if (!State().instance) State().instance = this;
}

MergeToolsPanel::~MergeToolsPanel() {
    if (State().instance == this) State().instance = nullptr;
}

template <class T>
bool MergeToolsPanel::CheckActiveToolAndAnimation() {
    MergeDragRule* rule = CurrentRule();
    AMergeTool* active = rule ? rule->ActiveTool() : nullptr;
    if (!active) return false;
    if (!active->CanBeCanceled()) return true;
    const bool sameKind = dynamic_cast<T*>(active) != nullptr;
    rule->DeActivateTool();
    return sameKind;
}

template <class T>
bool MergeToolsPanel::CheckTargets(T*& tool, platform::Vector3 popupPos) {
    tool = EmitTool<T>();
    if (!tool) return false;
    // The panel may be gone before the tool; only the live shared panel hears of it.
    tool->Killed += [self = this] {
        if (SharedInstance() == self) self->ToolKilledHandler();
    };
    if (tool->HasTargets()) return true;
    ManagerAudio::PlayAudioClip("goal");
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    if (runtime && runtime->EffectManager) runtime->EffectManager->ShowText("popup_notarget", popupPos, "");
    tool->Kill();
    // A killed tool goes back to the pool; the caller must not arm it.
    tool = nullptr;
    return false;
}

template <class T>
T* MergeToolsPanel::EmitTool() {
    ContentPool* pool = CurrentPool();
    if (!pool) return nullptr;
    ATutorial* tutorial = Dialogue::SourceTutorial();
    if (IsToolTutorial(tutorial)) {
        T* tool = pool->Emit<T>(nullptr, false, false);
        if (!tool) return nullptr;
        tool->ForceSingleTarget(static_cast<AToolTutorial*>(tutorial)->Target());
        tool->Initialize();
        return tool;
    }
    return pool->Emit<T>(nullptr, false, true);
}

#define GAME_TOOL_OPERATIONS(T)                                                              \
    template bool MergeToolsPanel::CheckActiveToolAndAnimation<T>();                         \
    template bool MergeToolsPanel::CheckTargets<T>(T*&, platform::Vector3);                  \
    template T* MergeToolsPanel::EmitTool<T>();

GAME_TOOL_OPERATIONS(SettlerTool)
GAME_TOOL_OPERATIONS(AmplifierTool)
GAME_TOOL_OPERATIONS(BursterTool)
GAME_TOOL_OPERATIONS(DuplicatorTool)
GAME_TOOL_OPERATIONS(ChargerTool)

#undef GAME_TOOL_OPERATIONS

}  // namespace game
