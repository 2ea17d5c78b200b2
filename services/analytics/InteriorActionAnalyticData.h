#pragma once
// The "interior_action" analytics event: what the player did with a decoration and which state.

#include <cstdint>
#include <string>

#include "services/analytics/AnalyticData.h"

namespace game {

class InteriorActionAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyAction = "action";
    static constexpr const char* KeyElement = "choosen_element";

    InteriorActionAnalyticData(std::string action, int32_t element);
    // "action", then "choosen_element" (int, the state index).
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::interior_action; }

    static void Send(const std::string& action, int32_t element);

private:
    std::string _action;
    int32_t _element;
};

}  // namespace game
