#include "app/BoardDemo.h"

#include <cctype>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelDesign.h"
#include "board/session/ControlAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoardTemplates.h"
#include "match3/LevelRule.h"
#include "platform/base/EnumInfo.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace vexa {

namespace {
class PlainRule : public game::LevelRule {};
}  // namespace

BoardDemo BoardDemo::Build() {
    using platform::GameObject;
    BoardDemo demo;
    demo.registry = GameObject::Create("Board")->AddComponent<game::RunTime>();
    game::RunTime& r = *demo.registry;
    r.SessionAssistant = GameObject::Create("Session")->AddComponent<game::SessionAssistant>();
    r.FieldAssistant = GameObject::Create("Field")->AddComponent<game::FieldAssistant>();
    r.FieldAssistant->_fieldRoot = GameObject::Create("FieldRoot");
    r.EffectManager = GameObject::Create("Effects")->AddComponent<game::EffectManager>();
    r.ControlAssistant = GameObject::Create("Control")->AddComponent<game::ControlAssistant>();
    demo.pool = GameObject::Create("Pool")->AddComponent<game::ContentPool>();
    game::samples::AddSampleTemplates(*demo.pool);
    auto rule = GameObject::Create(std::string(PlainRuleName));
    rule->AddComponent<PlainRule>();
    demo.pool->Items.push_back({rule->GetComponent<game::ALiveContent>(), "Rules"});
    demo.pool->RefreshContents();
    r.Content = demo.pool;
    return demo;
}

game::SessionAssistant& BoardDemo::Keeper() const { return *registry->SessionAssistant; }
game::FieldAssistant& BoardDemo::Field() const { return *registry->FieldAssistant; }

platform::Ref<game::LevelDesign> BoardDemo::LoadDesign(const std::string& path) {
    if (!platform::File::Exists(path)) {
        platform::Debug::LogError("No level design at " + path);
        return nullptr;
    }
    auto design = game::LevelDesign::Load(platform::File::ReadAllText(path));
    if (design) design->RulePrefabName = std::string(PlainRuleName);
    return design;
}

std::string BoardDemo::FieldText() const {
    std::string text;
    const game::SlotManager& manager = *registry->SlotManager;
    for (int y = game::SlotManager::Height - 1; y >= 0; --y) {
        for (int x = 0; x < game::SlotManager::Width; ++x) {
            game::Slot* slot = manager.GetSlot({x, y});
            char c = '.';
            if (slot && slot->IsActiveSlot) {
                c = '_';
                if (slot->Block()) c = '#';
                if (game::AChip* chip = slot->Chip()) {
                    const game::IColored* colored = chip->Colored();
                    c = colored ? platform::ToString(colored->Color())[0] : '*';
                    if (slot->Cover) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
            }
            text += c;
        }
        text += '\n';
    }
    return text;
}

}  // namespace vexa
