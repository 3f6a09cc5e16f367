#include <gtest/gtest.h>

#include <cmath>

#include "core/solver.h"
#include "fake_solver_view.h"
#include "reference_search.h"
#include "runtime/float_error.h"
#include "runtime/number_text.h"

using namespace trigolo;

namespace {
class SolverTest : public ::testing::Test {
protected:
    FakeSolverView view;
    TriangleSolver solver{view};

    // Marks and types the given fields (their flags set, as a key-down would), then clicks.
    void Calculate(std::initializer_list<std::pair<int, const char*>> values) {
        view.Enter(values);
        for (auto [field, value] : values) solver.FieldTyped[field] = true;
        solver.Calculate();
    }
    void ExpectTexts(std::initializer_list<std::pair<int, const char*>> expected) {
        for (auto [field, t] : expected) EXPECT_EQ(t, view.text[field]) << "field " << field;
    }
    void ExpectOnlyMessage(int number) {
        ASSERT_EQ(1u, view.messages.size());
        EXPECT_EQ(ErrorText(number), view.messages[0].text);
        EXPECT_EQ(number == 8 ? MessageKind::Warning : MessageKind::Error, view.messages[0].kind);
    }
};
}  // namespace

TEST_F(SolverTest, LegsGiveTheDocumentedTexts) {
    Calculate({{1, "3"}, {2, "4"}});
    EXPECT_EQ(21, solver.PairCode);
    ExpectTexts({{3, "5.0000"}, {4, "2.4000"}, {5, "36.869897646"}, {6, "53.130102354"}});
    EXPECT_TRUE(view.messages.empty());
    for (int f = 1; f <= 6; ++f) EXPECT_FALSE(solver.FieldTyped[f]);
}

TEST_F(SolverTest, RecomputesFromKeptValuesNotFromShownText) {
    Calculate({{1, "3"}, {2, "4"}});
    // c and alpha marked without typing: their full-precision kept values are used.
    view.Enter({{3, "5.0000"}, {5, "36.869"}});
    solver.Calculate();
    EXPECT_EQ(53, solver.PairCode);
    ExpectTexts({{1, "3.0000"}, {2, "4.0000"}, {6, "53.130102354"}});
    EXPECT_EQ(FormatFloat("0.000000000", solver.KeptValue[5]), "36.869897646");
}

TEST_F(SolverTest, DocumentedCases) {
    struct Row {
        std::initializer_list<std::pair<int, const char*>> given, expected;
    };
    const Row rows[] = {
        {{{2, "10"}, {6, "85"}}, {{1, "0.8749"}, {3, "10.0382"}, {4, "0.8716"}, {5, "05.000000000"}}},
        {{{3, "5"}, {4, "2.4"}},
         {{1, "4.0000"}, {2, "3.0000"}, {4, "2.4000"}, {5, "53.130102354"}, {6, "36.869897646"}}},
        {{{1, "3"}, {3, "5"}}, {{2, "4.0000"}, {4, "2.4000"}, {5, "36.869897646"}}},
        {{{2, "4"}, {3, "5"}}, {{1, "3.0000"}, {4, "2.4000"}, {6, "53.130102354"}}},
        {{{1, "3"}, {4, "2.4"}}, {{3, "5.0000"}, {2, "4.0000"}}},
        {{{2, "4"}, {4, "2.4"}}, {{3, "5.0000"}, {1, "3.0000"}}},
        {{{1, "3"}, {5, "36.869897646"}}, {{2, "4.0000"}, {3, "5.0000"}, {4, "2.4000"}, {6, "53.130102354"}}},
        {{{3, "10"}, {5, "30"}}, {{1, "5.0000"}, {2, "8.6603"}, {6, "60.000000000"}}},
        {{{4, "2.4"}, {5, "36.869897646"}}, {{1, "3.0000"}, {2, "4.0000"}, {3, "5.0000"}}},
        {{{1, "3"}, {6, "53.130102354"}}, {{2, "4.0000"}, {3, "5.0000"}, {5, "36.869897646"}}},
        {{{3, "10"}, {6, "60"}}, {{2, "8.6603"}, {1, "5.0000"}, {5, "30.000000000"}}},
        {{{4, "2.4"}, {6, "53.130102354"}}, {{1, "3.0000"}, {2, "4.0000"}, {3, "5.0000"}}},
    };
    for (const auto& row : rows) {
        view = FakeSolverView{};
        Calculate(row.given);
        EXPECT_TRUE(view.messages.empty()) << "pair " << solver.PairCode;
        for (auto [field, t] : row.expected)
            EXPECT_EQ(t, view.text[field]) << "pair " << solver.PairCode << " field " << field;
    }
}

