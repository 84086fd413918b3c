/*
 * Runs one headless session at a time and lets a test drive it by presses, frames or written
 * action strings. Open builds the session and loads a level, and must come first, because the
 * other helpers go through the session pointer. While the flow is being built, a registered
 * factory hands over the in-game action and keeps a plain pointer to it for the tests.
 */
#pragma once
// Real-time sessions driven frame by frame, for the timing rules of the turn loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/InputButtonName.h"
#include "flow/InGameStateAction.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/StateActionRegistry.h"
#include "platform/engine/StateMachine.h"
#include "play/GameManager.h"
#include "play/HeadlessSession.h"
#include "play/HistoryManager.h"

class FlowTest : public ::testing::Test {
 protected:
  // The in-game state's action, caught as the flow creates it.
  InGameStateAction* inGame = nullptr;

  void Open(const std::string& level, bool realtime = true, Platform platform = Platform::STANDALONE) {
    HeadlessSession::Options options;
    options.realtime = realtime;
    options.platform = platform;
    options.configureRegistry = [this](engine::StateActionRegistry& r) {
      r.Register("InGameStateAction", [this] {
        auto a = std::make_unique<InGameStateAction>();
        // The flow takes ownership through the returned pointer, so inGame is valid only as long
        // as the session that created it.
        inGame = a.get();
        return a;
      });
    };
    session.reset();  // one session at a time
    // Cleared so that the check at the end proves that the new session created an action, not that
    // an old pointer was left over.
    inGame = nullptr;
    session = std::make_unique<HeadlessSession>(options);
    ASSERT_TRUE(session->LoadLevel(std::string(TEST_DATA_DIR) + "/levels/" + level + ".txt"));
    ASSERT_NE(inGame, nullptr);
  }

  void Press(const std::string& action, float axis = 1.0f) { session->input().Press(action, axis); }
  void Frames(int n) { session->engine().RunFrames(n); }
  void Play(const std::string& actions) {
    std::string why;
    ASSERT_TRUE(session->PlayActions(actions, why)) << why;
  }
  bool Rest() { return session->WaitForRest(); }
  const std::string& State() const { return session->flow().ActiveStateName(); }
  GameManager& gm() { return session->gameManager(); }
  const std::string& Record() { return session->history().actionRecorder; }
  float Now() { return static_cast<float>(session->engine().clock().UnscaledTime()); }

  std::unique_ptr<HeadlessSession> session;
};
