#pragma once
// Draws the live particles of every active particle system as small squares, through the same camera
// mapping as the scene's sprites, blended in their current colour. Drawn over the scene.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/sdl/CameraView.h"
#include "platform/sdl/CanvasDamage.h"
#include "platform/sdl/ComponentKind.h"
#include "platform/sdl/ScreenLayout.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace sdl {

class ParticleRenderer {
 public:
  ParticleRenderer(SDL_Renderer* renderer, PixelSize canvas) : renderer_(renderer), canvas_(canvas) {}

  // only: just the systems under that object; except: all but those under it.
  void Draw(const engine::Scene& scene, const CameraView& camera, const engine::GameObject* only = nullptr,
            const engine::GameObject* except = nullptr);

  std::size_t lastDrawnParticles() const { return drawn_; }
  // What Draw with the same arguments would draw, as a signature (equal signatures, equal pictures).
  std::uint64_t Signature(const engine::Scene& scene, const CameraView& camera, const engine::GameObject* only = nullptr,
                          const engine::GameObject* except = nullptr);

 // Where the squares land on the canvas is noted there; null: nowhere.
  void SetDamage(CanvasDamage* damage) { damage_ = damage; }

 private:
  CanvasDamage* damage_ = nullptr;
  SDL_Renderer* renderer_;
  PixelSize canvas_;
  std::size_t drawn_ = 0;
  template <class F>
  void ForEachSquare(const engine::Scene& scene, const CameraView& camera, const engine::GameObject* only,
                     const engine::GameObject* except, F&& f);
  ComponentKind<engine::ParticleSystem> kind_;
};

}  // namespace sdl
