// Reading the process's command line and turning system (UTF-16) text into UTF-8.
#pragma once

#include <string>
#include <vector>

namespace mirabo::host {

// The process's arguments in UTF-8, without the program name; empty when the system cannot
// split the command line.
std::vector<std::string> commandLineArguments();

// Null and text that is not valid UTF-16 both give the empty string.
std::string utf8FromUtf16(const wchar_t* text);

}  // namespace mirabo::host
