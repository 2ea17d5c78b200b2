#pragma once
// Shows or hides one UI object by a stored name. Lua and the tutorial reach it as the UI
// activator under that name; the state lives in the player's key-value store (1 shown, anything
// else hidden), so the saver's own record stays empty.

#include <string>

#include "core/ui/IUIActivator.h"
#include "platform/dialogue/Savers.h"
#include "platform/json/Record.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class GameUIEntity;

struct VisibilityUIData {
    std::string name;  // the activator key and the key-value store key
    bool isActive = false;
    PLAT_RECORD(VisibilityUIData, F(name), F(isActive))
};

class VisibilityUISaver : public platform::dialogue::Saver, public IUIActivator {
public:
    VisibilityUISaver() = default;
    // A copy makes its own activator entity when it wakes.
    VisibilityUISaver(const VisibilityUISaver& o) : Saver(o), data(o.data), uiObject(o.uiObject) {}

    VisibilityUIData data;
    platform::Handle<platform::GameObject> uiObject;

    std::string RecordData() override { return {}; }
    // The text is not read: the stored value under data.name decides.
    void ApplyData(const std::string& text) override;
    void SetActiveUI(bool isActive) override;
    bool IsActive() override { return data.isActive; }
    void SaveCurrentActivity() { SetActiveUI(data.isActive); }

    void Awake() override;
    // Disabling does nothing: the saver stays registered while disabled.
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    GameUIEntity* _entity = nullptr;
};

}  // namespace game
