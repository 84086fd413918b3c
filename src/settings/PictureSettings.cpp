/*
 * Reads and writes the flag through the save data and tells listeners about changes.
 */
#include "settings/PictureSettings.h"

#include "persistence/SaveDataManager.h"

namespace PictureSettings {

bool WholePixelsOnly() { return SaveDataManager::LoadWholePixelsOnlyData(); }

void SetWholePixelsOnly(bool on) {
  // Must be compared before saving, which replaces the old value.
  const bool changed = on != WholePixelsOnly();
  SaveDataManager::SaveWholePixelsOnlyData(on);
  if (changed) WholePixelsChanged.Invoke(on);
}

}  // namespace PictureSettings
