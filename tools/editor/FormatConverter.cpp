/*
 * Upgrades a level design in stages, working on a deep copy that is moved over the original only
 * at the end. TryUpdateLevel makes the copy and turns a thrown error into a log line and false;
 * UpdateInPlace runs the stages in a fixed order: configured renames with curtain conversion,
 * extension clean-up, platform conversion, then the old rule. The helpers report a change through
 * their bool result and a design they refuse through an exception, so none of them has to undo its
 * own work. They share no state but the design passed along.
 */
#include "tools/editor/FormatConverter.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "board/data/LevelDesign.h"
#include "board/engine/Side.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/obstacles/Curtain.h"
#include "features/topology/MovingField.h"
#include "features/topology/MovingFieldData.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game::editor {
namespace {

using game::LevelDesign;
using game::LevelExtensionInfo;
using game::LevelParameter;
using game::ParameterList;
using platform::Ref;
using platform::Vector2Int;

// These names are compared with what level files store, so altering one stops the levels that
// carry it from being recognised.
constexpr std::string_view CurtainName = "Curtain";
constexpr std::string_view CurtainExtensionName = "CurtainExtension";
constexpr std::string_view MovingFieldExtensionName = "MovingFieldExtension";
constexpr std::string_view OldMatch3Rule = "MatchThreeSwapRule";
constexpr std::string_view Match3Rule = "Match3SwapRule";

// Slot contents keep their order here: the design's own Clone puts chips and blocks last,
// and an upgrade that changes nothing must leave the level file as it was.
LevelDesign ExactCopy(const LevelDesign& design) {
    // Clone supplies everything but the slots, which are then rebuilt from the original. Contents
    // are cloned too: the stages write into them, and a shared one would carry half-done changes
    // into the design that must survive a failure.
    LevelDesign copy = design.Clone();
    copy.slots.clear();
    copy.slots.reserve(design.slots.size());
    for (const auto& slot : design.slots) {
        if (!slot) {
            // Empty entries are kept, so each slot stays at its index in the list.
            copy.slots.push_back(nullptr);
            continue;
        }
        auto settings = platform::MakeRef<game::SlotSettings>(slot->Position);
        settings->Content = game::CloneRefList(slot->Content);
        copy.slots.push_back(std::move(settings));
    }
    return copy;
}

// The lookup by name, adding an empty parameter when there is none. An added one holds no older
// typed value either: left at the record's default colour (Red), the move of the older fields
// into the text would later overwrite what the upgrade wrote into it (a curtain's "coords",
// its "side") with "$c:0".
Ref<LevelParameter> Lookup(ParameterList& list, std::string_view key) {
    if (Ref<LevelParameter> found = game::Parameters::Find(list, key)) return found;
    Ref<LevelParameter> added = game::Parameters::FindOrCreate(list, key);
    added->ItemColor = game::ItemColor::Unknown;
    return added;
}

// Source and destination are looked up (and added when missing) even when the names agree;
// only the copy is skipped then, since copying a parameter onto itself wipes its value.
void CopyParameter(ParameterList& list, const Change& p) {
    // The destination is looked up first, so when both are missing it is also the first to be
    // appended to the list.
    const Ref<LevelParameter> destination = Lookup(list, p.NewName);
    const Ref<LevelParameter> source = Lookup(list, p.OldName);
    if (destination == source) return;
    destination->set_FloatVal(source->FloatVal());
    destination->set_Coord(source->Coord());
    destination->set_Color(source->Color());
    // Assigned last, so the destination ends with exactly the source's text whatever the setters
    // above did to it.
    destination->Text = source->Text;
}

// Parameter renames are copies: the old parameter stays in the list beside the new one. They run
// in the configured order, so a later one can read what an earlier one wrote. The additional
// parameters are appended without looking for one of the same name.
void Rename(std::string& name, ParameterList& list, const FormatChange& change) {
    name = change.Name.NewName;
    for (const Change& p : change.Parametrers) CopyParameter(list, p);
    // Copies, so that designs never share a parameter with the configuration.
    for (const auto& extra : change.AdditionalParameters)
        list.push_back(extra ? platform::MakeRef<LevelParameter>(extra->Clone()) : platform::MakeRef<LevelParameter>());
}

// A rectangle is listed cell by cell: a size from a broken file must not make millions of them,
// nor a head far off the board wrap its coordinates. Nothing off the board or larger than it can
// be placed on it, so such a design is refused.
void CheckOnBoard(Vector2Int head, Vector2Int size, const std::string& what) {
    // Widened to 64 bits before negating, because the lowest 32-bit value has no positive
    // counterpart in 32 bits. Sizes may be negative, and only their magnitude is compared with the
    // board.
    const auto span = [](int32_t v) { return v < 0 ? -static_cast<int64_t>(v) : static_cast<int64_t>(v); };
    const std::string at = what + " at " + std::to_string(head.x) + "x" + std::to_string(head.y);
    // Valid heads run from 0 to Width - 1 and Height - 1, while a size may equal the full width or
    // height. The exception ends the whole upgrade of this design, not just this one object.
    if (head.x < 0 || head.y < 0 || head.x >= game::SlotManager::Width || head.y >= game::SlotManager::Height)
        throw platform::FormatError(at + " is not on the board.");
    if (span(size.x) > game::SlotManager::Width || span(size.y) > game::SlotManager::Height)
        throw platform::FormatError(at + " of size " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                    " is larger than the board.");
}

// The horizontal extent decides first, and the vertical one counts only when x is exactly 1. So
// 3x1 gives Right, -2x1 gives Left, 1x3 gives Bottom and 1x-2 gives Top. The caller has already
// turned away 1x1, which would come out as Top.
game::Side CurtainSide(Vector2Int size) {
    if (size.x > 1) return game::Side::Right;
    if (size.x < 1) return game::Side::Left;
    return size.y > 1 ? game::Side::Bottom : game::Side::Top;
}

// False for a curtain already converted or of one slot.
bool ConvertOldCurtain(const game::SlotSettings& slot, game::SlotContent& content) {
    const Ref<LevelParameter> coords = Lookup(content.parameters, game::Curtain::PositionsParam);
    // A filled positions text marks a curtain in the current format; this is what makes a second
    // run leave it alone.
    if (!coords->Text.empty()) return false;
    const Vector2Int size{Lookup(content.parameters, "xsize")->Int(), Lookup(content.parameters, "ysize")->Int()};
    if (size == Vector2Int{1, 1}) return false;
    // Has to come before GetRectangularPositions, which would otherwise list the cells of whatever
    // size the file holds.
    CheckOnBoard(slot.Position, size, "The curtain");
    const game::Side side = CurtainSide(size);
    Lookup(content.parameters, game::Curtain::DirectionParam)->set_Int(static_cast<int32_t>(side));
    const auto covered = game::Slot::GetRectangularPositions(slot.Position, size);
    const Vector2Int step = game::SideExtension::ToVector2Int(side);
    // Walks from the slot in the curtain's direction and stops at the first cell outside the
    // rectangle. The walk starts one step away, so the curtain's own slot is not in the list:
    // three cells in a row, the slot included, give two positions.
    game::PositionsData positions;
    for (Vector2Int point = slot.Position + step;
         std::find(covered.begin(), covered.end(), point) != covered.end(); point += step)
        positions.Positions.push_back(point);
    coords->Text = platform::JsonUtility::ToJson(positions);
    return true;
}

// Changes apply in list order and each sees the names left by those before it: with A to B
// followed by B to C, an A ends as C, while in the opposite order it ends as B. One change is
// tried on all goals and then on all slot contents before the next one starts.
bool ApplyChanges(LevelDesign& design, const std::vector<FormatChange>& changes) {
    bool changed = false;
    for (const FormatChange& change : changes) {
        if (design.goals)
            for (const auto& goal : *design.goals)
                if (goal && goal->PrefabName == change.Name.OldName) {
                    Rename(goal->PrefabName, goal->GetParams(), change);
                    changed = true;
                }
        for (const auto& slot : design.slots) {
            if (!slot) continue;
            for (const auto& content : slot->Content) {
                if (!content) continue;
                if (content->name == CurtainName) {
                    // A curtain that needed no conversion also skips the rename below; one
                    // converted just now goes on to it. For a change whose old and new names are
                    // both the curtain's, this keeps the additional parameters from being appended
                    // again on every run.
                    if (!ConvertOldCurtain(*slot, *content)) continue;
                    changed = true;
                }
                if (content->name == change.Name.OldName) {
                    Rename(content->name, content->parameters, change);
                    changed = true;
                }
            }
        }
    }
    return changed;
}

// Zero, the zero coordinate and Red are what an untouched parameter holds, so only a departure
// from them or a non-empty text counts as a value.
bool CarriesValue(const LevelParameter& p) {
    return !p.Text.empty() || p.FloatVal() != 0.0f || p.Coord() != Vector2Int{} ||
           p.Color() != game::ItemColor::Red;
}

// Returns references, not copies: an extension found here stays alive for its caller after
// RemoveEqual has erased it from the list.
std::vector<Ref<LevelExtensionInfo>> Named(const std::vector<Ref<LevelExtensionInfo>>& list, const std::string& name) {
    std::vector<Ref<LevelExtensionInfo>> found;
    for (const auto& e : list)
        if (e && e->PrefabName == name) found.push_back(e);
    return found;
}

// The first element equal to the extension goes: of two equal copies, the earlier one.
void RemoveEqual(std::vector<Ref<LevelExtensionInfo>>& list, const LevelExtensionInfo& extension) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const Ref<LevelExtensionInfo>& e) {
        return e && e->Equals(extension);
    });
    if (it != list.end()) list.erase(it);
}

