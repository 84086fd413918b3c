#pragma once
// Text tokens inside translated phrases are written {[NAME]}: "Moves: {[THIS_ACTION_CONUTS]}".
// A token the lookup does not know stays exactly as written, braces included; substituted values
// are not scanned again, so a value that looks like a token is shown as it is.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kTokenOpen = "{[";
inline constexpr std::string_view kTokenClose = "]}";

// Returns the token's value, or nullptr when there is no such token.
using TokenLookup = std::function<const std::string*(std::string_view name)>;

std::string SubstituteTextTokens(std::string_view text, const TokenLookup& lookup);

}  // namespace engine
