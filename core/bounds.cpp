#include "core/bounds.h"

#include <mpfr.h>

#include <array>
#include <cmath>
#include <deque>

#include "core/any_pair_math.h"

namespace trigolo {

using any_pair::Differential;
using any_pair::Interval;

namespace {

constexpr int kMaxDepth = 6;   // a part is split at most this often
constexpr int kMaxParts = 64;  // parts looked at, at most, for one box
constexpr unsigned kAll = (1U << kQuantityCount) - 1;

Interval Point(mpfr_srcptr x) { return Interval(x, x); }

// How far a quantity can move across a part: |derivative| · width, roughly.
double Reach(const Interval& derivative, const Interval& part) {
    mpfr_t magnitude, width;
    mpfr_inits2(53, magnitude, width, static_cast<mpfr_ptr>(nullptr));
    mpfi_mag(magnitude, derivative.get());
    mpfi_diam_abs(width, part.get());
    const double reach = mpfr_get_d(magnitude, MPFR_RNDU) * mpfr_get_d(width, MPFR_RNDU);
    mpfr_clears(magnitude, width, static_cast<mpfr_ptr>(nullptr));
    return std::isnan(reach) ? INFINITY : reach;
}

// A derivative's enclosure that shows the quantity moves one way only (or not at all).
bool OneWay(const Interval& derivative) {
    return enclosure::Sign(derivative) != 0 || (mpfr_zero_p(derivative.lo()) && mpfr_zero_p(derivative.hi()));
}

Interval Whole() {
    Interval r;
    mpfr_set_zero(&r.get()->left, 1);
    mpfr_set_inf(&r.get()->right, 1);
    return r;
}

// The box of values a given stands for: value ± tolerance, rounded outward, cut to where
// the quantity can lie (lengths from 0, angles from 0 to 90 degrees).
Interval GivenBox(const Measured& given) {
    const std::optional<Interval> value = any_pair::DecimalInterval(given.value);
    const std::optional<Interval> tolerance =
        given.tolerance.empty() ? std::optional<Interval>(Interval(0)) : any_pair::DecimalInterval(given.tolerance);
    Interval box;
    mpfr_sub(&box.get()->left, value->lo(), tolerance->hi(), MPFR_RNDD);
    mpfr_add(&box.get()->right, value->hi(), tolerance->hi(), MPFR_RNDU);
    if (mpfr_sgn(box.lo()) < 0) mpfr_set_zero(&box.get()->left, 1);
    if (IsAngle(given.quantity) && mpfr_cmp_ui(box.hi(), 90) > 0) mpfr_set_ui(&box.get()->right, 90, MPFR_RNDU);
    return box;
}

// Looks at the box part by part and gathers each quantity's enclosure over it.
class Search {
public:
    Search(const any_pair::Route& route, bool firstFlat, bool secondFlat)
        : route_(route), flat_{firstFlat, secondFlat} {}

    // Looks at the whole box, then at the parts it split off, widest first, until none is left.
    void Run(Interval x, Interval y) {
        queue_.push_back({std::move(x), std::move(y), 0, kAll});
        while (!queue_.empty()) {
            const Piece piece = std::move(queue_.front());
            queue_.pop_front();
            Part(piece.x, piece.y, piece.depth, piece.pending);
        }
    }

    bool PartWithout() const { return partWithout_; }
    std::array<Interval, kQuantityCount>& Result() { return result_; }

private:
    struct Piece {
        Interval x, y;
        int depth;
        unsigned pending;  // the quantities still to be bounded there, one bit each
    };