// Works in two passes. Curtain extensions are dropped altogether, then each name that occurs more
// than once is reduced to at most one entry. Null entries are passed over and stay in the list.
bool CleanExtensions(std::vector<Ref<LevelExtensionInfo>>& list) {
    bool changed = false;
    const auto curtains = std::remove_if(list.begin(), list.end(), [](const Ref<LevelExtensionInfo>& e) {
        return e && e->PrefabName == CurtainExtensionName;
    });
    if (curtains != list.end()) {
        list.erase(curtains, list.end());
        changed = true;
    }

    std::vector<std::string> names;
    std::vector<std::string> duplicated;
    for (const auto& e : list) {
        if (!e) continue;
        if (std::find(names.begin(), names.end(), e->PrefabName) == names.end())
            names.push_back(e->PrefabName);
        else if (std::find(duplicated.begin(), duplicated.end(), e->PrefabName) == duplicated.end())
            duplicated.push_back(e->PrefabName);
    }
    // In the order in which each name first occurs.
    std::stable_sort(duplicated.begin(), duplicated.end(), [&](const std::string& a, const std::string& b) {
        return std::find(names.begin(), names.end(), a) < std::find(names.begin(), names.end(), b);
    });

    for (const std::string& name : duplicated) {
        const auto found = Named(list, name);
        platform::Debug::LogError(std::to_string(found.size()) + " DUPLICATED EXTENSION FOUND: " + name);
        for (const auto& e : found) {
            // An extension without parameters counts as empty as well. Empty copies go before the
            // others are compared, so they cannot win over one that carries values; when all
            // copies are empty, none is left.
            const bool empty = std::none_of(e->levelParameters.begin(), e->levelParameters.end(),
                                            [](const Ref<LevelParameter>& p) { return p && CarriesValue(*p); });
            if (!empty) continue;
            RemoveEqual(list, *e);
            platform::Debug::LogError("REMOVED EMPTY " + e->PrefabName + "!");
            changed = true;
        }
        // The list is searched again after each removal, since the entry erased is the first one
        // equal to the last copy and not always that copy itself. For X, Y with different
        // contents, Y goes and X stays. For X, Y, X the first X goes, then the remaining X, and Y
        // stays.
        for (auto left = Named(list, name); left.size() >= 2; left = Named(list, name)) {
            RemoveEqual(list, *left.back());
            platform::Debug::LogError(name + " DUPLICATE REMOVED!");
            changed = true;
        }
    }
    return changed;
}

