/*
 * Collects chips of one colour into a counter and blows the cover open when the count runs out.
 * Level data gives a crypt its colour and count in ApplyContentSettings, which also enters it in a
 * static register keyed by colour. While enabled, the crypt listens to the project-wide event for
 * content about to be destroyed; a matching chip lowers the count at once and sends a flight, and
 * the landing of that flight updates the label or opens the crypt. Opening removes the register
 * entry first, then runs the timed burst in Destroying. The extension fills, queries and clears
 * the same register and picks colours for new crypts.
 */
#include "features/obstacles/Crypt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/SceneNodes.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/contents/SimpleChip.h"
#include "board/contents/ItemColorController.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/ColorTakers.h"
#include "board/contents/effects/CollectionEffect.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

// Shared by the static functions of CryptExtension. The map allows one crypt per colour, and its
// handles can outlive their crypts, so readers test a handle before using it.
struct CryptRegister {
    std::map<ItemColor, platform::Handle<CryptCover>> crypts;
    platform::Handle<CryptExtension> instance;
};

CryptRegister& CryptsState() { return platform::StaticState<CryptRegister>::Get(); }

// The registered crypts' colours, as the strikes' aim reads them.
class CryptRegisterColors final : public CryptColors {
public:
    bool HasColor(ItemColor color) override { return CryptExtension::HasColor(color); }
};

// ColorTakers receives a plain pointer to this object in AddCrypt, so it has to live as long as
// the program; a local there would leave that pointer dangling.
CryptRegisterColors cryptColors;

// The slot settings of the session's level data at a coordinate, or none.
platform::Ref<SlotSettings> SettingsAt(AObject& object, platform::Vector2Int at) {
    // Tried in order: no runtime gives none, a session with a design is searched alone, and the
    // field's map is asked only when there is no such session.
    if (!object.RunTimeInstance()) return nullptr;
    if (SessionInfo* session = object.Current(); session && session->Design) {
        for (const platform::Ref<SlotSettings>& settings : session->Design->slots)
            if (settings && settings->Position == at) return settings;
        // A coordinate missing from the session's design ends the search here, so the settings of
        // a session and those of the editor's map are never mixed.
        return nullptr;
    }
    // Out of a session, as in the level editor's design mode, the field's map holds the settings
    // of the design being edited.
    platform::Handle<FieldAssistant> field = object.FieldAssistant();
    return field ? field->SlotSettingsMap.GetValueOrDefault(at, nullptr) : nullptr;
}

// A whole decimal number, optionally signed, with nothing around it.
bool ParseDecimal(const std::string& text, int32_t& value) {
    // std::from_chars accepts a minus but no plus, so a leading plus is stepped over by hand; the
    // second empty test then rejects a lone "+". "+12" gives 12 and "-3" gives -3.
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    if (begin == end) return false;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both tests are needed: "12a" parses without an error but stops before the end, while a
    // number too large for 32 bits reports an error. After a false result value may still have
    // changed, as with "12a", so the caller must not use it.
    return ec == std::errc{} && ptr == end;
}

}  // namespace

// ---- the cover ----

CryptCover::CryptCover(const CryptCover& o)
    : ACover(o),
      _counter(o._counter),
      _counterObj(o._counterObj),
      _ribbons(o._ribbons),
      _dynamite(o._dynamite),
      _tile(o._tile),
      _uiCanvas(o._uiCanvas),
      _tileDestroyEffect(o._tileDestroyEffect),
      _explosionEffect(o._explosionEffect),
      _collectionEffect(o._collectionEffect),
      _color(o._color) {}

// Passes on the nine handles that the copy constructor takes over. A handle member added to that
// constructor needs a line here as well, or the copy keeps pointing at whatever the source pointed
// at.
void CryptCover::OnRemap(platform::ObjectRemap& remap) {
    ACover::OnRemap(remap);
    remap.Remap(_counter);
    remap.Remap(_counterObj);
    remap.Remap(_ribbons);
    remap.Remap(_dynamite);
    remap.Remap(_tile);
    remap.Remap(_uiCanvas);
    remap.Remap(_tileDestroyEffect);
    remap.Remap(_explosionEffect);
    remap.Remap(_collectionEffect);
}

// Names the crypt in log messages. Without a slot it prints a default coordinate, so it can be
// called before the crypt is placed.
std::string CryptCover::Where() const {
    const game::Slot* slot = Slot();
    const platform::Vector2Int at = slot ? slot->Coord() : platform::Vector2Int{};
    return Utils::FormatText("{0} at {1}x{2}", name(), at.x, at.y);
}

