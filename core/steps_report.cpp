#include "core/steps_report.h"

#include <charconv>
#include <cmath>

#include "core/messages.h"
#include "core/solver.h"
#include "core/truth.h"
#include "runtime/number_text.h"

namespace trigolo {

namespace {

std::string OneLine(const std::string& message) {
    std::string text = PlainLineBreaks(message);
    for (char& ch : text)
        if (ch == '\n') ch = ' ';
    return text;
}

std::string FieldName(int field) { return std::string(StepLog::FieldSymbol(field)); }

}  // namespace

std::string UnitsText(double units) {
    char buffer[32];
    const bool small = std::fabs(units) < 1000;
    const auto result = small ? std::to_chars(buffer, buffer + sizeof buffer, units, std::chars_format::fixed, 1)
                              : std::to_chars(buffer, buffer + sizeof buffer, units, std::chars_format::general, 3);
    const std::string text(buffer, result.ptr);
    return units >= 0 ? "+" + text : text;
}

std::string ResidualText(long double value) {
    if (value == 0) return "0";
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 3);
    return std::string(buffer, result.ptr);
}

StepsReport BuildReport(const StepLog& log, const std::array<std::string, 7>& displayed) {
    StepsReport report;
    const std::array<std::string, 7>& given = log.GivenTexts();
    for (int field = 1; field <= 6; ++field) {
        if (given[static_cast<std::size_t>(field)].empty()) continue;
        if (!report.given.empty()) report.given += ", ";
        report.given += FieldName(field) + " = \"" + given[static_cast<std::size_t>(field)] + "\"";
    }
    report.solved = log.Solved();
    if (report.solved && log.PairCode() == 43)
        report.note =
            "c and h fit two triangles, mirror images of each other: shown is the one with a ≥ b "
            "(α ≥ β); in the other a and b, α and β are swapped.";
    if (report.solved)
        if (std::optional<TrueTriangle> truth = TrueTriangle::From(log.PairCode(), given, log.DecimalNotation()))
            report.truth = std::make_shared<const TrueTriangle>(std::move(*truth));
    report.truthKnown = report.truth != nullptr;
    const TrueTriangle* truth = report.truth.get();
    for (const SolverStep& step : log.Steps()) {
        ReportStep line{step, {}, {}, std::nullopt};
        if (step.field >= 1 && !step.shown.empty()) {
            const std::string shows = WithoutBlanks(displayed[static_cast<std::size_t>(step.field)]);
            if (!shows.empty() && shows != step.shown) line.kept = step.shown, line.step.shown = shows;
        }
        if (truth && step.field >= 1 && !step.shown.empty()) {
            line.trueValue = truth->Text(step.field);
            line.offUnits = truth->OffUnits(step.field, line.step.shown, log.DecimalNotation());
        }
        report.steps.push_back(std::move(line));
    }
    if (report.solved) {
        const std::array<Extended, 7>& v = log.FinalValues();
        const long double a = v[1], b = v[2], c = v[3], h = v[4], cc = c * c;
        report.residuals = {(a * a + b * b - cc) / cc, (a * b - c * h) / cc, v[5] + v[6] - 90.0L};
    }
    return report;
}

void AddConversion(StepsReport& report, int field, const std::string& from, const std::string& to, bool decimalAfter) {
    StepsReport::Conversion c{field, WithoutBlanks(from), WithoutBlanks(to), false, {}, std::nullopt};
    // A text the field cut: shorter than the one the Calculate (or a conversion) wrote.
    for (const ReportStep& line : report.steps)
        if (line.step.field == field && !line.kept.empty() && line.step.shown == c.from) c.fromCut = true;
    for (const StepsReport::Conversion& earlier : report.conversions)
        if (earlier.field == field && earlier.to == c.from) c.fromCut = earlier.fromCut;
    if (report.truth) {
        c.offUnits = report.truth->OffUnits(field, c.to, decimalAfter);
        if (c.offUnits) c.trueText = decimalAfter ? report.truth->Text(field) : report.truth->DmsText(field);
    }
    report.conversions.push_back(std::move(c));
}

