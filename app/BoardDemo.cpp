/*
 * Builds a sample board, loads and checks level designs for it, passes merge drags and taps to the
 * running rule, and prints the field as text. Live state is reached through the registry, while
 * the pool answers which rules exist and holds the slot template used for building. A design
 * passes from LoadDesign through FindFaults to LoadPlayable, which also sets that template, so it
 * has to run before the field is built from the design. The text methods read the current slots on
 * each call and change nothing, but need a registry that has a slot manager. Drag, Tap and
 * FallingCount cope with having no session.
 */
#include "app/BoardDemo.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/engine/Side.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/CoinsAssistant.h"
#include "board/session/ControlAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/Info.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/BaseGenerator.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/editor/SampleBoardScenes.h"
#include "content/board/SampleBoosterUI.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleMixes.h"
#include "content/board/SampleMovingField.h"
#include "content/board/SampleMovingFieldSlot.h"
#include "features/boosters/BoosterConfirmStandIn.h"
#include "match3/rules/DifficultyTweakData.h"
#include "features/boosters/MoveCounterUI.h"
#include "features/obstacles/Basket.h"
#include "features/obstacles/Carpet.h"
#include "features/obstacles/Chains.h"
#include "features/obstacles/CrateBlock.h"
#include "features/obstacles/Crypt.h"
#include "features/obstacles/Curtain.h"
#include "features/obstacles/Glass.h"
#include "features/obstacles/JarOfJam.h"
#include "features/obstacles/LockBlock.h"
#include "features/obstacles/WoodenBox.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/PassThrough.h"
#include "features/topology/Teleport.h"
#include "features/topology/Walls.h"
#include "features/topology/Conveyor.h"
#include "features/topology/MovingWays.h"
#include "match3/Falling.h"
#include "match3/rules/CombinationMatcher.h"
#include "board/contents/Presentation.h"
#include "board/session/LevelRule.h"
#include "match3/Match3SwapRule.h"
#include "board/contents/effects/CollectionEffect.h"
#include "merge/contents/ASpawner.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/ui/EventSystem.h"
#include "content/merge/SampleMergeTemplates.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/base/HashSet.h"
#include "platform/json/Json.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"

