#include "FrontEnd.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DemoRoom.h"
#include "TitleCard.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFileSaveStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FrontEndScript.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioMixer.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace dungeon_app {
namespace {

constexpr double kStep = engine::Clock::kFixedStep;
constexpr int kMaxStepsPerDraw = 5;  // after a stall, skip time rather than spiral
constexpr double kSnap = 0.001;

void Report(const std::string& line) { std::fprintf(stderr, "dungeon: %s\n", line.c_str()); }

class FrontEnd {
 public:
  explicit FrontEnd(const sdl::CommandLine& options) : options_(options), sdl_(!options.headless) {}

  int Run() {
    if (!sdl_.ok()) {
      Report(sdl_.error());
      return 1;
    }
    if (!LoadScript()) return 2;
    if (!OpenDisplay()) return 1;
    InstallServices();
    room_ = &BuildDemoRoom(engine_);

    if (options_.screenshotFrame && *options_.screenshotFrame == 0 && !Screenshot(options_.screenshotFile)) return 1;
    if (options_.screenshotFrame && *options_.screenshotFrame == 0) return 0;

    const bool windowed = display_ && display_->window();
    if (windowed) {
      Draw(nullptr);  // first picture before the sound is synthesized
      OpenAudio();
    }
    sdl::FramePacer pacer(60);
    double pending = 0.0;
    while (running_) {
      int steps = 1;
      if (windowed) {
        PumpEvents();
        pending = std::min(pending + pacer.Wait(), kStep * kMaxStepsPerDraw);
        // A draw that lands within a millisecond of a step boundary takes that step: with drawing paced at
        // the simulation's own rate this gives one step a draw instead of a jittery none-then-two.
        steps = static_cast<int>((pending + kSnap) / kStep);
        pending = std::max(0.0, pending - steps * kStep);
      }
      for (int i = 0; i < steps && running_; ++i) {
        engine_.Frame();
        ++frame_;
        if (!AfterFrame()) return 1;
      }
      if (windowed && running_) Draw(nullptr);
    }
    return 0;
  }