std::string RefusalReason(const SolverStep& step) {
    if (step.kind != SolverStep::Kind::Refusal) return {};
    // By message number; 0 is the height of 0 or below.
    static constexpr std::array<const char*, 10> kRules = {
        "h must be greater than 0",
        "a must be shorter than c",
        "h must be shorter than a",
        "alpha must be less than 90°",
        "beta must be less than 90°",
        "b must be shorter than c",
        "h must be shorter than b",
        "two angles give the shape but not the size: give two lengths, or a length and an angle",
        "a marked field must hold a number, digits and a point as in 12.345",
        "h can be at most half of c",
    };
    const auto number = static_cast<std::size_t>(MessageNumber(step.message));
    if (number == 7) return kRules[number];
    // The unreadable field by its name; the others with the values that broke the rule.
    return std::string(kRules[number]) + ": " + (number == 8 ? step.formula : step.substituted);
}

std::string RefusalReason(const StepLog& log) {
    return log.Steps().empty() ? std::string() : RefusalReason(log.Steps().back());
}

std::string ReportText(const StepsReport& report) {
    std::string out;
    out += report.given.empty() ? "Given: nothing that reads\n" : "Given: " + report.given + "\n";
    for (const ReportStep& line : report.steps) {
        const SolverStep& s = line.step;
        switch (s.kind) {
            case SolverStep::Kind::Refusal:
                out += "Refused: " + s.formula + ": " + s.substituted + "\n  \"" + OneLine(s.message) + "\"\n  " +
                       RefusalReason(s) + "\n";
                continue;
            case SolverStep::Kind::Fault:
                if (!s.quantity.empty()) out += s.quantity + " = " + s.formula + " = " + s.substituted + "\n";
                out += "  Arithmetic error: \"" + OneLine(s.message) + "\"\n";
                continue;
            case SolverStep::Kind::Search:
                out += s.quantity + " by the " + s.formula + ": " + s.substituted;
                if (!s.value.empty()) out += " → " + s.value;
                break;
            case SolverStep::Kind::Computed:
                out += s.quantity + " = " + s.formula + " = " + s.substituted + " = " + s.value;
                break;
        }
        if (s.field >= 1) out += "   " + FieldName(s.field) + " shows \"" + s.shown + "\"";
        out += "\n";
        if (!line.kept.empty()) {
            const std::size_t point = s.shown.find('.');
            const std::size_t places = point == std::string::npos ? 0 : s.shown.size() - point - 1;
            out += "  cut to the field's " + std::to_string(places) + " decimals; " + line.kept + " kept\n";
        }
        if (line.offUnits)
            out += "  ! not the true value " + line.trueValue + " rounded: off by " + UnitsText(*line.offUnits) +
                   " units of the last place\n";
    }
    if (!report.solved && report.steps.empty()) out += "Nothing computed: exactly two fields must be marked.\n";
    if (!report.note.empty()) out += report.note + "\n";
    for (const StepsReport::Conversion& c : report.conversions) {
        out += "Degree: " + FieldName(c.field) + " \"" + c.from + "\" → \"" + c.to + "\"";
        out += c.fromCut ? "   from the text the field had cut\n" : "\n";
        if (c.offUnits)
            out += "  ! not the true value " + c.trueText + " rounded: off by " + UnitsText(*c.offUnits) +
                   " units of the last place\n";
    }
    if (report.solved) {
        out += "Check: (a² + b² − c²) / c² = " + ResidualText(report.residuals[0]) +
               ", (a·b − c·h) / c² = " + ResidualText(report.residuals[1]) +
               ", α + β − 90° = " + ResidualText(report.residuals[2]) + "°\n";
        out += report.truthKnown
                   ? "True values: every shown text not marked with ! is the true value correctly rounded.\n"
                   : "True values: the given texts are no exact decimals; nothing compared.\n";
    }
    return out;
}

}  // namespace trigolo
