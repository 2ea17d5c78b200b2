/*
 * Counts taps on numbered items against a fixed order and opens the cheat window when the last one
 * fits. CheatPrefab passes its id to NextItem, which advances or resets the progress, and Update
 * resets it when the time for the next tap runs out. The progress lives in StaticState and not in
 * the component, so it does not belong to one opener.
 */
#include "tools/testers/Cheats.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/ui/UIServices.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"

namespace game::testers {

namespace {

struct Progress {
    std::vector<int32_t> sequence{2, 2, 1, 3, 1, 2};
    int32_t desiredItem = 2;
    int32_t counter = 0;
    float timer = 0.0f;
};

Progress& P() {
    return platform::StaticState<Progress>::Get();
}

}  // namespace

const std::vector<int32_t>& Cheats::Sequence() {
    return P().sequence;
}
int32_t Cheats::desiredItem() {
    return P().desiredItem;
}
int32_t Cheats::counter() {
    return P().counter;
}
float Cheats::timer() {
    return P().timer;
}

void Cheats::Reset() {
    Progress& p = P();
    p.counter = 0;
    p.timer = 0.0f;
    p.desiredItem = p.sequence.front();
}

// A starting opener clears the shared progress, even a half-entered order.
void Cheats::Start() {
    Reset();
}

void Cheats::NextItem(int32_t itemId) {
    Progress& p = P();
    if (itemId != p.desiredItem) {
        Reset();
        return;
    }
    ++p.counter;
    const auto length = static_cast<int32_t>(p.sequence.size());
    if (p.counter < length) {
        // `counter` is also the position of the awaited id: after the taps 2, 2 it is 2, so the id
        // at position 2, which is 1, comes next with a fresh 1.4 seconds.
        p.desiredItem = p.sequence[static_cast<size_t>(p.counter)];
        p.timer = TimeForTry;
        return;
    }
    // Complete. The progress stays: the last id and the running timer let a repeat of the last
    // tap open again, and the timer's end resets.
    if (!cheatsWindow.empty()) {
        const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
        GameUIContext* ui = contexts ? contexts->gameUI() : nullptr;
        if (ui && ui->hasWindowsController() && ui->windowsController()->value)
            ui->windowsController()->value->Show(cheatsWindow, nullptr, WindowSource::Default);
    }
    if (cheatsWnd) cheatsWnd->SetActive(true);
}

void Cheats::Update() {
    // The progress is process-wide, so every live opener counts the same timer down.
    Progress& p = P();
    // At zero no time is running, so the first tap of an order has no limit.
    if (p.timer <= 0.0f) return;
    p.timer -= platform::Time::deltaTime();
    if (p.timer <= 0.0f) Reset();
}

void Cheats::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(cheatsWnd);
}

void CheatPrefab::OnPointerClick(platform::PointerEventData& e) {
    (void)e;
    if (_cheatsScript) _cheatsScript->NextItem(itemId);
}

void CheatPrefab::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_cheatsScript);
}

}  // namespace game::testers
