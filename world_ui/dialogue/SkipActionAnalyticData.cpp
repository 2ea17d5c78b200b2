/*
 * Send fills a short-lived record and hands it to the base class for sending, while
 * BaseToDictionary turns the fields into boxed key-value pairs.
 */
#include "world_ui/dialogue/SkipActionAnalyticData.h"

namespace game {

AnalyticParameters SkipActionAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeySkipType, platform::Boxed(skipType));
    parameters.Add(KeyConversation, platform::Boxed(conversation));
    parameters.Add(KeyEntry, platform::Boxed(entry));
    parameters.Add(KeyBark, platform::Boxed(bark));
    return parameters;
}

void SkipActionAnalyticData::Send(const std::string& type, const std::string& conversation, int32_t entryId,
                                  bool isBark) {
    SkipActionAnalyticData data;
    data.skipType = type;
    data.conversation = conversation;
    data.entry = entryId;
    data.bark = isBark;
    // Qualified because this class's static Send hides the base method of the same name.
    data.AnalyticData::Send();
}

}  // namespace game
