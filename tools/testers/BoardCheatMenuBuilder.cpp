/*
 * Builds the testers' panel for a board scene out of plain objects made in code and hooks that to
 * scene loading. The hook checks a loaded scene's name and hands it to PlaceInScene, which finds
 * the scene's registry, makes the scene active for the time of building and calls Place for the
 * part common to all boards. Merge boards then get a reward chooser and a spawner test on the same
 * root. Buttons reach the menu through captured handles that are checked at each press, so a press
 * after the menu is gone does nothing.
 */
#include "tools/testers/BoardCheatMenuBuilder.h"

#include <utility>

#include "board/engine/RunTime.h"
#include "content/editor/SampleBoardScenes.h"
#include "core/ui/UIServices.h"
#include "merge/contents/AMergeContent.h"
#include "merge_ui/info/InfoPanel.h"
#include "platform/base/Event.h"
#include "platform/base/StaticState.h"
#include "platform/scene/Scene.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/testers/CheatMenuCore.h"
#include "tools/testers/ElementTest.h"
#include "tools/testers/RewardChooser.h"
#include "tools/testers/TestersWidgets.h"

namespace game::testers {

namespace {

// The panel's command buttons, by the command's name.
using Command = void (CheatMenuCore::*)();
// Each name becomes the name of a button object under the panel, and the pointer is the method its
// press runs. Place walks the table in order, so wiring a further command takes only a new row
// here.
constexpr std::pair<const char*, Command> PanelCommands[] = {
    {"SetLevel", &CheatMenuCore::SetLevel},
    {"SetGold", &CheatMenuCore::SetGold},
    {"SetCrystals", &CheatMenuCore::SetCrystals},
    {"AddExp", &CheatMenuCore::AddExp},
    {"SetEnergy", &CheatMenuCore::SetEnergy},
    {"SetOrderIndex", &CheatMenuCore::SetOrderIndex},
    {"SetDevTime", &CheatMenuCore::SetDevTime},
    {"GetReward", &CheatMenuCore::GetReward},
    {"ResetDiscovery", &CheatMenuCore::ResetDiscovery},
    {"CloseLevel", &CheatMenuCore::CloseLevel},
    {"CompleteActiveOrdersANdStartNew", &CheatMenuCore::CompleteActiveOrdersANdStartNew},
    {"AddEventRewards", &CheatMenuCore::AddEventRewards},
    {"SetTools", &CheatMenuCore::SetTools},
    {"WinCheat", &CheatMenuCore::WinCheat},
    {"LoseCheat", &CheatMenuCore::LoseCheat},
};

// Result slots of the spawner test; the bubble lists grow from their first slot as needed.
constexpr int SpawnerTestSlots = 8;

// The object is hidden before its components are added, so a slot stays out of sight until
// something activates it. Without `withButton` the slot's _button is not set here.
platform::Handle<TestItem> MakeSlot(const platform::Handle<platform::GameObject>& parent, const std::string& name,
                                    bool withButton) {
    platform::Handle<platform::GameObject> object = ChildObject(parent, name);
    object->SetActive(false);
    platform::Handle<TestItem> slot = object->AddComponent<TestItem>();
    slot->_img = object->AddComponent<platform::Image>();
    slot->_count = Child<platform::TextLabel>(object, "Count");
    if (withButton) slot->_button = object->AddComponent<platform::Button>();
    return slot;
}

// The chooser with its first entry in the chain grid and an empty grade grid. Left inactive: the
// menu's reward command shows it, and its chain grid is built then.
platform::Handle<RewardChooser> MakeRewardChooser(const platform::Handle<platform::GameObject>& root,
                                                  const platform::Handle<RunTime>& registry) {
    platform::Handle<platform::GameObject> object = ChildObject(root, "RewardChooser");
    object->SetActive(false);
    platform::Handle<RewardChooser> chooser = object->AddComponent<RewardChooser>();
    // Without a registry in the scene the chooser is still built, only with no runtime data set.
    if (registry) chooser->SetRuntimeData(registry);
    chooser->_collectionsGrid = ChildObject(object, "Chains")->transform();
    chooser->_layersGrid = ChildObject(object, "Grades")->transform();
    platform::Handle<platform::GameObject> entry = ChildObject(chooser->_collectionsGrid->gameObject(), "Entry");
    platform::Handle<RewardChooserItem> item = entry->AddComponent<RewardChooserItem>();
    item->_icon = Child<platform::Image>(entry, "Icon");
    item->_name = Child<platform::TextLabel>(entry, "Name");
    item->_button = entry->AddComponent<platform::Button>();
    chooser->_firstItem = item;
    return chooser;
}

// The spawner test with its commands, inputs, icons and slots, over `info`. Left inactive.
platform::Handle<ElementTest> MakeElementTest(const platform::Handle<platform::GameObject>& root,
                                              const platform::Handle<RunTime>& registry,
                                              const platform::Handle<InfoPanel>& info) {
    platform::Handle<platform::GameObject> object = ChildObject(root, "ElementTest");
    object->SetActive(false);
    platform::Handle<ElementTest> test = object->AddComponent<ElementTest>();
    if (registry) test->SetRuntimeData(registry);
    test->_infoPanel = info;
    test->_testButton = MakeButton(object, "Test");
    test->_closeButton = MakeButton(object, "Close");
    test->_setGradeButton = MakeButton(object, "SetGrade");
    test->_gradeInput = Child<platform::InputField>(object, "Grade");
    test->_spawnerIcon = Child<platform::Image>(object, "SpawnerIcon");
    test->_noneIcon = ChildObject(object, "NoneIcon");
    platform::Handle<platform::GameObject> panel = ChildObject(object, "TestPanel");
    // The inner panel has a switch of its own: activating the ElementTest object leaves it hidden
    // until it is activated too.
    panel->SetActive(false);
    test->_testPanel = panel;
    test->_dropSimulationButton = MakeButton(panel, "Simulate");
    test->_setDropsCountButton = MakeButton(panel, "SetDropsCount");
    test->_runOutButton = MakeButton(panel, "RunOut");
    test->_dropCountForSimulation = Child<platform::InputField>(panel, "Taps");
    test->_dropCountForSet = Child<platform::InputField>(panel, "DropsCount");
    const platform::Handle<platform::GameObject> results = ChildObject(panel, "Results");
    const platform::Handle<platform::GameObject> probabilities = ChildObject(panel, "Probabilities");
    // Gives 8 result and 8 probability slots. The objects in a row share one name, so a slot is
    // told apart by its index in the list.
    for (int i = 0; i < SpawnerTestSlots; ++i) {
        test->_testItems.push_back(MakeSlot(results, "Result", false));
        test->_probabilities.push_back(MakeSlot(probabilities, "Probability", false));
    }
    test->_resourceBubbleProbabilities.push_back(MakeSlot(ChildObject(panel, "ResourceBubbles"), "Grade", true));
    test->_standartBubbleProbabilities.push_back(MakeSlot(ChildObject(panel, "StandartBubbles"), "Grade", true));
    return test;
}

// The inner loop returns on its first pass, so the result is the first panel under the first root
// that has one. Passing true also takes in inactive objects, as the panel may be hidden when the
// scene has just loaded.
platform::Handle<InfoPanel> FindInfoPanel(const platform::Scene& scene) {
    for (const platform::Handle<platform::GameObject>& root : scene.GetRootGameObjects())
        for (const platform::Handle<InfoPanel>& panel : root->GetComponentsInChildren<InfoPanel>(true)) return panel;
    return nullptr;
}

// The delegate is kept so that a later InstallSceneHook can unsubscribe the very one it added
// before.
struct SceneHook {
    platform::Delegate<void(platform::Scene, platform::LoadSceneMode)> onLoaded;
};

}  // namespace

bool BoardCheatMenu::IsBoardScene(const std::string& name) {
    // The editor's own scene holds no board: it loads one of the sample boards under it, and
    // that load gets the panel.
    if (name == SceneNames::LevelEditor) return false;
    return SceneNames::IsCoreScene(name) || name == samples::Match3SceneName || name == samples::MergeSceneName;
}

BoardCheatMenu BoardCheatMenu::PlaceInScene(platform::Scene scene) {
    platform::Handle<RunTime> registry;
    // Looks at the components of the root objects themselves, not of their children, and takes the
    // first registry found. With none, `registry` stays empty and the panel is built all the same.
    for (const platform::Handle<platform::GameObject>& root : scene.GetRootGameObjects())
        if (platform::Handle<RunTime> found = root->GetComponent<RunTime>()) {
            registry = found;
            break;
        }
    // The panel's objects belong to the board scene and go when it is unloaded.
    const platform::Scene previous = platform::SceneManager::GetActiveScene();
    // New objects are created in the active scene, so the switch has to come before Place.
    platform::SceneManager::SetActiveScene(scene);
    BoardCheatMenu made = BoardCheatMenu::Place(registry);
    if (IsMergeScene(scene.name()) && made.menu) {
        const platform::Handle<platform::GameObject> root = made.menu->gameObject();
        made.rewardChooser = MakeRewardChooser(root, registry);
        made.menu->_rewardChooser = made.rewardChooser;
        // The information panel is searched for in `scene`, so the test works on the board's own
        // panel; it gets an empty handle when the board has none.
        made.elementTest = MakeElementTest(root, registry, FindInfoPanel(scene));
        const platform::Handle<ElementTest> test = made.elementTest;
        MakeButton(made.menu->panel, "ElementTest")->onClick.AddListener([test] {
            if (test) test->gameObject()->SetActive(true);
        });
    }
    // Put back for merge and other boards alike, or objects created later by other code would land
    // in the board scene and vanish with it.
    platform::SceneManager::SetActiveScene(previous);
    return made;
}

bool BoardCheatMenu::IsMergeScene(const std::string& name) {
    return name == SceneNames::Merge || name == samples::MergeSceneName;
}

void BoardCheatMenu::RegisterBoardScenes() {
    samples::RegisterSampleBoardScenes();
    InstallSceneHook();
}

void BoardCheatMenu::InstallSceneHook() {
    SceneHook& hook = platform::StaticState<SceneHook>::Get();
    if (!hook.onLoaded)
        hook.onLoaded = [](platform::Scene scene, platform::LoadSceneMode) {
            if (IsBoardScene(scene.name())) PlaceInScene(scene);
        };
    // Once, however often the scenes are registered (the scene events may outlive this state).
    platform::SceneManager::sceneLoaded() -= hook.onLoaded;
    platform::SceneManager::sceneLoaded() += hook.onLoaded;
}

// Place reads this list for both the expected presses and the corner buttons, so one change here
// keeps the two in step.
std::vector<std::string> BoardCheatMenu::Sequence() { return {"TopLeft", "TopRight", "BottomRight"}; }

BoardCheatMenu BoardCheatMenu::Place(platform::Handle<RunTime> registry) {
    BoardCheatMenu made;
    platform::Handle<platform::GameObject> root = platform::GameObject::Create("CheatMenuCore");
    platform::Handle<platform::GameObject> panel = platform::GameObject::Create("CheatsPanel");
    panel->transform()->SetParent(root->transform());
    panel->SetActive(false);

    CheatMenuCore* menu = root->AddComponent<CheatMenuCore>().Get();
    menu->runTimeData = registry;
    menu->panel = panel;
    menu->_movesMade = Child<platform::TextLabel>(panel, "MovesMade");
    menu->movesNumText = Child<platform::InputField>(panel, "Level");
    menu->_goldAmount = Child<platform::InputField>(panel, "Gold");
    menu->_crystalsAmount = Child<platform::InputField>(panel, "Crystals");
    menu->_expAmount = Child<platform::InputField>(panel, "Experience");
    menu->_energyAmount = Child<platform::InputField>(panel, "Energy");
    menu->_orderIndex = Child<platform::InputField>(panel, "OrderIndex");
    menu->_devTime = Child<platform::InputField>(panel, "DevTime");
    menu->_attemptsCounter = Child<platform::InputField>(panel, "Attempts");
    menu->_levelNumberLabel = Child<platform::TextLabel>(panel, "LevelNumber");
    menu->_eventReward = Child<platform::InputField>(panel, "EventReward");
    menu->_toolAmount = Child<platform::InputField>(panel, "ToolAmount");
    menu->_toolDropdown = Child<platform::Dropdown>(panel, "Tools");
    menu->cheatButtinIDToPress = Sequence();
    made.menu = menu;

    platform::Handle<CheatMenuCore> handle = made.menu;
    // The method pointer is captured through an initializer because C++17 does not let a lambda
    // capture a structured binding by name.
    for (const auto& [name, command] : PanelCommands)
        MakeButton(panel, name)->onClick.AddListener([handle, command = command] {
            if (handle) (handle.Get()->*command)();
        });
    // The corner buttons stay outside the panel: they have to work while it is hidden.
    for (const std::string& id : Sequence()) {
        platform::Handle<platform::Button> button = Child<platform::Button>(root, "CheatButton" + id);
        // The id is captured by copy: the list behind the loop is a temporary that ends with it,
        // while presses come much later.
        button->onClick.AddListener([handle, id] {
            if (handle) handle->CheatButtonPressed(id);
        });
        made.buttons.push_back(button);
    }
    return made;
}

platform::Handle<platform::Button> BoardCheatMenu::Button(const std::string& id) const {
    // Buttons are found by the object name Place gave them: "TopLeft" matches
    // "CheatButtonTopLeft". Empty handles are skipped, and an unknown id gives an empty handle.
    for (const platform::Handle<platform::Button>& button : buttons)
        if (button && button->gameObject()->name() == "CheatButton" + id) return button;
    return nullptr;
}

}  // namespace game::testers