// A text that is not the platforms' JSON throws: the caller keeps the design as it was.
bool ConvertPlatforms(std::vector<Ref<LevelExtensionInfo>>& list) {
    // Only the first such extension is converted, which is enough because CleanExtensions has
    // already removed duplicates.
    const auto it = std::find_if(list.begin(), list.end(), [](const Ref<LevelExtensionInfo>& e) {
        return e && e->PrefabName == MovingFieldExtensionName;
    });
    if (it == list.end()) return false;
    const Ref<LevelParameter> parameter = Lookup((*it)->levelParameters, game::MovingFieldExtension::DataKey);
    game::MovingFieldData data;
    if (!parameter->Text.empty())
        if (auto read = platform::JsonUtility::FromJson<game::MovingFieldData>(parameter->Text)) data = std::move(*read);
    bool converted = false;
    for (const auto& platformData : data.PlatformData) {
        // A zero size means the platform already lists its cells. Setting the size to zero after
        // the conversion puts it in that state, so another run passes over it.
        if (!platformData || platformData->Size == Vector2Int{}) continue;
        CheckOnBoard(platformData->Head, platformData->Size, "The moving platform");
        for (Vector2Int cell : game::Slot::GetRectangularPositions(platformData->Head, platformData->Size))
            if (cell != platformData->Head) platformData->AddPosition(cell);
        platformData->Size = {};
        converted = true;
    }
    // Without a converted platform the text is not written back, so its spelling stays as the file
    // had it.
    if (!converted) return false;
    platform::Debug::LogError("PLATFORMS CONVERTED TO NEW FORMAT!");
    parameter->Text = platform::JsonUtility::ToJson(data);
    return true;
}

