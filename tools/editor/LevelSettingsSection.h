#pragma once
// The level settings section: the level-wide values of the editor's current level, its number
// of moves and the character booster that comes with it, over the goals and the generation
// probabilities sub-sections. It follows the editor's level, hands each new level to both
// sub-sections and passes field changes on to the goals so that their on-field counts stay right.

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"

namespace game {
class LevelDesign;
}

namespace game::editor {

class GoalsSection;
class LevelEditor;
class ProbabilitiesSection;

class LevelSettingsSection : public platform::Behaviour {
public:
    // The first booster option: the level has none.
    static constexpr const char* NoBoosterOption = "Отсутствует";
    // The level parameter naming the booster's template; empty text means none.
    static constexpr const char* BoosterParameter = "CumulitiveBoosterTypeName";

    LevelSettingsSection();
    LevelSettingsSection(const LevelSettingsSection& o);
    ~LevelSettingsSection() override;

    // Set in the template.
    platform::Handle<platform::InputField> _movesCount;
    platform::Handle<platform::Dropdown> _cumulitiveBoosterSelector;
    platform::Handle<GoalsSection> _goalsSection;
    platform::Handle<ProbabilitiesSection> _probabilitiesSection;

    // The level shown; none when the editor has none.
    const platform::Ref<LevelDesign>& Design() const { return _design; }

    // Rebuilds the booster options from the loaded board scene's templates.
    void UpdateSceneData();
    // The field changed: the goals recount what is placed on it.
    void UpdateFieldInfo();

    void LevelChangedHandler(platform::Ref<LevelDesign> design);
    void MovesCountChangedHandler(const std::string& text);
    void CumulitiveBoosterSelectedHandler(int32_t index);

    void Start() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void SetCumulitiveBooster();
    platform::Handle<LevelEditor> Editor() const;

    platform::Handle<LevelEditor> _levelEditor;
    platform::Ref<LevelDesign> _design;
    bool _subscribed = false;
    bool _boosterBound = false;
};

}  // namespace game::editor
