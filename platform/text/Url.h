#pragma once
// The engine's URL escaping: letters, digits and "-_." stay, a space becomes "+", every other
// byte of the UTF-8 text becomes "%XX" (upper-case hex).

#include <string>
#include <string_view>

namespace platform::Url {

std::string Escape(std::string_view s);
// The reverse: "+" to a space and "%XX" to its byte; a malformed escape is kept as written.
std::string Unescape(std::string_view s);

}  // namespace platform::Url
