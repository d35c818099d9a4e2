// Fuzz target: opening the settings store from whatever bytes its file holds. The input is the
// file, optionally followed by kJournalMark and the bytes of the journal beside it (a session
// that crashed leaves one). The store is opened, a few keys read, written and deleted, closed,
// and opened again. Whatever the bytes:
// - nothing crashes, and opening never fails the game: the store works in memory at worst;
// - a file the store cannot open is moved aside exactly as it was found, never changed;
// - unless the log said this session's changes cannot be kept, they are there on the next
//   open, and so is every value the first open read.

#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include <engine/core/Log.h>
#include <engine/prefs/SettingsStore.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalMark = "\n--busline-journal--\n";
// Keys the seeds hold, as the game writes them.
constexpr const char* kProbes[] = {"level", "coins", "check", "sound"};

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool lostChanges(const engine::Log& log) {
    return log.contains("kept in memory only") || log.contains("will not be kept");
}

fs::path withSuffix(fs::path p, const char* suffix) {
    p += suffix;
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::check;
    static fuzzing::FuzzFolder folder("busline-fuzz-store-");
    folder.empty();

    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view file = input, journal;
    const bool hasJournal = input.find(kJournalMark) != std::string_view::npos;
    if (hasJournal) {
        file = input.substr(0, input.find(kJournalMark));
        journal = input.substr(file.size() + kJournalMark.size());
    }
    const fs::path path = folder.path() / "settings.db";
    writeBytes(path, file);
    if (hasJournal) writeBytes(withSuffix(path, "-wal"), journal);

    engine::Log first;
    std::optional<int> read[std::size(kProbes)];
    fs::path movedAside;
    {
        auto store = engine::SettingsStore::open(path, &first);
        movedAside = store->movedAside();
        for (size_t i = 0; i < std::size(kProbes); ++i)
            if (store->hasKey(kProbes[i])) read[i] = store->getInt(kProbes[i]);
        store->setInt("fuzz.written", 12345);
        store->setInt("coins", 777);
        read[1] = 777;
        store->deleteKey("sound");
        read[3].reset();
        store->flush();
    }
    // Set aside at open, before anything was written to it. (A file the store opened and later
    // met damage in has been written to by then: its own rows stay as they were.)
    if (!movedAside.empty()) {
        check(readBytes(movedAside) == file, "the file moved aside is not the file as it was");
        if (hasJournal && fs::exists(withSuffix(movedAside, "-wal")))
            check(readBytes(withSuffix(movedAside, "-wal")) == journal,
                  "the journal moved aside is not the journal as it was");
    }
    if (lostChanges(first)) return 0;

    engine::Log second;
    auto store = engine::SettingsStore::open(path, &second);
    check(store->movedAside().empty(), "a store the game itself just saved is set aside");
    check(store->getInt("fuzz.written") == 12345, "a saved value is missing on the next open");
    for (size_t i = 0; i < std::size(kProbes); ++i) {
        std::optional<int> again;
        if (store->hasKey(kProbes[i])) again = store->getInt(kProbes[i]);
        check(again == read[i], "a value differs on the next open");
    }
    return 0;
}
