/*
 * Charges the character booster from destroyed chips and shows the charge beside the board.
 * InitCumulitiveBooster ties the panel to the session's count and has Apply build the character
 * and scale the bar; LevelReadyHandler then subscribes to the project's events, which needs the
 * controller that Apply found. From there ContentPrepareToDestroy raises the session's count,
 * Changed turns a new count into target values, and FixedUpdate eases the bar and the glow to
 * them. The subscriptions bind the panel's address, so they have to come off before it is
 * destroyed. A small companion component shows the booster's big icon.
 */
#include "features/boosters/CumulitiveBusterDecorations.h"

#include <cmath>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/contents/Reaction.h"
#include "board/data/LevelDesign.h"
#include "board/engine/FieldScaler.h"
#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "board/session/Info.h"
#include "board/session/SessionInfo.h"
#include "features/CumulitiveBooster.h"
#include "features/boosters/Match3Targets.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {
namespace {

// Holds the one event that all panels share, since OnBoosterAppear is static.
struct PanelState {
    CumulitiveBusterDecorations::BoosterAppear onBoosterAppear;
};

PanelState& S() { return platform::StaticState<PanelState>::Get(); }

// Bar values closer than this count as reached: a fractional ease alone never lands exactly.
constexpr float ReachedEpsilon = 1e-3f;

// Null for a missing controller and also for one that does not implement the interface, so callers
// test the result alone.
ICumulitiveCharacter* CharacterOf(const platform::Handle<CumulativeBoosterCharacterController>& controller) {
    return controller ? dynamic_cast<ICumulitiveCharacter*>(controller.Get()) : nullptr;
}

}  // namespace

// A null booster takes the same way as one without the interface, because dynamic_cast of null
// gives null: both get the defaults, with an Unknown colour and an amount of 0.
CumulitiveBoosterPanelData PanelDataOf(const ACumulitiveBooster* booster) {
    auto* source = dynamic_cast<const ICumulitiveBoosterPanelSource*>(booster);
    return source ? source->PanelData() : CumulitiveBoosterPanelData{};
}

CumulitiveBusterDecorations::BoosterAppear& CumulitiveBusterDecorations::OnBoosterAppear() {
    return S().onBoosterAppear;
}

void CumulitiveBusterDecorations::InitCumulitiveBooster() {
    SessionInfo* session = Current();
    if (!session) {
        platform::Debug::LogError("The booster panel was set up outside a session.", this);
        return;
    }
    // The panel registered in the board's info is the one set up, even when the call came to
    // another instance; this one stands in if none is registered. That is why everything below
    // goes through panel.
    auto info = Info();
    platform::Handle<CumulitiveBusterDecorations> panel =
        info ? platform::HandleCast<CumulitiveBusterDecorations>(info->CumulitiveUI) : nullptr;
    if (!panel) panel = this;
    // Set up once per session: a second set-up must not count every change twice.
    session->CumulitiveBonuseKilledChipsChanged -= platform::Bind(panel.Get(), &CumulitiveBusterDecorations::Changed);
    session->CumulitiveBonuseKilledChipsChanged += platform::Bind(panel.Get(), &CumulitiveBusterDecorations::Changed);
    panel->_listenedSession = SessionAssistant()->CurrentSession();
    CumulitiveBooster* booster = platform::HandleCast<CumulitiveBooster>(session->CumulitiveBooster).Get();
    // A level target of 0 takes the booster's own amount. This has to precede Apply, which divides
    // the bar by the target: with 0 in the level and 20 in the booster, the bar gets 20 steps.
    if (booster && session->Design && session->Design->CumulitiveAmount() == 0)
        session->Design->Item("CumulitiveAmount")->set_Int(PanelDataOf(booster).Amount);
    panel->Apply(booster, session->Design && session->Design->hasCumulitiveBooster());
    Reaction::ClearCumulativeBoosterUser();
    // Comes after Apply, because Changed answers a count of 0 by placing the glow at
    // _progressBarMin, which Apply has just scaled.
    session->set_CumulitiveBonuseKilledChips(0);
}