// The order matters. The colour is read before AddCrypt, which registers under it; ResetTiles
// fills _positions before GetCenterAndScale measures them; the count is read before it is shown. A
// null slot falls back to the one the cover already stands on.
void CryptCover::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    if (!slot) slot = Slot();
    ReadColor(info);
    CryptExtension::AddCrypt(this);
    // Its colour names the chips it collects; it is never part of a match, or its own cells
    // would match each other.
    CanBeMatched = false;
    ResetTiles(slot);
    GetCenterAndScale(slot);
    if (_ribbons) _ribbons->SetColor(_color, false);
    ReadCount(info);
    ShowCount();
}

void CryptCover::ReadColor(SlotContent* info) {
    // Reset first, so a crypt set up again with missing or unreadable data does not keep its
    // former colour. Unknown keeps it out of the register and makes the destroy handler ignore
    // every chip.
    _color = ItemColor::Unknown;
    if (info && info->HasParameter(ColorParam)) {
        try {
            _color = info->Item(ColorParam)->Color();
        } catch (const platform::Exception& e) {
            platform::Debug::LogError(
                Utils::FormatText("Crypt {0}: its colour does not read ({1}); it never collects.", Where(),
                                  e.Message()),
                gameObject());
            // Leaves early so that an unreadable colour is logged once and not also reported as
            // missing below.
            return;
        }
    }
    if (_color == ItemColor::Unknown)
        platform::Debug::LogError(
            Utils::FormatText("Crypt {0} has no colour; it never collects.", Where()), gameObject());
}

void CryptCover::ReadCount(SlotContent* info) {
    // Zero is the fallback for a missing or unreadable count, and Initialize opens a crypt whose
    // count is below 1. A missing count is only a warning, an unreadable one an error.
    _count = 0;
    if (!info || !info->HasParameter(CountParam)) {
        platform::Debug::LogWarning(
            Utils::FormatText("Crypt {0} has no \"count\"; it opens at once.", Where()), gameObject());
        return;
    }
    try {
        _count = info->Item(CountParam)->Int();
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(
            Utils::FormatText("Crypt {0}: its count does not read ({1}); it opens at once.", Where(), e.Message()),
            gameObject());
    }
}

// Can run again on the same crypt: the former tile objects are destroyed before the list is
// rebuilt, otherwise they would stay in the scene under the new ones. Without a slot the positions
// are still read, but no tiles are made.
void CryptCover::ResetTiles(game::Slot* slot) {
    for (const Tile& entry : _tiles)
        if (entry.tile) platform::Object::Destroy(entry.tile);
    _tiles.clear();
    _positions = GetCoords();
    if (!slot) return;
    const platform::Vector2Int own = slot->Coord();
    // Without a tile template the crypt still covers its slots; only the pictures are missing.
    for (platform::Vector2Int at : _positions) {
        platform::Handle<platform::GameObject> tile;
        if (_tile) {
            tile = platform::Object::Instantiate(_tile, transform(), false);
            // One slot step equals one local unit, measured from the crypt's own slot. With the
            // crypt at (2, 3), the tile for (4, 3) sits at local (2, 0).
            tile->transform()->set_localPosition(
                {static_cast<float>(at.x - own.x), static_cast<float>(at.y - own.y), 0.0f});
        }
        // An entry is added even when its tile handle is empty, so the burst in Destroying goes
        // through the same rings and waits with or without pictures.
        _tiles.push_back({at, tile});
    }
}

