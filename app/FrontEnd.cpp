#include "FrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BindingLabels.h"
#include "InputProxy.h"
#include "LevelList.h"
#include "LevelPlay.h"
#include "MainSceneView.h"
#include "NoticeCard.h"
#include "PlayOverlay.h"
#include "SplashScreen.h"
#include "TitleCard.h"
#include "WindowDisplay.h"
#include "flow/LevelMapStateAction.h"
#include "levelmap/CameraMovementController.h"
#include "levelmap/LevelMapPointer.h"
#include "flow/MainScene.h"
#include "platform/sdl/SdlLocalization.h"
#include "settings/PictureSettings.h"
#include "play/GameManager.h"
#include "screens/EquipShortcutsManager.h"
#include "core/InputButtonName.h"
#include "core/PlatformManager.h"
#include "BuildPlatform.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFileSaveStore.h"
#include "platform/engine/Localization.h"
#include "platform/engine/TextFile.h"
#include "platform/engine/MessageCap.h"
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
  explicit FrontEnd(const sdl::CommandLine& options)
      : options_(options), sdl_(!options.headless), loader_(*this) {
  }
  ~FrontEnd() {
    if (wholePixelsToken_ != 0) PictureSettings::WholePixelsChanged.Unsubscribe(wholePixelsToken_);
    LevelMapPointer::CanvasToWorld = nullptr;
    if (mainView_) mainView_->Forget();  // before the main scene and its services go
    EquipShortcutsManager::WorldToCanvas = nullptr;
  }
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  int Run() {
    if (!sdl_.ok()) {
      Report(sdl_.error());
      return 1;
    }
    if (!InstallInput()) return 2;
    if (!OpenDisplay()) return 1;
    windowDisplay_ = std::make_unique<WindowDisplay>(display_ ? display_.get() : nullptr, pacer_,
                                                     options_.headless || options_.windowed || options_.fullScreen);
    levelMode_ = !options_.level.empty();
    if (levelMode_) {
      engine_.SetInput(std::make_unique<InputProxy>(*devices_, inputFrames_));
      InstallSaveStore();
      // After the input: the flow's state actions keep the input service they find.
      play_ = std::make_unique<LevelPlay>(engine_, BuildPlatform(), options_.turnLoop);
      if (!play_->errors().empty()) {
        // No level can be played without the turn loop: like the main game's broken data, the picture
        // says why until a key, and the exit status says it failed.
        fatal_ = play_->errors();
        Report(fatal_);
        Report("no level can be played: the turn loop is broken (see above)");
        if (!display_) running_ = false;
      }
      LoadLevels();
    } else {
      splash_ = std::make_unique<SplashScreen>();
    }

    if (options_.screenshotFrame && *options_.screenshotFrame == 0) {
      return Screenshot(options_.screenshotFile) && fatal_.empty() ? 0 : 1;
    }

    const bool windowed = display_ && display_->window();
    if (windowed) {
      Draw(nullptr);  // first picture before the sound is synthesized
      if (traceStates_) {
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
        std::fprintf(stderr, "dungeon: first picture shown %.1f ms after start\n", ms);
      }
      if (levelMode_) OpenAudio(engine_);
    }
    double pending = 0.0;
    while (running_) {
      int steps = 1;
      if (windowed) {
        PumpEvents();
        pending = std::min(pending + pacer_.Wait(), kStep * kMaxStepsPerDraw);
        // A draw that lands within a millisecond of a step boundary takes that step: with drawing paced at
        // the simulation's own rate this gives one step a draw instead of a jittery none-then-two.
        steps = static_cast<int>((pending + kSnap) / kStep);
        pending = std::max(0.0, pending - steps * kStep);
      }
      for (int i = 0; i < steps && running_; ++i) {
        if (!Step()) return 1;
      }
      if (windowed && running_) Draw(nullptr);
    }
    if (play_) play_->Close();
    if (mainScene_) mainScene_->ApplicationQuit();
    return fatal_.empty() ? 0 : 1;
  }

 private:
  enum class Mode { Title, Level };

  // ---- start-up ----

  // The devices stay with the front end; each engine sees them through a proxy, so they outlive a rebuilt
  // main scene.
  bool InstallInput() {
    if (options_.inputScript.empty()) {
      std::vector<std::string> messages;
      sdl::InputBindings bindings = sdl::InputBindings::Load(kAssets + "/input/bindings.json", messages);
      auto input = std::make_unique<sdl::SdlInput>(
          std::move(bindings), sdl::SdlInputOptions::ForPlatformFlag(static_cast<int>(BuildPlatform())));
      if (!options_.headless) input->OpenControllers(messages);
      Report(messages);
      sdlInput_ = input.get();
      devices_ = std::move(input);
    } else {
      auto input = std::make_unique<engine::ScriptedInput>();
      engine::ScriptedInput* scripted = input.get();
      devices_ = std::move(input);
      const engine::TextFile file = engine::ReadTextFile(options_.inputScript, engine::kMaxScriptFileBytes);
      if (!file.ok()) {
        Report(file.message + " (the input script)");
        return false;
      }
      sdl::SplitScript split = sdl::SplitInputScript(file.text, options_.inputScript);
      std::vector<std::string> errors = split.errors;
      std::vector<std::string> inputErrors;
      // Script frames count from the first frame the proxy passes on: the main scene's first.
      scripted->SetScriptBaseFrame(0);
      if (!scripted->LoadScript(split.inputText, options_.inputScript, inputErrors)) {
        errors.insert(errors.end(), inputErrors.begin(), inputErrors.end());
      }
      engine::CapMessages(errors, 0, options_.inputScript);
      Report(errors);
      if (!errors.empty()) return false;
      commands_ = std::move(split.commands);
    }
    return true;
  }

  bool OpenDisplay() {
    const bool needsPictures = !options_.headless || options_.screenshotFrame || !commands_.empty();
    if (!needsPictures) return true;
    sdl::DisplayOptions opts;
    opts.title = "Dungeon";
    if (options_.windowed) opts.windowSize = *options_.windowed;
    opts.fullScreen = options_.fullScreen && !options_.windowed;
    opts.wholePixelsOnly = options_.wholePixels;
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
    noticeCard_ = std::make_unique<NoticeCard>(text_, display_->canvasSize());
    overlay_ = std::make_unique<PlayOverlay>(sprites_, text_, display_->canvasSize());
    mainView_ = std::make_unique<MainSceneView>(display_->renderer(), sprites_, text_, display_->canvasSize(),
                                                display_->canvasFormat());
    // The picked-up equipment flies from the hero as drawn, so the screen asks the picture where that is.
    EquipShortcutsManager::WorldToCanvas = [view = mainView_.get()](engine::Vec3 w) { return view->WorldToCanvas({w.x, w.y}); };
    // Taps and clicks on the map reach the cell drawn under them.
    LevelMapPointer::CanvasToWorld = [view = mainView_.get()](engine::Vec2 c) { return view->mapPicture().CanvasToWorld(c); };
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

  // The save folder: the command line's, else SDL's folder for this user; empty when there is none.
  std::string SaveFolder() {
    std::string dir = options_.saveDir;
    if (dir.empty()) {
      if (char* pref = SDL_GetPrefPath("", "dungeon")) {
        dir = pref;
        SDL_free(pref);
      }
    }
    if (dir.empty()) return dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      Report(dir + ": cannot make the save folder: " + ec.message() + " (progress is kept in memory only)");
      return {};
    }
    return dir;
  }

  void InstallSaveStore() {
    const std::string dir = SaveFolder();
    if (!dir.empty()) engine_.SetSaveStore(std::make_unique<engine::JsonFileSaveStore>(dir));
  }

  void OpenAudio(engine::Engine& e) {
    if (options_.headless) return;
    std::vector<std::string> messages;
    e.SetAudio(sdl::SdlAudioMixer::Create(kAssets + "/audio", messages));
    Report(messages);
  }

  // ---- the game ----

  // The main scene, with the front end's input, sound and window in its engine.
  void BuildMainScene() {
    if (mainView_) mainView_->Forget();
    mainScene_.reset();
    MainScene::Options o;
    o.cataloguePath = kAssets + "/levels/catalogue.json";
    o.levelMapLayoutPath = MainScene::DefaultLevelMapLayoutPath();
    o.roadsPath = MainScene::DefaultRoadsPath();
    o.zonesPath = MainScene::DefaultZonesPath();
    o.saveFolder = SaveFolder();
    if (o.saveFolder.empty()) o.saveFolder = (std::filesystem::temp_directory_path() / "dungeon-unsaved").string();
    o.platform = BuildPlatform();
    o.realtime = true;
    // A script replays the same run every time; a player gets fresh cover monsters.
    o.seed = options_.inputScript.empty() ? static_cast<std::uint64_t>(SDL_GetPerformanceCounter()) : 1;
    o.logger = [](std::string_view line) { Report(std::string(line)); };
    o.sceneLoader = &loader_;
    o.display = windowDisplay_.get();
    if (display_) {
      const sdl::PixelSize w = display_->window() ? display_->windowSize() : display_->canvasSize();
      o.screenSize = {w.width, w.height};
    } else if (options_.windowed) {
      o.screenSize = {options_.windowed->width, options_.windowed->height};
    }
    o.configureEngine = [this](engine::Engine& e) {
      e.SetInput(std::make_unique<InputProxy>(*devices_, inputFrames_));
      // The first language follows the system's locale when none is saved.
      e.SetLocalization(std::make_unique<sdl::SdlLocalizationService>([](std::string_view line) { Report(std::string(line)); }));
      OpenAudio(e);
    };
    mainScene_ = std::make_unique<MainScene>(std::move(o));
    WireOutsideRequests(mainScene_->flowContext());
    PublishKeyLabels(mainScene_->engine().localization());
    Report(mainScene_->errors());
    reportedBuildProblems_ = 0;
    if (!mainScene_->fatalErrors().empty()) {
      fatal_ = mainScene_->fatalErrors();
      Report("the game cannot start: its data is broken (see above)");
      // Without a picture there is nobody to show it to.
      if (!display_) running_ = false;
    }
    ApplyWholePixelsSetting();
  }

  // The flow's quit leaves the loop; its pages open in the system's browser, except in a scripted run,
  // which must not start programs (the page then counts as not opened and the credits come back).
  void WireOutsideRequests(FlowContext& flow) {
    flow.quitApplication = [this] { running_ = false; };
    if (options_.inputScript.empty() && !options_.headless) {
      flow.openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    }
  }

  // The labels of the bindings in use, the built-in ones included (the scene put up the file's own).
  void PublishKeyLabels(engine::LocalizationService& localization) {
    std::vector<std::string> messages;  // reported when the devices read the file
    KeyLabels::Publish(localization, dungeon_app::LabelsOf(sdl::InputBindings::Load(kAssets + "/input/bindings.json", messages)));
  }

  // The player's whole-pixels setting, from the save and at once on every change; --whole-pixels
  // forces it for the run.
  void ApplyWholePixelsSetting() {
    if (!display_) return;
    display_->SetWholePixelsOnly(options_.wholePixels || PictureSettings::WholePixelsOnly());
    if (wholePixelsToken_ == 0) {
      wholePixelsToken_ = PictureSettings::WholePixelsChanged.Subscribe([this](bool on) {
        if (!display_) return;
        display_->SetWholePixelsOnly(options_.wholePixels || on);
        UpdateScreenMapping();
      });
    }
  }

  // What the player must be told over the main scene: a level that could not be played (for a few
  // seconds on the map it returned to), and a save that is not written in this run.
  void DrawNotices() {
    if (!noticeCard_ || !mainScene_) return;
    const GameManager& gm = mainScene_->gameManager();
    for (; reportedBuildProblems_ < gm.levelBuildProblems.size(); ++reportedBuildProblems_) {
      Report(gm.levelBuildProblems[reportedBuildProblems_]);
    }
    if (gm.levelLoadFailure != shownFailure_) {
      shownFailure_ = gm.levelLoadFailure;
      failureSince_ = frame_;
    }
    const std::string& state = mainScene_->State();
    const bool onMap = state == "LevelMap" || state == "FadeToLevelMap";
    constexpr std::uint64_t kFailureFrames = 360;
    if (!shownFailure_.empty() && onMap && frame_ - failureSince_ < kFailureFrames) {
      noticeCard_->DrawPanel(display_->renderer(), "This level cannot be played:", shownFailure_, display_->canvasSize().height / 3);
    }
    const std::string& blocked = mainScene_->saveStore().WriteBlockedReason();
    if (!blocked.empty() && (state == "Cover" || onMap)) {
      noticeCard_->DrawPanel(display_->renderer(), "Progress is not saved:", blocked, display_->canvasSize().height);
    }
  }

  // One simulated frame of whatever runs now. False when a picture could not be written.
  bool Step() {
    if (levelMode_) {
      if (fatal_.empty()) engine_.Frame();
      ++frame_;
      if (fatal_.empty()) Advance();
      return AfterFrame();
    }
    if (splash_ && !splash_->MainSceneShown()) {
      splash_->Frame();
      if (splash_->WantsMainScene()) {
        BuildMainScene();
        splash_->MainSceneBuilt();
      }
      return true;
    }
    if (!mainScene_) BuildMainScene();
    if (!fatal_.empty()) {
      // Nothing runs; the picture says why until the player leaves.
      ++frame_;
      return AfterFrame();
    }
    mainScene_->engine().Frame();
    ++frame_;
    if (traceStates_ && mainScene_->State() != lastState_) {
      lastState_ = mainScene_->State();
      const GlobalAssets& fx = mainScene_->gameManager().globalAssets;
      std::fprintf(stderr, "dungeon: frame %llu: state \"%s\" (wipe %.2f, iris %.2f)\n",
                   static_cast<unsigned long long>(frame_), lastState_.c_str(), fx.sceneTransitionMat.fill, fx.focusMat.fill);
    }
    if (splash_) {
      splash_->Frame();
      if (splash_->Finished()) splash_.reset();
    }
    if (reloadPending_) {
      // The wipe of all progress asked for a fresh scene; it is built between frames.
      reloadPending_ = false;
      BuildMainScene();
    }
    if (windowDisplay_->TakeChanged()) UpdateScreenMapping();
    return AfterFrame();
  }

  class ReloadRequest : public SceneLoader {
   public:
    explicit ReloadRequest(FrontEnd& f) : f_(&f) {}
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int) override { return nullptr; }
    void ReloadActiveScene() override { f_->reloadPending_ = true; }

   private:
    FrontEnd* f_;
  };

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
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) display_->Invalidate();
      if (mainScene_ && e.type == SDL_WINDOWEVENT &&
          (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
        mainScene_->flowContext().OnApplicationFocus.Invoke(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
      }
      if (!fatal_.empty() && (e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_MOUSEBUTTONDOWN)) {
        running_ = false;
      }
      // Phones leave a reminder while the game is away.
      if (mainScene_ && e.type == SDL_APP_WILLENTERBACKGROUND) mainScene_->ApplicationPause(true);
      if (mainScene_ && e.type == SDL_APP_DIDENTERFOREGROUND) mainScene_->ApplicationPause(false);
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
    levelFailure_.clear();
    mode_ = Mode::Level;
    CentreCamera();
  }

  void Fail(const std::vector<std::string>& messages) {
    Report(messages);
    play_->Close();
    mode_ = Mode::Title;
    notice_.clear();
    levelFailure_ = messages.empty() ? "the level could not be loaded" : messages.front();
  }

  // The level's middle at the canvas centre, at the largest whole zoom (up to 4) that leaves room for the
  // HUD bar above and the key hints below.
  void CentreCamera() {
    constexpr int kMaxZoom = 4;
    constexpr int kHintsHeight = 20;
    const LevelFile& level = play_->level();
    const sdl::PixelSize canvas = CanvasSize();
    const sdl::PixelSize room{canvas.width - 8, canvas.height - 2 * std::max(PlayOverlay::kHudHeight, kHintsHeight)};
    zoom_ = std::clamp(sdl::IntegerScale({level.Width() * 16, level.Height() * 16}, room), 1, kMaxZoom);
    camera_ = sdl::CameraView::AtZoom({(level.Width() - 1) * 0.5f, -(level.Height() - 1) * 0.5f}, zoom_, canvas);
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
    if (levelMode_ && !fatal_.empty()) {
      noticeCard_->DrawFatal(renderer, fatal_);
    } else if (!levelMode_) {
      if (splash_ && !splash_->MainSceneShown()) {
        splash_->Draw(renderer, text_, display_->canvasSize());
      } else if (!fatal_.empty()) {
        noticeCard_->DrawFatal(renderer, fatal_);
      } else if (mainScene_) {
        mainView_->Draw(*mainScene_, splash_ ? splash_->BlackCover() : 0.0f);
        DrawNotices();
      }
    } else if (mode_ == Mode::Title) {
      title_->Draw(renderer, frame_);
      // A file name and a place do not fit on one line of a narrow canvas: a panel wraps them.
      if (!levelFailure_.empty()) {
        noticeCard_->DrawPanel(renderer, "This level cannot be played:", levelFailure_, display_->canvasSize().height);
      } else if (!notice_.empty() && text_.IsOpen()) {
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
    const bool unchanged = !levelMode_ && mainView_ && (!splash_ || splash_->MainSceneShown()) && mainScene_ &&
                           mainView_->lastFrameUnchanged();
    display_->Present(capture, unchanged);
    if (sprites_.errors().size() > reportedSpriteErrors_) {
      for (std::size_t i = reportedSpriteErrors_; i < sprites_.errors().size(); ++i) Report(sprites_.errors()[i]);
      reportedSpriteErrors_ = sprites_.errors().size();
    }
  }

  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();  // before SDL starts
  sdl::CommandLine options_;
  sdl::SdlContext sdl_;
  std::unique_ptr<sdl::Display> display_;
  sdl::SpriteLibrary sprites_;
  sdl::TextRenderer text_;
  std::unique_ptr<sdl::SceneRenderer> scene_;
  std::unique_ptr<TitleCard> title_;
  std::unique_ptr<PlayOverlay> overlay_;
  std::unique_ptr<NoticeCard> noticeCard_;
  std::vector<std::string> fatal_;  // the data the game cannot run without is broken
  std::size_t reportedBuildProblems_ = 0;
  std::string shownFailure_;
  std::uint64_t failureSince_ = 0;
  // The devices go last: every engine's input proxy points at them. engine_ runs only in level mode.
  std::unique_ptr<engine::InputService> devices_;
  std::uint64_t inputFrames_ = 0;
  engine::Engine engine_;
  std::unique_ptr<LevelPlay> play_;
  std::unique_ptr<MainSceneView> mainView_;
  sdl::FramePacer pacer_{60};
  std::unique_ptr<WindowDisplay> windowDisplay_;
  std::unique_ptr<SplashScreen> splash_;
  std::unique_ptr<MainScene> mainScene_;
  ReloadRequest loader_;
  bool reloadPending_ = false;
  bool traceStates_ = std::getenv("DUNGEON_TRACE_STATES") != nullptr;
  std::string lastState_;
  bool levelMode_ = false;
  sdl::SdlInput* sdlInput_ = nullptr;  // null while a script drives the input
  std::vector<sdl::FrontEndCommand> commands_;
  std::size_t nextCommand_ = 0;
  LevelList levels_;
  int levelIndex_ = -1;
  Mode mode_ = Mode::Title;
  std::string notice_;
  std::string levelFailure_;  // why the level last started could not be played
  engine::EventToken wholePixelsToken_ = 0;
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
  PlatformManager::SetDefault(BuildPlatform());
  FrontEnd frontEnd(options);
  return frontEnd.Run();
}

}  // namespace dungeon_app
