#pragma once
// The search key of a resting world: everything the rules read, taken from the live objects (the drawn
// grid hides what stands under the hero). Objects of one kind are sorted, so two blocks that swapped
// places give one key. The equipment in hand is left out (taking it is free) except in the first
// level, whose hint gate makes a switch change what the next input may do.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class Arrow;
class Door;
class GameManager;
class HeadlessSession;
class Monster;
class Player;
class Weapon;

class WorldKey {
 public:
  // Collects the level's objects once; the session must have a level loaded and outlive this.
  explicit WorldKey(HeadlessSession& session);

  // Overwrites `out` with the key of the world as it is now (no allocation once `out` has grown).
  void Read(std::string& out);
  std::string Read();

 private:
  // Objects of one kind whose order does not matter.
  struct Kind {
    std::vector<const engine::GameObject*> objects;
    std::vector<const Monster*> monsters;  // parallel to objects, or empty
    std::vector<const Weapon*> weapons;    // parallel to objects, or empty
  };
  void Put(std::int32_t value);
  // A cell packed as Cell() packs it: its two half-cell coordinates.
  void PutCell(std::int32_t cell);
  void PutKind(const Kind& kind);

  const GameManager& gameManager_;
  const Player* hero_ = nullptr;
  std::vector<Kind> kinds_;
  std::vector<const Arrow*> arrows_;
  std::vector<const Door*> doors_;
  bool firstLevel_ = false;

  std::vector<char> buffer_;  // sized for the longest key
  char* write_ = nullptr;
  std::vector<std::int32_t> scratch_;
};
