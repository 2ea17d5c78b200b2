// Unlock condition texts ("quest_complete:a,b;order_complete:1,2;level:5"), read by each kind of
// condition from the whole text.
//
// Reading never throws: a part that does not read is logged as an error naming the kind and
// keeps what was read. Quest names come out trimmed and non-empty, without separators; a kind
// whose key is not in the text reads nothing; the same text always reads the same way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/log/Log.h"
#include "platform/text/Strings.h"
#include "world/quests/conditions/OrderCompleteCondition.h"
#include "world/quests/conditions/PlayerLevelCondition.h"
#include "world/quests/conditions/QuestCompleteCondition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace Q = game::Meta::Quests;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture log;
    Q::QuestCompleteCondition quests(text);
    Q::OrderCompleteCondition orders(text);
    Q::PlayerLevelCondition level(text);

    for (const std::string& name : quests.Values()) {
        fuzz::Check(!name.empty(), "an empty quest name was kept");
        fuzz::Check(name == platform::Strings::Trim(name), "a quest name was not trimmed: " + name);
        fuzz::Check(name.find_first_of(",;") == std::string::npos, "a quest name holds a separator: " + name);
    }
    if (text.find(Q::QuestCompleteCondition::KeyText) == std::string_view::npos)
        fuzz::Check(quests.Values().empty(), "quests were read without their key");
    if (text.find(Q::OrderCompleteCondition::KeyText) == std::string_view::npos)
        fuzz::Check(orders.Values().empty(), "orders were read without their key");
    if (text.find(Q::PlayerLevelCondition::KeyText) == std::string_view::npos)
        fuzz::Check(level.Level() == 0, "a level was read without its key");
    for (const auto& entry : log.Entries())
        fuzz::Check(entry.type != platform::LogType::Error || entry.text.rfind("Failed to parse ", 0) == 0,
                    "an unexpected error: " + entry.text);

    Q::QuestCompleteCondition questsAgain(text);
    Q::OrderCompleteCondition ordersAgain(text);
    Q::PlayerLevelCondition levelAgain(text);
    fuzz::Check(questsAgain.Values() == quests.Values(), "quests read differently twice");
    fuzz::Check(ordersAgain.Values() == orders.Values(), "orders read differently twice");
    fuzz::Check(levelAgain.Level() == level.Level(), "the level read differently twice");
    return 0;
}
