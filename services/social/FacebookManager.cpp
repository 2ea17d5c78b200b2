#include "services/social/FacebookManager.h"

namespace game {

void FacebookManager::LogIn(const std::string& source) {
    if (isLoggedIn_) return;
    logInRequests_.push_back(source);
}

}  // namespace game
