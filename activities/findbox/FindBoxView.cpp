/*
 * Drives one box in the scene through its saved status: NotFound until the target character
 * touches it, Found until a tap, StartedTimer while minions search, ReachedReward at the end. A
 * box whose variant needs no minions skips the search and goes from the tap straight to the
 * reward, and a cancelled search falls back to Found. The search timer is looked up by an ID made
 * from the point's name, so the indicator, the task window, the boost price and the minions'
 * cooldowns all refer to the same timer. SetData must run first, because it supplies the box,
 * point, variant and contexts that the rest relies on. Callbacks that can outlive the view hold a
 * handle and check it before use.
 */
#include "activities/findbox/FindBoxView.h"

#include <cmath>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/findbox/FindBoxSystem.h"
#include "core/Contexts.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticAction.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterEntity.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "core/ui/UIServices.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/time/TimeSpan.h"
#include "services/time/ServerTime.h"
#include "ui/config/ObjectView.h"
#include "ui/indicators/IndicatorView.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterNavigationSystem.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/MetaParameters.h"
#include "world/objects/SortingComparator.h"
#include "world/reactions/CharacterFlyEffect.h"
#include "world/reactions/ReactionsManager.h"
#include "world/reactions/SequencerReaction.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

using CharState = Meta::Characters::State;

// Unlocks saving when the last holder lets go: the reward's completion, its drop, or the builder
// destroyed with neither.
struct SaveLockClaim {
    // Weak, so a claim still held by a reward window does not keep the contexts alive. If they are
    // already gone there is nothing left to unlock.
    platform::WeakRef<Contexts> contexts;
    ~SaveLockClaim() {
        if (platform::Ref<Contexts> root = contexts.lock()) root->playerData()->UnlockSave(nullptr);
    }
};

// The handle is taken by value so that it lives in the coroutine across the yield. It is checked
// again afterwards because the object may be destroyed during that frame.
platform::Routine HideNextFrame(platform::Handle<platform::GameObject> hidden) {
    co_yield nullptr;
    if (hidden) hidden->SetActive(false);
}

// The place minions are sent back to after a search, read from the dialogue system's Lua variable.
// Without a dialogue manager the result is an empty string.
std::string MignonLocation() {
    if (!platform::dialogue::DialogueManager::HasInstance()) return {};
    return platform::dialogue::DialogueManager::Instance().lua().GetVariable("MignonLocation").asString();
}

std::string ActiveLocation(Contexts& contexts) {
    PlayerDataContext& data = *contexts.playerData();
    return data.hasActiveLocation() ? data.activeLocation()->value : std::string();
}

}  // namespace

// Contexts handed over earlier through SetContexts are kept; the shared instance is only the
// fallback.
void AFindBoxView::SetData(platform::Ref<BoxTrackableData> box, const BoxPoint& point, platform::Ref<BoxVariant> variant) {
    (void)variant;
    boxData = std::move(box);
    boxPoint = point;
    if (!_contexts) _contexts = Contexts::sharedInstance();
}

// Points are matched by name, not by position. Without a config no point counts as the tutorial
// one.
bool AFindBoxView::IsTutorialPoint() const { return _config && boxPoint.Name == _config->TutorialPoint().Name; }

// The variant, indicator, timer, reward flag and save lock are left at their defaults, and the
// base copy drops the box, contexts and config too. A copy therefore needs its own SetData before
// it can react to anything, and it never shares a save lock with its source.
FindBoxView::FindBoxView(const FindBoxView& o)
    : AFindBoxView(o),
      _renderers(o._renderers),
      _animator(o._animator),
      _view(o._view),
      _tutorial(o._tutorial),
      _sorting(o._sorting),
      _pointsForWorkers(o._pointsForWorkers),
      _targetCharacterName(o._targetCharacterName),
      _objectNotFound(o._objectNotFound) {}

