/*
 * Fills one cell of a merge chain display and reacts to clicks on it. UpdateContent stores the
 * content, its grade and the surrounding chain entries, asks the DiscoveryManager for their state,
 * and from that sets the picture, the name, the spawner marks and which button responds. It has to
 * run before a click can do anything, because both click handlers work on that stored state. A tap
 * plays a punch and then opens the information window, while collecting hands over the reward and
 * fills the cell again.
 */
#include "merge_ui/chain/MergeElementInfoItem.h"

#include "core/localization/LocalizationHelper.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge_ui/chain/CommonMergeItemInfo.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {
namespace {

using platform::SetShown;

// A null content gives false, because dynamic_cast of a null pointer yields null.
bool IsSpawnerMarked(AMergeContent* content) {
    return dynamic_cast<SimpleSpawner*>(content) || dynamic_cast<EventSpawner*>(content);
}

}  // namespace

// Takes widget references and art only. Content, grade, context entries and the wired flag keep
// their defaults, so the copy attaches its own listeners in its own Awake and must be filled by
// UpdateContent.
MergeElementInfoItem::MergeElementInfoItem(const MergeElementInfoItem& o)
    : Behaviour(o),
      _nameText(o._nameText),
      _background(o._background),
      darkBackground(o.darkBackground),
      _selection(o._selection),
      _icon(o._icon),
      _number(o._number),
      _numberObj(o._numberObj),
      _spawnerIcon(o._spawnerIcon),
      _spawnerAutoDropIcon(o._spawnerAutoDropIcon),
      _undiscoveredIcon(o._undiscoveredIcon),
      _sepiaMaterial(o._sepiaMaterial),
      _collectButton(o._collectButton),
      _button(o._button),
      _rewardSprite(o._rewardSprite),
      _separator(o._separator),
      _net(o._net),
      _collectSortingLayer(o._collectSortingLayer) {}

AMergeContent* MergeElementInfoItem::Content() const { return dynamic_cast<AMergeContent*>(_content.Get()); }

void MergeElementInfoItem::Awake() {
    // A second call would attach the listeners twice, and one click would then act twice.
    if (_wired) return;
    _wired = true;
    if (_collectButton) _collectButton->onClick.AddListener(platform::Bind(this, &MergeElementInfoItem::CollectPressed));
    if (_button) _button->onClick.AddListener(platform::Bind(this, &MergeElementInfoItem::ItemClick));
}

void MergeElementInfoItem::OnDestroy() {
    if (!_wired) return;
    if (_collectButton) _collectButton->onClick.RemoveListener(platform::Bind(this, &MergeElementInfoItem::CollectPressed));
    if (_button) _button->onClick.RemoveListener(platform::Bind(this, &MergeElementInfoItem::ItemClick));
    _collectPressSubject.OnCompleted();
}

// Cells can be filled repeatedly, so marks that are only switched on under a condition are cleared
// first. Number, highlight, separator and net are not touched here and stay as the caller left
// them.
void MergeElementInfoItem::UpdateContent(AMergeContent* content, int32_t layer, bool rewardable,
                                         const std::vector<MergeElementInfo>& contextItems) {
    _content = platform::Handle<AObject>(content);
    _contextItems = contextItems;
    _layer = layer;
    _waitAnimationComplete = true;

    ToggleName(false);
    ToggleBackground(false);
    SetShown(_spawnerAutoDropIcon, false);

    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    bool taken = false;
    // The call also fills taken, so this must come before the reads of taken below; it stays false
    // when the call is skipped.
    const bool discovered = content && discovery && discovery->IsDiscovered(content, layer, taken);
    const bool locked = content && discovery && discovery->IsLocked(content, layer);
    const bool reward = rewardable && DiscoveryManager::IsRewardable(content);

    if (_icon) {
        // A discovered, unlocked entry gets its own icon in plain colours, a locked one its own
        // icon in sepia, and others the undiscovered picture in sepia. Grades are 1-based and
        // icons 0-based: grade 3 asks for icon 2.
        _icon->material = discovered && !locked ? nullptr : _sepiaMaterial;
        _icon->sprite = (discovered || locked) && content ? content->GetIcon(layer - 1) : _undiscoveredIcon;
    }
    ToggleSpawnerIndicator(discovered && IsSpawnerMarked(content));
    if ((discovered || locked) && content) ShowName(content->name(), layer);

    if (auto* spawner = dynamic_cast<ASpawner*>(content); spawner && discovered && taken) {
        SpawnerConfiguration* config = spawner->Configuration();
        const SpawnData* data = config ? config->GetData(layer) : nullptr;
        // A template has no run-time drop state: its grade data tells.
        const bool autoDrop = spawner->IsAutoDrop() || (data && data->AutoDrop);
        // A mutation alone turns on the background; automatic dropping turns on both background
        // and icon.
        if (autoDrop || (data && SpawnerConfiguration::HasMutation(*data))) ToggleBackground(true);
        SetShown(_spawnerAutoDropIcon, autoDrop);
    }

    // For an unlocked entry the two buttons exclude each other. Discovered, rewardable and not
    // taken gives collect only; once taken, only the tap works; undiscovered gives neither.
    const bool collect = discovered && !taken && reward;
    SetShown(_collectButton, collect);
    // Must follow the icon choice above, since it replaces that sprite.
    if (collect && _icon) _icon->sprite = _rewardSprite;
    SetActiveButton(locked || (discovered && (!reward || taken)));
}

