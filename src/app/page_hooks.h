// What a web page tells the game besides SDL's events: the phone's back gesture, and that the tab was
// hidden. Nothing on the desktop, where the window's own events say all of it.
#pragma once

namespace sledrun {

class Host;

// From here on the page's calls reach this host (the one game of the page); devKeys turns on the
// development aids among them.
void AttachPageHooks(Host& host, bool devKeys);

}  // namespace sledrun
