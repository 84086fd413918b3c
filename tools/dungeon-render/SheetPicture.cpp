#include "SheetPicture.h"

#include <SDL.h>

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

// A canvas with the font, for drawing text and boxes over pixels already made.
struct Canvas {
  std::unique_ptr<sdl::Display> display;
  sdl::SdlContext fonts{false};
  sdl::TextRenderer text;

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
  void Fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(display->renderer(), r, g, b, 255);
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(display->renderer(), &rect);
  }
  void Blit(const sdl::Image& image, int x, int y) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height,
                                                        32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(display->renderer(), s);
    if (t) {
      const SDL_Rect dst{x, y, image.width, image.height};
      SDL_RenderCopy(display->renderer(), t, nullptr, &dst);
      SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(s);
    display->BindCanvas();
  }
};

}  // namespace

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
    if (!level.occupy) continue;
    LevelPicture picture = DrawLevel((folder / level.templateName).string(), assetsDir + "/sprites", scale);
    for (const std::string& e : picture.levelErrors) out.problems.push_back(e);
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
  cellW = std::max(cellW, 150) + pad;
  cellH += label + pad;
  const int rows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
  if (cellW * kColumns > kMaxPictureSide || cellH * rows > kMaxPictureSide) {
    out.problems.push_back("the sheet at scale " + std::to_string(scale) + " is more than " + std::to_string(kMaxPictureSide) +
                           " pixels a side");
    return out;
  }
  Canvas canvas;
  if (!canvas.Open(cellW * kColumns, cellH * rows, out.problems)) return out;
  canvas.Fill(0, 0, cellW * kColumns, cellH * rows, 24, 22, 30);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const int x = static_cast<int>(i % kColumns) * cellW + pad / 2;
    const int y = static_cast<int>(i / kColumns) * cellH + pad / 2;
    canvas.text.Draw(tiles[i].label, x, y + 1, engine::Color{0.95f, 0.9f, 0.7f, 1});
    if (!tiles[i].image.empty()) canvas.Blit(tiles[i].image, x, y + label);
  }
  out.image = canvas.display->CaptureCanvas();
  return out;
}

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
  int maxOptimum = 1;
  double maxLog = 1;
  for (const Point& p : points) {
    maxOptimum = std::max(maxOptimum, p.optimum);
    maxLog = std::max(maxLog, std::log10(static_cast<double>(std::max(1LL, p.states))));
  }
  maxOptimum = (maxOptimum + 4) / 5 * 5;
  maxLog = std::ceil(maxLog);
  // At least wide enough for the heading; each level one bar of whole pixels.
  const int bar = std::max(6 * scale, 720 * scale / static_cast<int>(points.size()));
  const int left = 60 * scale, right = 60 * scale, top = 40 * scale, bottom = 30 * scale;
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
  canvas.Fill(0, 0, width, height, 24, 22, 30);
  canvas.Fill(left, top, plotW, plotH, 34, 32, 42);
  const engine::Color ink{0.9f, 0.88f, 0.8f, 1};
  // Grid lines every 5 actions on the left scale; powers of ten of states on the right.
  for (int o = 0; o <= maxOptimum; o += 5) {
    const int y = top + plotH - o * plotH / maxOptimum;
    canvas.Fill(left, y, plotW, 1, 60, 58, 70);
    canvas.text.Draw(std::to_string(o), left - 6, y - 8, ink, sdl::TextAlign::Right);
  }
  for (int e = 0; e <= static_cast<int>(maxLog); ++e) {
    const int y = top + plotH - static_cast<int>(e * plotH / maxLog);
    std::string label = "1";
    for (int k = 0; k < e; ++k) label += "0";
    if (e >= 3) label = "1e" + std::to_string(e);
    canvas.text.Draw(label, left + plotW + 6, y - 8, engine::Color{0.5f, 0.8f, 1.0f, 1});
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    const int x = left + static_cast<int>(i) * bar;
    const int h = p.optimum * plotH / maxOptimum;
    const bool special = !p.name.empty() && (p.name[0] == 'S' || p.name == "135");
    if (special) {
      canvas.Fill(x + 1, top + plotH - h, bar - 2, h, 230, 170, 60);
    } else {
      canvas.Fill(x + 1, top + plotH - h, bar - 2, h, 150, 120, 200);
    }
    const double lg = std::log10(static_cast<double>(std::max(1LL, p.states)));
    const int y = top + plotH - static_cast<int>(lg * plotH / maxLog);
    canvas.Fill(x + bar / 2 - 2 * scale, y - 2 * scale, 4 * scale, 4 * scale, 110, 200, 255);
  }
  canvas.text.Draw("optimum (bars; gold: secret and final), states searched (dots, right scale)",
                   left, 10 * scale, ink);
  canvas.text.Draw(points.front().name, left, top + plotH + 6, ink);
  canvas.text.Draw(points.back().name, left + plotW, top + plotH + 6, ink, sdl::TextAlign::Right);
  out.image = canvas.display->CaptureCanvas();
  return out;
}

}  // namespace render_tool
