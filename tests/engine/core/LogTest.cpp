// The engine log in a long run: a line written fifty times a second for hours keeps the log's
// memory bounded, while counting and finding text (what the runner's log conditions ask) stay
// exact over the whole run; a run of endless different texts is told about once.

#include <engine/core/Log.h>

#include <gtest/gtest.h>

#include <string>

namespace log_test {

namespace {

using engine::Log;
using engine::LogLevel;

TEST(LogInALongRun, KeepsTheRecentLinesAndCountsEveryLine) {
    Log log;
    int echoed = 0;
    log.setSink([&](const engine::LogLine&) { ++echoed; });
    log.info("Bus Move Down");
    // Two hours of the car's input line at fifty a second, the throttle on and off.
    const int steps = 2 * 3600 * 50;
    for (int i = 0; i < steps; ++i)
        log.info(i % 3 == 0 ? "acce0" : "acce1");
    log.error("wheel not connected to script!");

    EXPECT_EQ(log.lines().size(), Log::kKeptLines);
    EXPECT_EQ(log.lines().back().text, "wheel not connected to script!");
    EXPECT_EQ(log.lines().back().level, LogLevel::Error);
    EXPECT_EQ(log.written(), steps + 2);
    EXPECT_EQ(echoed, steps + 2);
    EXPECT_EQ(log.count("acce"), steps);
    EXPECT_EQ(log.count("acce0"), steps / 3);
    EXPECT_EQ(log.count("ce1"), steps - steps / 3) << "text anywhere in the line";
    EXPECT_TRUE(log.contains("Bus Move Down")) << "long gone from the recent lines";
    EXPECT_FALSE(log.contains("Showing Admob Interstitial"));
    log.clear();
    EXPECT_EQ(log.count("acce"), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(LogInALongRun, EndlessDifferentTextsAreToldOnceAndRecentOnesStillCount) {
    Log log;
    const int texts = static_cast<int>(Log::kDistinctTexts) + 20000;
    for (int i = 0; i < texts; ++i)
        log.info("checke" + std::to_string(i));
    EXPECT_EQ(log.count("more than"), 1);
    EXPECT_LE(log.lines().size(), Log::kKeptLines);
    // The first texts are counted for good; the newest are still among the recent lines.
    EXPECT_EQ(log.count("checke0"), 1);
    EXPECT_EQ(log.count("checke" + std::to_string(texts - 1)), 1);
    // Texts seen first after the table filled, and gone from the recent lines, are lost.
    EXPECT_EQ(log.count("checke" + std::to_string(Log::kDistinctTexts + 10)), 0);
    EXPECT_EQ(log.count("checke"),
              static_cast<int>(Log::kDistinctTexts) + static_cast<int>(Log::kKeptLines));
}

} // namespace

} // namespace log_test