// Works out three values from the bounding box of _positions: the whole-number centre the burst
// rings start from, the scale for counter and blast, and the exact middle where the canvas is
// placed. A single covered slot keeps its own coordinate, scale 1 and no offset.
void CryptCover::GetCenterAndScale(game::Slot* slot) {
    _scale = 1.0f;
    const platform::Vector2Int own = slot ? slot->Coord() : platform::Vector2Int{};
    _center = own;
    platform::Vector3 offset{0.0f, 0.0f, 0.0f};
    if (_positions.size() > 1) {
        int32_t minX = _positions.front().x, maxX = minX, minY = _positions.front().y, maxY = minY;
        for (platform::Vector2Int at : _positions) {
            minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
            minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
        }
        const float cx = static_cast<float>(minX) + static_cast<float>(maxX - minX) / 2.0f;
        const float cy = static_cast<float>(minY) + static_cast<float>(maxY - minY) / 2.0f;
        // Rings need a slot coordinate, so the middle is cut towards zero. Columns 2 to 3 and rows
        // 3 to 4 have their middle at (2.5, 3.5) and their centre at (2, 3); the canvas keeps the
        // exact middle, which is an offset of (0.5, 0.5) from an own slot at (2, 3).
        _center = {static_cast<int32_t>(std::trunc(cx)), static_cast<int32_t>(std::trunc(cy))};
        // A single row or column has no room for a larger counter and stays at 1; anything at
        // least two slots wide and high gets 2.
        _scale = maxX == minX || maxY == minY ? 1.0f : 2.0f;
        offset = {cx - static_cast<float>(own.x), cy - static_cast<float>(own.y), 0.0f};
    }
    if (_uiCanvas) _uiCanvas->set_localPosition(offset);
    if (_counterObj) _counterObj->set_localScale({_scale, _scale, _scale});
}

// The count can fall below zero, as chips keep being counted until the crypt starts to be
// destroyed, so the label is clamped at 0.
void CryptCover::ShowCount() {
    if (_counter) _counter->set_text(std::to_string(std::max(_count, 0)));
}

// Closes the count entry for play, even if AddCrypt opened it during preparation, and opens a
// crypt that has nothing to collect. ApplyContentSettings has to have run before, or the count is
// still 0 and the crypt opens.
void CryptCover::Initialize() {
    ACover::Initialize();
    _counterEditor.interactable = false;
    if (_count < 1) Open();
}

// The event belongs to the project and not to a slot, so each enabled crypt hears of content from
// the whole field and filters it in the handler. OnDisable must remove the same binding.
void CryptCover::OnEnable() {
    ACover::OnEnable();
    Project::OnSlotContentPrepareToDestroy() += platform::Bind(this, &CryptCover::ContentPrepareToDestroyHandler);
}

void CryptCover::OnDisable() {
    Project::OnSlotContentPrepareToDestroy() -= platform::Bind(this, &CryptCover::ContentPrepareToDestroyHandler);
    ACover::OnDisable();
}

void CryptCover::SetCounterByInput(std::function<void(int32_t)> callBack) {
    // One edit is served at a time: a second request gets the present count straight away and
    // leaves the first listener in place.
    if (_counterEditor.interactable) {
        if (callBack) callBack(_count);
        return;
    }
    _counterEditor.interactable = true;
    // The listener holds a handle instead of this, because the edit may end after the crypt is
    // gone.
    platform::Handle<CryptCover> self(this);
    _counterEditor.onEndEdit = [self, callBack = std::move(callBack)](const std::string& text) {
        if (!self) return;
        // Empty text skips the parser and sets the count to 0 without an error. A typed "-3" is
        // accepted too: the count becomes -3 and the label shows 0.
        int32_t value = 0;
        // A typed text that is not a whole number keeps the count it had.
        if (!text.empty() && !ParseDecimal(text, value)) {
            platform::Debug::LogError(
                Utils::FormatText("Crypt {0}: the count \"{1}\" is not a whole number; it stays {2}.",
                                  self->Where(), text, self->_count),
                self->gameObject());
            value = self->_count;
        }
        self->_count = value;
        self->ShowCount();
        // Cleared before the callback, so a callback that asks for another edit gets a fresh one
        // and not the immediate answer.
        self->_counterEditor.interactable = false;
        if (callBack) callBack(self->_count);
    };
}

// Ignored while the entry is closed, so a late end of edit cannot change the count of a crypt in
// play.
void CryptCover::EndCounterEdit(const std::string& text) {
    if (!_counterEditor.interactable || !_counterEditor.onEndEdit) return;
    // The listener may replace itself; run a copy.
    std::function<void(const std::string&)> listener = _counterEditor.onEndEdit;
    listener(text);
}

// Unregistering comes first: the colour is free and HasColor stops reporting it while the burst
// still runs.
void CryptCover::Open() {
    CryptExtension::RemoveCrypt(this);
    Destroy();
}

