#include "core/solver.h"

#include <algorithm>

#include "core/angle_text.h"
#include "core/maths.h"
#include "runtime/float_error.h"
#include "runtime/number_text.h"
#include "runtime/utf8.h"

namespace trigolo {

namespace {
constexpr const char* kLengthPattern = "0.0000";
constexpr const char* kAnglePattern = "0.000000000";

bool IsAngleField(int field) { return field == 5 || field == 6; }

double Sq(Extended x) { return Power(ToDouble(x), 2); }
Extended Sqrt(Extended x) { return Root(2, ToDouble(x)); }
Extended Rad(Extended degrees) { return DegToRad(ToDouble(degrees)); }
}  // namespace

namespace formulas {
Extended OtherLeg(Extended hypotenuse, Extended leg) { return Sqrt(static_cast<Extended>(Sq(hypotenuse)) - Sq(leg)); }
Height HeightOnHypotenuse(Extended a, Extended b, Extended c, StepLog* log) {
    Height r{};
    if (log) log->Begin("q", "{b}² / {c}");
    r.q = Div(Sq(b), c);
    if (log) log->Done(r.q), log->Begin("p", "{a}² / {c}");
    r.p = Div(Sq(a), c);
    if (log) log->Done(r.p), log->Begin("h", "√({p} · {q})");
    r.h = Sqrt(Mul(r.p, r.q));
    return r;
}
}  // namespace formulas

std::string TriangleSolver::PrecisionPattern(const std::string& text) {
    // Lengths count characters, not bytes.
    const std::u32string chars = ToUtf32(text);
    const std::size_t length = chars.size();
    const std::size_t dot = chars.find(U'.');
    const std::size_t point = dot == std::u32string::npos ? 0 : dot + 1;
    const std::size_t n = std::max<std::size_t>(4, length - point);
    return "0." + std::string(n + 1, '0');
}

void TriangleSolver::Calculate() {
    if (steps_) steps_->Start(DecimalNotation);
    if (!ReadKnownValues()) {
        view_.ShowMessage(ErrorText(8), KindOfMessage(8));
        return;
    }
    if (steps_) steps_->Case(PairCode);
    bool dispatched = false;
    try {
        dispatched = Dispatch();
    } catch (const FloatError& e) {
        if (steps_) steps_->Fault(e.what());
        throw;
    }
    if (steps_ && dispatched) steps_->Final(a, b, c, h, alpha, beta);
    std::fill(FieldTyped.begin(), FieldTyped.end(), false);
}

Extended TriangleSolver::ReadField(int field, const std::string& text) const {
    if (!IsAngleField(field)) return StrToFloat(text);
    return StrToFloat(DecimalNotation ? DecimalAngleNumber(text) : DmsToDecimal(text));
}

bool TriangleSolver::ReadKnownValues() {
    int k = 0;
    for (int t = 1; t <= kFieldCount; ++t) {
        if (!view_.IsMarked(t)) continue;
        if (k == 2) {  // more than two marks: no case fits
            PairCode = 0;
            return true;
        }
        if (FieldTyped[t]) {
            Extended value = 0;
            const std::string text = view_.FieldText(t);
            try {
                value = ReadField(t, text);
            } catch (const ConvertError&) {
                if (steps_) {
                    steps_->Given(t, text, 0, true);
                    steps_->Refused(
                        std::string("{") + kFieldNames[static_cast<std::size_t>(t)] + "} reads as no number",
                        ErrorText(8));
                }
                return false;
            }
            Given[k + 1] = value;
            KeptValue[t] = value;
            FieldTyped[t] = false;
            if (steps_) steps_->Given(t, text, value, true);
        } else {
            Given[k + 1] = KeptValue[t];
            if (steps_) steps_->Given(t, view_.FieldText(t), KeptValue[t], false);
        }
        PairCode = k == 0 ? t : PairCode + 10 * t;
        ++k;
    }
    return true;
}

bool TriangleSolver::Dispatch() {
    switch (PairCode) {
        case 21: SolveAAndB(); break;
        case 31: SolveAAndC(); break;
        case 32: SolveBAndC(); break;
        case 41: SolveAAndH(); break;
        case 42: SolveBAndH(); break;
        case 43: SolveCAndH(); break;
        case 51: SolveAAndAlpha(); break;
        case 52: SolveBAndAlpha(); break;
        case 53: SolveCAndAlpha(); break;
        case 54: SolveHAndAlpha(); break;
        case 61: SolveAAndBeta(); break;
        case 62: SolveBAndBeta(); break;
        case 63: SolveCAndBeta(); break;
        case 64: SolveHAndBeta(); break;
        case 65: SolveAlphaAndBeta(); break;
        default: return false;
    }
    return true;
}

bool TriangleSolver::Guard(bool condition, int message, const char* shownCondition) {
    if (!condition) return false;
    if (steps_) steps_->Refused(shownCondition, ErrorText(message));
    view_.ShowMessage(ErrorText(message), KindOfMessage(message));
    return true;
}

void TriangleSolver::WriteLength(int field, Extended v) {
    KeptValue[field] = v;
    const std::string text = FormatFloat(kLengthPattern, v);
    view_.SetFieldText(field, text);
    if (steps_) steps_->Done(v, field, text);
}

void TriangleSolver::ShowAngle(int field, Extended v) {
    std::string s = FormatFloat(kAnglePattern, v);
    if (DecimalNotation) {
        if (v < 10) s = "0" + s;
    } else {
        s = DecimalToDms(s);
    }
    view_.SetFieldText(field, s);
    if (steps_) steps_->Done(v, field, s);
}

// Shared steps: compute, store, keep, write.
void TriangleSolver::CalcSideA() {
    Begin("a", "√({c}² − {b}²)");
    WriteLength(1, a = formulas::OtherLeg(c, b));
}
void TriangleSolver::CalcSideB() {
    Begin("b", "√({c}² − {a}²)");
    WriteLength(2, b = formulas::OtherLeg(c, a));
}
void TriangleSolver::CalcHypotenuse() {
    Begin("c", "√({a}² + {b}²)");
    WriteLength(3, c = Sqrt(static_cast<Extended>(Sq(a)) + Sq(b)));
}
void TriangleSolver::CalcHeight() {
    const formulas::Height r = formulas::HeightOnHypotenuse(a, b, c, steps_);
    q = r.q;
    p = r.p;
    WriteLength(4, h = r.h);
}
void TriangleSolver::CalcAlphaFromBeta() {
    Begin("α", "90° − {β}");
    KeptValue[5] = alpha = 90 - beta;
    ShowAngle(5, alpha);
}
void TriangleSolver::CalcAlphaFromSides() {
    Begin("α", "arctan({a} / {b})");
    KeptValue[5] = alpha = RadToDeg(ToDouble(ArcTan(Div(a, b))));
    ShowAngle(5, alpha);
}
void TriangleSolver::CalcBeta() {
    Begin("β", "90° − {α}");
    KeptValue[6] = beta = 90 - alpha;
    ShowAngle(6, beta);
}

void TriangleSolver::SolveAAndB() {
    a = Given[1], b = Given[2];
    CalcHypotenuse(), CalcHeight(), CalcAlphaFromSides(), CalcBeta();
}
void TriangleSolver::SolveAAndC() {
    a = Given[1], c = Given[2];
    if (Guard(a >= c, 1, "{a} ≥ {c}")) return;
    CalcSideB(), CalcHeight(), CalcAlphaFromSides(), CalcBeta();
}
void TriangleSolver::SolveBAndC() {
    b = Given[1], c = Given[2];
    if (Guard(b >= c, 5, "{b} ≥ {c}")) return;
    CalcSideA(), CalcHeight(), CalcAlphaFromSides(), CalcBeta();
}
void TriangleSolver::SolveAAndH() {
    a = Given[1], h = Given[2];
    if (Guard(h >= a, 2, "{h} ≥ {a}")) return;
    Begin("p", "√({a}² − {h}²)");
    Done(p = formulas::OtherLeg(a, h));
    Begin("c", "{a}² / {p}");
    WriteLength(3, c = Div(Sq(a), p));
    CalcSideB(), CalcAlphaFromSides(), CalcBeta();
}
void TriangleSolver::SolveBAndH() {
    b = Given[1], h = Given[2];
    if (Guard(h >= b, 6, "{h} ≥ {b}")) return;
    Begin("q", "√({b}² − {h}²)");
    Done(q = formulas::OtherLeg(b, h));
    Begin("c", "{b}² / {q}");
    WriteLength(3, c = Div(Sq(b), q));
    CalcSideA(), CalcAlphaFromSides(), CalcBeta();
}
void TriangleSolver::SolveAAndAlpha() {
    a = Given[1], alpha = Given[2];
    if (Guard(alpha >= 90, 3, "{α} ≥ 90°")) return;
    Begin("b", "{a} / tan({α})");
    WriteLength(2, b = Div(a, Tan(Rad(alpha))));
    CalcHypotenuse(), CalcHeight(), CalcBeta();
}
void TriangleSolver::SolveBAndAlpha() {
    b = Given[1], alpha = Given[2];
    if (Guard(alpha >= 90, 3, "{α} ≥ 90°")) return;
    Begin("a", "tan({α}) · {b}");
    WriteLength(1, a = Mul(Tan(Rad(alpha)), b));
    CalcHypotenuse(), CalcHeight(), CalcBeta();
}
void TriangleSolver::SolveCAndAlpha() {
    c = Given[1], alpha = Given[2];
    if (Guard(alpha >= 90, 3, "{α} ≥ 90°")) return;
    Begin("a", "sin({α}) · {c}");
    WriteLength(1, a = Mul(Sin(Rad(alpha)), c));
    CalcSideB(), CalcHeight(), CalcBeta();
}
void TriangleSolver::SolveHAndAlpha() {
    h = Given[1], alpha = Given[2];
    if (Guard(alpha >= 90, 3, "{α} ≥ 90°")) return;
    Begin("b", "{h} / sin({α})");
    WriteLength(2, b = Div(h, Sin(Rad(alpha))));
    Begin("a", "tan({α}) · {b}");
    WriteLength(1, a = Mul(Tan(Rad(alpha)), b));
    CalcHypotenuse(), CalcBeta();
}
void TriangleSolver::SolveAAndBeta() {
    a = Given[1], beta = Given[2];
    if (Guard(beta >= 90, 4, "{β} ≥ 90°")) return;
    Begin("b", "tan({β}) · {a}");
    WriteLength(2, b = Mul(Tan(Rad(beta)), a));
    CalcHypotenuse(), CalcHeight(), CalcAlphaFromBeta();
}
void TriangleSolver::SolveBAndBeta() {
    b = Given[1], beta = Given[2];
    if (Guard(beta >= 90, 4, "{β} ≥ 90°")) return;
    Begin("a", "{b} / tan({β})");
    WriteLength(1, a = Div(b, Tan(Rad(beta))));
    CalcHypotenuse(), CalcHeight(), CalcAlphaFromBeta();
}
void TriangleSolver::SolveCAndBeta() {
    c = Given[1], beta = Given[2];
    if (Guard(beta >= 90, 4, "{β} ≥ 90°")) return;
    Begin("b", "sin({β}) · {c}");
    WriteLength(2, b = Mul(Sin(Rad(beta)), c));
    CalcSideA(), CalcHeight(), CalcAlphaFromBeta();
}
void TriangleSolver::SolveHAndBeta() {
    h = Given[1], beta = Given[2];
    if (Guard(beta >= 90, 4, "{β} ≥ 90°")) return;
    Begin("a", "{h} / sin({β})");
    WriteLength(1, a = Div(h, Sin(Rad(beta))));
    Begin("b", "tan({β}) · {a}");
    WriteLength(2, b = Mul(Tan(Rad(beta)), a));
    CalcHypotenuse(), CalcAlphaFromBeta();
}
void TriangleSolver::SolveAlphaAndBeta() { Guard(true, 7, "{α} and {β} both given"); }

}  // namespace trigolo
