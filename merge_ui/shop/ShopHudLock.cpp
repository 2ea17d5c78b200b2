#include "merge_ui/shop/ShopHudLock.h"

#include "ui/hud/HUD.h"
#include "ui/hud/HUDMode.h"

namespace game {

void ShopHudLock::Take() {
    if (_taken) return;
    _hud = HUD::Instance();
    if (!_hud) return;
    _hud->Hide(_reason, false, true, true, true);
    _hud->SetMode(HUDMode::Shop);
    _taken = true;
}

void ShopHudLock::Release() {
    if (!_taken) return;
    _taken = false;
    // The HUD may have gone with a scene change; its locks went with it.
    if (!_hud) return;
    _hud->Show(_reason, true, true, true, true);
    _hud->RestoreLastMode();
    _hud = {};
}

}  // namespace game
