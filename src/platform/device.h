// The device service: the system's preferred languages, opening an address in the system browser, and
// asking the application to end. Backends: SDL2, and a headless one that records calls without acting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sledrun {

class Device {
 public:
  virtual ~Device() = default;

  // The system's preferred languages, most preferred first, as "ll" or "ll_CC" ("ru_RU", "uk", "en_GB");
  // empty when the system names none (LANG=C).
  virtual std::vector<std::string> PreferredLanguages() const = 0;
  // The most preferred language, or "" when there is none.
  std::string SystemLanguage() const;

  // Opens the address in the system browser or store app. Only https: addresses are opened; anything
  // else is refused with one logged line. True when the platform accepted the request.
  bool OpenURL(std::string_view url);
  // Asks the application to end after the current frame; the app's loop reads QuitRequested.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  // Whether the application may end itself at all: a page in a browser is closed by its reader, so
  // there the game offers no way out of its own.
  virtual bool CanQuit() const { return true; }

  // "https://" followed by a host, with no spaces or control characters anywhere.
  static bool IsOpenableAddress(std::string_view url);

 protected:
  // Called for an address that passed the check.
  virtual bool Open(const std::string& url) = 0;
  // Called by Quit after the request is noted.
  virtual void OnQuit() {}

 private:
  bool quitRequested_ = false;
};

}  // namespace sledrun
