#pragma once
// A private scratch folder for one fuzz process, on a memory file system where there is one
// (/dev/shm: saving the settings store then costs no disk sync, which would set the pace of
// the fuzzer), else in the system's temporary folder. It is removed when the process ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzing {

class FuzzFolder {
public:
    explicit FuzzFolder(const char* prefix) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort(); // no scratch space: nothing can be fuzzed
        m_path = pattern;
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Removes everything in the folder, keeping the folder.
    void empty() const {
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(m_path, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
    bool isEmpty() const {
        std::error_code ec;
        return std::filesystem::is_empty(m_path, ec);
    }

private:
    std::filesystem::path m_path;
};

} // namespace fuzzing
