// Typed values laid out over the preferences store.
#include "core/sys_prefs.h"

namespace sledrun::Sys {

// Kept as an int, so UnlockRider can read the same key back with LoadInt and seal the number 0.
void SaveBool(Preferences& prefs, const std::string& keyName, bool num) {
  prefs.SetInt(keyName, num ? 1 : 0);
}

// A missing key reads as false, just like a stored 0; a caller that must tell them apart checks
// HasKey first, as RiderUnlocked does.
bool LoadBool(const Preferences& prefs, const std::string& keyName) {
  return prefs.GetInt(keyName, 0) > 0;
}

void SaveInt(Preferences& prefs, const std::string& keyName, int num) { prefs.SetInt(keyName, num); }

int LoadInt(const Preferences& prefs, const std::string& keyName) { return prefs.GetInt(keyName, 0); }

void SaveFloat(Preferences& prefs, const std::string& keyName, float num) {
  prefs.SetFloat(keyName, num);
}

float LoadFloat(const Preferences& prefs, const std::string& keyName) {
  return prefs.GetFloat(keyName, 0.0f);
}

// Two separate writes; a caller that needs both in one commit opens a PrefTransaction around the
// call.
void SaveVector2(Preferences& prefs, const std::string& keyName, Vec2 vec) {
  prefs.SetFloat(keyName + "_X", vec.x);
  prefs.SetFloat(keyName + "_Y", vec.y);
}

Vec2 LoadVector2(const Preferences& prefs, const std::string& keyName) {
  return {prefs.GetFloat(keyName + "_X", 0.0f), prefs.GetFloat(keyName + "_Y", 0.0f)};
}

void SaveColor(Preferences& prefs, const std::string& keyName, Rgba col) {
  prefs.SetFloat(keyName + "_R", col.r);
  prefs.SetFloat(keyName + "_G", col.g);
  prefs.SetFloat(keyName + "_B", col.b);
  prefs.SetFloat(keyName + "_A", col.a);
}

// Each channel falls back on its own: with only "_R" stored as 0.5, the result is {0.5, 0, 0, 1}.
Rgba LoadColor(const Preferences& prefs, const std::string& keyName) {
  return {prefs.GetFloat(keyName + "_R", 0.0f), prefs.GetFloat(keyName + "_G", 0.0f),
          prefs.GetFloat(keyName + "_B", 0.0f), prefs.GetFloat(keyName + "_A", 1.0f)};
}

// {true, false, true} is stored as "101". An empty array stores an empty string, which loads the
// same as a missing key.
void SaveBoolArray(Preferences& prefs, const std::string& keyName, const std::vector<bool>& array) {
  std::string text;
  text.reserve(array.size());
  for (bool element : array) text.push_back(element ? '1' : '0');
  prefs.SetString(keyName, text);
}

std::vector<bool> LoadBoolArray(const Preferences& prefs, const std::string& keyName) {
  std::string text = prefs.GetString(keyName, "");
  std::vector<bool> array;
  // One element per character, whatever it is, so positions hold: "1x0" gives true, false, false.
  array.reserve(text.size());
  // Only '0' and '1' are ever written; a hand-edited non-digit reads as false.
  for (char c : text) array.push_back(c >= '1' && c <= '9');
  return array;
}

}  // namespace sledrun::Sys
