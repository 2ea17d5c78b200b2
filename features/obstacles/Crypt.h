#pragma once
// Crypts as the rest of the board sees them: a coloured cover, and the level's register of
// crypts by colour (at most one per colour). The least form only keeps the register; the cover
// neither counts nor opens yet.

#include <map>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/data/ItemColor.h"
#include "platform/base/StaticState.h"
#include "platform/scene/Handle.h"

namespace game {

class CryptCover : public ACover, public IColored {
public:
    ItemColor Color() const override { return _color; }
    void set_Color(ItemColor value) override { _color = value; }
    bool WasPainted() const override { return _wasPainted; }
    void set_WasPainted(bool value) override { _wasPainted = value; }
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }

private:
    ItemColor _color = ItemColor::Unknown;
    bool _wasPainted = false;
};

class CryptExtension : public ALevelExtension {
public:
    // A later crypt of a colour replaces the earlier one.
    static void AddCrypt(CryptCover* crypt) {
        if (crypt) Crypts()[crypt->Color()] = platform::Handle<CryptCover>(crypt);
    }
    static void RemoveCrypt(ItemColor color) { Crypts().erase(color); }
    // A crypt destroyed without being removed no longer counts.
    static bool HasColor(ItemColor color) {
        auto& crypts = Crypts();
        auto it = crypts.find(color);
        return it != crypts.end() && it->second;
    }
    static std::vector<CryptCover*> GetCrypts() {
        std::vector<CryptCover*> list;
        for (const auto& [color, crypt] : Crypts())
            if (crypt) list.push_back(crypt.Get());
        return list;
    }

private:
    struct Register {
        std::map<ItemColor, platform::Handle<CryptCover>> crypts;
    };
    static std::map<ItemColor, platform::Handle<CryptCover>>& Crypts() {
        return platform::StaticState<Register>::Get().crypts;
    }
};

}  // namespace game
