/*
 * Reads sprite text line by line through a small state machine and collects finished frames and
 * error messages in one result. Run feeds each line to Line, which hands it to the handler of the
 * current mode, and the handlers switch modes as blocks open and close. The palette carries over
 * from block to block, so a row can only use characters defined above it. A derived frame is a
 * copy of an earlier one, passed through Transformed once per operation.
 */
#include "platform/sdl/SpriteText.h"

#include "platform/sdl/TextWords.h"

#include <array>
#include <optional>

namespace sdl {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::array<std::uint8_t, 4>> ParseColour(std::string_view s) {
  if (s == "transparent") return std::array<std::uint8_t, 4>{0, 0, 0, 0};
  // Only even lengths get through, so s[i + 1] below stays in range and at most four bytes are
  // written.
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour: 20242e becomes 32, 36, 46, 255.
  std::array<std::uint8_t, 4> c{0, 0, 0, 255};
  for (std::size_t i = 0; i < s.size(); i += 2) {
    const int hi = HexDigit(s[i]);
    const int lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return c;
}

// One pixel transform of a derived frame.
SpriteImage Transformed(const SpriteImage& src, std::string_view op) {
  // Copying gives a buffer of the right size, since no transform changes the pixel count. The name
  // and line come along too, and the caller replaces them.
  SpriteImage out = src;
  const int w = src.width;
  const int h = src.height;
  // Quarter turns exchange the sides. Pixel computes offsets from width, so the new sides must be
  // set before the loop writes to out.
  const bool swap = op == "rot90" || op == "rot270";
  out.width = swap ? h : w;
  out.height = swap ? w : h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // In a source 3 wide and 2 high, pixel (0, 0) goes to (1, 0) under rot90 and to (0, 2) under
      // rot270.
      int nx = x;
      int ny = y;
      if (op == "mirror") nx = w - 1 - x;
      else if (op == "flip") ny = h - 1 - y;
      else if (op == "rot180") { nx = w - 1 - x; ny = h - 1 - y; }
      else if (op == "rot90") { nx = h - 1 - y; ny = x; }  // clockwise
      else if (op == "rot270") { nx = y; ny = w - 1 - x; }
      const std::uint8_t* p = src.Pixel(x, y);
      std::uint8_t* q = out.Pixel(nx, ny);
      for (int k = 0; k < 4; ++k) q[k] = p[k];
    }
  }
  return out;
}

// Keeps views of the text and file name, so both must outlive it. Run moves the result out, so an
// instance serves for one parse.
class Parser {
 public:
  Parser(std::string_view text, std::string_view fileName) : text_(text), file_(fileName) {
    for (auto& c : palette_) c.reset();
  }

  SpriteFile Run() {
    std::size_t pos = 0;
    while (pos <= text_.size()) {
      const auto nl = text_.find('\n', pos);
      const auto raw = text_.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
      ++lineNo_;
      Line(raw);
      if (nl == std::string_view::npos) break;
      pos = nl + 1;
    }
    // A block still open at the end of the text is reported at the line that opened it, and such a
    // frame is not stored.
    if (mode_ == Mode::Palette) Error(blockLine_, "palette block has no 'end'");
    if (mode_ == Mode::Frame) {
      Error(blockLine_, "frame '" + frame_.name + "' has no 'end'");
    }
    return std::move(out_);
  }

 private:
  enum class Mode { Top, Palette, Frame, SkipFrame };

  void Error(int line, const std::string& msg) {
    out_.errors.push_back(std::string(file_) + ":" + std::to_string(line) + ": " + msg);
  }
  void ErrorAt(int line, int column, const std::string& msg) {
    out_.errors.push_back(std::string(file_) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + msg);
  }

