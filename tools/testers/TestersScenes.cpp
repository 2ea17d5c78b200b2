/*
 * Builds the testers' tools out of plain scene objects, in code, each time a meta scene loads.
 * InstallTestersTools hooks the scene-loaded event; the hook makes the loaded scene active and
 * calls MetaTestersTools::Place, which creates one root and hangs the console, the form, the menu
 * and the opener under it. The menu comes after the console and the form because its buttons copy
 * their handles. Board scenes go through BoardCheatMenu's own hook, and the admin window is
 * registered apart, tied to the menu's admin button by its name alone.
 */
#include "tools/testers/TestersScenes.h"

#include <string>
#include <utility>

#include "content/ui/SampleParts.h"
#include "core/ui/UIServices.h"
#include "platform/base/Event.h"
#include "platform/content/Content.h"
#include "platform/base/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/debug/DebugTreeViews.h"
#include "tools/testers/BoardCheatMenuBuilder.h"
#include "tools/testers/CheatMenu.h"
#include "tools/testers/Cheats.h"
#include "tools/testers/CustomLogView.h"
#include "tools/testers/DebugPanel.h"
#include "tools/testers/TestersWidgets.h"
#include "ui/windows/WindowProperties.h"

namespace game::testers {

namespace {

using platform::GameObject;
using platform::Handle;

// The console's line and button templates, its containers and its controls. Left inactive.
Handle<DebugPanel> MakeConsole(const Handle<GameObject>& root) {
    Handle<GameObject> object = ChildObject(root, "DebugPanel");
    // Switched off before the component goes on, so the console does not wake until the menu's
    // button activates it, by which time the fields below are set.
    object->SetActive(false);
    Handle<DebugPanel> console = object->AddComponent<DebugPanel>();
    Handle<GameObject> templates = ChildObject(object, "Templates");
    console->textItemPrefab = Child<platform::TextLabel>(templates, "Line");
    console->buttonItemPrefab = MakeButton(templates, "Action");
    console->categoryItemPrefab = MakeButton(templates, "CategoryButton");
    console->logContent = ChildObject(object, "Log")->transform();
    console->categoryContent = ChildObject(object, "Categories")->transform();
    console->controlPanel = ChildObject(object, "Controls");
    console->unlockPanel = ChildObject(object, "Unlock");
    console->group = object->AddComponent<platform::CanvasGroup>();
    // Pairs the address of each handle field with its button's name; the loop below fills the
    // fields through these pointers, so controlPanel must be set before it runs.
    const std::pair<Handle<platform::Button>*, const char*> controls[] = {
        {&console->lockButton, "Lock"},         {&console->unlockButton, "Unlock"},
        {&console->clearButton, "Clear"},       {&console->deflogButton, "EngineLog"},
        {&console->showAllButton, "ShowAll"},   {&console->hideAllButton, "HideAll"},
        {&console->closeButton, "Close"},
    };
    for (const auto& [button, name] : controls) *button = MakeButton(console->controlPanel, name);
    return console;
}

// The error-report form with its two inputs, hint and send button. Left inactive.
Handle<CustomLogView> MakeForm(const Handle<GameObject>& root) {
    Handle<GameObject> object = ChildObject(root, "CustomLogView");
    object->SetActive(false);
    Handle<CustomLogView> form = object->AddComponent<CustomLogView>();
    form->InputName = Child<platform::InputField>(object, "Name");
    form->InputDesc = Child<platform::InputField>(object, "Description");
    form->ErrorHandle = Child<ErrorLocal>(object, "Hint");
    form->ErrorHandle->errorText = form->ErrorHandle->gameObject()->AddComponent<platform::TextLabel>();
    Handle<platform::Button> send = MakeButton(object, "Send");
    // The listener keeps a handle, not a raw pointer: once the form is destroyed the handle tests
    // false and the click does nothing.
    send->onClick.AddListener([form] {
        if (form) form->SendLogs();
    });
    return form;
}

// A list of save snapshots with its row template; it fills itself when the menu first opens.
template <class View>
Handle<View> MakeSavesTree(const Handle<GameObject>& parent, const std::string& name) {
    Handle<GameObject> object = samples::parts::Child(parent, name);
    samples::parts::RectOf(object)->sizeDelta = {400.0f, 300.0f};
    Handle<View> tree = object->AddComponent<View>();
    Handle<GameObject> rowObject = samples::parts::Child(object, "Row");
    samples::parts::RectOf(rowObject)->sizeDelta = {400.0f, 30.0f};
    // The row is a template handed to the tree as DefaultItem; switched off, it does not show as
    // an entry itself.
    rowObject->SetActive(false);
    Handle<debug::DebugTreeRow> row = rowObject->AddComponent<debug::DebugTreeRow>();
    row->Name = samples::parts::Label(rowObject, "Name");
    tree->DefaultItem = row;
    return tree;
}

// The menu's command buttons, by the command's name.
using Command = void (CheatMenu::*)();
// Each name becomes the button's object name, which MenuButton searches for, so a command added
// here needs a name no other button under the menu has.
constexpr std::pair<const char*, Command> MenuCommands[] = {
    {"SetLevel", &CheatMenu::SetLevel},
    {"SetMoney", &CheatMenu::SetMoney},
    {"AddExperience", &CheatMenu::AddExperience},
    {"AddGems", &CheatMenu::AddGems},
    {"AddEnergy", &CheatMenu::AddEnergy},
    {"AddSouls", &CheatMenu::AddSouls},
    {"ToggleDevContent", &CheatMenu::ToggleDevContent},
    {"LoadQuest", &CheatMenu::LoadQuest},
    {"LoadSave", &CheatMenu::LoadSave},
    {"LoadProfile", &CheatMenu::LoadProfile},
    {"SaveProfile", &CheatMenu::SaveProfile},
    {"Load", &CheatMenu::Load},
    {"ResetProfile", &CheatMenu::ResetProfile},
    {"StartAutoTest", &CheatMenu::StartAutoTest},
    {"SetAutoTestTime", &CheatMenu::SetAutoTestTime},
    {"FPS", &CheatMenu::FPS},
    {"NewDay", &CheatMenu::NewDay},
    {"Particles", &CheatMenu::Particles},
    {"ToGarden", &CheatMenu::ToGarden},
    {"FindBoxes", &CheatMenu::FindBoxes},
    {"CreateBoxes", &CheatMenu::CreateBoxes},
    {"CompleteDailyTasks", &CheatMenu::CompleteDailyTasks},
    {"ForceException", &CheatMenu::ForceException},
    {"ForceCrash", &CheatMenu::ForceCrash},
};

// The menu with its inputs, read-outs and switches (the menu hooks the switches itself when it
// starts), a button per command, the buttons that open the console and the form, the admin
// button and the ad placement widget. Left inactive: the opener activates it.
Handle<CheatMenu> MakeMenu(const Handle<GameObject>& root, MetaTestersTools& made) {
    Handle<GameObject> object = ChildObject(root, "CheatMenu");
    object->SetActive(false);
    Handle<CheatMenu> menu = object->AddComponent<CheatMenu>();
    const std::pair<Handle<platform::InputField>*, const char*> inputs[] = {
        {&menu->levelNumText, "Level"},          {&menu->moneyAmountText, "Money"},
        {&menu->gemsAmountText, "Gems"},         {&menu->experienceAmountText, "Experience"},
        {&menu->energyAmountText, "Energy"},     {&menu->soulsAmountText, "Souls"},
        {&menu->loadProfileText, "LoadProfile"}, {&menu->saveProfileText, "SaveProfile"},
        {&menu->autoTestSpeed, "AutoTestSpeed"},
    };
    // LoadProfile and SaveProfile name both an input here and a command button below; MenuButton
    // looks at buttons alone, so the shared names do not clash.
    for (const auto& [input, name] : inputs) *input = Child<platform::InputField>(object, name);
    const std::pair<Handle<platform::TextLabel>*, const char*> labels[] = {
        {&menu->_devContentText, "DevContent"},
        {&menu->_versionText, "Version"},
        {&menu->playerIdText, "PlayerId"},
        {&menu->uniqueIdText, "DeviceId"},
        {&menu->levelStat, "LevelStat"},
        {&menu->_daysFromFirstLaunch, "DaysFromFirstLaunch"},
        {&menu->_daysFromLastPurchase, "DaysFromLastPurchase"},
        {&menu->_restoreEneryPause, "RestoreEnergyPause"},
    };
    for (const auto& [label, name] : labels) *label = Child<platform::TextLabel>(object, name);
    // A tap on the device id copies it.
    menu->uniqueIdText->gameObject()->AddComponent<platform::Button>();
    const std::pair<Handle<platform::Toggle>*, const char*> toggles[] = {
        {&menu->autoTestLogToggle, "AutoTestLog"},
        {&menu->autoTestSessionToggle, "AutoTestSession"},
        {&menu->simpleTestSave, "SimpleTestSave"},
        {&menu->noCostToggle, "NoCost"},
        {&menu->noActivitiesToggle, "NoActivities"},
        {&menu->_energyForAdsToggle, "EnergyForAds"},
        {&menu->_spawnersForAdsToggle, "SpawnersForAds"},
        {&menu->_tutorialsToggle, "Tutorials"},
    };
    for (const auto& [toggle, name] : toggles) *toggle = Child<platform::Toggle>(object, name);
    // The walkthrough's copies by chapter and quest, and the prepared saves, for LoadQuest and
    // LoadSave to restore the selected one.
    menu->questTreeViewLoad = MakeSavesTree<debug::QuestsTreeView>(object, "QuestSaves");
    menu->savesTreeView = MakeSavesTree<debug::SavesTreeView>(object, "PreparedSaves");

    for (const auto& [name, command] : MenuCommands) {
        Handle<platform::Button> button = MakeButton(object, name);
        // The init capture copies the member pointer, as C++17 does not let a lambda capture a
        // structured binding by name.
        button->onClick.AddListener([menu, command = command] {
            if (menu) (menu.Get()->*command)();
        });
    }
    // A copy is captured, since made belongs to the caller and may be gone when the button is
    // tapped. It must already hold the console: an empty handle copied here would leave the button
    // without effect.
    const Handle<DebugPanel> console = made.console;
    MakeButton(object, "Console")->onClick.AddListener([console] {
        if (console) console->gameObject()->SetActive(true);
    });
    const Handle<CustomLogView> form = made.form;
    MakeButton(object, "ErrorReport")->onClick.AddListener([form] {
        if (form) form->gameObject()->SetActive(true);
    });

    // Seen by administrators only (it hides itself otherwise when the menu wakes); opens the
    // admin window by name.
    Handle<platform::Button> admin = MakeButton(object, "AdminPanel");
    made.adminButton = admin->gameObject()->AddComponent<AdminPanelButton>();
    // Must be the name AddAdminPanelWindow registers, as nothing else here links the button to its
    // window.
    made.adminButton->set_WindowName(AdminPanelWindowName);

    Handle<GameObject> ads = ChildObject(object, "AdsPlacementTest");
    made.ads = ads->AddComponent<AdsPlacementTest>();
    made.ads->_status = Child<platform::TextLabel>(ads, "Status");
    made.ads->_watchButton = MakeButton(ads, "Watch");
    return menu;
}

// Keeps the delegate between installs, so that a later InstallTestersTools can take off the very
// one added before instead of adding a second.
struct MetaHook {
    platform::Delegate<void(platform::Scene, platform::LoadSceneMode)> onLoaded;
};

void PlaceInMetaScene(platform::Scene scene) {
    // The tools belong to the location and go when it is unloaded.
    const platform::Scene previous = platform::SceneManager::GetActiveScene();
    // New objects are created in the active scene, and Place takes no scene; without this switch
    // the tools would land in whichever scene was active before and could outlive the location.
    platform::SceneManager::SetActiveScene(scene);
    MetaTestersTools::Place();
    // Put back so that what others create afterwards still lands in the scene that was active
    // before.
    platform::SceneManager::SetActiveScene(previous);
}

}  // namespace

MetaTestersTools MetaTestersTools::Place() {
    MetaTestersTools made;
    Handle<GameObject> root = GameObject::Create("TestersTools");
    made.console = MakeConsole(root);
    made.form = MakeForm(root);
    // MakeMenu reads the console and form handles from made and writes adminButton and ads into
    // it, so this call has to follow the two above.
    made.menu = MakeMenu(root, made);

    Handle<GameObject> opener = ChildObject(root, "Cheats");
    made.opener = opener->AddComponent<Cheats>();
    made.opener->cheatsWnd = made.menu->gameObject();
    const std::vector<int32_t>& code = Cheats::Sequence();
    // Targets are numbered from 1 and made per position, not per distinct digit: a code of 7, 2, 7
    // would give CheatItem1 and CheatItem3 the itemId 7 and CheatItem2 the itemId 2.
    for (size_t i = 0; i < code.size(); ++i) {
        Handle<CheatPrefab> item = Child<CheatPrefab>(opener, "CheatItem" + std::to_string(i + 1));
        item->itemId = code[i];
        item->_cheatsScript = made.opener;
        made.items.push_back(item);
    }
    return made;
}

Handle<platform::Button> MetaTestersTools::MenuButton(const char* name) const {
    if (!menu) return nullptr;
    // The true argument takes in inactive objects; the menu is inactive until opened, and its
    // buttons would not be found before that otherwise.
    for (const Handle<platform::Button>& button : menu->gameObject()->GetComponentsInChildren<platform::Button>(true))
        if (button->gameObject()->name() == name) return button;
    return nullptr;
}

void AddAdminPanelWindow(WindowsConfig& config) {
    // The lambda builds a fresh window object at each call and captures nothing, so it does not
    // depend on config or any other local of this function.
    platform::Content::RegisterTemplate(AdminPanelWindowName, [] {
        Handle<GameObject> root = GameObject::Create(AdminPanelWindowName, platform::TransformKind::Rect);
        Handle<AdminPanelWindow> window = root->AddComponent<AdminPanelWindow>();
        window->ID = AdminPanelWindowName;
        window->playerIdInputField = Child<platform::InputField>(root, "PlayerId");
        window->downloadProgressButton = MakeButton(root, "DownloadProgress");
        return root;
    });
    WindowProperties properties;
    properties.name = AdminPanelWindowName;
    properties.type = WindowType::Custom;
    // The key has to equal the name the template is registered under above, while properties.name
    // is what the admin button asks for; one constant serves both.
    properties.assetReference.key = AdminPanelWindowName;
    config.windows.push_back(std::move(properties));
}

void InstallTestersTools() {
    BoardCheatMenu::InstallSceneHook();
    MetaHook& hook = platform::StaticState<MetaHook>::Get();
    if (!hook.onLoaded)
        hook.onLoaded = [](platform::Scene scene, platform::LoadSceneMode) {
            // Scenes that are not meta scenes are left alone here; boards are served by the hook
            // installed above.
            if (SceneNames::IsMetaScene(scene.name())) PlaceInMetaScene(scene);
        };
    // Once, however often it is installed (the scene events may outlive this state).
    platform::SceneManager::sceneLoaded() -= hook.onLoaded;
    // Two installs leave one hook: the first removes nothing and adds it, the second removes it
    // and adds it again.
    platform::SceneManager::sceneLoaded() += hook.onLoaded;
}

}  // namespace game::testers
