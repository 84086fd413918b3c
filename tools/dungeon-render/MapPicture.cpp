/*
 * Builds the main scene headless on a private copy of a save, runs a few frames, reveals the level
 * map and captures it as one image. The scene has to come first, because the canvas height is
 * worked out from the map's coordinate points; the atlas, the text and the picture then share the
 * display's renderer. Failures up to the sprite atlas return early with a line in drawErrors and
 * the image unset. Scene messages and a font that does not open go to notes, and the drawing
 * carries on.
 */
#include "MapPicture.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include "LevelMapPicture.h"
#include "flow/MainScene.h"
#include "levelmap/LevelMapManager.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace render_tool {
namespace {
// Added beneath the lowest coordinate point, so the last row has room under its own y.
constexpr float kRowUnits = 4.0f;
constexpr float kTopUnits = 4.0f;  // room above row 0 for the zone frames' top wall
constexpr float kWidthUnits = 28.0f;  // six columns with the zone frames round them
constexpr int kMaxSide = 16384;

// A folder of its own for the scene's save file, so the given save is only ever read.
}  // namespace

MapPicture DrawMap(const std::string& savePath, const std::string& assetsDir, int scale) {
  MapPicture out;
  // Declared before the scene, so the folder outlives it: locals are destroyed in reverse order.
  const engine::ScratchFolder scratch("dungeon-render-map");
  if (scratch.path().empty()) {
    out.drawErrors.push_back("cannot make a scratch folder for the save file");
    return out;
  }
  if (!savePath.empty()) {
    std::error_code ec;
    // The error_code overload answers false for a path that cannot be examined, where the other
    // overload would throw.
    if (!std::filesystem::is_regular_file(savePath, ec)) {
      out.drawErrors.push_back(savePath + ": not a readable file");
      return out;
    }
    // Has to happen before the scene is built on this folder. With an empty savePath nothing is
    // copied.
    std::filesystem::copy_file(savePath, scratch.path() / "SaveFile.json", ec);
    if (ec) {
      out.drawErrors.push_back(savePath + ": cannot be read (" + ec.message() + ")");
      return out;
    }
  }

  MainScene::Options options;
  options.cataloguePath = assetsDir + "/levels/catalogue.json";
  options.levelMapLayoutPath = assetsDir + "/levelmap/level_map.json";
  options.roadsPath = assetsDir + "/levelmap/roads.json";
  options.zonesPath = assetsDir + "/levelmap/zones.json";
  options.saveFolder = scratch.path().string();
  // The lambda holds a reference to out, which is declared earlier and so outlives the scene. Each
  // line is copied into a string of its own.
  options.logger = [&out](std::string_view line) { out.notes.emplace_back(line); };
  MainScene scene(options);
  for (const std::string& e : scene.errors()) out.notes.push_back(e);
  scene.engine().RunFrames(3);  // start-up: the save read, the cells drawn from it
  LevelMapManager& map = scene.levelMap();
  map.ShowLevelMap();
  scene.engine().RunFrames(2);

  // Every row of the catalogue, row 0 at the top.
  float lowest = 0.0f;
  for (const engine::Vec2& p : map.coordinatePoints) lowest = std::min(lowest, p.y);
  const int unit = sdl::SpriteLibrary::kPixelsPerUnit * scale;
  const int width = static_cast<int>(kWidthUnits * unit);
  // Rows go down into negative y, so -lowest is the map's depth. At 16 pixels a unit and scale 1,
  // a lowest point of -20 gives (20 + 4 + 4) * 16 = 448 pixels.
  const int height = static_cast<int>((-lowest + kRowUnits + kTopUnits) * unit);
  if (width > kMaxSide || height > kMaxSide) {
    out.drawErrors.push_back("the map at scale " + std::to_string(scale) + " is more than " + std::to_string(kMaxSide) +
                             " pixels a side");
    return out;
  }
  sdl::DisplayOptions displayOptions;
  displayOptions.mode = sdl::RenderMode::Offscreen;
  displayOptions.reference = {width, height};
  std::string error;
  std::unique_ptr<sdl::Display> display = sdl::Display::Create(displayOptions, &error);
  if (!display) {
    out.drawErrors.push_back(error);
    return out;
  }
  sdl::SpriteLibrary sprites;
  sprites.LoadDirectory(assetsDir + "/sprites");
  if (!sprites.BuildTexture(display->renderer())) {
    out.drawErrors.push_back(assetsDir + "/sprites: cannot make the sprite atlas");
    return out;
  }
  const sdl::SdlContext fonts(false);
  sdl::TextRenderer text;
  if (!text.Open(SDL_DEFAULT_FONT_PATH, display->renderer(), &error)) out.notes.push_back(error + " (no names drawn)");

  // The map camera at its top bound: row 0 under the picture's top edge, the rest below it.
  if (engine::GameObject* camera = scene.engine().scene().FindWithTag("LevelMapCamera")) {
    // Only x and y move; z keeps the value the scene gave it.
    camera->transform().localPosition = {0.0f, 0.0f, camera->transform().localPosition.z};
  }
  dungeon_app::LevelMapPicture picture(display->renderer(), sprites, text, display->canvasSize(), display->canvasFormat(),
                                       {0, 0, scale, false, kTopUnits, false});
  // Bound before the clear, so that the clear and the map both land on the canvas that is
  // captured.
  display->BindCanvas();
  SDL_SetRenderDrawColor(display->renderer(), 9, 8, 13, 255);
  SDL_RenderClear(display->renderer());
  picture.Draw(scene.engine().scene(), map, 1.0f);
  out.image = display->CaptureCanvas();
  for (const std::string& e : sprites.errors()) out.drawErrors.push_back(e);
  return out;
}

}  // namespace render_tool
