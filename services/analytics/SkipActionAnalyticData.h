/*
 * Holds one skip as four private values taken by the constructor, beside public constants for the
 * parameter names, and reports itself as skip_action.
 */
#pragma once
// The "skip_action" analytics event: the player cut a conversation, a line or a bark short.

#include <cstdint>
#include <string>

#include "services/analytics/AnalyticData.h"

namespace game {

class SkipActionAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeySkipType = "skip_type";
    static constexpr const char* KeyConversation = "conversation";
    static constexpr const char* KeyEntry = "entry";
    static constexpr const char* KeyBark = "bark";

    SkipActionAnalyticData(std::string type, std::string conversation, int32_t entryId, bool isBark);

    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::skip_action; }

    // Callers pass the four values here and need not hold a record. Being declared in this class,
    // the name hides the Send of AnalyticData, which must be qualified to be reached.
    static void Send(const std::string& type, const std::string& conversation, int32_t entryId, bool isBark);

private:
    std::string _type;
    std::string _conversation;
    int32_t _entryId;
    bool _isBark;
};

}  // namespace game