// Each designer field that is a handle has to be listed here, so a new handle field needs a line
// as well. The worker points and the target character's name are plain values with nothing to
// remap.
void FindBoxView::OnRemap(platform::ObjectRemap& remap) {
    AFindBoxView::OnRemap(remap);
    for (auto& renderer : _renderers) remap.Remap(renderer);
    remap.Remap(_animator);
    remap.Remap(_view);
    remap.Remap(_tutorial);
    remap.Remap(_sorting);
    remap.Remap(_objectNotFound);
}

// True while the saved find-box data exists and its first box is not completed. With no saved data
// the answer is false, so the tutorial restrictions do not apply.
bool FindBoxView::InTutorialPhase() const {
    const TrackableConfig* saved = _contexts ? TrackableConfig::Saved(*_contexts) : nullptr;
    return saved && saved->FindBox && !saved->FindBox->IsFirstCompleted;
}

// Depends on boxPoint, so it is meaningful only after SetData. Starting, boosting, cancelling and
// finishing must all go through this ID to reach the same timer.
std::string FindBoxView::TimerID() const { return FindBoxSystem::TimerOpeningID(boxPoint.Name); }

IndicatorView* FindBoxView::Indicator() const { return _indicator.Get(); }

void FindBoxView::SetData(platform::Ref<BoxTrackableData> box, const BoxPoint& point, platform::Ref<BoxVariant> variant) {
    // The base call comes first because it fills boxData and _contexts, which the rest of this
    // method reads.
    AFindBoxView::SetData(std::move(box), point, variant);
    _variant = std::move(variant);
    // The template's hit area answers taps through the location's camera.
    if (platform::Handle<platform::Canvas> hitArea = gameObject()->GetComponentInChildren<platform::Canvas>(true);
        hitArea && !hitArea->worldCamera && _contexts && _contexts->input()->hasCamera())
        hitArea->worldCamera = _contexts->input()->camera()->value;
    if (!boxData) return;
    SetActive(boxData->Status != BoxTrackableStatus::NotFound);
    // A search was already running when this view was set up, so its marker and workers are
    // restored without starting a new timer. The indicator is made first because StartWork hands
    // it to the minions.
    if (boxData->Status == BoxTrackableStatus::StartedTimer) {
        CreateIndicator();
        StartWork();
    }
}

void FindBoxView::SetActive(bool found) {
    if (!found) {
        if (_objectNotFound) _objectNotFound->SetActive(true);
        if (_view) _view->SetActive(false);
        return;
    }
    if (_view) _view->SetActive(true);
    // The hidden object goes a frame later so that the box never blinks out.
    if (_objectNotFound) {
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StartCoroutine(HideNextFrame(_objectNotFound));
        else _objectNotFound->SetActive(false);
    }
    // The point's order is added to each renderer's own, which keeps the layers inside the box in
    // sequence: renderers at 0 and 2 with a point order of 10 become 10 and 12. Since it adds,
    // another call with true on the same view would raise them again.
    for (const auto& renderer : _renderers)
        if (renderer) renderer->sortingOrder += boxPoint.SortingOrder;
    if (_sorting) {
        // The comparator gets the orders just above and just below the box: a point order of 10
        // gives 11 and 9.
        _sorting->sortingOrderUpper = boxPoint.SortingOrder + 1;
        _sorting->sortingOrderLower = boxPoint.SortingOrder - 1;
    }
}

void FindBoxView::CreateIndicator() {
    // An existing indicator is kept, so repeated calls do not stack markers. KillIndicator clears
    // the handle, which lets a cancelled box get a new one.
    if (_indicator || !_contexts || !_variant) return;
    platform::Vector3 position = gameObject()->transform()->position();
    position.y += 0.5f;
    platform::Handle<platform::GameObject> object = _contexts->gameUI()->CreateIndicator(IndicatorType::FindBox, position);
    if (!object) return;
    platform::Handle<IFindBoxIndicator> timer = object->GetComponent<IFindBoxIndicator>();
    // The component is found by its timer interface but must also be an IndicatorView, since the
    // view uses both sides of it. The cast yields null for a missing component as well, so one
    // check covers both cases.
    auto* marker = dynamic_cast<IndicatorView*>(timer.Get());
    if (!marker) return;
    _indicator = platform::Handle<IndicatorView>(marker);
    _timer = timer;
    _timer->SetView(platform::Handle<IFindBoxView>(this));
    _indicator->ShowAnimation();
    // The variant's full duration is passed even when a running search is restored; the timer ID
    // is what links the marker to the saved timer.
    _timer->StartTimer(TimerID(), platform::TimeSpan::FromHours(_variant->Hours()));
}

