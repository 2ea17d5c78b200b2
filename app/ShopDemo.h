#pragma once
// The shop as the player finds it after logging in: its blocks with their items, prices, counts
// left and next refresh; and the scripted purchases of one coin item and one ad item.

namespace game {
class Contexts;
}

namespace platform {
class Runtime;
}

void PrintShop(game::Contexts& contexts, const char* step);
// Buys the first coin-priced item and the first ad item on offer; false when the shop is not
// ready to sell.
bool BuyShopItems(game::Contexts& contexts, platform::Runtime& runtime);
