// A settings file that can be read but not written (a read-only folder or mount, a file the
// player made read-only): the game starts with the progress it holds, says once that this
// session's changes will not be kept, and leaves the file where and as it is.

#include "PrefsFixture.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace read_only_test {

using namespace engine;
using prefstest::movedAsideFiles;
using prefstest::readBytes;
using prefstest::Sql;
using prefstest::StoreTest;
using prefstest::withSuffix;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Makes a file or folder unwritable to this process while it lives. Permission bits do not bind
// root, so as root it sets the immutable attribute instead, which binds everyone: nothing in an
// immutable folder can be made, renamed or removed, and an immutable file cannot be written, as
// on a read-only mount.
class Unwritable {
public:
    explicit Unwritable(fs::path path) : m_path(std::move(path)) {
        if (geteuid() == 0) {
            m_immutable = setImmutable(true);
        } else {
            m_permissions = fs::status(m_path).permissions();
            fs::permissions(
                m_path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
        }
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    ~Unwritable() {
        if (m_immutable)
            setImmutable(false);
        else
            fs::permissions(m_path, m_permissions);
    }

    // Whether it really is unwritable here: a file system may not know the attribute.
    bool holds() const {
        if (!fs::is_directory(m_path)) {
            int fd = ::open(m_path.c_str(), O_WRONLY);
            if (fd >= 0) ::close(fd);
            return fd < 0;
        }
        const fs::path probe = m_path / "probe";
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    bool setImmutable(bool on) {
        int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    fs::path m_path;
    fs::perms m_permissions{};
    bool m_immutable = false;
};

struct Case {
    const char* name;
    bool file, folder;        // which of them cannot be written
    bool journalLeft = false; // a crash left the last values in the journal
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case kCases[] = {
    {"TheFile", true, false},
    // The file could be written, but the journal that every save needs cannot be made beside it.
    {"ItsFolder", false, true},
    {"Both", true, true},
    {"BothWithAJournalLeftByACrash", true, true, true},
};

class ReadOnlyStore : public StoreTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ReadOnlyStore, IsReadAndLeftAsItWas) {
    const Case& c = GetParam();
    {
        auto s = open();
        s->setInt("clearedlevel", 5);
        s->setInt("check", 1);
    }
    if (c.journalLeft) {
        Sql db(file);
        db.exec("UPDATE settings SET value = 7 WHERE key = 'clearedlevel'");
        db.keepJournalOnClose();
    }
    const int cleared = c.journalLeft ? 7 : 5;
    const fs::path folder = file.parent_path();
    const std::string bytes = readBytes(file);

    {
        std::vector<std::unique_ptr<Unwritable>> locks;
        if (c.file) {
            for (const char* side : {"", "-wal", "-shm"})
                if (fs::exists(withSuffix(file, side)))
                    locks.push_back(std::make_unique<Unwritable>(withSuffix(file, side)));
        }
        if (c.folder) locks.push_back(std::make_unique<Unwritable>(folder));
        for (auto& lock : locks)
            if (!lock->holds()) GTEST_SKIP() << "nothing can be made unwritable here";

        auto s = open();
        EXPECT_TRUE(s->movedAside().empty());
        EXPECT_EQ(s->getInt("clearedlevel"), cleared);
        EXPECT_EQ(s->getInt("check"), 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0].text, HasSubstr("'" + file.string() + "'"));
        EXPECT_THAT(log.lines()[0].text, HasSubstr("will not be kept"));

        // The session runs on memory, and does not complain about it every frame.
        for (int frame = 0; frame < 3; ++frame) {
            s->setInt("clearedlevel", cleared + 1 + frame);
            s->flush();
        }
        EXPECT_EQ(s->getInt("clearedlevel"), cleared + 3);
        EXPECT_EQ(log.lines().size(), 1u);
    }

    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_TRUE(movedAsideFiles(folder).empty());
    log.clear();
    auto s = open();
    EXPECT_EQ(s->getInt("clearedlevel"), cleared);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Unwritable, ReadOnlyStore, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace read_only_test
