#include "world/reactions/InjureHelper.h"

#include <algorithm>

#include "core/data/Resource.h"
#include "core/generated/CharacterEntity.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "services/config/QuestConditions.h"

namespace game::InjureHelper {

namespace {

namespace dialogue = platform::dialogue;

dialogue::Lua& DialogueLua() { return dialogue::DialogueManager::Instance().lua(); }

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> MedicineIds() {
    const dialogue::LuaResult variable = DialogueLua().GetVariable(InjureObjectsVariable);
    const std::string text = variable.isNil() ? std::string() : variable.asString();
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string id = Trim(text.substr(start, comma - start));
        if (!id.empty()) ids.push_back(std::move(id));
        start = comma + 1;
    }
    if (ids.empty()) platform::Debug::LogError(MissingObjectsError);
    return ids;
}

bool GetQuest(std::string& id) {
    id.clear();
    dialogue::QuestLog& log = dialogue::DialogueManager::Instance().questLog();
    std::vector<std::string> free;
    for (int32_t i = 0; i < QuestCount; ++i) {
        std::string name = QuestPrefix + std::to_string(i);
        if (log.GetQuestState(name) != dialogue::QuestState::Active) free.push_back(std::move(name));
    }
    if (free.empty()) return false;
    id = free[static_cast<size_t>(platform::EngineRandom::Range(0, static_cast<int32_t>(free.size())))];
    return true;
}

int32_t GenerateDuration() { return platform::EngineRandom::Range(1, 5); }

std::vector<std::string> GenerateMergeIDs(int32_t count) {
    std::vector<std::string> pool = MedicineIds();
    // Distinct entries only, so the draw below always ends: with fewer than asked, all are taken.
    std::vector<std::string> distinct;
    for (std::string& id : pool)
        if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(std::move(id));
    std::vector<std::string> taken;
    while (static_cast<int32_t>(taken.size()) < count && !distinct.empty()) {
        const auto index = static_cast<size_t>(platform::EngineRandom::Range(0, static_cast<int32_t>(distinct.size())));
        taken.push_back(std::move(distinct[index]));
        distinct.erase(distinct.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return taken;
}

std::string GenerateCondition() {
    const int32_t count = platform::EngineRandom::Range(1, 3);
    const std::vector<std::string> ids = GenerateMergeIDs(count);
    QuestConditions conditions = Meta::Quests::DefaultConditions();
    for (int32_t i = 0; i < count; ++i) {
        const std::string id = static_cast<size_t>(i) < ids.size() ? ids[static_cast<size_t>(i)] : std::string();
        // Fewer ids than asked: ask for those there are rather than for an item that does not exist.
        if (id.empty()) continue;
        conditions.resources.emplace_back(ResourceType::MergeElement, id, 1.0);
    }
    return Meta::Quests::Serialize(conditions);
}

bool StartQuest(CharacterEntity* minion) {
    if (!minion || !minion->hasName()) return false;
    std::string quest;
    if (!GetQuest(quest)) return false;
    // Checked before anything changes, so the injury stays due until the designers add medicine.
    if (MedicineIds().empty()) return false;

    dialogue::Lua& lua = DialogueLua();
    lua.SetVariable(InjureNumber, dialogue::LuaValue(lua.GetVariable(InjureNumber).asInt() + 1));
    lua.SetVariable(InjureDialogIsShowed, dialogue::LuaValue(false));
    lua.SetQuestField(quest, "Target", dialogue::LuaValue(minion->name()->value));
    lua.SetQuestField(quest, "Duration", dialogue::LuaValue(std::to_string(GenerateDuration())));
    lua.SetQuestField(quest, "Condition", dialogue::LuaValue(GenerateCondition()));
    dialogue::DialogueManager::Instance().questLog().SetQuestState(quest, dialogue::QuestState::Active);
    return true;
}

}  // namespace game::InjureHelper
