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
#include "platform/base/Exception.h"
#include "platform/base/HashSet.h"
#include "platform/json/Json.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"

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
    for (std::string_view standIn : PlainRuleStandIns)
        demo.pool->_convertMap.Set(std::string(standIn), std::string(PlainRuleName));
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
    return game::LevelDesign::Load(platform::File::ReadAllText(path));
}

std::vector<std::string> BoardDemo::FindFaults(const std::string& text, const game::LevelDesign& design) const {
    std::vector<std::string> faults;
    try {
        faults = platform::JsonUtility::WrongKinds<game::LevelDesign>(text);
    } catch (const platform::Exception& e) {
        faults.push_back("not readable: " + e.ToString());
    }
    platform::HashSet<platform::Vector2Int> seen;
    int active = 0;
    for (const auto& cell : design.slots) {
        if (!cell) continue;
        const platform::Vector2Int at = cell->Position;
        const std::string where = platform::Format("{0}x{1}", at.x, at.y);
        if (game::FieldAssistant::IsOutOfMaxBorders(at, 0))
            faults.push_back("the cell at " + where + " lies outside the 12 by 9 field");
        else if (!seen.Add(at))
            faults.push_back("two cells at " + where);
        else
            ++active;
    }
    if (active == 0) faults.push_back("no active cell: the field would be empty");
    std::string rule;
    const bool knownRule =
        pool->HasPrefab(design.RulePrefabName) ||
        (pool->_convertMap.TryGetValue(design.RulePrefabName, rule) && pool->HasPrefab(rule));
    if (design.RulePrefabName.empty())
        faults.push_back("the design names no board rule");
    else if (!knownRule || !pool->GetPrefab<game::LevelRule>(design.RulePrefabName))
        faults.push_back("the rule \"" + design.RulePrefabName + "\" is not a board rule of this game");
    return faults;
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
