#pragma once
// The whole main scene on the flow's catalogue fixture, with its save file in a fresh folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/InputButtonName.h"
#include "flow/MainScene.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/StateMachine.h"
#include "platform/engine/UIViews.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"

class MainFlowTest : public ::testing::Test {
 public:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("flow_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    scene.reset();
    std::filesystem::remove_all(folder);
  }

  // A new run of the game on the save folder; it waits on the title screen.
  void Launch(Platform platform = Platform::STANDALONE) {
    scene.reset();  // one main scene at a time
    MainScene::Options options;
    options.cataloguePath = cataloguePath;
    options.saveFolder = folder.string();
    options.platform = platform;
    options.realtime = realtime;
    options.logger = [this](std::string_view line) { log += std::string(line) + "\n"; };
    scene = std::make_unique<MainScene>(options);
    for (const auto& e : scene->errors()) ADD_FAILURE() << e;
    scene->flow().SetHistoryCapacity(64);
    ASSERT_TRUE(scene->RunUntilState("Cover", 100)) << State();
  }

  // Waits and tweens take their time (else each ends at the next step).
  bool realtime = false;
  std::string cataloguePath = std::string(TEST_DATA_DIR) + "/flow/flow_catalogue.json";

  const std::string& State() const { return scene->flow().ActiveStateName(); }
  GameManager& gm() { return scene->gameManager(); }
  engine::ScriptedInput& input() { return scene->input(); }

  // One press in the next frame, then frames until the flow rests in `expected`.
  bool PressTo(const std::string& action, const std::string& expected, float axis = 1.0f) {
    input().Press(action, axis);
    scene->engine().Frame();
    return scene->RunUntilState(expected);
  }
  // Through the opening dialogue: a press completes the page being typed, the next turns it; true
  // once the first level is up.
  bool ThroughDialogue() {
    for (int i = 0; i < 40 && State() == "Dialogue"; ++i) {
      input().Press(InputButtonName::Select);
      scene->engine().Frame();
    }
    return scene->RunUntilState("InGame");
  }
  bool ClickTo(const std::string& view, const std::string& button, const std::string& expected) {
    engine::UIView* v = scene->engine().ui().FindView("Game", view);
    engine::Button* b = v ? v->FindButton(button) : nullptr;
    if (!b) {
      ADD_FAILURE() << "no button " << view << "/" << button;
      return false;
    }
    b->Click();
    return scene->RunUntilState(expected);
  }
  bool Visible(const std::string& view) const { return scene->engine().ui().IsViewVisible("Game", view); }

  // The save file as it is on disk.
  nlohmann::json SaveFile() const {
    std::ifstream in(folder / "SaveFile.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }

  std::filesystem::path folder;
  std::unique_ptr<MainScene> scene;
  std::string log;
};
