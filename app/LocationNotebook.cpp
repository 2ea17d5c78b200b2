/*
 * Prints what the notebook's pages show by reading their live widgets, and plays the steps that
 * bring more onto a page. PrintNotebookPage picks the printer by the view's real type, so the tab
 * number itself carries no meaning here. The quest printer just reads, while the others step the
 * runtime so that fills and tab changes settle before the texts are read. The journal and
 * collection printers switch to a second tab and back at the end; the journal one may also take
 * the first promotion, which changes the player's standing.
 */
#include "app/LocationNotebook.h"

#include <cstdio>
#include <string>

#include "activities/journal/Journal.h"
#include "platform/base/EnumInfo.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/tutorial/TutorialSystem.h"
#include "world_ui/notebook/CollectionCardElement.h"
#include "world_ui/notebook/CollectionCardsView.h"
#include "world_ui/notebook/CollectionMergeElement.h"
#include "world_ui/notebook/CollectionMergeView.h"
#include "world_ui/notebook/JournalPromoTab.h"
#include "world_ui/notebook/JournalRatingsTab.h"
#include "world_ui/notebook/NotebookCollectionView.h"
#include "world_ui/notebook/NotebookHistoryItem.h"
#include "world_ui/notebook/NotebookHistoryView.h"
#include "world_ui/notebook/NotebookProgressView.h"
#include "world_ui/notebook/NotebookQuestView.h"
#include "world_ui/notebook/NotebookTaskItem.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/notebook/RatingsView.h"

