#pragma once
// The fixed no-connection notice; everything it shows lies in its template.

#include "ui/windows/BaseWindow.h"

namespace game {

class NoInternetWindow final : public BaseWindow {};

}  // namespace game
