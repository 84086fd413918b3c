#pragma once
// The front end's own lines of an input script: "FRAME screenshot FILE" and "FRAME quit". They are taken
// out (their lines left blank, so the input service's messages keep their line numbers) and the rest goes
// to the input service's parser. Pure, no SDL.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

struct FrontEndCommand {
  enum class Kind { Screenshot, Quit };
  std::uint64_t frame = 0;
  Kind kind = Kind::Quit;
  std::string file;
  int line = 0;
};

struct SplitScript {
  std::string inputText;                  // for the input service
  std::vector<FrontEndCommand> commands;  // in frame order, lines in order within a frame
  std::vector<std::string> errors;        // "FILE:LINE: message"
};

SplitScript SplitInputScript(std::string_view text, std::string_view fileName);

}  // namespace sdl
