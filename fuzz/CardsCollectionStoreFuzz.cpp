// The notebook's reader of the stored card collection, which mends what the store holds for the
// configured number of cards. The first byte gives that number (0 to 7), the rest is the text.
//
// Whatever the text, the reader gives a record with at least the configured cards, every card it
// added new and at the index of its id, every card with four parts in position order; a text
// that does not parse gives a wholly new record, one with values of the wrong kind keeps what was
// read. What it gives, written and read again, reads the same with nothing left to mend.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/resources/CardSaveData.h"
#include "fuzz/FuzzSupport.h"
#include "world_ui/notebook/CardsCollectionStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto count = static_cast<int32_t>(data[0] % 8);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const game::CardsCollectionLoad load = game::CardsCollectionStore::Parse(text, count);

    fuzz::Check(!load.unreadable || !load.problems.empty(), "an unreadable text without its reason");
    fuzz::Check(load.mended <= load.problems.size(), "more problems mended than listed");
    if (load.fresh) fuzz::Check(load.data == game::CardSaveData(count), "a new record is not the configured count's");
    fuzz::Check(load.data.cards.size() >= static_cast<size_t>(count), "fewer cards than configured");
    for (const game::CardSave& card : load.data.cards) {
        fuzz::Check(card.Parts.size() == 4, "a card without its four parts:\n" + load.data.ToJson());
        for (size_t p = 0; p < card.Parts.size(); ++p)
            fuzz::Check(static_cast<size_t>(card.Parts[p].pos) == p, "a part out of its slot:\n" + load.data.ToJson());
    }

    const std::string written = load.data.ToJson();
    const game::CardsCollectionLoad again = game::CardsCollectionStore::Parse(written, count);
    fuzz::Check(!again.fresh && !again.unreadable && !again.appended, "a mended record needs mending again:\n" + written);
    fuzz::Check(again.data == load.data, "a mended record reads back differently:\n" + written);
    fuzz::Check(again.mended == 0 && again.problems.size() == load.problems.size() - load.mended,
                "a mended record's problems changed:\n" + written);
    return 0;
}
