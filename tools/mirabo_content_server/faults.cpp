/*
 * Parses the text of one --fault option into a request path and a Fault record, and holds the help
 * text for that option. parseFault splits the text at its last colon, walks the comma-separated
 * switches and sets the matching Fault field for each one. Any malformed part ends in a
 * FaultSyntaxError thrown through reject, and number does the numeric checks for every switch
 * value.
 */
#include "faults.h"

#include <QStringList>

#include <algorithm>

namespace mirabo::tools {

const char* const faultHelp =
    "Misbehave on PATH (the request path, e.g. /resource/mirabo/assets/upload/manifest.json). "
    "SWITCHES, comma-separated: status=CODE (answer CODE), no-length (a chunked body without "
    "Content-Length), stall=SECONDS (wait before the headers), stall-body=SECONDS (headers, then "
    "wait before the body), drop-after=BYTES (close the connection after BYTES of the body), "
    "trickle=BYTES/MS (pieces of BYTES with MS pauses). Repeat the option for further paths.";

namespace {

// The message starts with the whole option text, so it names the argument that failed, e.g.
// "--fault /x:foo: unknown switch".
[[noreturn]] void reject(const QString& text, const char* why) {
    throw FaultSyntaxError(("--fault " + text).toStdString() + ": " + why);
}

// Rejects negative, non-numeric and empty values: a switch written without "=", such as "stall",
// reaches here with an empty value and fails.
long long number(const QString& text, const QString& value) {
    bool ok = false;
    const long long result = value.toLongLong(&ok);
    if (!ok || result < 0) {
        reject(text, "expected a whole number");
    }
    return result;
}

}  // namespace

std::pair<std::string, Fault> parseFault(const QString& text) {
    // Splitting at the last colon lets the path itself hold colons: "/a:b:status=500" gives the
    // path "/a:b". With no colon, lastIndexOf gives -1, which the check below rejects.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0 || !text.startsWith(u'/')) {
        reject(text, "expected PATH:SWITCHES with PATH starting with /");
    }
    Fault fault;
    // Empty items are skipped, so "/p:" yields a default Fault. A switch given twice keeps its
    // last value.
    for (const QString& item : text.mid(colon + 1).split(u',', Qt::SkipEmptyParts)) {
        const QString key = item.section(u'=', 0, 0);
        const QString value = item.section(u'=', 1);
        if (key == u"status") {
            fault.status = int(number(text, value));
        } else if (key == u"no-length") {
            fault.noLength = true;
        } else if (key == u"stall") {
            fault.stall = std::chrono::seconds(number(text, value));
        } else if (key == u"stall-body") {
            fault.stallBody = std::chrono::seconds(number(text, value));
        } else if (key == u"drop-after") {
            fault.dropAfter = number(text, value);
        } else if (key == u"trickle" && value.count(u'/') == 1) {
            // A piece size of 0 is raised to 1.
            fault.tricklePiece = std::max(1LL, number(text, value.section(u'/', 0, 0)));
            fault.tricklePause = std::chrono::milliseconds(number(text, value.section(u'/', 1)));
        } else {
            reject(text, "unknown switch");
        }
    }
    return {text.left(colon).toStdString(), fault};
}

}  // namespace mirabo::tools
