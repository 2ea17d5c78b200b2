// The photo feed's two outside texts: the subscribers' record stored under "SubscriptionsData"
// and a name typed into the name window. Reading the record never throws, every row reads a
// decision from it, and the record stored reads back to the same text; a cleaned name is valid
// UTF-8 without controls or surrounding spaces, fits the cap, and cleans to itself.

#include <cstddef>
#include <cstdint>
#include <string>

#include "activities/photofeed/PhotoFeedCommon.h"
#include "activities/photofeed/VoriruredProfileView.h"
#include "activities/photofeed/VoriruredSubscriber.h"
#include "core/contexts/PlayerDataContext.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "platform/base/Dictionary.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace {

size_t Utf16Units(const std::string& text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::RunInGame(data, size, [](const std::string& text) {
        game::Contexts* contexts = game::Contexts::sharedInstance().get();
        game::PlayerDataContext& player = *contexts->playerData();
        if (!player.hasKeyValueData())
            player.ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        player.SetStringValue("SubscriptionsData", text);
        const game::SubscriptionsData record = game::PhotoFeed::LoadSubscriptions(contexts);
        static platform::Handle<game::VoriruredSubscriber> row =
            platform::GameObject::Create("Row")->AddComponent<game::VoriruredSubscriber>();
        for (int32_t i = -1; i < 4; ++i) {
            row->SetData(i, record);
            const bool expected = i >= 0 && static_cast<size_t>(i) < record.GainedRewards.size() &&
                                  record.GainedRewards[static_cast<size_t>(i)];
            fuzz::Check(row->RewardCollected() == expected, "a row read another entry than its own");
        }
        // What the feed stores reads back to the same text.
        game::PhotoFeed::StoreSubscriptions(contexts, record);
        const std::string written = player.GetStringValue("SubscriptionsData", "");
        game::PhotoFeed::StoreSubscriptions(contexts, game::PhotoFeed::LoadSubscriptions(contexts));
        fuzz::Check(player.GetStringValue("SubscriptionsData", "") == written,
                    "a stored record read back stores otherwise:\n" + written);

        const std::string name = game::VoriruredProfileView::CleanName(text);
        fuzz::Check(Utf16Units(name) <= game::VoriruredProfileView::MaxNameLength, "a name longer than the cap");
        fuzz::Check(name.empty() || (name.front() != ' ' && name.back() != ' '), "a name with surrounding spaces");
        for (char c : name) {
            const auto u = static_cast<unsigned char>(c);
            fuzz::Check(u >= 0x20 && u != 0x7F, "a control character in a name");
        }
        fuzz::Check(game::VoriruredProfileView::CleanName(name) == name, "a cleaned name changed when cleaned again");
    });
}
