/*
 * Composes one image from many level pictures or from a text table, with Canvas as the shared
 * drawing surface. Both entry points collect and measure their data first, refuse a side above
 * kMaxPictureSide, and then use Canvas in a fixed order: Open, all text, Capture, and only then
 * Fill and Blit. The order matters because text goes to the display while the pixel methods write
 * to the captured image. A single bad level or row is reported and the rest still drawn; an
 * unreadable input, nothing to draw or no canvas ends with the image unset.
 */
#include "SheetPicture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "LevelPicture.h"
#include "levelmap/CatalogueFile.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/TextRenderer.h"

namespace render_tool {

namespace {

constexpr int kColumns = 6;
// Colours here are packed as red, green, blue, alpha from the highest byte down, the order in
// which Put takes them apart.
constexpr std::uint32_t kBackground = 0x18161eff;

// Text goes through the game's text renderer onto an offscreen canvas; everything else is plain pixels
// of the captured picture, so this file needs nothing of SDL's own.
struct Canvas {
  // Members are destroyed in reverse order, so text goes before fonts and before the display whose
  // renderer it was opened with. Keep this order.
  std::unique_ptr<sdl::Display> display;
  sdl::SdlContext fonts{false};
  sdl::TextRenderer text;
  sdl::Image image;

  // False only when there is no display. A font that does not open adds a problem but still
  // returns true, so the picture comes out without text.
  bool Open(int width, int height, std::vector<std::string>& problems) {
    sdl::DisplayOptions options;
    options.mode = sdl::RenderMode::Offscreen;
    options.reference = {width, height};
    std::string error;
    display = sdl::Display::Create(options, &error);
    if (!display) {
      problems.push_back(error);
      return false;
    }
    if (!text.Open(SDL_DEFAULT_FONT_PATH, display->renderer(), &error)) problems.push_back(error + " (no text drawn)");
    display->BindCanvas();
    return true;
  }
  // After the text: the canvas as pixels, its untouched (black) pixels in the background colour.
  void Capture(std::uint32_t background) {
    image = display->CaptureCanvas();
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        // The mask ignores alpha, so every pure black pixel counts as untouched. Running this
        // before Fill and Blit keeps black pixels of level pictures from being recoloured.
        if ((image.At(x, y) & 0xffffff00u) == 0) Put(x, y, background);
      }
    }
  }
  void Put(int x, int y, std::uint32_t rgba) {
    // Clips to the image, so Fill and Blit may reach past an edge without checks of their own.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    // Four bytes a pixel, row after row: in an image 100 wide, (3, 2) starts at byte (2 * 100 + 3)
    // * 4 = 812.
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
  }
  // A width or height of zero or less draws nothing, which is how a bar for optimum 0 vanishes.
  void Fill(int x0, int y0, int w, int h, std::uint32_t rgba) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) Put(x, y, rgba);
    }
  }
  // Overwrites the target pixels, alpha included; nothing is blended.
  void Blit(const sdl::Image& from, int x0, int y0) {
    for (int y = 0; y < from.height; ++y) {
      for (int x = 0; x < from.width; ++x) Put(x0 + x, y0 + y, from.At(x, y));
    }
  }
};

}  // namespace

