#pragma once
// The remote table of decoration variant prices: for each decoration id one price in coins and
// one in souls, in that order. The decoration window prices the locked variants from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "services/config/ARemoteConfig.h"
#include "services/config/RemoteConfigData.h"

namespace game {

// A row of the designers' spreadsheet: the decoration id, its coin and its souls price.
struct DecorationData {
    std::string N;
    int32_t C = 0;
    int32_t S = 0;
};

class DecorationPriceConfig : public AGoogleSheetRemoteConfig {
public:
    struct DecorationInfo {
        int32_t _price = 0;
        ResourceType _currency = ResourceType::Coin;

        DecorationInfo() = default;
        DecorationInfo(ResourceType currency, int32_t price) : _price(price), _currency(currency) {}

        int32_t Price() const { return _price; }
        ResourceType Currency() const { return _currency; }

        PLAT_RECORD(DecorationInfo, F(_price), F(_currency))
    };

    struct DecorationElement {
        std::string decorationID;
        std::vector<DecorationInfo> decorations;

        // The first price in that currency, or null.
        const DecorationInfo* GetDecorationInfo(ResourceType resourceType) const;

        PLAT_RECORD(DecorationElement, F(decorationID), F(decorations))
    };

    class DecorationPricesConfigData : public RemoteConfigData {
    public:
        int32_t Version = 0;
        std::vector<DecorationElement> _decorsCost;

        // The first element of exactly that id (case-sensitive), or null.
        const DecorationElement* GetDecor(std::string_view decorName) const;

        PLAT_RECORD(DecorationPricesConfigData, F(Version), F(_decorsCost))
    };

    platform::Ref<DecorationPricesConfigData> _data = platform::MakeRef<DecorationPricesConfigData>();

    ConfigType Type() const override { return ConfigType::DecorPrice; }
    platform::Ref<RemoteConfigData> Config() const override { return _data; }
    // Takes the JSON's table when its Version is at least the current one. An unreadable or empty
    // text is logged and keeps the table in force (false); an older table is dropped (true).
    bool OverrideData(std::string_view jsonData) override;
    // The spreadsheet import only: empties the list in place, then appends rows with Add.
    void Clear() override;
    // Appends the row's element: its coin price first, then its souls price.
    void Add(const DecorationData& data);
};

}  // namespace game
