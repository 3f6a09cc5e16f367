#pragma once
// Starting a program from a command line: split by the Windows rules into arguments and
// started directly, never through a shell, so no character of it means anything to one.
#include <string>
#include <string_view>
#include <vector>

namespace trigolo {

// The rules of the Windows C runtime: blanks separate arguments; double quotes group
// (a doubled quote inside quotes is one quote); 2n backslashes before a quote are n
// backslashes and the quote groups, 2n+1 are n backslashes and a literal quote; other
// backslashes are literal. The program name ends at the first blank, or at its closing
// quote when it begins with one, without any backslash rule.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts the program with these arguments (the first is the program, looked for on PATH
// when it has no slash); does not wait for it, and leaves no zombie when it ends (init
// adopts it). False when it could not be started.
bool StartProgram(const std::vector<std::string>& arguments);

}  // namespace trigolo
