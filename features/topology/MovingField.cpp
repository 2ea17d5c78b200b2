/*
 * Turns the level's platform records into live platforms and moves them once per turn. Setup
 * parses and sanitizes the records, then UpdateContents checks them against the real slots and
 * emits a pooled platform for each one accepted. When the event for waiting on the next move
 * fires, TurnHandler starts the live platforms and counts their completions in _platformsToMove;
 * the last one leads to EndTurn, which re-numbers the field and queues the carried slots for
 * filling. While a turn runs, the extension stays listed in the swap rule's
 * BeforePlayerMoveContentActivity, and EndTurn or OnKill takes it out. The editor methods change
 * the records and rebuild the platforms from them.
 */
#include "features/topology/MovingField.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/engine/Side.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/MovingPlatform.h"
#include "match3/Match3SwapRule.h"
#include "match3/ShadowMask.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

namespace {

std::string At(platform::Vector2Int v) { return std::to_string(v.x) + "x" + std::to_string(v.y); }

using CellSet = std::set<std::pair<int32_t, int32_t>>;

bool Has(const CellSet& cells, platform::Vector2Int v) { return cells.count({v.x, v.y}) != 0; }

}  // namespace

// Without extension info there is no prefab name to quote, hence the generic phrase in log
// messages.
std::string MovingFieldExtension::Where() const {
    return Data() ? "extension \"" + Data()->PrefabName + "\"" : std::string("the moving field");
}

// Starts from a fresh record each time, so a repeated setup keeps nothing of the previous level,
// and a null info leaves a valid record without platforms.
void MovingFieldExtension::Setup(platform::Ref<LevelExtensionInfo> info) {
    MovingFieldData = std::make_unique<game::MovingFieldData>();
    if (info) {
        const std::string& text = info->Item(DataKey, true)->Text;
        *MovingFieldData = game::MovingFieldData::Read(text, "extension \"" + info->PrefabName + "\"");
        // Only the field's size is needed here; the checks that need the slots themselves wait for
        // UpdateContents.
        MovingFieldData->Sanitize(SlotManager::Width, SlotManager::Height, "extension \"" + info->PrefabName + "\"");
    }
    // info is moved away here, so every read of it has to come earlier.
    ALevelExtension::Setup(std::move(info));
}

