/*
 * Assembles the objects an analyser run needs and wires them to each other by handles. The board
 * registry and the content pool come first, since the driver, the table and the panel are given
 * them; the configuration root follows, then the driver, the table and last the panel, which
 * points at the table. Those three are built on inactive objects and switched on when their fields
 * are set. The returned struct holds handles to the parts a caller works with.
 */
#include "tools/analyser/AnalyserScene.h"

#include <vector>

#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "content/analyser/SampleAnalyserTemplates.h"
#include "content/merge/SampleMergeTemplates.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/orders/PlannerConfigData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "tools/analyser/AnalizerPanel.h"
#include "tools/analyser/AnalyserConfiguration.h"
#include "tools/analyser/AnalysisConditionsFromGoogleTable.h"
#include "tools/analyser/OrdersAnalizer.h"
#include "services/config/ConfigurableRoot.h"

namespace game::analyser {

using platform::GameObject;

AnalyserScene AnalyserScene::Build(const std::string& configFolder, const std::string& tableUrl) {
    AnalyserScene scene;
    scene.registry = GameObject::Create("Board")->AddComponent<RunTime>();
    scene.registry->SessionAssistant = GameObject::Create("Session")->AddComponent<SessionAssistant>();
    scene.registry->FieldAssistant = GameObject::Create("Field")->AddComponent<FieldAssistant>();
    scene.registry->FieldAssistant->set_SceneFolder(GameObject::Create("SceneFolder"));
    scene.registry->EffectManager = GameObject::Create("Effects")->AddComponent<EffectManager>();
    scene.pool = GameObject::Create("Pool")->AddComponent<ContentPool>();
    // The registry and the scene share one pool, so content found through either comes from the
    // same templates.
    scene.registry->Content = scene.pool;
    samples::AddSampleMergeTemplates(*scene.pool);
    samples::AddSampleAnalyserTemplates(*scene.pool);
    // The analyser shows no board: its spawners go without the status view, which only
    // decorates them and would otherwise follow every simulated tap.
    std::erase_if(scene.pool->Items, [](const ContentPool::LiveItem& entry) {
        // The cast looks at the real type, so classes derived from SpawnerStatus go too; an entry
        // without an item gives null and stays.
        return dynamic_cast<const SpawnerStatus*>(entry.item.Get()) != nullptr;
    });
    // Has to follow both the template additions and the removal, so that the refresh works from
    // the final list of items.
    scene.pool->RefreshContents();

    scene.root = GameObject::Create("Config")->AddComponent<ConfigurableRoot>();
    LoadAnalyserConfiguration(configFolder, *scene.root);
    // The order planner's own defaults, as the merge scene runs them.
    RemoteConfigs::SetConfig(ConfigType::MergePlanner, platform::MakeRef<orders::PlannerRemoteConfig>());

    // Fields set in the scene are in place before the objects wake.
    auto driverObject = GameObject::Create("OrdersAnalizer");
    // While the object is inactive, AddComponent does not wake the component. Activating it before
    // the registry, pool and root are set would let it wake with empty handles.
    driverObject->SetActive(false);
    scene.driver = driverObject->AddComponent<OrdersAnalizer>();
    scene.driver->SetRuntimeData(scene.registry);
    scene.driver->SetContentPool(scene.pool);
    scene.driver->_configurableRoot = scene.root;
    driverObject->SetActive(true);

    auto tableObject = GameObject::Create("AnalysisConditions");
    tableObject->SetActive(false);
    scene.table = tableObject->AddComponent<AnalysisConditionsFromGoogleTable>();
    // Start decides by this address whether to download, so it must be set before the object is
    // switched on.
    scene.table->_tableUrl = tableUrl;
    scene.table->_contentPool = scene.pool;
    tableObject->SetActive(true);

    auto panelObject = GameObject::Create("AnalizerPanel");
    panelObject->SetActive(false);
    scene.panel = panelObject->AddComponent<AnalizerPanel>();
    scene.panel->SetRuntimeData(scene.registry);
    scene.panel->SetContentPool(scene.pool);
    // The table object has to exist by now: the panel gets its experiments through this handle.
    scene.panel->_table = scene.table;
    scene.panel->_iterationsInput = GameObject::Create("Iterations")->AddComponent<platform::InputField>();
    scene.panel->_analizeTableButtonText = GameObject::Create("AnalyzeTableLabel")->AddComponent<platform::TextLabel>();
    // Gives the label the idle text from the start, the same constant the panel declares for it.
    scene.panel->_analizeTableButtonText->set_text(AnalizerPanel::IdleLabel);
    panelObject->SetActive(true);
    return scene;
}

}  // namespace game::analyser
