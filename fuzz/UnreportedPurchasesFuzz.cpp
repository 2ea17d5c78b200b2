// The save's record of granted purchases the server has not acknowledged.
//
// A text either reads or is refused with an error and no records; one that reads writes a text
// that reads back to the same records and writes unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "activities/purchases/InAppPurchases.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<game::UnreportedPurchase> records;
    std::string error;
    if (game::ReadUnreportedPurchases(text, records, error)) {
        fuzz::Check(error.empty(), "a read text leaves an error");
        const std::string first = game::WriteUnreportedPurchases(records);
        std::vector<game::UnreportedPurchase> back;
        fuzz::Check(game::ReadUnreportedPurchases(first, back, error), "a written record does not read: " + error);
        fuzz::Check(back == records, "a written record reads back otherwise");
        fuzz::Check(game::WriteUnreportedPurchases(back) == first, "a written record does not write back unchanged");
    } else {
        fuzz::Check(!error.empty(), "a refused text gives no error");
        fuzz::Check(records.empty(), "a refused text leaves records behind");
    }
    return 0;
}
