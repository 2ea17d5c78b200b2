// Quest condition texts as the dialogue database, the quest entity and saved data hold them,
// read with Meta::Quests::TryDeserialize.
//
// Reading never fails loudly; a text that does not read leaves no condition. A text that reads
// must write back to a text that reads to the same condition, and that text is a fixed point.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/log/Log.h"
#include "services/config/QuestConditions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace Q = game::Meta::Quests;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    game::QuestConditions read;
    if (!Q::TryDeserialize(text, read)) {
        fuzz::Check(Q::Equals(read, Q::DefaultConditions()), "a text that does not read left a condition");
        return 0;
    }
    const std::string written = Q::Serialize(read);
    game::QuestConditions back;
    fuzz::Check(Q::TryDeserialize(written, back), "a written condition does not read:\n" + written);
    fuzz::Check(Q::Equals(back, read), "a condition written and read back differs:\n" + written);
    fuzz::Check(Q::Serialize(back) == written, "a condition written twice differs:\n" + written);
    return 0;
}
