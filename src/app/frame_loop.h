// Who drives the frames: a plain loop on the desktop, the browser's animation frames on the web, where
// a page must hand control back after every frame or it never draws.
#pragma once

#include <functional>

namespace sledrun {

// Calls frame until it returns false, then finish once. On the desktop both have run when this
// returns. On the web it returns never: the browser calls frame once per animation frame (so the
// display paces it and nothing of our own sleeps), and the caller's stack stays as it was meanwhile.
void RunFrames(std::function<bool()> frame, std::function<void()> finish);

// Whether the display paces the frames by itself, so that the game's own frame limiter stays off.
bool BrowserPacesFrames();

}  // namespace sledrun
