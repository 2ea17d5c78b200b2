/*
 * Keeps one shared pair of borrowed pointers to the registers and passes each colour question on
 * to them; while a register is not set the answer is false, and first is emptied before the jars
 * are asked.
 */
#include "match3/bombs/ColorTakers.h"

#include "platform/base/StaticState.h"

namespace game::ColorTakers {
namespace {

struct LiveTakers {
    JarQueue* jars = nullptr;
    CryptColors* crypts = nullptr;
};

LiveTakers& State() {
    return platform::StaticState<LiveTakers>::Get();
}

}  // namespace

void SetJars(JarQueue* jars) { State().jars = jars; }
void SetCrypts(CryptColors* crypts) { State().crypts = crypts; }

bool JarWaits(ItemColor color, ColorJar*& first) {
    first = nullptr;
    JarQueue* live = State().jars;
    return live && live->Waits(color, first);
}

bool CryptWaits(ItemColor color) {
    CryptColors* live = State().crypts;
    return live && live->HasColor(color);
}

}  // namespace game::ColorTakers
