#include <engine/prefs/MoveAside.h>

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace engine::prefs {

namespace {

namespace fs = std::filesystem;

// Files that belong to a database and move with it when it is set aside.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Renames without ever replacing what is at `to`; 0 or an errno value.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL or ENOSYS: this file system cannot do it atomically; a check first is the best left.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    fs::rename(from, to, ec);
    return ec.value();
}

bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path withSuffix(fs::path p, const char* suffix) {
    p += suffix;
    return p;
}

} // namespace

MoveResult moveAside(const fs::path& file) {
    char stamp[32] = "unknown-time";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    for (int n = 1; n <= 1000; ++n) {
        fs::path target = file;
        target += std::string(".broken-") + stamp;
        if (n > 1) target += "-" + std::to_string(n);
        bool free = !taken(target);
        for (const char* side : kSideFiles)
            free = free && !taken(withSuffix(target, side));
        if (!free) continue;

        if (int err = renameNoReplace(file, target); err == EEXIST)
            continue;
        else if (err != 0)
            return {{}, std::generic_category().message(err)};

        // The journal files go along: left behind, SQLite would replay the broken file's
        // journal into the fresh one.
        for (const char* side : kSideFiles) {
            fs::path from = withSuffix(file, side);
            if (!taken(from)) continue;
            if (int err = renameNoReplace(from, withSuffix(target, side)); err != 0) {
                return {target, "its " + quoted(from) +
                                    " could not follow: " + std::generic_category().message(err)};
            }
        }
        return {target, {}};
    }
    return {{}, "every name for it is taken"};
}

} // namespace engine::prefs
