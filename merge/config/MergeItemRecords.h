#pragma once
// Rows of the remote merge tables that describe items: spawner and element grades, drop
// weights, resources, chests, inventory cells, bubbles and tools. Members keep their one- and
// two-letter names, which are their keys in the tables' JSON.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Record.h"

namespace game {

// One grade of a spawner (table MergeSpawners) or of an element chain (table MergeElements).
class MergeElementData {
public:
    std::string N;   // item id
    int32_t L = 0;   // spawner level
    int32_t SC = 0;  // spawn cost
    int32_t S = 0;   // start drops
    int32_t D = 0;   // max drops
    int32_t R = 0;   // restored drops
    int32_t SD = 0;  // restored drops for a speed-up
    int32_t RA = 0;  // restored drops for an advertisement
    int32_t AD = 0;  // advertisements a day
    int32_t T = 0;   // refresh seconds
    int32_t PT = 0;  // price for time
    int32_t C = 0;   // charges
    std::string CR;  // charger item ids separated by ","
    bool A = false;  // auto drop
    int32_t P = 0;   // sell price
    float F = 0.0f;  // difficulty
    int32_t B = 0;   // bubble burst price
    int32_t BP = 0;  // standard-bubble probability
    bool G = false;  // downgradable
    std::string M;   // mutation item id, empty for none
    std::string ET;
    int32_t Y = 0;  // gem price in the sale shop
    int32_t Z = 0;  // coin price in the sale shop

    // "Berry12" gives "Berry" and 12; an id without trailing digits is all name with grade 0.
    // An id of digits only gives its first character as the name and the whole number as the
    // grade. More digits than a grade holds give grade 0.
    static std::string ParseId(std::string_view id, int32_t& grade);

    PLAT_RECORD(MergeElementData, F(N), F(L), F(SC), F(S), F(D), F(R), F(SD), F(RA), F(AD), F(T), F(PT), F(C),
                F(CR), F(A), F(P), F(F), F(B), F(BP), F(G), F(M), F(ET), F(Y), F(Z))
};

// One item of a spawner chain's drop tables (table MergeProbabilities).
class MergeProbabilitiesData {
public:
    static constexpr size_t GradesCount = 7;

    std::string S;  // spawner chain name
    std::string E;  // dropped item id
    // Weight of E in the drop table of spawner grade i + 1; 0 leaves it out of that grade.
    std::array<int32_t, GradesCount> P{};

    static std::string ParseName(std::string_view name, int32_t& grade);
    // One row from a tab-separated line: an ignored column, S, E, then up to seven weights
    // (empty or missing: 0). A malformed line is logged and gives none.
    static std::optional<MergeProbabilitiesData> ParseFromCSV(std::string_view line);

    PLAT_RECORD(MergeProbabilitiesData, F(S), F(E), F(P))
};

// One line of a chest's drop table; P 0 marks a guaranteed item.
class MergeProbabilityData {
public:
    std::string N;
    float P = 0.0f;
    int32_t Min = 0;
    int32_t Max = 0;

    PLAT_RECORD(MergeProbabilityData, F(N), F(P), F(Min), F(Max))
};

// One chest grade (table MergeChests).
class MergeChestData {
public:
    std::string N;                         // chest item id
    std::vector<MergeProbabilityData> PP;  // drop table
    int32_t T = 0;                         // seconds to open
    int32_t P = 0;                         // price for time
    int32_t C = 0;                         // drops count
    int32_t L = 0;
    bool M = false;  // can merge

    PLAT_RECORD(MergeChestData, F(N), F(PP), F(T), F(P), F(C), F(L), F(M))
};

// The amount a grade of a resource item yields (table MergeResources); in predefined drops, a
// run of A drops of item N.
class MergeResourceData {
public:
    std::string N;
    int32_t A = 0;

    PLAT_RECORD(MergeResourceData, F(N), F(A))
};

// One inventory cell (table MergeInventory): the P values in table order are the cell prices.
class MergeInventoryCellData {
public:
    int32_t N = 0;
    int32_t P = 0;

    PLAT_RECORD(MergeInventoryCellData, F(N), F(P))
};

// Stored and not read.
class MergeCombinationData {
public:
    std::string F;
    std::string S;
    std::string R;

    PLAT_RECORD(MergeCombinationData, F(F), F(S), F(R))
};

// The resource bubble of one grade: life time and drop chance in percent.
class MergeBubbleData {
public:
    int32_t L = 0;
    int32_t T = 0;
    int32_t P = 0;

    PLAT_RECORD(MergeBubbleData, F(L), F(T), F(P))
};

// A tool of the tool shop: tools in one purchase and their price.
class MergeToolData {
public:
    std::string Id;
    int32_t Amount = 0;
    int32_t Price = 0;

    PLAT_RECORD(MergeToolData, F(Id), F(Amount), F(Price))
};

// Hashes of the tables; no table holds it and nothing reads it.
class MergeBallance {
public:
    int32_t ElementsHash = 0;
    int32_t SpawnersHash = 0;
    int32_t ResourcesHash = 0;
    int32_t ProbabilitiesHash = 0;
    int32_t OrdersHash = 0;
    int32_t ChestsHash = 0;
    int32_t InventoryHash = 0;
    int32_t OrdersGenerationHash = 0;
    bool IsRemote = false;

    PLAT_RECORD(MergeBallance, F(ElementsHash), F(SpawnersHash), F(ResourcesHash), F(ProbabilitiesHash),
                F(OrdersHash), F(ChestsHash), F(InventoryHash), F(OrdersGenerationHash), F(IsRemote))
};

}  // namespace game
