// The field design's members, stood in until the model is built: a field that takes no strokes.
#include "tools/editor/FieldDesign.h"

#include "board/contents/SlotContents.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldInfo.h"

namespace game::editor {

namespace {
FieldDesign*& Current() {
    static FieldDesign* instance = nullptr;
    return instance;
}
}  // namespace

FieldDesign::FieldDesign(platform::Handle<FieldController> controller) : _controller(controller) { Current() = this; }
FieldDesign::~FieldDesign() {
    if (Current() == this) Current() = nullptr;
}
FieldDesign* FieldDesign::Instance() { return Current(); }
platform::Ref<SlotSettings> FieldDesign::GetSlotSettings(platform::Vector2Int) { return nullptr; }
void FieldDesign::UpdateSceneData(platform::Handle<FieldAssistant> assistant) { _assistant = assistant; }
void FieldDesign::UpdateSlotsData(const platform::Ref<LevelDesign>&) {}
void FieldDesign::UpdateInfo() {}
void FieldDesign::ApplySlotAction(bool, platform::Vector2Int) {}
void FieldDesign::ApplySlotBorderAction(platform::Vector2Int, Side, bool) {}
platform::Handle<ALevelExtension> FieldDesign::GetExtension(const std::string&) const { return {}; }
platform::Handle<ALevelExtension> FieldDesign::AddExtension(platform::Handle<ALevelExtension>) { return {}; }
void FieldDesign::UpdateSlot(platform::Vector2Int) {}

}  // namespace game::editor
