// The palette's members, stood in until the palette is built: a palette without entries.
#include "tools/editor/MechanicsPanel.h"

#include "board/contents/ALiveContent.h"
#include "board/session/FieldAssistant.h"
#include "platform/base/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::editor {

namespace {
struct Shared {
    platform::Handle<MechanicsPanel> instance;
    platform::Handle<MechanicEntry> active;
    platform::Handle<ALevelExtension> selectedExtension;
    platform::Event<platform::Handle<MechanicEntry>> changed;
};
Shared& S() { return platform::StaticState<Shared>::Get(); }
}  // namespace

void MechanicEntry::Init(platform::Handle<MechanicsPanel> panel, platform::Handle<ALiveContent> content) {
    _panel = panel;
    _content = content;
}
void MechanicEntry::SetColor(game::ItemColor color) { _itemColor = color; }
void MechanicEntry::SetSkin(int32_t skinIndex) { _skinIndex = skinIndex; }
void MechanicEntry::SetHighlight(bool) {}
void MechanicEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_icon);
    remap.Remap(_highlight);
    remap.Remap(_panel);
}

platform::Handle<MechanicsPanel> MechanicsPanel::Instance() { return S().instance; }
platform::Handle<MechanicEntry> MechanicsPanel::ActiveMechanic() { return S().active; }
platform::Handle<ALevelExtension> MechanicsPanel::SelectedExtension() { return S().selectedExtension; }
platform::Event<platform::Handle<MechanicEntry>>& MechanicsPanel::ActiveMechanicChanged() { return S().changed; }
std::string MechanicsPanel::GetSelectedMechanicName() { return {}; }
void MechanicsPanel::ResetActiveMechanic() { S().active = {}; }
void MechanicsPanel::SetActiveForTest(platform::Handle<MechanicEntry> entry, platform::Handle<ALevelExtension> extension) {
    S().active = entry;
    S().selectedExtension = extension;
}
void MechanicsPanel::UpdateEntries() {}
void MechanicsPanel::Awake() { S().instance = platform::Handle<MechanicsPanel>(this); }
void MechanicsPanel::OnDestroy() {
    if (S().instance.Get() == this) S().instance = {};
}
void MechanicsPanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_selectedContentLabel);
    remap.Remap(_grid);
    remap.Remap(_entryPrefab);
}

}  // namespace game::editor
