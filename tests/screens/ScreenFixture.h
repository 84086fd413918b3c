/*
 * Gives each test a new engine, loads the layout into its scene, connects the engine's
 * localization to LocalizationManager and offers access to the nodes by name. A derived fixture
 * calls this SetUp before it adds components that need the view. TearDown detaches
 * LocalizationManager while the engine still exists, since the members are destroyed only
 * afterwards.
 */
#pragma once
// An engine with the in-game screen's layout loaded, as the main scene has it.
#include <gtest/gtest.h>

#include <string>

#include "localization/LocalizationManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Localization.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UILayout.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/UIWidgets.h"

struct ScreenFixture : testing::Test {
  engine::Engine engine;
  engine::GameObject& main = engine.scene().CreateGameObject("Main");
  engine::UIView* view = nullptr;

  void SetUp() override {
    const auto result = engine::LoadUILayoutFile(engine.scene(), std::string(GAME_ASSETS_DIR) + "/ui/in_game.json");
    // Each layout error is a failure that doesn't stop the setup, so all of them are listed; a
    // missing view is fatal and keeps the test body from running.
    for (const auto& e : result.errors) ADD_FAILURE() << e;
    view = engine.ui().FindView("Game", "InGame");
    ASSERT_NE(view, nullptr);
    LocalizationManager::Use(engine.localization());
  }
  void TearDown() override { LocalizationManager::Detach(); }

  // "Name" anywhere in the view, or "Name/Child" for a direct child of it.
  engine::GameObject& Node(const std::string& path) {
    const auto slash = path.find('/');
    // Without a slash the position is npos, and substr then returns the whole path, so a plain
    // name needs no case of its own.
    engine::GameObject* go = view->Find(path.substr(0, slash));
    if (go && slash != std::string::npos) go = go->FindChild(path.substr(slash + 1));
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  engine::CanvasGroup& Group(const std::string& path) { return *Node(path).GetComponent<engine::CanvasGroup>(); }
  engine::Button& Button(const std::string& path) { return *Node(path).GetComponent<engine::Button>(); }
  engine::Image& Image(const std::string& path) { return *Node(path).GetComponent<engine::Image>(); }
};