namespace vexa {

BoardDemo BoardDemo::Build() {
    // The sample board is a local that goes away on return; the result carries on just its
    // registry and pool handles.
    const game::samples::SampleBoard board = game::samples::SampleBoard::Build();
    return BoardDemo{board.registry, board.pool};
}

// Keeper and Field dereference without a check, so call them once the registry holds its
// assistants.
game::SessionAssistant& BoardDemo::Keeper() const { return *registry->SessionAssistant; }
game::FieldAssistant& BoardDemo::Field() const { return *registry->FieldAssistant; }

platform::Ref<game::LevelDesign> BoardDemo::LoadDesign(const std::string& path) {
    // A missing file is caught before the read and gives null, which is why callers test the
    // result before using it.
    if (!platform::File::Exists(path)) {
        platform::Debug::LogError("No level design at " + path);
        return nullptr;
    }
    return game::LevelDesign::Load(platform::File::ReadAllText(path));
}

std::optional<game::DifficultyTweakData> BoardDemo::LoadDifficulty(const std::string& path) {
    if (!platform::File::Exists(path)) {
        platform::Debug::LogError("No difficulty settings at " + path + "; the levels get no gifts");
        return std::nullopt;
    }
    return game::DifficultyTweakData::Load(platform::File::ReadAllText(path));
}

// Collects the faults instead of stopping at the first, so one run can report them together. It
// takes the raw text as well as the parsed design because the check for wrong kinds works on the
// text and the other checks on the design.
std::vector<std::string> BoardDemo::FindFaults(const std::string& text, const game::LevelDesign& design) const {
    std::vector<std::string> faults;
    try {
        faults = platform::JsonUtility::WrongKinds<game::LevelDesign>(text);
    } catch (const platform::Exception& e) {
        // An unreadable text becomes a fault like the others, and the checks on the design below
        // still run.
        faults.push_back("not readable: " + e.ToString());
    }
    // Holds the in-range positions met so far. A cell outside the field is reported and not added,
    // so two cells at the same outside position give two border faults and no duplicate fault.
    platform::HashSet<platform::Vector2Int> seen;
    int active = 0;
    for (const auto& cell : design.slots) {
        if (!cell) continue;
        const platform::Vector2Int at = cell->Position;
        const std::string where = platform::Format("{0}x{1}", at.x, at.y);
        // The branches run from border to duplicate to good, so the count grows just for the first
        // cell at a position inside the field. Cells at 4x2, 4x2 and 20x0 give one active cell and
        // two faults.
        if (game::FieldAssistant::IsOutOfMaxBorders(at, 0))
            faults.push_back("the cell at " + where + " lies outside the 12 by 9 field");
        else if (!seen.Add(at))
            faults.push_back("two cells at " + where);
        else
            ++active;
    }
    // Reached with zero also when the design does have cells but each of them is null or outside
    // the field.
    if (active == 0) faults.push_back("no active cell: the field would be empty");
    std::string rule;
    // A rule name counts as known if the pool has it directly or if the convert map leads to a
    // name the pool has. The lookup fills the local rule name before the second HasPrefab reads
    // it, so the order of that pair matters.
    const bool knownRule =
        pool->HasPrefab(design.RulePrefabName) ||
        (pool->_convertMap.TryGetValue(design.RulePrefabName, rule) && pool->HasPrefab(rule));
    // The prefab is fetched only for a name already found to be known, and it must also come back
    // as a LevelRule: a prefab of another type under that name is still a fault.
    if (design.RulePrefabName.empty())
        faults.push_back("the design names no board rule");
    else if (!knownRule || !pool->GetPrefab<game::LevelRule>(design.RulePrefabName))
        faults.push_back("the rule \"" + design.RulePrefabName + "\" is not a board rule of this game");
    return faults;
}

platform::Ref<game::LevelDesign> BoardDemo::LoadPlayable(const std::string& path) const {
    auto design = LoadDesign(path);
    if (!design) {
        std::fprintf(stderr, "vexa: no readable design at %s\n", path.c_str());
        return nullptr;
    }
    // The file is read a second time here because LoadDesign hands back the parsed design without
    // its text.
    const auto faults = FindFaults(platform::File::ReadAllText(path), *design);
    if (faults.empty()) {
        // The field builder makes every cell from the pool's first slot template: a level with
        // platforms needs the slot that can be drawn as a platform's part.
        const bool movingField =
            design->extensions && std::any_of(design->extensions->begin(), design->extensions->end(), [](const auto& e) {
                // Extension entries may be null, so the pointer is tested before its name is
                // compared.
                return e && e->PrefabName == game::samples::MovingFieldName;
            });
        // Called with false as well as true, so a level without platforms does not inherit the
        // choice made for an earlier level with them. The method is const, yet this changes the
        // shared pool. A design with faults never gets here and leaves the choice as it was.
        game::samples::UseMovingFieldSlot(*pool, movingField);
        return design;
    }
    std::fprintf(stderr, "vexa: the design at %s cannot be played:\n", path.c_str());
    for (const std::string& fault : faults) std::fprintf(stderr, "  %s\n", fault.c_str());
    return nullptr;
}

namespace {
// Gives exactly one character so that the rows stay aligned: 7 gives '7', 10 and above give '+',
// and zero or a negative count gives '0'.
char GradeMark(int32_t layers) { return layers >= 10 ? '+' : static_cast<char>('0' + (layers > 0 ? layers : 0)); }
}  // namespace

void BoardDemo::Drag(platform::Vector2Int from, platform::Vector2Int to) {
    game::SessionInfo* session = registry->Current();
    game::MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    if (!rule) return;
    const platform::Vector2 start = Field().CoordToPos(from);
    const platform::Vector2 end = Field().CoordToPos(to);
    // The first two flags tell the phases of a touch apart: true and true for the press, false and
    // true while it is held, false and false for the release.
    rule->Control(true, true, {}, start, false, 0);
    // Past the drag threshold in small steps, as a finger would move.
    constexpr int Steps = 8;
    // Starts at 1 because the press already stood at the start point, and ends at t = 1, exactly
    // on the target. From x = 0 to x = 4 the steps are 0.5, 1.0 and so on up to 4.0. The cast to
    // float keeps the division from yielding 0 for the first seven steps.
    for (int i = 1; i <= Steps; ++i) {
        const float t = static_cast<float>(i) / Steps;
        rule->Control(false, true, {}, {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t}, false, 0);
    }
    // The release passes a zero point, so the last step above is the call that gives the rule the
    // target position.
    rule->Control(false, false, {}, {0, 0}, true, 0);
}

void BoardDemo::Tap(platform::Vector2Int at) {
    game::SessionInfo* session = registry->Current();
    game::MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    if (!rule) return;
    const platform::Vector2 point = Field().CoordToPos(at);
    // Press and release share one point with no held step between them, which is what separates a
    // tap from a drag.
    rule->Control(true, true, {}, point, false, 0);
    rule->Control(false, false, {}, point, true, 0);
}

std::string BoardDemo::FieldText() const {
    std::string text;
    const game::SlotManager& manager = *registry->SlotManager;
    // Rows run from the highest y down to 0, since y grows upwards on the board while text is
    // written downwards.
    for (int y = game::SlotManager::Height - 1; y >= 0; --y) {
        for (int x = 0; x < game::SlotManager::Width; ++x) {
            game::Slot* slot = manager.GetSlot({x, y});
            char c = '.';
            if (slot && slot->IsActiveSlot) {
                // Later assignments win from here on: the empty mark gives way to a block, and a
                // block to a chip in the same slot.
                c = '_';
                if (game::ABlock* block = slot->Block()) {
                    const game::ILayered* layered = block->Layered();
                    c = layered ? GradeMark(layered->Layer()) : '#';
                    // Tested after the layers, so a spawner shows as 'S' even when it is layered.
                    if (dynamic_cast<game::ASpawner*>(block)) c = 'S';
                }
                if (game::AChip* chip = slot->Chip()) {
                    // Layers come before colour: a chip that has both shows its digit, and its
                    // colour is not printed.
                    if (const game::ILayered* layered = chip->Layered()) {
                        c = GradeMark(layered->Layer());
                    } else if (const game::IColored* colored = chip->Colored()) {
                        c = platform::ToString(colored->Color())[0];
                    } else {
                        c = '*';
                    }
                    // This stands inside the chip branch, so a cover over a cell without a chip
                    // leaves no trace here. Letters change, 'R' to 'r', while digits, '+' and '*'
                    // stay as they are. The cast to unsigned char is needed because tolower is
                    // undefined for negative values other than EOF.
                    if (slot->Cover) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
            }
            text += c;
        }
        text += '\n';
    }
    return text;
}

std::string BoardDemo::CarpetText() const {
    const game::SlotManager& manager = *registry->SlotManager;
    std::string rows;
    bool any = false;
    for (int y = game::SlotManager::Height - 1; y >= 0; --y) {
        for (int x = 0; x < game::SlotManager::Width; ++x) {
            game::Slot* slot = manager.GetSlot({x, y});
            char c = '.';
            if (slot && slot->IsActiveSlot) {
                const bool carpeted = game::Carpet::In(slot) != nullptr;
                // Remembers whether one carpeted cell was met; without one the finished rows are
                // dropped and the result is an empty string.
                any = any || carpeted;
                c = carpeted ? 'c' : '_';
            }
            rows += c;
        }
        rows += '\n';
    }
    return any ? "carpet ('c' a carpeted cell)\n" + rows : std::string();
}

std::string BoardDemo::MovingPartsText() const {
    const game::SlotManager& manager = *registry->SlotManager;
    // Belts belong to the field's extensions and not to the slots, so their arrows are gathered by
    // coordinate first and looked up during the walk over the grid. If paths share a cell, the
    // last one visited sets its arrow.
    platform::Dictionary<platform::Vector2Int, char> belts;
    for (const auto& extension : Field().Extensions) {
        auto* conveyor = dynamic_cast<game::ConveyorExtension*>(extension.Get());
        if (!conveyor) continue;
        for (const auto& loop : conveyor->Paths)
            for (const auto& item : loop->AllPath) {
                if (!item.Slot) continue;
                // Indexed by the numeric value of PathDirection, so the characters must keep the
                // order of that enum, and a value beyond 4 would read past the array.
                static constexpr char Arrows[] = {'^', 'v', '<', '>', '*'};
                belts[item.Slot->Coord()] = Arrows[static_cast<int>(item.PathDirection)];
            }
    }
    std::string rows;
    // Belts are counted here, which is why the test at the end of the cell loop does not look for
    // arrows.
    bool any = belts.Count() > 0;
    for (int y = game::SlotManager::Height - 1; y >= 0; --y) {
        for (int x = 0; x < game::SlotManager::Width; ++x) {
            game::Slot* slot = manager.GetSlot({x, y});
            char c = '.';
            // A slot carried by a platform is drawn even while it is not active.
            if (slot && (slot->IsActiveSlot || slot->ParentPlatform())) c = '_';
            if (slot) {
                const bool road = std::any_of(slot->Modifiers.begin(), slot->Modifiers.end(), [](const auto& m) {
                    return dynamic_cast<game::RoadTile*>(m.Get()) != nullptr;
                });
                // These tests are not exclusive and each overwrites the one before, so their order
                // is the priority: pet, candy, platform, belt, road, then hole. A pet standing on
                // a road tile shows as '@', and moving a line changes what hides what.
                if (!slot->PassingPlatforms.empty() && !slot->IsActiveSlot) c = 'o';
                if (road) c = '=';
                if (const char* belt = belts.Find({x, y})) c = *belt;
                if (slot->ParentPlatform()) c = 'P';
                if (dynamic_cast<game::Candy*>(slot->Block())) c = 'C';
                if (dynamic_cast<game::Pet*>(slot->Block())) c = '@';
                any = any || c == 'P' || c == 'o' || c == '=' || c == 'C' || c == '@';
            }
            rows += c;
        }
        rows += '\n';
    }
    return any ? "moving parts ('P' platform, 'o' its path, '@' pet, 'C' candy, '=' road, ^v<> belt)\n" + rows
               : std::string();
}

std::string BoardDemo::CollectorsText() const {
    std::string text;
    const auto cell = [](const game::Slot& slot) { return platform::Format("{0}x{1}", slot.X(), slot.Y()); };
    // Walks upwards from y = 0, the reverse of the grid texts, because this is a list and not a
    // picture of the field.
    for (int y = 0; y < game::SlotManager::Height; ++y) {
        for (int x = 0; x < game::SlotManager::Width; ++x) {
            game::Slot* slot = registry->SlotManager->GetSlot({x, y});
            if (!slot || !slot->IsActiveSlot) continue;
            // Each is listed once, at the slot it stands in.
            if (auto* crypt = dynamic_cast<game::CryptCover*>(slot->Cover.Get()); crypt && crypt->Slot() == slot)
                text += platform::Format("crypt {0} at {1}: {2} left\n", crypt->Color(), cell(*slot), crypt->Count());
            game::ABlock* block = slot->Block();
            // Skips a block that names another slot as its own, so one reachable from several
            // slots is not listed again.
            if (!block || block->Slot() != slot) continue;
            // A jar's count is held at zero or above for printing, so a count of -1 reads as 0
            // left.
            if (auto* jar = dynamic_cast<game::JarOfJam*>(block))
                text += platform::Format("jar {0} order {1} at {2}: {3} left\n", jar->Color(), jar->Order(), cell(*slot),
                                         std::max(jar->Count(), 0));
            else if (auto* basket = dynamic_cast<game::Basket*>(block))
                text += platform::Format("basket at {0}: {1} items left\n", cell(*slot), basket->GetCount());
        }
    }
    return text;
}

namespace {

// The mark and layers of the obstacle a cell shows, cover over block over what lies under.
std::string ObstacleMark(game::Slot& slot) {
    // Builds exactly two characters, as wide as the ".." of a bare cell: 'W' with 3 layers gives
    // "W3", with 12 gives "W+".
    const auto marked = [](char kind, int32_t layers) {
        return std::string(1, kind) + (layers > 9 ? '+' : static_cast<char>('0' + std::max(layers, 0)));
    };
    // Each match returns at once, so the order of the tests decides which obstacle a cell shows.
    // Covers of other types are passed over and the block below is looked at.
    if (auto* curtain = dynamic_cast<game::Curtain*>(slot.Cover.Get())) {
        // The curtain is reachable from the cells under its tape too; only the slot it names as
        // its own carries the count, which is the size of its slot list.
        if (curtain->Slot() != &slot) return "t-";
        return marked('T', static_cast<int32_t>(curtain->Slots().size()));
    }
    // A block of none of these four kinds does not return, so glass in the same slot still shows.
    if (game::ABlock* block = slot.Block()) {
        const game::ILayered* layered = block->Layered();
        // A block without layers counts as 0 and prints as "W0", for example.
        const int32_t layers = layered ? layered->Layer() : 0;
        if (dynamic_cast<game::WoodenBox*>(block)) return marked('W', layers);
        if (dynamic_cast<game::LockBlock*>(block)) return marked('L', layers);
        if (dynamic_cast<game::CrateBlock*>(block)) return marked('X', layers);
        if (dynamic_cast<game::Chains*>(block)) return marked('H', layers);
    }
    for (const auto& modifier : slot.Modifiers)
        if (auto* glass = dynamic_cast<game::Glass*>(modifier.Get())) return marked('G', glass->Layer());
    return "..";
}

}  // namespace

std::string BoardDemo::ObstaclesText() const {
    std::string rows;
    bool any = false;
    const game::SlotManager& manager = *registry->SlotManager;
    for (int y = game::SlotManager::Height - 1; y >= 0; --y) {
        for (int x = 0; x < game::SlotManager::Width; ++x) {
            game::Slot* slot = manager.GetSlot({x, y});
            // Inactive and absent slots give the same ".." as a cell without obstacles, so the
            // outline of the field cannot be read from this text.
            const std::string mark = slot && slot->IsActiveSlot ? ObstacleMark(*slot) : "..";
            any = any || mark != "..";
            rows += mark;
        }
        rows += '\n';
    }
    if (!any) return {};
    return "obstacles and their layers left: W wooden box, L lock, X crate, H chains, G glass, "
           "T curtain (pieces of tape), t- under its tape\n" +
           rows;
}

namespace {

char DirectionMark(game::Side side) {
    switch (side) {
        case game::Side::Right: return '>';
        case game::Side::Top: return '^';
        case game::Side::Left: return '<';
        // Takes Bottom and also any side not listed above, so a new direction needs its own case
        // to be told apart from falling down.
        default: return 'v';
    }
}

}  // namespace

std::string BoardDemo::TopologyText() const {
    std::vector<game::WallView*> views;
    // Without a current Walls object the list stays empty and the wall line can only read "none".
    if (game::Walls* walls = game::Walls::Current()) views = walls->Views();
    // Sorts the local list into the reading order of the grid, higher y first and then lower x:
    // 2x3, 0x2, 5x2. The output then does not depend on the order in which the walls keep their
    // views.
    std::sort(views.begin(), views.end(), [](const game::WallView* a, const game::WallView* b) {
        return a->Coord.y != b->Coord.y ? a->Coord.y > b->Coord.y : a->Coord.x < b->Coord.x;
    });
    std::string walls;
    for (const game::WallView* view : views) {
        // A segment with no layers left is skipped. Each item starts with a space and ends with a
        // comma, the form that the list helper below relies on.
        const auto segment = [&](char kind, int32_t layers) {
            if (layers > 0)
                walls += platform::Format(" {0} {1}x{2} {3},", std::string(1, kind), view->Coord.x, view->Coord.y, layers);
        };
        segment('v', view->Vertical.Layer);
        segment('h', view->Horizontal.Layer);
    }
    std::string rows;
    std::string teleports;
    std::string exits;
    bool turned = false;
    const game::SlotManager& manager = *registry->SlotManager;
    for (int y = game::SlotManager::Height - 1; y >= 0; --y) {
        for (int x = 0; x < game::SlotManager::Width; ++x) {
            game::Slot* slot = manager.GetSlot({x, y});
            char mark = '.';
            if (slot && slot->IsActiveSlot) {
                const game::Side side = game::AntiGravitation::GetDirection({x, y});
                // Becomes true once an active cell falls any way but down, and stays so; it alone
                // can cause the report to be printed.
                turned = turned || side != game::Side::Bottom;
                mark = DirectionMark(side);
                // A null target means the slot is no teleport entrance.
                if (game::Slot* exit = slot->GetTeleportTarget())
                    teleports += platform::Format(" {0}x{1} -> {2}x{3},", x, y, exit->Coord().x, exit->Coord().y);
                for (const auto& modifier : slot->Modifiers)
                    if (dynamic_cast<game::PassThroughExit*>(modifier.Get()))
                        exits += platform::Format(" {0}x{1},", x, y);
            }
            rows += mark;
        }
        rows += '\n';
    }
    if (walls.empty() && teleports.empty() && exits.empty() && !turned) return {};
    // Drops the comma after the last item: " v 2x2 1, h 2x2 3," becomes " v 2x2 1, h 2x2 3". The
    // empty case must return first, because pop_back on an empty string is undefined.
    const auto list = [](std::string items) {
        if (items.empty()) return std::string(" none");
        items.pop_back();
        return items;
    };
    // The wall line is printed even with no walls, as "none", while the teleport and exit lines
    // are left out when empty.
    std::string text = "walls and their layers left:" + list(walls) + "\n";
    if (!teleports.empty()) text += "teleports:" + list(teleports) + "\n";
    if (!exits.empty()) text += "pass-through exits:" + list(exits) + "\n";
    return text + "fall directions: v down, ^ up, < left, > right\n" + rows;
}

int BoardDemo::FallingCount() const {
    game::SessionInfo* session = registry->Current();
    game::Match3SwapRule* rule = session ? session->Match3Rule.Get() : nullptr;
    // The condition covers both pointers before the count is read: a missing rule or a rule
    // without a Falling object gives 0.
    return rule && rule->Falling ? rule->Falling->FallingChips.Count() : 0;
}

}  // namespace vexa
