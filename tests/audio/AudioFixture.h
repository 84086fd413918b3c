#pragma once
// A scene holding only the audio manager over a headless mixer whose call log the tests read.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/GameAudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessAudioMixer.h"
#include "platform/engine/Scene.h"

// "Op name value value2" per recorded mixer call, for compact comparisons.
inline std::vector<std::string> FormatCalls(const engine::CallLog& log) {
  auto num = [](double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return std::string(buf);
  };
  std::vector<std::string> out;
  for (const auto& c : log.Calls()) {
    std::string line = c.op;
    if (!c.name.empty()) line += " " + c.name;
    out.push_back(line + " " + num(c.value) + " " + num(c.value2));
  }
  return out;
}

class AudioScene : public ::testing::Test {
 protected:
  AudioScene() {
    auto m = std::make_unique<engine::HeadlessAudioMixer>();
    mixer = m.get();
    engine.SetAudio(std::move(m));
    audio = &engine.scene().CreateGameObject("Main").AddComponent<GameAudioManager>();
  }

  std::vector<std::string> Calls() const { return FormatCalls(mixer->Calls()); }
  void Clear() { mixer->Calls().Clear(); }
  // Runs frames (1/60 s each) for the given real time.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  engine::Engine engine;
  engine::HeadlessAudioMixer* mixer = nullptr;
  GameAudioManager* audio = nullptr;
};
