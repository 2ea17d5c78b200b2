/*
 * Runs a bubble from the moment it takes an item until its destroy effect ends. The held record
 * stores an absolute deadline, so the same record serves for saving and for the check made against
 * the clock on each uncovered update. Bursting and expiring drop nothing themselves: they fill or
 * clear _contentToDrop and then hit the bubble, and PrepareDestroyEffect does the drop from that
 * field. The field therefore has to be settled before HitSelf is called.
 */
#include "merge/contents/Bubbles.h"

#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/contents/effects/ParticleEffect.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/rule/MergeContentMover.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

// A tick is 100 ns, so a lifetime of 60 s adds 600,000,000 to the deadline.
constexpr int64_t TicksPerSecond = 10'000'000;

}  // namespace

void ABubble::OnRemap(platform::ObjectRemap& remap) {
    AMergeContent::OnRemap(remap);
    remap.Remap(_elementRend);
    remap.Remap(_bubbleRend);
    remap.Remap(_timer);
    remap.Remap(_cooldown);
}

// The bubble's own picture for every layer; the held item's picture comes from ContentIcon.
platform::Ref<platform::Sprite> ABubble::GetIcon(int32_t layerIndex) {
    (void)layerIndex;
    return _bubbleRend ? _bubbleRend->sprite : nullptr;
}

platform::Handle<platform::SpriteRenderer> ABubble::GetMainRenderer() {
    return _bubbleRend;
}

platform::Ref<platform::Sprite> ABubble::ContentIcon() const {
    return _elementRend ? _elementRend->sprite : nullptr;
}

// Grades count from 1 and the price index from 0, so grade 3 asks for GetBurstPrice(2). A null
// template or one without a configuration gives a price of 0.
void ABubble::UpdateBurstPrice(AMergeContent* elementTemplate, int32_t grade) {
    MergeContentConfiguration* config = elementTemplate ? elementTemplate->Configuration() : nullptr;
    _price = config ? config->GetBurstPrice(grade - 1) : 0;
}

// Derives only what is shown and charged; _data and its deadline stay untouched, so it can be
// repeated for a record that is already running. For an unknown name the lifetime is still set,
// while price and picture are cleared.
void ABubble::UpdateContentParams(const std::string& contentName, int32_t grade, int32_t lifetimeSeconds) {
    if (IsOutOfSession()) return;
    _livetimeSeconds = lifetimeSeconds;
    auto pool = Content();
    AMergeContent* prefab = pool ? pool->GetPrefab<AMergeContent>(contentName) : nullptr;
    if (!prefab) {
        platform::Debug::LogError(
            Utils::FormatText("{0}: it holds \"{1}\", which is no merge item; it shows nothing.", name(), contentName),
            gameObject());
        _price = 0;
        if (_elementRend) _elementRend->sprite = nullptr;
        return;
    }
    // Virtual: a ResourceBubble ends up with a price of 0 here.
    UpdateBurstPrice(prefab, grade);
    if (_elementRend) _elementRend->sprite = prefab->GetIcon(grade - 1);
}

void ABubble::HoldContent(const std::string& contentName, int32_t grade, int32_t lifetimeSeconds) {
    UpdateContentParams(contentName, grade, lifetimeSeconds);
    ContentData data;
    data.Name = contentName;
    data.Index = grade;
    // The cast widens before the multiplication: 300 s is already 3,000,000,000 ticks, more than
    // 32 bits hold.
    data.Time = platform::DateTime::Now().Ticks() + static_cast<int64_t>(lifetimeSeconds) * TicksPerSecond;
    // The full lifetime is saved beside the deadline because the deadline alone cannot tell a
    // restored bubble which share has elapsed.
    data.Count = lifetimeSeconds;
    _data = std::move(data);
    // A pooled bubble that once expired holds a new, running item now.
    _isExpired = false;
}

void ABubble::HitSelf() {
    Hit(HitReason::Reaction, true, true);
}

// Copies the record rather than moving it, so the bubble still reports its item while the burst
// plays. Without data nothing is released and the bubble just ends.
void ABubble::Burst() {
    _contentToDrop = _data;
    HitSelf();
}

