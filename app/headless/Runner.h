#pragma once

namespace app {
// The command line of the busline executable.
int main(int argc, char** argv);
} // namespace app
