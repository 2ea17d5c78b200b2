#pragma once
// The obstacles that take chips of their colour (jars of jam, crypts) as a strike's aim sees them:
// a chip of a colour one of them waits for is worth more, and a jar is rated for no goal. Each
// obstacle's register puts itself in place when it registers its first obstacle; without one no
// colour is waited for.

#include "board/contents/SlotContents.h"
#include "board/data/ItemColor.h"

namespace game {

// The jar of jam as the strikes tell it from other blocks.
class ColorJar : public ABlock {};

class JarQueue {
public:
    virtual ~JarQueue() = default;
    // Whether an open jar waits for the colour; first is then the jar first in line, none once
    // it is gone.
    virtual bool Waits(ItemColor color, ColorJar*& first) = 0;
};

class CryptColors {
public:
    virtual ~CryptColors() = default;
    // Whether a live crypt is registered under the colour.
    virtual bool HasColor(ItemColor color) = 0;
};

namespace ColorTakers {
// None puts the default back.
void SetJars(JarQueue* jars);
void SetCrypts(CryptColors* crypts);

bool JarWaits(ItemColor color, ColorJar*& first);
bool CryptWaits(ItemColor color);
}  // namespace ColorTakers

}  // namespace game
