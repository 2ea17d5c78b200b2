// The offers table read from any text, with its dates and extra settings read as the scheduler
// reads them. Reading never throws; a text that cannot be read keeps the table in force; after
// UpdateTime every offer's hours are usable and its start days real days; a table that was read,
// written and read again holds the same offers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "activities/offers/OffersConfig.h"
#include "core/activities/OfferData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    game::OffersConfig table;
    auto kept = platform::MakeRef<game::OfferData>();
    kept->ID = "kept";
    table.Data->Offers = {kept};
    const bool read = table.OverrideData(text);
    fuzz::Check(table.Data != nullptr, "the table lost its record");
    if (!read) {
        fuzz::Check(table.Data->Offers.size() == 1 && table.Data->Offers[0] == kept, "an unreadable text changed the table");
        return 0;
    }
    const std::string written = platform::JsonUtility::ToJson(*table.Data);
    for (const platform::Ref<game::OfferData>& offer : table.Data->Offers) {
        if (!offer) continue;
        offer->UpdateTime();
        for (double hours : {offer->Duration, offer->Cooldown, offer->ViewCooldown})
            fuzz::Check(std::isfinite(hours) && hours >= 0, "an offer kept hours it cannot run for");
        for (int32_t day : offer->Conditions.StartDaysOfWeek)
            fuzz::Check(day >= 0 && day <= 6, "an offer kept a day that is no day of the week");
        (void)offer->GetParameter<int32_t>("Multiplier", 2);
        (void)offer->GetParameter<bool>("OnlyCoins", false);
        (void)offer->GetParameter<std::string>("OneTimeSpawner", "");
    }
    game::OffersConfig again;
    fuzz::Check(again.OverrideData(written), "a written table cannot be read back");
    fuzz::Check(again.Data->Offers.size() == table.Data->Offers.size(), "the offers read back differ");
    for (size_t i = 0; i < table.Data->Offers.size(); ++i) {
        const auto& a = table.Data->Offers[i];
        const auto& b = again.Data->Offers[i];
        fuzz::Check((a == nullptr) == (b == nullptr), "an offer read back appeared or vanished");
        if (a && b) fuzz::Check(a->ID == b->ID && a->InAppID == b->InAppID, "an offer read back differs");
    }
    return 0;
}
