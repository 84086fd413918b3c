#pragma once
// One level's cell on the level map: what it shows of the level (hidden, locked, open, won with one of
// three results), its branch markers, and the pointer's press and release on it. The flags here are what
// the cell currently shows; they lag behind the record's until the return animation plays the difference.
#include <string>
#include <vector>

#include "core/LevelTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// The map's art: frame and flag pictures, colours. One set for all cells.
struct LevelCellLooks {
  static inline const char* const unclickableFrameSprite = "map_frame_unclickable";
  static inline const char* const normalFrameSprite = "map_frame_normal";
  static inline const char* const greenFrameSprite = "map_frame_green";
  static inline const char* const goldenFrameSprite = "map_frame_golden";
  static inline const char* const betterThanStandardFrameSprite = "map_frame_better";
  static inline const char* const clearSprite = "map_flag_clear";
  static inline const char* const crownSprite = "map_flag_crown";
  static constexpr engine::Color unclickableColor{0.62f, 0.6f, 0.68f, 1.0f};
  static constexpr engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color worseParColor{139 / 255.0f, 71 / 255.0f, 42 / 255.0f, 1.0f};
};

// The sorting layer of everything drawn on the map, so level drawing leaves it out.
inline constexpr const char* kLevelMapSortingLayer = "LevelMap";

class LevelCell : public engine::Component {
 public:
  // Shared by all cells; the level map state listens while it is active.
  static inline thread_local engine::Event<int, bool> MouseOverAction;
  static inline thread_local engine::Event<int> MouseClickAction;
  // A click on a shown cell whose lock waits for two won levels (its lock shakes): the grid index.
  static inline thread_local engine::Event<int> LockedClickAction;
  static inline thread_local engine::Event<> ClickAction;

  bool isShow = false;
  bool isUnlock = false;
  bool hasGetClear = false;
  bool hasGetCrown = false;
  LevelType type = LevelType::Normal;
  int standardActions = 0;
  int index = 0;
  int originalIndex = 0;
  int requiredLevels = 0;  // entries of the record's levelsRequire

  // Texts the front end draws over the frame.
  std::string nameText;
  float nameTextAlpha = 1.0f;
  std::string levelName;
  bool parTextShown = false;
  std::string parText;
  engine::Color parTextColor = engine::Color::White();

  engine::SpriteRenderer* sr = nullptr;
  engine::GameObject* lockSR = nullptr;
  engine::GameObject* flagSR = nullptr;
  engine::ParticleSystem* showLevelPS = nullptr;
  engine::ParticleSystem* betterThanStandardPS = nullptr;
  std::vector<engine::GameObject*> preConnectionObjects;
  engine::GameObject* postConnectionObject = nullptr;
  engine::GameObject* levelMapCameraObject = nullptr;
  engine::Vec3 cameraPositionAtMouseDown{};

  void InitInfo();
  void Show();
  void Unlock();
  void GetClear();
  void GetCrown();
  void UpdateParInfo();
  void DisableParInfo();
  void ScaleUpIfIsShow();
  void SetPreConnectionsActive(bool value);
  void SetPostConnectionActive(bool value);
  void ShakeLockSprite();

  // Authoring: markers and the fields stored with the map.
  void CreatePreConnection(int direction);
  void CreatePostConnection(int direction);
  void SetLevelIndex(int num) { index = num; }
  void SetOriginalLevelIndex(int num) { originalIndex = num; }
  void SetLevelName(const std::string& str) {
    levelName = str;
    nameText = str;
  }

  // The pointer on the cell (the front end tells which cell is under it).
  void OnPointerDown();
  void OnPointerUp(bool overThisCell);

  bool IsFlagShown() const;
  bool IsLockShown() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::GameObject& Child(const char* name, const char* sprite, int order);
  void SetLook(const char* frame, engine::Color colour);
  void ShowFlag(bool shown);
  void GrowFlag();
  int Best() const;
  bool TwoRequired() const { return requiredLevels == 2; }
};
