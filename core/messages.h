#pragma once
// The nine numbered refusals of the solver.
#include <string>

namespace trigolo {

enum class MessageKind { Error, Warning };

// Text of message 1..9; several lines are joined by CR LF, no trailing line break.
const std::string& ErrorText(int number);

// The number 1..9 of a message's text; 0 for any other text (a height of 0 or below).
int MessageNumber(const std::string& text);

// A message as shown: its CR LF line breaks as plain ones.
std::string PlainLineBreaks(const std::string& text);

// Message 8 (unreadable input) is a warning, every other one an error.
MessageKind KindOfMessage(int number);

// Shown as an error box when the hypotenuse-and-height case gets a height of 0 or below.
inline constexpr const char* kHeightNotPositive = "h muß größer als 0 sein!";

}  // namespace trigolo
