#include "platform/sdl/Display.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dirent.h>
#include <unistd.h>
#endif

#include "platform/sdl/IntegerUpscale.h"

namespace sdl {
namespace {

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// A GL renderer running on the processor (Mesa's llvmpipe and friends) scales more slowly than our own
// whole-number copy; treat it as no acceleration at all.
bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  if (!SDL_GL_GetCurrentContext()) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  const std::string n(name);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
    if (n.find(soft) != std::string::npos) return true;
  }
  return false;
}

#if defined(__linux__) && !defined(__ANDROID__)
// A GPU the desktop's GL can use shows up as a DRM node this process may open, or as NVIDIA's own.
bool GpuDeviceNodeOpen() {
  if (access("/dev/nvidiactl", R_OK | W_OK) == 0) return true;
  DIR* dir = opendir("/dev/dri");
  if (!dir) return false;
  bool found = false;
  while (const dirent* e = readdir(dir)) {
    const bool node = std::strncmp(e->d_name, "renderD", 7) == 0 || std::strncmp(e->d_name, "card", 4) == 0;
    if (node && access((std::string("/dev/dri/") + e->d_name).c_str(), R_OK | W_OK) == 0) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}
#endif

// Whether an accelerated renderer could be real hardware, told without loading a GL driver: asking the GL
// itself (IsSoftwareRenderer) maps Mesa's software rasteriser and its compiler, tens of megabytes that
// stay taken after the renderer is let go. So Auto mode asks it only where a GPU may be there.
bool MayHaveGpu() {
  if (const char* s = std::getenv("LIBGL_ALWAYS_SOFTWARE"); s && *s && std::strcmp(s, "0") != 0 &&
                                                               std::strcmp(s, "false") != 0) {
    return false;
  }
#if defined(__linux__) && !defined(__ANDROID__)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0)) return GpuDeviceNodeOpen();
#endif
  return true;
}

Image SurfaceToImage(SDL_Surface* s, const SDL_Rect* area = nullptr) {
  SDL_Rect r = area ? *area : SDL_Rect{0, 0, s->w, s->h};
  Image img;
  img.width = r.w;
  img.height = r.h;
  img.rgba.resize(static_cast<std::size_t>(r.w) * r.h * 4);
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  const auto* start = static_cast<const std::uint8_t*>(s->pixels) + r.y * s->pitch + r.x * s->format->BytesPerPixel;
  SDL_ConvertPixels(r.w, r.h, s->format->format, start, s->pitch, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), r.w * 4);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  // The window surface has no alpha channel; a picture of the screen is opaque.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

}  // namespace

Image ReadRenderTarget(SDL_Renderer* renderer, PixelSize size) {
  Image img;
  img.width = size.width;
  img.height = size.height;
  img.rgba.resize(static_cast<std::size_t>(size.width) * size.height * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), size.width * 4) != 0) {
    return {};
  }
  return img;
}

std::unique_ptr<Display> Display::Create(const DisplayOptions& options, std::string* error) {
  std::unique_ptr<Display> d(new Display());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");

  PixelSize screen = options.windowSize;
  if (options.mode != RenderMode::Offscreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    d->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.windowSize.width, options.windowSize.height, flags);
    if (!d->window_) {
      if (error) *error = SdlError("cannot open a window");
      return nullptr;
    }
    SDL_GetWindowSize(d->window_, &screen.width, &screen.height);
  }
  d->canvas_ = options.reference.width > 0 && options.reference.height > 0
                   ? options.reference
                   : ReferenceResolution(screen.width, screen.height);
  d->wholePixelsOnly_ = options.wholePixelsOnly;
  // Never smaller than the canvas: the world and its text are not shrunk below one pixel a pixel.
  if (d->window_) SDL_SetWindowMinimumSize(d->window_, d->canvas_.width, d->canvas_.height);

  bool ok = false;
  switch (options.mode) {
    case RenderMode::Accelerated: ok = d->InitAccelerated(error, false); break;
    case RenderMode::Software:
    case RenderMode::Offscreen: ok = d->InitSoftware(error); break;
    case RenderMode::Auto:
      // A missing GPU is normal (dummy driver, bare servers, virtual X servers): fall back without complaint.
      ok = (MayHaveGpu() && d->InitAccelerated(nullptr, true)) || d->InitSoftware(error);
      break;
  }
  if (!ok) return nullptr;
  if (options.mode == RenderMode::Offscreen) d->mode_ = RenderMode::Offscreen;
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  d->BindCanvas();
  return d;
}

