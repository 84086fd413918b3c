/*
 * Simulates playback as plain numbers: calls add or change voices and music state, and Advance
 * alone makes time pass. Voices name their group by its index in groups_, which only grows, so an
 * index stays valid. The music volume fade and the cross-fade have separate timers and can run
 * together. Apart from bus volumes, calls are logged as given, before any check, so ignored calls
 * appear in the log too.
 */
#include "platform/engine/HeadlessAudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"

namespace engine {

namespace {

constexpr double kEps = Clock::kEpsilon;

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }  // NaN gives 0

}  // namespace

void HeadlessAudioMixer::DefineSoundGroup(std::string_view group, HeadlessSoundGroup settings) {
  // Written as a negated test so that NaN also becomes 0; such a sound ends at the next Advance
  // that moves time.
  if (!(settings.oneShotSeconds > 0)) settings.oneShotSeconds = 0;
  const int g = FindGroup(group);
  if (g >= 0) {
    // Voices already playing follow the new settings, because Advance looks them up each time.
    groups_[static_cast<std::size_t>(g)].settings = settings;
  } else {
    groups_.push_back({std::string(group), settings});
  }
}

void HeadlessAudioMixer::DefineMusicClip(std::string_view clip) {
  if (!clip.empty() && std::find(clips_.begin(), clips_.end(), clip) == clips_.end()) clips_.emplace_back(clip);
}

int HeadlessAudioMixer::FindGroup(std::string_view name) const {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool HeadlessAudioMixer::KnowsClip(std::string_view clip) const {
  if (clip.empty()) return false;
  return knowsEveryName_ || std::find(clips_.begin(), clips_.end(), clip) != clips_.end();
}

void HeadlessAudioMixer::PlaySound(std::string_view group, float volume, float pitch) {
  calls_.Add("PlaySound", group, {}, volume, pitch);
  if (group.empty()) return;
  int g = FindGroup(group);
  if (g < 0) {
    if (!knowsEveryName_) return;
    // An unknown name becomes a group with default settings, a one-shot of 0.5 s.
    groups_.push_back({std::string(group), {}});
    g = static_cast<int>(groups_.size()) - 1;
  }
  volume = Clamp01(volume);
  // Zero, negative, NaN and infinite pitches become 1. Pitch is only stored and does not shorten
  // the voice.
  if (!(pitch > 0) || !std::isfinite(pitch)) pitch = 1;
  // Playing a loop that already sounds updates its voice instead of adding one; one-shots stack
  // up.
  if (groups_[static_cast<std::size_t>(g)].settings.loop) {
    for (auto& v : voices_) {
      if (v.group == g) {
        v.volume = volume;
        v.pitch = pitch;
        v.fadeLeft = 0;  // a fading loop is picked up again
        return;
      }
    }
  }
  voices_.push_back({g, volume, pitch});
}

void HeadlessAudioMixer::FadeVoice(Voice& v, float seconds) {
  // With 0.2 s left, a request for 1 s changes nothing, while one for 0.1 s takes over.
  if (v.fadeLeft > 0 && v.fadeLeft <= seconds) return;  // a shorter fade is already running
  v.fadeTotal = seconds;
  v.fadeLeft = seconds;
}

void HeadlessAudioMixer::StopSound(std::string_view group, float fadeOutSeconds) {
  calls_.Add("StopSound", group, {}, fadeOutSeconds);
  const int g = FindGroup(group);
  if (g < 0) return;
  // Zero, negative and NaN times cut the sound at once.
  if (!(fadeOutSeconds > 0)) {
    std::erase_if(voices_, [g](const Voice& v) { return v.group == g; });
    return;
  }
  for (auto& v : voices_) {
    if (v.group == g) FadeVoice(v, fadeOutSeconds);
  }
}

void HeadlessAudioMixer::StopAllSounds(float fadeOutSeconds) {
  calls_.Add("StopAllSounds", {}, {}, fadeOutSeconds);
  if (!(fadeOutSeconds > 0)) {
    voices_.clear();
    return;
  }
  for (auto& v : voices_) FadeVoice(v, fadeOutSeconds);
}

bool HeadlessAudioMixer::IsSoundPlaying(std::string_view group) const { return VoiceCount(group) > 0; }

int HeadlessAudioMixer::VoiceCount(std::string_view group) const {
  const int g = FindGroup(group);
  // An unknown group gives -1, which no voice carries, so the count is 0.
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [g](const Voice& v) { return v.group == g; }));
}

float HeadlessAudioMixer::VoiceVolume(std::string_view group) const {
  const int g = FindGroup(group);
  float loudest = 0;
  for (const auto& v : voices_) {
    if (v.group != g) continue;
    // A voice at volume 0.8 with 0.5 s left of a 2 s fade counts as 0.8 * 0.25 = 0.2.
    const double fade = v.fadeLeft > 0 ? v.fadeLeft / v.fadeTotal : 1.0;
    loudest = std::max(loudest, static_cast<float>(v.volume * fade));
  }
  return loudest;
}