namespace vexa {

namespace {

// A missing label reads as an empty text, the same as a blank one.
std::string Text(const platform::Handle<platform::TextLabel>& label) { return label ? label->text() : std::string(); }

bool Shown(const platform::Handle<platform::GameObject>& object) { return object && object->activeSelf(); }

void PrintQuests(game::NotebookQuestView& page) {
    std::string cards;
    for (const platform::Handle<game::NotebookTaskItem>& card : page.BusyPool()) {
        // The cards come from a pool, so an entry may be empty or switched off; neither is on the
        // page.
        if (!card || !card->gameObject()->activeSelf()) continue;
        std::string needs;
        for (const game::NotebookTaskItem::NotebookResourceWrapper& need : card->resources) {
            if (!Shown(need.root)) continue;
            // A need whose count label is blank is printed as one piece: labels "3" with a tick
            // and "" give "3 (ticked), 1".
            const std::string count = Text(need.count);
            needs += std::string(needs.empty() ? "" : ", ") + (count.empty() ? "1" : count) +
                     (need.checker && need.checker->gameObject()->activeSelf() ? " (ticked)" : "");
        }
        // Each card brings its own leading line break, so an empty text can stand for "none"
        // below.
        cards += "\nvexa:     " + card->TaskName() + " \"" + Text(card->taskTitle) + "\"" +
                 (needs.empty() ? "" : ", needs " + needs);
    }
    std::printf("vexa:   the quest cards, in order:%s%s%s\n", cards.empty() ? " none" : cards.c_str(),
                Shown(page._promoTaskItem) ? "\nvexa:     the promotion task" : "",
                Shown(page.noMoreQuests) ? "\nvexa:     the empty note" : "");
}

void PrintHistory(game::NotebookHistoryView& page, platform::Runtime& runtime) {
    // The figures fill over two seconds, each text written when its fill ends.
    runtime.StepSeconds(2.5);
    std::string tabs;
    // The tab whose main root is active is the one unfolded, and gets the "(open)" mark.
    for (const platform::Handle<game::NotebookHistoryItem>& item : page._items)
        if (item) tabs += (tabs.empty() ? "" : ", ") + item->globalChapterName + (Shown(item->mainRoot) ? " (open)" : "");
    // Without a progress view all four figures print as "?"; with one, a missing label prints as
    // nothing.
    const game::NotebookProgressView* figures = page._progressView.Get();
    std::printf("vexa:   the history tabs %s; plot %s, contacts %s, secrets %s, chests %s\n", tabs.c_str(),
                figures ? Text(figures->plotText).c_str() : "?", figures ? Text(figures->contactsText).c_str() : "?",
                figures ? Text(figures->secretsText).c_str() : "?", figures ? Text(figures->chestsCount).c_str() : "?");
}

void PrintJournal(game::RatingsView& page, platform::Runtime& runtime) {
    // Tabs 0 and 1 are indexed below without another check, so fewer than two must end here.
    if (!page.IsAvailable() || page._tabs.size() < 2) {
        std::printf("vexa:   the journal is not available\n");
        return;
    }
    auto* promo = dynamic_cast<game::JournalPromoTab*>(page._tabs[0].Get());
    // Printed before and after the purchase, so that the two lines show how the labels changed. It
    // dereferences the tab, so it may run just where that is known to exist.
    const auto printPromo = [&] {
        std::printf("vexa:   the journal: \"%s\", next \"%s\", score %s, a promotion costs %s\n", Text(promo->_statusLabel).c_str(),
                    Text(promo->_nextStatusLabel).c_str(), Text(promo->_scoreLabel).c_str(), Text(promo->_priceLabel).c_str());
    };
    if (promo) printPromo();
    // The first promotion is free: the player takes it, and the world enters the table.
    const game::Journal* journal = game::Journal::SharedInstance();
    // Once the journal has started this block is skipped, so a later visit reads the tab without
    // buying a promotion.
    if (promo && promo->_purchaseButton && journal && !journal->IsStarted()) {
        // The journal's lesson comes with the first visit and points at the purchase.
        runtime.RunUntil([] { return game::TutorialSystem::IsAnyStepActive(); }, 120);
        runtime.StepSeconds(0.5);
        std::printf("vexa:   the journal's lesson: %s\n", game::TutorialSystem::IsAnyStepActive() ? "shown" : "none");
        promo->_purchaseButton->Press();
        // The purchase and the lesson's end play out over time, and the lines below read the state
        // they leave.
        runtime.StepSeconds(3.0);
        std::printf("vexa:   the lesson is %s\n", game::TutorialSystem::IsAnyStepActive() ? "still shown" : "over");
        std::printf("vexa:   took the free first promotion: %s has %d point(s) as %s\n", game::Journal::PlayerWorldId,
                    journal->GetWorldData(0).Score,
                    std::string(platform::EnumInfo<game::ReputationStatus>::ToString(journal->GetWorldData(0).Status)).c_str());
        printPromo();
    }
    page.SetActiveTab(1);
    runtime.StepSeconds(2.0);
    std::string order;
    // A second tab of another type leaves the list empty, which prints as "none" and not as a
    // failure.
    if (auto* ratings = dynamic_cast<game::JournalRatingsTab*>(page._tabs[1].Get()))
        for (const game::RatingData& world : ratings->Worlds())
            order += (order.empty() ? "" : ", ") + world.Id + " " + std::to_string(world.Score) + " (" +
                     platform::EnumInfo<game::ReputationStatus>::ToString(world.Status) + ")";
    std::printf("vexa:   the ratings, in order: %s\n", order.empty() ? "none" : order.c_str());
    // Returns to the promotion tab, so that the page is left on the tab it was first read from.
    page.SetActiveTab(game::RatingsView::PromoTab);
}

void PrintCollections(game::NotebookCollectionView& page, platform::Runtime& runtime) {
    std::string chains;
    int shown = 0;
    if (page.collectionMerge)
        for (const auto& tile : page.collectionMerge->elements)
            if (tile && tile->gameObject()->activeSelf()) {
                ++shown;
                chains += (chains.empty() ? "" : ", ") + tile->MergeElementName();
            }
    std::printf("vexa:   the merge collection: %d chain(s)%s%s\n", shown, chains.empty() ? "" : ": ", chains.c_str());
    page.EnableCardsCollection();
    // Gives the card page two frames to come up before its labels are read.
    runtime.StepFrames(2);
    std::string cards;
    if (page.collectionCards)
        for (const auto& card : page.collectionCards->cards)
            if (card && card->gameObject()->activeSelf())
                cards += (cards.empty() ? "" : ", ") + Text(card->cardId) + " \"" + Text(card->header) + "\"";
    std::printf("vexa:   the card collection: %s complete; cards %s\n",
                page.collectionCards ? Text(page.collectionCards->openedCards).c_str() : "?", cards.empty() ? "none" : cards.c_str());
    page.EnableMergeCollection();
    runtime.StepFrames(2);
}

}  // namespace

void PrintNotebookPage(game::NotebookWindow& notebook, int32_t tab, platform::Runtime& runtime) {
    // When the tab has no view, all the casts below give null and nothing is printed.
    game::NotebookBaseView* view = notebook.GetView(tab).Get();
    if (auto* quests = dynamic_cast<game::NotebookQuestView*>(view)) PrintQuests(*quests);
    else if (auto* history = dynamic_cast<game::NotebookHistoryView*>(view)) PrintHistory(*history, runtime);
    else if (auto* journal = dynamic_cast<game::RatingsView*>(view)) PrintJournal(*journal, runtime);
    else if (auto* collections = dynamic_cast<game::NotebookCollectionView*>(view)) PrintCollections(*collections, runtime);
}

}  // namespace vexa
