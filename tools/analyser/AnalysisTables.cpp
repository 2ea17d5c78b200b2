/*
 * Turns the records of a finished run into two semicolon-separated tables and writes them to a
 * folder. OnTableAnalized drives it: it gathers the completed orders of the first iteration for
 * OrdersToCSV, then has AverageIterations reduce all iterations to one row per experiment for
 * AnalysisToCSV. SpawnerColumns and RequirementColumns choose the variable columns from the merge
 * chains, and the same two lists serve the header and the rows. RowAverager does the averaging,
 * and the cell helpers fix the text layout.
 */
#include "tools/analyser/AnalysisTables.h"

#include <algorithm>
#include <type_traits>

#include "merge/contents/AChestSpawner.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "platform/base/Exception.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"

namespace game::analyser {

namespace {

// One line end for every platform, so the same run gives the same bytes wherever it is made.
constexpr const char* LineEnd = "\n";
// Fixes the shape of a spawner cell: seven grades with two numbers each, so 14 numbers whatever
// the chain's real length.
constexpr int32_t SpawnerGrades = 7;
// Number of grades in a requirement cell, one number each. Readers of the table split the cell by
// position, so changing it changes the format.
constexpr int32_t RequirementGrades = 14;

// The one number rule of both tables: invariant culture, floats in the general form with up to
// seven significant digits, not-a-number as "NaN" and infinities as "Infinity"/"-Infinity".
std::string NumberText(float value) { return platform::ToString(value); }
// Keeps whole numbers out of the float overload, which would round values beyond its seven
// significant digits.
std::string NumberText(int32_t value) { return platform::ToString(value); }

// A value outside the enumeration leaves the switch like None does and is written as "None".
const char* DifficultyName(orders::TOrderDifficult difficulty) {
    switch (difficulty) {
        case orders::TOrderDifficult::Low: return "Low";
        case orders::TOrderDifficult::Medium: return "Medium";
        case orders::TOrderDifficult::High: return "High";
        case orders::TOrderDifficult::None: break;
    }
    return "None";
}

// The rows k of the iterations, summed the way their field is typed: integers as integers
// (wide, so long runs cannot wrap), floats as floats, then one float division.
class RowAverager {
public:
    // Stores pointers into the given data, which must stay alive and unchanged while the averager
    // is used. An iteration too short to have this row is left out of the sums and of the divisor
    // alike.
    RowAverager(const AnalysisData& data, size_t row) {
        for (const auto& iteration : data.ExperimentsData)
            if (row < iteration.size()) _rows.push_back(&iteration[row]);
    }

    // Needs at least one row, as the divisor is the number of rows found. AverageIterations meets
    // this by taking its row count from the first iteration, which therefore always contributes.
    template <class F>
    float Mean(F field) const {
        using T = std::remove_cvref_t<decltype(field(*_rows.front()))>;
        // The branch is chosen at compile time from what the field accessor returns. Whole numbers
        // 1 and 2 are summed to 3 and give 3 / 2 = 1.5; the division is done in float, so nothing
        // is cut off.
        if constexpr (std::is_integral_v<T>) {
            int64_t sum = 0;
            for (const ExperimentData* e : _rows) sum += field(*e);
            return static_cast<float>(sum) / static_cast<float>(_rows.size());
        } else {
            // Float sums depend on the order of addition; the rows are added in iteration order,
            // which keeps a repeated run's result the same.
            float sum = 0.f;
            for (const ExperimentData* e : _rows) sum += field(*e);
            return sum / static_cast<float>(_rows.size());
        }
    }

    template <class F>
    std::array<float, AnalysisResultData::DifficultyCount> MeanArray(F field) const {
        std::array<float, AnalysisResultData::DifficultyCount> result{};
        // Each difficulty is averaged on its own through Mean, so arrays of whole numbers get the
        // wide integer sum too.
        for (size_t d = 0; d < result.size(); ++d) result[d] = Mean([&](const ExperimentData& e) { return field(e)[d]; });
        return result;
    }

