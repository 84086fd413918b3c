/*
 * Collects one message for each broken field rule in the occupied slots, using the rule functions
 * of Level; the result is empty when all those slots pass.
 */
#include "FieldChecks.h"

#include "SlotText.h"

std::vector<std::string> FieldCheckBreaches(const LevelMapScriptableObject& catalogue) {
  std::vector<std::string> lines;
  for (int i = 0; i < static_cast<int>(catalogue.list.size()); ++i) {
    const Level& level = catalogue.list[static_cast<std::size_t>(i)];
    if (!level.occupy) continue;
    auto breach = [&](const char* what) { lines.push_back("field check: " + DescribeSlot(i, level) + ": " + what); };
    if (!Level::MustHasName(level.levelName)) breach("levelName must not be empty");
    // The final level may keep None, so the type is tested before the direction.
    if (level.type != LevelType::Final && !Level::IsHasExitDirection(level.exitDirection)) {
      breach("exitDirection must not be None");
    }
    if (!Level::IsMoreThanZero(level.standardActions)) breach("standardActions must be more than zero");
  }
  return lines;
}
