/*
 * Presents a spawner grade: Initialize fills the icon, texts and the two number blocks, while the
 * window's own events drive the skeleton through rest, idle and exit. Skipping is locked on
 * enable, opened by BeginIdle once the window reports that it is shown, and locked again by the
 * first Skip or by hiding. Listeners are attached once on awake and taken off on destroy.
 */
#include "merge_ui/chain/MergeSpawnerWindow.h"

#include "core/localization/LocalizationHelper.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/mode/MergeElementChains.h"
#include "platform/log/Log.h"
#include "platform/render/Skeleton.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Shown.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {
namespace {

// Whole minutes, cut towards zero, and the minute word.
std::string Minutes(int32_t seconds) {
    // Integer division drops the rest: 119 seconds give 1 and 59 give 0.
    return std::to_string(seconds / 60) + " " + LocalizationHelper::GetStringByToken("gui/TimerMinute");
}

using platform::SetShown;

void SetText(const platform::Handle<platform::TextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// Copies the layout and settings. The listener flag, the skip lock and the tween are left at their
// defaults, so a copy wires its own button when it awakes.
MergeSpawnerWindow::MergeSpawnerWindow(const MergeSpawnerWindow& o)
    : BaseWindow(o),
      _animatons(o._animatons),
      _skeleton(o._skeleton),
      _skipButton(o._skipButton),
      spawnerIcon(o.spawnerIcon),
      spawnerName(o.spawnerName),
      spawnerLevel(o.spawnerLevel),
      _skipToSeconds(o._skipToSeconds),
      chargesInfo(o.chargesInfo),
      timerInfo(o.timerInfo) {}

void MergeSpawnerWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    // A second awake must not add the listeners again, or one click would call Skip twice.
    if (_wired) return;
    _wired = true;
    if (_skipButton) _skipButton->onClick.AddListener(platform::Bind(this, &MergeSpawnerWindow::Skip));
    OnShownAction += platform::Bind(this, &MergeSpawnerWindow::BeginIdle);
}

void MergeSpawnerWindow::OnDestroyAction() {
    // Removal passes the same object and method pair that was added on awake.
    if (_wired && _skipButton) _skipButton->onClick.RemoveListener(platform::Bind(this, &MergeSpawnerWindow::Skip));
    OnShownAction -= platform::Bind(this, &MergeSpawnerWindow::BeginIdle);
    BaseWindow::OnDestroyAction();
}

void MergeSpawnerWindow::OnEnableAction() {
    BaseWindow::OnEnableAction();
    // The show animation runs first; the idle begins when the window is shown.
    _isSkippable = false;
}

void MergeSpawnerWindow::BeginIdle() {
    // Set before the skeleton is looked at, so a window with no skeleton or no idle animation can
    // still be skipped.
    _isSkippable = true;
    if (_skeleton) {
        // The name is looked up in the skeleton data first, because the names come from the layout
        // and may not exist there. A missing idle is logged and otherwise harmless to the flow.
        const auto& data = _skeleton->skeletonDataAsset();
        if (data && data->FindAnimation(_animatons[1]))
            _skeleton->AnimationState().SetAnimation(0, _animatons[1], true);
        else
            platform::Debug::LogWarning("The new-spawner window has no idle animation \"" + _animatons[1] + "\"");
    }
    if (_tween) _tween->Kill();
    _tween = platform::Tweens::DelayedCall(_skipToSeconds, [] {});
}

// Reached from the skip button and callable from outside. Clicks before the idle begins are
// ignored, and the lock is set again at once so that a second click cannot close the window twice.
void MergeSpawnerWindow::Skip() {
    if (!_isSkippable) return;
    _isSkippable = false;
    if (_tween) {
        _tween->Kill();
        _tween = nullptr;
    }
    if (_skeleton) {
        const auto& data = _skeleton->skeletonDataAsset();
        // The exit plays once without looping. Close() follows in the same call whether or not the
        // animation was found.
        if (data && data->FindAnimation(_animatons[2])) _skeleton->AnimationState().SetAnimation(0, _animatons[2], false);
    }
    Close();
}

// Puts the window back to its starting state for the next showing: no skipping, the rest animation
// on track 0 and the skeleton in its setup pose.
void MergeSpawnerWindow::OnDisableAction() {
    BaseWindow::OnDisableAction();
    if (_tween) {
        _tween->Kill();
        _tween = nullptr;
    }
    _isSkippable = false;
    if (_skeleton) {
        const auto& data = _skeleton->skeletonDataAsset();
        if (data && data->FindAnimation(_animatons[0])) _skeleton->AnimationState().SetAnimation(0, _animatons[0], false);
        _skeleton->Skeleton().SetToSetupPose();
    }
    // Stops one fixed sound, whereas CallSound starts clips by the name it is given.
    SharedAudioCalls::StopAudio(TAudio::devils_TV);
}

void MergeSpawnerWindow::CallSound(const std::string& audio) { SharedAudioCalls::PlayAudioClip(audio); }

void MergeSpawnerWindow::Initialize(const MergeElementInfo& info) {
    AMergeContent* content = MergeElementChains::GetContent(info.Name);
    if (spawnerIcon) spawnerIcon->sprite = content ? content->GetIcon(info.Layer - 1) : nullptr;
    // The token joins name and grade without a gap: a name Foo at grade 2 ends in info_name_Foo2.
    SetText(spawnerName, LocalizationHelper::GetStringByToken(
                             platform::Format("{0}/info_name_{1}{2}", LocalizationHelper::MergePrefix, info.Name, info.Layer)));
    // Stays 0 when there is no collections manager, and the level line then shows 0.
    int32_t position = 0;
    if (CollectionsManager* collections = MergeElementChains::GetCollectionsManager()) {
        bool isLast = false;
        position = collections->GetNumberInCollection(info.Name, info.Layer, isLast);
    }
    SetText(spawnerLevel, platform::Format("{0} {1}", position, LocalizationHelper::GetStringByToken(leveltoken)));
    FillSpawnerInfo(info);
    // Runs after the texts and visibility are set, since the rebuild measures them.
    for (const ElementInfoWrapper* wrapper : {&chargesInfo, &timerInfo})
        if (wrapper->layoutRoot) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*wrapper->layoutRoot);
}