    // Keys in the order they are first met, iteration by iteration.
    AnalysisResultData::MeanMap MeanMap(const ExperimentData::CountMap ExperimentData::* map) const {
        platform::Dictionary<std::string, int64_t> sums;
        // The sum runs over all rows but the divisor below is the row count, not the number of
        // rows holding the key. A key absent from an iteration thus counts as 0: values 2, absent
        // and 4 give 6 / 3 = 2.
        for (const ExperimentData* e : _rows)
            for (const auto& entry : e->*map) sums[entry.Key] += entry.Value;
        AnalysisResultData::MeanMap result;
        for (const auto& entry : sums)
            result.Add(entry.Key, static_cast<float>(entry.Value) / static_cast<float>(_rows.size()));
        return result;
    }

private:
    std::vector<const ExperimentData*> _rows;
};

// Column names in text order, case aside (names differing only in case keep an ordinal order):
// as a spreadsheet reader expects, and the same on every machine, whatever its language.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // The ordinal comparison settles ties, because std::sort does not keep the order of equal
        // elements. "banana", "apple" and "Apple" come out as "Apple", "apple", "banana".
        const int byText = platform::Strings::CompareOrdinalIgnoreCase(a, b);
        return byText != 0 ? byText < 0 : a < b;
    });
    return names;
}

// An id that was never recorded reads as 0, which lets the cells below keep a fixed count of
// numbers.
float MeanOf(const AnalysisResultData::MeanMap& map, const std::string& id) { return map.GetValueOrDefault(id, 0.f); }

// Writes recharge count and recharge time in turn for grades 1 to 7, all joined by dashes. Means
// of 2 and 30.5 at grade 1 and nothing elsewhere start the cell with "2-30.5-0-0" and fill the
// rest with zeros. The closing semicolon belongs to the cell.
std::string SpawnerCell(const AnalysisResultData& result, const std::string& name) {
    std::string cell;
    for (int32_t grade = 1; grade <= SpawnerGrades; ++grade) {
        const std::string id = CollectionsManager::MakeId(name, grade);
        if (grade > 1) cell += "-";
        cell += NumberText(MeanOf(result.SpawnersRechargeMap, id));
        cell += "-";
        cell += NumberText(MeanOf(result.SpawnersRechargeTimeMap, id));
    }
    return cell + ";";
}

// Has one number per grade, unlike SpawnerCell with its pairs, so the position in the cell is the
// grade: the third number belongs to grade 3.
std::string RequirementCell(const AnalysisResultData& result, const std::string& name) {
    std::string cell;
    for (int32_t grade = 1; grade <= RequirementGrades; ++grade) {
        if (grade > 1) cell += "-";
        cell += NumberText(MeanOf(result.OrdersRequirements, CollectionsManager::MakeId(name, grade)));
    }
    return cell + ";";
}

