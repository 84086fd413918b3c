/*
 * Turns each live particle into a canvas square with a byte colour and either paints it or folds
 * it into a hash. One template walk chooses the systems, skips what can't be seen and hands each
 * remaining square to a callback. Draw and Signature both go through that walk, so the signature
 * covers the squares and colours that Draw would paint, in the same order.
 */
#include "platform/sdl/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/sdl/FrameHash.h"
#include "platform/sdl/SpriteLibrary.h"

namespace sdl {
namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Halves go up on both sides of zero (1.5 gives 2, -1.5 gives -1), so squares don't shift unevenly
// at the canvas edge.
int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
}  // namespace

namespace {
// Climbs the parent chain; the object itself counts as under root.
bool Under(const engine::GameObject& object, const engine::GameObject* root) {
  for (const engine::GameObject* o = &object; o; o = o->transform().parent()) {
    if (o == root) return true;
  }
  return false;
}
}  // namespace

template <class F>
void ParticleRenderer::ForEachSquare(const engine::Scene& scene, const CameraView& camera, const engine::GameObject* only,
                                     const engine::GameObject* except, F&& f) {
  // Sizes are sprite pixels, scaled with the camera like the sprites are.
  const float pixelScale = camera.PixelsPerUnit(canvas_) / static_cast<float>(SpriteLibrary::kPixelsPerUnit);
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy() || object->IsDestroyed()) continue;
    for (const auto& component : object->components()) {
      const auto* system = kind_.Cast(component.get());
      if (!system || !system->IsActiveAndEnabled() || system->AliveCount() == 0) continue;
      // The answer depends on the object alone, so its remaining components are skipped too.
      // Children are judged when the scene's list reaches them.
      if ((only && !Under(*object, only)) || (except && Under(*object, except))) break;
      for (const engine::Particle& p : system->particles()) {
        const engine::Color c = system->ColorOf(p);
        const Uint8 a = ToByte(c.a);
        if (a == 0) continue;
        // Tiny particles keep one pixel: size 1 at a scale of 0.3 rounds to 0 and is raised to 1.
        const int side = std::max(1, Round(p.size * pixelScale));
        const engine::Vec2 at = camera.WorldToCanvas(p.position, canvas_);
        const SDL_Rect r{Round(at.x - side * 0.5f), Round(at.y - side * 0.5f), side, side};
        if (r.x >= canvas_.width || r.y >= canvas_.height || r.x + side <= 0 || r.y + side <= 0) continue;
        f(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), a);
      }
    }
  }
}

void ParticleRenderer::Draw(const engine::Scene& scene, const CameraView& camera, const engine::GameObject* only,
                            const engine::GameObject* except) {
  drawn_ = 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ForEachSquare(scene, camera, only, except, [&](const SDL_Rect& r, Uint8 red, Uint8 green, Uint8 blue, Uint8 a) {
    SDL_SetRenderDrawColor(renderer_, red, green, blue, a);
    SDL_RenderFillRect(renderer_, &r);
    // Noted so that the scene renderer can put the background back here next frame.
    if (damage_) damage_->Add(r);
    ++drawn_;
  });
}

std::uint64_t ParticleRenderer::Signature(const engine::Scene& scene, const CameraView& camera,
                                          const engine::GameObject* only, const engine::GameObject* except) {
  FrameHash h;
  ForEachSquare(scene, camera, only, except, [&](const SDL_Rect& r, Uint8 red, Uint8 green, Uint8 blue, Uint8 a) {
    h.Add(r.x, r.y);
    h.Add(r.w, (red << 24) | (green << 16) | (blue << 8) | a);
  });
  return h.value();
}

}  // namespace sdl
