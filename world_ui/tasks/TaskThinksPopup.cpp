/*
 * Runs a timed text bubble on one tween sequence: a wait, the show animation, a stay, then Hide.
 * SetData takes the meta parameters that the delays come from, puts the localised text in the
 * label and calls Show, which starts the sequence or winds a running one back. _isEnabled marks a
 * bubble that was asked for and not yet hidden, so it is already true during the first wait. Hide,
 * HideInstant, a tutorial and destruction each kill the sequence.
 */
#include "world_ui/tasks/TaskThinksPopup.h"

#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/animations/PlayableAnimation.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"

namespace game {

// _isInitialized is left false too, so the copy takes its own meta parameters on its first
// SetData.
TaskThinksPopup::TaskThinksPopup(const TaskThinksPopup& o)
    : Behaviour(o),
      description(o.description),
      button(o.button),
      _canvasGroup(o._canvasGroup),
      playableAnimation(o.playableAnimation) {}

TaskThinksPopup::~TaskThinksPopup() = default;

// Show activates the object before the first wait begins; zero alpha keeps the bubble invisible
// through that wait.
void TaskThinksPopup::OnEnable() {
    if (_canvasGroup) _canvasGroup->alpha = 0.0f;
}

void TaskThinksPopup::OnDestroy() { KillSequence(); }

void TaskThinksPopup::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    _metaParameters = platform::Handle<MetaParameters>(MetaParameters::Current());
}

void TaskThinksPopup::SetData(std::string_view token) {
    Init();
    if (description) description->set_text(LocalizationHelper::GetStringByToken(token));
    Show();
}

void TaskThinksPopup::SetData(std::string_view token, std::string_view param, std::string_view value) {
    Init();
    if (description) description->set_text(LocalizationHelper::GetStringByToken(token, param, value));
    Show();
}

// Outside a location (no meta parameters) the asset's defaults apply.
float TaskThinksPopup::ShowDelay() const {
    const MetaParameters* parameters = _metaParameters.Get();
    return parameters && parameters->Config ? parameters->Config->hintShowDelay : MetaConfig().hintShowDelay;
}

float TaskThinksPopup::HideDelay() const {
    const MetaParameters* parameters = _metaParameters.Get();
    return parameters && parameters->Config ? parameters->Config->hintHideDelay : MetaConfig().hintHideDelay;
}

void TaskThinksPopup::Show() {
    Contexts* contexts = Contexts::sharedInstance().get();
    // During a tutorial the request is dropped, not postponed, and a bubble already up goes at
    // once without its animation.
    if (contexts && ContextsFlags::IsTutorial(*contexts)) {
        _isEnabled = false;
        KillSequence();
        gameObject()->SetActive(false);
        return;
    }
    if (_isEnabled && _tween && _tween->IsActive()) {
        // Back to the moment the bubble appeared, so it stays a full stay again. Before that
        // moment the sequence is left alone: a jump would pass over the show call and the
        // bubble would never appear.
        const float showDelay = ShowDelay();
        // With delays of 1 and 3 seconds, a remark at 2.5 goes back to 1 and gets 3 more seconds.
        // One at 0.4 changes the text but the bubble still appears at 1.
        if (_tween->Elapsed() >= showDelay) _tween->Goto(showDelay, true);
        return;
    }
    KillSequence();
    _isEnabled = true;
    gameObject()->SetActive(true);
    // The callbacks go through a handle because the popup may be gone by the time they run.
    platform::Handle<TaskThinksPopup> self(this);
    _tween = platform::Tweens::NewSequence();
    _tween->AppendInterval(ShowDelay());
    _tween->AppendCallback([self] {
        TaskThinksPopup* popup = self.Get();
        if (popup && popup->playableAnimation) popup->playableAnimation->Show(nullptr);
    });
    _tween->AppendInterval(HideDelay());
    _tween->AppendCallback([self] {
        if (TaskThinksPopup* popup = self.Get()) popup->Hide();
    });
    _tween->SetTarget(gameObject());
}

// Also called by the sequence's own last callback. The flag is cleared first, so a second call
// does nothing, and the object stays active for the hide animation to play.
void TaskThinksPopup::Hide() {
    if (!_isEnabled) return;
    _isEnabled = false;
    if (_tween && _tween->IsPlaying()) _tween->Pause();
    if (playableAnimation) playableAnimation->Hide(nullptr);
    KillSequence();
}

void TaskThinksPopup::HideInstant() {
    if (!_isEnabled) return;
    _isEnabled = false;
    gameObject()->SetActive(false);
    KillSequence();
}

void TaskThinksPopup::KillSequence() {
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

void TaskThinksPopup::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(description);
    remap.Remap(button);
    remap.Remap(_canvasGroup);
    remap.Remap(playableAnimation);
}

}  // namespace game
