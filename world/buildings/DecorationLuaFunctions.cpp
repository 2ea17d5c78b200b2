/*
 * Lets dialogue scripts edit the slot flags in a decoration's save record. Both commands go from
 * the id through SaverFor to the saver on the entity's view and write straight into its record;
 * neither saves the game nor refreshes the view. Arguments arrive as strings, so ParseInt decides
 * what counts as a number.
 */
#include "world/buildings/DecorationLuaFunctions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/Contexts.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world/buildings/DecorationSaver.h"
#include "world/objects/WorldHelper.h"

namespace game {

namespace {

constexpr const char* OpenName = "OpenDecoration";
constexpr const char* ResetName = "ResetDecoration";

// The whole text has to be consumed: "12" and "-3" are read, while an empty text, " 1", "+1", "1x"
// and a number beyond 32 bits are refused.
bool ParseInt(std::string_view text, int32_t& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Null (logged when the saver is what is missing) when the call has nothing to act on.
DecorationSaver* SaverFor(const std::string& id) {
    WorldEntity* entity = nullptr;
    if (!WorldHelper::TryToGetWorldEntity(id, WorldMatcher::AllOf({WorldMatcher::Customizable(), WorldMatcher::ID()}),
                                          entity))
        return nullptr;
    // Without a live view there is no object to search for the saver, so the call ends without a
    // log, as it does for an unknown id.
    if (!entity->hasView() || !entity->view()->value) return nullptr;
    platform::Handle<DecorationSaver> saver = entity->view()->value->GetComponent<DecorationSaver>();
    if (!saver) platform::Debug::LogError("OpenDecoration lua command: saver not found");
    return saver.Get();
}

}  // namespace

void DecorationLuaFunctions::OnEnable() {
    platform::dialogue::Lua& lua = platform::dialogue::DialogueManager::Instance().lua();
    lua.RegisterFunction(OpenName, [](std::string id, std::string slots) { OpenDecoration(id, slots); });
    lua.RegisterFunction(ResetName, [](std::string id, std::string index) { ResetDecoration(id, index); });
}

void DecorationLuaFunctions::OnDisable() {
    platform::dialogue::Lua& lua = platform::dialogue::DialogueManager::Instance().lua();
    lua.UnregisterFunction(OpenName);
    lua.UnregisterFunction(ResetName);
}

void DecorationLuaFunctions::OpenDecoration(const std::string& id, const std::string& slots) {
    DecorationSaver* saver = SaverFor(id);
    if (!saver) return;
    auto& record = saver->decorateSaveData.Slots;
    std::string_view rest(slots);
    while (true) {
        const size_t plus = rest.find('+');
        // For "1+3" the first pass takes "1" and leaves "3"; then no plus is found and substr up
        // to npos takes the rest whole.
        const std::string_view part = rest.substr(0, plus);
        int32_t value = 0;
        // A part that is no number ends the call; the parts before it stay applied.
        if (!ParseInt(part, value)) {
            platform::Debug::LogError("OpenDecoration lua command: \"" + std::string(part) + "\" of \"" + slots +
                                      "\" is not a slot number; the rest is not applied");
            return;
        }
        if (value >= 0 && static_cast<size_t>(value) < record.size())
            record[static_cast<size_t>(value)] = true;
        if (plus == std::string_view::npos) break;
        // After a trailing plus, as in "1+", the rest is empty: slot 1 is already set and the next
        // pass ends with the log.
        rest.remove_prefix(plus + 1);
    }
}

void DecorationLuaFunctions::ResetDecoration(const std::string& id, const std::string& index) {
    DecorationSaver* saver = SaverFor(id);
    if (!saver) return;
    int32_t value = 0;
    if (!ParseInt(index, value)) value = 0;
    if (value < 0) {
        platform::Debug::LogError("ResetDecoration lua command: the index " + index + " is negative; nothing changes");
        return;
    }
    DecorationSaveData& record = saver->decorateSaveData;
    // With four slots an index of 9 becomes 3. The negative check has to come first, because -1
    // cast to size_t is huge and would be clamped to the last slot.
    const size_t slot = std::min(static_cast<size_t>(value), record.Slots.size() - 1);
    record.Slots[slot] = false;
    // Set after the clear above, so resetting index 0 still leaves slot 0 unlocked.
    record.Slots[0] = true;
    record.State = game::BuildingState::State1;
}

}  // namespace game
