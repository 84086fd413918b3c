/*
 * Walks the script once, line by line, and sorts each line into one of two places: screenshot and
 * quit lines become commands or errors, the rest is copied unchanged into inputText. Newlines are
 * copied for both kinds, which keeps the line count equal.
 */
#include "platform/sdl/FrontEndScript.h"

#include <algorithm>
#include <charconv>

namespace sdl {
namespace {

// Leaves pos just behind the word, so repeated calls walk the line. At the end of the line the
// result is empty.
std::string_view NextWord(std::string_view s, std::size_t& pos) {
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\r')) ++pos;
  const std::size_t start = pos;
  while (pos < s.size() && s[pos] != ' ' && s[pos] != '\t' && s[pos] != '\r') ++pos;
  return s.substr(start, pos - start);
}

}  // namespace

SplitScript SplitInputScript(std::string_view text, std::string_view fileName) {
  SplitScript out;
  out.inputText.reserve(text.size());
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const auto nl = text.find('\n', pos);
    const std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    ++lineNo;
    // Without a ';' find gives npos, and min then picks the whole line. This cut is for
    // recognising commands; other lines are passed on with their comments.
    std::string_view line = raw.substr(0, std::min(raw.size(), raw.find(';')));
    std::size_t p = 0;
    const std::string_view frameWord = NextWord(line, p);
    const std::string_view verb = NextWord(line, p);
    if (verb == "screenshot" || verb == "quit") {
      FrontEndCommand cmd;
      cmd.line = lineNo;
      cmd.kind = verb == "quit" ? FrontEndCommand::Kind::Quit : FrontEndCommand::Kind::Screenshot;
      // The end check refuses "12x", where from_chars would stop happily at 12. A sign or a number
      // too large for 64 bits fails too.
      auto [end, ec] = std::from_chars(frameWord.data(), frameWord.data() + frameWord.size(), cmd.frame);
      const std::string where = std::string(fileName) + ":" + std::to_string(lineNo) + ": ";
      if (ec != std::errc{} || end != frameWord.data() + frameWord.size()) {
        out.errors.push_back(where + "'" + std::string(frameWord) + "' is not a frame number");
      } else if (cmd.kind == FrontEndCommand::Kind::Screenshot) {
        // The file name is the rest of the line, so it may hold spaces.
        std::string_view rest = line.substr(p);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
        if (rest.empty()) {
          out.errors.push_back(where + "screenshot needs a file name");
        } else {
          cmd.file = std::string(rest);
          out.commands.push_back(std::move(cmd));
        }
      } else if (!NextWord(line, p).empty()) {
        out.errors.push_back(where + "quit takes nothing after it");
      } else {
        out.commands.push_back(std::move(cmd));
      }
    } else {
      out.inputText.append(raw);
    }
    if (nl == std::string_view::npos) break;
    out.inputText.push_back('\n');
    pos = nl + 1;
  }
  // Stable, so two commands for frame 30 stay in the order they were written.
  std::stable_sort(out.commands.begin(), out.commands.end(),
                   [](const FrontEndCommand& a, const FrontEndCommand& b) { return a.frame < b.frame; });
  return out;
}

}  // namespace sdl
