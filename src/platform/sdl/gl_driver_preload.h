// Loads the X11 GL driver's libraries on a worker while the main thread opens the store and connects
// to the display: their loading and relocation (libLLVM's above all) was the longest serial piece of a
// window's start, and SDL's and Mesa's own dlopen calls then find them already in the process.
#pragma once

#include <thread>
#include <utility>

namespace sledrun {

class GlDriverPreload {
 public:
  // Starts the loading where a window will be drawn through GLX on X11 and another CPU can take it;
  // anywhere else (one CPU, Wayland, a chosen driver folder, no threads) it does nothing.
  static GlDriverPreload Start();

  GlDriverPreload() = default;
  GlDriverPreload(GlDriverPreload&& other) noexcept
      : thread_(std::move(other.thread_)), events_(std::exchange(other.events_, false)) {}
  GlDriverPreload& operator=(GlDriverPreload&&) = delete;
  ~GlDriverPreload() { Wait(); }

  // Returns once the loading is over (at once where none was started).
  void Wait();
  bool started() const { return thread_.joinable(); }

 private:
  std::thread thread_;
  bool events_ = false;
};

}  // namespace sledrun
