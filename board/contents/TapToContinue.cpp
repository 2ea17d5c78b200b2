/*
 * Ends a running level as a win on a button tap, settling the coin reward first. The listener
 * bound in Awake gathers the specials on the board and the level's colour and move counts, and
 * CalcFinalCoins turns them into the sum that replaces the coin pool before the rule's Win is
 * called. With no design the counts are 0, and with no coins assistant the win still goes through.
 */
#include "board/contents/TapToContinue.h"

#include <algorithm>

#include "board/data/LevelDesign.h"
#include "board/data/Ranges.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/CoinsAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/SlotManager.h"
#include "board/session/LevelRule.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {
// The factor's range by the number of colours the level generates.
FloatRange FactorRange(int32_t colors) {
    // The range sinks from 5 colours to 7; any other count, including the 0 of a missing design,
    // takes the highest one.
    switch (colors) {
        case 5: return {1.15f, 1.2f};
        case 6: return {1.1f, 1.15f};
        case 7: return {1.05f, 1.12f};
        default: return {1.2f, 1.25f};
    }
}
}  // namespace

void TapToContinue::Awake() {
    AObject::Awake();
    if (_tapToContinueButton)
        _tapToContinueButton->onClick.AddListener(platform::Bind(this, &TapToContinue::TapAndContinue));
}

void TapToContinue::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    remap.Remap(_tapToContinueButton);
}

void TapToContinue::OnDestroy() {
    if (_tapToContinueButton) _tapToContinueButton->onClick.RemoveAllListeners();
}

void TapToContinue::TapAndContinue() {
    SessionInfo* session = Current();
    if (!session || !session->IsPlaying()) return;
    platform::Ref<game::SlotManager> slots = SlotManager();
    const int32_t specials = slots ? slots->CountBonus() : 0;
    const LevelDesign* design = session->Design.get();
    const int32_t colors =
        design && design->colorsToGenerate ? static_cast<int32_t>(design->colorsToGenerate->size()) : 0;
    const int32_t moves = design ? design->movesCount : 0;
    if (platform::Handle<game::CoinsAssistant> coins = CoinsAssistant())
        coins->CoinsRewardPool = CalcFinalCoins(coins->CoinsRewardPool, colors, specials, moves);
    session->Rule->Win();
}

int32_t TapToContinue::CalcFinalCoins(int32_t coins, int32_t colors, int32_t bonus, int32_t moves) {
    const FloatRange range = FactorRange(colors);
    float factor = ConsequentRandom::Range(range.Min, range.Max);
    SessionInfo* session = Current();
    const bool doubled = session && session->Rule && session->Rule->IsDoubleReward();
    if (doubled) factor *= 2.0f;
    // With 4 colours, 3 specials and 10 moves, a factor of 1.2 to 1.25 times 14 gives 17 or 18.
    // The added 1 keeps the estimate above 0 when both counts are 0.
    const int32_t estimate = platform::Mathf::CeilToInt(factor * static_cast<float>(bonus + moves + 1));
    platform::Ref<game::SlotManager> slots = SlotManager();
    const int32_t specials = slots ? slots->CountBonus() : 0;
    const int32_t collected = coins + (doubled ? 2 * specials : specials);
    // The estimate can only raise the reward: a pool of 30 with 3 specials pays 33, not an
    // estimate of 18.
    return std::max(estimate, collected);
}

void TapToContinue::ToggleGUI(bool show) {
    if (_tapToContinueButton) _tapToContinueButton->gameObject()->SetActive(show);
}

}  // namespace game