// With the booster off or missing, it hides the three parts and returns; the character and the
// bar's scale stay as they were. Otherwise it replaces the character and computes the glow's
// extent and step for this level.
void CumulitiveBusterDecorations::Apply(CumulitiveBooster* booster, bool boosterTurnedOn) {
    const bool active = boosterTurnedOn && booster;
    if (CharacterUI) CharacterUI->SetActive(active);
    if (ProgressBar) ProgressBar->SetActive(active);
    if (Targets) Targets->UpdateVisual(active);
    if (!active) return;

    const CumulitiveBoosterPanelData data = PanelDataOf(booster);
    if (ProgressBarIcon) ProgressBarIcon->sprite = data.Icon;
    if (ProgressBarFiller) ProgressBarFiller->color = data.PanelColor;

    // A panel dressed again keeps one character.
    if (_character) platform::Object::Destroy(platform::Handle<platform::Object>(_character.Get()));
    _character = nullptr;
    // Pointed into the character just destroyed. It stays null if the new look has no character,
    // and Claps then does nothing.
    CharacterController = nullptr;
    if (data.Character) {
        _character = platform::Object::Instantiate(data.Character, Character.Get(), false);
        // Templates wait inactive in the pool; the copy on the panel plays.
        if (_character) _character->SetActive(true);
        if (_character) CharacterController = _character->GetComponentInChildren<CumulativeBoosterCharacterController>(true);
    } else {
        platform::Debug::LogWarning("The character booster has no character; the panel shows the bar only.", this);
    }

    // Scaled from the template's extent, so that every level scales it once.
    if (!_unscaledTaken) {
        _unscaledMin = _progressBarMin;
        _unscaledMax = _progressBarMax;
        _unscaledTaken = true;
    }
    float factor = 1.0f;
    if (BoosterFullEffect)
        if (auto scaler = BoosterFullEffect->GetComponentInChildren<FieldScaler>(true); scaler && scaler->UIRoot)
            factor = scaler->GetWidthScaleFactor();
    // A scaler that was never laid out has no reference width.
    if (!std::isfinite(factor) || factor <= 0.0f) factor = 1.0f;
    // With a factor of 1.5 an extent of -164 to 164 becomes -246 to 246. A second Apply starts
    // from 164 again, not from 246.
    _progressBarMin = _unscaledMin * factor;
    _progressBarMax = _unscaledMax * factor;
    SessionInfo* session = Current();
    const int32_t amount = session && session->Design ? session->Design->CumulitiveAmount() : 0;
    // The way of the glow for one chip: the extent runs from -max to max, so its length is twice
    // the maximum. With a maximum of 164 and a target of 20 that is 16.4. A target below 1 gives 0
    // instead of a division by zero.
    _fillStep = amount >= 1 ? 2.0f * _progressBarMax / static_cast<float>(amount) : 0.0f;
}