// Runs for every piece of content about to be destroyed. It takes the count down, then either
// lands the chip at once or launches a flight whose arrival calls FlightArrived. The exact type
// test also makes the cast below valid.
void CryptCover::ContentPrepareToDestroyHandler(ASlotContent* content) {
    if (!content || _color == ItemColor::Unknown || IsDestroying() || !IsActiveContent()) return;
    // Only the plain chip counts: bombs and other kinds of its colour do not.
    if (typeid(*content) != typeid(SimpleChip)) return;
    auto* chip = static_cast<SimpleChip*>(content);
    if (chip->Color() != _color) return;
    // Lowered at launch, not at landing, so several chips destroyed together cannot claim the same
    // place. With a count of 2, the first chip leaves 1, the second leaves 0, and a third makes it
    // -1 and gets no flight.
    --_count;
    if (_count < 0) return;

    platform::Handle<ALiveContent> held(chip);
    Match3SwapRule* rule = Match3SwapRule::Of(*this);
    platform::Handle<ContentPool> pool = Content();
    CollectionEffect* flight =
        _collectionEffect && pool ? pool->Emit<CollectionEffect>(_collectionEffect.Get(), false, true) : nullptr;
    if (!flight) {
        // Without a flight the chip lands at once.
        Arrive();
        return;
    }
    // The chip is listed as activity to be finished before the player's next move. Each entry
    // added here is taken out again by LetGo, either on arrival or when the crypt is killed.
    if (rule) rule->BeforePlayerMoveContentActivity.push_back(held);
    BoardSession::PutUnderSceneFolder(*this, flight->transform(), false);
    Utils::Reset(flight->transform());
    flight->transform()->set_position(chip->transform()->position());
    flight->SetItem(chip, ItemColor::Unknown);
    if (_counter) flight->SetTarget(_counter->transform());
    flight->Repaint(chip->Color());
    flight->SetItemColor(chip->Color());
    // Recorded, and the arrival handler attached, before Play, so an arrival finds both in place
    // however soon it comes.
    _inAir.push_back({platform::Handle<StrikeEffect>(flight), held});
    platform::Handle<CryptCover> self(this);
    flight->onReach += [self, held](StrikeEffect* effect) {
        if (self) self->FlightArrived(effect, held);
    };
    flight->Play();
}

// The flight leaves _inAir before Arrive, which may open the crypt. Left in the list, it would
// make OnKill let go of the same chip again and perhaps drop the entry of another flight.
void CryptCover::FlightArrived(StrikeEffect* effect, platform::Handle<ALiveContent> chip) {
    auto own = std::find_if(_inAir.begin(), _inAir.end(), [effect](const Flight& f) { return f.flight.Get() == effect; });
    if (own != _inAir.end()) _inAir.erase(own);
    LetGo(chip);
    Arrive();
}

void CryptCover::LetGo(const platform::Handle<ALiveContent>& chip) {
    // A pooled chip may be listed twice; each arrival lets go of one entry.
    Match3SwapRule* rule = Match3SwapRule::Of(*this);
    if (!rule) return;
    auto& list = rule->BeforePlayerMoveContentActivity;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const platform::Handle<ALiveContent>& e) { return e.Get() == chip.Get(); });
    if (it != list.end()) list.erase(it);
}

// The count was already lowered at launch, so this only shows it and decides. With two flights out
// and the count at 0, the first landing opens the crypt; the second finds it being destroyed and
// changes nothing.
void CryptCover::Arrive() {
    if (IsDestroying()) return;
    ShowCount();
    if (_count < 1)
        Open();
    else
        AnimateCounter();
}

// Shakes the dynamite once. An arrival during the 0.15 seconds of a running shake adds none, so
// shakes do not stack on the same transform.
void CryptCover::AnimateCounter() {
    if (_isAnimatingCounter || !_dynamite) return;
    _isAnimatingCounter = true;
    platform::Handle<CryptCover> self(this);
    platform::DOShakeScale(*_dynamite, 0.15f, 0.15f, 1, 0.0f)->OnComplete([self] {
        if (self) self->_isAnimatingCounter = false;
    });
}

// Hides the tile instead of destroying it, so its position can still be read for the effect. An
// empty handle, from a crypt without a tile template, is skipped.
void CryptCover::BurstTile(const platform::Handle<platform::GameObject>& tile) {
    if (!tile) return;
    tile->SetActive(false);
    if (_tileDestroyEffect)
        if (platform::Handle<game::EffectManager> effects = EffectManager())
            effects->PlayEffect(_tileDestroyEffect.Get(), tile->transform()->position(), ItemColor::Unknown);
}

