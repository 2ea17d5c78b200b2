/*
 * Chooses which slot a strike aims at by adding up points for the open slots and drawing at random
 * among the best. GetTarget either takes this rated path or draws from the usable slots without
 * rating. The rated path filters with IsOpen, sums the value methods in Rate, marks the winner and
 * tells the goals. That mark and the goals' notes carry over to the next pick, which keeps several
 * strikes apart. Goals and portals are looked up once and remembered, so those answers hold for
 * one session. In the editor the points are also gathered per slot and logged for the chosen one.
 */
#include "match3/bombs/SmartTargetSelector.h"

#include <algorithm>
#include <limits>

#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/SimpleChip.h"
#include "match3/ALevelGoal.h"
#include "match3/FallPortal.h"
#include "board/session/LevelRule.h"
#include "match3/bombs/ColorTakers.h"
#include "match3/bombs/SpreadingCarpet.h"
#include "match3/goals/EscapeChip.h"
#include "match3/goals/Octopus.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace game {

namespace {

// Lies below any real rating, so the first rated slot replaces it. It is also the key under which
// the empty fallback slots are kept.
constexpr int32_t NoScore = std::numeric_limits<int32_t>::min();
// The accumulator counts by its table points alone, not by its layers.
constexpr const char* AccumulatorName = "ExplosionAccumulator";
constexpr int32_t TeleportRate = 20;
// What a jar of a chip's colour is worth when a goal collects such jars.
constexpr int32_t JarGoalRate = 100;

std::string CoordText(platform::Vector2Int pos) {
    return "(" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ")";
}

// Callers ask this before they build a label, which spares the string work outside the editor.
bool Logs() {
    return platform::Application::isEditor();
}

// Decided by what the cover allows, not by its class or name: any cover that lets smart targets
// through counts.
bool IsCurtain(ACover* cover) {
    return cover->LetsSmartTargetsThrough();
}

bool HasCarpet(Slot* slot) {
    return slot->CheckModifier(
        [](ASlotModifier* modifier) { return dynamic_cast<SpreadingCarpet*>(modifier) != nullptr; });
}

}  // namespace

// Base points by content name. Each layer of a slot is looked up on its own, so a slot holding
// Chains and a SimpleChip starts from 40 + 5 = 45 before rates, layers and goals are added. A name
// that is not in the table is worth 0 here but can still earn those other points.
SmartTargetSelector::SmartTargetSelector()
    : _contentValuations{{"CarpetRoll", 95}, {"DoughChip", 80},  {"Pet", 60},
                         {"Glass", 50},      {"JumpBlock", 50},  {"CrateBlock", 45},
                         {"LockBlock", 40},  {"Chains", 40},     {"Curtain", 40},
                         {"Basket", 40},     {"EscapeChip", 30}, {"BoxBlock", 15},
                         {"WoodenBox", 30},  {"StoneChip", 20},  {"ExplosionAccumulator", 10},
                         {"MagicHat", 5},    {"SimpleChip", 5},  {"RiddleBomb", 1},
                         {"SimpleBomb", 1},  {"Airplane", 1},    {"HorizontalBomb", 1},
                         {"VerticalBomb", 1}} {}

// Copies the designer values only. The remembered goals, portals, carpet goal and ratings stay
// behind, so the copy looks them up afresh. A new tunable value has to be added to this list, or
// copies fall back to its default.
SmartTargetSelector::SmartTargetSelector(const SmartTargetSelector& o)
    : AObject(o),
      _contentValuations(o._contentValuations),
      _octopusRate(o._octopusRate),
      _passThroughRate(o._passThroughRate),
      _cryptRate(o._cryptRate),
      _carpetRate(o._carpetRate),
      _escapistRate(o._escapistRate),
      _jarsRate(o._jarsRate),
      _simpleChipNotInDropRate(o._simpleChipNotInDropRate),
      _layerRate(o._layerRate) {}

void SmartTargetSelector::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
}

// ---- caches ----