// A count of 0 resets the display at once; another count sets the values that FixedUpdate eases
// to.
void CumulitiveBusterDecorations::Changed(int32_t current, int32_t all) {
    if (ProgressSlider) ProgressSlider->set_maxValue(static_cast<float>(all));
    // Treating the count as 0 here also keeps a target of 0 out of the division further down.
    if (current != 0 && all < 1) {
        // No charge can be shown against such a target; the bar stays empty.
        if (!_targetWarned)
            platform::Debug::LogWarning(
                platform::Format("The character booster's target {0} is below 1; its bar stays empty", all), this);
        _targetWarned = true;
        current = 0;
    }
    if (current == 0) {
        if (BoosterFullEffect) {
            BoosterFullEffect->gameObject()->SetActive(false);
            BoosterFullEffect->Clear();
        }
        // The reset is not eased: slider, glow and text are written directly, and _fillingBar goes
        // off so that FixedUpdate leaves them alone.
        _currentInnerBarValue = 0.0f;
        if (ProgressSlider) ProgressSlider->set_value(0.0f);
        SetGlowX(_progressBarMin);
        _currentInnerEffectPosition = _progressBarMin;
        if (ProgressText) ProgressText->set_text(platform::Format("{0}/{1}", 0, all));
        // Arms the appear event again for the next charge.
        boosterApear = false;
        _fillingBar = false;
        return;
    }
    // A count beyond the target is shown as the target: 23 of 20 reads 20/20 and fills the bar.
    if (current >= all) {
        if (BoosterFullEffect) BoosterFullEffect->gameObject()->SetActive(true);
        current = all;
    }
    // The comparison is strict. With the default 0.7 and a target of 20, 14 chips do not raise the
    // event and the 15th does.
    if (!boosterApear && static_cast<float>(current) / static_cast<float>(all) > percentForBooster) {
        // Set before the event is raised, so a handler that changes the count again does not raise
        // it a second time.
        boosterApear = true;
        if (OnBoosterAppear().Count() > 0) OnBoosterAppear().Invoke();
    }
    _currentInnerBarValue = static_cast<float>(current);
    // Shifts the step count to the bar's left end: at 16.4 a chip, 5 chips give 82 - 164 = -82, a
    // quarter of the way, and 20 chips give 164. The cap keeps rounding from pushing the glow past
    // the end.
    _currentInnerEffectPosition = std::fmin(_progressBarMax, _fillStep * static_cast<float>(current) - _progressBarMax);
    _fillingBar = true;
}

void CumulitiveBusterDecorations::FixedUpdate() {
    if (!_fillingBar) return;
    // The share of the remaining gap closed in this step. At speed 5 and a fixed step of 0.02 s it
    // is 0.1, so a bar going from 0 to 10 passes 1, 1.9 and 2.71. The clamp stops a long step from
    // overshooting.
    const float t = platform::Mathf::Clamp01(_fillingSpeed * platform::Time::fixedDeltaTime());
    // Without a slider the value starts at its target, so the first step ends the easing and puts
    // the glow in place.
    float value = _currentInnerBarValue;
    float all = 0.0f;
    if (ProgressSlider) {
        value = platform::Mathf::Lerp(ProgressSlider->value(), _currentInnerBarValue, t);
        // Makes the exact comparison below come true: at 0.1 a step, a gap of 1 closes to under
        // the limit after about 66 steps.
        if (platform::Mathf::Abs(value - _currentInnerBarValue) < ReachedEpsilon) value = _currentInnerBarValue;
        ProgressSlider->set_value(value);
        all = ProgressSlider->maxValue();
    }
    if (ProgressBarFillEffect) {
        const float x = ProgressBarFillEffect->transform()->localPosition().x;
        SetGlowX(platform::Mathf::Lerp(x, _currentInnerEffectPosition, t));
    }
    // The text shows the real count at once, while the bar is still on its way.
    WriteProgress(_currentInnerBarValue, all);
    if (value == _currentInnerBarValue) {
        // The glow eases over its own, longer distance and may still be short when the bar
        // arrives, so it is put on its end point.
        SetGlowX(_currentInnerEffectPosition);
        _fillingBar = false;
    }
}

void CumulitiveBusterDecorations::SetGlowX(float x) {
    if (ProgressBarFillEffect) ProgressBarFillEffect->transform()->set_localPosition({x, 0.0f, 0.0f});
}

void CumulitiveBusterDecorations::WriteProgress(float current, float all) {
    if (ProgressText) ProgressText->set_text(platform::Format("{0}/{1}", current, all));
}

void CumulitiveBusterDecorations::Clear() {
    if (!_character) return;
    // Done while the character still exists, so its appear event can be reached to take the
    // handler off.
    ReleaseCumulitiveBooster();
    platform::Object::Destroy(platform::Handle<platform::Object>(_character.Get()));
    _character = nullptr;
    CharacterController = nullptr;
}

