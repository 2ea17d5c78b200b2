#include "tools/editor/HeadPanel.h"

#include "board/data/LevelDesign.h"
#include "platform/ui/Widgets.h"

namespace game::editor {

HeadPanel::HeadPanel(const HeadPanel& o)
    : Behaviour(o), _newButton(o._newButton), _saveButton(o._saveButton), _rollBackButton(o._rollBackButton),
      _clearFieldButton(o._clearFieldButton), _flipHorizontalButton(o._flipHorizontalButton),
      _flipVerticalButton(o._flipVerticalButton), _rotateButton(o._rotateButton) {}
HeadPanel::~HeadPanel() = default;

void HeadPanel::UpdateRestrictions() {}
void HeadPanel::NewButtonClickHandler() {}
void HeadPanel::SaveButtonClickHandler() {}
void HeadPanel::CancelButtonClickHandler() {}
void HeadPanel::ClearFieldButtonClickHandler() {}
void HeadPanel::FlipHorizontalButtonClickHandler() {}
void HeadPanel::FlipVerticalButtonClickHandler() {}
void HeadPanel::RotateButtonClickHandler() {}
void HeadPanel::LevelChangedHandler(platform::Ref<LevelDesign> design) { (void)design; }
void HeadPanel::FieldChangedHandler(platform::Ref<LevelDesign> design) { (void)design; }
void HeadPanel::DesignChangedHandler(platform::Ref<LevelDesign> design) { (void)design; }

void HeadPanel::Awake() {}
void HeadPanel::Start() {}
void HeadPanel::Update() {}
void HeadPanel::OnDestroy() {}

void HeadPanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_newButton);
    remap.Remap(_saveButton);
    remap.Remap(_rollBackButton);
    remap.Remap(_clearFieldButton);
    remap.Remap(_flipHorizontalButton);
    remap.Remap(_flipVerticalButton);
    remap.Remap(_rotateButton);
}

}  // namespace game::editor
