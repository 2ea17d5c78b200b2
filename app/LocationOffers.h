#pragma once
// The main job's offers: the running offers as a status line, and the welcome offer of the
// sample table, whose window shows at the location and whose button counts its time down; the
// first start buys it through the purchasing fake, and the rewards arrive, the button goes and
// the offer cools down.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// "vexa: <when> the running offers: …" with each offer's status and its time left.
void PrintOffers(game::Contexts& contexts, const char* when);
// An offer's window is shown on top.
bool OfferWindowShown(game::Contexts& contexts);

// False, logged, when the welcome offer does not show, or its purchase grants nothing.
bool PlayWelcomeOffer(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
