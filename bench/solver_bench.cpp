// Time of one Calculate for every case of the solver; and with the steps logged and their
// report (true values included) built, as the Steps window and --steps do.
#include <benchmark/benchmark.h>

#include "core/solver.h"
#include "core/steps_report.h"
#include "fake_solver_view.h"

using namespace trigolo;

namespace {
struct Case {
    int f1;
    const char* v1;
    int f2;
    const char* v2;
};
const Case kCases[] = {
    {1, "3", 2, "4"},          {1, "3", 3, "5"},       {2, "4", 3, "5"},
    {1, "3", 4, "2.4"},        {2, "4", 4, "2.4"},     {3, "5", 4, "2.4"},
    {1, "3", 5, "36.87"},      {2, "4", 5, "36.87"},   {3, "5", 5, "36.87"},
    {4, "2.4", 5, "36.87"},    {1, "3", 6, "53.13"},   {2, "4", 6, "53.13"},
    {3, "5", 6, "53.13"},      {4, "2.4", 6, "53.13"}, {3, "1000000000", 4, "123456789.123"},
    {3, "0.001", 4, "0.0004"},
};

void Calculate(benchmark::State& state) {
    const Case& k = kCases[state.range(0)];
    FakeSolverView view;
    TriangleSolver solver(view);
    view.Enter({{k.f1, k.v1}, {k.f2, k.v2}});
    for (auto _ : state) {
        solver.FieldTyped.fill(true);
        solver.Calculate();
        benchmark::DoNotOptimize(view.text);
    }
    state.SetLabel(std::string(k.v1) + " / " + k.v2);
}

void CalculateWithSteps(benchmark::State& state) {
    const Case& k = kCases[state.range(0)];
    FakeSolverView view;
    TriangleSolver solver(view);
    StepLog log;
    solver.LogSteps(&log);
    view.Enter({{k.f1, k.v1}, {k.f2, k.v2}});
    for (auto _ : state) {
        solver.FieldTyped.fill(true);
        solver.Calculate();
        benchmark::DoNotOptimize(ReportText(BuildReport(log)));
    }
    state.SetLabel(std::string(k.v1) + " / " + k.v2);
}
}  // namespace

BENCHMARK(Calculate)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(CalculateWithSteps)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