bool SmartTargetSelector::_hasPassingThrough() {
    // Three states: empty means not looked up yet, while true and false are both final answers. A
    // session without such goals is therefore searched once, not for every slot rated.
    if (!_isPassingThroughChecked) {
        SessionInfo* session = Current();
        // Out of a session there is nothing to remember yet.
        if (!session) return false;
        _passThroughGoals.clear();
        for (const auto& handle : session->Goals)
            if (auto* goal = dynamic_cast<ALevelGoal*>(handle.Get()); goal && goal->CollectsPassingChips())
                _passThroughGoals.emplace_back(goal);
        _isPassingThroughChecked = !_passThroughGoals.empty();
    }
    return *_isPassingThroughChecked;
}

bool SmartTargetSelector::_hasTeleports() {
    if (!_isTeleportsChecked) {
        platform::Ref<game::RuntimeContentManager> live =
            RunTimeInstance() ? RuntimeContentManager() : nullptr;
        if (!live) return false;
        live->FindAllNoAlloc(_foundTeleports);
        // The raw search results go into handles because the list is kept between picks, and a
        // portal may be gone by then; TeleportsValue skips the dead ones. The answer is final once
        // given, so portals must be on the board before the first rating.
        _teleports.clear();
        for (FallPortal* teleport : _foundTeleports) _teleports.emplace_back(teleport);
        _isTeleportsChecked = !_teleports.empty();
    }
    return *_isTeleportsChecked;
}

bool SmartTargetSelector::_hasCarpets() {
    if (!_isCarpetssChecked) {
        SessionInfo* session = Current();
        if (!session) return false;
        for (const auto& handle : session->Goals)
            if (auto* goal = dynamic_cast<ALevelGoal*>(handle.Get()); goal && goal->SpreadsOverSlots()) {
                // The first goal that spreads over slots is the one used; later ones are not
                // looked at.
                _carpetGoal = goal;
                break;
            }
        _isCarpetssChecked = static_cast<bool>(_carpetGoal);
    }
    // The remembered answer alone is not enough: callers dereference the goal right after a true,
    // so its handle is tested again on each call.
    return *_isCarpetssChecked && _carpetGoal;
}

// Remembers the casts for each concrete type, so a board full of equal chips pays for them once.
// The content must not be null, since typeid on a null object throws. Comparing addresses is
// enough: a type with two type_info objects would merely get two equal entries.
SmartTargetSelector::ContentKind SmartTargetSelector::KindOf(ASlotContent* content) {
    const std::type_info* type = &typeid(*content);
    for (const ContentKind& kind : _kinds)
        if (kind.type == type) return kind;
    ContentKind kind;
    kind.type = type;
    kind.chip = dynamic_cast<AChip*>(content) != nullptr;
    kind.block = dynamic_cast<ABlock*>(content) != nullptr;
    kind.simpleChip = dynamic_cast<SimpleChip*>(content) != nullptr;
    kind.escapeChip = dynamic_cast<EscapeChip*>(content) != nullptr;
    kind.jar = dynamic_cast<ColorJar*>(content) != nullptr;
    kind.layered = dynamic_cast<ILayered*>(content) != nullptr;
    _kinds.push_back(kind);
    return kind;
}

bool SmartTargetSelector::IsTargeted(ASlotContent* content) {
    const ContentKind kind = KindOf(content);
    // Chips and blocks reach the interface through a plain upcast; other content needs the slower
    // dynamic_cast. Content that is not targetable at all counts as not targeted.
    const ITargetable* targetable = kind.chip    ? static_cast<AChip*>(content)
                                    : kind.block ? static_cast<ABlock*>(content)
                                                 : dynamic_cast<ITargetable*>(content);
    return targetable && !targetable->TargetedBy().empty();
}

// Such goals are scored by PassThroughValue, so GoalValue and TellGoals use this test to leave
// them out and not count them twice.
bool SmartTargetSelector::IsPassThroughGoal(ALevelGoal* goal) {
    if (!_hasPassingThrough()) return false;
    return std::any_of(_passThroughGoals.begin(), _passThroughGoals.end(),
                       [&](const auto& handle) { return handle.Get() == goal; });
}

// ---- choosing ----

Slot* SmartTargetSelector::GetTarget(Slot* ownSlot, bool ignorePriorities) {
    if (!RunTimeInstance()) return nullptr;
    return ignorePriorities ? GetTargetIgnoringPriorities(ownSlot) : GetTargetWithPriorities(ownSlot);
}

