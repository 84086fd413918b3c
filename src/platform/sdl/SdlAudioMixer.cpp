/*
 * Makes the headless mixer's bookkeeping audible through SDL_mixer. The base class decides which
 * voices and music play and how loud; each public call goes to it first, and Sync then brings the
 * SDL channels into line. The lowest channels are music slots, two of which swap roles in a
 * cross-fade, and the rest carry sound effects. Sounds are synthesized while loading, music clips
 * when first played. After mixing, the samples pass through the output stage in SDL's callback.
 */
#include "platform/sdl/SdlAudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/engine/MessageCap.h"
#include "platform/engine/TextFile.h"
#include "platform/sdl/SynthText.h"

namespace sdl {
namespace {

// The file's text, or false with the reason in messages.
bool ReadFile(const std::string& path, std::string& out, std::vector<std::string>& messages, const char* without) {
  engine::TextFile file = engine::ReadTextFile(path, engine::kMaxDataFileBytes);
  if (!file.ok()) {
    messages.push_back(file.message + "; the game runs without " + without);
    return false;
  }
  out = std::move(file.text);
  return true;
}

// The WAV bytes only need to last for this call, because the loader decodes them into the chunk's
// own buffer. The 1 has it close rw as well. Null on failure.
Mix_Chunk* ChunkFromSamples(const std::vector<float>& samples) {
  const std::vector<std::uint8_t> wav = EncodeWav(samples);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

}  // namespace

int MixerVolume(float volume, float busDb, float masterDb) {
  const float gain = volume * engine::DecibelsToGain(busDb) * engine::DecibelsToGain(masterDb);
  // Written this way round so that NaN is silent too, as well as zero and negative gains.
  if (!(gain > 0)) return 0;
  // SDL's scale ends at 128, so a total gain of 0.5 gives 64 and anything above 1 is held at 128.
  return static_cast<int>(std::lround(std::min(1.0f, gain) * MIX_MAX_VOLUME));
}

std::unique_ptr<engine::AudioMixer> SdlAudioMixer::Create(const std::string& audioDir,
                                                          std::vector<std::string>& messages) {
  // The dummy driver accepts everything and plays nothing: the headless mixer is the honest choice.
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && std::strcmp(driver, "dummy") == 0) {
    return std::make_unique<engine::HeadlessAudioMixer>();
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<engine::HeadlessAudioMixer>();
  // The mix runs at the synthesizer's own rate, in mono as every sound is: the clips are then kept as they
  // are made, where a 44.1 kHz stereo mix would hold each one four times over (tens of megabytes of music).
  if (Mix_OpenAudio(kSynthRate, AUDIO_S16SYS, 1, 512) != 0) {
    // Balances the init above, since the headless mixer doesn't use SDL audio.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<engine::HeadlessAudioMixer>();
  }
  std::unique_ptr<SdlAudioMixer> mixer(new SdlAudioMixer());
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&mixer->sampleRate_, &format, &channels);
  // PostMix reads the stream as signed 16-bit samples, so it is hooked up for that format alone.
  // The output stage is made first because the callback can run as soon as it is set. The raw
  // pointer stays valid when the unique_ptr is returned.
  if (format == AUDIO_S16SYS) {
    mixer->output_ = std::make_unique<OutputStage>(mixer->sampleRate_);
    Mix_SetPostMix(&SdlAudioMixer::PostMix, mixer.get());
  }
  Mix_AllocateChannels(kChannels);
  // Reserved channels are passed over when a sound asks for any free channel, so effects can't
  // take a music slot. The channels have to be allocated before they can be reserved.
  Mix_ReserveChannels(kMusicChannels);
  mixer->LoadSounds(audioDir + "/sounds.synth", messages);
  mixer->LoadMusic(audioDir + "/music.notes", messages);
  return mixer;
}

// -1 marks a channel with no sound group.
SdlAudioMixer::SdlAudioMixer() : HeadlessAudioMixer(false) { channelGroup_.fill(-1); }

// The callback is removed first because it uses this object from the audio thread. Channels are
// halted before their chunks are freed, and the device closes last.
SdlAudioMixer::~SdlAudioMixer() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& g : groups_) {
    for (Mix_Chunk* c : g.variations) Mix_FreeChunk(c);
  }
  for (auto& c : clips_) {
    if (c.chunk) Mix_FreeChunk(c.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::LoadSounds(const std::string& path, std::vector<std::string>& messages) {
  std::string text;
  if (!ReadFile(path, text, messages, "sound effects")) return;
  SoundFile file = ParseSoundFile(text, path);
  engine::CapMessages(file.errors, 0, path);
  messages.insert(messages.end(), file.errors.begin(), file.errors.end());
  for (const SoundDef& def : file.sounds) {
    Group g;
    g.name = def.name;
    g.loop = def.loop;
    // The base class gets one length per group, that of its longest variation: 0.4 and 0.6 seconds
    // give 0.6.
    double longest = 0;
    for (int v = 0; v < def.variations; ++v) {
      const std::vector<float> samples = RenderSound(def, v);
      longest = std::max(longest, static_cast<double>(samples.size()) / kSynthRate);
      if (Mix_Chunk* c = ChunkFromSamples(samples)) g.variations.push_back(c);
    }
    // StartVoice takes a remainder by the number of variations, so an empty group must not get in.
    if (g.variations.empty()) continue;
    DefineSoundGroup(g.name, {g.loop, longest});
    groups_.push_back(std::move(g));
  }
}

void SdlAudioMixer::LoadMusic(const std::string& path, std::vector<std::string>& messages) {
  std::string text;
  if (!ReadFile(path, text, messages, "music")) return;
  MusicFile file = ParseMusicFile(text, path);
  engine::CapMessages(file.errors, 0, path);
  messages.insert(messages.end(), file.errors.begin(), file.errors.end());
  for (MusicDef& def : file.clips) {
    // Uses the name before the definition is moved away. The null chunk means not rendered yet;
    // StartClip fills it in.
    DefineMusicClip(def.name);
    clips_.push_back({std::move(def), nullptr});
  }
}

// Runs on SDL's audio thread. The length comes in bytes, so 1024 bytes are 512 samples.
void SdlAudioMixer::PostMix(void* self, Uint8* stream, int bytes) {
  auto* mixer = static_cast<SdlAudioMixer*>(self);
  if (!mixer->output_ || bytes <= 0) return;
  mixer->output_->Process(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

// Picks a variation with a xorshift step, which never turns a nonzero state into zero. With three
// variations, drawing 2 right after 2 wraps to 0.
void SdlAudioMixer::StartVoice(std::string_view group) {
  auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == group; });
  if (it == groups_.end()) return;
  const int n = static_cast<int>(it->variations.size());
  pick_ ^= pick_ << 13;
  pick_ ^= pick_ >> 17;
  pick_ ^= pick_ << 5;
  int v = static_cast<int>(pick_ % static_cast<std::uint32_t>(n));
  if (n > 1 && v == it->last) v = (v + 1) % n;  // never the same variation twice in a row
  it->last = v;
  const int ch = Mix_PlayChannel(-1, it->variations[static_cast<std::size_t>(v)], it->loop ? -1 : 0);
  // SDL returns -1 when no channel is free, and then nothing is recorded. Otherwise the group's
  // index lets Sync find the voice's volume.
  if (ch >= kMusicChannels && ch < kChannels) channelGroup_[static_cast<std::size_t>(ch)] = static_cast<int>(it - groups_.begin());
}

// The first play of a clip renders it, and the chunk is kept until the mixer is destroyed. An
// unknown name leaves the slot halted and empty.
void SdlAudioMixer::StartClip(int slot, const std::string& clip) {
  HaltSlot(slot);
  auto it = std::find_if(clips_.begin(), clips_.end(), [&](const Clip& c) { return c.def.name == clip; });
  if (it == clips_.end()) return;
  if (!it->chunk) it->chunk = ChunkFromSamples(RenderMusic(it->def));
  if (!it->chunk) return;
  // Silent until Sync sets the real level; otherwise the clip could start at the volume the slot
  // had before.
  Mix_Volume(slot, 0);
  if (Mix_PlayChannel(slot, it->chunk, -1) == slot) slotClip_[static_cast<std::size_t>(slot)] = clip;
}

void SdlAudioMixer::HaltSlot(int slot) {
  Mix_HaltChannel(slot);
  slotClip_[static_cast<std::size_t>(slot)].clear();
}

// Compares the base class's state with the channels and corrects the differences, effects first
// and then music. It can be called at any time, since music restarts only when the start counter
// has moved.
void SdlAudioMixer::Sync() {
  const float master = GetBusVolumeDb(engine::kMasterBus);
  const float sfx = GetBusVolumeDb(engine::kSfxBus);
  const float music = GetBusVolumeDb(engine::kMusicBus);
  for (int ch = kMusicChannels; ch < kChannels; ++ch) {
    int& g = channelGroup_[static_cast<std::size_t>(ch)];
    if (g < 0) continue;
    const std::string& name = groups_[static_cast<std::size_t>(g)].name;
    // Frees the channel when the sample has run out or the base class no longer counts a voice of
    // that group.
    if (!Mix_Playing(ch) || VoiceCount(name) == 0) {
      Mix_HaltChannel(ch);
      g = -1;
      continue;
    }
    Mix_Volume(ch, MixerVolume(VoiceVolume(name), sfx, master));
  }

  // A new start with an outgoing clip swaps the slots, so the old music keeps playing while the
  // other slot starts the new one. Without an outgoing clip the incoming slot is simply reloaded
  // and the other one silenced.
  if (MusicStarts() != seenStarts_) {
    seenStarts_ = MusicStarts();
    if (!OutgoingMusic().empty()) {
      incoming_ = 1 - incoming_;  // the playing slot carries on as the outgoing clip
    } else {
      HaltSlot(1 - incoming_);
    }
    StartClip(incoming_, CurrentMusic());
  }
  if (CurrentMusic().empty()) {
    HaltSlot(0);
    HaltSlot(1);
  }
  const int outgoing = 1 - incoming_;
  // The base class has dropped the outgoing clip, so the fade is over and its slot can stop.
  if (OutgoingMusic().empty() && !slotClip_[static_cast<std::size_t>(outgoing)].empty()) HaltSlot(outgoing);
  const bool crossing = !OutgoingMusic().empty() && crossTotal_ > 0;
  // A linear fade: 0.5 seconds into 2 gives t = 0.25, so the new clip plays at a quarter of the
  // music volume and the old one at three quarters.
  const float t = crossing ? static_cast<float>(std::clamp(crossElapsed_ / crossTotal_, 0.0, 1.0)) : 1.0f;
  Mix_Volume(incoming_, MixerVolume(MusicVolume() * t, music, master));
  if (crossing) Mix_Volume(outgoing, MixerVolume(MusicVolume() * (1.0f - t), music, master));
}

void SdlAudioMixer::PlaySound(std::string_view group, float volume, float pitch) {
  const int before = VoiceCount(group);
  HeadlessAudioMixer::PlaySound(group, volume, pitch);
  // A voice is started only if the base class accepted the sound, seen by its count going up.
  if (VoiceCount(group) > before) StartVoice(group);
  Sync();
}

void SdlAudioMixer::StopSound(std::string_view group, float fadeOutSeconds) {
  HeadlessAudioMixer::StopSound(group, fadeOutSeconds);
  Sync();
}

void SdlAudioMixer::StopAllSounds(float fadeOutSeconds) {
  HeadlessAudioMixer::StopAllSounds(fadeOutSeconds);
  Sync();
}

void SdlAudioMixer::PlayMusic(std::string_view clip, float fadeInSeconds) {
  HeadlessAudioMixer::PlayMusic(clip, fadeInSeconds);
  Sync();
}

void SdlAudioMixer::CrossFadeMusic(std::string_view clip, float seconds) {
  const int before = MusicStarts();
  HeadlessAudioMixer::CrossFadeMusic(clip, seconds);
  // The fade clock restarts only if a new clip really started; otherwise a running fade would jump
  // back to its beginning. It is set before Sync, which reads it.
  if (MusicStarts() != before) {
    crossTotal_ = seconds;
    crossElapsed_ = 0;
  }
  Sync();
}

void SdlAudioMixer::StopMusic(float fadeOutSeconds) {
  HeadlessAudioMixer::StopMusic(fadeOutSeconds);
  Sync();
}

void SdlAudioMixer::FadeMusicVolume(float target, float seconds) {
  HeadlessAudioMixer::FadeMusicVolume(target, seconds);
  Sync();
}

void SdlAudioMixer::SetMusicVolume(float volume) {
  HeadlessAudioMixer::SetMusicVolume(volume);
  Sync();
}

void SdlAudioMixer::SetBusVolumeDb(std::string_view bus, float db) {
  HeadlessAudioMixer::SetBusVolumeDb(bus, db);
  Sync();
}

// The base class moves on first, then the fade clock, so Sync sees both at the same moment.
void SdlAudioMixer::Advance(double realSeconds) {
  HeadlessAudioMixer::Advance(realSeconds);
  if (realSeconds > 0) crossElapsed_ += realSeconds;
  Sync();
  // The call record is for tests of the headless mixer; on a device it would only grow.
  Calls().Clear();
}

}  // namespace sdl
