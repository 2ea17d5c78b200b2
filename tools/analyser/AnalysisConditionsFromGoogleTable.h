#pragma once
// The analyser's experiment table: a designers' sheet exported as tab-separated text, one
// experiment per row after a header (the player level, then the start spawners as a comma list
// such as "Berry2, Tools1"). It is downloaded when the scene starts and parsed anew at each run.
//
// A failed download keeps no table; so does a text over MaxTableBytes or with more than
// MaxTableRows experiment rows. A row whose level is not a whole number is skipped and logged.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "tools/analyser/ExperimentData.h"

namespace platform {
class AsyncOperation;
namespace http {
class HttpRequest;
}
}  // namespace platform

namespace game {
class ContentPool;
}

namespace game::analyser {

class AnalysisConditionsFromGoogleTable final : public platform::Behaviour {
public:
    static constexpr size_t MaxTableBytes = 1024 * 1024;
    static constexpr int32_t MaxTableRows = 10000;

    // Set in the scene: the sheet's tab-separated export, and the pool whose spawner templates
    // the spawners cells are checked against.
    std::string _tableUrl;
    platform::Handle<ContentPool> _contentPool;

    void Start() override;
    void OnDestroy() override;

    // Sends the GET for _tableUrl; the answer is taken in a later frame.
    void DownloadTableData();
    // Takes a sheet's text as the table (the download's answer, or a file); false, logged and no
    // table when the text is too large.
    bool SetTableText(std::string text);

    bool IsDownloading() const { return _request != nullptr; }
    // A table was taken; it may still hold no experiments.
    bool HasTable() const { return _hasTable; }
    const std::string& TableText() const { return _tableText; }

    // The experiments of the table, parsed anew: each call gives records of its own.
    std::vector<ExperimentData> GetData();

    // The spawner ids of a spawners cell: each comma-separated part, trimmed and split into name
    // and grade, names the template name + "Spawner". `spawnerGrades` gives a spawner template's
    // number of grades, 0 for a name of none: parts of no template are dropped, and parts whose
    // grade the template lacks are dropped with a log line.
    static std::vector<std::string> GetStartSpawners(std::string_view spawners,
                                                     const std::function<int32_t(const std::string&)>& spawnerGrades);
    // The same against the pool's spawner templates; none keeps nothing.
    static std::vector<std::string> GetStartSpawners(std::string_view spawners, ContentPool* pool);

    // The experiments of a sheet's text; `spawnerGrades` as above. Rows are not limited here.
    static std::vector<ExperimentData> ParseTable(std::string_view text,
                                                  const std::function<int32_t(const std::string&)>& spawnerGrades);

private:
    void OnDownloaded(platform::AsyncOperation& operation);

    std::string _tableText;
    std::vector<ExperimentData> _data;
    platform::Ref<platform::http::HttpRequest> _request;
    bool _hasTable = false;
};

}  // namespace game::analyser
