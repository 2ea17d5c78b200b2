#pragma once
// The level editor's dialog host (not the board's UI controller): one component on the editor's
// canvas owning the editor's interface root. It opens the editor's modal dialogs and keeps the
// board scene's camera for the canvas. Reached through its single instance.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/widgets/Fwd.h"

namespace platform {
class Canvas;
class GameObject;
}  // namespace platform

namespace game {
class GameCamera;
}

namespace game::editor {

class AskDialog;
class ChoseFolderDialog;
class ILevelNameOwner;
class NewItemDialog;

// What the host reads of the editor core; the core puts itself in with UIController::set_Editor.
class IDialogHostEditor {
public:
    virtual ~IDialogHostEditor() = default;
    virtual bool IsDesignMode() const = 0;
    virtual bool HasCurrentLevel() const = 0;
    virtual std::string LevelsFolder() const = 0;
    // Whether a board scene with its session service is loaded.
    virtual bool HasSessionAssistant() const = 0;
};

// The numbers picker of the mechanic settings: `count` numbers under a caption.
class INumbersPickerPopup {
public:
    virtual ~INumbersPickerPopup() = default;
    virtual void Show(const std::string& askText, int32_t count, std::function<void(const std::vector<int32_t>&)> callBack) = 0;
};

class IDifficultyTweakerWindow {
public:
    virtual ~IDifficultyTweakerWindow() = default;
    virtual void Show() = 0;
};

class UIController : public platform::Behaviour {
public:
    UIController() = default;
    UIController(const UIController& o)
        : Behaviour(o), _canvas(o._canvas), _rootObj(o._rootObj), _folderDialog(o._folderDialog),
          _newItemDialog(o._newItemDialog), _askDialog(o._askDialog), _numbersPickerPopup(o._numbersPickerPopup),
          _difficultyTweakerWindow(o._difficultyTweakerWindow), _contentPickerTemplate(o._contentPickerTemplate) {}

    static platform::Handle<UIController> Instance();
    static platform::Handle<IDialogHostEditor> Editor();
    static void set_Editor(platform::Handle<IDialogHostEditor> editor);

    platform::Handle<platform::Canvas> _canvas;
    platform::Handle<platform::GameObject> _rootObj;
    platform::Handle<ChoseFolderDialog> _folderDialog;
    platform::Handle<NewItemDialog> _newItemDialog;
    platform::Handle<AskDialog> _askDialog;
    platform::Handle<INumbersPickerPopup> _numbersPickerPopup;
    platform::Handle<IDifficultyTweakerWindow> _difficultyTweakerWindow;
    platform::Handle<platform::IconPicker> _contentPickerTemplate;
    platform::Handle<game::GameCamera> GameCamera;

    bool IsUIActive() const;
    void ToggleRoot(bool isOn);
    // After each board scene load: takes that scene's camera as the canvas's world camera.
    void UpdateSceneData();

    // The answer (true for yes) comes after the root is shown again only in design mode. A host
    // without an ask dialog logs the question and answers no at once, leaving the root as it is.
    void ShowAskDialog(std::string question, std::function<void(bool)> answerCallback);
    void ShowNewItemDialog(platform::Handle<ILevelNameOwner> itemOwner, std::function<void(const std::string&)> callback);
    void ShowWorkingDirectoryDialog(std::function<void(const std::string&)> callBack);
    void ShowNumbersPicker(const std::string& text, int32_t count, std::function<void(const std::vector<int32_t>&)> callBack);
    // Each call works on its own copy of the picker template, destroyed after its pick; ignored
    // while the editor has no current design.
    void ShowContentChooseWindow(const std::vector<platform::ListViewIconsItemDescription>& offers,
                                 std::function<void(const platform::ListViewIconsItemDescription&)> callback);
    // Only while a board scene is loaded.
    void ShowDifficultyTweakerWindow();

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game::editor