    void Part(const Interval& x, const Interval& y, int depth, unsigned pending) {
        ++parts_;
        any_pair::Checks checks;
        // Which way each quantity moves needs no more than 64 bits; the corners have 128.
        std::array<Differential, kQuantityCount> d;
        {
            const enclosure::Precision coarse(64);
            d = any_pair::Evaluate(route_, Differential(x, 0), Differential(y, 1), checks);
        }
        if (checks.state < 0) {
            partWithout_ = true;
            return;
        }
        const bool canSplit = depth < kMaxDepth && parts_ + static_cast<int>(queue_.size()) + 4 <= kMaxParts;
        if (checks.state == 0) {  // the part reaches the edge of the triangles
            if (canSplit) return Split(x, y, depth, pending, !flat_[0], !flat_[1]);
            partWithout_ = true;
            for (std::size_t i = 0; i < d.size(); ++i)
                if (pending & (1U << i)) Add(i, d[i].v);
            return;
        }
        unsigned corners = 0, split = 0, meanValue = 0;
        bool splitX = false, splitY = false;
        for (std::size_t i = 0; i < d.size(); ++i) {
            if (!(pending & (1U << i))) continue;
            const bool monotoneX = OneWay(d[i].D(0)), monotoneY = OneWay(d[i].D(1));
            if (monotoneX && monotoneY) {
                corners |= 1U << i;
            } else if (canSplit && ((!monotoneX && !flat_[0]) || (!monotoneY && !flat_[1]))) {
                split |= 1U << i;
                // Along the direction in which the quantity may change most.
                const bool alongX = !flat_[0] && (flat_[1] || Reach(d[i].D(0), x) >= Reach(d[i].D(1), y));
                splitX = splitX || alongX;
                splitY = splitY || !alongX;
            } else {
                meanValue |= 1U << i;
            }
        }
        if (corners) {
            for (mpfr_srcptr cx : {x.lo(), x.hi()})
                for (mpfr_srcptr cy : {y.lo(), y.hi()}) {
                    any_pair::Checks cornerChecks;
                    const auto v = any_pair::Evaluate(route_, Point(cx), Point(cy), cornerChecks);
                    for (std::size_t i = 0; i < v.size(); ++i)
                        if (corners & (1U << i)) Add(i, v[i]);
                }
        }
        if (meanValue) {  // f(m) + ∂f/∂x·(x − mx) + ∂f/∂y·(y − my), and within f's own enclosure
            Interval mx, my;
            mpfi_mid(&mx.get()->left, x.get());
            mpfi_mid(&my.get()->left, y.get());
            mx = Point(mx.lo()), my = Point(my.lo());
            any_pair::Checks midChecks;
            const auto mid = any_pair::Evaluate(route_, mx, my, midChecks);
            for (std::size_t i = 0; i < d.size(); ++i) {
                if (!(meanValue & (1U << i))) continue;
                Interval form = mid[i] + d[i].D(0) * (x - mx) + d[i].D(1) * (y - my);
                mpfi_intersect(form.get(), form.get(), d[i].v.get());
                Add(i, form);
            }
        }
        if (split) Split(x, y, depth, split, splitX, splitY);
    }

    // Halves along each direction asked for (a direction without tolerance has none).
    void Split(const Interval& x, const Interval& y, int depth, unsigned pending, bool alongX, bool alongY) {
        std::array<Interval, 2> xs = Halves(x, !alongX), ys = Halves(y, !alongY);
        const std::size_t nx = alongX ? 2 : 1, ny = alongY ? 2 : 1;
        for (std::size_t i = 0; i < nx; ++i)
            for (std::size_t j = 0; j < ny; ++j) queue_.push_back({xs[i], ys[j], depth + 1, pending});
    }
    static std::array<Interval, 2> Halves(const Interval& v, bool flat) {
        if (flat) return {v, v};
        Interval mid;
        mpfi_mid(&mid.get()->left, v.get());
        return {Interval(v.lo(), mid.lo()), Interval(mid.lo(), v.hi())};
    }
    void Add(std::size_t i, const Interval& v) {
        // What no enclosure could be found for is anything from 0 up.
        result_[i] = enclosure::Hull(result_[i], v.Valid() ? v : Whole());
    }

