/*
 * Converts slider values to decibels and decibels to amplitude; chained, they square the slider:
 * 0.5 gives about -12 dB, then a gain of 0.25.
 */
#include "platform/engine/AudioMixer.h"

#include <cmath>

namespace engine {

float LinearToDecibels(float linear, float minDb) {
  if (!(linear > 0)) return minDb;  // also catches NaN
  const double db = 40.0 * std::log10(static_cast<double>(linear));
  return db < minDb ? minDb : static_cast<float>(db);
}

float DecibelsToGain(float db, float minDb) {
  if (!(db > minDb)) return 0.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(db) / 20.0));
}

}  // namespace engine
