/*
 * Runs boosters for the board. Picks are recorded first: UsePrebooster fills a list that a new
 * session empties, and Use stores one template that ProcessBooster takes, copies and runs until
 * its Logic ends. While that Logic runs, BoosterConfirmed and Cancel reach the same copy through
 * _currentLogic. The events and the UI-ready flag live in one static state of the class, not in an
 * assistant, so the static accessors work without an instance.
 */
#include "board/session/BoosterAssistant.h"

#include <algorithm>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/engine/SceneNodes.h"
#include "board/session/ABooster.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace game {
namespace {

struct BoosterState {
    platform::Event<> onBoosterConfirmed;
    platform::Event<ABooster*> onBoosterCompleted;
    platform::Event<> onRandomHintAnimation;
    bool isUIReady = false;
    // Set while BoosterConfirmed raises its events; what the UI sets meanwhile waits here.
    bool confirming = false;
    // Empty means nothing was set, which differs from a stored false: without a UI, empty ends in
    // a ready flag of true and a stored false stays false.
    std::optional<bool> setWhileConfirming;
};

BoosterState& State() { return platform::StaticState<BoosterState>::Get(); }

// Ends the confirming window also when a listener throws.
class ConfirmingWindow {
public:
    explicit ConfirmingWindow(BoosterState& state) : _state(state) {
        _state.confirming = true;
        // Drops a value left over when an earlier confirmation ended in an exception before
        // applying it.
        _state.setWhileConfirming.reset();
    }
    ~ConfirmingWindow() { _state.confirming = false; }
    ConfirmingWindow(const ConfirmingWindow&) = delete;
    ConfirmingWindow& operator=(const ConfirmingWindow&) = delete;

private:
    BoosterState& _state;
};

}  // namespace

const std::vector<M3BoosterType>& BoosterAssistant::PresessionBoosters() {
    static const std::vector<M3BoosterType> kinds = {
        M3BoosterType::CrossWithBombPrebooster, M3BoosterType::RiddlePrebooster, M3BoosterType::TwoAirplanes};
    return kinds;
}

platform::Event<>& BoosterAssistant::OnBoosterConfirmed() { return State().onBoosterConfirmed; }
platform::Event<ABooster*>& BoosterAssistant::OnBoosterCompleted() { return State().onBoosterCompleted; }
platform::Event<>& BoosterAssistant::OnRandomHintAnimation() { return State().onRandomHintAnimation; }

bool BoosterAssistant::IsUIReady() { return State().isUIReady; }

// During a confirmation the value is parked, since BoosterConfirmed clears the flag after its
// events and would wipe a value written directly.
void BoosterAssistant::set_IsUIReady(bool value) {
    BoosterState& state = State();
    if (state.confirming)
        state.setWhileConfirming = value;
    else
        state.isUIReady = value;
}

void BoosterAssistant::Awake() {
    AObject::Awake();
    Project::OnSessionCreated() += platform::Bind(this, &BoosterAssistant::SessionCreatedHandler);
}

void BoosterAssistant::OnDestroy() {
    OnBoosterConfirmed().Clear();
    OnBoosterCompleted().Clear();
    OnRandomHintAnimation().Clear();
    // The hub outlives the scene: a listener left there would call into a destroyed object.
    Project::OnSessionCreated() -= platform::Bind(this, &BoosterAssistant::SessionCreatedHandler);
    AObject::OnDestroy();
}

// A new session starts without pre-boosters, so they have to be added after its creation is
// announced.
void BoosterAssistant::SessionCreatedHandler(SessionInfo* session) {
    (void)session;
    UsingPreBoosters.clear();
    IsAirplanesDoubled = false;
}

void BoosterAssistant::UsePrebooster(M3BoosterType type) {
    // The doubling lasts until the next session is created; BoosterUsed removes the list entry but
    // leaves this flag.
    if (type == M3BoosterType::TwoAirplanes) IsAirplanesDoubled = true;
    UsingPreBoosters.push_back(type);
}

void BoosterAssistant::Use(ABooster* booster) { UsingBooster = booster; }

platform::Routine BoosterAssistant::ProcessBooster() {
    platform::Handle<ABooster> chosen = UsingBooster;
    // Taken off before the first wait, so a second run cannot repeat this booster, and a Use call
    // made during the run is kept for the next one.
    UsingBooster = nullptr;
    // The pool would hand out its first booster template for an empty reference: a booster
    // the player never chose.
    if (!chosen) {
        platform::Debug::LogError("No booster is chosen: there is no booster to run.");
        co_return;
    }
    Project::OnBoosterActivated().Invoke();
    ABooster* copy = Content()->Emit<ABooster>(chosen.Get(), true, true);
    _currentLogic = copy;
    if (!copy) co_return;
    BoardSession::PutUnderSceneFolder(*this, copy->transform(), false);
    Utils::Reset(copy->transform());
    copy->Initialize();
    co_yield copy->Logic();
    BoosterMode.reset();
    // Read again through the handle, because the copy may have been destroyed while its Logic ran;
    // listeners then get null.
    ABooster* logic = _currentLogic.Get();
    if (!OnBoosterCompleted().Empty()) OnBoosterCompleted().Invoke(logic);
    // Made outside the pool, so it is not given back to it.
    if (logic) platform::Object::Destroy(platform::Handle<platform::Object>(logic->gameObject()));
}

// Example: a UI listener sets the flag to true during the event, the value is parked, the flag is
// cleared, and the parked true is then applied.
void BoosterAssistant::BoosterConfirmed(const std::string& boosterId) {
    (void)boosterId;
    BoosterState& state = State();
    // Read before the events are raised, as a listener may unsubscribe while it is being called.
    const bool hasUI = !state.onBoosterConfirmed.Empty();
    {
        ConfirmingWindow window(state);
        if (hasUI) state.onBoosterConfirmed.Invoke();
        Project::OnBoosterConfirmed().Invoke(_currentLogic.Get());
    }
    state.isUIReady = false;
    // Nothing else would ever set the flag again, and the booster would wait for ever.
    if (state.setWhileConfirming)
        state.isUIReady = *state.setWhileConfirming;
    else if (!hasUI)
        state.isUIReady = true;
    state.setWhileConfirming.reset();
}

void BoosterAssistant::Cancel() {
    if (!_currentLogic) return;
    Project::OnBoosterCanceled().Invoke();
    // The hub hears of each cancel, but the booster itself is told directly when it is a
    // multiple-use one.
    if (auto* multiple = dynamic_cast<AMultipleUseBooster*>(_currentLogic.Get())) multiple->Cancel();
}

void BoosterAssistant::BoosterUsed(M3BoosterType type, const std::string& name) {
    auto found = std::find(UsingPreBoosters.begin(), UsingPreBoosters.end(), type);
    // With entries A, B, A, using A leaves B, A. A type that is not listed changes nothing here,
    // and the hub is still told.
    if (found != UsingPreBoosters.end()) UsingPreBoosters.erase(found);
    Project::BoosterUsed().Invoke(type, name);
}

void BoosterAssistant::RandomBoosterHintAnimation() {
    if (!OnRandomHintAnimation().Empty()) OnRandomHintAnimation().Invoke();
}

}  // namespace game
