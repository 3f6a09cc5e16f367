// The solver with any marks, any texts and any notation: it shows a message, raises one of
// the arithmetic errors, or writes numbers; never a crash, a hang, inf or nan.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/solver.h"
#include "fake_solver_view.h"
#include "runtime/float_error.h"

using namespace trigolo;

namespace {
// Every text the solver writes is a plain number.
class CheckingView : public FakeSolverView {
public:
    void SetFieldText(int field, const std::string& t) override {
        if (t.empty() || t.find_first_not_of("0123456789.-°'") != std::string::npos) std::abort();
        FakeSolverView::SetFieldText(field, t);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    CheckingView view;
    TriangleSolver solver(view);
    solver.DecimalNotation = (data[0] & 0x80) == 0;
    for (int f = 1; f <= 6; ++f) view.marked[f] = (data[0] >> (f - 1)) & 1;
    // The rest: texts for the six fields, separated by '|'.
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (int f = 1; f <= 6; ++f) {
        const std::size_t bar = rest.find('|');
        view.text[f] = rest.substr(0, bar);
        rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
    }
    for (int click = 0; click < 2; ++click) {
        try {
            solver.Calculate();
        } catch (const FloatError&) {}
    }
    return 0;
}