// Every level picture is kept until the end, because the common cell size is known only once the
// last one has been measured.
ReviewPicture DrawSheet(const std::string& cataloguePath, const std::string& assetsDir, int scale) {
  ReviewPicture out;
  const CatalogueLoadResult loaded = LoadCatalogueFile(cataloguePath);
  for (const std::string& p : loaded.problems) out.problems.push_back(p);
  if (!loaded.readable) {
    out.problems.push_back(cataloguePath + ": cannot read the catalogue");
    return out;
  }
  const std::filesystem::path folder = std::filesystem::path(cataloguePath).parent_path();
  struct Tile {
    std::string label;
    sdl::Image image;
  };
  std::vector<Tile> tiles;
  int cellW = 0, cellH = 0;
  for (const Level& level : loaded.catalogue.list) {
    // Entries without occupy take no tile; the following levels close up.
    if (!level.occupy) continue;
    LevelPicture picture = DrawLevel((folder / level.templateName).string(), assetsDir + "/sprites", scale);
    for (const std::string& e : picture.levelErrors) out.problems.push_back(e);
    // A level that did not load still gets its tile: the label is drawn and the empty image is
    // passed over later.
    tiles.push_back({level.levelName + "  optimum " + std::to_string(level.standardActions), std::move(picture.image)});
    cellW = std::max(cellW, tiles.back().image.width);
    cellH = std::max(cellH, tiles.back().image.height);
  }
  if (tiles.empty()) {
    out.problems.push_back(cataloguePath + ": no level to draw");
    return out;
  }
  const int label = 20;
  const int pad = 8;
  // The minimum width leaves space for labels above small levels. With a largest picture of 160 by
  // 128, a cell is 168 wide and 128 + 20 + 8 = 156 high.
  cellW = std::max(cellW, 150) + pad;
  cellH += label + pad;
  // Rounds up: 13 tiles give (13 + 5) / 6 = 3 rows.
  const int rows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
  if (cellW * kColumns > kMaxPictureSide || cellH * rows > kMaxPictureSide) {
    out.problems.push_back("the sheet at scale " + std::to_string(scale) + " is more than " + std::to_string(kMaxPictureSide) +
                           " pixels a side");
    return out;
  }
  Canvas canvas;
  if (!canvas.Open(cellW * kColumns, cellH * rows, out.problems)) return out;
  // Half the padding goes before the tile. In cells of 168 by 156, tile 7 is in column 1 of row 1
  // and starts at (172, 160).
  auto origin = [&](std::size_t i) {
    return std::pair{static_cast<int>(i % kColumns) * cellW + pad / 2, static_cast<int>(i / kColumns) * cellH + pad / 2};
  };
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    canvas.text.Draw(tiles[i].label, origin(i).first, origin(i).second + 1, engine::Color{0.95f, 0.9f, 0.7f, 1});
  }
  canvas.Capture(kBackground);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!tiles[i].image.empty()) canvas.Blit(tiles[i].image, origin(i).first, origin(i).second + label);
  }
  out.image = std::move(canvas.image);
  return out;
}

