/*
 * Dresses the reward window's single payout with level-up sounds and animations. Enabling starts a
 * waiting loop and adds AnimatorEnd to the click actions, so the closing effects start from
 * Complete whether it was reached by a tap or by Hide. The button stays deaf until OnStartComplete
 * sets the flag, and hiding stops the loop.
 */
#include "activities/rewards/LevelUpWindow.h"

#include "platform/render/Animator.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void LevelUpWindow::OnEnableAction() {
    RewardWindow::OnEnableAction();
    if (platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance()) {
        ManagerAudio::Settings loop;
        loop.fadeIn = 0.5f;
        audio->PlayAudioClip(TAudio::welldone_wait_loop, loop);
    }
    const platform::Delegate<void()> animatorEnd = platform::Bind(this, &LevelUpWindow::AnimatorEnd);
    // A window enabled again before it completes still holds the earlier action; adding it twice
    // would play the closing sound twice.
    if (!OnClickToComplete.Contains(animatorEnd)) OnClickToComplete += animatorEnd;
    _isStartAnimationComplete = false;
}

void LevelUpWindow::OnShowAudio() {
    platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance();
    if (!audio) return;
    audio->PlayAudioClip(TAudio::music_welldone_win);
    audio->PlayAudioClip(TAudio::welldone_apear);
}

void LevelUpWindow::OnCompleteButton() {
    // Early taps are dropped, not remembered. Hide does not look at this flag, so closing the
    // window another way still grants.
    if (!_isStartAnimationComplete || completed) return;
    Complete();
    Close();
}

void LevelUpWindow::AnimatorEnd() {
    if (platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance())
        audio->PlayAudioClip(TAudio::welldone_disapear);
    if (_characterAnimator) _characterAnimator->SetTrigger("end");
    if (_vfxAnimator) _vfxAnimator->SetTrigger("end");
}

void LevelUpWindow::OnHideAction() {
    if (platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance())
        audio->StopAudio(TAudio::welldone_wait_loop, 0.5f);
    RewardWindow::OnHideAction();
}

void LevelUpWindow::OnRemap(platform::ObjectRemap& remap) {
    RewardWindow::OnRemap(remap);
    remap.Remap(_vfxAnimator);
    remap.Remap(_characterAnimator);
}

}  // namespace game
