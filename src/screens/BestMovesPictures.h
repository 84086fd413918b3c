#pragma once
// A best solution as pictures for the best moves panel: each action of an actions detail string
// ("1R,2U,...": equipment digit 1 to 5, direction U, D, L, R) becomes the inline picture
// "<sprite=1ED>" (E the digit, D the direction's number: 0 up, 1 down, 2 left, 3 right), drawn as the
// direction's arrow with the equipment's icon. A code that is not an action is left out.
#include <cstddef>
#include <string>
#include <string_view>

namespace BestMovesPictures {

inline constexpr int kPictureWidth = 34;  // reference pixels of one picture, as drawn in the sprite file

// At most `capacity` units: when the actions do not fit, the last ones give way to "+N" (the count of
// those not shown), which takes the room of two pictures. A capacity of 0 or less means no limit.
std::string FromActionsDetail(std::string_view detail, int capacity = 0);
// The number of actions in the string that are actions.
std::size_t ActionCount(std::string_view detail);

}  // namespace BestMovesPictures