// The dynamite swells for 0.25 seconds, then come a short pause, the blast, and the tiles ring by
// ring. Control goes back to the game at each wait and the crypt may vanish meanwhile, so the
// handle is tested after every one before a member is touched.
platform::Routine CryptCover::Destroying() {
    platform::Handle<CryptCover> self(this);
    if (_dynamite) {
        const platform::Vector3 s = _dynamite->localScale();
        platform::DOScale(*_dynamite, {s.x * 1.3f, s.y * 1.1f, s.z}, 0.25f)->SetEase(platform::Ease::InBack);
        co_yield WaitForSecondsAsFixedFrames(0.25f);
        if (!self) co_return;
    }
    co_yield WaitForSecondsAsFixedFrames(0.075f);
    if (!self) co_return;

    if (_explosionEffect)
        if (platform::Handle<game::EffectManager> effects = EffectManager()) {
            const platform::Vector3 at = _uiCanvas ? _uiCanvas->position() : transform()->position();
            if (AEffect* blast = effects->PlayEffect(_explosionEffect.Get(), at, ItemColor::Unknown)) {
                const platform::Vector3 scale = blast->transform()->localScale();
                // Multiplies the effect's own scale instead of replacing it, so a blast authored
                // at 0.5 plays at 1 on a crypt with scale 2.
                blast->transform()->set_localScale({scale.x * _scale, scale.y * _scale, scale.z * _scale});
            }
        }
    if (Sound) Sound->Play("Destroying");
    co_yield WaitForSecondsAsFixedFrames(0.125f);
    if (!self) co_return;

    if (_dynamite) _dynamite->gameObject()->SetActive(false);
    // A single tile bursts at once and ends the routine without the ring loop and its closing
    // wait.
    if (_tiles.size() == 1) {
        BurstTile(_tiles.front().tile);
        if (Sound) Sound->Play("LayerDown");
        co_return;
    }
    // Every radius scans the whole square again, inner slots included, so the flags keep a tile
    // from bursting twice and left ends the loop early.
    std::vector<bool> burst(_tiles.size(), false);
    size_t left = _tiles.size();
    // The rectangle lies within this radius of its centre, so the rings always end.
    int32_t reach = 0;
    for (const Tile& entry : _tiles)
        reach = std::max({reach, std::abs(entry.coord.x - _center.x), std::abs(entry.coord.y - _center.y)});
    // Radius 1 takes the centre and its eight neighbours together. For a 4 by 4 crypt on columns
    // and rows 0 to 3 the centre is (1, 1) and reach is 2: the first ring bursts the nine tiles
    // from 0 to 2, the second the other seven. At least one ring is allowed even if reach is 0.
    for (int32_t radius = 1; left > 0 && radius <= std::max(reach, 1); ++radius) {
        for (int32_t x = _center.x - radius; x <= _center.x + radius; ++x)
            for (int32_t y = _center.y - radius; y <= _center.y + radius; ++y)
                for (size_t i = 0; i < _tiles.size(); ++i)
                    if (!burst[i] && _tiles[i].coord == platform::Vector2Int{x, y}) {
                        burst[i] = true;
                        --left;
                        BurstTile(_tiles[i].tile);
                    }
        if (Sound) Sound->Play("LayerDown");
        co_yield WaitForSecondsAsFixedFrames(0.1f);
        if (!self) co_return;
    }
}

// Also covers a crypt that goes away without Open. Removing it from the register twice does no
// harm, as the second call finds no entry of its own.
void CryptCover::OnKill() {
    CryptExtension::RemoveCrypt(this);
    // Flights that will find no crypt must not keep the next move waiting.
    for (const Flight& f : _inAir) LetGo(f.chip);
    _inAir.clear();
    ACover::OnKill();
}

// ---- the register ----

