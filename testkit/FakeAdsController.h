#pragma once
// A rewarded-ads controller scripted by the test: whether an ad is ready, which placements were
// shown, and how the shown ad ends (watched to the end, or hidden early).

#include <vector>

#include "core/network/IAdsController.h"

namespace testkit {

class FakeAdsController final : public game::IAdsController {
public:
    bool ready = true;
    std::vector<game::GamePlacement> shown;

    void Initialize(game::Contexts&) override {}
    bool IsInitialized() const override { return true; }
    bool IsRewardedAdReady(game::GamePlacement) override { return ready; }
    void PreloadRewardedAd(game::GamePlacement) override {}
    game::PluginsEntity* GetRewardedAdEntity(game::GamePlacement) override { return nullptr; }
    void ShowRewardedAd(game::GamePlacement placement) override { shown.push_back(placement); }

    // The shown ad was watched to the end: the reward notice, then the handlers are dropped.
    void Complete() { FinishAd(true); }
    // The shown ad was closed early or failed: no reward, the handlers are dropped.
    void Hide() { FinishAd(false); }
};

}  // namespace testkit
