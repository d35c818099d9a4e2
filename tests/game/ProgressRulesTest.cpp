// The stored-progress rules on their own: the level-selection screen that opens buttons by the
// unlock rule comes later, and the top of the range cannot be reached by playing.

#include "GameFixture.h"

#include <game/data/ProgressRules.h>

#include <limits>
#include <optional>

namespace progress_rules_test {

using namespace gametest;
using engine::Prefs;

namespace {

struct OpenCase {
    std::optional<int> cleared;
    int openButtons;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << "cleared " << (c.cleared ? std::to_string(*c.cleared) : "none");
}

class LevelButtons : public GameTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(LevelButtons, OpensTheButtonsBelowTheClearedCount) {
    if (GetParam().cleared) Prefs::setInt("clearedlevel", *GetParam().cleared);
    int open = 0;
    for (int i = 0; i < 20; ++i)
        open += game::levelButtonOpen(i) ? 1 : 0;
    EXPECT_EQ(open, GetParam().openButtons);
    EXPECT_EQ(game::levelButtonOpen(0), open > 0);
}

INSTANTIATE_TEST_SUITE_P(Values, LevelButtons,
                         ::testing::Values(OpenCase{std::nullopt, 1}, OpenCase{0, 0},
                                           OpenCase{5, 5}, OpenCase{21, 20}));

TEST_F(GameTest, AClearedCountAtTheTopOfTheRangeStaysThereInsteadOfWrapping) {
    const int top = std::numeric_limits<int>::max();
    Prefs::setInt("clearedlevel", top);
    Prefs::setInt("currentlevel", top);
    game::recordLevelCompleted();
    EXPECT_EQ(Prefs::getInt("clearedlevel"), top);
}

} // namespace

} // namespace progress_rules_test