  void Line(std::string_view raw) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';') return;
    switch (mode_) {
      case Mode::Top: TopLine(line); break;
      case Mode::Palette: PaletteLine(line); break;
      // The untrimmed line goes along because the column in a pixel error counts from its start.
      case Mode::Frame: FrameLine(raw, line); break;
      // Swallows the rows under a bad header so that they do not each raise an error. The start of
      // another block ends the skipping too, in case 'end' is missing.
      case Mode::SkipFrame:
        if (line == "end") {
          mode_ = Mode::Top;
        } else if (StartsBlock(line)) {
          mode_ = Mode::Top;
          TopLine(line);
        }
        break;
    }
  }

  static bool StartsBlock(std::string_view line) {
    // The blank after 'frame' matters: a pixel row such as 'framed' must not pass for a header.
    return line == "palette" || line == "frame" || line.starts_with("frame ") || line.starts_with("frame\t");
  }

  void TopLine(std::string_view line) {
    const auto w = Words(line);
    if (w[0] == "palette") {
      if (w.size() > 1) Error(lineNo_, "'palette' takes nothing after it");
      mode_ = Mode::Palette;
      blockLine_ = lineNo_;
    } else if (w[0] == "frame") {
      StartFrame(w);
    } else if (w[0] == "end") {
      Error(lineNo_, "'end' without an open palette or frame");
    } else {
      Error(lineNo_, "unknown directive '" + std::string(w[0]) + "' (expected palette or frame)");
    }
  }

  void PaletteLine(std::string_view line) {
    if (line == "end") {
      mode_ = Mode::Top;
      return;
    }
    const auto w = Words(line);
    if (w.size() != 2 || w[0].size() != 1) {
      Error(lineNo_, "palette entry must be one character and a colour, e.g. '# 20242e'");
      return;
    }
    const auto ch = static_cast<unsigned char>(w[0][0]);
    // A row beginning with ';' would be dropped as a comment, so that character cannot stand for a
    // pixel.
    if (ch == ';' || ch < 33 || ch > 126) {
      Error(lineNo_, "palette character must be printable ASCII other than ';'");
      return;
    }
    const auto colour = ParseColour(w[1]);
    if (!colour) {
      Error(lineNo_, "bad colour '" + std::string(w[1]) + "' (expected RRGGBB, RRGGBBAA or transparent)");
      return;
    }
    // Characters from earlier palette blocks count as taken too; the first definition stands.
    if (palette_[ch]) {
      Error(lineNo_, std::string("palette character '") + static_cast<char>(ch) + "' is already defined");
      return;
    }
    palette_[ch] = *colour;
  }

  void StartFrame(const std::vector<std::string_view>& w) {
    blockLine_ = lineNo_;
    if (w.size() < 2) {
      Error(lineNo_, "frame needs a name");
      mode_ = Mode::SkipFrame;
      return;
    }
    const std::string name(w[1]);
    // Only stored frames are searched, so the name of a frame that failed can be used again.
    if (const SpriteImage* dup = FindFrame(name)) {
      Error(lineNo_, "frame '" + name + "' is already defined on line " + std::to_string(dup->line));
      // A header with more than two words has no rows below it, so there is nothing to skip.
      mode_ = w.size() > 2 ? Mode::Top : Mode::SkipFrame;
      return;
    }
    if (w.size() == 2) {
      frame_ = SpriteImage{};
      frame_.name = name;
      frame_.line = lineNo_;
      frameOk_ = true;
      mode_ = Mode::Frame;
      return;
    }
    // A derived frame is a single line.
    if (w[2] != "from" || w.size() < 4) {
      // The mode stays Top on every path from here on, because a one-line frame has no 'end'.
      Error(lineNo_, "expected 'frame NAME' or 'frame NAME from OTHER [mirror|flip|rot90|rot180|rot270 ...]'");
      return;
    }
    const SpriteImage* src = FindFrame(std::string(w[3]));
    if (!src) {
      Error(lineNo_, "frame '" + std::string(w[3]) + "' is not defined earlier in this file");
      return;
    }
    // Transforms chain from left to right: 'rot90 mirror' mirrors the image already turned. An
    // unknown word returns before anything is stored.
    SpriteImage derived = *src;
    for (std::size_t i = 4; i < w.size(); ++i) {
      if (w[i] != "mirror" && w[i] != "flip" && w[i] != "rot90" && w[i] != "rot180" && w[i] != "rot270") {
        Error(lineNo_, "unknown transform '" + std::string(w[i]) + "'");
        return;
      }
      derived = Transformed(derived, w[i]);
    }
    derived.name = name;
    derived.line = lineNo_;
    out_.frames.push_back(std::move(derived));
  }

  void FrameLine(std::string_view raw, std::string_view line) {
    if (line == "end") {
      mode_ = Mode::Top;
      // The frameOk_ test keeps a frame whose first row was bad from getting a second message
      // here.
      if (frameOk_ && frame_.height == 0) {
        Error(frame_.line, "frame '" + frame_.name + "' has no rows");
        frameOk_ = false;
      }
      if (frameOk_) out_.frames.push_back(std::move(frame_));
      return;
    }
    if (StartsBlock(line)) {
      // Rows never hold blanks, so this is the next block: the open frame lacks its 'end'.
      Error(frame_.line, "frame '" + frame_.name + "' has no 'end'");
      // The unfinished frame is dropped and this same line is read again as a header, so the next
      // block is not lost.
      mode_ = Mode::Top;
      TopLine(line);
      return;
    }
    // After the first bad row the others are ignored up to 'end'.
    if (!frameOk_) return;
    // Columns count from 1: a row indented by two blanks starts at column 3.
    const int column0 = static_cast<int>(raw.find(line.front())) + 1;
    const int width = static_cast<int>(line.size());
    // Height counts accepted rows, so zero marks the first one, which fixes the width for the
    // rest.
    if (frame_.height == 0) {
      if (width > kMaxSpriteSide) return Fail("row is wider than " + std::to_string(kMaxSpriteSide) + " pixels");
      frame_.width = width;
    } else if (width != frame_.width) {
      return Fail("row is " + std::to_string(width) + " pixels wide, the frame's first row " +
                  std::to_string(frame_.width));
    }
    if (frame_.height >= kMaxSpriteSide) return Fail("frame is taller than " + std::to_string(kMaxSpriteSide) + " pixels");
    for (int x = 0; x < width; ++x) {
      const auto ch = static_cast<unsigned char>(line[x]);
      if (!palette_[ch]) {
        ErrorAt(lineNo_, column0 + x, std::string("pixel '") + static_cast<char>(ch) + "' is not in the palette");
        frameOk_ = false;
        return;
      }
      // Appending row by row keeps rgba at width * height * 4 bytes, which Pixel relies on. A row
      // that fails halfway leaves extra bytes, but that frame is never stored.
      frame_.rgba.insert(frame_.rgba.end(), palette_[ch]->begin(), palette_[ch]->end());
    }
    ++frame_.height;
  }

  void Fail(const std::string& msg) {
    Error(lineNo_, "frame '" + frame_.name + "': " + msg);
    frameOk_ = false;
  }

  // The pointer leads into out_.frames and may dangle once a frame is added, so use or copy the
  // target before pushing.
  const SpriteImage* FindFrame(const std::string& name) const {
    for (const auto& f : out_.frames) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }

  std::string_view text_;
  std::string_view file_;
  SpriteFile out_;
  // One slot for each value of an unsigned char, so any byte of a row can index it; an empty slot
  // means undefined.
  std::array<std::optional<std::array<std::uint8_t, 4>>, 256> palette_;
  SpriteImage frame_;
  bool frameOk_ = false;
  Mode mode_ = Mode::Top;
  int lineNo_ = 0;
  int blockLine_ = 0;
};

}  // namespace

SpriteFile ParseSpriteText(std::string_view text, std::string_view fileName) { return Parser(text, fileName).Run(); }

}  // namespace sdl
