/*
 * Shows nine play statistics as titled rows, read again from the player data each time the
 * component is enabled. UpdateData gathers the counts into an array that runs parallel to the
 * title tokens, then asks GetElement for each row, which creates it on first use. Rows are kept
 * afterwards, so later refreshes only rewrite them.
 */
#include "activities/photofeed/VoriruredStatisticView.h"

#include <string>

#include "activities/photofeed/PhotoFeedCommon.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/StatisticAction.h"
#include "core/resources/CardSaveData.h"
#include "merge/discovery/DiscoveryManager.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/IconNotifier.h"

namespace game {

namespace {

int32_t CompleteCards(PlayerDataContext& data) {
    const CardSaveDataRead read = CardSaveData::FromJson(data.GetStringValue(CardsCollectionKey, ""));
    // Stored text that yields no card data counts as zero complete cards, so the row is still
    // filled.
    if (!read.data) return 0;
    int32_t count = 0;
    for (const CardSave& card : read.data->cards)
        if (card.IsComplete) ++count;
    return count;
}

}  // namespace

void VoriruredStatisticView::OnEnable() {
    Behaviour::OnEnable();
    UpdateData();
}

platform::Handle<TitleWithCount> VoriruredStatisticView::GetElement(int32_t index) {
    // The index must not be negative: cast to size_t, -1 becomes a huge number and the loop would
    // go on making rows.
    while (_data.size() <= static_cast<size_t>(index)) {
        if (!_rowTemplate) {
            platform::Debug::LogError("VoriruredStatisticView: no row template");
            return nullptr;
        }
        // Without a _root the rows are placed under this component's own transform.
        _data.push_back(platform::Object::Instantiate(_rowTemplate, _root ? _root.Get() : transform()));
    }
    return _data[static_cast<size_t>(index)];
}

void VoriruredStatisticView::UpdateData() {
    Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (!data) return;
    auto statistic = [data](ActionType action, const char* parameter = "") {
        return data->GetStatistic(action, parameter, "");
    };
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    // Position ties each count to its title, so a new statistic needs an entry at the same index
    // in both arrays and a higher loop bound.
    const int32_t counts[] = {
        statistic(ActionType::CompleteOrder),
        statistic(ActionType::CompleteOrder, "MergeHard"),
        statistic(ActionType::CompleteOrder, "MergeTerminable"),
        statistic(ActionType::ToolsUse),
        statistic(ActionType::OpenChest),
        statistic(ActionType::CollectCoinsOnBoard),
        CompleteCards(*data),
        discovery ? discovery->GetCompletedCollectionsCount() : 0,
        statistic(ActionType::DecorationOpened),
    };
    // The eighth row's token skips two numbers: the designers' texts are keyed so.
    const char* const titles[] = {"gui/Statistic0", "gui/Statistic1", "gui/Statistic2",
                                  "gui/Statistic3", "gui/Statistic4", "gui/Statistic5",
                                  "gui/Statistic6", "gui/Statistic7", "gui/Statistic10"};
    for (int32_t row = 0; row < 9; ++row)
        if (platform::Handle<TitleWithCount> element = GetElement(row))
            element->SetData(titles[row], counts[row]);
}

void VoriruredStatisticView::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    // _data is neither copied nor remapped: a copied view starts without rows and makes its own.
    remap.Remap(_root);
    remap.Remap(_rowTemplate);
}

}  // namespace game
