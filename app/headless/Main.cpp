/*
 * Constructs an engine, prints the program name and returns 0.
 */
#include <app/headless/Runner.h>
#include <engine/core/Core.h>

#include <cstdio>

namespace app {
int main(int, char**) {
    engine::Engine e;
    std::puts("busline");
    return 0;
}
} // namespace app
