// RecordedDevice: the headless device service. It answers with the languages it was given and writes
// down every address and quit request instead of acting on them.
#pragma once

#include <string>
#include <vector>

#include "platform/device.h"

namespace sledrun {

class RecordedDevice : public Device {
 public:
  explicit RecordedDevice(std::vector<std::string> languages = {}) : languages_(std::move(languages)) {}

  std::vector<std::string> PreferredLanguages() const override { return languages_; }
  void SetPreferredLanguages(std::vector<std::string> languages) { languages_ = std::move(languages); }

  // Addresses that passed the https: check, in the order they were asked for.
  const std::vector<std::string>& openedUrls() const { return opened_; }
  int quitCalls() const { return quitCalls_; }
  // A page's device, which cannot end the application, when false.
  bool CanQuit() const override { return canQuit_; }
  void SetCanQuit(bool canQuit) { canQuit_ = canQuit; }

 protected:
  bool Open(const std::string& url) override;
  void OnQuit() override { ++quitCalls_; }

 private:
  std::vector<std::string> languages_;
  std::vector<std::string> opened_;
  int quitCalls_ = 0;
  bool canQuit_ = true;
};

}  // namespace sledrun