// The flag makes a repeated call harmless; without it a second LevelReady would count each chip
// twice.
void CumulitiveBusterDecorations::SubscribeOnCumulitiveBooster() {
    if (_isSunscribed) return;
    Project::OnSlotContentPrepareToDestroy() += platform::Bind(this, &CumulitiveBusterDecorations::ContentPrepareToDestroy);
    Project::OnMovesCheck() += platform::Bind(this, &CumulitiveBusterDecorations::MovesCheck);
    Project::OnGoodMoveMade() += platform::Bind(this, &CumulitiveBusterDecorations::Claps);
    Project::OnAllTargetsIsReached() += platform::Bind(this, &CumulitiveBusterDecorations::Claps);
    Project::OnBonusTimeStart() += platform::Bind(this, &CumulitiveBusterDecorations::BonusTimeStart);
    Project::OnLevelPipelineComplete() += platform::Bind(this, &CumulitiveBusterDecorations::ReleaseCumulitiveBooster);
    ListenToCharacter(true);
    _isSunscribed = true;
}

// Mirrors SubscribeOnCumulitiveBooster line by line; an event added there has to be taken off
// here. It is itself a handler of OnLevelPipelineComplete, so counting and clapping stop when that
// is raised.
void CumulitiveBusterDecorations::ReleaseCumulitiveBooster() {
    if (!_isSunscribed) return;
    Project::OnSlotContentPrepareToDestroy() -= platform::Bind(this, &CumulitiveBusterDecorations::ContentPrepareToDestroy);
    Project::OnMovesCheck() -= platform::Bind(this, &CumulitiveBusterDecorations::MovesCheck);
    Project::OnGoodMoveMade() -= platform::Bind(this, &CumulitiveBusterDecorations::Claps);
    Project::OnAllTargetsIsReached() -= platform::Bind(this, &CumulitiveBusterDecorations::Claps);
    Project::OnBonusTimeStart() -= platform::Bind(this, &CumulitiveBusterDecorations::BonusTimeStart);
    Project::OnLevelPipelineComplete() -= platform::Bind(this, &CumulitiveBusterDecorations::ReleaseCumulitiveBooster);
    ListenToCharacter(false);
    _isSunscribed = false;
}

// Switching on stores something only if both a booster source and a character are found, so
// switching off with nothing stored is harmless. The same delegate is used for adding and
// removing.
void CumulitiveBusterDecorations::ListenToCharacter(bool on) {
    // The booster listened to is remembered: the session may have changed by the release.
    if (!on) {
        if (ICumulitiveCharacter* character = CharacterOf(_listenedController))
            character->AppearObjectEvent() -= _createBooster;
        _listenedController = nullptr;
        // The delegate is bound to the booster's plain address, so it is dropped with the
        // subscription.
        _createBooster = {};
        return;
    }
    SessionInfo* session = Current();
    auto* source = session ? dynamic_cast<ICumulitiveBoosterPanelSource*>(session->CumulitiveBooster.Get()) : nullptr;
    ICumulitiveCharacter* character = CharacterOf(CharacterController);
    if (!source || !character) return;
    _createBooster = platform::Bind(source, &ICumulitiveBoosterPanelSource::CreateBooster);
    _listenedController = CharacterController;
    character->AppearObjectEvent() += _createBooster;
}

// A level without the booster ends the subscriptions left from a level that had one.
void CumulitiveBusterDecorations::LevelReadyHandler() {
    SessionInfo* session = Current();
    if (session && session->Design && session->Design->hasCumulitiveBooster())
        SubscribeOnCumulitiveBooster();
    else if (_isSunscribed)
        ReleaseCumulitiveBooster();
}