// Two filters run before anything is emitted: first each platform's own cells, then the paths of
// those that passed. The old platforms are cleared before the early return, so missing data,
// manager or pool leaves the field with no platforms rather than stale ones.
void MovingFieldExtension::UpdateContents() {
    ClearPlatforms();
    platform::Ref<game::SlotManager> manager = gameObject() ? SlotManager() : nullptr;
    platform::Handle<ContentPool> pool = gameObject() ? Content() : nullptr;
    if (!MovingFieldData || !manager || !pool) return;

    // Platforms play only on active slots of their own; a later platform on an earlier one's cell
    // is left out.
    std::vector<platform::Ref<MovingPlatformData>> accepted;
    CellSet taken;
    for (const auto& data : MovingFieldData->PlatformData) {
        if (!data) continue;
        const auto cells = data->GetPositions(data->Head);
        const std::string name = "Moving platform " + At(data->Head) + " of " + Where();
        bool ok = true;
        for (platform::Vector2Int cell : cells) {
            if (Has(taken, cell)) {
                platform::Debug::LogError(name + " shares the cell " + At(cell) + " with another platform; it is left out.");
                ok = false;
                break;
            }
            if (!manager->GetActiveSlot(cell)) {
                platform::Debug::LogError(name + " has the cell " + At(cell) + " that is no active slot; it is left out.");
                ok = false;
                break;
            }
        }
        if (!ok) continue;
        // Cells are claimed only once the whole platform has passed, so a rejected one reserves
        // nothing and a later platform may still use its cells.
        for (platform::Vector2Int cell : cells) taken.insert({cell.x, cell.y});
        accepted.push_back(data);
    }
    // A path may only cross holes and platform cells: a platform stepping onto a fixed slot
    // would put two slots at one coordinate. Leaving a platform out makes its cells fixed, so
    // the check runs again until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        // Rebuilt on each pass from the platforms still accepted. Say A's path crosses 2x1, a cell
        // of B, and B is dropped later in the same pass: A has already passed, but the next pass
        // finds 2x1 fixed and drops A too. Each extra pass follows at least one removal, so the
        // loop ends.
        CellSet cellsOfPlatforms;
        for (const auto& data : accepted)
            for (platform::Vector2Int cell : data->GetPositions(data->Head)) cellsOfPlatforms.insert({cell.x, cell.y});
        for (auto it = accepted.begin(); it != accepted.end();) {
            const auto& data = *it;
            bool ok = true;
            for (platform::Vector2Int point : data->Path) {
                for (platform::Vector2Int cell : data->GetPositions(point)) {
                    Slot* slot = manager->GetSlot(cell);
                    // A hole is a slot that exists but is inactive. A coordinate with no slot
                    // object at all fails this test and blocks the path like a fixed cell.
                    if (slot && (!slot->IsActiveSlot || Has(cellsOfPlatforms, cell))) continue;
                    platform::Debug::LogError("Moving platform " + At(data->Head) + " of " + Where() +
                                              " would move onto the fixed cell " + At(cell) + "; it is left out.");
                    ok = false;
                    break;
                }
                if (!ok) break;
            }
            if (ok) {
                ++it;
            } else {
                // data is a reference into this vector and dies with the erase, so the message
                // that uses it is logged before.
                it = accepted.erase(it);
                changed = true;
            }
        }
    }

    for (const auto& data : accepted) {
        auto* platform = pool->Emit<MovingPlatform>(nullptr, false, true);
        if (!platform) {
            platform::Debug::LogError("The content pool has no moving platform template: " + Where() +
                                      " plays without platforms.");
            // All platforms come from the same kind of template, so the first miss ends the loop
            // instead of logging once per record.
            return;
        }
        // A platform that already has a parent keeps it; only a parentless one is put under the
        // scene folder.
        if (!platform->transform()->parent()) BoardSession::PutUnderSceneFolder(*this, platform->transform(), false);
        platform->Init(data);
        Platforms.emplace_back(platform);
    }
}

// Iterates over a copy of the handles, so the loops stay valid even if a Kill leads back to
// Platforms.
void MovingFieldExtension::ClearPlatforms() {
    const auto platforms = Platforms;
    for (const auto& platform : platforms) {
        if (!platform) continue;
        platform->Kill();
        platform->UpdateVisual();
    }
    // The first refresh of a platform ran while later ones in the list were still alive; this pass
    // runs with all of them killed. Handles are tested again because a killed platform may no
    // longer be there.
    for (const auto& platform : platforms)
        if (platform) platform->UpdateVisual();
    Platforms.clear();
}

namespace {

// Folds pick over the coordinates of all path slots of the live platforms. With slots at x 2 and
// 5, the minimum from 99 is 2 and the maximum from -1 is 5; with no slots, start comes back
// unchanged.
template <class Pick>
int32_t Extent(const std::vector<platform::Handle<MovingPlatform>>& platforms, int32_t start, Pick pick) {
    int32_t value = start;
    for (const auto& platform : platforms) {
        if (!platform || platform->IsGone()) continue;
        for (const auto& slot : platform->PathSlots)
            if (slot) value = pick(value, slot->Coord());
    }
    return value;
}

}  // namespace

int32_t MovingFieldExtension::GetMinActiveX() const {
    return Extent(Platforms, 99, [](int32_t v, platform::Vector2Int c) { return std::min(v, c.x); });
}
int32_t MovingFieldExtension::GetMaxActiveX() const {
    return Extent(Platforms, -1, [](int32_t v, platform::Vector2Int c) { return std::max(v, c.x); });
}
int32_t MovingFieldExtension::GetMinActiveY() const {
    return Extent(Platforms, 99, [](int32_t v, platform::Vector2Int c) { return std::min(v, c.y); });
}
int32_t MovingFieldExtension::GetMaxActiveY() const {
    return Extent(Platforms, -1, [](int32_t v, platform::Vector2Int c) { return std::max(v, c.y); });
}