    any_pair::Route route_;
    std::array<bool, 2> flat_;
    std::array<Interval, kQuantityCount> result_;
    bool partWithout_ = false;
    int parts_ = 0;
    std::deque<Piece> queue_;
};

}  // namespace

struct ToleranceBounds::State {
    std::array<Interval, kQuantityCount> bounds;
    bool partWithout = false;
    std::array<Measured, 2> givens;
    const Interval& at(Quantity q) const { return bounds[any_pair::Index(q)]; }
    // Where the whole box has triangles a given's bounds are value ± tolerance: written from
    // the decimals themselves, as 3.01 and not a hair beyond it.
    std::optional<std::string> GivenEnd(Quantity q, bool upper, int places) const {
        if (partWithout) return std::nullopt;
        for (const Measured& given : givens)
            if (given.quantity == q) return any_pair::ExactEnd(given.value, given.tolerance, upper, places);
        return std::nullopt;
    }
};

ToleranceBounds::ToleranceBounds(std::unique_ptr<State> state) : state_(std::move(state)) {}
ToleranceBounds::ToleranceBounds(ToleranceBounds&&) noexcept = default;
ToleranceBounds& ToleranceBounds::operator=(ToleranceBounds&&) noexcept = default;
ToleranceBounds::~ToleranceBounds() = default;

ToleranceBounds::Outcome ToleranceBounds::Of(const Measured& first, const Measured& second) {
    Outcome out;
    // The values themselves must make a triangle; the checks of the texts are the solver's.
    AnyPairTriangle::Outcome solved = AnyPairTriangle::Solve(first, second);
    if (!solved.triangle) {
        out.refusal = solved.refusal;
        out.reason = std::move(solved.reason);
        return out;
    }
    const any_pair::Route route = any_pair::RouteOf(first.quantity, second.quantity);
    const auto flat = [](const Measured& g) {
        return g.tolerance.empty() || mpfr_zero_p(any_pair::DecimalInterval(g.tolerance)->hi());
    };
    Search search(route, flat(first), flat(second));
    search.Run(GivenBox(first), GivenBox(second));
    auto state = std::make_unique<State>();
    state->bounds = std::move(search.Result());
    state->partWithout = search.PartWithout();
    state->givens = {first, second};
    out.bounds = ToleranceBounds(std::move(state));
    return out;
}

bool ToleranceBounds::PartWithoutTriangle() const { return state_->partWithout; }
bool ToleranceBounds::Unbounded(Quantity quantity) const { return mpfr_inf_p(state_->at(quantity).hi()) != 0; }

std::string ToleranceBounds::LowerFixed(Quantity quantity, int places) const {
    if (auto exact = state_->GivenEnd(quantity, false, places)) return std::move(*exact);
    return any_pair::PlacesText(state_->at(quantity).lo(), places, any_pair::Rounding::Down);
}
std::string ToleranceBounds::UpperFixed(Quantity quantity, int places) const {
    if (auto exact = state_->GivenEnd(quantity, true, places)) return std::move(*exact);
    return any_pair::PlacesText(state_->at(quantity).hi(), places, any_pair::Rounding::Up);
}
std::string ToleranceBounds::LowerSignificant(Quantity quantity, int digits) const {
    return any_pair::DigitsText(state_->at(quantity).lo(), digits, any_pair::Rounding::Down);
}
std::string ToleranceBounds::UpperSignificant(Quantity quantity, int digits) const {
    return any_pair::DigitsText(state_->at(quantity).hi(), digits, any_pair::Rounding::Up);
}
Extended ToleranceBounds::Lower(Quantity quantity) const { return mpfr_get_ld(state_->at(quantity).lo(), MPFR_RNDD); }
Extended ToleranceBounds::Upper(Quantity quantity) const { return mpfr_get_ld(state_->at(quantity).hi(), MPFR_RNDU); }

}  // namespace trigolo
