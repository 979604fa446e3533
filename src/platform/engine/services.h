// The services a scene hands its components. Each is an interface of platform/*.h; any may be absent
// in a test that does not need it.
#pragma once

namespace sledrun {

class Preferences;
class PhysicsWorld;
class Renderer;
class Input;
class Audio;
class Device;
class Fonts;
class EventLog;
class Ads;
class Analytics;

struct Services {
  Preferences* prefs = nullptr;
  PhysicsWorld* physics = nullptr;
  Renderer* renderer = nullptr;
  Input* input = nullptr;
  Audio* audio = nullptr;
  Device* device = nullptr;
  Fonts* fonts = nullptr;  // measures and rasterises the interface's texts
  EventLog* events = nullptr;
  Ads* ads = nullptr;              // the rewarded advertisements
  Analytics* analytics = nullptr;  // the analytics event logger
};

}  // namespace sledrun
