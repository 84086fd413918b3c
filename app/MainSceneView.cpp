#include "MainSceneView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flow/MainScene.h"
#include "levelmap/CameraMovementController.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Localization.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ShownTexts.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/StateMachine.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIViews.h"
#include "platform/sdl/EffectRenderer.h"
#include "platform/sdl/FrameHash.h"
#include "platform/sdl/ParticleRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/UiRenderer.h"
#include "play/GameManager.h"
#include "screens/HintPanel.h"
#include "screens/UndoRestartHinter.h"

namespace dungeon_app {
namespace {
constexpr int kHudRoom = 44;  // the action count and level line above the room, the buttons below it
// On a canvas that is not wide the hint panels stack over and under the room instead of beside it (the
// tutorial hints under the level line above, the failed hint over the key hints below): the room keeps
// this far clear of them.
constexpr int kPanelGap = 2;
constexpr engine::Color kBackground{0.035f, 0.03f, 0.05f, 1};
// World sprites on this layer belong to the screen (touch effects) and are drawn over the screens.
const std::string kOverlayLayer = "UI";
// Views from this sort order up (the dialogue) are drawn over the wipe and the iris.
constexpr int kAboveEffects = 20;

// Where a level's sprites stand, as cell centres: every sprite, and those that are not wall.
struct Extent {
  float minX = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest();
  float minY = std::numeric_limits<float>::max();
  float maxY = std::numeric_limits<float>::lowest();
  bool Empty() const { return minX > maxX; }
  void Add(engine::Vec3 p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
};

void Bounds(const engine::GameObject& go, Extent& all, Extent& open) {
  if (const auto* r = go.GetComponent<engine::SpriteRenderer>()) {
    const engine::Vec3 p = go.transform().position();
    all.Add(p);
    if (r->sortingLayer != "Wall") open.Add(p);
  }
  for (const engine::GameObject* child : go.transform().children()) Bounds(*child, all, open);
}
}  // namespace

MainSceneView::MainSceneView(SDL_Renderer* renderer, sdl::SpriteLibrary& sprites, sdl::TextRenderer& text,
                             sdl::PixelSize canvas, Uint32 canvasFormat)
    : renderer_(renderer),
      text_(&text),
      canvas_(canvas),
      world_(std::make_unique<sdl::SceneRenderer>(renderer, sprites, canvas, canvasFormat)),
      overlay_(std::make_unique<sdl::SceneRenderer>(renderer, sprites, canvas, canvasFormat)),
      particles_(std::make_unique<sdl::ParticleRenderer>(renderer, canvas)),
      ui_(std::make_unique<sdl::UiRenderer>(renderer, sprites, text, canvas)),
      effects_(std::make_unique<sdl::EffectRenderer>(renderer, canvas)),
      map_(renderer, sprites, text, canvas, canvasFormat),
      damage_(canvas) {
  world_->SetBackground(kBackground);
  world_->SetLayerFilter({kOverlayLayer, kLevelMapSortingLayer}, false);
  overlay_->SetLayerFilter({kOverlayLayer}, true);
  overlay_->SetOverlay(true);
}

MainSceneView::~MainSceneView() = default;

void MainSceneView::Forget() {
  ui_->SetShownTexts(nullptr);
  shownTexts_.reset();
  shownFor_ = nullptr;
  framedLevel_ = nullptr;
  lastWasLevel_ = false;
}

// The level's middle at the canvas centre, at the largest whole zoom that leaves room for the screen's
// lines above and its buttons below. Where the canvas is too narrow for the whole room at a larger zoom
// (an upright window), that zoom is still taken if everything but the outer walls fits across with at
// least a quarter of a cell of those walls in view: the walls run off the sides instead of the room being
// small.
void MainSceneView::FrameLevel(const engine::GameObject& level) {
  Extent all;
  Extent open;
  Bounds(level, all, open);
  if (all.Empty()) all.Add({0, 0, 0});
  if (open.Empty()) open = all;
  levelCentre_ = {(all.minX + all.maxX) * 0.5f, (all.minY + all.maxY) * 0.5f};
  const int cellsWide = static_cast<int>(std::lround(all.maxX - all.minX)) + 1;
  const int cellsHigh = static_cast<int>(std::lround(all.maxY - all.minY)) + 1;
  const bool wide = HintPanel::BesideTheRoom({static_cast<float>(canvas_.width), static_cast<float>(canvas_.height)});
  const int top = wide ? kHudRoom : static_cast<int>(HintPanel::kTallTop + HintPanel::kTallHeight) + kPanelGap;
  const int bottom =
      wide ? kHudRoom : static_cast<int>(UndoRestartHinter::kTallBottom + UndoRestartHinter::kTallHeight) + kPanelGap;
  const sdl::PixelSize room{canvas_.width - 8, canvas_.height - top - bottom};
  zoom_ = std::clamp(sdl::IntegerScale({cellsWide * 16, cellsHigh * 16}, room), 1, kMaxZoom);
  // The span across that must be seen, in cells: the open cells and up to a quarter wall cell either side
  // (four of the wall's pixels, enough to read as its edge).
  constexpr float kWallShown = 0.25f;
  const float left = open.minX - 0.5f - std::min(kWallShown, open.minX - all.minX);
  const float right = open.maxX + 0.5f + std::min(kWallShown, all.maxX - open.maxX);
  for (int z = kMaxZoom; z > zoom_; --z) {
    if ((right - left) * 16.0f * z <= canvas_.width && cellsHigh * 16 * z <= room.height) {
      zoom_ = z;
      break;
    }
  }
  // Off-centre only as far as keeps that span in view.
  const float halfWidth = static_cast<float>(canvas_.width) / (2.0f * 16.0f * zoom_);
  if (right - left <= 2.0f * halfWidth) levelCentre_.x = std::clamp(levelCentre_.x, right - halfWidth, left + halfWidth);
  // The room's middle at the middle of the band between the screen's lines above and below it.
  levelCentre_.y -= static_cast<float>(bottom - top) * 0.5f / (16.0f * zoom_);
  levelCamera_ = sdl::CameraView::AtZoom(levelCentre_, zoom_, canvas_);
  framedLevel_ = &level;
}

void MainSceneView::Draw(MainScene& scene, float blackCover) {
  engine::Engine& e = scene.engine();
  GameManager& gm = scene.gameManager();
  const engine::GameObject* level = gm.CurrentLevelObject();
  const std::string& state = scene.State();
  if (&e.localization() != shownFor_) {
    Forget();
    shownTexts_ = std::make_unique<engine::ShownTexts>(e.localization());
    shownFor_ = &e.localization();
    ui_->SetShownTexts(shownTexts_.get());
  }

  sdl::CameraView camera{};
  // The screen's own camera: pixel-perfect at the main camera, as the touch effects place themselves.
  sdl::CameraView screen{};
  if (const engine::GameObject* main = gm.mainCamera.get()) {
    const engine::Vec3 p = main->transform().position();
    screen.position = {p.x, p.y};
  }
  unchanged_ = false;
  if (level) {
    // The world's picture covers the whole canvas: no clear first.
    if (level != framedLevel_) FrameLevel(*level);
    // The main camera only ever moves to shake; its offset rides on the framing.
    engine::Vec3 shake{};
    if (const engine::GameObject* main = gm.mainCamera.get()) shake = main->transform().position();
    camera = levelCamera_;
    camera.position = {levelCentre_.x + shake.x, levelCentre_.y + shake.y};
    lastCamera_ = camera;
    // Most frames of a level look like the one before (nothing moves while the hero stands): what would
    // be drawn is summed up first, and a frame that comes out the same leaves the canvas as it is.
    sdl::FrameHash h;
    h.Add(world_->Prepare(e.scene(), camera));
    h.Add(particles_->Signature(e.scene(), camera, nullptr, &scene.levelMap().gameObject()));
    h.Add(ui_->Signature(e.ui(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    const GlobalAssets& fx = gm.globalAssets;
    h.Add(fx.sceneTransitionMat.fill);
    h.Add(fx.sceneTransitionMat.degrees);
    h.Add(fx.focusMat.fill);
    if (const engine::GameObject* focus = gm.focusEffect.get()) {
      h.Add(focus->transform().position().x);
      h.Add(focus->transform().position().y);
    }
    h.Add(overlay_->Prepare(e.scene(), screen));
    h.Add(blackCover);
    if (skipUnchanged_ && lastWasLevel_ && h.value() == lastSignature_) {
      unchanged_ = true;
      return;
    }
    // The canvas holds the last frame of this level: only what was drawn over the room is put back.
    const bool putBackParts = lastWasLevel_ && !restoreWhole_;
    lastWasLevel_ = true;
    lastSignature_ = h.value();
    if (!putBackParts) damage_.Clear();
    NoteDamage(&damage_);
    world_->DrawPrepared(putBackParts ? &damage_ : nullptr);
    particles_->Draw(e.scene(), camera, nullptr, &scene.levelMap().gameObject());
  } else {
    NoteDamage(nullptr);
    lastWasLevel_ = false;
    framedLevel_ = nullptr;
    SDL_SetRenderDrawColor(renderer_, 9, 8, 13, 255);
    SDL_RenderClear(renderer_);
    if (e.ui().IsVisible("Game", "Cover")) DrawCover(scene);
    const bool mapView = e.ui().IsVisible("Game", "LevelMap");
    const bool onMap = mapView || state == "TransitCoverToLevelMap" || state == "LevelMapOptions" ||
                       state == "DungeonInfo" || state == "QuitGame" || state == "QuitGame 2" || state == "Credits";
    if (onMap) {
      // Under the map's own screen the cells show fully; behind the panels over it, as its tiles do.
      const LevelMapManager& map = scene.levelMap();
      map_.Draw(e.scene(), map, mapView ? 1.0f : std::max(map.roadTileMapCurrentAlpha, map.zoneFrameTileMapAlpha));
      // A drag moves the map as far as the finger moved on the picture.
      if (engine::GameObject* cam = e.scene().FindWithTag("LevelMapCamera")) {
        if (auto* controller = cam->GetComponent<CameraMovementController>()) {
          controller->ScreenDepth.canvasPixelsPerUnit = 16.0f * static_cast<float>(map_.zoom());
        }
      }
    }
  }
  // The wipe and the iris cover the world and the screens with it; only the dialogue, which is read while
  // the iris is closed, stays on top of them.
  ui_->Draw(e.ui(), std::numeric_limits<int>::min(), kAboveEffects);
  DrawEffects(scene, camera);
  ui_->Draw(e.ui(), kAboveEffects, std::numeric_limits<int>::max());
  if (level) {
    overlay_->DrawPrepared();
  } else {
    overlay_->Draw(e.scene(), screen);
  }
  text_->SetDamage(nullptr);  // shared with the other pictures of the window
  if (blackCover > 0.0f) {
    damage_.AddAll();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, static_cast<Uint8>(std::clamp(blackCover, 0.0f, 1.0f) * 255.0f));
    SDL_RenderFillRect(renderer_, nullptr);
  }
}

void MainSceneView::NoteDamage(sdl::CanvasDamage* damage) {
  world_->SetDamage(damage);
  overlay_->SetDamage(damage);
  particles_->SetDamage(damage);
  ui_->SetDamage(damage);
  text_->SetDamage(damage);
}

void MainSceneView::DrawCover(MainScene& scene) {
  // The monsters at twice their size where their row fits across, else at their own size.
  constexpr int kCoverRowUnits = 14;
  const int zoom = std::clamp(canvas_.width / (kCoverRowUnits * 16), 1, 2);
  const sdl::CameraView cover =
      sdl::CameraView::AtZoom({MainScene::kCoverCentreX, MainScene::kCoverCentreY - 1.0f}, zoom, canvas_);
  world_->Draw(scene.engine().scene(), cover);
}

void MainSceneView::DrawEffects(MainScene& scene, const sdl::CameraView& camera) {
  const GlobalAssets& fx = scene.gameManager().globalAssets;
  if (fx.sceneTransitionMat.fill > 0.0f || fx.focusMat.fill > 0.0f) damage_.AddAll();
  if (fx.sceneTransitionMat.fill > 0.0f) effects_->DrawWipe(fx.sceneTransitionMat.fill, fx.sceneTransitionMat.degrees);
  if (fx.focusMat.fill > 0.0f) {
    engine::Vec2 centre{canvas_.width * 0.5f, canvas_.height * 0.5f};
    if (const engine::GameObject* focus = scene.gameManager().focusEffect.get()) {
      const engine::Vec3 p = focus->transform().position();
      centre = camera.WorldToCanvas({p.x, p.y}, canvas_);
    }
    effects_->DrawIris(fx.focusMat.fill, static_cast<int>(std::lround(centre.x)), static_cast<int>(std::lround(centre.y)));
  }
}

void MainSceneView::DrawViewsAgain(MainScene& scene, int fromOrder, int toOrder) {
  damage_.AddAll();  // drawn outside a frame: the next one puts back the whole room
  ui_->Draw(scene.engine().ui(), fromOrder, toOrder);
}

sdl::PixelRect MainSceneView::CanvasRectOf(MainScene& scene, const engine::UIView& view, const engine::GameObject& node) const {
  const engine::RectTransform* rt = node.GetComponent<engine::RectTransform>();
  if (!rt) return {};
  const sdl::UiCanvasMapping m = ui_->MappingFor(view, scene.engine().ui());
  const engine::Rect r = rt->WorldRect();
  const int x0 = static_cast<int>(std::lround(m.offset.x + r.min.x * m.scale));
  const int y0 = static_cast<int>(std::lround(m.offset.y + r.min.y * m.scale));
  const int x1 = static_cast<int>(std::lround(m.offset.x + r.max().x * m.scale));
  const int y1 = static_cast<int>(std::lround(m.offset.y + r.max().y * m.scale));
  return {x0, y0, x1 - x0, y1 - y0};
}

float MainSceneView::CanvasScaleOf(MainScene& scene, const engine::UIView& view) const {
  return ui_->MappingFor(view, scene.engine().ui()).scale;
}

}  // namespace dungeon_app
