#include "core/steps_report.h"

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

std::string FieldName(Field field) { return std::string(SymbolOf(field)); }

}  // namespace

StepsReport BuildReport(const SolveResult& result, const FieldMap<std::string>& displayed) {
    StepsReport report;
    static const StepLog kNone;
    const StepLog& log = result.steps ? *result.steps : kNone;
    const FieldMap<std::string>& given = log.GivenTexts();
    for (Field field : kFields) {
        if (given[field].empty()) continue;
        if (!report.given.empty()) report.given += ", ";
        report.given += FieldName(field) + " = \"" + given[field] + "\"";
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
        if (step.field && !step.shown.empty()) {
            const std::string shows = WithoutBlanks(displayed[*step.field]);
            if (!shows.empty() && shows != step.shown) line.kept = step.shown, line.step.shown = shows;
        }
        if (truth && step.field && !step.shown.empty()) {
            line.trueValue = truth->Text(*step.field);
            line.offUnits = truth->OffUnits(*step.field, line.step.shown, log.DecimalNotation());
        }
        report.steps.push_back(std::move(line));
    }
    if (report.solved) {
        const FieldMap<Extended>& v = result.Values();
        const long double a = v[Field::A], b = v[Field::B], c = v[Field::C], h = v[Field::H], cc = c * c;
        report.residuals = {(a * a + b * b - cc) / cc, (a * b - c * h) / cc, v[Field::Alpha] + v[Field::Beta] - 90.0L};
    }
    return report;
}

void AddConversion(StepsReport& report, Field field, const std::string& from, const std::string& to,
                   bool decimalAfter) {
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

std::string ReportText(const StepsReport& report) {
    std::string out;
    out += report.given.empty() ? "Given: nothing that reads\n" : "Given: " + report.given + "\n";
    for (const ReportStep& line : report.steps) {
        const SolverStep& s = line.step;
        switch (s.kind) {
            case SolverStep::Kind::Refusal:
                out += "Refused: " + s.formula + ": " + s.substituted + "\n  \"" + OneLine(s.message) + "\"\n  " +
                       s.reason + "\n";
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
        if (s.field) out += "   " + FieldName(*s.field) + " shows \"" + s.shown + "\"";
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
