#pragma once
// A dialogue database text with one single-line conversation under each title, spoken by the
// player; ids count from 1 in the titles' order, and the title `missing` is left out (its id stays
// unused), so a test can see a conversation absent from the database.

#include <initializer_list>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string TitledConversations(std::initializer_list<const char*> titles, std::string_view missing = {}) {
    std::string conversations;
    int id = 0;
    for (const char* title : titles) {
        ++id;
        if (!missing.empty() && missing == title) continue;
        if (!conversations.empty()) conversations += ",";
        conversations += R"({"id": )" + std::to_string(id) + R"(, "fields": {"Title": ")" + title +
                         R"("}, "actor": 1, "conversant": 1, "entries": [{"id": 0, "actor": 1, "conversant": 1,
                         "fields": {"Dialogue Text": "..."}}]})";
    }
    return R"({"actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}], "conversations": [)" +
           conversations + "]}";
}

}  // namespace testsupport
