#pragma once
// Jars of jam as the rest of the board sees them: a coloured 2-by-2 block that takes no hits,
// and the open jars of the level by colour. The least form collects nothing; no jar joins the
// map until the jars themselves are built.

#include <map>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/data/ItemColor.h"
#include "platform/base/StaticState.h"
#include "platform/scene/Handle.h"

namespace game {

class JarOfJam : public ABlock, public IColored {
public:
    ItemColor Color() const override { return _color; }
    void set_Color(ItemColor value) override { _color = value; }
    bool WasPainted() const override { return _wasPainted; }
    void set_WasPainted(bool value) override { _wasPainted = value; }
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }
    bool CanItContainChip() const override { return false; }

private:
    ItemColor _color = ItemColor::Unknown;
    bool _wasPainted = false;
};

class JarOfJamExtension : public ALevelExtension {
public:
    using JarsMap = std::map<ItemColor, std::vector<platform::Handle<JarOfJam>>>;
    // The open jars by colour, each list in serving order.
    static JarsMap& Jars() { return platform::StaticState<Register>::Get().jars; }

private:
    struct Register {
        JarsMap jars;
    };
};

}  // namespace game
