#pragma once
// The three arithmetic errors of the extended-precision unit and the conversion error of
// number text. Raised inside the core, shown by the application's central error box.
#include <stdexcept>
#include <string>

namespace trigolo {

enum class FloatFault { DivideByZero, InvalidOperation, Overflow };

class FloatError : public std::runtime_error {
public:
    explicit FloatError(FloatFault fault);
    FloatFault fault() const noexcept { return fault_; }

private:
    FloatFault fault_;
};

// Text that does not read as a number, or a number beyond the extended range.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace trigolo
