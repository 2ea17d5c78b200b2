/*
 * Plays one round of selecting, selling and restoring on a merge board and checks each step
 * against the board, the info panel and the coin balance. Cells are tapped through the board, and
 * the code then runs the runtime until the panel's current element is the content found in that
 * cell. PlayInfoPanel goes through the steps in order and stops with a logged error at the first
 * one that fails. UseInfoPanelData supplies the texts and configuration the panel reads, so it
 * belongs before the play.
 */
#include "app/InfoPanelDemo.h"

#include <cstdio>
#include <string>

#include "app/BoardDemo.h"
#include "app/MergeScene.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/merge_ui/SampleChainWindows.h"
#include "content/merge_ui/SampleMergeTerms.h"
#include "content/merge_ui/SampleSmallWindows.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/localization/LocalizationHelper.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/config/MergeConfigTables.h"
#include "merge_ui/info/InfoPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "services/config/RemoteConfigs.h"

namespace vexa {

namespace {

// Bounds on the waits, in frames: every wait ends.
constexpr int PanelFrames = 120;
// At 50 frames a second this allows 12 s for coins in flight, against 2.4 s for the panel.
constexpr int FlyFrames = 600;

// Gives null for a missing slot, an empty one and a block that is not merge content alike, so
// callers test the result before using it.
game::AMergeContent* ContentAt(BoardDemo& board, platform::Vector2Int at) {
    game::Slot* slot = board.registry->SlotManager->GetSlot(at);
    return slot ? dynamic_cast<game::AMergeContent*>(slot->Block()) : nullptr;
}

// The panel describes `at` once its resize has played out; the panel's lines, indented.
bool Describe(BoardDemo& board, platform::Runtime& runtime, game::InfoPanel& panel, platform::Vector2Int at,
              const char* what) {
    game::AMergeContent* content = ContentAt(board, at);
    if (!content) {
        platform::Debug::LogError("The merge board holds no " + std::string(what) + " at " + CellText(at));
        return false;
    }
    // A second tap on the selected item would act on it.
    if (panel.CurrentElement() != content) board.Tap(at);
    // The comparison is by pointer, so another item of the same name does not pass for the one in
    // this cell.
    if (!runtime.RunUntil([&] { return panel.CurrentElement() == content; }, PanelFrames)) {
        game::AMergeContent* shown = panel.CurrentElement();
        platform::Debug::LogError("The info panel does not describe the " + std::string(what) + " at " + CellText(at) +
                                  " (" + content->name() + "); it shows " + (shown ? shown->name() : std::string("nothing")));
        return false;
    }
    // A quarter of PanelFrames, 30 frames or 0.6 s, lets the resize finish before the text is
    // read.
    runtime.StepFrames(PanelFrames / 4);
    std::string text = panel.StateText();
    // The search resumes just behind the newline it handled, on the first inserted space, so no
    // line is indented twice: "a\nb" becomes "a\n  b".
    for (size_t at_ = text.find('\n'); at_ != std::string::npos; at_ = text.find('\n', at_ + 1)) text.insert(at_ + 1, "  ");
    std::printf("vexa: selected the %s at %s: the info panel shows\n  %s\n", what, CellText(at).c_str(), text.c_str());
    return true;
}

// Whether a tap on `at` makes the panel describe its content.
bool SelectsAt(BoardDemo& board, platform::Runtime& runtime, game::InfoPanel& panel, platform::Vector2Int at) {
    // Unlike Describe this logs nothing and waits only 30 frames, so PlayInfoPanel can try one
    // cell after another with it. Content that is already selected returns true without a tap,
    // since a second tap would act on it.
    game::AMergeContent* content = ContentAt(board, at);
    if (!content) return false;
    if (panel.CurrentElement() == content) return true;
    board.Tap(at);
    return runtime.RunUntil([&] { return panel.CurrentElement() == content; }, PanelFrames / 4);
}

}  // namespace

void UseInfoPanelData() {
    // The texts go into the in-memory table; a language package in place keeps its own.
    if (auto* terms = dynamic_cast<game::InMemoryTermTable*>(&game::LocalizationHelper::GetTermTable())) {
        game::samples::AddSampleMergeTerms(*terms);
        game::samples::AddSampleChainWindowTerms(*terms);
        game::samples::AddSampleSmallWindowTerms(*terms);
    }
    // Set whichever term table is in use; the cast above guards only the texts.
    game::RemoteConfigs::SetConfig(game::ConfigType::Merge, game::samples::SampleMergeConfig());
}

// The item's cell is a by-value parameter because the search below may point it at another cell,
// and the sale and the restore then follow that choice.
bool PlayInfoPanel(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene, platform::Vector2Int spawner,
                   platform::Vector2Int item) {
    game::InfoPanel* panel = scene.infoPanel.Get();
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    if (!panel) {
        platform::Debug::LogError("The merge scene has no info panel");
        return false;
    }
    if (!Describe(board, runtime, *panel, spawner, "spawner")) return false;
    // A spawner kept recharging from an earlier run shows its speed-up lesson, which holds the
    // panel on it until the player takes the lesson's speed-up.
    if (panel->IsSpeedUpTutorialShown() && panel->_singleSpeedUpTutorialButton) {
        panel->_singleSpeedUpTutorialButton->Press();
        runtime.StepFrames(PanelFrames / 4);
        // A lesson that stays is printed but does not end the run; whether the panel then accepts
        // the item is what decides.
        std::printf("vexa: the recharging spawner shows its speed-up lesson: took its speed-up; the lesson %s\n",
                    panel->IsSpeedUpTutorialShown() ? "stays" : "is done");
    }
    // A board kept from an earlier run may hold its items elsewhere, or hold the usual cell
    // behind a lesson that lets only its own cells be tapped: the first item the panel takes.
    if (!ContentAt(board, item) || !SelectsAt(board, runtime, *panel, item)) {
        for (game::Slot* slot : board.registry->SlotManager->GetAll()) {
            auto* content = slot ? dynamic_cast<game::AMergeContent*>(slot->Block()) : nullptr;
            // Candidates must be sellable: spawners and content already on its way out are passed
            // over, and a price of 0 would make the balance check after the sale meaningless, as
            // before and after would be equal.
            if (!content || content->IsDestroying() || dynamic_cast<game::ASpawner*>(content) || content->Price() <= 0)
                continue;
            if (!SelectsAt(board, runtime, *panel, slot->Coord())) continue;
            std::printf("vexa: the item at %s does not take the panel on this board; the one at %s does\n",
                        CellText(item).c_str(), CellText(slot->Coord()).c_str());
            // From here on the description, the sale and the restore all use the cell that
            // answered.
            item = slot->Coord();
            break;
        }
    }
    if (!Describe(board, runtime, *panel, item, "item")) return false;

    // Name, price and balance are copied before the button is pressed, because the panel may no
    // longer have this element afterwards. They are what the sale and the restore are measured
    // against.
    const std::string name = panel->CurrentElement()->name();
    const int32_t price = panel->CurrentElement()->Price();
    const int32_t before = contexts.playerData()->coins()->value;
    panel->_singleCoinsButton->Press();
    runtime.StepFrames(2);
    // Content that is being destroyed may still sit in its slot after two frames, so it counts as
    // gone.
    if (ContentAt(board, item) && !ContentAt(board, item)->IsDestroying()) {
        platform::Debug::LogError("Selling the " + name + " at " + CellText(item) + " left it on the board");
        return false;
    }
    // The wait comes first in the condition, so the balance is compared only once no coins are in
    // flight. With 40 coins before and a price of 5, it must then be exactly 45.
    if (!runtime.RunUntil([&] { return CoinsInFlight(contexts) == 0; }, FlyFrames) ||
        contexts.playerData()->coins()->value != before + price) {
        platform::Debug::LogError("The sale's coins did not reach the counter");
        return false;
    }
    std::printf("vexa: sold the %s for %d coins: they flew to the counter, coins %d -> %d; the panel offers %s\n",
                name.c_str(), price, before, contexts.playerData()->coins()->value,
                panel->_singleRestoreButton && panel->_singleRestoreButton->gameObject()->activeSelf()
                    ? "to take the sale back"
                    : "nothing");

    panel->_singleRestoreButton->Press();
    runtime.StepFrames(PanelFrames / 4);
    game::AMergeContent* back = ContentAt(board, item);
    // The match is by name, not by pointer, as the restored content need not be the same object.
    // The balance must also be back at its old value: 40, then 45 after the sale, then 40 again.
    if (!back || back->name() != name || contexts.playerData()->coins()->value != before) {
        platform::Debug::LogError("Taking the sale back did not put the " + name + " back at " + CellText(item));
        return false;
    }
    std::printf("vexa: took the sale back: the %s stands at %s again, coins %d\n", name.c_str(), CellText(item).c_str(),
                contexts.playerData()->coins()->value);
    std::fputs(board.FieldText().c_str(), stdout);
    return true;
}

}  // namespace vexa