// The start values are neutral for an ordinary field: without platforms min(0, 99) stays 0 and
// max(8, -1) stays 8. A platform whose path reaches x 9 widens that maximum to 9.
void MovingFieldExtension::WidenActiveBounds(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY) const {
    minX = std::min(minX, GetMinActiveX());
    maxX = std::max(maxX, GetMaxActiveX());
    minY = std::min(minY, GetMinActiveY());
    maxY = std::max(maxY, GetMaxActiveY());
}

// Compares the carried slots' present coordinates, not the record's Head, so the answer follows a
// platform that has already travelled.
MovingPlatform* MovingFieldExtension::PlatformAt(platform::Vector2Int coord) const {
    for (const auto& platform : Platforms) {
        if (!platform || platform->IsGone()) continue;
        for (const auto& slot : platform->Slots)
            if (slot && slot->Coord() == coord) return platform.Get();
    }
    return nullptr;
}

// ---- the turn ----

void MovingFieldExtension::TurnHandler() {
    // Starting again in mid-turn would reset the counter and mix the completions of two turns.
    if (_turnRunning) return;
    std::vector<platform::Handle<MovingPlatform>> platforms;
    for (const auto& platform : Platforms)
        if (platform && !platform->IsGone()) platforms.push_back(platform);
    // The full count is set before the first Move. If it grew as platforms started, one that
    // finished at once would bring it to zero and end the turn while others had yet to start.
    _platformsToMove = static_cast<int32_t>(platforms.size());
    // With nothing to move no completion would ever arrive, so this returns before the flag and
    // the rule's list are touched.
    if (_platformsToMove == 0) return;
    if (Match3SwapRule* rule = Match3SwapRule::Of(*this))
        rule->BeforePlayerMoveContentActivity.emplace_back(this);
    _turnRunning = true;
    // A completion can arrive after this extension is gone, so the callback holds a handle and
    // tests it instead of capturing this.
    const platform::Handle<MovingFieldExtension> self(this);
    for (const auto& platform : platforms) {
        if (!platform || platform->IsGone()) continue;
        platform->Move([self] {
            if (self) self->PlatformMoveCompleteHandler();
        });
    }
}

void MovingFieldExtension::PlatformMoveCompleteHandler() {
    // OnKill clears the flag, so a completion that arrives after the level has ended is ignored.
    if (!_turnRunning || FreeInPool) return;
    --_platformsToMove;
    if (_platformsToMove > 0) return;
    EndTurn();
}

void MovingFieldExtension::EndTurn() {
    _turnRunning = false;
    // Collected afresh, since a platform that started the turn may have gone during it.
    std::vector<platform::Handle<MovingPlatform>> platforms;
    for (const auto& platform : Platforms)
        if (platform && !platform->IsGone()) platforms.push_back(platform);
    if (platform::Ref<game::SlotManager> manager = SlotManager()) {
        // Has to come before the path lookups below, which read the new numbering.
        manager->UpdateMovedField();
        // Re-numbering hands the freed coordinates to any hole slot, so the slots that make up
        // a path are looked up again: the extent and the path views must follow the cells.
        for (const auto& platform : platforms)
            for (const auto& slot : platform->PathSlots)
                if (slot) std::erase(slot->PassingPlatforms, platform.Get());
        // By now the old path slots have dropped their platform. That must happen while PathSlots
        // still names them: after the path is looked up again, slots that left it could not be
        // found from here.
        for (const auto& platform : platforms) {
            platform->UpdatePath();
            platform->UpdateVisual();
        }
    }
    for (const auto& platform : platforms) {
        // Filling is queued only after the re-numbering, so the carried slots are filled at their
        // new coordinates. The event follows each platform's own slots, possibly before those of
        // later platforms are queued.
        for (const auto& slot : platform->Slots)
            if (slot) slot->QueueToFill();
        Project::AfterPlatformMove().Invoke(platform.Get());
    }
    // The entry is released last, once the fills are queued and the listeners told, so the list
    // shows activity until then.
    if (Match3SwapRule* rule = Match3SwapRule::Of(*this)) {
        auto& list = rule->BeforePlayerMoveContentActivity;
        std::erase_if(list, [this](const platform::Handle<ALiveContent>& h) { return h.Get() == this; });
    }
}

