#pragma once
// What the fuzz targets share besides their input: failing an input on a broken promise, and
// keeping the game's messages off the terminal while an input runs.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>

namespace fuzzing {

// Fails the input the way the sanitizers do, so libFuzzer saves it as a crash input: a promise
// of the code under test that did not hold, named on standard error.
[[noreturn]] inline void fault(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) fault(what);
}

// Sends std::cout and std::cerr nowhere while it lives: the runner and the option parser print
// a message for nearly every malformed input, and a terminal full of them slows the fuzzer.
class Silence {
public:
    Silence() : m_out(std::cout.rdbuf(&m_null)), m_err(std::cerr.rdbuf(&m_null)) {}
    ~Silence() {
        std::cout.rdbuf(m_out);
        std::cerr.rdbuf(m_err);
    }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

private:
    struct NullBuffer : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    } m_null;
    std::streambuf* m_out;
    std::streambuf* m_err;
};

} // namespace fuzzing