bool Display::InitAccelerated(std::string* error, bool refuseSoftwareGl) {
  if (!window_) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    if (error) *error = SdlError("no accelerated renderer");
    return false;
  }
  if (refuseSoftwareGl && IsSoftwareRenderer(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_GL_UnloadLibrary();  // what the driver lets go of; much of it stays mapped
    return false;
  }
  canvasTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, canvas_.width,
                                     canvas_.height);
  if (!canvasTexture_) {
    if (error) *error = SdlError("cannot make the canvas texture");
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  mode_ = RenderMode::Accelerated;
  return true;
}

bool Display::InitSoftware(std::string* error) {
  // The window's own framebuffer: SDL would otherwise put a GL texture behind it, which on a machine
  // without a GPU is many times slower and heavier than the plain shared-memory picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Same pixel layout as the window's surface, so showing it is a plain copy.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (window_) {
    if (SDL_Surface* ws = SDL_GetWindowSurface(window_); ws && ws->format->BytesPerPixel == 4) {
      format = ws->format->format;
    }
  }
  canvasSurface_ = SDL_CreateRGBSurfaceWithFormat(0, canvas_.width, canvas_.height, 32, format);
  if (!canvasSurface_) {
    if (error) *error = SdlError("cannot make the canvas surface");
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(canvasSurface_);
  if (!renderer_) {
    if (error) *error = SdlError("cannot make the software renderer");
    return false;
  }
  mode_ = RenderMode::Software;
  return true;
}