void FindBoxView::KillIndicator() {
    if (IndicatorView* indicator = _indicator.Get()) indicator->Kill();
    _indicator = nullptr;
    _timer = nullptr;
}

void FindBoxView::OnFound(const platform::GameObject& toucher) {
    // During the tutorial phase only the box at the tutorial point can be found; afterwards any
    // box can.
    if (!boxData || !(IsTutorialPoint() || !InTutorialPhase())) return;
    // The status check makes later touches harmless: once found, the box ignores the character
    // walking through it again.
    if (boxData->Status != BoxTrackableStatus::NotFound || toucher.name() != _targetCharacterName) return;
    Found();
}

void FindBoxView::Found() {
    SetActive(true);
    SharedAudioCalls::PlayAudioClip(TAudio::book_destr);
    if (_animator) _animator->SetBool("appear", true);
    // The status is stored and saved before the character's reaction, so the find counts even when
    // the scene or a blocking condition rules the reaction out.
    boxData->Status = BoxTrackableStatus::Found;
    _contexts->playerData()->Save(DataTypes::Events);
    if (!ActivitiesHelper::HasBlockedConditions() && ActivitiesHelper::IsMetaScene()) {
        if (CharacterEntity* player = _contexts->character()->GetPlayer()) {
            // A player without a view is treated as standing at the origin, so the turn then uses
            // the box's own position as its direction.
            const platform::Vector3 from =
                player->hasView() && player->view()->view ? player->view()->view->transform()->position() : platform::Vector3();
            CharacterHelper::RotateCharacter(player, gameObject()->transform()->position() - from, 0.3f);
            MetaParameters* parameters = MetaParameters::Current();
            if (parameters && parameters->Reactions)
                if (platform::Ref<SequencerReaction> reaction = parameters->Reactions->GetFindBoxReaction())
                    player->ReplaceReaction(reaction);
        }
    }
    if (InTutorialPhase() && _tutorial) _tutorial->SetActive(true);
}

void FindBoxView::OnClick() {
    // Only a found box answers a tap. While the search runs the task window is reached another
    // way, and OnOpenWindow then shows it in its boost form.
    if (!boxData || !_variant || boxData->Status != BoxTrackableStatus::Found) return;
    // The tutorial box stays tappable even while other conditions block the activity.
    if (ActivitiesHelper::HasBlockedConditions() && !IsTutorialPoint()) return;
    if (InTutorialPhase() && _tutorial) _tutorial->SetActive(false);
    // No minions are needed, so there is no timer and no task window: the reward starts at once.
    if (_variant->Mignons() <= 0) {
        RecieveReward();
        return;
    }
    IWindowsController* windows =
        _contexts->gameUI()->hasWindowsController() ? ContextsFlags::Windows(*_contexts) : nullptr;
    if (!windows) return;
    // The window may report back after the box is destroyed, so the callback holds a handle
    // instead of a raw pointer.
    const platform::Handle<FindBoxView> self(this);
    windows->Show(
        WindowType::TaskWindow,
        [self](IWindow* window) {
            auto* taskWindow = dynamic_cast<IFindBoxTaskWindow*>(window);
            if (FindBoxView* view = self.Get(); view && taskWindow) view->OnOpenWindow(*taskWindow);
        },
        WindowSource::Default);
}

