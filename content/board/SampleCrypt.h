#pragma once
// The sample crypt: the "Crypt" cover with stand-in tiles, counter and dynamite, its level
// extension "CryptExtension", the tile burst, the dynamite's explosion and the chip's flight.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view CryptName = "Crypt";
inline constexpr std::string_view CryptExtensionName = "CryptExtension";
inline constexpr std::string_view CryptDestroyEffectName = "CryptDestroyEffect";
inline constexpr std::string_view CryptExplosionName = "CryptExplosion";
inline constexpr std::string_view CryptFlightName = "CryptCollectionEffect";

void RegisterCryptTemplates();
const std::vector<std::string>& CryptTemplateNames();

}  // namespace game::samples
