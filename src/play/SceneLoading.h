#pragma once
// Loading of scenes by build index in the background, with activation held back until allowed, and
// the reload of the active scene. The front end implements it; HeadlessSceneLoader takes a set time.
#include <memory>
#include <vector>

namespace engine {
class Clock;
}

class AsyncSceneLoad {
 public:
  virtual ~AsyncSceneLoad() = default;
  // The load completes only once this is true.
  bool allowSceneActivation = false;
  virtual bool IsDone() const = 0;
  virtual float Progress() const = 0;  // 0..1; 0.9 at most while activation is held back
};

class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  virtual std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex) = 0;
  virtual void ReloadActiveScene() = 0;
};

// Loads take loadSeconds of scaled game time; records what was asked.
class HeadlessSceneLoader : public SceneLoader {
 public:
  HeadlessSceneLoader(const engine::Clock& clock, double loadSeconds) : clock_(&clock), loadSeconds_(loadSeconds) {}

  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex) override;
  void ReloadActiveScene() override { ++reloads; }

  std::vector<int> loadedBuildIndices;
  int reloads = 0;

 private:
  const engine::Clock* clock_;
  double loadSeconds_;
};