// Decides whether a slot may be rated. Its top content must exist, take explosion damage, not be
// on its way out and not be the aim of something else; an empty slot fails here and can only be
// chosen through the fallback.
bool SmartTargetSelector::IsOpen(Slot* slot, Slot* ownSlot) {
    if (slot == ownSlot || slot->IsSelectedAsSmartTarget) return false;
    if (ACover* cover = slot->Cover.Get(); cover && !IsCurtain(cover)) return false;
    ASlotContent* top = slot->CurrentContent();
    if (!top || !top->CanReceiveDamage(HitReason::Explosion) || top->IsDestroying()) return false;
    return !IsTargeted(top);
}

Slot* SmartTargetSelector::GetTargetWithPriorities(Slot* ownSlot) {
    // Empties the lists but keeps the keys, so lists from the last pick can be reused. An old key
    // with an empty list does no harm, because Max skips it.
    for (auto& [score, slots] : _evaluatedSlots) slots.clear();
    platform::Ref<game::SlotManager> manager = SlotManager();
    if (!manager) return nullptr;

    // The own slot and slots already chosen stay out of the fallback too: the striker never
    // aims at itself, and a second strike in flight must pick another slot.
    std::vector<platform::Handle<Slot>>& fallback = _evaluatedSlots[NoScore];
    for (const auto& pair : manager->AllActive) {
        Slot* slot = pair.Value.Get();
        if (slot && slot != ownSlot && !slot->IsSelectedAsSmartTarget && !slot->CurrentContent())
            fallback.emplace_back(slot);
    }

    // Read once, so all slots of this pick are compared with the same date.
    const std::optional<int32_t> matchDate = MatchDate();
    int32_t best = NoScore;
    for (const auto& pair : manager->AllActive) {
        Slot* slot = pair.Value.Get();
        if (!slot || !IsOpen(slot, ownSlot)) continue;
        if (Logs()) CollectDebugInfo(slot->Coord(), "target", 0);
        const int32_t score = Rate(slot, ownSlot, matchDate);
        // Only ratings that reach the best so far are stored. Scores of 10, 30, 20 and 30 leave
        // one slot under 10 and two under 30; the 20 is dropped, and the draw is between the two.
        if (score < best) continue;
        _evaluatedSlots[score].emplace_back(slot);
        best = score;
    }

    // If no slot was rated, best is still NoScore and this is the fallback list of empty slots.
    const std::vector<platform::Handle<Slot>>& top = _evaluatedSlots[best];
    if (top.empty()) return nullptr;
    Slot* chosen = ConsequentRandom::RandomElement(top).Get();
    if (!chosen) return nullptr;
    // Set before returning, so the next pick passes this slot over. The mark outlasts the call;
    // none of the methods here take it off.
    chosen->IsSelectedAsSmartTarget = true;
    if (ASlotContent* content = chosen->CurrentContent()) TellGoals(content);
    LogDebugInfo(chosen->Coord());
    return chosen;
}

// Empty slots and filled ones share a single draw here. Chips that are passing through are left
// out, and neither the goals nor the rating log hear of the choice.
Slot* SmartTargetSelector::GetTargetIgnoringPriorities(Slot* ownSlot) {
    platform::Ref<game::SlotManager> manager = SlotManager();
    if (!manager) return nullptr;
    _candidates.clear();
    for (const auto& pair : manager->AllActive) {
        Slot* slot = pair.Value.Get();
        if (!slot || slot == ownSlot || slot->IsSelectedAsSmartTarget) continue;
        if (ACover* cover = slot->Cover.Get(); cover && !IsCurtain(cover)) continue;
        ASlotContent* top = slot->CurrentContent();
        if (top && (!top->CanReceiveDamage(HitReason::Explosion) || IsTargeted(top))) continue;
        if (AChip* chip = slot->Chip(); chip && chip->IsPassingThrough()) continue;
        _candidates.push_back(slot);
    }
    Slot* chosen = ConsequentRandom::RandomElement(_candidates);
    if (chosen) chosen->IsSelectedAsSmartTarget = true;
    return chosen;
}

