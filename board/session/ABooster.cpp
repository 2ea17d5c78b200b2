/*
 * Provides the shared steps of a booster's use: switching the input mode, confirming with the
 * booster service, waiting for the UI, playing sounds and reporting the end. A booster's Logic
 * routine combines them, with EnterClickMode before ConfirmBooster and FinishUse at the end. Steps
 * that need the board or one of its services skip that work when it is absent.
 */
#include "board/session/ABooster.h"

#include <algorithm>

#include "board/contents/Presentation.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/ControlAssistant.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"

namespace game {

std::vector<std::string> ABooster::GetSoundNames() { return {"BoosterBeginSound", "BoosterUsedSound"}; }

void ABooster::OnAdditionalValidate() {
    ALiveContent::OnAdditionalValidate();
    // A player that is already set is kept; the lookup only fills an empty handle.
    if (!sound) sound = GetComponent<ContentSound>();
    if (!animator) animator = GetComponent<ContentAnimator>();
}

void ABooster::Initialize() {
    ALiveContent::Initialize();
    if (ContentSound* player = sound.Get()) player->Inject(RunTimeInstance().Get());
}

void ABooster::OnKill() {
    ALiveContent::OnKill();
    // The base class's kill work runs first, while the scene object can still exist; destroying it
    // comes last.
    if (platform::GameObject* object = gameObject())
        platform::Object::Destroy(platform::Handle<platform::Object>(object));
}

void ABooster::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    // A handle field added to this class needs its own line here, or the remap passes it by.
    remap.Remap(animator);
    remap.Remap(sound);
}

void ABooster::EnterClickMode() {
    if (!RunTimeInstance()) return;
    if (platform::Handle<game::ControlAssistant> control = ControlAssistant())
        control->ChangeMode(ControlAssistant::ControlMode::Click);
}

void ABooster::ConfirmBooster(const std::string& boosterName) {
    if (!RunTimeInstance()) return;
    // Input returns to regular before the service hears of the confirmation, so whatever that call
    // starts no longer runs in click mode.
    if (platform::Handle<game::ControlAssistant> control = ControlAssistant())
        control->ChangeMode(ControlAssistant::ControlMode::Regular);
    if (platform::Handle<game::BoosterAssistant> boosters = BoosterAssistant()) boosters->BoosterConfirmed(boosterName);
}

platform::Routine ABooster::WaitForUIReady() {
    platform::Handle<game::BoosterAssistant> boosters = RunTimeInstance() ? BoosterAssistant() : nullptr;
    // The tutorial flag is read once, at the start; without a booster service the routine still
    // waits for the UI.
    if (boosters && boosters->tutorUsage) co_return;
    while (!BoosterAssistant::IsUIReady()) co_yield nullptr;
}

platform::Routine ABooster::WaitBeforeNextCheck(float seconds) {
    // A pause that converts to 0 frames still waits for 1.
    const int32_t frames = std::max(1, platform::Time::SecondsAsFixedFrames(seconds));
    for (int32_t i = 0; i < frames; ++i) co_yield platform::WaitForFixedUpdate{};
}

void ABooster::FinishUse(bool canceled) {
    if (!RunTimeInstance()) return;
    if (platform::Handle<game::BoosterAssistant> boosters = BoosterAssistant()) {
        // Clearing the mode and storing the result go together, so the service does not show a
        // finished use with an old result.
        boosters->BoosterMode.reset();
        boosters->LastBoosterWasCanceled = canceled;
    }
}

void ABooster::PlaySound(std::string_view clipName) {
    if (ContentSound* player = sound.Get()) {
        player->Play(clipName);
        return;
    }
    if (_missingSoundLogged) return;
    _missingSoundLogged = true;
    platform::Debug::LogWarning(name() + " has no sound player: its sounds are skipped.", gameObject());
}

void ABooster::EndTutorStep() {
    if (RunTimeInstance())
        if (platform::Handle<IBoardTutorials> tutorials = BoardTutorials()) tutorials->ClearActiveStep();
    // Sent even without a running board, so listeners always hear that the tutorial is hidden.
    Project::OnTutorialShow().Invoke(false);
}

void AMultipleUseBooster::ConfirmUse(const std::string& boosterName) {
    // Recorded before the service is told, so a cancel that arrives during that call no longer
    // changes the reported result.
    _canceledAtConfirmation = _canceled;
    ConfirmBooster(boosterName);
}

}  // namespace game
