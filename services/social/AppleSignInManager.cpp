#include "services/social/AppleSignInManager.h"

namespace game {

void AppleSignInManager::ConnectApple(std::function<void()> /*onSuccess*/) {}

}  // namespace game
