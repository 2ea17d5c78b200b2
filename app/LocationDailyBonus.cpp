/*
 * Claims the day's bonus through its window when one is queued or due, and otherwise reports when
 * the next comes and counts that as success. PlayDailyBonus sets the dialogue variable that lets
 * the window through, waits for it to be on top and fully shown, claims, closes it and waits for
 * the saved reward index to move on. The helpers read that index and the cooldown afresh at each
 * call, so the same calls give the old day before the claim and the next one after it. The
 * journal's standing is printed at the end of both successful paths.
 */
#include "app/LocationDailyBonus.h"

#include <cstdio>
#include <string>

#include "activities_common/ActivitiesHelper.h"
#include "activities/daily/DailyBonusCooldownSystem.h"
#include "activities/daily/DailyBonusPopupItem.h"
#include "activities/daily/DailyBonusWindow.h"
#include "activities/journal/Journal.h"
#include "activities/journal/JournalPositionView.h"
#include "content/activities/SampleDailyBonus.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Graphics.h"

namespace vexa {

namespace {

// The limit in frames for each of the two waits, the window's showing and the claim's effect,
// counted separately.
constexpr int BonusFrames = 900;

// Null while there is no windows controller, while another window is on top, or while the bonus
// window has not reached the Shown status, so a wait on it does not end during the opening.
game::DailyBonusWindow* ShownBonusWindow(game::Contexts& contexts) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    auto* window = windows ? dynamic_cast<game::DailyBonusWindow*>(windows->GetTopWindow()) : nullptr;
    return window && window->Status() == game::ElementStatus::Shown ? window : nullptr;
}

// The index counts from 0 and the log adds 1: a save without an index gives 0 and prints as day 1.
int BonusIndex(game::Contexts& contexts) {
    game::PlayerDataContext& data = *contexts.playerData();
    return data.hasDailyBonusIndex() ? data.dailyBonusIndex()->rewardIndex : 0;
}

std::string NextDue(game::Contexts& contexts) {
    return contexts.playerData()->GetTimer("DailyBonus")->cooldown()->value->DateTime().ToString("yyyy-MM-dd HH:mm");
}

void PrintJournal() {
    // The run's journal, as its saved state left it.
    const game::Journal* journal = game::Journal::SharedInstance();
    if (!journal) {
        std::printf("vexa: the ratings journal: none in place\n");
        return;
    }
    int position = 0;
    game::RatingData own;
    // Fills both the player's place and rating entry, which the line below prints against the
    // number of ratings.
    journal->GetPlayerData(position, own);
    std::printf("vexa: the ratings journal: %s is %s, place %d of %zu, rating %s%s\n", own.Id.c_str(),
                std::string(platform::EnumInfo<game::ReputationStatus>::ToString(own.Status)).c_str(), position,
                journal->Data().Ratings.size(), game::JournalPositionView::CountText(*journal).c_str(),
                journal->IsStarted() ? "" : " (not started)");
}

}  // namespace

bool PlayDailyBonus(game::Contexts& contexts, platform::Runtime& runtime) {
    // After time away the day's bonus is due at once: its request may already have left the queue
    // for the window manager, which shows the window once nothing else is in the way.
    const auto queued = [] { return game::ActivitiesHelper::IsQueued(game::DailyBonusCooldownSystem::ActionId); };
    game::PlayerDataEntity* timer = contexts.playerData()->GetTimer("DailyBonus");
    // The checks run from the timer inward, so a missing timer or cooldown counts as not due
    // instead of being read.
    const bool due = timer && timer->hasCooldown() && timer->cooldown()->value && timer->cooldown()->value->IsComplete();
    if (!queued() && !due) {
        std::printf("vexa: no daily bonus is waiting: day %d is due from %s\n", BonusIndex(contexts) + 1,
                    NextDue(contexts).c_str());
        PrintJournal();
        return true;
    }
    if (queued())
        std::printf("vexa: the daily bonus window is queued at the location for day %d\n", BonusIndex(contexts) + 1);
    else
        std::printf("vexa: the daily bonus of day %d is due since %s: its window is on its way\n", BonusIndex(contexts) + 1,
                    NextDue(contexts).c_str());
    // The sample table's condition: the location lets the bonus through from here on.
    if (platform::dialogue::DialogueManager::HasInstance())
        platform::dialogue::DialogueManager::Instance().lua().SetVariable(game::samples::DailyBonusReadyVariable, true);
    game::DailyBonusWindow* window = nullptr;
    // The condition also stores the window it finds, so after a successful wait the pointer is set
    // and the code below can use it.
    if (!runtime.RunUntil([&] { return (window = ShownBonusWindow(contexts)) != nullptr; }, BonusFrames)) {
        platform::Debug::LogError("The daily bonus window did not show");
        return false;
    }
    // Taken from the window before the claim, since the saved index is expected to change; it
    // picks today's item and is the base for the check after closing.
    const int day = window->rewardIndex();
    const auto& today = window->_dailyBonusItems.at(static_cast<size_t>(day));
    std::printf("vexa: the daily bonus window shows \"%s\" (%s) with %s\n", today->Title->text().c_str(),
                std::string(platform::EnumInfo<game::DailyBonusItemStatus>::ToString(today->Status())).c_str(),
                today->Items.at(0).TextComponent->text().c_str());
    // Read before the claim so that the last line can show the change.
    const int soulsBefore = game::ContextsResources::Souls();
    window->OnClaimClicked();
    // Gives the claim two seconds of frames before the window is closed.
    runtime.StepSeconds(2.0);
    window->Close();
    const bool moved = runtime.RunUntil(
        [&] {
            // Both must hold: the index is one further and no collect animation entity is left.
            // With the window on index 2, printed as day 3, the wait needs index 3, and the log
            // then names day 4 as next. Waiting for the animations means the souls are read once
            // those entities are gone.
            return BonusIndex(contexts) == day + 1 &&
                   contexts.playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->count() == 0;
        },
        BonusFrames);
    if (!moved) {
        platform::Debug::LogError("The daily bonus claim did not move the cycle on");
        return false;
    }
    std::printf("vexa: claimed day %d: souls %d -> %d; day %d is due from %s\n", day + 1, soulsBefore,
                game::ContextsResources::Souls(), BonusIndex(contexts) + 1, NextDue(contexts).c_str());
    PrintJournal();
    return true;
}

}  // namespace vexa