// Picks one after another, each seeing the marks left by those before. The list can be shorter
// than asked and can end in a null handle: with three wanted and one rated slot, the second pick
// falls back and ends the loop at two entries. The returned reference is overwritten by the next
// call.
const std::vector<platform::Handle<Slot>>& SmartTargetSelector::GetTargetsForMultipleInstances(
    Slot* ownSlot, int32_t countOfInstances) {
    _targets.clear();
    while (static_cast<int32_t>(_targets.size()) < countOfInstances) {
        _targets.emplace_back(GetTarget(ownSlot, false));
        // Nothing was rated: the pick came from the empty slots or found nothing, and every
        // further pick would do the same.
        if (Max(_evaluatedSlots) == NoScore) break;
    }
    return _targets;
}

// Walks from the highest key down to the first list that holds a slot, since keys from earlier
// picks may remain with empty lists.
int32_t SmartTargetSelector::Max(const Ratings& results) {
    for (auto it = results.rbegin(); it != results.rend(); ++it)
        if (!it->second.empty()) return it->first;
    return NoScore;
}

// Lets goals that this hit would complete know it in advance. GoalValue then skips a goal that
// reports it will be reached, so the next strike is drawn to other work. Pass-through and carpet
// goals are not told.
void SmartTargetSelector::TellGoals(ASlotContent* content) {
    SessionInfo* session = Current();
    if (!session) return;
    ALevelGoal* carpetGoal = _hasCarpets() ? _carpetGoal.Get() : nullptr;
    for (const auto& handle : session->Goals) {
        auto* goal = dynamic_cast<ALevelGoal*>(handle.Get());
        if (!goal || IsPassThroughGoal(goal) || goal == carpetGoal) continue;
        if (goal->CanCompleteNow(content)) goal->MarkAsWillBeReached(content);
    }
}

// ---- ratings ----

int32_t SmartTargetSelector::Rate(Slot* slot, Slot* ownSlot, std::optional<int32_t> matchDate) {
    // Points for the place itself come first and count even when the content is too new to be
    // rated below. The layers are then added one by one, so a slot with several useful layers
    // outranks one with a single layer of the same worth.
    const platform::Vector2Int pos = slot->Coord();
    int32_t score =
        PassThroughValue(slot) + TeleportsValue(pos) + CarpetValue(ownSlot, slot) + OctopusValue(slot);
    // From the top layer down, as the slot lists them, without making the list.
    auto add = [&](ASlotContent* content) {
        // Made during this move: the strike would hit nothing the player has seen yet.
        if (!content || (matchDate && content->BirthDate == *matchDate)) return;
        score += ContentValue(pos, content) + GoalValue(pos, content);
    };
    add(slot->Cover.Get());
    add(slot->Block());
    add(slot->Chip());
    for (const auto& modifier : slot->Modifiers) add(modifier.Get());
    return score;
}

int32_t SmartTargetSelector::PassThroughValue(Slot* slot) {
    if (!slot || !_hasPassingThrough()) return 0;
    ASlotContent* top = slot->CurrentContent();
    if (!top) return 0;
    int32_t value = 0;
    for (const auto& handle : _passThroughGoals) {
        ALevelGoal* goal = handle.Get();
        if (!goal) continue;
        const int32_t v = goal->EvaluateContent(top);
        // A goal with no interest in the content must not earn the flat rate either. A value of 3
        // adds 3 plus the rate; a value of 0 adds nothing.
        if (v < 1) continue;
        value += v + _passThroughRate;
        if (Logs()) {
            const auto* skinned = dynamic_cast<const ISkinned*>(goal);
            const int32_t skin = skinned ? skinned->GetSkinIndex() : 0;
            CollectDebugInfo(
                slot->Coord(),
                platform::Format("{0}_{1}/{2}", "PassThroughGoal", skin, CoordText(slot->Coord())), v);
            CollectDebugInfo(slot->Coord(), platform::Format("Under PassThrough {0}", skin),
                             _passThroughRate);
        }
    }
    return value;
}

