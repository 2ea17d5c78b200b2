/*
 * Prepares a configured offer for use and supports the typed reading of its extra settings.
 * UpdateTime has to run after the record is filled, since the two dates are not part of the JSON;
 * it logs and replaces bad values instead of stopping at the first. GetParameter finds its entry
 * through FindParameter and converts with ToBool or ToInt, whose false result selects the caller's
 * default.
 */
#include "core/activities/OfferData.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/text/Number.h"

namespace game {

namespace offer_detail {

bool ToBool(std::string_view text, bool& result) {
    // bool.Parse: the two words in any case, surrounding white space allowed.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    // For "  TRUE ", first is 2 and the last kept position is 5, so 4 characters remain.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // Only `text` is lowered, so `word` must be given in lower case.
    auto equalsIgnoreCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    // The comma operator sets result before true is returned; when neither word matches, result
    // stays untouched.
    if (equalsIgnoreCase("true")) return result = true, true;
    if (equalsIgnoreCase("false")) return result = false, true;
    return false;
}

bool ToInt(std::string_view text, int32_t& result) { return platform::TryParseInt32(text, result); }

void LogUnsupported() { platform::Debug::LogError("GetAdditionalParameter: NotSupportedException"); }

}  // namespace offer_detail

namespace {

platform::DateTime ParseDate(const std::string& id, const char* field, const std::string& text) {
    platform::DateTime parsed;
    if (platform::DateTime::TryParseExact(text, OfferData::ParseFormat, parsed)) return parsed;
    platform::Debug::LogError("Offer " + id + ": " + field + " \"" + text + "\" is no date in the form " +
                              OfferData::ParseFormat + "; it counts as 01/01/0001 00:00:00.");
    return platform::DateTime::MinValue();
}

void CheckHours(const std::string& id, const char* field, double& hours) {
    // NaN and the infinities fail isfinite, while 0 passes as a valid length.
    if (std::isfinite(hours) && hours >= 0) return;
    platform::Debug::LogError("Offer " + id + ": " + field + " " + std::to_string(hours) +
                              " is no number of hours; 0 is used.");
    hours = 0;
}

}  // namespace

void OfferData::UpdateTime() {
    StartDateTime = ParseDate(ID, "StartDateTimeString", StartDateTimeString);
    EndDateTime = ParseDate(ID, "EndDateTimeString", EndDateTimeString);
    CheckHours(ID, "Duration", Duration);
    CheckHours(ID, "Cooldown", Cooldown);
    CheckHours(ID, "ViewCooldown", ViewCooldown);
    std::vector<int32_t>& days = Conditions.StartDaysOfWeek;
    std::vector<int32_t> kept;
    kept.reserve(days.size());
    // {0, 7, 6} becomes {0, 6}: the order stays, and so do duplicates.
    for (int32_t day : days) {
        if (day >= 0 && day <= 6) {
            kept.push_back(day);
            continue;
        }
        platform::Debug::LogError("Offer " + ID + ": the start day of the week " + std::to_string(day) +
                                  " is not between 0 (Sunday) and 6 (Saturday); it is ignored.");
    }
    days = std::move(kept);
}

// The pointer leads into AdditionalParameters, so it is good only until that list changes.
const KeyValueData* OfferData::FindParameter(std::string_view key) const {
    for (const KeyValueData& entry : AdditionalParameters)
        if (entry.key == key) return &entry;
    return nullptr;
}

}  // namespace game
