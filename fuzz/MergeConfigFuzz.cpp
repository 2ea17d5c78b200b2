// The remote merge tables read from JSON text, and the designers' tab-separated order and
// drop-weight lines and the item ids in them.
//
// Each table read from any text and written again must be a fixed point, as plain-record JSON
// promises (non-finite floats aside, written as null). A line that parses must give the same
// record when written back as a line and parsed again. An id's name is always a prefix of it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "merge/config/MergeConfigTables.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"

namespace {

// Searches the value depth first and stops at the first null. ReadTable uses the answer to decide
// whether the first two written texts may be compared.
bool HoldsNull(const platform::JsonValue& v) {
    if (v.GetKind() == platform::JsonValue::Kind::Null) return true;
    for (size_t i = 0; i < v.Size(); ++i)
        if (HoldsNull(v.At(i))) return true;
    return false;
}

template <class T>
std::string Rewrite(std::string_view text) {
    // No catch here, unlike in ReadTable: the text was produced by ToJson, so an exception while
    // reading it should end the run as a failure.
    std::optional<T> back = platform::JsonUtility::FromJson<T>(text);
    fuzz::Check(back.has_value(), "written table reads as no table");
    return platform::JsonUtility::ToJson(*back);
}

// Returns the table as read from the input, not the rewritten one, or an empty optional when the
// text is refused.
template <class T>
std::optional<T> ReadTable(std::string_view text) {
    std::optional<T> table;
    try {
        // A throw leaves the table empty, so both handlers simply fall through to the return
        // below.
        table = platform::JsonUtility::FromJson<T>(text);
    } catch (const platform::JsonError&) {
    } catch (const platform::ArgumentError&) {
        // a saved map with fewer values than keys
    }
    if (!table) return table;
    const std::string first = platform::JsonUtility::ToJson(*table);
    const std::string second = Rewrite<T>(first);
    // A non-finite number is null in the first text and its initial value in the second, so the
    // two may differ. The second text already holds the replacement, so the next check needs no
    // such exception.
    if (!HoldsNull(platform::JsonDocument::Parse(first).Root()))
        fuzz::Check(second == first, "table written, read back and written again differs:\n" + first + "\n" + second);
    fuzz::Check(Rewrite<T>(second) == second, "second rewrite differs");
    return table;
}

void CheckId(std::string_view id) {
    // Starts negative so that a grade left unset fails the check below.
    int32_t grade = -1;
    const std::string name = game::MergeElementData::ParseId(id, grade);
    fuzz::Check(grade >= 0, "an id gives a negative grade");
    // substr clamps to the id's length, so a name longer than the id fails the comparison instead
    // of throwing.
    fuzz::Check(id.substr(0, name.size()) == name, "an id's name is not its beginning");
    // Even an id of digits alone, such as "12", must keep a non-empty name.
    fuzz::Check(name.empty() == id.empty(), "a non-empty id gives an empty name or the reverse");
    if (grade > 0) fuzz::Check(id.back() >= '0' && id.back() <= '9', "a grade from an id without digits");
}

void CheckOrderLine(std::string_view line) {
    const std::optional<game::MergeOrderData> order = game::MergeOrderData::ParseFromCSV(line);
    if (!order) return;
    CheckId(order->E1);
    CheckId(order->E2);
    // L has no column in the rebuilt line, so the comparison below expects 0 for it rather than
    // order->L.
    const std::string again = order->E1 + '\t' + order->E2 + '\t' + std::to_string(order->P) + '\t' + order->R + '\t' +
                              std::to_string(order->N) + '\t' + order->B;
    const std::optional<game::MergeOrderData> back = game::MergeOrderData::ParseFromCSV(again);
    fuzz::Check(back.has_value(), "an order written back as a line does not parse: " + again);
    fuzz::Check(back->E1 == order->E1 && back->E2 == order->E2 && back->P == order->P && back->R == order->R &&
                    back->N == order->N && back->B == order->B && back->L == 0,
                "an order written back as a line reads differently: " + again);
}

void CheckProbabilityLine(std::string_view line) {
    const std::optional<game::MergeProbabilitiesData> row = game::MergeProbabilitiesData::ParseFromCSV(line);
    if (!row) return;
    int32_t grade = 0;
    (void)game::MergeProbabilitiesData::ParseName(row->E, grade);
    // The first column is left empty. S "a", E "b" and weights 5 and 10 give "\ta\tb\t5\t10".
    std::string again = "\t" + row->S + '\t' + row->E;
    for (int32_t weight : row->P) again += '\t' + std::to_string(weight);
    const std::optional<game::MergeProbabilitiesData> back = game::MergeProbabilitiesData::ParseFromCSV(again);
    fuzz::Check(back.has_value(), "a row written back as a line does not parse: " + again);
    fuzz::Check(back->S == row->S && back->E == row->E && back->P == row->P,
                "a row written back as a line reads differently: " + again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // ReadTable has finished its comparisons by now, so nothing these calls do to the table can
    // disturb them.
    if (auto generation = ReadTable<game::MergeOrderGenerationData>(text)) {
        (void)generation->GetItems();
        // back() on an empty list is undefined, hence the test.
        if (!generation->Entries.empty()) generation->CorrectGeneration(generation->Entries.back());
        (void)generation->OrderHistoryCapacity();
        (void)generation->OrderLaborParcellingForItemsParts();
        for (const auto& variant : generation->TerminableData.Variants) (void)variant.GetWeight();
    }
    (void)ReadTable<game::MergeConfigData>(text);
    (void)ReadTable<game::MergeElementsConfigData>(text);
    (void)ReadTable<game::MergeSpawnersConfigData>(text);
    (void)ReadTable<game::MergeResourcesConfigData>(text);
    (void)ReadTable<game::MergeProbabilitiesConfigData>(text);
    (void)ReadTable<game::MergeOrderConfigData>(text);
    (void)ReadTable<game::MergeChestsConfigData>(text);
    (void)ReadTable<game::MergeInventoryConfigData>(text);
    (void)ReadTable<game::MergeCombinationsConfigData>(text);
    (void)ReadTable<game::PredefinedDropConfigData>(text);
    (void)ReadTable<game::MergePredefinedDropDataContainer>(text);

    // The same input is now taken as lines, whether or not any table accepted it.
    size_t start = 0;
    // With <=, empty input still gives one empty line, and so does a trailing newline. For "a\nb"
    // the starts are 0 and 2, then 4 exceeds the size 3 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // The whole line, tabs included, is also tried as an id, so ids are exercised even when no
        // record parses.
        CheckId(line);
        CheckOrderLine(line);
        CheckProbabilityLine(line);
        start = end + 1;
    }
    return 0;
}
