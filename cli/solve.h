#pragma once
// trigolo-solve: the window's solver for two given values, read from the command line or
// from batch lines, with the texts the window writes into its fields. Free of Qt and of I/O here;
// main.cpp reads and writes.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/fields.h"
#include "core/solver.h"
#include "core/steps_report.h"
#include "runtime/extended.h"

namespace trigolo::cli {

// Bad arguments or a bad batch line: the text says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    bool dms = false, batch = false, json = false, full = false, steps = false;
    bool help = false, version = false;
    std::string svg;  // --svg: where the drawing goes ("-": standard output); empty: none
};

// The two given values: their fields and texts.
struct Given {
    std::array<Field, 2> field{};
    std::array<std::string, 2> text;
};

// Reads the options and, outside batch mode, the two NAME=VALUE words.
Options ParseArguments(std::span<const std::string_view> args, Given& given);
// Reads NAME=VALUE words (a batch line split at blanks, or the arguments).
Given ParseGiven(std::span<const std::string_view> words, bool dms);
// Splits a batch line at blanks and tabs.
Given ParseLine(std::string_view line, bool dms);
// The NAME=VALUE words of the arguments, as given: what a JSON object's "input" holds.
std::string GivenWords(std::span<const std::string_view> args);

struct Outcome {
    enum class Kind { Solved, Refused, Fault } kind = Kind::Solved;
    SolveResult result;                // texts and values as the window has them after Calculate
    std::optional<StepsReport> steps;  // with steps asked for: how each value was computed
};

// Solves once; an exception that is no arithmetic error leaves as it is.
Outcome Solve(const Given& given, bool dms, bool steps = false);

// Output forms (TextLines: nothing unless solved). Lines end with "\n"; a message's own line breaks are kept in Text
// and written as "\n" escapes on a batch line.
std::string TextLines(const Outcome& outcome, bool full);
std::string BatchLine(const Outcome& outcome, bool full);
std::string JsonObject(std::string_view input, const Outcome& outcome, bool full);
// The steps as text, after the values ("" without steps).
std::string StepsText(const Outcome& outcome);
// What standard error gets for a refusal (the message and its reason) or an arithmetic error.
std::string RefusalText(const Outcome& outcome);
// The solved triangle drawn, as an SVG file.
std::string SvgDrawing(const Outcome& outcome);
// A batch line that can't be read, as a JSON object: {"input":…,"usage":…}.
std::string JsonUsage(std::string_view input, std::string_view message);  // for standard error: caption-free text

// The longest batch line read: a longer one is answered with !U and not kept.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

extern const char* const kUsage;
extern const char* const kHelp;

}  // namespace trigolo::cli