 private:
  bool LoadScript() {
    auto input = std::make_unique<engine::ScriptedInput>();
    input_ = input.get();
    engine_.SetInput(std::move(input));
    if (options_.inputScript.empty()) return true;
    std::ifstream in(options_.inputScript, std::ios::binary);
    if (!in) {
      Report(options_.inputScript + ": cannot open the input script");
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    sdl::SplitScript split = sdl::SplitInputScript(text.str(), options_.inputScript);
    std::vector<std::string> errors = split.errors;
    std::vector<std::string> inputErrors;
    // Script frames count from the start of the main scene, which is the first frame for now.
    input_->SetScriptBaseFrame(0);
    if (!input_->LoadScript(split.inputText, options_.inputScript, inputErrors)) {
      errors.insert(errors.end(), inputErrors.begin(), inputErrors.end());
    }
    for (const auto& e : errors) Report(e);
    if (!errors.empty()) return false;
    commands_ = std::move(split.commands);
    scripted_ = true;
    return true;
  }

  bool OpenDisplay() {
    const bool needsPictures =
        !options_.headless || options_.screenshotFrame || !commands_.empty();
    if (!needsPictures) return true;
    sdl::DisplayOptions opts;
    opts.title = "Dungeon";
    if (options_.windowed) opts.windowSize = *options_.windowed;
    opts.fullScreen = options_.fullScreen && !options_.windowed;
    fullScreen_ = opts.fullScreen;
    if (options_.headless) {
      opts.mode = sdl::RenderMode::Offscreen;
    } else if (options_.renderer == "software") {
      opts.mode = sdl::RenderMode::Software;
    } else if (options_.renderer == "accelerated") {
      opts.mode = sdl::RenderMode::Accelerated;
    }
    std::string error;
    display_ = sdl::Display::Create(opts, &error);
    if (!display_) {
      Report(error);
      return false;
    }
    sprites_.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
    sprites_.BuildTexture(display_->renderer());
    for (const auto& e : sprites_.errors()) Report(e);
    reportedSpriteErrors_ = sprites_.errors().size();
    if (!text_.Open(SDL_DEFAULT_FONT_PATH, display_->renderer(), &error)) Report(error + " (text is not drawn)");
    scene_ = std::make_unique<sdl::SceneRenderer>(display_->renderer(), sprites_, display_->canvasSize(),
                                                  display_->canvasFormat());
    scene_->SetBackground({0.035f, 0.03f, 0.05f, 1});
    title_ = std::make_unique<TitleCard>(sprites_, text_, display_->canvasSize());
    return true;
  }

  void InstallServices() {
    std::string dir = options_.saveDir;
    if (dir.empty()) {
      if (char* pref = SDL_GetPrefPath("", "dungeon")) {
        dir = pref;
        SDL_free(pref);
      }
    }
    if (!dir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      if (ec) {
        Report(dir + ": cannot make the save folder: " + ec.message() + " (progress is kept in memory only)");
      } else {
        engine_.SetSaveStore(std::make_unique<engine::JsonFileSaveStore>(dir));
      }
    }
  }

  void OpenAudio() {
    std::vector<std::string> messages;
    engine_.SetAudio(sdl::SdlAudioMixer::Create(std::string(SDL_DEFAULT_ASSETS_DIR) + "/audio", messages));
    for (const auto& m : messages) Report(m);
  }

  void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running_ = false;
      if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
      const SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_ESCAPE) running_ = false;
      if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
        fullScreen_ = !fullScreen_;
        display_->SetFullScreen(fullScreen_);
        continue;
      }
      if (!scripted_) KeyToInput(k);
    }
  }

  // Until the bindings-driven devices are in, the keyboard reaches the game as scripted presses.
  void KeyToInput(SDL_Keycode k) {
    engine::ScriptedInput* keyboard = input_;
    keyboard->PressAnyKey();
    switch (k) {
      case SDLK_LEFT: case SDLK_a: keyboard->Press("Horizontal", -1); break;
      case SDLK_RIGHT: case SDLK_d: keyboard->Press("Horizontal", 1); break;
      case SDLK_UP: case SDLK_w: keyboard->Press("Vertical", 1); break;
      case SDLK_DOWN: case SDLK_s: keyboard->Press("Vertical", -1); break;
      case SDLK_RETURN: case SDLK_SPACE: keyboard->Press("Select"); break;
      case SDLK_z: case SDLK_BACKSPACE: keyboard->Press("Undo"); break;
      default: break;
    }
  }

  // Script commands and the command-line screenshot for the frame just stepped. False on a failed write.
  bool AfterFrame() {
    while (nextCommand_ < commands_.size() && commands_[nextCommand_].frame <= frame_) {
      const sdl::FrontEndCommand& c = commands_[nextCommand_++];
      if (c.kind == sdl::FrontEndCommand::Kind::Quit) {
        running_ = false;
        return true;
      }
      if (!Screenshot(c.file)) return false;
    }
    if (options_.screenshotFrame && frame_ == static_cast<std::uint64_t>(*options_.screenshotFrame)) {
      running_ = false;
      return Screenshot(options_.screenshotFile);
    }
    if (options_.maxFrames && frame_ >= static_cast<std::uint64_t>(*options_.maxFrames)) running_ = false;
    return true;
  }

  bool Screenshot(const std::string& file) {
    if (!display_) return false;
    sdl::Image shot;
    Draw(&shot);
    std::string error;
    if (!sdl::WritePng(file, shot, &error)) {
      Report(error);
      return false;
    }
    return true;
  }

  void Draw(sdl::Image* capture) {
    display_->BindCanvas();
    if (DemoShowsTitle(*room_)) {
      title_->Draw(display_->renderer(), frame_);
    } else {
      scene_->Draw(engine_.scene(), camera_);
      if (text_.IsOpen()) {
        text_.Draw("Arrows or WASD move  -  F11 full screen  -  Esc quits", display_->canvasSize().width / 2, 4, {0.9f, 0.88f, 0.95f, 1},
                   sdl::TextAlign::Center);
      }
    }
    display_->Present(capture);
    if (sprites_.errors().size() > reportedSpriteErrors_) {
      for (std::size_t i = reportedSpriteErrors_; i < sprites_.errors().size(); ++i) Report(sprites_.errors()[i]);
      reportedSpriteErrors_ = sprites_.errors().size();
    }
  }

  sdl::CommandLine options_;
  sdl::SdlContext sdl_;
  std::unique_ptr<sdl::Display> display_;
  sdl::SpriteLibrary sprites_;
  sdl::TextRenderer text_;
  std::unique_ptr<sdl::SceneRenderer> scene_;
  std::unique_ptr<TitleCard> title_;
  engine::Engine engine_;
  DemoRoom* room_ = nullptr;
  engine::ScriptedInput* input_ = nullptr;
  bool scripted_ = false;  // a script drives the input; the keyboard only quits
  std::vector<sdl::FrontEndCommand> commands_;
  std::size_t nextCommand_ = 0;
  std::uint64_t frame_ = 0;
  std::size_t reportedSpriteErrors_ = 0;
  sdl::CameraView camera_{};
  bool running_ = true;
  bool fullScreen_ = false;
};

}  // namespace

int RunFrontEnd(const sdl::CommandLine& options) {
  FrontEnd frontEnd(options);
  return frontEnd.Run();
}

}  // namespace dungeon_app