int32_t SmartTargetSelector::TeleportsValue(platform::Vector2Int pos) {
    if (!_hasTeleports()) return 0;
    for (const auto& handle : _teleports) {
        FallPortal* teleport = handle.Get();
        if (!teleport) continue;
        Slot* exit = teleport->ExitSlot();
        Slot* entrance = teleport->Slot();
        // Either end of a portal counts, and the first match returns, so a slot touched by two
        // portals still gets 20, not 40.
        if ((exit && exit->Coord() == pos) || (entrance && entrance->Coord() == pos)) {
            if (Logs()) CollectDebugInfo(pos, "Blocks Teleport", TeleportRate);
            return TeleportRate;
        }
    }
    return 0;
}

int32_t SmartTargetSelector::CarpetValue(Slot* ownSlot, Slot* slot) {
    // Pays only when the striker stands on carpet and the target has none. The _hasCarpets call
    // must stay ahead of the next line, because it finds the goal used there.
    if (!ownSlot || !slot || !_hasCarpets() || !HasCarpet(ownSlot) || HasCarpet(slot)) return 0;
    const int32_t value = _carpetRate + _carpetGoal->EveluateSlot(slot);
    if (Logs()) CollectDebugInfo(slot->Coord(), "Spread Carpet", value);
    return value;
}

int32_t SmartTargetSelector::OctopusValue(Slot* slot) {
    auto* octopus = slot ? dynamic_cast<Octopus*>(slot->Block()) : nullptr;
    // The octopus block alone earns nothing; it must have a fuze at this very slot.
    if (!octopus || !octopus->HasFuzeAt(slot)) return 0;
    if (Logs()) CollectDebugInfo(slot->Coord(), "Octopus", _octopusRate);
    return _octopusRate;
}

int32_t SmartTargetSelector::ContentValue(platform::Vector2Int pos, ASlotContent* content) {
    if (!content) return 0;
    const std::string& name = content->name();
    // The lookup goes by the object's name, so renaming a content changes its worth without any
    // error.
    auto found = _contentValuations.find(name);
    int32_t value = found == _contentValuations.end() ? 0 : found->second;
    if (Logs()) CollectDebugInfo(pos, name + " ", value);

    const ContentKind kind = KindOf(content);
    if (kind.simpleChip) {
        auto* chip = static_cast<SimpleChip*>(content);
        const ItemColor color = chip->Color();
        // The bonuses for a simple chip add up. One whose colour is not generated, and which a jar
        // collected by a goal waits for, gets 5 + 100 plus the not-in-drop and jar rates.
        if (!IsGenerated(color)) {
            value += _simpleChipNotInDropRate;
            if (Logs()) CollectDebugInfo(pos, name + " not in drop", _simpleChipNotInDropRate);
        }
        // The jar rate is paid whenever a jar waits for the colour; the extra 100 needs a goal
        // that collects the jar handed back in first.
        if (ColorJar* first = nullptr; ColorTakers::JarWaits(color, first)) {
            if (SessionInfo* session = Current()) {
                const bool collected =
                    first && std::any_of(session->Goals.begin(), session->Goals.end(),
                                         [&](const auto& goal) { return goal && goal->CanCollectIt(first); });
                if (collected) {
                    value += JarGoalRate;
                    if (Logs()) CollectDebugInfo(pos, "JarOfJamGoal/" + name, JarGoalRate);
                }
            }
            value += _jarsRate;
            if (Logs()) CollectDebugInfo(pos, name + " for Jar", _jarsRate);
        }
        if (ColorTakers::CryptWaits(color)) {
            value += _cryptRate;
            if (Logs()) CollectDebugInfo(pos, name + " for Crypt", _cryptRate);
        }
    } else if (kind.escapeChip && static_cast<EscapeChip*>(content)->HasEscapist()) {
        value += _escapistRate;
        if (Logs()) CollectDebugInfo(pos, name + " for Escapist", _escapistRate);
    }
    return value + LayerValue(pos, content);
}

