#include "FrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelList.h"
#include "LevelPlay.h"
#include "PlayOverlay.h"
#include "TitleCard.h"
#include "core/InputButtonName.h"
#include "core/Platform.h"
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
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "play/LevelFile.h"

namespace dungeon_app {
namespace {

constexpr double kStep = engine::Clock::kFixedStep;
constexpr int kMaxStepsPerDraw = 5;  // after a stall, skip time rather than spiral
constexpr double kSnap = 0.001;
// A cleared card takes no key for this many frames, so a key still being hammered does not skip it unseen.
constexpr std::uint64_t kCardDelay = 20;

const std::string kAssets = SDL_DEFAULT_ASSETS_DIR;

void Report(const std::string& line) { std::fprintf(stderr, "dungeon: %s\n", line.c_str()); }
void Report(const std::vector<std::string>& lines) {
  for (const auto& l : lines) Report(l);
}

class FrontEnd {
 public:
  explicit FrontEnd(const sdl::CommandLine& options) : options_(options), sdl_(!options.headless) {}

  int Run() {
    if (!sdl_.ok()) {
      Report(sdl_.error());
      return 1;
    }
    if (!InstallInput()) return 2;
    if (!OpenDisplay()) return 1;
    InstallSaveStore();
    // After the input: the flow's state actions keep the input service they find.
    play_ = std::make_unique<LevelPlay>(engine_, BuildPlatform());
    Report(play_->errors());
    LoadLevels();

    if (options_.screenshotFrame && *options_.screenshotFrame == 0) return Screenshot(options_.screenshotFile) ? 0 : 1;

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
        Advance();
        if (!AfterFrame()) return 1;
      }
      if (windowed && running_) Draw(nullptr);
    }
    play_->Close();
    return 0;
  }

 private:
  enum class Mode { Title, Level };

  // ---- start-up ----

  bool InstallInput() {
    if (options_.inputScript.empty()) {
      std::vector<std::string> messages;
      sdl::InputBindings bindings = sdl::InputBindings::Load(kAssets + "/input/bindings.json", messages);
      auto input = std::make_unique<sdl::SdlInput>(
          std::move(bindings), sdl::SdlInputOptions::ForPlatformFlag(static_cast<int>(BuildPlatform())));
      if (!options_.headless) input->OpenControllers(messages);
      Report(messages);
      sdlInput_ = input.get();
      engine_.SetInput(std::move(input));
      return true;
    }
    auto input = std::make_unique<engine::ScriptedInput>();
    engine::ScriptedInput* scripted = input.get();
    engine_.SetInput(std::move(input));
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
    // Script frames count from the start, which is the first frame of the front end.
    scripted->SetScriptBaseFrame(0);
    if (!scripted->LoadScript(split.inputText, options_.inputScript, inputErrors)) {
      errors.insert(errors.end(), inputErrors.begin(), inputErrors.end());
    }
    Report(errors);
    if (!errors.empty()) return false;
    commands_ = std::move(split.commands);
    return true;
  }

  bool OpenDisplay() {
    const bool needsPictures = !options_.headless || options_.screenshotFrame || !commands_.empty();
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
    sprites_.LoadDirectory(kAssets + "/sprites");
    sprites_.BuildTexture(display_->renderer());
    Report(sprites_.errors());
    reportedSpriteErrors_ = sprites_.errors().size();
    if (!text_.Open(SDL_DEFAULT_FONT_PATH, display_->renderer(), &error)) Report(error + " (text is not drawn)");
    scene_ = std::make_unique<sdl::SceneRenderer>(display_->renderer(), sprites_, display_->canvasSize(),
                                                  display_->canvasFormat());
    scene_->SetBackground({0.035f, 0.03f, 0.05f, 1});
    title_ = std::make_unique<TitleCard>(sprites_, text_, display_->canvasSize());
    overlay_ = std::make_unique<PlayOverlay>(sprites_, text_, display_->canvasSize());
    UpdateScreenMapping();
    return true;
  }

  void UpdateScreenMapping() {
    if (!sdlInput_ || !display_) return;
    sdl::ScreenMapping m;
    if (SDL_Window* w = display_->window()) {
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(w, &width, &height);
      m.windowPoints = {width, height};
    }
    m.drawable = display_->windowSize();
    m.viewport = display_->viewport();
    m.canvas = display_->canvasSize();
    sdlInput_->SetScreenMapping(m);
  }

