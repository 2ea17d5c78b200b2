#pragma once
// The analytics record of something the player skipped in a conversation: the whole
// conversation, a line left before it could be read, or a bark closed by its button.

#include <cstdint>
#include <string>

#include "services/analytics/AnalyticData.h"

namespace game {

class SkipActionAnalyticData : public AnalyticData {
public:
    static constexpr const char* KeySkipType = "skip_type";
    static constexpr const char* KeyConversation = "conversation";
    static constexpr const char* KeyEntry = "entry";
    static constexpr const char* KeyBark = "bark";

    SkipActionAnalyticData() : AnalyticData(AnalyticsEvents::skip_action) {}

    std::string skipType;
    std::string conversation;
    int32_t entry = 0;
    bool bark = false;

    // "skip_type", "conversation", "entry", "bark", in this order.
    AnalyticParameters BaseToDictionary() const override;

    static void Send(const std::string& type, const std::string& conversation, int32_t entryId, bool isBark);
};

}  // namespace game
