// The desktop program's few options, handled before wx or GTK start, so that
// they work without a display.
#pragma once

#include <optional>
#include <ostream>

// What the arguments ask for: nullopt when there are none and the window
// should open; otherwise the exit status, after --help or --version has been
// printed to `out` (0) or a usage error with a hint to `err` (2).
std::optional<int> HandleDesktopArguments(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
