#pragma once
// What a store purchase grants and how it is recorded: a shop item through its block, an offer
// through its running behaviour or its reward list, then the player data's purchase records, a
// forced save, analytics, the store's confirmation and the server's report with the receipt.
//
// A purchase is ended at the store only once its grant is saved, and kept in the save as
// unreported until the server has it, so a kill at any point neither loses nor doubles it.

#include <functional>
#include <string>
#include <vector>

#include "core/network/InAppManager.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/tasks/Fwd.h"

namespace platform {
class IDisposable;
}

namespace game {

class OfferData;

// A granted purchase the server has not acknowledged yet.
struct UnreportedPurchase {
    std::string ProductId;
    std::string TransactionId;
    std::string Receipt;

    bool operator==(const UnreportedPurchase&) const = default;
    PLAT_RECORD(UnreportedPurchase, F(ProductId), F(TransactionId), F(Receipt))
};

// The key-value text: a JSON array of {"ProductId","TransactionId","Receipt"}. A text that does
// not read gives false with the reason and no records.
bool ReadUnreportedPurchases(const std::string& text, std::vector<UnreportedPurchase>& records, std::string& error);
std::string WriteUnreportedPurchases(const std::vector<UnreportedPurchase>& records);

class InAppPurchases final : public IPurchaseHandler, public std::enable_shared_from_this<InAppPurchases> {
public:
    // The key-value entry of the granted purchases the server has not acknowledged.
    static constexpr const char* UnreportedKey = "UnreportedPurchases";
    // Pause between attempts to report while not logged in.
    static constexpr float ReportRetrySeconds = 5.0f;

    // Reports a purchase to the server: false when not logged in (nothing sent); a fault when
    // the server refused it or did not answer.
    using Reporter = std::function<platform::Task<bool>(std::string productId, std::string transactionId)>;

    // Installs the handler on the purchase manager class and the store side of the offers'
    // product refresh; replaces one installed before. Without a reporter, the network
    // context's client reports.
    static platform::Ref<InAppPurchases> Install(Reporter reporter = {});
    ~InAppPurchases() override;

    bool TryTakePurchase(InAppManager& manager, const platform::services::Product& purchase) override;
    // Grants an offer bought through the store: its running behaviour handles it; otherwise its
    // first reward list is credited and its record finished.
    void GiveOfferRewards(const OfferData& offer);
    // Starts reporting the unreported purchases of the save; repeats while not logged in.
    void ReportUnreported();

    // The state of the report pass, shared with the pass while it runs.
    struct ReportState;

private:
    void SaveGranted(InAppManager& manager, const platform::services::Product& purchase);

    Reporter reporter_;
    // Transactions granted whose save is not written yet: a second delivery waits for it.
    std::vector<std::string> awaitingSave_;
    platform::Ref<ReportState> report_;
    platform::Ref<platform::IDisposable> shopReady_;
};

}  // namespace game
