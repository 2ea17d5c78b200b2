/*
 * Runs the daily reward window through two one-way steps, the claim and the payout, tracked by
 * _isClaimed and _isFinished. Enabling the window draws the days from the saved reward index and
 * the remote table. The claim button, or a first Close, starts the show: today's item moves to
 * _root, the character is triggered and the candies fly. The next Close pays the table's rewards
 * through OnGetReward, which then calls Close again to shut the window. Running tweens are kept in
 * sequences so that disabling the window can kill them.
 */
#include "activities/daily/DailyBonusWindow.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "activities/daily/DailyBonusConfig.h"
#include "activities/daily/DailyBonusPopupItem.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/CooldownComponent.h"
#include "core/data/DataTypes.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "services/time/ServerTime.h"
#include "ui/animations/BaseAnimation.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// A day's bonus is open until it is claimed: never claimed (no timer yet), or the next day's
// time has come, and no claim is on its way.
bool BonusOpen(Contexts& contexts) {
    PlayerDataContext& data = *contexts.playerData();
    if (data.hasDailyBonusClaimed() && data.dailyBonusClaimed()->claimedToday) return false;
    // A timer that is missing, carries no cooldown or still holds the default one means that no
    // claim was made yet, so the bonus is open. Otherwise server time must be strictly later than
    // the stored moment.
    PlayerDataEntity* timer = data.HasTimer("DailyBonus") ? data.GetTimer("DailyBonus") : nullptr;
    if (!timer || !timer->hasCooldown() || !timer->cooldown()->value || timer->cooldown()->IsDefault()) return true;
    return ServerTime::Now() > timer->cooldown()->value->DateTime();
}

// Null when no table of this type is loaded; SetCounterText and OnGetReward both test for that
// before they look up a day.
platform::Ref<DailuBonusConfigData> Table() {
    platform::Ref<DailuBonusConfigData> table;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::DailyBonus, table)) return nullptr;
    return table;
}

void Sound(TAudio audio) {
    if (platform::Handle<ManagerAudio> manager = ManagerAudio::SharedInstance()) manager->PlayAudioClip(audio);
}

}  // namespace

std::string DailyBonusWindow::CandySound(size_t i) {
    // The sounds run from candies_1 to candies_6: the first candy lands silently.
    if (i == 0) return "";
    // Candy 3 gives candies_3, while candy 9 is capped at candies_6.
    return "candies_" + std::to_string(std::min<size_t>(i, 6));
}

void DailyBonusWindow::OnEnableAction() {
    BaseWindow::OnEnableAction();
    if (!_contexts) _contexts = Contexts::sharedInstance();
    // The window can be enabled more than once; _listening keeps the click handler from being
    // added a second time. A missing button leaves the flag unset, so a later enable tries again.
    if (!_listening && _claimButton) {
        _listening = true;
        _claimButton->onClick.AddListener(platform::Bind(this, &DailyBonusWindow::OnClaimClicked));
    }
    Initialize();
    Sound(TAudio::music_daily_bonus_win);
}

void DailyBonusWindow::OnDisableAction() {
    // Killed before the base class finishes disabling, so that no tween goes on moving the items
    // or candies of a disabled window.
    for (const platform::Ref<platform::Sequence>& sequence : sequences)
        if (sequence) sequence->Kill();
    sequences.clear();
    BaseWindow::OnDisableAction();
}

void DailyBonusWindow::Initialize() {
    PlayerDataContext* data = _contexts ? _contexts->playerData() : nullptr;
    // Without a saved index the cycle starts at the first day, index 0.
    _rewardIndex = data && data->hasDailyBonusIndex() ? data->dailyBonusIndex()->rewardIndex : 0;
    for (size_t n = 0; n < _dailyBonusItems.size(); ++n) {
        if (!_dailyBonusItems[n]) continue;
        DailyBonusPopupItem& item = *_dailyBonusItems[n];
        const int i = static_cast<int>(n);
        std::string title;
        // With _rewardIndex 2, items 0 and 1 are Opened and numbered 1 and 2, item 2 is today,
        // item 3 is tomorrow, and items 4 to 6 are Closed and numbered 5 to 7.
        if (i == _rewardIndex) {
            title = LocalizationHelper::GetStringByToken("gui/DailyLogin_Today");
            item.SetStatus(DailyBonusItemStatus::NeedOpen);
            // Runs after SetStatus so that the slots beyond the day's rewards end up hidden
            // whatever the new status showed.
            SetCounterText(item, i);
        } else if (i == _rewardIndex + 1) {
            title = LocalizationHelper::GetStringByToken("gui/DailyLogin_Tomorrow");
            item.SetStatus(DailyBonusItemStatus::Closed);
        } else {
            title = LocalizationHelper::GetStringByToken("gui/DailyLogin_ItemTitle") + " " + std::to_string(i + 1);
            item.SetStatus(i < _rewardIndex ? DailyBonusItemStatus::Opened : DailyBonusItemStatus::Closed);
            SetCounterText(item, i);
        }
        if (item.Title) item.Title->set_text(title);
    }
}

