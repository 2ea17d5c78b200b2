/*
 * Keeps a tab-separated experiment sheet as text and turns it into experiment records on demand.
 * The text arrives by download (Start, DownloadTableData, OnDownloaded) or directly, and both ways
 * end in SetTableText, which checks the size limits before keeping it. GetData later parses the
 * kept text with ParseTable, which hands each spawners cell to GetStartSpawners; that one asks the
 * content pool how many grades a spawner template has. A pending request marks a download in
 * progress.
 */
#include "tools/analyser/AnalysisConditionsFromGoogleTable.h"

#include <algorithm>
#include <utility>

#include "board/contents/ContentPool.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/config/TabSeparated.h"
#include "merge/contents/ASpawner.h"
#include "platform/base/Event.h"
#include "platform/http/Http.h"
#include "platform/log/Log.h"
#include "platform/text/Strings.h"

namespace game::analyser {

namespace {

// Gives 0 for three cases alike: no pool, no template of that name, and a template without an
// ASpawner component. GetStartSpawners reads 0 as "not a spawner".
int32_t SpawnerGrades(ContentPool* pool, const std::string& name) {
    ALiveContent* found = pool ? pool->GetPrefab(name) : nullptr;
    ASpawner* spawner = found ? found->GetComponent<ASpawner>().Get() : nullptr;
    return spawner ? spawner->GetLayerCount() : 0;
}

bool IsBlank(std::string_view line) { return platform::Strings::Trim(line).empty(); }

// Experiment rows: the non-blank lines after the header.
int64_t CountRows(std::string_view text) {
    // Counts in 64 bits and without parsing, so an oversized sheet is turned away before records
    // are made of it. Rows with an unreadable level count too. For "Level\n5\n\n7" the first line
    // is the header, the empty one is passed over and the result is 2.
    int64_t rows = 0;
    bool header = true;
    size_t start = 0;
    // The bound is inclusive so that a last line without a line break is still seen. After it,
    // start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (!IsBlank(text.substr(start, end - start))) {
            if (header) header = false;
            else ++rows;
        }
        start = end + 1;
    }
    return rows;
}

}  // namespace

// Without an address the table comes from a file (SetTableText).
void AnalysisConditionsFromGoogleTable::Start() {
    if (!_tableUrl.empty()) DownloadTableData();
}

void AnalysisConditionsFromGoogleTable::OnDestroy() {
    // The request can outlive this component, so the handler is taken off before the component
    // goes away.
    if (_request) _request->completed -= platform::Bind(this, &AnalysisConditionsFromGoogleTable::OnDownloaded);
    _request = nullptr;
}

void AnalysisConditionsFromGoogleTable::DownloadTableData() {
    // A new download replaces a pending one: the earlier request loses its handler, and its late
    // answer cannot overwrite the newer table.
    if (_request) _request->completed -= platform::Bind(this, &AnalysisConditionsFromGoogleTable::OnDownloaded);
    _request = platform::http::Http::Get(_tableUrl);
    _request->OnCompleted(platform::Bind(this, &AnalysisConditionsFromGoogleTable::OnDownloaded));
}

void AnalysisConditionsFromGoogleTable::OnDownloaded(platform::AsyncOperation& operation) {
    // Takes the answer of the current request and no other.
    if (!_request || &operation != _request.get()) return;
    // Moving the request out ends IsDownloading on success and failure alike, while the local
    // reference keeps the answer alive for the lines below.
    platform::Ref<platform::http::HttpRequest> request = std::move(_request);
    // An error page would otherwise be read as experiments.
    if (!request->succeeded()) {
        _tableText.clear();
        _hasTable = false;
        platform::Debug::LogError("The experiment table could not be downloaded from " + request->url() + ": " +
                                  platform::http::HttpResultName(request->result()) +
                                  (request->error().empty() ? std::string() : " (" + request->error() + ")"));
        return;
    }
    if (SetTableText(request->text())) platform::Debug::Log("Table data downloaded!");
}