TEST_F(SolverTest, MarkOrderDoesNotMatter) {
    Calculate({{2, "4"}, {1, "3"}});
    EXPECT_EQ(21, solver.PairCode);
    EXPECT_EQ("5.0000", view.text[3]);
}

TEST_F(SolverTest, GuardsShowTheirMessageAndWriteNothing) {
    struct Row {
        std::initializer_list<std::pair<int, const char*>> given;
        int message;
    };
    const Row rows[] = {
        {{{1, "5"}, {3, "5"}}, 1},  {{{1, "2"}, {4, "2"}}, 2},   {{{1, "2"}, {5, "90"}}, 3},
        {{{2, "2"}, {5, "90"}}, 3}, {{{3, "2"}, {5, "95"}}, 3},  {{{4, "2"}, {5, "90"}}, 3},
        {{{1, "2"}, {6, "90"}}, 4}, {{{4, "2"}, {6, "90"}}, 4},  {{{2, "5"}, {3, "5"}}, 5},
        {{{2, "2"}, {4, "2"}}, 6},  {{{5, "30"}, {6, "60"}}, 7}, {{{3, "10"}, {4, "5.0001"}}, 9},
    };
    for (const auto& row : rows) {
        view = FakeSolverView{};
        Calculate(row.given);
        ExpectOnlyMessage(row.message);
        EXPECT_EQ(0, view.writes) << "message " << row.message;
        for (int f = 1; f <= 6; ++f) EXPECT_FALSE(solver.FieldTyped[f]);
    }
    // Just inside each guard the case computes.
    for (auto given : {std::initializer_list<std::pair<int, const char*>>{{1, "5"}, {3, "5.0001"}},
                       {{1, "2"}, {5, "89.9"}},
                       {{3, "10"}, {4, "5"}}}) {
        view = FakeSolverView{};
        Calculate(given);
        EXPECT_TRUE(view.messages.empty());
        EXPECT_GT(view.writes, 0);
    }
}

TEST_F(SolverTest, AGuardRepeatsFromKeptValues) {
    Calculate({{1, "5"}, {3, "5"}});
    view.messages.clear();
    solver.Calculate();  // nothing typed: the kept values give the same refusal
    ExpectOnlyMessage(1);
}

TEST_F(SolverTest, UnreadableTextWarnsAndKeepsThatFieldsFlag) {
    for (const char* bad : {"", "  .   ", "4 .   ", "1,5", "abc", "1e99999"}) {
        view = FakeSolverView{};
        solver.FieldTyped.fill(true);
        view.Enter({{1, "3"}, {2, bad}});
        solver.Calculate();
        ExpectOnlyMessage(8);
        EXPECT_EQ(0, view.writes);
        EXPECT_FALSE(solver.FieldTyped[1]);  // read before the failing one
        EXPECT_EQ(3.0L, solver.KeptValue[1]);
        EXPECT_TRUE(solver.FieldTyped[2]) << bad;
    }
    view.text[2] = "4";  // fixed: the next click reads it
    view.messages.clear();
    solver.Calculate();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ("5.0000", view.text[3]);
}