// Fills the charge and refresh blocks and compares them with the grade before. Only gains are
// shown: more charges or a shorter refresh.
void MergeSpawnerWindow::FillSpawnerInfo(const MergeElementInfo& info) {
    auto* spawner = dynamic_cast<ASpawner*>(info.Item.Get());
    SpawnerConfiguration* config = spawner ? spawner->Configuration() : nullptr;
    // The live spawner's own grade wins over the entry's; the entry's serves when the spawner is
    // absent or reports 0.
    const int32_t grade = spawner && spawner->Layer() > 0 ? spawner->Layer() : info.Layer;
    const SpawnData* data = config ? config->GetData(grade) : nullptr;
    // Covers an item that is no spawner, one without a configuration and a grade without data;
    // both blocks are hidden so that no values of an earlier showing remain.
    if (!data) {
        platform::Debug::LogWarning("The new-spawner window has no grade data of " + info.Name + std::to_string(grade));
        SetShown(chargesInfo.globalRoot, false);
        SetShown(timerInfo.globalRoot, false);
        return;
    }
    // Grade 1 has nothing to compare with, so its differences stay hidden.
    const SpawnData* previous = grade > 1 ? config->GetData(grade - 1) : nullptr;
    SetText(chargesInfo.Value, std::to_string(data->StartDropsCount));
    SetText(timerInfo.Value, Minutes(data->RefreshSeconds));
    const bool grew = previous && data->StartDropsCount > previous->StartDropsCount;
    const bool shrank = previous && data->RefreshSeconds < previous->RefreshSeconds;
    // Going from 10 charges to 12 writes (+2). The label keeps its old text when nothing grew,
    // which is why deltaRoot is hidden below.
    if (grew) SetText(chargesInfo.Delta, "(+" + std::to_string(data->StartDropsCount - previous->StartDropsCount) + ")");
    // From 3600 seconds to 2700 the difference is 900, written as 15 minutes.
    if (shrank) SetText(timerInfo.Delta, "(-" + Minutes(previous->RefreshSeconds - data->RefreshSeconds) + ")");
    SetShown(chargesInfo.deltaRoot, grew);
    SetShown(timerInfo.deltaRoot, shrank);
    SetShown(chargesInfo.globalRoot, grew || data->StartDropsCount > 0);
    // A refresh that fell from 600 to 0 still shows its block, because the drop itself is the
    // news; a value that is 0 without having shrunk hides it.
    SetShown(timerInfo.globalRoot, shrank || data->RefreshSeconds > 0);
}

void MergeSpawnerWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(_skeleton);
    remap.Remap(_skipButton);
    remap.Remap(spawnerIcon);
    remap.Remap(spawnerName);
    remap.Remap(spawnerLevel);
    // Iterates over pointers so that the members themselves are remapped, not copies of them.
    for (ElementInfoWrapper* wrapper : {&chargesInfo, &timerInfo}) {
        remap.Remap(wrapper->Value);
        remap.Remap(wrapper->Delta);
        remap.Remap(wrapper->deltaRoot);
        remap.Remap(wrapper->layoutRoot);
        remap.Remap(wrapper->globalRoot);
    }
}

}  // namespace game
