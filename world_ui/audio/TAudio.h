#pragma once
// Stand-in until the sound-id table lands: a few ids with their values.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

enum class TAudio : int32_t { None = 0, click = 5, chest_open = 7, music_garden = 20, window_open = 25, amb_garden = 70 };

std::string TAudioName(TAudio value);
bool TryParseTAudio(std::string_view name, TAudio& out);

}  // namespace game