Display::~Display() {
  if (enlargedTexture_) SDL_DestroyTexture(enlargedTexture_);
  if (canvasTexture_) SDL_DestroyTexture(canvasTexture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (canvasSurface_) SDL_FreeSurface(canvasSurface_);
  if (window_) SDL_DestroyWindow(window_);
}

Uint32 Display::canvasFormat() const {
  return canvasSurface_ ? canvasSurface_->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

PixelSize Display::windowSize() const {
  if (!window_) return canvas_;
  // The renderer's output size would be the canvas while the canvas is bound; the window's is what counts.
  PixelSize s;
  SDL_GetWindowSizeInPixels(window_, &s.width, &s.height);
  return s;
}

void Display::BindCanvas() {
  if (mode_ == RenderMode::Accelerated) {
    SDL_SetRenderTarget(renderer_, canvasTexture_);
  } else {
    SDL_SetRenderTarget(renderer_, nullptr);
  }
}

void Display::Present(Image* capture, bool canvasUnchanged) {
  if (mode_ == RenderMode::Accelerated) {
    PresentAccelerated(capture);
  } else if (mode_ == RenderMode::Offscreen || !window_) {
    if (capture) *capture = CaptureCanvas();
  } else {
    PresentSoftware(capture, canvasUnchanged);
  }
}

bool Display::EnsureEnlarged(PixelSize size) {
  int w = 0;
  int h = 0;
  if (enlargedTexture_ && SDL_QueryTexture(enlargedTexture_, nullptr, nullptr, &w, &h) == 0 && w == size.width &&
      h == size.height) {
    return true;
  }
  if (enlargedTexture_) SDL_DestroyTexture(enlargedTexture_);
  enlargedTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
  if (enlargedTexture_) SDL_SetTextureScaleMode(enlargedTexture_, SDL_ScaleModeLinear);
  return enlargedTexture_ != nullptr;
}

void Display::PresentAccelerated(Image* capture) {
  const CanvasPresentation p = Presentation();
  const PixelRect v = p.rect;
  const SDL_Rect dst{v.x, v.y, v.width, v.height};
  const PixelSize enlarged{canvas_.width * p.enlarge, canvas_.height * p.enlarge};
  const bool smooth = p.smooth && EnsureEnlarged(enlarged);
  if (smooth) {
    // Square pixels first, then one smooth step down: every pixel comes out the same size.
    SDL_SetRenderTarget(renderer_, enlargedTexture_);
    SDL_RenderCopy(renderer_, canvasTexture_, nullptr, nullptr);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, smooth ? enlargedTexture_ : canvasTexture_, nullptr, &dst);
  if (capture) *capture = ReadRenderTarget(renderer_, windowSize());
  SDL_RenderPresent(renderer_);
  BindCanvas();
}

void Display::PresentSoftware(Image* capture, bool canvasUnchanged) {
  SDL_RenderFlush(renderer_);
  SDL_Surface* ws = SDL_GetWindowSurface(window_);
  if (!ws) return;
  const CanvasPresentation p = PresentCanvas(canvas_, {ws->w, ws->h}, wholePixelsOnly_);
  const PixelRect v = p.rect;
  const SDL_Rect dst{v.x, v.y, v.width, v.height};
  // The window surface keeps its pixels between frames, so the bars need filling only when it changes.
  const bool barsDirty = ws != barsSurface_ || !(v == barsViewport_);
  if (barsDirty) {
    SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
    barsSurface_ = ws;
    barsViewport_ = v;
  }
  if (canvasUnchanged && shown_ && !barsDirty) {
    // The window still shows this very picture: nothing to enlarge or send.
    if (capture) *capture = SurfaceToImage(ws);
    return;
  }
  shown_ = true;
  const int scale = IntegerScale(canvas_, {ws->w, ws->h});
  const bool sameFormat = ws->format->format == canvasSurface_->format->format;
  if (p.smooth && sameFormat) {
    // Square pixels first, then one smooth step down, in one pass: every pixel comes out the same size.
    sharp_.Prepare(canvas_.width, canvas_.height, dst.w, dst.h, p.enlarge);
    if (SDL_MUSTLOCK(ws)) SDL_LockSurface(ws);
    auto* dstPixels = static_cast<std::uint8_t*>(ws->pixels) + dst.y * ws->pitch + dst.x * 4;
    sharp_.Scale(static_cast<const std::uint32_t*>(canvasSurface_->pixels), canvasSurface_->pitch,
                 reinterpret_cast<std::uint32_t*>(dstPixels), ws->pitch);
    if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
  } else if (scale >= 1 && sameFormat) {
    if (SDL_MUSTLOCK(ws)) SDL_LockSurface(ws);
    auto* dstPixels = static_cast<std::uint8_t*>(ws->pixels) + dst.y * ws->pitch + dst.x * 4;
    IntegerUpscale(static_cast<const std::uint32_t*>(canvasSurface_->pixels), canvas_.width, canvas_.height,
                   canvasSurface_->pitch, reinterpret_cast<std::uint32_t*>(dstPixels), ws->pitch, scale);
    if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
  } else {
    SDL_Rect d = dst;
    SDL_BlitScaled(canvasSurface_, nullptr, ws, &d);
  }
  if (capture) *capture = SurfaceToImage(ws);
  if (barsDirty) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, &dst, 1);
  }
}

Image Display::CaptureCanvas() {
  if (mode_ == RenderMode::Accelerated) {
    SDL_SetRenderTarget(renderer_, canvasTexture_);
    return ReadRenderTarget(renderer_, canvas_);
  }
  SDL_RenderFlush(renderer_);
  return SurfaceToImage(canvasSurface_);
}

void Display::SetFullScreen(bool on) {
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Display::SetWindowSize(PixelSize size) {
  if (!window_ || size.width <= 0 || size.height <= 0) return;
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, size.width, size.height);
}

}  // namespace sdl