void DailyBonusWindow::SetCounterText(DailyBonusPopupItem& item, int index) {
    platform::Ref<DailuBonusConfigData> table = Table();
    if (!table) return;
    const ResourceList* day = table->Day(index);
    // A day the table lacks counts as zero rewards, which hides every slot of the item. With two
    // rewards and three slots, the third slot's picture and text are hidden.
    const size_t rewards = day ? day->elements.size() : 0;
    for (size_t j = 0; j < item.Items.size(); ++j) {
        const DailyItem& slot = item.Items[j];
        const bool used = j < rewards;
        // A used slot's picture shows as its day's status says.
        if (slot.ImageComponent) {
            if (!used) slot.ImageComponent->gameObject()->SetActive(false);
            if (used) slot.ImageComponent->sprite = ContextsResources::ResourceIcon(_contexts.get(), day->elements[j]);
        }
        if (slot.TextComponent) {
            slot.TextComponent->gameObject()->SetActive(used);
            if (used) slot.TextComponent->set_text(Resource::GetResourceCountText(day->elements[j]));
        }
    }
}

void DailyBonusWindow::OnClaimClicked() {
    if (_isClaimed) return;
    Sound(TAudio::daily_choose);
    // Set before the show starts, so that a second click cannot begin it again and the next Close
    // goes on to the payout.
    _isClaimed = true;
    // An index outside the item list gives an empty handle: nothing moves, but the character, the
    // sounds and the candies still run.
    platform::Handle<DailyBonusPopupItem> today =
        _rewardIndex >= 0 && _rewardIndex < static_cast<int>(_dailyBonusItems.size())
            ? _dailyBonusItems[static_cast<size_t>(_rewardIndex)]
            : platform::Handle<DailyBonusPopupItem>{};
    if (today) {
        platform::Transform* place = today->transform();
        // The new parent has to be set before the tween: an anchored position counts from the
        // parent, so zero means the middle of the show only under _root. Passing true keeps the
        // world position, so the item glides from its place instead of jumping.
        if (_root) place->SetParent(_root.Get(), true);
        if (auto* rect = dynamic_cast<platform::RectTransform*>(place)) {
            auto move = platform::Tweens::NewSequence();
            move->Append(platform::DOAnchorPos(*rect, platform::Vector2::zero(), 1.f));
            // The opening waits for the end of the one-second move. The handle is tested again
            // because the item may be gone by then.
            move->AppendCallback([today] {
                if (today) today->SetStatus(DailyBonusItemStatus::OpenAnimation);
            });
            sequences.push_back(move);
        } else {
            today->SetStatus(DailyBonusItemStatus::OpenAnimation);
        }
    }
    // Today's animator is left running, since its opening is still to come.
    for (const platform::Handle<DailyBonusPopupItem>& item : _dailyBonusItems)
        if (item && item != today && item->animator) item->animator->set_enabled(false);
    if (_animation) _animation->Play("activate", {});
    if (_character) _character->SetTrigger("activate");
    Sound(TAudio::dragon_daily_bonus_eat);
    FlyCandies();
}

void DailyBonusWindow::FlyCandies() {
    // The first candy is required because its position shapes the path of the others; later gaps
    // in the list are merely skipped.
    if (_candies.empty() || !_candiesTarget || !_candies[0]) return;
    const platform::Vector3 target = _candiesTarget->position();
    const platform::Vector3 first = _candies[0]->transform()->position();
    // One way point for the whole row: halfway to the target sideways, at the first candy's
    // height. From (0, 0) to (4, 6) it is (2, 0), so the flight starts out flat and climbs in its
    // second half.
    const platform::Vector3 middle{(target.x + first.x) / 2.f, first.y, first.z};
    const float half = _flyTime / 2.f;
    for (size_t i = 0; i < _candies.size(); ++i) {
        const platform::Handle<platform::Image> candy = _candies[i];
        if (!candy) continue;
        platform::Transform& place = *candy->transform();
        const float delay = CandyDelay(i);
        const std::string sound = CandySound(i);

        platform::Ref<platform::Tween> path =
            platform::DOPath(place, {middle, target}, _flyTime, platform::PathType::CatmullRom);
        path->SetEase(platform::Ease::InOutSine);
        // A turn of 330 degrees needs FastBeyond360; the shortest way to that angle would be 30
        // degrees backwards.
        platform::Ref<platform::Tween> turn = platform::DOLocalRotate(
            place, place.localEulerAngles() + platform::Vector3{0.f, 0.f, 330.f}, _flyTime,
            platform::RotateMode::FastBeyond360);
        turn->SetEase(platform::Ease::InOutSine);
        platform::Ref<platform::Tween> grow = platform::DOScale(place, 1.2f, half);
        platform::Ref<platform::Tween> shrink = platform::DOScale(place, 0.8f, half);
        shrink->SetEase(platform::Ease::InQuad);
        // The shrink ends together with the path, so its end serves as the landing: the sound
        // plays and the candy disappears.
        shrink->OnComplete([candy, sound] {
            if (!sound.empty())
                if (platform::Handle<ManagerAudio> manager = ManagerAudio::SharedInstance())
                    manager->PlayAudioClip(std::string_view(sound));
            if (candy) candy->gameObject()->SetActive(false);
        });

        platform::Ref<platform::Sequence> sequence = platform::Tweens::NewSequence();
        sequence->AppendInterval(delay);
        sequence->AppendCallback([candy] {
            if (candy) candy->gameObject()->SetActive(true);
        });
        sequence->Append(path);
        sequence->Join(turn);
        sequence->Join(grow);
        // Insert counts from the start of the sequence, hence delay + half. With the default times
        // candy 2 waits 1.3 s, grows until 1.8 s and shrinks until 2.3 s, when its path ends too.
        sequence->Insert(delay + half, shrink);
        sequences.push_back(sequence);
    }
}

