#include "tools/testers/BoardCheatMenuBuilder.h"

#include "board/engine/RunTime.h"
#include "content/editor/SampleBoardScenes.h"
#include "core/ui/UIServices.h"
#include "platform/base/Event.h"
#include "platform/base/StaticState.h"
#include "platform/scene/Scene.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/testers/CheatMenuCore.h"

namespace game::testers {

namespace {

template <class T>
platform::Handle<T> Child(const platform::Handle<platform::GameObject>& parent, const std::string& name) {
    platform::Handle<platform::GameObject> object = platform::GameObject::Create(name);
    object->transform()->SetParent(parent->transform());
    return object->AddComponent<T>();
}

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
    for (const platform::Handle<platform::GameObject>& root : scene.GetRootGameObjects())
        if (platform::Handle<RunTime> found = root->GetComponent<RunTime>()) {
            registry = found;
            break;
        }
    // The panel's objects belong to the board scene and go when it is unloaded.
    const platform::Scene previous = platform::SceneManager::GetActiveScene();
    platform::SceneManager::SetActiveScene(scene);
    BoardCheatMenu made = BoardCheatMenu::Place(registry);
    platform::SceneManager::SetActiveScene(previous);
    return made;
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

    // The corner buttons stay outside the panel: they have to work while it is hidden.
    platform::Handle<CheatMenuCore> handle = made.menu;
    for (const std::string& id : Sequence()) {
        platform::Handle<platform::Button> button = Child<platform::Button>(root, "CheatButton" + id);
        button->onClick.AddListener([handle, id] {
            if (handle) handle->CheatButtonPressed(id);
        });
        made.buttons.push_back(button);
    }
    return made;
}

platform::Handle<platform::Button> BoardCheatMenu::Button(const std::string& id) const {
    for (const platform::Handle<platform::Button>& button : buttons)
        if (button && button->gameObject()->name() == "CheatButton" + id) return button;
    return nullptr;
}

}  // namespace game::testers