void FindBoxView::OnOpenWindow(IFindBoxTaskWindow& window) {
    _taskWindow = platform::Handle<IFindBoxTaskWindow>(&window);
    FindBoxTask task;
    // One window serves two purposes. Before the search it lists the minions required, for example
    // a single condition of 2 for a variant with 2 minions; during the search it lists the boost
    // price and carries the running cooldown.
    task.opening = boxData && boxData->Status == BoxTrackableStatus::StartedTimer;
    task.questName = task.opening ? QuestNameBoost : QuestName;
    if (task.opening) {
        task.conditions = GetResourcesForBoost();
        PlayerDataEntity* timer = _contexts->playerData()->GetTimer(TimerID());
        task.timer = timer && timer->hasCooldown() ? timer->cooldown()->value : nullptr;
    } else if (_variant) {
        task.conditions.emplace_back(ResourceType::Mignon, static_cast<double>(_variant->Mignons()));
    }
    if (_variant) task.rewards = _variant->Rewards();
    task.variant = _variant;
    window.ShowFindBoxTask(platform::Handle<IFindBoxView>(this), task);
}

float FindBoxView::GetDuration() const { return _variant ? _variant->Hours() : 0.0f; }

platform::Vector3 FindBoxView::BoxPosition() const { return gameObject()->transform()->position(); }

// Computed from the time left at the moment of the call, so the price falls as the search goes on,
// and two calls a minute apart can differ.
std::vector<Resource> FindBoxView::GetResourcesForBoost() const {
    if (!_variant || !_contexts) return {};
    PlayerDataEntity* timer = _contexts->playerData()->GetTimer(TimerID());
    if (!timer || !timer->hasCooldown() || !timer->cooldown()->value) return {};
    const double minutes = timer->cooldown()->value->LostTime().TotalMinutes();
    if (minutes <= 0) return {};
    // Minutes are rounded up, so a started minute is charged whole: 90 seconds left is 1.5 minutes
    // and is priced as 2.
    return _variant->GetConditions(static_cast<int32_t>(std::ceil(minutes)));
}

// The same confirmation means two things depending on the status. On a found box it starts the
// search and returns; on a box being searched it is a paid boost that ends the wait. Any other
// status is ignored.
void FindBoxView::Complete() {
    if (!boxData || !_variant) return;
    if (boxData->Status != BoxTrackableStatus::StartedTimer) {
        if (boxData->Status != BoxTrackableStatus::Found) return;
        boxData->Status = BoxTrackableStatus::StartedTimer;
        PlayerDataContext& data = *_contexts->playerData();
        // The timer has to exist before StartWorkProcess, which looks it up by ID to give each
        // minion its cooldown. CreateIndicator also comes before that call, so the minions can
        // receive the marker.
        data.AddCooldown(TimerID(), _variant->Hours());
        if (PlayerDataEntity* timer = data.GetTimer(TimerID())) timer->set_isCharacterCooldown(true);
        data.Save(DataTypes::Resources | DataTypes::Events);
        CreateIndicator();
        StartWorkProcess();
        return;
    }
    // A task view left open can confirm a boost after the reward, or after the price grew past
    // what the player holds; neither may grant or spend.
    if (_rewardRecieved) return;
    // The price is taken once and the same list is checked and then spent, so a minute passing in
    // between cannot make the two amounts differ.
    const std::vector<Resource> price = GetResourcesForBoost();
    if (!ContextsResources::HasResources(*_contexts, price)) {
        platform::Debug::LogError("The find-box boost at \"" + boxPoint.Name +
                                  "\" is refused: the player cannot pay its price.");
        return;
    }
    RecieveReward();
    SpendResourceToBoost(price);
    if (IFindBoxIndicator* timer = _timer.Get()) timer->FinishTimer();
}

void FindBoxView::SpendResourceToBoost(const std::vector<Resource>& price) {
    // Each resource is copied because its sign is flipped: a price of 30 is added as -30, while
    // the caller's list stays as it was.
    for (Resource spent : price) {
        spent.value = -spent.value;
        ContextsResources::AddResource(*_contexts, spent, ResourceInfoChange(ResourceInfoCategory::FindBoxReward, "FindBox"));
    }
}

