#pragma once
// The sample slot of moving-field levels, "MovingFieldSlot": the ordinary slot plus its
// moving-part view (stones, junction pieces, four edge shadows, a second border set and its
// piece of the shadow mask), and "SlotGear", the gear the view copies onto path edges.
// The field builder takes the pool's first slot template, so the moving-field slot is kept out
// of the default sample list: a moving-field level's pool gets it in front through
// UseMovingFieldSlot.

#include <string>
#include <string_view>
#include <vector>

namespace game {
class ContentPool;
}

namespace game::samples {

inline constexpr std::string_view MovingFieldSlotName = "MovingFieldSlot";
inline constexpr std::string_view SlotGearName = "SlotGear";

void RegisterMovingFieldSlotTemplates();
// The templates a moving-field level's pool adds in front of its own.
const std::vector<std::string>& MovingFieldSlotTemplateNames();
// With `use`, puts the moving-field slot in front of the pool's templates, so the field builder
// makes every slot from it; without, takes it out again. Rebuilds the pool's maps.
void UseMovingFieldSlot(ContentPool& pool, bool use = true);

}  // namespace game::samples
