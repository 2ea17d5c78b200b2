/*
 * Supplies quest, trigger and quest-group data as JSON texts and builds a configuration root from
 * the first two, plus a notebook made in code. The quest ids link the texts: the triggers and the
 * group name quests that the quest data defines, so renaming one means changing it in all three.
 */
#include "content/ui/SampleMetaConfig.h"

#include "platform/scene/GameObject.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/CustomTriggerConfig.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "services/config/QuestsDataConfig.h"

namespace game::samples {

// Enumerations are stored as their numbers: Coin 1, Gem 17, MergeElement 18; State2 1,
// Destroyed -1; eGrantable 2; StartQuest 0, SkipTutorial 1.
const char* const SampleQuestsDataJson = R"({
  "_questsData": {
    "keys": ["build_tower", "find_key"],
    "values": [
      {"ID": "build_tower",
       "Condition": {"buildingCondition": {"buildingId": "tower", "buildingState": 1},
                     "resources": [{"type": 1, "id": "", "value": 5}]},
       "Rewards": {"elements": [{"type": 17, "id": "", "value": 10}]}},
      {"ID": "find_key",
       "Condition": {"buildingCondition": {"buildingId": "", "buildingState": -1},
                     "resources": [{"type": 18, "id": "a1", "value": 1}]},
       "Rewards": {"elements": [{"type": 1, "id": "", "value": 3}]}}
    ]
  }
})";

const char* const SampleCustomTriggersJson = R"({
  "startBuildingTriggers": [],
  "finishBuildingTimerTriggers": [
    {"buildingName": "tower", "state": 1, "actions": [{"type": 1, "questName": "", "uiElement": "",
                                                         "isActive": false, "conversation": "tower"}]}
  ],
  "questTriggers": [
    {"questName": "find_key", "state": 2, "actions": [{"type": 0, "questName": "build_tower"}]}
  ],
  "tutorialEndTriggers": []
})";

const char* const SampleQuestsGroupJson = R"({"Quests": ["build_tower", "find_key"]})";

// The object is switched off before the component is added and switched on only after all three
// configurations are set, because the root registers itself on waking and must be complete by
// then.
platform::Handle<ConfigurableRoot> BuildSampleConfigurableRoot() {
    auto object = platform::GameObject::Create("ConfigurableRoot");
    object->SetActive(false);
    platform::Handle<ConfigurableRoot> root = object->AddComponent<ConfigurableRoot>();
    root->QuestsDataConfig = QuestsDataConfig::FromJson(SampleQuestsDataJson, "the sample quest data");
    root->CustomTriggers =
        CustomTriggerConfig::FromJson(SampleCustomTriggersJson, "the sample game triggers");

    auto notebook = platform::MakeRef<NotebookCollectionConfig>();
    // Card ids start at 1, so the loop yields "notebook/card_1" and "notebook/card_2". Each card
    // gets one part per corner, with a null first field, so only the position is filled.
    for (int32_t id = 1; id <= 2; ++id) {
        CardData card;
        card.cardId = id;
        card.locKey = "notebook/card_" + std::to_string(id);
        for (CardPartPosition position : {CardPartPosition::UpperLeft, CardPartPosition::UpperRight,
                                          CardPartPosition::LowerLeft, CardPartPosition::LowerRight})
            card.parts.push_back({nullptr, position});
        notebook->cards.push_back(std::move(card));
    }
    // The notebook is moved into the root, so the local reference must not be used after this.
    root->NotebookConfig = std::move(notebook);
    object->SetActive(true);
    return root;
}

}  // namespace game::samples