// Picks the minions for a new search, records them in the box and sends them flying to their
// places. The recorded names are what StartWork, RecieveReward and EndWork later use to find the
// same minions again.
void FindBoxView::StartWorkProcess() {
    boxData->Characters.clear();
    const std::string location = ActiveLocation(*_contexts);
    PlayerDataEntity* timer = _contexts->playerData()->GetTimer(TimerID());
    for (int32_t i = 0; i < _variant->Mignons(); ++i) {
        CharacterEntity* minion = nullptr;
        // When no minion is available the place is skipped, so the box may end up with fewer names
        // than the variant asks for.
        if (!CharacterHelper::TryToGetAvailableMignon(minion) || !minion || !minion->hasName()) continue;
        const std::string name = minion->name()->value;
        boxData->Characters.push_back(name);
        platform::Vector3 point = gameObject()->transform()->position();
        // Worker points are offsets from the box. With 2 points and 3 minions, the third has no
        // offset and goes to the box's own position.
        if (static_cast<size_t>(i) < _pointsForWorkers.size()) point = point + _pointsForWorkers[static_cast<size_t>(i)];
        // Position, location and state are set before the flight, so they do not depend on the
        // landing callback ever running.
        CharacterNavigationSystem::SaveCharacterPosition(minion, point);
        CharacterHelper::SetLocation(name, location);
        const CharState previous = minion->hasState() ? minion->state()->value : CharState::None;
        minion->ReplaceState(CharState::InWork, previous);
        Meta::Characters::NavigationComponent* navigation =
            minion->hasNavigation() ? minion->navigation()->value.Get() : nullptr;
        if (navigation) navigation->Stop();
        // A minion that already has a work cooldown keeps it.
        if (timer && timer->hasCooldown() && !minion->hasWorkCooldown()) minion->ReplaceWorkCooldown(timer->cooldown()->value);
        if (_indicator) minion->ReplaceWorkIndicator(_indicator);
        _contexts->playerData()->Save(DataTypes::Characters | DataTypes::Events);
        Meta::Characters::CharacterFlyEffect* fly = navigation ? navigation->FlyEffect().Get() : nullptr;
        // Without a fly effect the minion is still assigned and saved as working; it only misses
        // the flight and the arrival step.
        if (!fly) continue;
        // It lands facing the box; the entity may be gone by then (the location unloaded).
        const platform::Vector3 box = gameObject()->transform()->position();
        // The angle is cut to whole degrees before it is passed as text, so 37.9 becomes "37".
        const int32_t angle = static_cast<int32_t>(navigation->GetAngleInDirection(box - point));
        const platform::Handle<FindBoxView> self(this);
        // An entity object can be reused after it is destroyed. Comparing the creation index on
        // landing tells this minion from a later one living at the same address.
        const int creation = minion->creationIndex();
        fly->FlyTo(platform::Vector2(point.x, point.y), name, std::to_string(angle),
                   [self, minion, creation] {
                       FindBoxView* view = self.Get();
                       if (view && minion->isEnabled() && minion->creationIndex() == creation) view->OnMinionArrived(minion);
                   },
                   true, false);
    }
}

void FindBoxView::OnMinionArrived(CharacterEntity* minion) {
    // The search may have been cancelled or finished while the minion was in the air. Without this
    // check a late landing would put an idle minion back to work.
    if (!boxData || boxData->Status != BoxTrackableStatus::StartedTimer) return;
    if (minion->hasAnimator() && minion->animator()->value)
        minion->animator()->value->SetWorkAnimation(std::string(Meta::Characters::AnimatorComponent::WorkAnimationDefault));
    const CharState previous = minion->hasState() ? minion->state()->value : CharState::None;
    minion->ReplaceState(CharState::InWork, previous);
    PlayerDataEntity* timer = _contexts->playerData()->GetTimer(TimerID());
    if (timer && timer->hasCooldown() && !minion->hasWorkCooldown()) minion->ReplaceWorkCooldown(timer->cooldown()->value);
    if (_indicator) minion->ReplaceWorkIndicator(_indicator);
}

