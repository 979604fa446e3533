#include "app/app.h"

namespace sledrun {
int RunApp(int, char**) { return 0; }
}  // namespace sledrun