// ---- level editor ----

bool MovingFieldExtension::HasCellsToMove(platform::Vector2Int coord) {
    // The slot must exist and have at least one inactive slot among its neighbours. A neighbouring
    // coordinate without a slot object does not count as a hole.
    platform::Ref<game::SlotManager> manager = SlotManager();
    Slot* slot = manager ? manager->GetSlot(coord) : nullptr;
    if (!slot) return false;
    // Asked of the index itself: switching a slot off takes it out of its neighbours' maps.
    for (Side side : SideExtension::AllSides)
        if (Slot* near = manager->GetSlot(Utils::WithSide(coord, side)); near && !near->IsActiveSlot) return true;
    return false;
}

void MovingFieldExtension::AddPlatformData(platform::Vector2Int pos) {
    if (!HasCellsToMove(pos)) return;
    if (!MovingFieldData) MovingFieldData = std::make_unique<game::MovingFieldData>();
    auto data = platform::MakeRef<MovingPlatformData>();
    data->Head = pos;
    // One path point and a distance of 1 make a platform that passes the path checks but stands
    // still until its path is extended.
    data->Path = {pos};
    data->MoveDistance = {1};
    MovingFieldData->PlatformData.push_back(data);
    // Saved before the rebuild, so the record is kept in the level data even if UpdateContents
    // leaves the platform out.
    SaveData();
    UpdateContents();
}

// Finds the live platform by its head, which identifies it, and the record by its address. The
// parameter text is not rewritten here; SaveData does that.
void MovingFieldExtension::RemovePlatform(const MovingPlatformData* data) {
    if (!data || !MovingFieldData) return;
    const platform::Vector2Int head = data->Head;
    for (auto it = Platforms.begin(); it != Platforms.end(); ++it) {
        if (*it && (*it)->Data && (*it)->Data->Head == head) {
            // Copied out first, because erasing the element destroys the handle that it refers to.
            const platform::Handle<MovingPlatform> platform = *it;
            Platforms.erase(it);
            platform->Kill();
            platform->UpdateVisual();
            break;
        }
    }
    std::erase_if(MovingFieldData->PlatformData, [data](const auto& entry) { return entry.get() == data; });
    // The rebuild also rechecks the others: the removed platform's cells now count as fixed, so a
    // path across them may be refused, while a platform that was refused for sharing a cell may
    // now play.
    UpdateContents();
}

void MovingFieldExtension::SaveData() {
    if (!Data() || !MovingFieldData) return;
    Data()->Item(DataKey, true)->Text = platform::JsonUtility::ToJson(*MovingFieldData);
}

// ---- lifecycle ----

void MovingFieldExtension::OnEnable() {
    ALevelExtension::OnEnable();
    if (_listening) return;
    // Keeps the subscription single when enabling is repeated, and tells OnDisable whether there
    // is one to remove.
    _listening = true;
    Project::OnBeforeWaitingNextMove() += platform::Bind(this, &MovingFieldExtension::TurnHandler);
}

void MovingFieldExtension::OnDisable() {
    if (_listening) {
        _listening = false;
        Project::OnBeforeWaitingNextMove() -= platform::Bind(this, &MovingFieldExtension::TurnHandler);
    }
    ALevelExtension::OnDisable();
}

// Drops the handles without killing the platforms, unlike ClearPlatforms.
void MovingFieldExtension::OnKill() {
    Platforms.clear();
    // The next level bakes its own mask.
    if (auto mask = ShadowMask::Instance()) mask->Clear();
    MovingFieldData.reset();
    // A level that ends in mid-turn never reaches EndTurn, so its entry in the rule's list is
    // removed here.
    if (_turnRunning) {
        _turnRunning = false;
        if (Match3SwapRule* rule = Match3SwapRule::Of(*this))
            std::erase_if(rule->BeforePlayerMoveContentActivity,
                          [this](const platform::Handle<ALiveContent>& h) { return h.Get() == this; });
    }
    _platformsToMove = 0;
    ALevelExtension::OnKill();
}

}  // namespace game
