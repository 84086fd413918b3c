// The three volumes: linear values on the buses in decibels (factor 40), and their way to and from
// the save file.
#include <cmath>
#include <functional>

#include "AudioFixture.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/SaveStore.h"

namespace {

using Volumes = AudioScene;

// One input with its two results. They are kept apart because different stored values can share a
// bus level: 0.01 and 0 both come out at -80 dB.
struct VolumeCase {
  float linear;
  float stored;  // what the getter gives back
  float db;      // the bus as the mixer holds it
};

// The level is 40 * log10(linear): 0.5 gives 40 * -0.30103 = -12.0412 and 0.1 gives -40. The curve
// reaches -80 exactly at 0.01. Input is brought into the range 0 to 1 before it is stored, with
// NaN becoming 0, since its logarithm would be no usable level.
const VolumeCase kVolumeCases[] = {
    {1.0f, 1.0f, 0.0f},
    {0.5f, 0.5f, -12.0412f},
    {0.1f, 0.1f, -40.0f},
    {0.406f, 0.406f, -15.6590f},
    {0.01f, 0.01f, -80.0f},  // the options' lowest step
    {0.0f, 0.0f, -80.0f},    // silence: the mixer's floor
    {-0.5f, 0.0f, -80.0f},
    {NAN, 0.0f, -80.0f},
    {3.0f, 1.0f, 0.0f},  // a damaged save value is not a volume above full
};

TEST_F(Volumes, SettersStoreTheLinearValueAndSetTheirBusAt40Log10) {
  // Wrapping each setter and getter lets one loop run the same cases over the three buses. The
  // lambdas capture the fixture, so they are valid only inside this test.
  struct Bus {
    const char* name;
    std::function<void(float)> set;
    std::function<float()> get;
  };
  const Bus buses[] = {
      {"Master", [this](float v) { audio->SetMasterVolume(v); }, [this] { return audio->GetMasterVolume(); }},
      {"Music", [this](float v) { audio->SetMusicVolume(v); }, [this] { return audio->GetMusicVolume(); }},
      {"SFX", [this](float v) { audio->SetSFXVolume(v); }, [this] { return audio->GetSFXVolume(); }},
  };
  for (const Bus& bus : buses) {
    for (const VolumeCase& c : kVolumeCases) {
      Clear();
      bus.set(c.linear);
      EXPECT_FLOAT_EQ(bus.get(), c.stored) << bus.name << " " << c.linear;
      // A setter has to make exactly one bus call, even when the value does not change. The
      // assertion also protects the read of the first call on the next line.
      ASSERT_EQ(mixer->Calls().Count("SetBusVolumeDb"), 1u);
      EXPECT_EQ(mixer->Calls().Calls()[0].name, bus.name);
      EXPECT_NEAR(mixer->GetBusVolumeDb(bus.name), c.db, 1e-3) << bus.name << " " << c.linear;
    }
  }
}

TEST_F(Volumes, OneBusChangesWithoutTouchingTheOthers) {
  audio->SetMasterVolume(1);
  audio->SetMusicVolume(0.1f);
  audio->SetSFXVolume(0.5f);
  // Music is silenced last, after each bus has a level of its own, so a setter that wrote to the
  // wrong bus would show in the checks on Master and SFX.
  audio->SetMusicVolume(0);
  EXPECT_NEAR(mixer->GetBusVolumeDb("Master"), 0, 1e-4);
  EXPECT_NEAR(mixer->GetBusVolumeDb("Music"), -80, 1e-4);
  EXPECT_NEAR(mixer->GetBusVolumeDb("SFX"), -12.0412, 1e-3);
  EXPECT_FLOAT_EQ(audio->GetSFXVolume(), 0.5f);
}

// Connects the static SaveDataManager to a store in memory and collects its log lines, so the
// tests can look at what was written and what was reported.
class SavedVolumes : public AudioScene {
 protected:
  SavedVolumes() {
    // The members are already constructed when this body runs, although they are declared below
    // it. The line is copied into a string because a string_view does not own its text.
    SaveDataManager::Use(store, [this](std::string_view line) { log.emplace_back(line); });
  }
  // The log callback holds a pointer to this fixture, so the manager has to let go before the
  // members are destroyed, and a destructor's body runs before that.
  ~SavedVolumes() override { SaveDataManager::Detach(); }
  engine::MemorySaveStore store;
  std::vector<std::string> log;
};

TEST_F(SavedVolumes, ANewGameStartsAtTheDefaults) {
  audio->LoadAllVolumes();
  EXPECT_FLOAT_EQ(audio->GetMasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.307f);
  EXPECT_FLOAT_EQ(audio->GetSFXVolume(), 0.406f);
  // The default 0.307 comes to about -20.51 dB.
  EXPECT_NEAR(mixer->GetBusVolumeDb("Music"), 40 * std::log10(0.307), 1e-3);
}

TEST_F(SavedVolumes, LoadingAppliesTheSavedValuesToTheBuses) {
  ASSERT_TRUE(store.LoadText(R"({"MasterVolume": 0.802, "MusicVolume": 0.01, "SFXVolume": 1.0})"));
  audio->LoadAllVolumes();
  EXPECT_FLOAT_EQ(audio->GetMasterVolume(), 0.802f);
  EXPECT_NEAR(mixer->GetBusVolumeDb("Master"), 40 * std::log10(0.802), 1e-3);
  EXPECT_NEAR(mixer->GetBusVolumeDb("Music"), -80, 1e-4);
  EXPECT_NEAR(mixer->GetBusVolumeDb("SFX"), 0, 1e-4);
  EXPECT_EQ(store.WriteCount(), 0) << "loading never writes";
}

TEST_F(SavedVolumes, ChangesReachTheFileOnlyWhenSaved) {
  audio->SetMasterVolume(0.505f);
  audio->SetMusicVolume(0.208f);
  audio->SetSFXVolume(0.01f);
  // The setters change the manager and the buses, and nothing goes to the store until
  // SaveAllVolumes is called.
  EXPECT_EQ(store.WriteCount(), 0);
  EXPECT_FLOAT_EQ(SaveDataManager::LoadMasterVolume(), 1.0f) << "not even the cache holds an unsaved change";

  audio->SaveAllVolumes();
  // The three values go out together in a single write.
  EXPECT_EQ(store.WriteCount(), 1);
  EXPECT_FLOAT_EQ(SaveDataManager::LoadMasterVolume(), 0.505f);
  EXPECT_FLOAT_EQ(SaveDataManager::LoadMusicVolume(), 0.208f);
  EXPECT_FLOAT_EQ(SaveDataManager::LoadSFXVolume(), 0.01f);
  EXPECT_NE(store.WrittenText().find("\"MusicVolume\""), std::string::npos) << store.WrittenText();
}

TEST_F(SavedVolumes, ABrokenSavedVolumeFallsBackWithoutStopping) {
  // Each value is broken in its own way: text falls back to the default of 1 and is logged, 12.5
  // is cut to 1, and -1 is raised to 0, which puts the bus at -80 dB.
  ASSERT_TRUE(store.LoadText(R"({"MasterVolume": "loud", "MusicVolume": 12.5, "SFXVolume": -1})"));
  audio->LoadAllVolumes();
  EXPECT_FLOAT_EQ(audio->GetMasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio->GetSFXVolume(), 0.0f);
  EXPECT_NEAR(mixer->GetBusVolumeDb("SFX"), -80, 1e-4);
  // Without an entry the read of log[0] below would be out of range.
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find("MasterVolume"), std::string::npos) << log[0];
}

}  // namespace
