#pragma once
// The window and the pixel-perfect picture: every frame is drawn into a canvas at the reference resolution,
// then shown at a whole-number scale or by the sharp scale that fills the window (PresentCanvas).
//
// Two ways to show it: with an accelerated renderer the canvas is a target texture scaled by the GPU; with
// software only, the canvas is a surface drawn by SDL's software renderer and enlarged by IntegerUpscale or
// SharpScaler into the window's surface. Offscreen mode has no window at all (headless runs, tests, picture tools).
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/Image.h"
#include "platform/sdl/ScreenLayout.h"
#include "platform/sdl/SharpScale.h"

namespace sdl {

// Auto: accelerated where a GPU draws it, otherwise software.
enum class RenderMode { Auto, Accelerated, Software, Offscreen };

struct DisplayOptions {
  std::string title = "Dungeon";
  PixelSize windowSize{1280, 720};
  bool fullScreen = false;
  bool hidden = false;
  RenderMode mode = RenderMode::Auto;
  // 0 by 0: chosen once from the window's size when the display is created.
  PixelSize reference{};
  // Only whole-number scales, with wider bars, for players who want every pixel square and sharp.
  bool wholePixelsOnly = false;
};

class Display {
 public:
  // Null with a message when no window or renderer can be made. Needs SDL's video subsystem except offscreen.
  static std::unique_ptr<Display> Create(const DisplayOptions& options, std::string* error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Draws into the canvas; textures for it must be made with this renderer.
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  PixelSize canvasSize() const { return canvas_; }
  // The canvas's pixel format; cache textures in it copy onto the canvas without conversion.
  Uint32 canvasFormat() const;
  bool accelerated() const { return mode_ == RenderMode::Accelerated; }
  RenderMode mode() const { return mode_; }

  // The window's drawable size and where the canvas lands in it.
  PixelSize windowSize() const;
  PixelRect viewport() const { return Presentation().rect; }
  CanvasPresentation Presentation() const { return PresentCanvas(canvas_, windowSize(), wholePixelsOnly_); }
  void SetWholePixelsOnly(bool on) { wholePixelsOnly_ = on; }
  bool wholePixelsOnly() const { return wholePixelsOnly_; }

  // Makes the canvas the render target again (after drawing into a cache texture, for example).
  void BindCanvas();
  // Shows the canvas in the window; with capture, also returns exactly the composed window picture.
  // canvasUnchanged: the canvas holds the picture last shown, so the software path keeps the window as
  // it is instead of enlarging it again (until the window is resized or Invalidate is called).
  void Present(Image* capture = nullptr, bool canvasUnchanged = false);
  // The window's picture was lost (uncovered, for one): the next Present shows the canvas in full.
  void Invalidate() { shown_ = false; }
  // The canvas itself at 1x.
  Image CaptureCanvas();

  void SetFullScreen(bool on);
  void SetWindowSize(PixelSize size);

 private:
  Display() = default;
  bool InitAccelerated(std::string* error, bool refuseSoftwareGl);
  bool InitSoftware(std::string* error);
  void PresentSoftware(Image* capture, bool canvasUnchanged);
  void PresentAccelerated(Image* capture);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvasTexture_ = nullptr;  // accelerated
  SDL_Surface* canvasSurface_ = nullptr;  // software and offscreen
  RenderMode mode_ = RenderMode::Software;
  PixelSize canvas_{};
  // The window surface and viewport the black bars were last filled for.
  SDL_Surface* barsSurface_ = nullptr;
  PixelRect barsViewport_{};
  bool wholePixelsOnly_ = false;
  bool shown_ = false;  // the window surface holds the canvas as last presented
  // Accelerated: the canvas enlarged by a whole number before a smooth reduction, kept between frames.
  SDL_Texture* enlargedTexture_ = nullptr;
  bool EnsureEnlarged(PixelSize size);
  SharpScaler sharp_;  // software: the same picture in one pass, with no enlarged copy
};

// Reads what a renderer's current target holds, as RGBA.
Image ReadRenderTarget(SDL_Renderer* renderer, PixelSize size);

}  // namespace sdl
