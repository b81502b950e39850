#pragma once

#include <QString>

#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace mirabo::tools {

// Misbehaviour the development server plays on one path, for tests and demonstrations.
struct Fault {
    std::optional<int> status;               // answer with this status instead
    bool noLength = false;                   // a chunked body without Content-Length
    std::chrono::seconds stall{0};           // wait this long before the status line and headers
    std::chrono::seconds stallBody{0};       // send the headers, then wait this long before the body
    std::optional<long long> dropAfter;      // close the connection after this many body bytes
    std::optional<long long> tricklePiece;   // send the body in pieces of this many bytes ...
    std::chrono::milliseconds tricklePause{0};  // ... with this pause after each piece
};

class FaultSyntaxError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "PATH:SWITCH[,SWITCH...]" with the switches status=CODE, no-length, stall=SECONDS,
// stall-body=SECONDS, drop-after=BYTES, trickle=BYTES/MILLISECONDS. Throws FaultSyntaxError.
std::pair<std::string, Fault> parseFault(const QString& text);

// The text that --help shows for the switches.
extern const char* const faultHelp;

using FaultTable = std::map<std::string, Fault>;

}  // namespace mirabo::tools
