#pragma once
// A small level map scene for the map camera and the crown hint: a catalogue of 20 rows (slot i at
// ((i % 6 - 2.5) * 4, -(i / 6) * 4)) with the 15 secret levels one per row from row 1, the map's manager
// over it, the audio manager on a headless mixer, the platform flags and the save store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/GameAudioManager.h"
#include "core/PlatformManager.h"
#include "levelmap/LevelMapData.h"
#include "levelmap/LevelMapManager.h"
#include "levelmap/LevelMapScriptableObject.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessAudioMixer.h"
#include "platform/engine/Scene.h"

class MapSceneTest : public ::testing::Test {
 protected:
  static constexpr int kRows = 20;
  static constexpr int kSecrets = 15;
  // Secret index k stands in row k + 1, its column stepping along so no two share a column in a row.
  static constexpr int SecretSlot(int k) { return (k + 1) * kLevelMapColumns + k % kLevelMapColumns; }
  static engine::Vec3 SlotPoint(int slot) {
    return {(static_cast<float>(slot % kLevelMapColumns) - 2.5f) * 4.0f, -static_cast<float>(slot / kLevelMapColumns) * 4.0f, 0.0f};
  }

  MapSceneTest() {
    auto m = std::make_unique<engine::HeadlessAudioMixer>();
    mixer = m.get();
    engine.SetAudio(std::move(m));
    SaveDataManager::Use(engine.saveStore());

    engine::Scene& scene = engine.scene();
    engine::GameObject& main = scene.CreateGameObject("Main");
    platform = &main.AddComponent<PlatformManager>();
    platform->SetPlatform(Platform::STANDALONE);
    audio = &main.AddComponent<GameAudioManager>();

    engine::GameObject& mapObject = scene.CreateGameObject("LevelMap");
    mapObject.AddComponent<LevelMapData>().Use(Catalogue(), "");
    map = &mapObject.AddComponent<LevelMapManager>();
  }
  ~MapSceneTest() override { SaveDataManager::Detach(); }

  static LevelMapScriptableObject Catalogue() {
    LevelMapScriptableObject c;
    c.list.resize(kRows * kLevelMapColumns);
    for (int k = 0; k < kSecrets; ++k) {
      Level& l = c.list[static_cast<std::size_t>(SecretSlot(k))];
      l.occupy = true;
      l.type = LevelType::Secret;
      l.levelName = "S" + std::to_string(k + 1);
      l.originalIndex = k;
      l.isShow = true;
    }
    return c;
  }

  void Frames(int n) { engine.RunFrames(n); }
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  engine::Engine engine;
  engine::HeadlessAudioMixer* mixer = nullptr;
  PlatformManager* platform = nullptr;
  GameAudioManager* audio = nullptr;
  LevelMapManager* map = nullptr;
};