// Reattaches the recorded minions to a search that was already running: they turn to the box and
// get the cooldown and marker, with no flight and no new selection. Names that no longer match a
// character are skipped.
void FindBoxView::StartWork() {
    PlayerDataEntity* timer = _contexts->playerData()->GetTimer(TimerID());
    for (const std::string& name : boxData->Characters) {
        CharacterEntity* minion = _contexts->character()->ById(name);
        if (!minion) continue;
        const platform::Vector3 from = minion->hasView() && minion->view()->view
                                           ? minion->view()->view->transform()->position()
                                           : platform::Vector3();
        CharacterHelper::RotateCharacter(minion, gameObject()->transform()->position() - from, 0.3f);
        if (timer && timer->hasCooldown() && !minion->hasWorkCooldown()) minion->ReplaceWorkCooldown(timer->cooldown()->value);
        if (_indicator) minion->ReplaceWorkIndicator(_indicator);
    }
}

// Releases the minions, both after the reward and on cancel. It works from the box's list of names
// and empties it at the end, so a second call finds nobody to release.
void FindBoxView::EndWork() {
    const std::string location = MignonLocation();
    for (const std::string& name : boxData->Characters) {
        CharacterEntity* minion = _contexts->character()->ById(name);
        if (!minion) continue;
        const CharState previous = minion->hasState() ? minion->state()->value : CharState::None;
        minion->ReplaceState(CharState::Idle, previous);
        CharacterHelper::SetLocation(name, location);
        // The idle state is written to the dialogue system's actor as well, because that copy is
        // separate from the entity's state and would otherwise still hold the old value.
        if (platform::dialogue::DialogueManager::HasInstance())
            platform::dialogue::DialogueManager::Instance().lua().SetActorField(
                name, "State", platform::dialogue::LuaValue(platform::EnumInfo<CharState>::ToString(CharState::Idle)));
        if (minion->hasWorkCooldown()) minion->RemoveWorkCooldown();
    }
    boxData->Characters.clear();
}

void FindBoxView::RecieveReward() {
    // The flag admits one reward at a time. It is set before the window opens and cleared again
    // only if the window is dropped.
    if (_rewardRecieved || !boxData || !_variant || !_contexts) return;
    ResourceList rewards;
    rewards.elements = _variant->Rewards();
    rewards.Info = ResourceInfoChange(ResourceInfoCategory::FindBoxReward, "FindBox");
    // Asked for before anything changes, so a missing window leaves the box to be opened again.
    platform::Ref<IRewardWindowBuilder> builder = _contexts->gameUI()->CreateRewardWindow(rewards);
    if (!builder) {
        platform::Debug::LogError("FindBoxView: no reward window for the box at " + boxPoint.Name);
        return;
    }
    _rewardRecieved = true;
    if (IndicatorView* indicator = _indicator.Get()) indicator->CameraToIndicator();
    if (_animator) _animator->SetTrigger("open");
    for (const std::string& name : boxData->Characters)
        if (CharacterEntity* minion = _contexts->character()->ById(name)) {
            CharacterHelper::RotateCharacter(minion, 180.0f, 0.3f);
            if (minion->hasAnimator() && minion->animator()->value) minion->animator()->value->SetTrigger("happy");
        }
    // This lock is paired with the claim created next, whose destructor releases it. An early
    // return added between the two would leave saving locked.
    _contexts->playerData()->LockSave(nullptr);
    auto claim = std::make_shared<SaveLockClaim>();
    claim->contexts = _contexts;
    _saveLock = claim;
    const platform::Handle<FindBoxView> self(this);
    // Each callback captures the claim, so saving stays locked as long as the builder keeps any of
    // them, even if the view is destroyed meanwhile. Each also checks the view handle before
    // touching it.
    builder->AddToken(RewardTitle)
        .AddCallback([self, claim] {
            if (FindBoxView* view = self.Get()) view->OnFinishRewardAnimation();
        })
        .AddOnClick([self, claim] {
            FindBoxView* view = self.Get();
            if (!view) return;
            if (view->_animator) view->_animator->SetTrigger("close");
            view->KillIndicator();
        })
        .AddOnDropped([self, claim] {
            // Nothing was granted: the box stays to be opened again.
            if (FindBoxView* view = self.Get()) {
                // Clearing the flag is what lets RecieveReward run again on this same view.
                view->_rewardRecieved = false;
                view->_saveLock.reset();
            }
        });
    // The builder and this view hold the claim; the lock goes with the last of them.
    claim.reset();
    // Opened last, once all callbacks are attached and the local claim is released.
    builder->Open();
}

