#pragma once
// The analyser's scene, headless: the board registry and content pool with the merge sample
// templates and the analyser's chains, the configuration root read from a configuration folder,
// the driver, the experiment table and the panel with its inputs and label.

#include <string>

#include "platform/scene/Handle.h"

namespace game {
class ConfigurableRoot;
class ContentPool;
class RunTime;
}  // namespace game

namespace game::analyser {

class AnalizerPanel;
class AnalysisConditionsFromGoogleTable;
class OrdersAnalizer;

struct AnalyserScene {
    platform::Handle<RunTime> registry;
    platform::Handle<ContentPool> pool;
    platform::Handle<ConfigurableRoot> root;
    platform::Handle<OrdersAnalizer> driver;
    platform::Handle<AnalysisConditionsFromGoogleTable> table;
    platform::Handle<AnalizerPanel> panel;

    // Made in the running scene. A configuration folder that is refused leaves the root without
    // tables (logged): the scene is still made, and its runs are refused. `tableUrl` is the
    // table's address, downloaded when the scene starts; empty for none (the table is then set
    // by hand).
    static AnalyserScene Build(const std::string& configFolder, const std::string& tableUrl = {});
};

}  // namespace game::analyser
