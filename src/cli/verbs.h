#pragma once

#include "cli_arguments.h"

namespace norvane::session {
class Session;
}

namespace norvane::cli {

// The program's exit statuses.
enum Exit : int {
    kSuccess = 0,
    kNoAnswer = 1,  // a module did not answer, or acknowledged nothing
    kUsage = 2,
    kNoNetwork = 3,
};

// Carries out a verb on the session; what it found goes to standard output, what failed to standard error.
int run(session::Session& session, const Invocation& invocation);

}  // namespace norvane::cli