  void InstallSaveStore() {
    std::string dir = options_.saveDir;
    if (dir.empty()) {
      if (char* pref = SDL_GetPrefPath("", "dungeon")) {
        dir = pref;
        SDL_free(pref);
      }
    }
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      Report(dir + ": cannot make the save folder: " + ec.message() + " (progress is kept in memory only)");
    } else {
      engine_.SetSaveStore(std::make_unique<engine::JsonFileSaveStore>(dir));
    }
  }

  void OpenAudio() {
    std::vector<std::string> messages;
    engine_.SetAudio(sdl::SdlAudioMixer::Create(kAssets + "/audio", messages));
    Report(messages);
  }

  void LoadLevels() {
    levels_ = LoadLevelList(kAssets + "/levels/catalogue.json");
    Report(levels_.messages);
    if (!options_.level.empty()) {
      levelIndex_ = IndexOfLevel(levels_, options_.level);
    } else if (levels_.files.empty()) {
      notice_ = "no levels found in " + kAssets + "/levels";
      Report(notice_);
    }
  }

  // ---- what the player does ----

  void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running_ = false;
      if (e.type == SDL_WINDOWEVENT &&
          (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
        UpdateScreenMapping();
      }
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          fullScreen_ = !fullScreen_;
          display_->SetFullScreen(fullScreen_);
          UpdateScreenMapping();
          continue;
        }
      }
      if (sdlInput_) sdlInput_->HandleEvent(e);
    }
  }

  // The screens' rules, after each step: the title waits for a key; a level goes back, restarts, or
  // after a win moves on to the next level of the list.
  void Advance() {
    const engine::InputService& in = engine_.input();
    if (mode_ == Mode::Title) {
      if (in.GetAnyButtonDown()) StartLevel(options_.level.empty() ? 0 : levelIndex_);
      return;
    }
    if (in.GetButtonDown(0, InputButtonName::Back)) {
      play_->Close();
      mode_ = Mode::Title;
      return;
    }
    const std::string& state = play_->State();
    const bool restartable = state == "InGame" || state == "Cleard" || state == "Failed";
    if (restartable && in.GetButtonDown(0, InputButtonName::Restart)) {
      std::vector<std::string> messages;
      if (!play_->Reload(messages)) Fail(messages);
      return;
    }
    if (!play_->Won()) {
      wonAt_ = 0;
      return;
    }
    if (wonAt_ == 0) wonAt_ = frame_;
    const bool otherKey = in.GetAnyButtonDown() && !in.GetButtonDown(0, InputButtonName::Undo);
    if (frame_ - wonAt_ >= kCardDelay && otherKey) {
      if (NextLevelIndex() >= 0) {
        StartLevel(NextLevelIndex());
      } else {
        play_->Close();
        mode_ = Mode::Title;
        notice_ = "every level is cleared";
      }
    }
  }

  // -1 when the level just played is the last (or not in the list).
  int NextLevelIndex() const {
    if (levelIndex_ < 0 || levelIndex_ + 1 >= static_cast<int>(levels_.files.size())) return -1;
    return levelIndex_ + 1;
  }

  void StartLevel(int index) {
    const bool fromList = options_.level.empty() || index >= 0;
    const std::string path = fromList && index >= 0 && index < static_cast<int>(levels_.files.size())
                                 ? levels_.files[static_cast<std::size_t>(index)]
                                 : options_.level;
    if (path.empty()) return;
    std::vector<std::string> messages;
    if (!play_->Load(path, messages)) {
      Fail(messages);
      return;
    }
    Report(messages);
    levelIndex_ = index;
    wonAt_ = 0;
    notice_.clear();
    mode_ = Mode::Level;
    CentreCamera();
  }

  void Fail(const std::vector<std::string>& messages) {
    Report(messages);
    play_->Close();
    mode_ = Mode::Title;
    notice_ = messages.empty() ? "the level could not be loaded" : messages.front();
  }

  // The level's middle at the canvas centre, at the largest whole zoom (up to 4) that leaves room for the
  // HUD bar above and the key hints below.
  void CentreCamera() {
    const LevelFile& level = play_->level();
    camera_.position = {(level.Width() - 1) * 0.5f, -(level.Height() - 1) * 0.5f};
    zoom_ = LevelZoom(level.Width(), level.Height());
    camera_.orthographicSize =
        zoom_ == 1 ? 0.0f
                   : static_cast<float>(CanvasSize().height) / (2.0f * sdl::SpriteLibrary::kPixelsPerUnit * zoom_);
  }

  int LevelZoom(int cellsWide, int cellsHigh) const {
    constexpr int kMaxZoom = 4;
    constexpr int kHintsHeight = 20;
    const sdl::PixelSize canvas = CanvasSize();
    const int roomW = canvas.width - 8;
    const int roomH = canvas.height - 2 * std::max(PlayOverlay::kHudHeight, kHintsHeight);
    int zoom = 1;
    while (zoom < kMaxZoom && cellsWide * 16 * (zoom + 1) <= roomW && cellsHigh * 16 * (zoom + 1) <= roomH) ++zoom;
    return zoom;
  }

  sdl::PixelSize CanvasSize() const { return display_ ? display_->canvasSize() : sdl::PixelSize{758, 426}; }

  // ---- pictures ----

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
    SDL_Renderer* renderer = display_->renderer();
    if (mode_ == Mode::Title) {
      title_->Draw(renderer, frame_);
      if (!notice_.empty() && text_.IsOpen()) {
        text_.Draw(notice_, display_->canvasSize().width / 2, display_->canvasSize().height - 24,
                   {0.9f, 0.5f, 0.45f, 1}, sdl::TextAlign::Center);
      }
    } else {
      scene_->Draw(engine_.scene(), camera_);
      PlayStatus status;
      status.levelName = play_->level().name.empty() ? play_->path() : play_->level().name;
      status.actions = play_->ActionCount();
      status.hero = play_->Hero();
      status.won = play_->Won();
      status.lost = play_->Lost();
      status.lastLevel = NextLevelIndex() < 0;
      overlay_->Draw(renderer, status, frame_);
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
  std::unique_ptr<PlayOverlay> overlay_;
  engine::Engine engine_;
  std::unique_ptr<LevelPlay> play_;
  sdl::SdlInput* sdlInput_ = nullptr;  // null while a script drives the input
  std::vector<sdl::FrontEndCommand> commands_;
  std::size_t nextCommand_ = 0;
  LevelList levels_;
  int levelIndex_ = -1;
  Mode mode_ = Mode::Title;
  std::string notice_;
  std::uint64_t wonAt_ = 0;
  std::uint64_t frame_ = 0;
  std::size_t reportedSpriteErrors_ = 0;
  sdl::CameraView camera_{};
  int zoom_ = 1;
  bool running_ = true;
  bool fullScreen_ = false;
};

}  // namespace

int RunFrontEnd(const sdl::CommandLine& options) {
  FrontEnd frontEnd(options);
  return frontEnd.Run();
}

}  // namespace dungeon_app
