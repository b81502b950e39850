// Gives the process a console for its diagnostic output when it has somewhere to show it.
#pragma once

namespace mirabo::host {

// Attaches to the console of the parent process; without one, and only under a debugger,
// opens a console of its own and points the standard streams at it.
void createAndAttachConsole();

}  // namespace mirabo::host