std::string PathIn(const std::string& folder, const char* file) {
    // Accepts the folder with or without its last slash: "out" and "out/" lead to the same file.
    if (!folder.empty() && folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

// Whole and atomic: a failed write leaves any earlier table as it was and no part of the new.
bool WriteTable(const std::string& path, const std::string& text) {
    try {
        platform::File::WriteAllText(path, text);
        return true;
    } catch (const platform::Exception& e) {
        // Turns the exception into a log line and a false, so that the caller can stop the export
        // without handling exceptions itself.
        platform::Debug::LogError("The table could not be written to " + path + ": " + e.Message());
        return false;
    }
}

}  // namespace

std::vector<AnalysisResultData> AverageIterations(const AnalysisData& data) {
    std::vector<AnalysisResultData> results;
    // Without iterations there is no first one to take the row count from; the result is empty and
    // the analysis table then has a header alone.
    if (data.ExperimentsData.empty()) return results;
    // The first iteration sets the number of rows. Iterations are meant to be copies of one table,
    // so row k stands for the same experiment in all of them.
    const size_t rowCount = data.ExperimentsData.front().size();
    results.reserve(rowCount);
    for (size_t k = 0; k < rowCount; ++k) {
        const RowAverager rows(data, k);
        AnalysisResultData r;
        // The level written is the row's place counted from 1: k = 0 gives 1 and k = 4 gives 5.
        r.Level = static_cast<int32_t>(k) + 1;
        r.EnergySpendedForMetaOrders = rows.Mean([](const ExperimentData& e) { return e.EnergySpendedForMetaOrders; });
        r.EnergySpendedForMergeOrders = rows.Mean([](const ExperimentData& e) { return e.EnergySpendedForMergeOrders; });
        r.AverageEnergyForMetaOrder = rows.Mean([](const ExperimentData& e) { return e.AverageEnergyForMetaOrder; });
        // A mean of the iterations' medians, not a median over all their orders: medians of 4 and
        // 6 give 5. The other median and average fields are combined the same way, with equal
        // weight for each iteration however many orders it completed.
        r.MedianEnergyForMetaOrder = rows.Mean([](const ExperimentData& e) { return e.MedianEnergyForMetaOrder; });
        r.AverageEnergyForMergeOrder = rows.Mean([](const ExperimentData& e) { return e.AverageEnergyForMergeOrder; });
        r.MedianEnergyForMergeOrder = rows.Mean([](const ExperimentData& e) { return e.MedianEnergyForMergeOrder; });
        r.AverageEnergyForCommonOrderByDifficulty =
            rows.MeanArray([](const ExperimentData& e) -> const auto& { return e.AverageEnergyForCommonOrderByDifficulty; });
        r.MedianEnergyForCommonOrderByDifficulty =
            rows.MeanArray([](const ExperimentData& e) -> const auto& { return e.MedianEnergyForCommonOrderByDifficulty; });
        // Takes a pointer to the member, so that one MeanMap serves the three count maps.
        r.SpawnersRechargeMap = rows.MeanMap(&ExperimentData::SpawnersRechargeMap);
        r.SpawnersRechargeTimeMap = rows.MeanMap(&ExperimentData::SpawnersRechargeTimeMap);
        r.OrdersRequirements = rows.MeanMap(&ExperimentData::OrdersRequirements);
        r.CoinsReceived = rows.Mean([](const ExperimentData& e) { return e.CoinsReceived; });
        r.CommonOrdersCompletionByDifficulty =
            rows.MeanArray([](const ExperimentData& e) -> const auto& { return e.CommonOrdersCompletionByDifficulty; });
        r.AverageCoinsForCommonOrderByDifficulty =
            rows.MeanArray([](const ExperimentData& e) -> const auto& { return e.AverageCoinsForCommonOrderByDifficulty; });
        r.OrdersWithUnmetLaborConditionsCount =
            rows.Mean([](const ExperimentData& e) { return e.OrdersWithUnmetLaborConditionsCount; });
        r.GeneratedLaborChainsCount = rows.Mean([](const ExperimentData& e) { return e.GeneratedLaborChainsCount; });
        results.push_back(std::move(r));
    }
    return results;
}

// Lists the spawners that get a column in the analysis table. The casts test the real type, so
// subclasses of the four excluded kinds are left out as well; a null entry is passed over.
std::vector<std::string> SpawnerColumns(CollectionsManager& collections) {
    std::vector<std::string> names;
    for (const auto& entry : collections.Spawners) {
        ASpawner* spawner = entry.Value;
        if (!spawner || dynamic_cast<AChestSpawner*>(spawner) || dynamic_cast<RewardsSpawner*>(spawner) ||
            dynamic_cast<AOldSpawner*>(spawner) || dynamic_cast<EnergySpawner*>(spawner) ||
            entry.Key == "PiggyBankSpawner")
            continue;
        names.push_back(entry.Key);
    }
    return Sorted(std::move(names));
}

// Lists the merge contents that get a requirement column. Spawners, resources and bubbles are
// filtered by type, then a content stays if its name is on a chain and that chain has a permanent
// source.
std::vector<std::string> RequirementColumns(CollectionsManager& collections) {
    // The chains by their names, looked up here rather than through GetCollection so that a
    // name cut off its chain is simply left out instead of logged.
    platform::Dictionary<std::string, MergeCollectionData*> chainOf;
    // TryAdd keeps the first chain when a name is on several. The map borrows the chain pointers
    // from the collections and lives no longer than this call.
    for (const auto& collection : collections.Collections())
        for (const std::string& name : collection->Chain) chainOf.TryAdd(name, collection.get());
    std::vector<std::string> names;
    for (const auto& entry : collections.Contents) {
        AMergeContent* content = entry.Value;
        if (!content || dynamic_cast<ASpawner*>(content) || dynamic_cast<AResource*>(content) ||
            dynamic_cast<ABubble*>(content) || entry.Key == "ChewingGumInsert")
            continue;
        MergeCollectionData* const* chain = chainOf.Find(entry.Key);
        // Find gives a pointer to the stored value or null, so the missing case has to be tested
        // before the chain is dereferenced.
        if (!chain || !collections.HasPermanentSource(*chain)) continue;
        names.push_back(entry.Key);
    }
    return Sorted(std::move(names));
}

// Takes the orders by value because it sorts them; the caller's own list keeps its order unless it
// is moved in.
std::string OrdersToCSV(std::vector<OrderCompletionData> orders) {
    // Records of failed orders have no generation record: they go last, in completion order.
    std::stable_sort(orders.begin(), orders.end(), [](const OrderCompletionData& a, const OrderCompletionData& b) {
        // When one or both records are missing, a sorts first just if it alone has one. Two
        // records without one compare as equal, which the stable sort needs to keep their order.
        // Indices 3, none, 1 come out as 1, 3, none.
        if (!a.Info || !b.Info) return a.Info.has_value() && !b.Info.has_value();
        return a.Info->GenerationIndex < b.Info->GenerationIndex;
    });
    // The names stand in the order in which the loop below appends its cells; a column added or
    // moved here must be changed there too, and in the filler for failed orders.
    std::string text =
        "GenIndex;Generation Level;Completion Level;Ask Labourness;Real Labourness;Earned Coins;Items;Restrictions;"
        "Difficulty;Correct Labor found;Spended Energy";
    text += LineEnd;
    for (const OrderCompletionData& order : orders) {
        if (order.Info) {
            const orders::OrderGenerationInfo& info = *order.Info;
            text += NumberText(info.GenerationIndex) + ";";
            text += NumberText(info.Level) + ";";
            text += NumberText(order.CompletionLevel) + ";";
            text += NumberText(info.AskLabourness) + ";";
            text += NumberText(info.RealLabourness) + ";";
            text += NumberText(order.EarnedCoins) + ";";
            text += info.Items + ";";
            text += info.Restrictions + ";";
            text += std::string(DifficultyName(order.Difficulty)) + ";";
            text += std::string(platform::ToString(info.MetLaborConditions)) + ";";
        } else {
            text += ";;;;;;;;;;";  // GenIndex and cells 2 to 10
        }
        // Written for both kinds of record, as energy is spent on a failed order too. After the
        // ten semicolons of the filler it lands in the eleventh column, the same as for a
        // completed order.
        text += NumberText(order.SpendedEnergy) + ";";
        text += LineEnd;
    }
    return text;
}

// Needs the column lists that belong to this run: the rows look their values up by these names,
// and a name without recorded values gives a cell of zeros.
std::string AnalysisToCSV(const std::vector<AnalysisResultData>& results, const std::vector<std::string>& spawnerColumns,
                          const std::vector<std::string>& requirementColumns) {
    std::string text =
        "LVL;Average energy for all meta orders;Average energy for all merge orders;Average energy for single meta "
        "order;Average energy for easy merge order;Average energy for middle merge order;Average energy for hard "
        "merge order;Median energy for easy merge order;Median energy for middle merge order;Median energy for hard "
        "merge order;Total coins earned;Completed easy merge orders;Completed middle merge orders;Completed hard "
        "merge orders;Average coins for easy merge order;Average coins for middle merge order;Average coins for hard "
        "merge order;Unmet Labor Orders;Generated Labor Chains;";
    // Spawner columns come before requirement columns here and in the rows; the cells have
    // different layouts, so swapping one side would mix them up.
    for (const std::string& name : spawnerColumns) text += name + ";";
    for (const std::string& name : requirementColumns) text += name + ";";
    text += LineEnd;
    for (const AnalysisResultData& r : results) {
        // Captures the text by reference and appends number and semicolon together, so each call
        // moves on by exactly one column.
        const auto cell = [&text](float value) { text += NumberText(value) + ";"; };
        const auto cells = [&cell](const std::array<float, AnalysisResultData::DifficultyCount>& values) {
            // The values go out by index. The header names easy, middle and hard for each of these
            // arrays, so the index order has to be that one.
            for (float value : values) cell(value);
        };
        // The level goes through float to use the same helper; it is written without a fraction,
        // for example "5".
        cell(static_cast<float>(r.Level));
        cell(r.EnergySpendedForMetaOrders);
        cell(r.EnergySpendedForMergeOrders);
        cell(r.AverageEnergyForMetaOrder);
        cells(r.AverageEnergyForCommonOrderByDifficulty);
        cells(r.MedianEnergyForCommonOrderByDifficulty);
        cell(r.CoinsReceived);
        cells(r.CommonOrdersCompletionByDifficulty);
        cells(r.AverageCoinsForCommonOrderByDifficulty);
        cell(r.OrdersWithUnmetLaborConditionsCount);
        cell(r.GeneratedLaborChainsCount);
        for (const std::string& name : spawnerColumns) text += SpawnerCell(r, name);
        for (const std::string& name : requirementColumns) text += RequirementCell(r, name);
        text += LineEnd;
    }
    return text;
}

bool OnTableAnalized(const AnalysisData& data, CollectionsManager* collections, const std::string& folder,
                     std::string& ordersPath, std::string& analysisPath) {
    // The engine's error log is where designers watch a run, so success goes there too.
    platform::Debug::LogError("analized!");

    // Only the first iteration's orders go into the orders table, joined in experiment order,
    // whereas the analysis table averages all iterations.
    std::vector<OrderCompletionData> orders;
    if (!data.ExperimentsData.empty())
        for (const ExperimentData& experiment : data.ExperimentsData.front())
            orders.insert(orders.end(), experiment.CompletedOrders.begin(), experiment.CompletedOrders.end());
    // Read before the list is moved into OrdersToCSV, since afterwards its size could no longer be
    // relied on for the log line.
    const size_t orderCount = orders.size();
    ordersPath = PathIn(folder, OrdersTableName);
    // A failure here ends the export, so no analysis table is written without its orders table.
    if (!WriteTable(ordersPath, OrdersToCSV(std::move(orders)))) return false;
    platform::Debug::LogErrorFormat("{0} Orders data saved to path: {1}", static_cast<int32_t>(orderCount), ordersPath);

    std::vector<std::string> spawnerColumns;
    std::vector<std::string> requirementColumns;
    // Without collections both lists stay empty and the table keeps its fixed columns; this is a
    // warning and not a failure of the run.
    if (collections) {
        spawnerColumns = SpawnerColumns(*collections);
        requirementColumns = RequirementColumns(*collections);
    } else {
        platform::Debug::LogWarning("The analysis table has no merge chains to read: it is written without spawner "
                                    "and requirement columns.");
    }
    analysisPath = PathIn(folder, AnalysisTableName);
    // When this write fails the orders table written before stays in the folder, and the false
    // says that the pair is incomplete.
    if (!WriteTable(analysisPath, AnalysisToCSV(AverageIterations(data), spawnerColumns, requirementColumns)))
        return false;
    platform::Debug::LogError("Table Analysiscomplete, data saved to path: " + analysisPath);
    return true;
}

}  // namespace game::analyser
