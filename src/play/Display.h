#pragma once
// The screen as the game sets it: window size or full screen, vertical sync, target frame rate.
// The front end implements it on its window; HeadlessDisplay keeps the values for tests.
#include <utility>
#include <vector>

struct ScreenResolution {
  int width = 0;
  int height = 0;
  bool operator==(const ScreenResolution&) const = default;
};

class Display {
 public:
  virtual ~Display() = default;
  // The modes the screen offers, smallest first (never empty).
  virtual std::vector<ScreenResolution> Resolutions() const = 0;
  // The screen's (or window's) size now.
  virtual ScreenResolution CurrentSize() const = 0;
  virtual void SetResolution(int width, int height, bool fullScreen) = 0;
  virtual void SetVSyncCount(int count) = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
};

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(std::vector<ScreenResolution> resolutions = {{1280, 720}, {1920, 1080}})
      : resolutions_(resolutions.empty() ? std::vector<ScreenResolution>{{1920, 1080}} : std::move(resolutions)) {}

  std::vector<ScreenResolution> Resolutions() const override { return resolutions_; }
  ScreenResolution CurrentSize() const override { return width > 0 ? ScreenResolution{width, height} : resolutions_.back(); }
  void SetResolution(int w, int h, bool full) override {
    width = w;
    height = h;
    fullScreen = full;
    ++resolutionChanges;
  }
  void SetVSyncCount(int count) override { vSyncCount = count; }
  void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }

  int width = 0;
  int height = 0;
  bool fullScreen = false;
  int resolutionChanges = 0;
  int vSyncCount = 1;
  int targetFrameRate = 60;

 private:
  std::vector<ScreenResolution> resolutions_;
};