void CryptExtension::AddCrypt(CryptCover* crypt) {
    if (!crypt) return;
    CryptRegister& reg = CryptsState();
    // The editor writes what is typed into the crypt's own level data.
    if (reg.instance && crypt->IsPreparing()) {
        platform::Handle<CryptCover> self(crypt);
        crypt->SetCounterByInput([self](int32_t value) {
            if (!self) return;
            // The position is looked up when the edit ends, not when it is set up, so the value
            // goes to the slot the crypt last stood on by then.
            const std::optional<platform::Vector2Int>& at = self->LastSlotPosition();
            if (!at) return;
            platform::Ref<SlotSettings> settings = SettingsAt(*self, *at);
            if (settings && settings->Cover()) settings->Cover()->Item(CryptCover::CountParam)->set_Int(value);
        });
    }
    const ItemColor color = crypt->Color();
    if (color == ItemColor::Unknown) return;
    auto it = reg.crypts.find(color);
    // Only another living crypt blocks the colour. A crypt registering again, or an entry whose
    // crypt is gone, passes and is overwritten below.
    if (it != reg.crypts.end() && it->second && it->second.Get() != crypt) {
        platform::Debug::LogError(
            Utils::FormatText("A second crypt of colour {0} ({1}); the first keeps the colour and this one "
                              "is not registered.",
                              platform::EnumInfo<ItemColor>::ToString(color), crypt->name()),
            crypt->gameObject());
        return;
    }
    ColorTakers::SetCrypts(&cryptColors);
    reg.crypts[color] = platform::Handle<CryptCover>(crypt);
}

// Frees the colour whoever holds it; the overload taking a crypt checks the holder first.
void CryptExtension::RemoveCrypt(ItemColor color) { CryptsState().crypts.erase(color); }

void CryptExtension::RemoveCrypt(CryptCover* crypt) {
    if (!crypt) return;
    auto& crypts = CryptsState().crypts;
    auto it = crypts.find(crypt->Color());
    // The identity test protects the first crypt: when a refused second one of the same colour is
    // opened or killed, the entry stays.
    if (it != crypts.end() && it->second.Get() == crypt) crypts.erase(it);
}

bool CryptExtension::HasColor(ItemColor color) {
    auto& crypts = CryptsState().crypts;
    auto it = crypts.find(color);
    return it != crypts.end() && it->second;
}

// Follows the order of the map's colour keys, not the order of registration, and leaves out
// entries whose crypt is gone. The pointers are plain, so use them at once and do not store them.
std::vector<CryptCover*> CryptExtension::GetCrypts() {
    std::vector<CryptCover*> list;
    for (const auto& [color, crypt] : CryptsState().crypts)
        if (crypt) list.push_back(crypt.Get());
    return list;
}

CryptExtension* CryptExtension::Instance() { return CryptsState().instance.Get(); }

const std::vector<ItemColor>& CryptExtension::FreeColorOrder() {
    static const std::vector<ItemColor> order{ItemColor::Red,    ItemColor::Green,  ItemColor::Blue,
                                              ItemColor::Yellow, ItemColor::Purple, ItemColor::Orange,
                                              ItemColor::DarkBlue};
    return order;
}

bool CryptExtension::IsCompatibleWith(ASlotContent* content) { return dynamic_cast<CryptCover*>(content) != nullptr; }

// Writes the colour into the level data, not into a live cover; the cover picks it up in
// ApplyContentSettings. With Red and Green registered the new crypt gets Blue, the next in
// FreeColorOrder.
void CryptExtension::OnContentAdded(SlotExtension* content) {
    ALevelExtension::OnContentAdded(content);
    if (!content) return;
    platform::Ref<SlotSettings> settings = SettingsAt(*this, content->coord);
    platform::Ref<SlotContent> cover = settings ? settings->Cover() : nullptr;
    if (!cover) return;
    for (ItemColor color : FreeColorOrder())
        if (!HasColor(color)) {
            cover->Item(CryptCover::ColorParam)->set_Color(color);
            return;
        }
    platform::Debug::LogWarning(
        Utils::FormatText("Every crypt colour is taken; the crypt at {0}x{1} is removed.", content->coord.x,
                          content->coord.y),
        gameObject());
    // Compares references, not values, so only this very cover entry leaves the slot and its other
    // content stays.
    std::erase_if(settings->Content, [&](const platform::Ref<SlotContent>& c) { return c == cover; });
}

void CryptExtension::Awake() {
    ALevelExtension::Awake();
    CryptsState().instance = platform::Handle<CryptExtension>(this);
}

// Empties the register, so colours of this field do not count as taken in the next one. The
// instance stays set until OnDestroy.
void CryptExtension::OnKill() {
    CryptsState().crypts.clear();
    ALevelExtension::OnKill();
}

void CryptExtension::OnDestroy() {
    CryptRegister& reg = CryptsState();
    reg.crypts.clear();
    // Guarded, because another extension may have put itself in this place in its own Awake; its
    // entry must survive the end of this one.
    if (reg.instance.Get() == this) reg.instance = {};
    ALevelExtension::OnDestroy();
}

}  // namespace game