// A restored record keeps its old deadline, so time spent away counts. If it has passed meanwhile,
// the bubble expires in UpdateState once it is uncovered.
void ABubble::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    (void)slot;
    if (info && info->HasParameter(DataKey)) {
        const std::string& text = info->Item(DataKey)->Text;
        try {
            _data = platform::JsonUtility::FromJson<ContentData>(text);
        } catch (const platform::Exception& e) {
            platform::Debug::LogError(
                Utils::FormatText("{0}: its saved \"bubble\" is not readable ({1}); it holds nothing.", name(),
                                  e.Message()),
                gameObject());
            // A failed parse throws before the assignment, so a record from earlier use would
            // otherwise remain.
            _data.reset();
        }
        if (_data) UpdateContentParams(_data->Name, _data->Index, _data->Count);
    }
    Project::ContentLayerChanged().Invoke(this);
}

void ABubble::Initialize() {
    AMergeContent::Initialize();
    if (!_data) return;
    // A reused bubble had both renderers switched off by its last destroy effect.
    if (_elementRend) _elementRend->set_enabled(true);
    if (_bubbleRend) _bubbleRend->set_enabled(true);
    // OnKill zeroes lifetime and price but leaves _data, so both are derived again from the
    // record.
    UpdateContentParams(_data->Name, _data->Index, _data->Count);
}

void ABubble::SaveActualDataTo(SlotContent& data) {
    if (_data) data.Item(DataKey)->Text = platform::JsonUtility::ToJson(*_data);
}

void ABubble::Discolorize(bool isOn) {
    if (IsDiscolorized() == isOn) return;
    AMergeContent::Discolorize(isOn);
    if (_timer) _timer->SetActive(!isOn);
}

void ABubble::Update() {
    AMergeContent::Update();
    // Stopping here while the bubble is being destroyed keeps the countdown from expiring it in
    // the middle of its burst.
    if (!Slot() || IsDestroying() || IsPreparing()) return;
    const bool moving = Mover() && Mover()->IsMoving();
    if (_timer) _timer->SetActive(!IsDiscolorized() && !moving && !IsUnderCover());
    UpdateState();
}

void ABubble::UpdateState() {
    _isUnderCover = IsUnderCover();
    if (_isUnderCover) {
        // The lifetime runs on under a cover, but the bubble does not expire there.
        if (_timer) _timer->SetActive(false);
        return;
    }
    if (!_data) return;
    const int64_t left = _data->Time - platform::DateTime::Now().Ticks();
    if (left > 0) {
        // The lifetime is the divisor below, so zero must not get through. With 15 s left of 60 s
        // the fill is 1 - 15 / 60 = 0.75.
        if (_cooldown && _livetimeSeconds > 0) {
            const double remaining = static_cast<double>(left) / static_cast<double>(TicksPerSecond);
            _cooldown->set_fillAmount(static_cast<float>(1.0 - remaining / _livetimeSeconds));
        }
        return;
    }
    // _isExpired, set by the base OnExpire, makes expiry happen once although this runs on every
    // update. A non-expirable bubble simply stays after its deadline.
    if (!_isNonExpirable && !_isExpired) OnExpire();
}

platform::Routine ABubble::PrepareDestroyEffect() {
    if (auto effects = EffectManager()) effects->PlayEffect<BubbleBurstEffect>(Position(), ItemColor::Unknown);
    Project::SoundCall().Invoke("goal");
    co_yield WaitForSecondsAsFixedFrames(_burstDelay);

    if (_bubbleRend) _bubbleRend->set_enabled(false);
    // With nothing to release, both the drop and the second delay are skipped.
    if (_contentToDrop && !_contentToDrop->Name.empty()) {
        game::Slot* slot = Slot();
        SessionInfo* session = Current();
        MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
        auto pool = Content();
        AMergeContent* prefab = pool ? pool->GetPrefab<AMergeContent>(_contentToDrop->Name) : nullptr;
        // The bubble leaves the slot first so that the released item can take its place; the local
        // pointer keeps the slot reachable afterwards.
        if (slot) slot->DetachContent(this);
        if (!prefab)
            platform::Debug::LogError(Utils::FormatText("{0}: it cannot release \"{1}\", which is no merge item.",
                                                        name(), _contentToDrop->Name),
                                      gameObject());
        if (slot && rule && prefab)
            if (AMergeContent* dropped = rule->DropItem(prefab, _contentToDrop->Index, Position(), slot))
                dropped->SetBubbleBurstTime();
        co_yield WaitForSecondsAsFixedFrames(_dropDelay);
    }

    if (_elementRend) _elementRend->set_enabled(false);
    co_yield AMergeContent::PrepareDestroyEffect();
}

