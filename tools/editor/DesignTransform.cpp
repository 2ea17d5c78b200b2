#include "tools/editor/DesignTransform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Side.h"
#include "features/obstacles/BoxData.h"
#include "features/obstacles/Curtain.h"
#include "features/topology/MovingFieldData.h"
#include "match3/goals/Octopus.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game::editor {

namespace {

using V = platform::Vector2Int;

constexpr std::string_view GravityName = "AntiGravitation";
constexpr std::string_view WallsName = "Walls";
constexpr std::string_view PlatformPathKey = "PlatformPath";
constexpr std::string_view MovingFieldKey = "MovingFieldData";
constexpr std::string_view TargetKey = "target";
constexpr std::string_view BoxDataKey = "boxdata";
// The gravity flags in the order the board reads them: the first true one rules.
constexpr std::array<std::pair<std::string_view, int32_t>, 4> GravityFlags{
    {{"Right", 0}, {"Top", 2}, {"Left", 4}, {"Bottom", 6}}};

int32_t Mod8(int32_t v) {
    return ((v % 8) + 8) % 8;
}

std::string_view FlagName(int32_t side) {
    for (const auto& [name, s] : GravityFlags)
        if (s == side) return name;
    return "Bottom";
}

// One operation's map: cells, offsets between cells, and sides.
struct CoordMap {
    std::function<V(V)> cell;
    std::function<V(V)> offset;
    std::function<int32_t(int32_t)> side;
    bool isTurn = false;
};

template <class T>
bool Reads(const std::string& text) {
    try {
        (void)platform::JsonUtility::FromJson<T>(text);
        return true;
    } catch (const platform::Exception&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsBoxContent(const SlotContent& c) {
    return c.name == "BoxBlock" || c.name == "ExplosionAccumulator";
}

// The first datum that holds coordinates and does not read, named for the log; none when all read.
std::optional<std::string> FindUnreadable(const LevelDesign& design) {
    if (design.extensions) {
        for (const auto& ext : *design.extensions) {
            if (!ext) continue;
            for (const auto& p : ext->levelParameters) {
                if (!p) continue;
                if ((p->name == LevelExtensionInfo::MovingWayParameter || p->name == PlatformPathKey) &&
                    !Reads<MovingWayCollections>(p->Text))
                    return ext->PrefabName + " " + p->name;
                if (p->name == MovingFieldKey && !Reads<MovingFieldData>(p->Text))
                    return ext->PrefabName + " " + p->name;
            }
        }
    }
    for (const auto& slot : design.slots) {
        if (!slot) continue;
        for (const auto& c : slot->Content) {
            if (!c) continue;
            for (const auto& p : c->parameters) {
                if (!p) continue;
                if (c->name == "Curtain" && p->name == Curtain::PositionsParam &&
                    !Reads<PositionsData>(p->Text))
                    return c->name + " " + p->name;
                if (IsBoxContent(*c) && p->name == BoxDataKey && !Reads<BoxData>(p->Text))
                    return c->name + " " + p->name;
                const bool read = (p->name == TargetKey && p->Text.rfind("$p:", 0) == 0) ||
                                  (c->name == "Curtain" && p->name == Curtain::DirectionParam);
                if (read && !p->IsReadable()) return c->name + " " + p->name;
            }
        }
    }
    return std::nullopt;
}

// The stored footprint size, read without adding parameters; a missing or 0 size is one slot.
V StoredSize(const SlotContent& c) {
    auto x = Parameters::Find(c.parameters, "xsize");
    auto y = Parameters::Find(c.parameters, "ysize");
    if (!x || !y || !x->IsReadable() || !y->IsReadable()) return {1, 1};
    // A size with a 0 in it covers one slot, as the field painter counts it.
    const V size{x->Int(), y->Int()};
    if (size.x == 0 || size.y == 0) return {1, 1};
    return size;
}

// Coordinates of stored data can be anything; the maps wrap instead of overflowing, which keeps
// them one-to-one.
int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

bool IsOneSlot(V size) {
    return (size.x == 1 || size.x == -1) && (size.y == 1 || size.y == -1);
}

// The head that puts the footprint of `size` on the mapped corners of the old footprint: the
// head is the footprint's left column for a positive width and its top row for a positive
// height, as the board lays contents out.
V MappedHead(V head, V size, const CoordMap& map) {
    const int64_t w = size.x < 0 ? -static_cast<int64_t>(size.x) : size.x;
    const int64_t h = size.y < 0 ? -static_cast<int64_t>(size.y) : size.y;
    const int32_t minX = size.x > 0 ? head.x : static_cast<int32_t>(static_cast<uint32_t>(head.x - w + 1));
    const int32_t maxY = size.y > 0 ? head.y : static_cast<int32_t>(static_cast<uint32_t>(head.y + h - 1));
    const V a = map.cell({minX, maxY});
    const V b = map.cell({static_cast<int32_t>(static_cast<uint32_t>(minX + w - 1)),
                          static_cast<int32_t>(static_cast<uint32_t>(maxY - h + 1))});
    const V lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {size.x > 0 ? lo.x : hi.x, size.y > 0 ? hi.y : lo.y};
}

void MapWays(LevelParameter& p, const CoordMap& map) {
    auto ways = platform::JsonUtility::FromJson<MovingWayCollections>(p.Text);
    if (!ways) return;
    for (auto& way : ways->Ways)
        for (auto& pos : way.Positions) pos = map.cell(pos);
    p.Text = platform::JsonUtility::ToJson(*ways);
}

void MapPlatforms(LevelParameter& p, const CoordMap& map) {
    auto data = platform::JsonUtility::FromJson<MovingFieldData>(p.Text);
    if (!data) return;
    for (auto& platformData : data->PlatformData) {
        if (!platformData) continue;
        platformData->Head = map.cell(platformData->Head);
        for (auto& o : platformData->CellsOffsets) o = map.offset(o);
        for (auto& pos : platformData->Path) pos = map.cell(pos);
        // The older rectangle form keeps its meaning as a width and a height.
        if (map.isTurn) std::swap(platformData->Size.x, platformData->Size.y);
    }
    p.Text = platform::JsonUtility::ToJson(*data);
}

// The octopus's fuze layout: each fuze by the centre of its cell, doubled, from the centre of
// the 2 x 2 block (rows grow upwards), and its side. Fuze n is entry n - 1.
struct FuzePlace {
    V centre;
    int32_t side;
};
constexpr std::array<FuzePlace, 8> FuzePlaces{{{{1, 1}, 2},
                                               {{1, 1}, 0},
                                               {{1, -1}, 0},
                                               {{1, -1}, 6},
                                               {{-1, -1}, 6},
                                               {{-1, -1}, 4},
                                               {{-1, 1}, 4},
                                               {{-1, 1}, 2}}};

// The fuzes are named by their place on the block, so a mirrored or turned octopus takes the
// names of the places its fuzes land on; a burnt fuze stays burnt where it went.
void MapFuzes(SlotContent& c, const CoordMap& map) {
    std::vector<std::pair<platform::Ref<LevelParameter>, std::string>> renames;
    for (const auto& p : c.parameters) {
        if (!p) continue;
        for (size_t n = 0; n < FuzePlaces.size(); ++n) {
            if (p->name != Octopus::FuzeName(static_cast<int32_t>(n + 1))) continue;
            const FuzePlace to{map.offset(FuzePlaces[n].centre), map.side(FuzePlaces[n].side)};
            for (size_t m = 0; m < FuzePlaces.size(); ++m)
                if (FuzePlaces[m].centre == to.centre && FuzePlaces[m].side == to.side)
                    renames.emplace_back(p, Octopus::FuzeName(static_cast<int32_t>(m + 1)));
        }
    }
    // Renamed after the scan: a fuze must not be mapped again under its new name.
    for (auto& [p, name] : renames) p->name = std::move(name);
}

void MapContent(SlotContent& c, const CoordMap& map) {
    if (c.name == "Octopus") MapFuzes(c, map);
    for (const auto& p : c.parameters) {
        if (!p) continue;
        if (p->name == TargetKey && p->Text.rfind("$p:", 0) == 0) {
            p->set_Coord(map.cell(p->Coord()));
        } else if (c.name == "Curtain" && p->name == Curtain::PositionsParam) {
            if (auto data = platform::JsonUtility::FromJson<PositionsData>(p->Text)) {
                for (auto& pos : data->Positions) pos = map.cell(pos);
                p->Text = platform::JsonUtility::ToJson(*data);
            }
        } else if (c.name == "Curtain" && p->name == Curtain::DirectionParam &&
                   p->Text.rfind("$f:", 0) == 0) {
            const int32_t side = p->Int();
            if (side >= 0 && side < 8) p->set_Int(map.side(side));  // no side stays no side
        } else if (IsBoxContent(c) && p->name == BoxDataKey) {
            if (auto data = platform::JsonUtility::FromJson<BoxData>(p->Text)) {
                for (auto& pos : data->Area) pos = map.cell(pos);
                p->Text = platform::JsonUtility::ToJson(*data);
            }
        }
    }
}

// Walls sit on a cell's left ("v") or top ("h") side; each becomes a (cell, side) wall, is
// mapped, and is stored again under the key of the side it lands on.
void MapWalls(LevelExtensionInfo& ext, const CoordMap& map) {
    std::vector<platform::Ref<SlotExtension>> result;
    auto entryAt = [&](V key) {
        for (const auto& e : result)
            if (e->coord == key) return e;
        result.push_back(platform::MakeRef<SlotExtension>(key));
        return result.back();
    };
    for (const auto& entry : ext._slotParameters) {
        if (!entry) continue;
        // Entries keep their order of first appearance, so two flips or four turns give the
        // list back as it was.
        if (entry->parameters.empty()) entryAt(map.cell(entry->coord));
        for (const auto& p : entry->parameters) {
            if (!p) continue;
            V cell = entry->coord;
            int32_t side = -1;
            if (p->name == "v")
                side = 4;
            else if (p->name == "h")
                side = 2;
            if (side < 0) {
                entryAt(map.cell(cell))->parameters.push_back(p);
                continue;
            }
            cell = map.cell(cell);
            side = map.side(side);
            V key = cell;
            if (side == 4)
                p->name = "v";
            else if (side == 0) {
                p->name = "v";
                key.x = Add(key.x, 1);
            } else if (side == 2)
                p->name = "h";
            else {
                p->name = "h";
                key.y = Sub(key.y, 1);
            }
            entryAt(key)->parameters.push_back(p);
        }
    }
    // A turn splits an entry holding both walls over two keys and joins others: a fixed order
    // (by key, the top wall first) lets four turns give the same entries back.
    if (map.isTurn) {
        for (auto& e : result)
            std::stable_sort(e->parameters.begin(), e->parameters.end(), [](const auto& a, const auto& b) {
                auto rank = [](const platform::Ref<LevelParameter>& p) {
                    return !p ? 0 : (p->name == "h" ? 1 : (p->name == "v" ? 2 : 0));
                };
                return rank(a) < rank(b);
            });
        std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
            return a->coord.x != b->coord.x ? a->coord.x < b->coord.x : a->coord.y < b->coord.y;
        });
    }
    ext._slotParameters = std::move(result);
    ext.Refresh();
}

// The direction an entry's flags make the board use, or none when no flag is true.
std::optional<int32_t> EffectiveSide(const SlotExtension& entry) {
    for (const auto& [name, side] : GravityFlags) {
        auto p = Parameters::Find(entry.parameters, name);
        if (p && p->IsReadable() && p->Bool()) return side;
    }
    return std::nullopt;
}

bool IsFlag(const std::string& name) {
    return std::any_of(GravityFlags.begin(), GravityFlags.end(),
                       [&](const auto& f) { return f.first == name; });
}

// Under a flip an entry keeps one explicit flag, mirrored: two true flags would otherwise keep
// the old direction after a rename. An entry without a true flag keeps its default.
void MirrorGravityEntry(SlotExtension& entry, const CoordMap& map) {
    const std::optional<int32_t> side = EffectiveSide(entry);
    if (!side) return;
    const std::string_view ruling = FlagName(*side);
    ParameterList kept;
    bool placed = false;
    for (const auto& p : entry.parameters) {
        if (p && IsFlag(p->name)) {
            // The first flag of the ruling name is the true one; it takes the mirrored name in
            // its place, and every other flag goes.
            if (placed || p->name != ruling) continue;
            p->name = std::string(FlagName(map.side(*side)));
            p->set_Bool(true);
            placed = true;
        }
        kept.push_back(p);
    }
    entry.parameters = std::move(kept);
}

void TurnGravity(LevelDesign& design, const CoordMap& map) {
    if (!design.extensions) design.extensions.emplace();
    platform::Ref<LevelExtensionInfo> gravity;
    for (const auto& ext : *design.extensions)
        if (ext && ext->PrefabName == GravityName) {
            gravity = ext;
            break;
        }
    if (!gravity) {
        gravity = platform::MakeRef<LevelExtensionInfo>(std::string(GravityName));
        design.extensions->push_back(gravity);
    }
    // Every direction is read before any changes.
    std::vector<std::pair<V, int32_t>> noted;
    for (const auto& slot : design.slots) {
        if (!slot) continue;
        auto entry = gravity->GetSlot(slot->Position);
        const int32_t side = entry ? EffectiveSide(*entry).value_or(6) : 6;
        noted.emplace_back(map.cell(slot->Position), map.side(side));
    }
    gravity->ClearSlots();
    gravity->Refresh();
    for (const auto& [pos, side] : noted) {
        auto entry = gravity->Item(pos, true);
        if (entry) entry->Item(FlagName(side))->set_Bool(true);
    }
    gravity->Refresh();
}

bool Apply(LevelDesign& design, const CoordMap& map, bool isFlip) {
    if (auto bad = FindUnreadable(design)) {
        platform::Debug::LogError("The design " + design.Name + " is left as it was: its " + *bad +
                                  " does not read.");
        return false;
    }
    if (map.isTurn) TurnGravity(design, map);

    // Contents larger than one slot: the turn drops them, a flip moves their head so the
    // footprint lands mirrored.
    struct Move {
        platform::Ref<SlotContent> content;
        platform::Ref<SlotSettings> from;
        size_t index;
        V head;
    };
    std::vector<Move> moves;
    for (const auto& slot : design.slots) {
        if (!slot) continue;
        if (map.isTurn) {
            std::erase_if(slot->Content, [](const auto& c) {
                if (!c) return false;
                return !IsOneSlot(StoredSize(*c));
            });
        } else if (isFlip) {
            for (size_t i = 0; i < slot->Content.size(); ++i) {
                const auto& c = slot->Content[i];
                if (!c) continue;
                const V size = StoredSize(*c);
                if (IsOneSlot(size)) continue;
                moves.push_back({c, slot, i, MappedHead(slot->Position, size, map)});
            }
        }
        for (const auto& c : slot->Content)
            if (c) MapContent(*c, map);
        slot->Position = map.cell(slot->Position);
    }
    for (const Move& move : moves) {
        platform::Ref<SlotSettings> target;
        for (const auto& slot : design.slots)
            if (slot && slot->Position == move.head) target = slot;
        if (!target || target == move.from) continue;  // no slot there: the content stays put
        std::erase(move.from->Content, move.content);
        const size_t at = std::min(move.index, target->Content.size());
        target->Content.insert(target->Content.begin() + static_cast<std::ptrdiff_t>(at), move.content);
    }

    if (design.extensions) {
        for (const auto& ext : *design.extensions) {
            if (!ext) continue;
            for (const auto& p : ext->levelParameters) {
                if (!p) continue;
                if (p->name == LevelExtensionInfo::MovingWayParameter || p->name == PlatformPathKey)
                    MapWays(*p, map);
                else if (p->name == MovingFieldKey)
                    MapPlatforms(*p, map);
            }
            if (ext->PrefabName == GravityName) {
                if (map.isTurn) continue;  // already written for the turned slots
                for (const auto& entry : ext->_slotParameters)
                    if (entry) MirrorGravityEntry(*entry, map);
            }
            if (ext->PrefabName == WallsName) {
                MapWalls(*ext, map);
                continue;
            }
            for (const auto& entry : ext->_slotParameters)
                if (entry) entry->coord = map.cell(entry->coord);
            ext->Refresh();
        }
    }
    return true;
}

struct Bounds {
    V min, max;
};

Bounds BoundsOf(const LevelDesign& design) {
    bool any = false;
    Bounds b{{0, 0}, {Sub(design.fieldSize.x, 1), Sub(design.fieldSize.y, 1)}};
    for (const auto& slot : design.slots) {
        if (!slot) continue;
        if (!any) b = {slot->Position, slot->Position};
        any = true;
        b.min.x = std::min(b.min.x, slot->Position.x), b.min.y = std::min(b.min.y, slot->Position.y);
        b.max.x = std::max(b.max.x, slot->Position.x), b.max.y = std::max(b.max.y, slot->Position.y);
    }
    return b;
}

}  // namespace