// Reads rows only between a heading that begins with "level " and the first line that does not
// fit, so other output around the table does no harm. A later heading opens the table again.
ReviewPicture DrawCurve(const std::string& verifyTable, int scale) {
  ReviewPicture out;
  std::ifstream in(verifyTable);
  if (!in) {
    out.problems.push_back(verifyTable + ": cannot read the table");
    return out;
  }
  struct Point {
    std::string name;
    int optimum;
    long long states;
  };
  std::vector<Point> points;
  bool header = false;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (line.rfind("level ", 0) == 0) {
      header = true;
      continue;
    }
    if (!header) continue;
    std::istringstream is(line);
    Point p;
    std::string optimum, standard;
    // The optimum is read as text, so a row without a number there is still a row and gets
    // reported, instead of ending the table. Anything after the states column is ignored.
    if (!(is >> p.name >> optimum >> standard >> p.states)) {
      header = false;  // the table has ended
      continue;
    }
    try {
      p.optimum = std::stoi(optimum);
    } catch (...) {
      out.problems.push_back(verifyTable + ":" + std::to_string(lineNo) + ": level " + p.name + " has no optimum");
      continue;
    }
    points.push_back(p);
  }
  if (points.empty()) {
    out.problems.push_back(verifyTable + ": no verify table (a 'level optimum standard states time' heading and rows)");
    return out;
  }
  // Both maxima start at 1, so the scales below never divide by zero.
  int maxOptimum = 1;
  double maxLog = 1;
  for (const Point& p : points) {
    maxOptimum = std::max(maxOptimum, p.optimum);
    // A count below 1 is taken as 1, whose logarithm is 0.
    maxLog = std::max(maxLog, std::log10(static_cast<double>(std::max(1LL, p.states))));
  }
  // Rounded up to a multiple of 5 so the top grid line closes the scale: 23 becomes 25, and 25
  // stays.
  maxOptimum = (maxOptimum + 4) / 5 * 5;
  maxLog = std::ceil(maxLog);
  // At least wide enough for the heading; each level one bar of whole pixels.
  const int bar = std::max(6 * scale, 720 * scale / static_cast<int>(points.size()));
  const int left = 60 * scale, right = 60 * scale, top = 40 * scale, bottom = 30 * scale;
  // Built from whole bars, not the nominal 720: 100 levels at scale 1 get bars of 7 pixels and a
  // plot of 700.
  const int plotW = bar * static_cast<int>(points.size());
  const int plotH = 300 * scale;
  const int width = left + plotW + right;
  const int height = top + plotH + bottom;
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    out.problems.push_back("the curve is more than " + std::to_string(kMaxPictureSide) + " pixels wide");
    return out;
  }
  Canvas canvas;
  if (!canvas.Open(width, height, out.problems)) return out;
  const engine::Color ink{0.9f, 0.88f, 0.8f, 1};
  // Left scale every 5 actions; right scale powers of ten of states.
  auto optimumY = [&](int o) { return top + plotH - o * plotH / maxOptimum; };
  // Pixel y grows downwards, so both scales subtract from the baseline. At scale 1 with a maximum
  // of 25, optimum 10 lies at 40 + 300 - 120 = 220.
  auto statesY = [&](double lg) { return top + plotH - static_cast<int>(lg * plotH / maxLog); };
  for (int o = 0; o <= maxOptimum; o += 5) canvas.text.Draw(std::to_string(o), left - 6, optimumY(o) - 8, ink, sdl::TextAlign::Right);
  for (int e = 0; e <= static_cast<int>(maxLog); ++e) {
    std::string label = "1";
    for (int k = 0; k < e; ++k) label += "0";
    // Labels run 1, 10, 100, then 1e3 and up, which keeps them short in the right margin.
    if (e >= 3) label = "1e" + std::to_string(e);
    canvas.text.Draw(label, left + plotW + 6, statesY(e) - 8, engine::Color{0.5f, 0.8f, 1.0f, 1});
  }
  canvas.text.Draw("optimum (bars; gold: secret and final), states searched (dots, right scale)", left, 10 * scale, ink);
  canvas.text.Draw(points.front().name, left, top + plotH + 6, ink);
  canvas.text.Draw(points.back().name, left + plotW, top + plotH + 6, ink, sdl::TextAlign::Right);
  canvas.Capture(kBackground);
  canvas.Fill(left, top, plotW, plotH, 0x22202aff);
  // Grid lines come before the bars, which then cover them.
  for (int o = 0; o <= maxOptimum; o += 5) canvas.Fill(left, optimumY(o), plotW, 1, 0x3c3a46ff);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    const int x = left + static_cast<int>(i) * bar;
    // The same integer division as in optimumY, so a bar's top meets the grid line of its value
    // exactly.
    const int h = p.optimum * plotH / maxOptimum;
    const bool special = !p.name.empty() && (p.name[0] == 'S' || p.name == "135");
    // One pixel is left free on each side, so neighbouring bars stand two apart.
    canvas.Fill(x + 1, top + plotH - h, bar - 2, h, special ? 0xe6aa3cffu : 0x9678c8ffu);
    const int y = statesY(std::log10(static_cast<double>(std::max(1LL, p.states))));
    // A square of 4 * scale around the bar's middle. Bars are at least 6 * scale wide, so the next
    // bar never paints over it.
    canvas.Fill(x + bar / 2 - 2 * scale, y - 2 * scale, 4 * scale, 4 * scale, 0x6ec8ffff);
  }
  out.image = std::move(canvas.image);
  return out;
}

}  // namespace render_tool