// Clearing _contentToDrop keeps a reused bubble from releasing the item of its previous life.
void ABubble::OnKill() {
    _contentToDrop.reset();
    _livetimeSeconds = 0;
    _price = 0;
    AMergeContent::OnKill();
}

void StandartBubble::SetContent(const std::string& contentName, int32_t grade, int32_t lifetimeSeconds) {
    HoldContent(contentName, grade, lifetimeSeconds);
}

// The coin replaces the held item as what is released. Time and Count stay unset because the
// release reads only Name and Index.
void StandartBubble::OnExpire() {
    ABubble::OnExpire();
    ContentData coin;
    coin.Name = std::string(ExpiredDropName);
    coin.Index = 1;
    _contentToDrop = std::move(coin);
    HitSelf();
}

void ResourceBubble::SetContent(const std::string& contentName, int32_t grade, int32_t lifetimeSeconds) {
    (void)contentName, (void)grade;
    std::string resource;
    int32_t resourceGrade = 0;
    if (!GetResource(resource, resourceGrade)) {
        // An empty bubble would lie on the board for good.
        platform::Debug::LogError(name() + ": no resource was drawn; the bubble vanishes.", gameObject());
        HitSelf();
        return;
    }
    SetDrawnContent(resource, resourceGrade, lifetimeSeconds);
}

void ResourceBubble::SetDrawnContent(const std::string& resourceName, int32_t grade, int32_t lifetimeSeconds) {
    HoldContent(resourceName, grade, lifetimeSeconds);
}

void ResourceBubble::UpdateBurstPrice(AMergeContent* elementTemplate, int32_t grade) {
    (void)elementTemplate, (void)grade;
    ABubble::UpdateBurstPrice(nullptr, 0);
}

void ResourceBubble::OnExpire() {
    ABubble::OnExpire();
    _contentToDrop.reset();
    HitSelf();
}

bool ResourceBubble::GetResource(std::string& name, int32_t& grade) {
    name.clear();
    grade = 0;
    if (_resourcePribabilities.empty()) {
        platform::Debug::LogError(this->name() + ": its resource table is empty.", gameObject());
        return false;
    }
    // A zero in the first entry marks a table not yet normalised; the ranges are then kept in the
    // table for later draws.
    if (_resourcePribabilities.front().NormalizedValue == 0.0f) {
        float sum = 0.0f;
        for (const ElementProbabilityData& entry : _resourcePribabilities) sum += entry.Probability;
        // Avoids dividing by zero. If all weights are 0, every range is empty and the draw fails.
        if (sum < 0.01f) sum = 1.0f;
        float lower = 0.0f;
        for (ElementProbabilityData& entry : _resourcePribabilities) {
            entry.NormalizedValue = entry.Probability / sum;
            entry.MinNormalizedValue = lower;
            lower += entry.NormalizedValue;
            entry.MaxNormalizedValue = lower;
        }
    }
    const float value = ConsequentRandom::Value();
    for (const ElementProbabilityData& entry : _resourcePribabilities) {
        // Ranges exclude their lower bound and include the upper one. Weights 1 and 3 give 0 to
        // 0.25 and 0.25 to 1, so 0.25 picks the first entry, and a value of exactly 0 picks none.
        if (entry.MinNormalizedValue < value && value <= entry.MaxNormalizedValue) {
            name = entry.Name;
            grade = entry.Count + 1;
            return true;
        }
    }
    return false;
}

}  // namespace game
