/*
 * Checks how a script's text becomes numbered lines of words, and how words become numbers,
 * without starting the runner. Splitting removes blanks, quotes and comments and throws a
 * ScriptError that carries the line number it was given. The number parsers do not throw: they
 * return an empty result that tests as false, so the caller has to check it before using the
 * value.
 */
#include <app/headless/Script.h>

#include <gtest/gtest.h>

namespace script_test {

namespace {

using app::parseInt;
using app::parseNumber;
using app::splitWords;

TEST(ScriptWords, BlanksQuotesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"frames 10", {"frames", "10"}},
        {"  click\tbtn_pause  ", {"click", "btn_pause"}},
        {"expect text timer \"100\"", {"expect", "text", "timer", "100"}},
        {"expect text label \"two words\" # trailing comment",
         {"expect", "text", "label", "two words"}},
        {"expect log \"say \\\"hi\\\" \\\\ bye\"", {"expect", "log", "say \"hi\" \\ bye"}},
        {"expect text label \"\"", {"expect", "text", "label", ""}},
        {"# a whole-line comment", {}},
        {"frames 1 #no blank needed before the comment", {"frames", "1"}},
    };
    for (auto& c : cases)
        EXPECT_EQ(splitWords(c.line, 1), c.words) << c.line;
}

TEST(ScriptWords, MalformedQuotingIsAScriptErrorNamingTheLine) {
    // One case for each rule: a quote never closed, an escape other than \" or \\, and text
    // directly after a closing quote.
    for (const char* bad :
         {"expect text a \"open", "expect log \"bad \\n escape\"", "expect log \"glued\"on"}) {
        try {
            splitWords(bad, 7);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(e.line, 7);
        }
    }
}

TEST(ScriptLines, KeepTheirNumbersAndSkipBlankLines) {
    // Blank and comment lines give no entry but still count, so "seconds 2" is entry 1 with number
    // 4. Its \r must not end up in the word "2".
    auto lines = app::parseScript("frames 1\n\n# note\nseconds 2\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"seconds", "2"}));
}

TEST(ScriptNumbers, DecimalOnlyAndIntegersWithin32Bits) {
    EXPECT_EQ(parseNumber("10"), 10.0);
    EXPECT_EQ(parseNumber("-0.5"), -0.5);
    EXPECT_EQ(parseNumber(".25"), 0.25);
    EXPECT_EQ(parseNumber("+3."), 3.0);
    for (const char* bad : {"", "-", ".", "1e3", "0x10", "1,5", "12abc", "inf", "nan", "+-1"})
        EXPECT_FALSE(parseNumber(bad)) << bad;
    // Decimal digits enough to overflow a double would come out infinite.
    EXPECT_FALSE(parseNumber("1" + std::string(400, '0')));
    // The sign and the fraction must not hide the overflow.
    EXPECT_FALSE(parseNumber("-1" + std::string(400, '0') + ".5"));

    EXPECT_EQ(parseInt("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(parseInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(parseInt("+5"), 5);
    for (const char* bad : {"2147483648", "-2147483649", "1.0", "", "ten", "+-5", "-+5", "++5"})
        EXPECT_FALSE(parseInt(bad)) << bad;
}

} // namespace

} // namespace script_test
