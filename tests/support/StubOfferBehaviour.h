#pragma once
// An offer behaviour that does nothing: tests override only what their case asks.

#include <string>

#include "activities/offers/IOfferBehaviour.h"

namespace testsupport {

class StubOfferBehaviour : public game::IOfferBehaviour {
public:
    void Initialize(const std::string&) override {}
    void UpdateTimer() override {}
    void OnFirstStart() override {}
    void ShowAgain() override {}
    void OnStart() override {}
    void OnComplete() override {}
    void LevelCompleted() override {}
    void LevelChanged() override {}
    void LevelFailed() override {}
    std::string GetRemainingTime() override { return {}; }
    void OnPurchaseCompleted() override {}
};

}  // namespace testsupport
