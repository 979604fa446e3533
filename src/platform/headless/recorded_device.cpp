// The recorded device: nothing leaves the process.
#include "platform/headless/recorded_device.h"

namespace sledrun {

bool RecordedDevice::Open(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace sledrun