void MergeElementInfoItem::ShowName(const std::string& elementName, int32_t layer) {
    std::string text;
    if (!elementName.empty()) {
        // A chest's name carries no grade.
        AMergeContent* content = Content();
        // The grade is dropped only when the name is that of the chest held by this cell, so the
        // content must be set beforehand. Another name, say Abc at grade 2, ends in
        // info_name_Abc2.
        const bool chest = content && dynamic_cast<AChestSpawner*>(content) && content->name() == elementName;
        text = LocalizationHelper::GetStringByToken(std::string(LocalizationHelper::MergePrefix) + "/info_name_" +
                                                    elementName + (chest ? "" : std::to_string(layer)));
    }
    SetNameText(text);
}

void MergeElementInfoItem::SetNameText(const std::string& text) {
    ToggleName(true);
    if (_nameText) _nameText->SetText(text);
}

// Writes into the name label, replacing the name, and does not make a hidden label visible.
void MergeElementInfoItem::ShowNumber(int32_t number) {
    if (_nameText) _nameText->SetText(std::to_string(number));
}

void MergeElementInfoItem::ShowLevel(int32_t level) {
    if (_nameText)
        _nameText->SetText(LocalizationHelper::GetStringByToken("merge/info_header_grade", "val", std::to_string(level)));
}

// The number is also kept for the reward call, so it must be set before collecting.
void MergeElementInfoItem::SetNumber(int32_t number) {
    _numberInCollection = number;
    if (_number) _number->SetText(std::to_string(number));
}

void MergeElementInfoItem::ToggleName(bool isOn) { SetShown(_nameText, isOn); }
void MergeElementInfoItem::ToggleBackground(bool isOn) { SetShown(_background, isOn); }
void MergeElementInfoItem::ToggleSpawnerIndicator(bool isOn) { SetShown(_spawnerIcon, isOn); }
void MergeElementInfoItem::ToggleNumber(bool isOn) {
    if (_numberObj) _numberObj->SetActive(isOn);
}
void MergeElementInfoItem::ToggleHighLight(bool isOn) { SetShown(_selection, isOn); }
// The flag is inverted: true hides the separator.
void MergeElementInfoItem::ToggleSeparator(bool isOff) { SetShown(_separator, !isOff); }
void MergeElementInfoItem::ToggleNet(bool isOn) { SetShown(_net, isOn); }
void MergeElementInfoItem::ToggleSepia(bool isOn) {
    if (_icon) _icon->material = isOn ? _sepiaMaterial : nullptr;
}
void MergeElementInfoItem::SetActiveButton(bool isOn) {
    if (_button) _button->set_enabled(isOn);
}
void MergeElementInfoItem::SetDarkBackground() {
    if (_background) _background->sprite = darkBackground;
}
// Replaces the undiscovered or reward picture but leaves the material, so a sepia cell stays
// sepia.
void MergeElementInfoItem::ForceIconShow() {
    if (AMergeContent* content = Content(); _icon && content) _icon->sprite = content->GetIcon(_layer - 1);
}

// Read from the sprite itself, so it follows any icon change. The null check keeps a missing
// reward sprite from matching an empty icon.
bool MergeElementInfoItem::ShowsReward() const {
    return _icon && _rewardSprite && _icon->sprite == _rewardSprite;
}

void MergeElementInfoItem::CollectButtonClickHandler() {
    AMergeContent* content = Content();
    if (!content) return;
    // Runs before the refresh, which would overwrite the sprite passed here.
    if (DiscoveryManager* discovery = DiscoveryManager::SharedInstance())
        discovery->CollectRewardAnimated(content, _layer, _numberInCollection, _icon ? _icon->sprite : nullptr,
                                         _icon ? _icon->transform()->position() : platform::Vector3::zero(),
                                         _collectSortingLayer);
    // Passing false for rewardable hides the collect button whatever the manager reports; the
    // empty list replaces the stored context.
    UpdateContent(content, _layer, false, {});
    SharedAudioCalls::PlayAudioClip(TAudio::goal_done);
}

void MergeElementInfoItem::ItemClick() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    platform::Transform& own = *transform();
    // A second click completes the running punch before its own starts.
    platform::DOComplete(own);
    platform::Ref<platform::Tween> punch = platform::DOPunchScale(own, {0.1f, 0.1f, 0.0f}, 0.3f, 1, 1.0f);
    if (_waitAnimationComplete) {
        // The cell may be destroyed during the 0.3 second punch, so the callback holds a handle
        // and checks it instead of capturing this.
        platform::Handle<MergeElementInfoItem> self(this);
        punch->OnComplete([self] {
            if (self) self->OpenWindow();
        });
    } else {
        OpenWindow();
    }
}

void MergeElementInfoItem::OpenWindow() {
    // Read when the window opens, not at the click, so a cell refilled during the punch opens its
    // new content.
    AMergeContent* content = Content();
    if (!content) return;
    MergeElementInfo info;
    info.Item = platform::Handle<AObject>(content);
    info.Name = content->name();
    info.Layer = _layer;
    CommonMergeItemInfo::Show(info, _contextItems);
}

// Covers the widget handles. Sprites and the sepia material are left as copied, and a new widget
// handle needs a line here and in the copy constructor.
void MergeElementInfoItem::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_nameText);
    remap.Remap(_background);
    remap.Remap(_selection);
    remap.Remap(_icon);
    remap.Remap(_number);
    remap.Remap(_numberObj);
    remap.Remap(_spawnerIcon);
    remap.Remap(_spawnerAutoDropIcon);
    remap.Remap(_collectButton);
    remap.Remap(_button);
    remap.Remap(_separator);
    remap.Remap(_net);
}

}  // namespace game
