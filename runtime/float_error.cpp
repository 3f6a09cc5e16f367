/*
 * Gives every FloatFault its German message, which becomes what(), while the fault itself stays
 * readable through fault().
 */
#include "runtime/float_error.h"

#include "runtime/german_texts.h"

namespace trigolo {

namespace {
const char* TextOf(FloatFault fault) {
    switch (fault) {
        case FloatFault::DivideByZero: return texts::kDivideByZero;
        case FloatFault::InvalidOperation: return texts::kInvalidOperation;
        case FloatFault::Overflow: return texts::kOverflow;
    }
    // Reached only by a value outside the three enumerators.
    return texts::kUnknownError;
}
}  // namespace

FloatError::FloatError(FloatFault fault) : std::runtime_error(TextOf(fault)), fault_(fault) {}

}  // namespace trigolo