int32_t SmartTargetSelector::LayerValue(platform::Vector2Int pos, ASlotContent* content) {
    // The type check avoids asking content that cannot have layers, and the pointer is still
    // tested because Layered may return null. Three layers are worth three times the layer rate.
    ILayered* layered = content && KindOf(content).layered ? content->Layered() : nullptr;
    if (!layered || content->name() == AccumulatorName) return 0;
    const int32_t layers = layered->Layer();
    const int32_t value = _layerRate * layers;
    if (Logs()) CollectDebugInfo(pos, platform::Format("{0} From Layer {1}", content->name(), layers), value);
    return value;
}

int32_t SmartTargetSelector::GoalValue(platform::Vector2Int pos, ASlotContent* content) {
    // Jars get no goal points of their own; ContentValue credits the chips of their colour
    // instead.
    if (!content || KindOf(content).jar) return 0;
    if (!content->Slot()) {
        platform::Debug::LogError("Content has no slot! " + content->IdOnTheField());
        return 0;
    }
    SessionInfo* session = Current();
    if (!session) return 0;
    int32_t value = 0;
    for (const auto& handle : session->Goals) {
        auto* goal = dynamic_cast<ALevelGoal*>(handle.Get());
        // Goals already counted elsewhere, or due to be reached through an earlier pick, add
        // nothing. The others add their value as it comes, without the lower limit that
        // PassThroughValue applies.
        if (!goal || IsPassThroughGoal(goal) || goal->WillBeReachedOnThisTurn(content)) continue;
        const int32_t v = goal->EvaluateContent(content);
        value += v;
        if (Logs()) CollectDebugInfo(pos, goal->name() + "/" + content->name(), v);
    }
    return value;
}

bool SmartTargetSelector::IsGenerated(ItemColor color) {
    SessionInfo* session = Current();
    // Without a level there is nothing to compare with: the chip is taken as generated.
    if (!session || !session->Design || !session->Design->colorsToGenerate) return true;
    // An empty list differs from a missing one: with it no colour counts as generated, and every
    // simple chip gets the not-in-drop rate.
    const std::vector<ItemColor>& colors = *session->Design->colorsToGenerate;
    return std::find(colors.begin(), colors.end(), color) != colors.end();
}

// Without a value Rate skips nothing for its age.
std::optional<int32_t> SmartTargetSelector::MatchDate() {
    SessionInfo* session = Current();
    if (!session || !session->Rule) return std::nullopt;
    return session->Rule->MatchDate;
}

// ---- the rating log ----

void SmartTargetSelector::CollectDebugInfo(platform::Vector2Int slotPos, const std::string& source,
                                           int32_t value) {
    if (!platform::Application::isEditor()) return;
    // The entry is made before the zero check on purpose: the "target" call with 0 registers the
    // slot, so a slot rated 0 still has a log entry.
    auto& labels = _debugInfo[slotPos];
    if (value == 0) return;
    auto it =
        std::find_if(labels.begin(), labels.end(), [&](const auto& entry) { return entry.first == source; });
    // Equal labels are summed, so two layers with the same name show up as one line.
    if (it == labels.end())
        labels.emplace_back(source, value);
    else
        it->second += value;
}

void SmartTargetSelector::LogDebugInfo(platform::Vector2Int pos) {
    if (!platform::Application::isEditor()) return;
    auto found = _debugInfo.find(pos);
    if (found == _debugInfo.end()) {
        // An empty slot from the fallback was never rated, so it ends up here.
        platform::Debug::LogWarning(platform::Format("NO DEBUG INFO FOR SMART TAREGET: {0}", CoordText(pos)));
    } else {
        int32_t total = 0;
        std::string lines;
        for (const auto& [label, points] : found->second) {
            total += points;
            lines += platform::Format("{0}: {1}", label, points) + "\n";
        }
        std::string header = platform::Format("Smart Target: {0} - total", CoordText(pos));
        // Swaps the last "total" for the sum, so "(3, 4) - total" with 45 points reads "(3, 4) -
        // 45". The word must stay in the format above, or rfind finds nothing and replace throws.
        header.replace(header.rfind("total"), 5, std::to_string(total));
        platform::Debug::Log(header + "\n" + lines);
    }
    // Drops the points of all slots, not just the chosen one; otherwise the next pick would add to
    // them.
    _debugInfo.clear();
}

}  // namespace game
