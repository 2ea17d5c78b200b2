/*
 * Fills coloured jars with plain chips as those are destroyed on the field. The extension listens
 * for content about to be destroyed, looks up the chip's colour in the static map of open jars and
 * passes the chip to one jar of the lowest order. That jar lowers its count at once, then sends a
 * flight whose arrival updates the label and, at zero, destroys the jar. Meanwhile the chip stays
 * listed in the swap rule, so each hold needs its release, on arrival or when the jar is killed.
 * The map is filled by UpdateContents, so a jar gets chips only after that has run.
 */
#include "features/obstacles/JarOfJam.h"

#include <algorithm>
#include <limits>
#include <string>
#include <typeinfo>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/SceneNodes.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/LevelSettings.h"
#include "board/contents/SimpleChip.h"
#include "board/contents/ItemColorController.h"
#include "match3/Match3SwapRule.h"
#include "board/contents/effects/CollectionEffect.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

// The open jars by colour, as the strikes' aim reads them.
class OpenJars final : public JarQueue {
public:
    // An emptied list counts as no jar: TryRemoveFromList leaves such lists in the map while
    // another colour is still open. On false, first is left untouched, so the result has to be
    // checked before it is used.
    bool Waits(ItemColor color, ColorJar*& first) override {
        JarOfJamExtension::JarsMap& jars = JarOfJamExtension::Jars();
        auto it = jars.find(color);
        if (it == jars.end() || it->second.empty()) return false;
        first = it->second.front().Get();
        return true;
    }
};

// Holds no state and lives as long as the program, so the pointer given to ColorTakers stays valid
// from level to level.
OpenJars openJars;

// An integer parameter; a missing one reads 0, an unreadable one reads 0 and is logged.
int32_t ReadInt(const ASlotContent& content, const Slot* slot, SlotContent* info, std::string_view key) {
    if (!info || !info->HasParameter(key)) return 0;
    const platform::Ref<LevelParameter> parameter = info->Item(key);
    try {
        return parameter->Int();
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(Utils::FormatText("JarOfJam {0}: its {1} \"{2}\" is not a number ({3}); it reads 0.",
                                                    WhereOnField(content, slot), key, parameter->Text, e.Message()),
                                  content.gameObject());
        return 0;
    }
}

}  // namespace

// The order, the painted flag and the turn flag also start at their defaults; the order and the
// count come from ApplyContentSettings.
JarOfJam::JarOfJam(const JarOfJam& o)
    : ColorJar(o),
      IColored(o),
      IConfigurable(o),
      IDestroyable(o),
      _counter(o._counter),
      _colorController(o._colorController),
      _collectionEffect(o._collectionEffect),
      _color(o._color) {}

void JarOfJam::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(_counter);
    remap.Remap(_colorController);
}

void JarOfJam::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    // The colour comes first, because the check and the colour controller below both read it.
    set_Color(ReadColorSetting(*this, slot, info, "JarOfJam"));
    // Its colour names the chips it collects; it is never part of a match, or its own cells
    // would match each other.
    CanBeMatched = false;
    set_Order(ReadInt(*this, slot, info, OrderKey));
    count = ReadInt(*this, slot, info, CountKey);
    _hasReceivedItem = false;
    if (_color == ItemColor::Unknown)
        platform::Debug::LogError(
            Utils::FormatText("JarOfJam {0} has no colour; no chip ever fills it.", WhereOnField(*this, slot)),
            gameObject());
    // With a count of 0 the first chip takes it to -1 and CollectItem returns before any flight,
    // so Arrive, which would destroy the jar, is not reached.
    if (count < 1)
        platform::Debug::LogError(
            Utils::FormatText("JarOfJam {0}: its count {1} is below 1; it takes no chips and never breaks, so a "
                              "goal of jars cannot complete.",
                              WhereOnField(*this, slot), count),
            gameObject());
    if (_colorController) _colorController->SetColor(_color, true);
    ShowCount();
}

void JarOfJam::ShowCount() {
    // The count can go below zero when a full jar is listed again by UpdateContents while its last
    // chip is still in the air; the label then stays at 0.
    if (_counter) _counter->set_text(std::to_string(std::max(count, 0)));
}

void JarOfJam::Hold(ASlotContent* owner, const platform::Handle<ALiveContent>& item) {
    if (Match3SwapRule* rule = Match3SwapRule::Of(*owner)) rule->BeforePlayerMoveContentActivity.push_back(item);
}