bool AnalysisConditionsFromGoogleTable::SetTableText(std::string text) {
    // The old table goes before the checks, so a refused text leaves no table at all rather than
    // the previous one.
    _tableText.clear();
    _hasTable = false;
    // Exactly 1048576 bytes still pass. The byte check comes first because it costs nothing, while
    // counting rows walks the whole text.
    if (text.size() > MaxTableBytes) {
        platform::Debug::LogError("The experiment table is refused: " + std::to_string(text.size()) +
                                  " bytes, more than " + std::to_string(MaxTableBytes));
        return false;
    }
    const int64_t rows = CountRows(text);
    if (rows > MaxTableRows) {
        platform::Debug::LogError("The experiment table is refused: " + std::to_string(rows) +
                                  " rows, more than " + std::to_string(MaxTableRows));
        return false;
    }
    _tableText = std::move(text);
    // Set even for a text without experiment rows; having a table and having experiments are
    // separate questions.
    _hasTable = true;
    return true;
}

std::vector<ExperimentData> AnalysisConditionsFromGoogleTable::GetData() {
    ContentPool* pool = _contentPool.Get();
    // Grades are looked up at each call, so a pool changed since the text arrived is taken into
    // account. The raw pool pointer is used during this call alone.
    _data = ParseTable(_tableText, [pool](const std::string& name) { return SpawnerGrades(pool, name); });
    return _data;
}

std::vector<ExperimentData> AnalysisConditionsFromGoogleTable::ParseTable(
    std::string_view text, const std::function<int32_t(const std::string&)>& spawnerGrades) {
    std::vector<ExperimentData> data;
    bool header = true;
    int32_t lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Moved on before any of the continues below; otherwise a skipped line would be read again
        // without end.
        start = end + 1;
        // Counts blank lines and the header as well, so the number in the log matches the line in
        // the sheet.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsBlank(line)) continue;
        if (header) {
            header = false;
            continue;
        }
        const size_t tab = line.find('\t');
        // Without a tab the position is npos and the whole line is the level cell; such a row
        // keeps its default start spawners.
        const std::string_view levelCell = line.substr(0, tab);
        ExperimentData experiment;
        if (!tabseparated::TryParseNumber(levelCell, experiment.Level)) {
            platform::Debug::LogError("Experiment table line " + std::to_string(lineNumber) + ": the level " +
                                      tabseparated::Quote(levelCell) + " is not a whole number; the row is skipped");
            continue;
        }
        if (tab != std::string_view::npos) {
            std::string_view rest = line.substr(tab + 1);
            // Reads up to the next tab, so further columns of the sheet are ignored.
            experiment.StartSpawners = GetStartSpawners(rest.substr(0, rest.find('\t')), spawnerGrades);
        }
        data.push_back(std::move(experiment));
    }
    return data;
}

std::vector<std::string> AnalysisConditionsFromGoogleTable::GetStartSpawners(
    std::string_view spawners, const std::function<int32_t(const std::string&)>& spawnerGrades) {
    std::vector<std::string> ids;
    for (const std::string& part : platform::Strings::Split(spawners, ',', true)) {
        int32_t grade = 0;
        const std::string trimmed = platform::Strings::Trim(part);
        // With "Berry2" the id splits into "Berry" and grade 2, giving the template name
        // "BerrySpawner".
        const std::string name = MergeElementData::ParseId(trimmed, grade) + "Spawner";
        const int32_t grades = spawnerGrades ? spawnerGrades(name) : 0;
        // A name of no spawner is dropped silently, whereas a known spawner with a wrong grade is
        // logged below.
        if (grades <= 0) continue;
        // A spawner without its grades' drops would only fill the log with failed taps.
        if (grade < 1 || grade > grades) {
            platform::Debug::LogError("The experiment table's spawner " + trimmed + " has no grade 1 to " +
                                      std::to_string(grades) + "; it is dropped");
            continue;
        }
        // Joins the template name and the grade again: "BerrySpawner" with grade 2 becomes
        // "BerrySpawner2". Repeated parts are kept, so "Berry2, Berry2" yields the id twice.
        ids.push_back(name + std::to_string(grade));
    }
    return ids;
}

std::vector<std::string> AnalysisConditionsFromGoogleTable::GetStartSpawners(std::string_view spawners,
                                                                             ContentPool* pool) {
    return GetStartSpawners(spawners, [pool](const std::string& name) { return SpawnerGrades(pool, name); });
}

}  // namespace game::analyser