bool CanMapDesign(const LevelDesign& design) {
    if (auto bad = FindUnreadable(design)) {
        platform::Debug::LogError("The design " + design.Name + " is left as it was: its " + *bad +
                                  " does not read.");
        return false;
    }
    return true;
}

bool FlipDesignHorizontally(LevelDesign& design) {
    const Bounds b = BoundsOf(design);
    const int32_t w = Add(b.min.x, b.max.x);
    CoordMap map{[w](V p) {
                     return V{Sub(w, p.x), p.y};
                 },
                 [](V o) {
                     return V{Sub(0, o.x), o.y};
                 },
                 [](int32_t s) { return Mod8(4 - s); }};
    return Apply(design, map, true);
}

bool FlipDesignVertically(LevelDesign& design) {
    const Bounds b = BoundsOf(design);
    const int32_t h = Add(b.min.y, b.max.y);
    CoordMap map{[h](V p) {
                     return V{p.x, Sub(h, p.y)};
                 },
                 [](V o) {
                     return V{o.x, Sub(0, o.y)};
                 },
                 [](int32_t s) { return Mod8(8 - s); }};
    return Apply(design, map, true);
}

bool TurnDesign(LevelDesign& design) {
    if (design.Width() != design.Height()) {
        platform::Debug::LogError("Can't rotate! Level is not a square");
        return false;
    }
    // A clockwise quarter turn about the lower left corner of the slots' box: (x, y) of a box
    // at 0 goes to (y, n - 1 - x).
    const Bounds b = BoundsOf(design);
    CoordMap map{[b](V p) {
                     return V{Add(b.min.x, Sub(p.y, b.min.y)), Add(b.min.y, Sub(b.max.x, p.x))};
                 },
                 [](V o) {
                     return V{o.y, Sub(0, o.x)};
                 },
                 [](int32_t s) { return Mod8(s - 2); }, true};
    return Apply(design, map, false);
}

}  // namespace game::editor
