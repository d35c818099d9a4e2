#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace windowtest {

namespace {

// What the server printed, for the message when it does not come up.
std::string readAll(FILE* f) {
    std::string out;
    std::rewind(f);
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, f))
        out.append(buf, n);
    return out;
}

} // namespace

VirtualDisplay::VirtualDisplay(int width, int height, int limitSeconds) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        m_error = "no pipe";
        return;
    }
    // A file rather than a pipe: the server may print while it runs, long after we stop reading.
    FILE* said = std::tmpfile();
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(ready[1]);
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        // The server must not outlive a test program that a time limit kills.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        if (said) {
            ::dup2(fileno(said), STDOUT_FILENO);
            ::dup2(fileno(said), STDERR_FILENO);
        }
        ::fcntl(ready[1], F_SETFD, 0); // the one descriptor the server keeps
        const int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        std::perror("Xvfb");
        ::_exit(127);
    }
    ::close(ready[1]);
    if (m_pid < 0) {
        ::close(ready[0]);
        if (said) std::fclose(said);
        m_error = "cannot start Xvfb";
        return;
    }

    // The server writes its display number and a newline once it takes connections, and
    // closes the pipe without one when it fails.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            m_error = "Xvfb gave no display within " + std::to_string(limitSeconds) + " s";
            break;
        }
        pollfd p{ready[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[32];
        const ssize_t n = ::read(ready[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    ::close(ready[0]);
    if (const auto end = number.find('\n'); end != std::string::npos && end > 0) {
        m_name = ":" + number.substr(0, end);
    } else {
        if (m_error.empty()) m_error = "Xvfb ended without a display";
        if (said) m_error += ": " + readAll(said);
    }
    if (said) std::fclose(said);
}

VirtualDisplay::~VirtualDisplay() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
}

} // namespace windowtest