TEST_F(SolverTest, ArithmeticFailuresLeaveAsPlatformErrors) {
    struct Row {
        std::initializer_list<std::pair<int, const char*>> given;
        FloatFault fault;
    };
    const Row rows[] = {
        {{{1, "3"}, {5, "0"}}, FloatFault::DivideByZero},  // a / tan 0
        {{{4, "3"}, {5, "0"}}, FloatFault::DivideByZero},  // h / sin 0
        {{{2, "3"}, {6, "0"}}, FloatFault::DivideByZero},  // b / tan 0
        {{{2, "3"}, {5, "0"}}, FloatFault::DivideByZero},  // a = 0, then Power(0, 2)
        {{{3, "3"}, {6, "0"}}, FloatFault::DivideByZero},
        {{{1, "0"}, {2, "4"}}, FloatFault::DivideByZero},  // a length of 0
        {{{1, "1e300"}, {2, "4"}}, FloatFault::Overflow},
        {{{1, "1e400"}, {2, "4"}}, FloatFault::Overflow},  // beyond double when passed on
        {{{3, "1e300"}, {5, "30"}}, FloatFault::Overflow},
    };
    for (const auto& row : rows) {
        view = FakeSolverView{};
        solver.FieldTyped.fill(true);
        try {
            Calculate(row.given);
            ADD_FAILURE() << "no failure";
        } catch (const FloatError& e) {
            EXPECT_EQ(row.fault, e.fault());
        }
        EXPECT_TRUE(view.messages.empty());
        for (int f = 1; f <= 6; ++f)
            EXPECT_EQ(!view.marked[f], solver.FieldTyped[f]) << "read fields cleared, the rest kept";
        for (int f = 1; f <= 6; ++f) EXPECT_EQ(std::string::npos, view.text[f].find_first_of("ni")) << view.text[f];
    }
    // Fields written before the failing operation stay written: b from a / tan(alpha).
    view = FakeSolverView{};
    EXPECT_THROW(Calculate({{2, "1e300"}, {5, "89.999"}}), FloatError);
    EXPECT_EQ(1, view.writes);
}

