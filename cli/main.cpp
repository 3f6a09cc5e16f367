// trigolo-solve: the window's solver on the command line, for scripts and batches.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/solve.h"

using namespace trigolo::cli;

namespace {

void Write(std::FILE* to, const std::string& text) { std::fwrite(text.data(), 1, text.size(), to); }

// Reads standard input line by line, in large blocks; writes one line per triangle.
int RunBatch(const Options& options) {
    bool anyFailed = false;
    std::string pending, out;
    std::vector<char> block(1 << 16);
    auto handle = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') return;
        Outcome outcome;
        try {
            outcome = Solve(ParseLine(line, options.dms), options.dms, options.steps);
        } catch (const UsageError& e) {
            anyFailed = true;
            if (options.json) {
                out += JsonUsage(line, e.what());
            } else {
                out += std::string("!U\t") + e.what() + "\n";
            }
            return;
        }
        anyFailed = anyFailed || outcome.kind != Outcome::Kind::Solved;
        out += options.json ? JsonObject(line, outcome, options.full) : BatchLine(outcome, options.full);
    };
    for (;;) {
        const std::size_t n = std::fread(block.data(), 1, block.size(), stdin);
        if (n == 0) break;
        pending.append(block.data(), n);
        std::size_t start = 0;
        for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1)
            handle(std::string_view(pending).substr(start, nl - start));
        pending.erase(0, start);
        if (out.size() >= (1 << 16)) {
            Write(stdout, out);
            out.clear();
        }
    }
    if (!pending.empty()) handle(pending);
    Write(stdout, out);
    return anyFailed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        Given given;
        Options options;
        try {
            options = ParseArguments(args, given);
        } catch (const UsageError& e) {
            Write(stderr, std::string("trigolo-solve: ") + e.what() + "\n" + kUsage);
            return 2;
        }
        if (options.help) {
            Write(stdout, std::string(kUsage) + "\n" + kHelp);
            return 0;
        }
        if (options.version) {
            Write(stdout, "trigolo-solve " TRIGOLO_VERSION "\n");
            return 0;
        }
        if (options.batch) return RunBatch(options);

        const Outcome outcome = Solve(given, options.dms, options.steps);
        std::string input;  // the values as given, for --json
        for (std::string_view a : args)
            if (!a.starts_with("-")) input += (input.empty() ? "" : " ") + std::string(a);
        if (options.json) Write(stdout, JsonObject(input, outcome, options.full));
        switch (outcome.kind) {
            case Outcome::Kind::Solved:
                if (!options.json) Write(stdout, TextLines(outcome, options.full) + StepsText(outcome));
                return 0;
            case Outcome::Kind::Refused:
                if (!options.json) Write(stdout, StepsText(outcome));
                Write(stderr, RefusalText(outcome));
                return 1;
            case Outcome::Kind::Fault:
                if (!options.json) Write(stdout, StepsText(outcome));
                Write(stderr, outcome.text + "\n");
                return 3;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trigolo-solve: %s\n", e.what());
    }
    return 3;
}
