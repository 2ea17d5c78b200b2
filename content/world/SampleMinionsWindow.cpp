/*
 * Assembles the minions window as a tree of objects and offers it to the rest of the game in three
 * steps: a content template, a window config entry and the label texts. The template's name and
 * the entry's asset key are the same constant, which is how the config entry leads to the builder.
 * The rows hold text tokens rather than texts, so the terms must be added for the labels to read
 * properly.
 */
#include "content/world/SampleMinionsWindow.h"

#include <string>

#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/WindowProperties.h"
#include "world/reactions/MignonStatusView.h"
#include "world/reactions/MignonsWindow.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// Makes the object with a rect transform and hangs it under its parent before returning, so
// callers add components to an object that already has its place in the tree.
Handle<GameObject> Child(GameObject& parent, const std::string& name) {
    Handle<GameObject> child = GameObject::Create(name, platform::TransformKind::Rect);
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

Handle<GameObject> BuildMinionsWindow() {
    Handle<GameObject> root = GameObject::Create(MinionsWindowName, platform::TransformKind::Rect);
    Handle<MignonsWindow> window = root->AddComponent<MignonsWindow>();
    window->ID = MinionsWindowName;
    for (int i = 0; i < MinionsWindowRows; ++i) {
        Handle<GameObject> rowObject = Child(*root, "Row" + std::to_string(i));
        Handle<MignonStatusView> row = rowObject->AddComponent<MignonStatusView>();
        // The icon map is keyed by the minion's bare name, while the sprite's name adds a suffix:
        // "Tam" maps to the sprite "Tam_face". A new minion needs its name here and a sprite that
        // follows this pattern.
        for (const char* minion : {"Pip", "Tam", "Bo"})
            row->_characterIcons[minion] = platform::Sprite::Named(std::string(minion) + "_face");
        row->_inWorkIcon = platform::Sprite::Named("status_hammer");
        row->_injureIcon = platform::Sprite::Named("status_bandage");
        // These four tokens must match the keys set in AddSampleMinionsTerms letter for letter.
        row->_freeToken = "gui/MignonFree";
        row->_injureToken = "gui/MignonInjured";
        row->_inWorkToken = "gui/MignonInWork";
        row->_inWaitToken = "gui/MignonWaiting";
        row->_characterImage = Child(*rowObject, "Portrait")->AddComponent<platform::Image>();
        row->_characterStatusImage = Child(*rowObject, "Status")->AddComponent<platform::Image>();
        row->_progressObj = Child(*rowObject, "Progress");
        // The fill hangs under the progress object, so switching that one object off hides the
        // whole bar.
        row->_progress = Child(*row->_progressObj, "Fill")->AddComponent<platform::Image>();
        row->_label = Child(*rowObject, "Label")->AddComponent<platform::TextLabel>();
        Child(*rowObject, "Find")->AddComponent<platform::Button>();
        window->_views.push_back(row);
    }
    return root;
}

}  // namespace

void RegisterSampleMinionsWindow() {
    // Hands over a builder, not a finished window: each run of it makes a separate tree.
    platform::Content::RegisterTemplate(MinionsWindowName, [] { return BuildMinionsWindow(); });
}

void AddSampleMinionsWindow(WindowsConfig& config) {
    WindowProperties p;
    p.name = MinionsWindowName;
    p.type = WindowType::MignonsWindow;
    p.assetReference.key = MinionsWindowName;
    // Cut-scenes open it while they hold the location's important action.
    p.IsShowInMetaAction = true;
    config.windows.push_back(p);
}

void AddSampleMinionsTerms(InMemoryTermTable& terms) {
    terms.Set("gui/MignonFree", "Free");
    terms.Set("gui/MignonInjured", "Injured");
    terms.Set("gui/MignonInWork", "Working");
    terms.Set("gui/MignonWaiting", "Waiting for the work to be taken");
}

}  // namespace game::samples