void DailyBonusWindow::OnGetReward() {
    if (_isFinished) return;
    platform::Ref<DailuBonusConfigData> table = Table();
    if (!table) return;
    // Has to be set before the calls to Close below; with it still false, Close would come
    // straight back here.
    _isFinished = true;
    Contexts* contexts = _contexts.get();
    // A second window for a day already claimed (one more request shown once the first window
    // closed) pays nothing: it only closes.
    if (contexts && contexts->playerData() && !BonusOpen(*contexts)) {
        platform::Debug::LogWarning("DailyBonusWindow: day " + std::to_string(_rewardIndex + 1) +
                                    " was claimed already; this window pays nothing");
        Close();
        return;
    }
    const ResourceList* day = table->Day(_rewardIndex);
    // Shared by the copies of the callback handed to the rewards; a bool captured by value would
    // be separate in each copy.
    auto claimed = std::make_shared<bool>(false);
    auto arrived = [contexts, claimed] {
        if (!contexts || !contexts->playerData()) return;
        PlayerDataContext& data = *contexts->playerData();
        // Three rewards give three saves but a single claim mark, since the flag stops the later
        // arrivals below.
        data.Save(DataTypes::Merge | DataTypes::Resources);
        if (*claimed) return;
        *claimed = true;
        data.ReplaceDailyBonusClaimed(true);
    };
    if (!day || day->elements.empty()) {
        // A day without rewards still moves the cycle on, or the window would come back for ever.
        platform::Debug::LogWarning("DailyBonusWindow: day " + std::to_string(_rewardIndex + 1) +
                                    " of the daily bonus table has no rewards");
        arrived();
    } else if (contexts) {
        const DailyBonusPopupItem* today =
            _rewardIndex >= 0 && _rewardIndex < static_cast<int>(_dailyBonusItems.size())
                ? _dailyBonusItems[static_cast<size_t>(_rewardIndex)].Get()
                : nullptr;
        for (size_t j = 0; j < day->elements.size(); ++j) {
            // A reward without a matching slot picture starts from the empty target, such as the
            // third reward of an item with two slots.
            ResourceCollectTarget start = ResourceCollectTarget::Empty();
            if (today && j < today->Items.size() && today->Items[j].ImageComponent)
                start = ResourceCollectTargetExtensions::GetResourceCollectTargetData(
                    *today->Items[j].ImageComponent->transform());
            // The reason carries the zero-based index, so the first day is "0" here while the log
            // messages call it day 1.
            const ResourceInfoChange reason(ResourceInfoCategory::DailyReward, std::to_string(_rewardIndex));
            // What cannot be granted makes no fly-in; it counts as arrived.
            if (!ContextsResources::AddAnimatedResource(*contexts, day->elements[j], reason, start, arrived)) arrived();
        }
    }
    // Ends the eating sound that OnClaimClicked started, in case it is still playing.
    if (platform::Handle<ManagerAudio> manager = ManagerAudio::SharedInstance())
        manager->StopAudio(TAudio::dragon_daily_bonus_eat);
    Close();
}

// The first call claims and leaves the window open. The next reaches OnGetReward, which, given a
// table, sets _isFinished and calls back in here, so paying and closing happen within that one
// call.
void DailyBonusWindow::Close() {
    if (!_isClaimed) {
        OnClaimClicked();
        return;
    }
    if (_isFinished) {
        BaseWindow::Close();
        return;
    }
    OnGetReward();
}

// Each handle field of this class is passed on here, so a new handle field needs its own line.
void DailyBonusWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    for (auto& item : _dailyBonusItems) remap.Remap(item);
    remap.Remap(_claimButton);
    remap.Remap(_root);
    remap.Remap(_animation);
    for (auto& candy : _candies) remap.Remap(candy);
    remap.Remap(_candiesTarget);
    remap.Remap(_character);
}

}  // namespace game
