/*
 * Checks that the call log holds a bounded window of the newest calls while its counts cover every
 * call since the last Clear, first on a bare log and then through a mixer that plays sounds for a
 * long run.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/HeadlessAudioMixer.h"
#include "platform/engine/ServiceCall.h"

using engine::CallLog;

// A headless service may take millions of calls in a solver's search: the log keeps the latest ones
// and counts them all, in bounded memory.
TEST(CallLog, KeepsTheLatestCallsInOrderAndCountsEveryOne) {
  CallLog log;
  // Several times the capacity plus a remainder, so old entries are dropped repeatedly and the end
  // does not fall on a multiple of it.
  const std::size_t total = CallLog::kKept * 3 + 7;
  // Each value is the call's own index, which lets the loop below spot a gap or a swap. Odd
  // indices are PlaySound, hence total / 2 rounded down.
  for (std::size_t i = 0; i < total; ++i) log.Add(i % 2 ? "PlaySound" : "StopSound", "g" + std::to_string(i), {}, double(i));
  EXPECT_EQ(log.Total(), total);
  EXPECT_EQ(log.Count("PlaySound") + log.Count("StopSound"), total);
  EXPECT_EQ(log.Count("PlaySound"), total / 2);
  ASSERT_EQ(log.Calls().size(), CallLog::kKept);
  EXPECT_EQ(log.Calls().front().value, double(total - CallLog::kKept));
  EXPECT_EQ(log.Calls().back().value, double(total - 1));
  double expected = double(total - CallLog::kKept);
  for (const engine::ServiceCall& c : log.Calls()) {
    ASSERT_EQ(c.value, expected);
    EXPECT_EQ(c.name, "g" + std::to_string(std::size_t(expected)));
    ++expected;
  }

  log.Clear();
  EXPECT_TRUE(log.Calls().empty());
  EXPECT_EQ(log.Count("PlaySound"), 0u);
  log.Add("PlayMusic", "Map");
  ASSERT_EQ(log.Calls().size(), 1u);
  EXPECT_EQ(log.Calls()[0], (engine::ServiceCall{"PlayMusic", "Map", "", 0, 0}));
}

TEST(CallLog, AMixerPlayingForeverKeepsABoundedRecord) {
  engine::HeadlessAudioMixer mixer;
  for (int i = 0; i < 100000; ++i) {
    mixer.PlaySound("Footsteps");
    mixer.Advance(1.0);  // the one-shot voice ends
  }
  EXPECT_EQ(mixer.Calls().Count("PlaySound"), 100000u);
  EXPECT_EQ(mixer.Calls().Calls().size(), CallLog::kKept);
  EXPECT_EQ(mixer.VoiceCount("Footsteps"), 0);
}
