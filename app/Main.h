#pragma once

namespace app {
// The busline executable: a window when a display is there, else (or with --headless) the
// headless runner.
int main(int argc, char** argv);
} // namespace app
