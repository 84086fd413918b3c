/*
 * Each Wait call ends one frame: it holds until the stored deadline, moves the deadline on by one
 * period and returns the time since the last call. Deadlines build on one another, so small delays
 * do not add up.
 */
#include "platform/sdl/FramePacer.h"

#include <SDL.h>

namespace sdl {

FramePacer::FramePacer(int targetFps) : frequency_(SDL_GetPerformanceFrequency()) {
  SetTargetFrameRate(targetFps);
  last_ = SDL_GetPerformanceCounter();
  // The first Wait finds this deadline already reached and returns without waiting.
  deadline_ = last_;
}

void FramePacer::SetTargetFrameRate(int fps) { fps_ = fps > 0 ? fps : 0; }

std::uint64_t FramePacer::NextDeadline(std::uint64_t deadline, std::uint64_t now, std::uint64_t period) {
  const std::uint64_t next = deadline + period;
  return next > now ? next : now + period;  // more than a frame late: start the beat again from now
}

double FramePacer::Wait() {
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (fps_ > 0) {
    const std::uint64_t period = frequency_ / static_cast<std::uint64_t>(fps_);
    if (now < deadline_) {
      const std::uint64_t ms = (deadline_ - now) * 1000 / frequency_;
      // SDL_Delay may sleep too long, so the last millisecond or so is left to the loop below.
      if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
      while ((now = SDL_GetPerformanceCounter()) < deadline_) {
      }
    }
    deadline_ = NextDeadline(deadline_, now, period);
  }
  const double dt = static_cast<double>(now - last_) / static_cast<double>(frequency_);
  last_ = now;
  return dt;
}

}  // namespace sdl
