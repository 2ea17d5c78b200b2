// The analyser's experiment table read from any text, as the sheet's download gives it.
//
// Nothing escapes the reader. A text over the size or row limits keeps no table and no
// experiments; a taken one gives at most one experiment per line after the header, whose
// spawner ids are known spawner names followed by a grade, without tabs or line ends.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "platform/scene/GameObject.h"
#include "tools/analyser/AnalysisConditionsFromGoogleTable.h"

namespace {

using game::analyser::AnalysisConditionsFromGoogleTable;
using game::analyser::ExperimentData;

bool IsKnownSpawner(const std::string& name) { return name == "BerrySpawner" || name == "ToolsSpawner"; }
int32_t KnownSpawnerGrades(const std::string& name) { return IsKnownSpawner(name) ? 3 : 0; }

void Run(const std::string& text) {
    static platform::Handle<AnalysisConditionsFromGoogleTable> table =
        platform::GameObject::Create("Table")->AddComponent<AnalysisConditionsFromGoogleTable>();
    const bool taken = table->SetTableText(text);
    fuzz::Check(taken == table->HasTable(), "the outcome and the table disagree");
    if (text.size() > AnalysisConditionsFromGoogleTable::MaxTableBytes)
        fuzz::Check(!taken, "a text over the byte limit was taken");
    if (!taken) {
        fuzz::Check(table->GetData().empty(), "a refused text gave experiments");
        return;
    }
    // No pool set: no spawner is known.
    for (const ExperimentData& e : table->GetData())
        fuzz::Check(e.StartSpawners.empty(), "a spawner was kept without a pool");

    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    const auto data = AnalysisConditionsFromGoogleTable::ParseTable(text, KnownSpawnerGrades);
    fuzz::Check(data.size() < lines, "more experiments than lines after the header");
    fuzz::Check(data.size() <= static_cast<size_t>(AnalysisConditionsFromGoogleTable::MaxTableRows),
                "more experiments than the row limit");
    for (const ExperimentData& e : data)
        for (const std::string& id : e.StartSpawners) {
            const size_t digits = id.find_first_of("0123456789");
            fuzz::Check(digits != std::string::npos && IsKnownSpawner(id.substr(0, digits)),
                        "a spawner id is no known spawner with a grade: " + id);
            fuzz::Check(id.find_first_of("\t\r\n, ") == std::string::npos, "a spawner id holds a separator: " + id);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunInGame(data, size, Run); }
