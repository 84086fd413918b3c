#include "LevelPicture.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/sdl/CameraView.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SpriteLibrary.h"
#include "play/HeadlessSession.h"

namespace render_tool {

LevelPicture DrawLevel(const std::string& levelPath, const std::string& spriteDir, int scale) {
  LevelPicture out;
  // Instant mode: the level's opening tweens have ended by the time it waits for the first turn.
  HeadlessSession session;
  if (!session.ready() || !session.LoadLevel(levelPath)) {
    out.levelErrors = session.errors();
    if (out.levelErrors.empty()) out.levelErrors.push_back(levelPath + ": the level could not be built");
    return out;
  }
  const LevelFile& level = session.level();
  const int cell = sdl::SpriteLibrary::kPixelsPerUnit * scale;
  if (level.Width() * cell > kMaxPictureSide || level.Height() * cell > kMaxPictureSide) {
    out.levelErrors.push_back(levelPath + ": " + std::to_string(level.Width()) + " by " +
                              std::to_string(level.Height()) + " cells at scale " + std::to_string(scale) +
                              " is more than " + std::to_string(kMaxPictureSide) + " pixels a side");
    return out;
  }

  sdl::DisplayOptions options;
  options.mode = sdl::RenderMode::Offscreen;
  options.reference = {level.Width() * cell, level.Height() * cell};
  std::string error;
  std::unique_ptr<sdl::Display> display = sdl::Display::Create(options, &error);
  if (!display) {
    out.drawErrors.push_back(error);
    return out;
  }
  sdl::SpriteLibrary sprites;
  sprites.LoadDirectory(spriteDir);
  if (!sprites.BuildTexture(display->renderer())) {
    out.drawErrors.push_back(spriteDir + ": cannot make the sprite atlas");
    return out;
  }

  sdl::SceneRenderer renderer(display->renderer(), sprites, display->canvasSize(), display->canvasFormat());
  renderer.SetBackground({0.035f, 0.03f, 0.05f, 1});
  // Cell (x, y) stands at (x, -y): the grid's middle at the canvas centre, half its height in view.
  sdl::CameraView camera;
  camera.position = {(level.Width() - 1) * 0.5f, -(level.Height() - 1) * 0.5f};
  camera.orthographicSize = level.Height() * 0.5f;
  display->BindCanvas();
  renderer.Draw(session.engine().scene(), camera);
  out.image = display->CaptureCanvas();
  // After the draw: names asked for but never defined are only known then.
  out.drawErrors = sprites.errors();
  return out;
}

}  // namespace render_tool
