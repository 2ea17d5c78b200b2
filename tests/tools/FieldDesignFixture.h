#pragma once
// The field design over the editor's match-3 board: a 4 by 3 design opened in the sample editor,
// with the strokes and lookups the field painting tests share.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "platform/ui/EventSystem.h"
#include "tests/tools/EditorScenes.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/MechanicsPanel.h"

namespace editor_test {

using game::ItemColor;
using game::SlotContent;
using game::editor::FieldDesign;
using game::editor::MechanicEntry;
using game::editor::MechanicsPanel;
using platform::Vector2Int;
using Type = SlotContent::Type;

// A 4 by 3 field, columns 1 to 4 and rows 2 to 4, with what each case adds before it loads.
class FieldDesignTest : public EditorScenes {
protected:
    void SetUp() override {
        EditorScenes::SetUp();
        OpenSampleEditor();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(MechanicsPanel::Instance());
        design = Design("Paint", "Match3SwapRule", 4, 3);
    }
    void TearDown() override {
        ownModel.reset();
        EditorScenes::TearDown();
    }

public:
    platform::Ref<game::SlotSettings> At(Vector2Int at) {
        for (const auto& s : design->slots)
            if (s->Position == at) return s;
        return nullptr;
    }
    platform::Ref<SlotContent> Put(Vector2Int at, const std::string& name, Type type) {
        auto content = platform::MakeRef<SlotContent>();
        content->name = name;
        content->type = type;
        At(at)->AddContent(content);
        return content;
    }
    platform::Ref<game::LevelExtensionInfo> Extension(const std::string& name) {
        if (!design->extensions) design->extensions.emplace();
        design->extensions->push_back(platform::MakeRef<game::LevelExtensionInfo>(name));
        return design->extensions->back();
    }

    // Loads the design and makes the model over the loaded board.
    // The design's record after the level change, which gives the editor its own records.
    platform::Ref<game::LevelExtensionInfo> Record(const std::string& name) {
        for (const auto& e : *editor->CurrentLevel()->extensions)
            if (e->PrefabName == name) return e;
        ADD_FAILURE() << "no record " << name;
        return platform::MakeRef<game::LevelExtensionInfo>(name);
    }

protected:
    // Loads the design; the model is the editor's own when its field controller has one, else
    // one made here over the loaded board.
    void Open() {
        ownModel.reset();
        model = nullptr;
        if (controllerObject) platform::Object::Destroy(controllerObject);
        ASSERT_TRUE(editor->TryChangeLevel(design));
        ASSERT_TRUE(WaitForChange());
        if (auto scene = platform::Object::FindObjectOfType<game::editor::FieldController>(); scene && scene->Field()) {
            model = scene->Field();
            model->UpdateSlotsData(editor->CurrentLevel());
            return;
        }
        controllerObject = GameObject::Create("FieldController");
        auto fieldController = controllerObject->AddComponent<game::editor::FieldController>();
        ownModel = std::make_unique<FieldDesign>(fieldController);
        model = ownModel.get();
        model->UpdateSceneData(Handle<game::FieldAssistant>(Field()));
        model->UpdateSlotsData(editor->CurrentLevel());
    }

    // Picks the palette's entry of that template and colour, unless it is already the active
    // one (a second pick would let it go); an empty name lets the active entry go.
    void Pick(const std::string& name, ItemColor color = ItemColor::Unknown, int skin = -1) {
        if (name.empty()) {
            MechanicsPanel::ResetActiveMechanic();
            return;
        }
        Handle<MechanicEntry> found;
        for (const auto& entry : MechanicsPanel::Instance()->Entries())
            if (entry->Content() && entry->Content()->name() == name && entry->ItemColor() == color &&
                entry->SkinIndex() == skin)
                found = entry;
        ASSERT_TRUE(found) << "no entry " << name;
        if (MechanicsPanel::ActiveMechanic() == found) return;
        platform::PointerEventData press;
        found->OnPointerDown(press);
        ASSERT_EQ(MechanicsPanel::ActiveMechanic(), found);
    }
    void Press(Vector2Int at, bool removing = false) {
        model->ApplySlotAction(removing, at);
        runtime->RunUntil([&] { return !Field()->UpdateInProgress(); }, 60);
        runtime->Step();
    }

    // "name/layer/color" of each entry of the design's slot, in order; "-" without a slot.
    std::vector<std::string> Contents(Vector2Int at) {
        auto settings = At(at);
        if (!settings) return {"-"};
        std::vector<std::string> out;
        for (const auto& c : settings->Content) {
            std::string line = c->name;
            if (c->HasParameter("layer")) line += "/" + std::to_string(c->Item("layer")->Int());
            if (c->HasParameter("color")) line += "/c" + std::to_string(static_cast<int>(c->Item("color")->Color()));
            out.push_back(line);
        }
        return out;
    }
    game::Slot* Live(Vector2Int at) { return Field()->SlotManager()->GetSlot(at); }

    platform::Ref<game::LevelDesign> design;
    Handle<GameObject> controllerObject;
    FieldDesign* model = nullptr;
    std::unique_ptr<FieldDesign> ownModel;
};

}  // namespace editor_test
