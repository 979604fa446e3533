// RiderTrace: the --trace lines, the rider's state every 0.1 s of game time on the event stream.
#pragma once

namespace sledrun {

class EventLog;
class Scene;

class RiderTrace {
 public:
  static constexpr double kInterval = 0.1;

  // Call after every frame: writes one line for each 0.1 s mark the game time passed in it.
  void AfterFrame(const Scene& scene, EventLog& events);

 private:
  long long marks_ = 0;  // marks written so far
};

}  // namespace sledrun
