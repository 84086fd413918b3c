/*
 * Registers one manager per thread and caches the screens by slot, so a layout switch is a walk
 * over a fixed table. The scene is scanned on first use; a screen added afterwards is missed until
 * Init runs again.
 */
#include "screens/GameUILayoutManager.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {
thread_local GameUILayoutManager* registered = nullptr;
}  // namespace

GameUILayoutManager* GameUILayoutManager::Instance(engine::Scene* scene) {
  if (!registered && scene) registered = scene->FindObjectOfType<GameUILayoutManager>();
  if (registered && !registered->initialized_) registered->Init();
  return registered;
}

void GameUILayoutManager::Awake() {
  if (!registered) registered = this;
}

void GameUILayoutManager::OnDestroy() {
  // Only the registered manager clears the pointer, so destroying a second one leaves the first
  // reachable.
  if (registered == this) registered = nullptr;
}

void GameUILayoutManager::Init() {
  initialized_ = true;
  screens.fill(nullptr);
  for (const auto& object : scene().objects()) {
    if (object->IsDestroyed()) continue;
    for (const auto& c : object->components()) {
      // GamepadLayoutScreen is not a Component, so this cast across the object's bases is what
      // recognises a screen.
      auto* screen = dynamic_cast<GamepadLayoutScreen*>(c.get());
      if (!screen || c->IsDestroyed()) continue;
      const int slot = static_cast<int>(screen->LayoutSlot());
      // The first of a kind wins, as a lookup by type would find it.
      if (slot >= 0 && slot < kLayoutScreenCount && !screens[slot]) screens[slot] = screen;
    }
  }
}

void GameUILayoutManager::SwitchLayoutToGamepad(bool toGamepad) {
  if (!initialized_) Init();
  for (GamepadLayoutScreen* screen : screens) {
    if (screen) screen->SwitchToGamepadLayout(toGamepad);
  }
}