void FindBoxView::OnFinishRewardAnimation() {
    // The minions are freed first, while the box still lists them.
    EndWork();
    boxData->Status = BoxTrackableStatus::ReachedReward;
    PlayerDataContext& data = *_contexts->playerData();
    // A box opened without minions never had a timer, so its absence is normal here.
    if (data.HasTimer(TimerID()))
        if (PlayerDataEntity* timer = data.GetTimer(TimerID())) timer->Destroy();
    // Opened boxes are counted per chapter: with GlobalChapter "2" the key is "FindBox_2". A
    // missing counter reads as 0, so the first box makes it 1.
    const std::string counter = "FindBox_" + boxPoint.GlobalChapter;
    data.SetIntValue(counter, data.GetIntValue(counter, 0) + 1);
    if (data.hasStatisticData())
        if (PlayerDataEntity* action = data.CreateAction(ActionType::OpenChest, 1, "", "")) action->set_isStatistic(true);
    // The box leaves the active list before the completed flag is raised, so whatever reacts to
    // the flag no longer finds it there.
    _contexts->activities()->DeleteActiveFindBox(boxData);
    _contexts->activities()->set_isFindBoxCompleted(true);
    _saveLock.reset();
    data.Save(DataTypes::Merge | DataTypes::Resources);
    data.SaveForce(nullptr);
    // Destruction comes last because the steps above still use the view's box, point and contexts.
    platform::Object::Destroy(gameObject());
}

void FindBoxView::OnCancel() {
    if (!boxData || boxData->Status != BoxTrackableStatus::StartedTimer) return;
    // Going back to Found makes the box tappable again, and a new search will choose its minions
    // afresh. It also makes OnMinionArrived ignore flights that are still under way.
    boxData->Status = BoxTrackableStatus::Found;
    EndWork();
    // This must precede KillIndicator, which clears the timer handle used here.
    if (IFindBoxIndicator* timer = _timer.Get()) timer->RemoveCooldown();
    KillIndicator();
    // The timer is set to the current server time rather than destroyed, unlike at the end of a
    // reward.
    _contexts->playerData()->SetTimer(TimerID(), ServerTime::Now());
    _contexts->playerData()->Save(DataTypes::Characters | DataTypes::Resources | DataTypes::Events);
}

// The tap part sits on a child object, so it reaches the box through its handle and does nothing
// when that is unset or the view is gone.
void FindBoxViewTap::OnClick() {
    if (FindBoxView* view = _view.Get()) view->OnClick();
}

void FindBoxViewTap::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_view);
}

// Passes on every collider that has an object; OnFound decides by name and status whether the
// touch counts.
void FindBoxViewTrigger::OnTriggerEnter2D(platform::Collider2D& other) {
    if (FindBoxView* view = _view.Get(); view && other.gameObject()) view->OnFound(*other.gameObject());
}

// The trigger's only link to the box is this handle, so it has to go through the remap like the
// view's own fields.
void FindBoxViewTrigger::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_view);
}

}  // namespace game