void UpdateAll(ParameterList& list) {
    for (const auto& p : list)
        if (p) FormatConverter::TryUpdateParamFormat(*p);
}

void UpdateOldRule(LevelDesign& design) {
    // The rule name is the only sign that parameters still use the older typed fields. Replacing
    // it means the next run will not move those fields into the texts again, over values edited
    // since.
    design.RulePrefabName = Match3Rule;
    UpdateAll(design.parameters);
    if (design.extensions)
        for (const auto& e : *design.extensions)
            if (e) UpdateAll(e->levelParameters);
    for (const auto& slot : design.slots)
        if (slot)
            for (const auto& content : slot->Content)
                if (content) UpdateAll(content->parameters);
    if (design.goals)
        for (const auto& goal : *design.goals)
            if (goal) UpdateAll(goal->GetParams());
}

}  // namespace

// False stands both for a design that needed nothing and for one that failed; only the log tells
// them apart.
bool FormatConverter::TryUpdateLevel(LevelDesign& design) const {
    LevelDesign copy = ExactCopy(design);
    bool changed = false;
    try {
        changed = UpdateInPlace(copy);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Level \"" + design.Name + "\" cannot be brought to the current format; it is kept as it was: " +
                                  e.ToString());
        return false;
    } catch (const std::exception& e) {
        platform::Debug::LogError("Level \"" + design.Name + "\" cannot be brought to the current format; it is kept as it was: " +
                                  e.what());
        return false;
    }
    // Taken over even when nothing changed: the lookups may have added empty parameters.
    design = std::move(copy);
    return changed;
}

bool FormatConverter::UpdateInPlace(LevelDesign& design) const {
    // The stages are joined with |=, which always evaluates its right side. A short-circuiting ||
    // would skip the later stages as soon as one had reported a change.
    bool changed = ApplyChanges(design, Changes);
    if (design.extensions) {
        changed |= CleanExtensions(*design.extensions);
        changed |= ConvertPlatforms(*design.extensions);
    }
    // Runs last, so that it also covers the parameters which the renames and the platform
    // conversion have added.
    if (design.RulePrefabName == OldMatch3Rule) {
        UpdateOldRule(design);
        changed = true;
    }
    return changed;
}

// In each pair the older field wins: where the accessor gives a different value, the field is
// written through the setter. With Float at 2.5 and FloatVal() at 0, the value becomes 2.5 and the
// result is true; pairs that agree are not written.
bool FormatConverter::TryUpdateParamFormat(LevelParameter& param) {
    bool rewritten = false;
    if (param.FloatVal() != param.Float) {
        param.set_FloatVal(param.Float);
        rewritten = true;
    }
    if (param.Coord() != param.Coordinate) {
        param.set_Coord(param.Coordinate);
        rewritten = true;
    }
    if (param.Color() != param.ItemColor) {
        param.set_Color(param.ItemColor);
        rewritten = true;
    }
    return rewritten;
}

std::vector<FormatChange> FormatConverter::ReadChanges(std::string_view json) {
    try {
        std::vector<std::string> wrongKinds;
        auto read = platform::JsonUtility::FromJson<FormatChanges>(json, wrongKinds);
        // A value of the wrong kind costs only itself: it is logged and the rest of the list is
        // still used. A text that cannot be parsed at all costs the whole list.
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogError("Format changes: " + wrong + "; the value is left out.");
        if (!read) return {};
        return std::move(read->Changes);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Format changes are not readable; none are applied: " + e.ToString());
        return {};
    }
}

}  // namespace game::editor