// Counts plain coloured chips of the booster's colour. For a red booster a red chip adds 1, while
// a red bomb or a blue chip adds nothing.
void CumulitiveBusterDecorations::ContentPrepareToDestroy(ASlotContent* content) {
    if (!content || !dynamic_cast<AChip*>(content) || dynamic_cast<IBomb*>(content)) return;
    auto* colored = dynamic_cast<IColored*>(content);
    SessionInfo* session = Current();
    if (!colored || !session || !session->CumulitiveBooster) return;
    // A booster without a colour is charged by nothing, not by the uncoloured chips.
    const ItemColor colour = PanelDataOf(session->CumulitiveBooster.Get()).Color;
    if (colour == ItemColor::Unknown || colored->Color() != colour) return;
    session->set_CumulitiveBonuseKilledChips(session->CumulitiveBonuseKilledChips() + 1);
}

void CumulitiveBusterDecorations::MovesCheck(int32_t moves) {
    // Only a reported value of exactly 5 brings the claps; 6 or 4 does not.
    if (moves == 5) Claps();
}

void CumulitiveBusterDecorations::Claps() {
    if (ICumulitiveCharacter* character = CharacterOf(CharacterController)) character->SetClapsState();
}

// Leaves the weak reference empty, so OnDestroy may call it again after BonusTimeStart.
void CumulitiveBusterDecorations::StopListeningToCount() {
    // The session listened to, not the current one: the board may already be gone.
    if (platform::Ref<SessionInfo> session = _listenedSession.lock())
        session->CumulitiveBonuseKilledChipsChanged -= platform::Bind(this, &CumulitiveBusterDecorations::Changed);
    _listenedSession.reset();
}

// Ends the display alone: ContentPrepareToDestroy goes on raising the session's count until
// ReleaseCumulitiveBooster.
void CumulitiveBusterDecorations::BonusTimeStart() { StopListeningToCount(); }

void CumulitiveBusterDecorations::OnEnable() {
    Project::LevelReady() += platform::Bind(this, &CumulitiveBusterDecorations::LevelReadyHandler);
    if (Character) Character->gameObject()->SetActive(true);
}

// Takes off the LevelReady handler and nothing else; the other subscriptions outlast a disabled
// panel and end in OnDestroy at the latest.
void CumulitiveBusterDecorations::OnDisable() {
    Project::LevelReady() -= platform::Bind(this, &CumulitiveBusterDecorations::LevelReadyHandler);
    if (Character) Character->gameObject()->SetActive(false);
}

void CumulitiveBusterDecorations::OnDestroy() {
    // The hub and the session hold this panel by address.
    ReleaseCumulitiveBooster();
    StopListeningToCount();
    AObject::OnDestroy();
}

// Covers the handles to scene objects. _listenedController is left out, as ListenToCharacter sets
// it at run time.
void CumulitiveBusterDecorations::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    remap.Remap(Character);
    remap.Remap(ProgressSlider);
    remap.Remap(ProgressBarIcon);
    remap.Remap(ProgressBar);
    remap.Remap(ProgressBarFiller);
    remap.Remap(ProgressBarFillEffect);
    remap.Remap(BoosterFullEffect);
    remap.Remap(ProgressText);
    remap.Remap(Targets);
    remap.Remap(CharacterUI);
    remap.Remap(CharacterController);
    remap.Remap(_character);
}

// Reads the booster each time the component is enabled; a booster set later shows at the next
// enabling.
void CumulitiveBoosterIconReplacer::OnEnable() {
    SessionInfo* session = Current();
    platform::Ref<platform::Sprite> icon =
        session && session->CumulitiveBooster ? PanelDataOf(session->CumulitiveBooster.Get()).BigIcon : nullptr;
    if (!Image) return;
    if (icon) Image->sprite = icon;
    Image->set_enabled(icon != nullptr);
}

void CumulitiveBoosterIconReplacer::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    remap.Remap(Image);
}

}  // namespace game
