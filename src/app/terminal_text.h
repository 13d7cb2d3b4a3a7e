// Text from outside (file names, what a file holds) as it is shown on a terminal: a control
// character in a name must neither forge a line of its own nor reach the terminal as a command.
#pragma once

#include <string>
#include <string_view>

namespace trovane {

// Every control character (C0, DEL and, in UTF-8, C1) written as an escape: "\n", "\r", "\t" or
// "\xHH" (a C1 character as "\u00HH"). With keepLineBreaks, a line feed stays a line feed, for a
// message of several lines. Other bytes stay as they are.
std::string TerminalText(std::string_view text, bool keepLineBreaks = false);

}  // namespace trovane