void HeadlessAudioMixer::StartMusicFade(float target, float seconds, bool stopAtEnd) {
  // Starts from the present volume, so replacing a running fade causes no jump. Callers pass
  // seconds above 0, which Advance relies on when it divides by the total.
  fade_ = {true, musicVolume_, Clamp01(target), seconds, 0, stopAtEnd};
}

void HeadlessAudioMixer::StopMusicNow() {
  // The volume is left alone: after a faded stop it stays at 0 until a call sets or fades it.
  currentMusic_.clear();
  outgoingMusic_.clear();
  fade_ = {};
}

void HeadlessAudioMixer::PlayMusic(std::string_view clip, float fadeInSeconds) {
  calls_.Add("PlayMusic", clip, {}, fadeInSeconds);
  if (!KnowsClip(clip)) return;
  currentMusic_ = clip;
  outgoingMusic_.clear();
  ++musicStarts_;
  // A fade that ends in a stop was meant for the previous clip; left running, it would silence the
  // new one.
  if (fade_.stopAtEnd) fade_ = {};
  if (fadeInSeconds > 0) StartMusicFade(1, fadeInSeconds, false);
}

void HeadlessAudioMixer::CrossFadeMusic(std::string_view clip, float seconds) {
  calls_.Add("CrossFadeMusic", clip, {}, seconds);
  if (!KnowsClip(clip) || clip == currentMusic_) return;
  if (fade_.stopAtEnd) fade_ = {};
  ++musicStarts_;
  if (!(seconds > 0)) {
    currentMusic_ = clip;
    outgoingMusic_.clear();
    return;
  }
  // A cross-fade already under way loses its outgoing clip, and the clip it was bringing in
  // becomes the outgoing one. If nothing was playing, the name is empty and Advance has no
  // cross-fade to time.
  outgoingMusic_ = currentMusic_;
  currentMusic_ = clip;
  crossFadeTotal_ = seconds;
  crossFadeElapsed_ = 0;
}

void HeadlessAudioMixer::StopMusic(float fadeOutSeconds) {
  calls_.Add("StopMusic", {}, {}, fadeOutSeconds);
  if (!IsMusicPlaying()) return;
  if (fadeOutSeconds > 0) {
    // The clip still counts as playing until the fade has run out.
    StartMusicFade(0, fadeOutSeconds, true);
  } else {
    StopMusicNow();
  }
}

void HeadlessAudioMixer::FadeMusicVolume(float target, float seconds) {
  calls_.Add("FadeMusicVolume", {}, {}, target, seconds);
  if (seconds > 0) {
    StartMusicFade(target, seconds, false);
  } else {
    // Without this, a running fade would overwrite the new volume at the next Advance.
    fade_ = {};
    musicVolume_ = Clamp01(target);
  }
}

void HeadlessAudioMixer::SetMusicVolume(float volume) {
  calls_.Add("SetMusicVolume", {}, {}, volume);
  fade_ = {};
  musicVolume_ = Clamp01(volume);
}

void HeadlessAudioMixer::SetBusVolumeDb(std::string_view bus, float db) {
  // NaN is tested first because clamp would let it through.
  db = std::isnan(db) ? kMinBusDb : std::clamp(db, kMinBusDb, kMaxBusDb);
  calls_.Add("SetBusVolumeDb", bus, {}, db);
  // The map's transparent comparison finds a string_view directly; a string is built only for a
  // new bus.
  auto it = busDb_.find(bus);
  if (it != busDb_.end()) {
    it->second = db;
  } else {
    busDb_.emplace(std::string(bus), db);
  }
}

float HeadlessAudioMixer::GetBusVolumeDb(std::string_view bus) const {
  auto it = busDb_.find(bus);
  return it == busDb_.end() ? 0.0f : it->second;
}

void HeadlessAudioMixer::Advance(double dt) {
  if (!(dt > 0)) return;
  std::erase_if(voices_, [&](Voice& v) {
    v.age += dt;
    // A fading voice ends with its fade, even if it is a one-shot whose time is already up.
    if (v.fadeLeft > 0) {
      v.fadeLeft -= dt;
      return v.fadeLeft <= kEps;
    }
    const auto& settings = groups_[static_cast<std::size_t>(v.group)].settings;
    // The tolerance absorbs rounding: 0.5 s in steps of 1/60 s is 30 steps, and a sum falling just
    // short would otherwise cost a 31st.
    return !settings.loop && v.age >= settings.oneShotSeconds - kEps;
  });
  if (fade_.active) {
    fade_.elapsed += dt;
    if (fade_.elapsed >= fade_.total - kEps) {
      musicVolume_ = fade_.to;
      // Copied first, because the reset on the next line clears it.
      const bool stop = fade_.stopAtEnd;
      fade_ = {};
      if (stop) StopMusicNow();
    } else {
      // From 1 to 0 over 2 s, the volume after 0.5 s is 1 - 0.25 = 0.75.
      musicVolume_ = static_cast<float>(fade_.from + (fade_.to - fade_.from) * (fade_.elapsed / fade_.total));
    }
  }
  if (!outgoingMusic_.empty()) {
    crossFadeElapsed_ += dt;
    if (crossFadeElapsed_ >= crossFadeTotal_ - kEps) outgoingMusic_.clear();
  }
}

}  // namespace engine
