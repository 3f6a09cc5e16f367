// trigolo-solve --batch against the bare solver loop on the same lines, side by side in one
// run: the lines are generated (all fifteen pairs, both notations), solved once in-process
// through the core (no I/O), then piped through the executable.
//   batch_bench PATH-TO-trigolo-solve [lines=1000000]
// Memory of the executable over a batch: /usr/bin/time -v trigolo-solve --batch < lines.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "cli/solve.h"

using namespace trigolo::cli;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: batch_bench PATH-TO-trigolo-solve [lines]\n");
        return 2;
    }
    const long count = argc > 2 ? std::atol(argv[2]) : 1000000;
    std::mt19937 random(7);
    auto number = [&](int lo, int hi, int decimals) {
        std::string s = std::to_string(std::uniform_int_distribution<int>(lo, hi)(random));
        if (decimals > 0) {
            s += '.';
            for (int i = 0; i < decimals; ++i) s += static_cast<char>('0' + random() % 10);
        }
        return s;
    };
    std::vector<std::string> decimalLines, dmsLines;
    for (long i = 0; i < count; ++i) {
        const bool dms = i % 2 == 1;
        const int pair = static_cast<int>(i % 30) / 2;  // the fifteen pairs in turn
        static const int pairs[15][2] = {{1, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5},
                                         {3, 5}, {4, 5}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}};
        const int f1 = pairs[pair][0], f2 = pairs[pair][1];
        auto value = [&](int f) {
            if (f < 5) return number(1, 999, static_cast<int>(random() % 5));
            if (!dms) return number(10, 89, static_cast<int>(random() % 10));
            char buf[32];
            std::snprintf(buf, sizeof buf, "%02d°%02d'%02d''%02d", 10 + static_cast<int>(random() % 80),
                          static_cast<int>(random() % 60), static_cast<int>(random() % 60),
                          static_cast<int>(random() % 100));
            return std::string(buf);
        };
        std::string v1 = value(f1), v2 = value(f2);
        if (f1 == 3 && f2 == 4) v2 = number(0, static_cast<int>(std::atof(v1.c_str()) / 2), 3);  // h up to c/2
        (dms ? dmsLines : decimalLines)
            .push_back(std::string(trigolo::NameOf(trigolo::FieldNumbered(f1))) + "=" + v1 + " " +
                       std::string(trigolo::NameOf(trigolo::FieldNumbered(f2))) + "=" + v2);
    }

    // The bare loop: the core only, lines already read.
    auto t0 = Clock::now();
    long solved = 0;
    for (int notation = 0; notation < 2; ++notation) {
        const bool dms = notation == 1;
        for (const std::string& line : dms ? dmsLines : decimalLines) {
            Given given;
            try {
                given = ParseLine(line, dms);
            } catch (const UsageError&) {
                continue;
            }
            solved += Solve(given, dms).kind == Outcome::Kind::Solved;
        }
    }
    const double bare = std::chrono::duration<double>(Clock::now() - t0).count();

    // The executable: write the lines to a file, run it with standard input from there.
    double piped = 0;
    for (int notation = 0; notation < 2; ++notation) {
        const bool dms = notation == 1;
        const std::string file = "/tmp/trigolo-batch-bench-" + std::to_string(notation);
        std::FILE* f = std::fopen(file.c_str(), "w");
        for (const std::string& line : dms ? dmsLines : decimalLines) std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
        const std::string command =
            std::string("'") + argv[1] + "' --batch" + (dms ? " --dms" : "") + " < " + file + " > /dev/null";
        t0 = Clock::now();
        const int status = std::system(command.c_str());
        piped += std::chrono::duration<double>(Clock::now() - t0).count();
        if (!WIFEXITED(status)) return 1;
        std::remove(file.c_str());
    }
    std::printf("%ld lines (%ld solved)\n", count, solved);
    std::printf("bare solver loop  %.3f s  (%.2f us a line)\n", bare, bare * 1e6 / count);
    std::printf("trigolo-solve     %.3f s  (%.2f us a line)\n", piped, piped * 1e6 / count);
    std::printf("ratio             %.2f\n", piped / bare);
    return 0;
}