// One entry per arrival: a pooled chip handed out again while its first flight is in the air is
// listed once for each flight.
void JarOfJam::Release(ASlotContent* owner, const platform::Handle<ALiveContent>& item) {
    Match3SwapRule* rule = Match3SwapRule::Of(*owner);
    if (!rule) return;
    auto& list = rule->BeforePlayerMoveContentActivity;
    auto it = std::find(list.begin(), list.end(), item);
    // Removes a single entry, so a chip listed for two flights keeps holding the move until the
    // second one ends.
    if (it != list.end()) list.erase(it);
}

void JarOfJam::CollectItem(ASlotContent* item, ItemColor color) {
    // A covered jar returns before its count and its turn flag change, so it keeps its place in
    // the current turn.
    if (!item || IsAnyPartUnderCover()) return;
    // From a count of 2, the first chip leaves 1 and flies, the second leaves 0, takes the jar off
    // the map and flies, and a third would leave -1 and stop here.
    --count;
    // A jar that was already full takes nothing more.
    if (count < 0) return;
    // The jar leaves the map when its last chip is assigned, not when it lands, so chips destroyed
    // during that flight can go to the next jar.
    if (count == 0) JarOfJamExtension::TryRemoveFromList(this);
    _hasReceivedItem = true;
    const platform::Handle<ALiveContent> held(item);
    Hold(this, held);

    platform::Handle<ContentPool> pool = _collectionEffect ? Content() : nullptr;
    CollectionEffect* flight = pool ? pool->Emit<CollectionEffect>(_collectionEffect.Get(), false, true) : nullptr;
    if (!flight) {
        // Without a flight the chip lands at once, so the move is never held for good.
        platform::Debug::LogWarning(
            Utils::FormatText("JarOfJam {0} has no collection flight; the chip lands at once.", WhereOnField(*this, nullptr)),
            gameObject());
        Arrive(held);
        return;
    }
    // The position is written last, after the parent and the reset, so that the flight starts
    // where the chip is.
    if (platform::Transform* folder = BoardSession::SceneFolder(*this)) flight->transform()->SetParent(folder, false);
    Utils::Reset(flight->transform());
    flight->transform()->set_position(item->transform()->position());
    flight->SetItem(item, ItemColor::Unknown);
    if (_counter) flight->SetTarget(_counter->transform());
    flight->Repaint(color);
    flight->SetItemColor(color);
    // Recorded and subscribed before Play, so an arrival finds its record however early it comes.
    _inAir.push_back({platform::Handle<StrikeEffect>(flight), held});
    flight->onReach += platform::Bind(this, &JarOfJam::ItemArrivedHandler);
    flight->Play();
}

void JarOfJam::ItemArrivedHandler(StrikeEffect* effect) {
    platform::Handle<ALiveContent> item;
    auto it = std::find_if(_inAir.begin(), _inAir.end(), [effect](const Flight& f) { return f.effect.Get() == effect; });
    if (it != _inAir.end()) {
        // The record goes before Arrive runs, because Arrive may destroy the jar and OnKill
        // releases whatever is still in the list.
        item = it->item;
        _inAir.erase(it);
    }
    // The effect came from a pool; a handler left on it would report a later, unrelated flight to
    // this jar.
    if (effect) effect->onReach.Clear();
    Arrive(item);
}

// The count was already lowered in CollectItem. With two chips in the air for the last two places,
// the first landing reads 0 and calls Destroy, and the other chip is released by its own landing
// or by OnKill.
void JarOfJam::Arrive(const platform::Handle<ALiveContent>& item) {
    Release(this, item);
    ShowCount();
    if (count < 1) Destroy();
}

platform::Routine JarOfJam::Destroying() {
    co_yield nullptr;
}

void JarOfJam::OnKill() {
    // Flights still in the air lose their jar: they no longer hold the next move.
    const std::vector<Flight> flights = std::move(_inAir);
    _inAir.clear();
    for (const Flight& flight : flights) {
        // Without this the flight would call into a jar that has already been killed.
        if (flight.effect) flight.effect->onReach -= platform::Bind(this, &JarOfJam::ItemArrivedHandler);
        Release(this, flight.item);
    }
    // Kept aside so that the rebuild can run after the base class has finished its part of the
    // kill.
    JarOfJamExtension* extension = _extension;
    ABlock::OnKill();
    _hasReceivedItem = false;
    if (IsPreparing() && extension) extension->UpdateContents();
    _extension = nullptr;
}

