/*
 * Stands in for a drawn dialogue window by writing to standard output and answering at once.
 * Subtitles are printed as they arrive, and a set of responses is answered from within the same
 * call through the selection event. The hide, alert and timed-prompt calls do nothing, since
 * printed text needs no removal.
 */
#pragma once
// The conversation view of the app's runs: prints what the player would read and takes the first
// answer offered.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/dialogue/ConversationUI.h"
#include "platform/scene/Component.h"

namespace vexa {

using platform::dialogue::IDialogueUI;
using platform::dialogue::Response;
using platform::dialogue::SelectedResponseEventArgs;
using platform::dialogue::Subtitle;

// Prints each line and the answers offered; picks the first answer.
class PrintedDialogueUI final : public platform::Behaviour, public IDialogueUI {
public:
    // Returns the member by reference, so handlers attach to the very event that ShowResponses
    // raises.
    platform::Event<const void*, const SelectedResponseEventArgs&>& SelectedResponseHandler() override {
        return selected_;
    }
    void Open() override { std::printf("vexa: the conversation opens\n"); }
    void Close() override { std::printf("vexa: the conversation closes\n"); }
    void ShowSubtitle(const Subtitle& s) override {
        std::printf("vexa: %s: %s\n", s.speakerInfo.Name.c_str(), s.formattedText.text.c_str());
    }
    void HideSubtitle(const Subtitle&) override {}
    // Answers "Yes" and "No" are listed as "Yes", "No", and "Yes" is sent. The list must hold at
    // least one response, because front() is taken without a check. The time limit is ignored.
    void ShowResponses(const Subtitle&, const std::vector<Response>& responses, float) override {
        std::string offered;
        for (const Response& r : responses) offered += (offered.empty() ? "\"" : ", \"") + r.formattedText.text + "\"";
        std::printf("vexa: the player may answer %s and picks the first\n", offered.c_str());
        selected_.Invoke(this, SelectedResponseEventArgs{responses.front()});
    }
    void HideResponses() override {}
    void ShowQTEIndicator(int32_t) override {}
    void HideQTEIndicator(int32_t) override {}
    void ShowAlert(const std::string&, float) override {}
    void HideAlert() override {}

private:
    platform::Event<const void*, const SelectedResponseEventArgs&> selected_;
};

}  // namespace vexa
