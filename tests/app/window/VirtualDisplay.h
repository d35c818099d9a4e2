#pragma once
// An X server (Xvfb) owned by one test run. The server chooses a display number no other
// server holds (its lock files make the choice atomic) and writes it to a pipe once it takes
// connections, so the run neither guesses a free number nor sleeps in the hope that the
// server is up. The server goes when the object does, or with the test program if that dies.

#include <sys/types.h>

#include <string>

namespace windowtest {

class VirtualDisplay {
public:
    // Waits up to `limitSeconds` for the server; `ok()` says whether it came up.
    VirtualDisplay(int width, int height, int limitSeconds);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !m_name.empty(); }
    // ":N", for DISPLAY.
    const std::string& name() const { return m_name; }
    // Why the server did not come up, with what it printed.
    const std::string& error() const { return m_error; }

private:
    pid_t m_pid = -1;
    std::string m_name, m_error;
};

} // namespace windowtest