bool JarOfJamExtension::IsCompatibleWith(ASlotContent* content) {
    return dynamic_cast<JarOfJam*>(content) != nullptr;
}

void JarOfJamExtension::UpdateContents() {
    ALevelExtension::UpdateContents();
    // Cleared before the early return, so a missing slot manager leaves no jars of an earlier
    // field behind.
    Jars().clear();
    platform::Ref<game::SlotManager> slots = gameObject() ? SlotManager() : nullptr;
    if (!slots) return;
    for (Slot* slot : slots->GetAll())
        if (auto* jar = slot ? dynamic_cast<JarOfJam*>(slot->Block()) : nullptr; jar && !jar->FreeInPool) TryAddJar(jar);
}

// The jar is filed under the colour it has now, so its settings must be applied first; a later
// set_Color does not move it to another list. The search keeps a jar met through several slots
// from being listed twice.
void JarOfJamExtension::TryAddJar(JarOfJam* jar) {
    if (!jar) return;
    ColorTakers::SetJars(&openJars);
    auto& list = Jars()[jar->Color()];
    if (std::find_if(list.begin(), list.end(), [jar](const auto& h) { return h.Get() == jar; }) == list.end())
        list.emplace_back(jar);
    jar->SetExtension(this);
}

// Looks through every colour instead of the jar's own, so a jar recoloured after it was added is
// still found.
void JarOfJamExtension::TryRemoveFromList(JarOfJam* item) {
    JarsMap& jars = Jars();
    for (auto& [color, list] : jars)
        std::erase_if(list, [item](const platform::Handle<JarOfJam>& h) { return h.Get() == item; });
    if (std::all_of(jars.begin(), jars.end(), [](const auto& entry) { return entry.second.empty(); })) jars.clear();
}

// With jars A and B at order 0 and C at order 1, the first chip goes to A or B, the second to the
// other, and the third finds both flags set, clears them and starts a new turn. C is considered
// once A and B are out of the running.
void JarOfJamExtension::ContentPrepareToDestroyHandler(ASlotContent* content) {
    // Kinds derived from the plain chip (and every bomb) are not jam.
    if (!content || typeid(*content) != typeid(SimpleChip)) return;
    const ItemColor key = static_cast<SimpleChip*>(content)->Color();
    JarsMap& jars = Jars();
    auto found = jars.find(key);
    if (found == jars.end()) return;
    std::vector<JarOfJam*> candidates;
    // Worked out afresh for each chip, so the next order opens as soon as the last jar of the
    // lower one leaves. Jars that are gone or back in the pool are skipped, since their handles
    // may still be listed.
    int32_t minOrder = std::numeric_limits<int32_t>::max();
    for (const auto& jar : found->second)
        if (jar && !jar->FreeInPool) minOrder = std::min(minOrder, jar->Order());
    for (const auto& jar : found->second)
        if (jar && !jar->FreeInPool && jar->Order() == minOrder) candidates.push_back(jar.Get());
    if (candidates.empty()) return;
    // A new turn once every jar of the order has had its chip.
    if (std::all_of(candidates.begin(), candidates.end(), [](JarOfJam* jar) { return jar->HasReceivedItem(); }))
        for (JarOfJam* jar : candidates) jar->set_HasReceivedItem(false);
    // At least one candidate is left: either the flags were just cleared, or one of them was not
    // set.
    std::erase_if(candidates, [](JarOfJam* jar) { return jar->HasReceivedItem(); });
    if (JarOfJam* chosen = ConsequentRandom::RandomElement(candidates)) chosen->CollectItem(content, key);
}

void JarOfJamExtension::OnEnable() {
    ALevelExtension::OnEnable();
    // A second subscription would count each destroyed chip twice.
    if (_listening) return;
    _listening = true;
    Project::OnSlotContentPrepareToDestroy() += platform::Bind(this, &JarOfJamExtension::ContentPrepareToDestroyHandler);
}

void JarOfJamExtension::OnDisable() {
    if (_listening) {
        _listening = false;
        Project::OnSlotContentPrepareToDestroy() -=
            platform::Bind(this, &JarOfJamExtension::ContentPrepareToDestroyHandler);
    }
    // The map is static and outlives this extension, so it is emptied here.
    Jars().clear();
    ALevelExtension::OnDisable();
}

}  // namespace game
