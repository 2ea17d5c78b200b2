#pragma once
// The level editor's command bar: New, Save, Cancel (one step back in the undo history), Clear
// field, the two flips and Turn, each enabled only when its command applies.

#include <cstdint>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"

namespace game {
class LevelDesign;
}

namespace game::editor {

class LevelEditor;

class HeadPanel : public platform::Behaviour {
public:
    HeadPanel() = default;
    HeadPanel(const HeadPanel& o);
    ~HeadPanel() override;

    // Set in the template.
    platform::Handle<platform::Button> _newButton;
    platform::Handle<platform::Button> _saveButton;
    platform::Handle<platform::Button> _rollBackButton;
    platform::Handle<platform::Button> _clearFieldButton;
    platform::Handle<platform::Button> _flipHorizontalButton;
    platform::Handle<platform::Button> _flipVerticalButton;
    platform::Handle<platform::Button> _rotateButton;

    void UpdateRestrictions();
    void NewButtonClickHandler();
    void SaveButtonClickHandler();
    void CancelButtonClickHandler();
    void ClearFieldButtonClickHandler();
    void FlipHorizontalButtonClickHandler();
    void FlipVerticalButtonClickHandler();
    void RotateButtonClickHandler();
    void LevelChangedHandler(platform::Ref<LevelDesign> design);
    void FieldChangedHandler(platform::Ref<LevelDesign> design);
    void DesignChangedHandler(platform::Ref<LevelDesign> design);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // How many enabled states the panel has written since it was built: a state that already
    // holds is not written again.
    int32_t RestrictionWrites() const { return _restrictionWrites; }

private:
    void SetEnabled(const platform::Handle<platform::Button>& button, bool enabled);
    void Wire(bool on);

    platform::Handle<LevelEditor> _levelEditor;
    bool _subscribed = false;
    int32_t _restrictionWrites = 0;
};

}  // namespace game::editor
