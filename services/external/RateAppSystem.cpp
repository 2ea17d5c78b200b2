/*
 * Carries a review request from the input context through the store's two-step flow. Execute
 * starts one Review routine for each entity that passes Filter; the routine requests the flow,
 * launches it, and ends in an analytics event or in Fail. The routines share the review manager
 * through a State of their own instead of reading the system.
 */
#include "services/external/RateAppSystem.h"

#include <memory>
#include <optional>
#include <utility>

#include "core/Contexts.h"
#include "core/generated/InputContext.h"
#include "core/generated/InputMatcher.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/services/StoreUpdate.h"
#include "services/analytics/RateUsAnalyticData.h"

namespace game {

using platform::services::IReview;
using platform::services::ReviewErrorCode;

// The base is initialized before the members, so `contexts` is still set when the collector is
// created and is moved from only afterwards.
RateAppSystem::RateAppSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::RateApp())),
      _contexts(std::move(contexts)),
      _state(platform::MakeRef<State>()) {}

RateAppSystem::~RateAppSystem() = default;

void RateAppSystem::Initialize() { _state->reviewManager = platform::services::Service<IReview>::Current(); }

bool RateAppSystem::Filter(InputEntity* entity) { return entity->hasRateApp() && entity->rateApp()->value; }

void RateAppSystem::Execute(std::vector<InputEntity*>& entities) {
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    // Looks the service up again if Initialize found none.
    if (!_state->reviewManager) Initialize();
    for (size_t i = 0; i < entities.size(); ++i) host->StartCoroutine(Review(_contexts, _state));
}

void RateAppSystem::Fail(Contexts& contexts, const char* what, int32_t error) {
    InputContext& input = *contexts.input();
    // Copied out before ReplaceRateApp overwrites the component that holds it.
    platform::Delegate<void()> fallback = input.hasRateApp() ? input.rateApp()->OnFailedAction : nullptr;
    if (fallback) fallback();
    // The value false does not pass Filter, so this change starts no new review.
    input.ReplaceRateApp(false, nullptr);
    platform::Debug::Log(std::string(what) + platform::EnumInfo<ReviewErrorCode>::ToString(static_cast<ReviewErrorCode>(error)));
}

platform::Routine RateAppSystem::Review(platform::Ref<Contexts> contexts, platform::Ref<State> state) {
    IReview& review = *state->reviewManager;
    // On the heap and shared with the callbacks, so a late answer has somewhere to go even if the
    // routine is already gone.
    auto answer = std::make_shared<std::optional<ReviewErrorCode>>();
    review.RequestReviewFlow([answer](ReviewErrorCode code) { *answer = code; });
    auto answered = [answer] { return answer->has_value(); };
    co_yield platform::WaitUntil(answered);
    if (**answer != ReviewErrorCode::NoError) {
        Fail(*contexts, "RateApp flow request error - ", static_cast<int32_t>(**answer));
        co_return;
    }
    state->hasReviewInfo = true;
    // Without this the second wait would see the first step's answer and end at once.
    answer->reset();
    review.LaunchReviewFlow([answer](ReviewErrorCode code) { *answer = code; });
    co_yield platform::WaitUntil(answered);
    state->hasReviewInfo = false;
    if (**answer == ReviewErrorCode::NoError) {
        RateUsAnalyticData::Send();
        co_return;
    }
    Fail(*contexts, "RateApp flow error - ", static_cast<int32_t>(**answer));
}

}  // namespace game
