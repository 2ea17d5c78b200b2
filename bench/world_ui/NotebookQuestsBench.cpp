// A refresh of the notebook's quest page with 60 active quests, each needing two resources. The
// cards are pooled: after the first refresh no refresh instantiates one, which the card count
// beside the time shows.

#include <benchmark/benchmark.h>

#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/PlayerDataEntity.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/QuestsDataConfig.h"
#include "world/quests/QuestHelper.h"
#include "world_ui/notebook/NotebookQuestView.h"
#include "world_ui/notebook/NotebookTaskItem.h"

namespace {

using platform::Handle;

constexpr int QuestCount = 60;

// The new object is attached with false, so it keeps its local placement under the parent and not
// its place in the world.
Handle<platform::GameObject> Child(const Handle<platform::GameObject>& parent, const std::string& name) {
    auto object = platform::GameObject::Create(name, platform::TransformKind::Rect);
    object->transform()->SetParent(parent->transform(), false);
    return object;
}

// Writes the dialogue database as JSON text, with one player actor and the quests as items. For i
// = 0 the item has id 1, name q/0, sprite pic/0 and display name quest/0. The q/ names must match
// the ones used for the configuration and the quest entities below.
std::string Database() {
    std::string items;
    for (int i = 0; i < QuestCount; ++i) {
        // The comma goes before every item but the first, since JSON allows none after the last.
        if (i) items += ",";
        const std::string name = "q/" + std::to_string(i);
        items += R"({"id": )" + std::to_string(i + 1) + R"(, "fields": {"Name": ")" + name +
                 R"(", "State": "active", "QuestType": "Plot", "Scene": "Garden", "Sprite": "pic/)" + std::to_string(i) +
                 R"(", "Display Name": "quest/)" + std::to_string(i) + R"("}})";
    }
    return R"({"actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}], "items": [)" + items +
           R"(], "variables": [], "conversations": []})";
}

void BM_NotebookQuestRefresh(benchmark::State& state) {
    platform::harness::TestRuntime t;
    platform::dialogue::DialogueManager::Instance().LoadDatabase(Database());
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    // A static flag shared by the whole process. It is set back at the end, so that benchmarks run
    // later do not inherit it.
    game::Contexts::set_IsAddressablesInitialized(true);
    contexts.playerData()->ReplaceActiveLocation("Garden");
    // The balance that splits the quests. An odd quest asks for 3 and 1 coins, which 100 covers;
    // an even one asks for 300, which it does not. So 30 of the 60 can be completed.
    contexts.playerData()->ReplaceCoins(100);
    contexts.playerData()->ReplaceGems(0);

    auto config = platform::MakeRef<game::QuestsDataConfig>();
    for (int i = 0; i < QuestCount; ++i) {
        const std::string name = "q/" + std::to_string(i);
        game::QuestsData data(name);
        // Every other quest can be completed, so the sort has work to do.
        data.Condition.resources = {game::Resource(game::ResourceType::Coin, i % 2 ? 3 : 300),
                                    game::Resource(game::ResourceType::Coin, 1)};
        config->QuestsData().Add(name, data);
    }
    auto configObject = platform::GameObject::Create("Config");
    // Inactive until the quest configuration is assigned, so the root does not start up without
    // it.
    configObject->SetActive(false);
    configObject->AddComponent<game::ConfigurableRoot>()->QuestsDataConfig = config;
    configObject->SetActive(true);
    // Comes after the database and the configuration, both of which already hold an entry under
    // each of these names.
    for (int i = 0; i < QuestCount; ++i) game::QuestHelper::CreateQuestEntity("q/" + std::to_string(i));

    auto page = platform::GameObject::Create("Quests", platform::TransformKind::Rect);
    auto view = page->AddComponent<game::NotebookQuestView>();
    view->taskItemsRoot = Child(page, "Cards");
    view->noMoreQuests = Child(page, "Empty");
    // The template card lives under an inactive holder outside Cards, so it is not drawn and does
    // not add to the card_objects count.
    auto holder = Child(page, "Templates");
    holder->SetActive(false);
    auto cardObject = Child(holder, "Card");
    auto card = cardObject->AddComponent<game::NotebookTaskItem>();
    card->taskBackground = cardObject->AddComponent<platform::Image>();
    card->taskImage = Child(cardObject, "Picture")->AddComponent<platform::Image>();
    card->taskTitle = Child(cardObject, "Title")->AddComponent<platform::TextLabel>();
    card->completeButton = Child(cardObject, "Go")->AddComponent<platform::Button>();
    card->requiredItemsRoot = Child(cardObject, "Needs");
    // Two slots, to match the two resources that each quest needs.
    for (int i = 0; i < 2; ++i) {
        game::NotebookTaskItem::NotebookResourceWrapper wrapper;
        wrapper.root = Child(card->requiredItemsRoot, "Need" + std::to_string(i));
        wrapper.icon = Child(wrapper.root, "Icon")->AddComponent<platform::Image>();
        wrapper.checker = Child(wrapper.root, "Tick")->AddComponent<platform::Image>();
        wrapper.count = Child(wrapper.root, "Count")->AddComponent<platform::TextLabel>();
        card->resources.push_back(wrapper);
    }
    view->taskItemTemplate = card;

    // The first refresh makes the cards and is kept out of the timing, so the loop measures
    // refreshes that reuse them.
    view->UpdateData();
    t.Step();
    for (auto _ : state) {
        view->UpdateData();
        t.Step();  // the pictures' loads answer
    }
    // Cards in use, to be read beside the number of card objects under the root. If refreshes made
    // new cards, the second number would grow with the iterations while this one stayed the same.
    state.counters["cards_shown"] = static_cast<double>(view->BusyPool().size());
    state.counters["card_objects"] = static_cast<double>(view->taskItemsRoot->transform()->childCount());
    game::Contexts::set_IsAddressablesInitialized(false);
}
BENCHMARK(BM_NotebookQuestRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
