// The typed save and load helpers of Sys: how booleans, vectors, colours and flag arrays are laid
// out over the store's ints, floats and strings.
#pragma once

#include <string>
#include <vector>

#include "platform/preferences.h"
#include "util/vec.h"

namespace sledrun::Sys {

void SaveBool(Preferences& prefs, const std::string& keyName, bool num);
// True when the stored int is above 0, so any positive hand-edited value counts as set.
bool LoadBool(const Preferences& prefs, const std::string& keyName);

void SaveInt(Preferences& prefs, const std::string& keyName, int num);
int LoadInt(const Preferences& prefs, const std::string& keyName);

void SaveFloat(Preferences& prefs, const std::string& keyName, float num);
float LoadFloat(const Preferences& prefs, const std::string& keyName);

// Two floats under keyName + "_X" and "_Y".
void SaveVector2(Preferences& prefs, const std::string& keyName, Vec2 vec);
Vec2 LoadVector2(const Preferences& prefs, const std::string& keyName);

// Four floats under keyName + "_R", "_G", "_B", "_A"; a missing colour is opaque black.
void SaveColor(Preferences& prefs, const std::string& keyName, Rgba col);
Rgba LoadColor(const Preferences& prefs, const std::string& keyName);

// One string, a '1' or '0' per element.
void SaveBoolArray(Preferences& prefs, const std::string& keyName, const std::vector<bool>& array);
// One element per character, true for a digit above 0; a missing key gives an empty array.
std::vector<bool> LoadBoolArray(const Preferences& prefs, const std::string& keyName);

}  // namespace sledrun::Sys