TEST_F(SolverTest, ThreeMarksRunNoCase) {
    Calculate({{1, "3"}, {2, "4"}, {3, "5"}});
    EXPECT_EQ(0, solver.PairCode);
    EXPECT_EQ(0, view.writes);
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(SolverTest, AnglesInDegreesMinutesSeconds) {
    solver.DecimalNotation = false;
    Calculate({{1, "3"}, {2, "4"}});
    ExpectTexts({{3, "5.0000"}, {5, "36°52'11''63"}, {6, "53°07'48''37"}});
    Calculate({{3, "5"}, {5, "36°52'11''63"}});  // read back in the same notation
    ExpectTexts({{1, "3.0000"}, {2, "4.0000"}});
}

TEST_F(SolverTest, SingleMarkRunsNothingButClearsFlags) {
    Calculate({{1, "3"}});
    EXPECT_EQ(1, solver.PairCode);
    EXPECT_EQ(0, view.writes);
    EXPECT_TRUE(view.messages.empty());
    for (int f = 1; f <= 6; ++f) EXPECT_FALSE(solver.FieldTyped[f]);
}

TEST(PrecisionPattern, CountsDecimalsOfTheHeightText) {
    EXPECT_EQ("0.00000", TriangleSolver::PrecisionPattern("2.4"));
    EXPECT_EQ("0.00000", TriangleSolver::PrecisionPattern("2.4000"));
    EXPECT_EQ("0.0000000", TriangleSolver::PrecisionPattern("12.345678"));
    EXPECT_EQ("0.000000", TriangleSolver::PrecisionPattern("12345"));
    EXPECT_EQ("0.00000", TriangleSolver::PrecisionPattern("12"));
}

TEST_F(SolverTest, HeightSearchMatchesTheStepByStepSearch) {
    const char* inputs[][2] = {{"5", "2.4"},        {"10", "3"},    {"1", "0.3"},    {"100", "49"},
                               {"7.5", "1.123456"}, {"2", "0.999"}, {"1000", "400"}, {"0.5", "0.2"}};
    for (auto [c, h] : inputs) {
        const ReferenceSearch reference = RunReferenceSearch(c, h, 1000000);
        ASSERT_TRUE(reference.finished) << c << " " << h;

        view = FakeSolverView{};
        Calculate({{3, c}, {4, h}});
        EXPECT_FALSE(solver.LastSearch().closedFormula) << c << " " << h;
        EXPECT_EQ(reference.passes, solver.LastSearch().passes) << c << " " << h;
        EXPECT_EQ(reference.trial, solver.KeptValue[1]) << c << " " << h;  // the same final trial
        EXPECT_FALSE(view.busy);
        EXPECT_EQ(2, view.busyChanges);
    }
    // The window's texts of the first example.
    view = FakeSolverView{};
    Calculate({{3, "5"}, {4, "2.4"}});
    EXPECT_EQ("4.0000", view.text[1]);
    EXPECT_EQ("3.0000", view.text[2]);
}

// Many steps at once land where the steps one by one do: within a binade, across binade
// edges, at an exact half of the trial's grid, with a step larger than a quarter of the
// trial, and with a step too small to move it.
TEST(HeightSearchTrials, AdvanceEqualsStepsOneByOne) {
    struct Row {
        long double start, step;
        bool down;
        std::uint64_t steps;
    } rows[] = {
        {5.0L - 0.1L, 0.1L, true, 40},  // down across the binade edge at 4
        {3.99L, 0.001L, false, 30},     // up across the binade edge at 4
        {1.0L, 0x1p-64L, false, 3},     // half the grid: each step rounds on its own
        {1.5L, 0x1p-64L, true, 3},      // the same going down
        {1.0L, 0.75L, false, 3},        // a step larger than a quarter of the trial
        {1.0L, 0x1p-70L, true, 1000},   // below half the grid: the trial never moves
        {1000.0L, 0.1L, true, 2000},    // a long walk down through several binades
        {0.7L, 0.01L, false, 500},      // a long walk up
    };
    for (const Row& r : rows) {
        long double s = r.start;
        for (std::uint64_t j = 1; j <= r.steps; ++j) {
            s = r.down ? s - r.step : s + r.step;
            ASSERT_EQ(s, AdvanceTrial(r.start, r.step, r.down, j)) << r.start << " " << j;
        }
    }
}

TEST_F(SolverTest, HeightSearchSolvesWhatTheStepSearchCannot) {
    // Half the hypotenuse, a tiny height, a tiny and a huge hypotenuse: the step search
    // never agrees there; the triangle is still solved, with a >= b and no message.
    const char* inputs[][2] = {{"10", "5"},
                               {"1000000000", "1"},
                               {"0.001", "0.0004"},
                               {"0.2", "0.1"},
                               {"1e15", "3e14"},
                               {"1e9", "1e-9"},
                               {"7.5", "0.123456"},
                               {"1000", "1"},
                               // 47 decimals: the agreement interval is found by halving
                               {"10", "0.0000000000000000000000000000000000000000000001"}};
    for (auto [c, h] : inputs) {
        view = FakeSolverView{};
        Calculate({{3, c}, {4, h}});
        EXPECT_TRUE(view.messages.empty()) << c << " " << h;
        const long double a = solver.KeptValue[1], b = solver.KeptValue[2];
        EXPECT_GE(a, b);
        const long double cc = StrToFloat(c), hh = StrToFloat(h);
        EXPECT_NEAR(1.0L, (a * a + b * b) / (cc * cc), 1e-9L) << c << " " << h;
        EXPECT_NEAR(1.0L, a * b / (cc * hh), 1e-6L) << c << " " << h;
    }
}

TEST_F(SolverTest, HeightOfZeroIsOneClearError) {
    Calculate({{3, "10"}, {4, "0"}});
    ASSERT_EQ(1u, view.messages.size());
    EXPECT_EQ(kHeightNotPositive, view.messages[0].text);
    EXPECT_EQ(0, view.writes);
}
