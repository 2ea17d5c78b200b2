/*
 * Decides whether a quest hint may appear, then attaches the global UI's arrow to the target's
 * marker, sets the text and shows the panel. The action, window and zoom checks come first, so a
 * refused call leaves arrow, text and panel as they were. The arrow is optional: without a target,
 * a marker or a global UI the text still shows.
 */
#include "ui/hints/QuestHintPanel.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/scene/GameObject.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/QuestHintArrow.h"
#include "ui/indicators/IndicatorView.h"
#include "ui/windows/WindowsController.h"

namespace game {

namespace {

bool AnyWindowOpen(Contexts& contexts) {
    if (!contexts.gameUI()->hasWindowsController()) return false;
    IWindowsController* windows = contexts.gameUI()->windowsController()->value.Get();
    if (!windows) return false;
    // The concrete controller answers for itself; another implementation of the interface counts
    // as open when it has a top window.
    if (auto* controller = dynamic_cast<WindowsController*>(windows)) return controller->HasActiveWindows();
    return windows->GetTopWindow() != nullptr;
}

}  // namespace

// This hides HintPanel::SetData, which is not virtual: a call with just a token through a
// HintPanel reference runs the base method, without these checks.
void QuestHintPanel::SetData(const platform::Handle<platform::GameObject>& targetObject, std::string_view token) {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return;
    if (contexts->metaData()->IsImportantAction() || AnyWindowOpen(*contexts) || contexts->input()->isZoomMode())
        return;
    if (targetObject && contexts->gameUI()->hasGlobalUI()) {
        platform::Handle<IndicatorView> indicator = targetObject->GetComponent<IndicatorView>();
        auto* globalUI = dynamic_cast<GlobalUI*>(contexts->gameUI()->globalUI()->value.Get());
        if (indicator && globalUI) {
            platform::Handle<platform::GameObject> arrowObject = globalUI->QuestHintArrow();
            platform::Handle<QuestHintArrow> arrow = arrowObject ? arrowObject->GetComponent<QuestHintArrow>() : nullptr;
            if (arrow) arrow->Init(*indicator);
        }
    }
    SetText(LocalizationHelper::GetStringByToken(token));
    Show(nullptr);
}

void QuestHintPanel::Show(Action callback) {
    BasePanel::Show(callback);
    SharedAudioCalls::PlayAudioClip(TAudio::tutorial);
}

}  // namespace game
