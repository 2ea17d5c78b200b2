#pragma once
// The contact counts per location that the cut-scenes' contact command writes and the notebook's
// history page reads, kept in the player's record under one key.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace game {

struct NotebookContact {
    std::string location;
    int32_t value = 0;
    PLAT_RECORD(NotebookContact, F(location), F(value))
};

struct NotebookContacts {
    static constexpr const char* Key = "Contacts";
    std::vector<NotebookContact> contacts;
    PLAT_RECORD(NotebookContacts, F(contacts))
};

}  // namespace game
