#pragma once
// The right-triangle solver behind "Calculate": reads the two marked fields, picks one of
// fifteen cases by the pair of field numbers, computes the rest and writes it back.
// Free of any window toolkit: it sees the window only through SolverView.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/steps.h"
#include "runtime/extended.h"

namespace trigolo {

// Field numbers: 1 a, 2 b, 3 c, 4 h, 5 alpha, 6 beta.
inline constexpr int kFieldCount = 6;
// The fields' names by number, as the command line and Copy all write them.
inline constexpr std::array<const char*, 7> kFieldNames = {"", "a", "b", "c", "h", "alpha", "beta"};

class SolverView {
public:
    virtual ~SolverView() = default;
    virtual bool IsMarked(int field) const = 0;
    virtual std::string FieldText(int field) const = 0;
    virtual void SetFieldText(int field, const std::string& text) = 0;
    virtual void ShowMessage(const std::string& text, MessageKind kind) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
};

// What the last hypotenuse-and-height search did.
struct SearchStats {
    std::uint64_t passes = 0;     // loop passes of the step search (turns included)
    bool closedFormula = false;   // the step search could not agree; closed formula used
    std::vector<Extended> turns;  // the trials it turned at (kept only while steps are logged)
};

class TriangleSolver {
public:
    explicit TriangleSolver(SolverView& view) : view_(view) { FieldTyped.fill(true); }

    // The Calculate handler. Arithmetic failures leave as FloatError.
    void Calculate();

    const SearchStats& LastSearch() const { return lastSearch_; }

    // Logs the steps of every Calculate into log from now on (nullptr: no more).
    void LogSteps(StepLog* log) { steps_ = log; }

    // A field's text as the solver reads it: an angle through its notation. ConvertError
    // when it reads as no number.
    Extended ReadField(int field, const std::string& text) const;

    // Pattern "0." followed by max(4, L - P) + 1 zeros for a height text.
    static std::string PrecisionPattern(const std::string& text);

    // Working quantities, as the program keeps them between clicks.
    Extended a = 0, b = 0, c = 0, h = 0, p = 0, q = 0, alpha = 0, beta = 0;
    std::array<Extended, 3> Given{};      // slots 1 and 2 (index 0 unused)
    std::array<Extended, 7> KeptValue{};  // per field 1..6 (index 0 unused)
    std::array<bool, 7> FieldTyped{};     // per field 1..6 (index 0 unused)
    std::int32_t PairCode = 0;
    bool DecimalNotation = true;

private:
    friend class HeightSearch;

    bool ReadKnownValues();
    bool Dispatch();  // false when the marks make no case (a case may still refuse)

    void CalcSideA();
    void CalcSideB();
    void CalcHypotenuse();
    void CalcHeight();
    void CalcAlphaFromBeta();
    void CalcAlphaFromSides();
    void CalcBeta();

    void SolveAAndB();
    void SolveAAndC();
    void SolveBAndC();
    void SolveAAndH();
    void SolveBAndH();
    void SolveCAndH();
    void SolveAAndAlpha();
    void SolveBAndAlpha();
    void SolveCAndAlpha();
    void SolveHAndAlpha();
    void SolveAAndBeta();
    void SolveBAndBeta();
    void SolveCAndBeta();
    void SolveHAndBeta();
    void SolveAlphaAndBeta();

    void ClosedFormula(double cD, double hD);

    void ShowAngle(int field, Extended v);
    void WriteLength(int field, Extended v);  // keeps and writes a length "0.0000"
    bool Guard(bool condition, int message, const char* shownCondition);
    void Begin(const char* quantity, const char* formula) {
        if (steps_) steps_->Begin(quantity, formula);
    }
    void Done(Extended value) {
        if (steps_) steps_->Done(value);
    }

    SolverView& view_;
    SearchStats lastSearch_;
    StepLog* steps_ = nullptr;
};

// Formulas shared by the steps and the search; errors leave as FloatError.
namespace formulas {
Extended OtherLeg(Extended hypotenuse, Extended leg);  // Root(2, c² − leg²)
struct Height {
    Extended q, p, h;
};
// q, p, then h; logs q and p and begins h when a log is given.
Height HeightOnHypotenuse(Extended a, Extended b, Extended c, StepLog* log = nullptr);
}  // namespace formulas

// The hypotenuse-and-height search's first step and its trial sequence, shared with the
// tests that check it against the step-by-step walk.
inline constexpr Extended kFirstSearchStep = 0.1L;
// The trial after j steps of s := s - d (down) or s + d, each rounded in extended.
Extended AdvanceTrial(Extended s, Extended d, bool down, std::uint64_t j);

}  // namespace trigolo
