#pragma once
// The window manager, global UI, indicator views and scene loader as the entity model sees them:
// the vocabulary they share with it and the few operations its facades call. The UI code
// implements these interfaces and puts its objects into the gameUI and shared contexts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/EnumInfo.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Canvas;
class GameObject;
class Transform;
}  // namespace platform

namespace game {

enum class WindowType : int32_t {
    Custom = 0,
    DailyTaskReward = 1,
    NotebookWindow = 4,
    Shop = 6,
    InputNameWindow = 7,
    LanguageSwichWindow = 8,
    DevInfoWindow = 9,
    ProblemsWindow = 10,
    DecorationWindow = 12,
    RewardWindow = 17,
    WarningWindow = 18,
    MessageBoxWindow = 23,
    DailyBonusWindow = 24,
    SettingsWindow = 26,
    GameLoopWindow = 27,
    RemoteSaveWarning = 37,
    TaskWindow = 38,
    MergeElementInfoWindow = 41,
    MergeInventoryWindow = 42,
    UpdateConfirmWindow = 43,
    SellConfirmWindow = 44,
    NoInternet = 45,
    MergeElementInfo = 46,
    LevelInfoWindow = 47,
    EnergyOfferWindow = 48,
    MergeSpawnerWindow = 49,
    NoGemsWindow = 50,
    LicenseAgreementWindow = 51,
    VoriruredWindow = 52,
    IconSelectWindow = 53,
    StatusUpgradeWindow = 54,
    MignonsWindow = 55,
    BuyToolWindow = 56,
    CollectionSourceInfo = 57,
    LevelUp = 58,
    FindBox = 59,
    DecorationStateWindow = 60,
    ShopBlock = 61,
    EnergyShopBlock = 62,
    MergeItemInfo = 63,
    MergeChestInfo = 64,
};
PLATFORM_ENUM(WindowType, Custom, DailyTaskReward, NotebookWindow, Shop, InputNameWindow, LanguageSwichWindow,
              DevInfoWindow, ProblemsWindow, DecorationWindow, RewardWindow, WarningWindow, MessageBoxWindow,
              DailyBonusWindow, SettingsWindow, GameLoopWindow, RemoteSaveWarning, TaskWindow, MergeElementInfoWindow,
              MergeInventoryWindow, UpdateConfirmWindow, SellConfirmWindow, NoInternet, MergeElementInfo,
              LevelInfoWindow, EnergyOfferWindow, MergeSpawnerWindow, NoGemsWindow, LicenseAgreementWindow,
              VoriruredWindow, IconSelectWindow, StatusUpgradeWindow, MignonsWindow, BuyToolWindow,
              CollectionSourceInfo, LevelUp, FindBox, DecorationStateWindow, ShopBlock, EnergyShopBlock,
              MergeItemInfo, MergeChestInfo)

enum class WindowSource : int32_t { Default = 0, Button = 1 };
PLATFORM_ENUM(WindowSource, Default, Button)

// Why a window request ended without its window: Transient when asking again later may show it
// (refused while busy, pushed out of or cleared with the wait list, the manager gone), Permanent
// when it never will (no such window configured, the window cannot be made).
enum class WindowDrop : int32_t { Transient = 0, Permanent = 1 };
PLATFORM_ENUM(WindowDrop, Transient, Permanent)

enum class IndicatorType : int32_t {
    None = 0,
    Task = 1,
    InjuryTask = 2,
    Interactive = 4,
    Building = 8,
    ChangeScene = 16,
    FindBox = 32,
    Decoration = 64,
    CharacterTask = 128,
};
PLATFORM_FLAGS_ENUM(IndicatorType, None, Task, InjuryTask, Interactive, Building, ChangeScene, FindBox, Decoration,
                    CharacterTask)

enum class LoadingScreenType : int32_t { Dark = 0, Default = 1 };
PLATFORM_ENUM(LoadingScreenType, Dark, Default)

namespace SceneNames {
inline constexpr const char* Merge = "Merge";
inline constexpr const char* Match3 = "Match3";
inline constexpr const char* Mansion = "Mansion";
inline constexpr const char* Beach = "beach";
inline constexpr const char* Cellar = "Cellar";
inline constexpr const char* Start = "start";
inline constexpr const char* Menu = "menu";
inline constexpr const char* DisposeScene = "DisposeScene";
inline constexpr const char* LevelEditor = "LevelEditor";
// The testers' small location the automatic walkthrough plays.
inline constexpr const char* AutoTest = "AutoTest";
// The names the activities and the start-up use for two of the above.
inline constexpr const char* DefaultMetaScene = Mansion;
inline constexpr const char* Dispose = DisposeScene;
// A location of the meta world.
inline bool IsMetaScene(std::string_view name) {
    return name == Mansion || name == Beach || name == Cellar || name == AutoTest;
}
// A board: match-3, merge or the level editor's.
inline bool IsCoreScene(std::string_view name) { return name == Match3 || name == Merge || name == LevelEditor; }
// The engine's active scene is a board.
bool IsCoreScene();
}  // namespace SceneNames

// Every window the window manager shows.
class IWindow {
public:
    virtual ~IWindow() = default;
    virtual void Close() {}
};

class IMessageBoxWindow {
public:
    virtual ~IMessageBoxWindow() = default;
    // A one-button message; onClose may be empty.
    virtual void SetMessage(const std::string& title, const std::string& body, const std::string& button,
                            std::function<void()> onClose, bool isCloseOnCLick) = 0;
    // A confirm-and-cancel message that always closes on click; either action may be empty.
    virtual void SetMessageTwoBtns(const std::string& title, const std::string& body, const std::string& button,
                                   const std::string& buttonCancel, std::function<void()> onClose,
                                   std::function<void()> onCloseCancel) = 0;
    // The next confirm hides every window instead of closing only the box.
    virtual void SetCloseAllWindows(bool value) = 0;
};

// The user agreement asked for once at start-up.
class ILicenseAgreementWindow {
public:
    virtual ~ILicenseAgreementWindow() = default;
    // Runs once the player accepts; may be empty.
    virtual void Init(std::function<void()> action) = 0;
};

class IWindowsController {
public:
    virtual ~IWindowsController() = default;
    // Shows the window at once or queues it; `callback` gets the window once it is shown.
    virtual void Show(WindowType windowType, std::function<void(IWindow*)> callback, WindowSource source) = 0;
    // As Show, and `onDropped` runs once, with the kind of drop, when the request ends without the
    // window ever being handed over (refused, pushed out of the wait list, the wait list cleared,
    // no such window, creation failed). A manager that cannot tell shows as Show does and never
    // runs it.
    virtual void Show(WindowType windowType, std::function<void(IWindow*)> callback, WindowSource source,
                      std::function<void(WindowDrop)> onDropped) {
        (void)onDropped;
        Show(windowType, std::move(callback), source);
    }
    virtual void HideAllWindows() = 0;
    // By the window's configured name; the default manager knows no names and shows nothing.
    virtual void Show(const std::string& windowName, std::function<void(IWindow*)> callback, WindowSource source) {
        (void)windowName, (void)callback, (void)source;
    }
    // As Show by name, with `onDropped` as for the show by type.
    virtual void Show(const std::string& windowName, std::function<void(IWindow*)> callback, WindowSource source,
                      std::function<void(WindowDrop)> onDropped) {
        (void)onDropped;
        Show(windowName, std::move(callback), source);
    }
    // Hides the open window of that type or name; nothing when none is open.
    virtual void Hide(WindowType windowType) { (void)windowType; }
    virtual void Hide(const std::string& windowName) { (void)windowName; }
    // The window on top, or none while no window is open.
    virtual IWindow* GetTopWindow() { return nullptr; }
    // Some window is open; and some open window lets the location scroll under it.
    virtual bool HasActiveWindows() const { return false; }
    virtual bool HasScrollAllowed() const { return false; }
    // Some window is open or being made; and some window is still closing.
    virtual bool HasActiveOrInProcessWindow() const { return false; }
    virtual bool HasClosingProcessWindows() const { return false; }
    // Refreshes the open window of that type from the game's state; nothing when none is open.
    virtual void UpdateWindowData(WindowType windowType) { (void)windowType; }
};

struct IndicatorSetting {
    IndicatorType Type = IndicatorType::None;
    platform::Handle<platform::GameObject> Prefab;  // its root carries an indicator view
};

class IIndicatorsData {
public:
    virtual ~IIndicatorsData() = default;
    // False (and logged) when no setting has that type.
    virtual bool TryToGetSetting(IndicatorType indicatorType, IndicatorSetting& setting) = 0;
};

class IGlobalUI {
public:
    virtual ~IGlobalUI() = default;
    virtual IIndicatorsData& IndicatorsData() = 0;
    // The tutorial panel, then the location hint panel, then the hint panel.
    virtual void HidePanels() = 0;
};

// A world indicator's view on the interactive canvas.
class IIndicatorView {
public:
    virtual ~IIndicatorView() = default;
    virtual IndicatorType type() const = 0;
    virtual void SetAnchor(platform::Vector3 anchorPosition) = 0;
    virtual void SetParent(platform::Transform* parentTransform) = 0;
    // False only while the position is held at the screen's edge.
    virtual bool GetPositionForIndicator(platform::Vector3& position) = 0;
    virtual void SetPosition(platform::Vector3 anchorPosition) = 0;
};

// The scene loader: ignores requests while a scene change is under way.
class ILoading {
public:
    virtual ~ILoading() = default;
    virtual void Load(const std::string& sceneName, LoadingScreenType loadingType, bool unloadFirst) = 0;
    virtual void Hide() = 0;
};

class HUD;          // the heads-up display
class StartScreen;  // the start scene's screen

// The start screen's part the social login reaches.
class IStartScreenLogin {
public:
    virtual ~IStartScreenLogin() = default;
    // Shrinks the social login button away, then deactivates it; called once the player's
    // social profile has been fetched.
    virtual void UpdateButtons() = 0;
};
class IMatch3LevelListener {
public:
    virtual ~IMatch3LevelListener() = default;
    virtual void LevelChangedHandler(int32_t newValue) = 0;
};

}  // namespace game
