#pragma once

namespace norvane::session {
class Session;
}

namespace norvane::cli {

// One search by broadcast, waited for: it ends 200 ms after the last reply, or at `waitMs` at the latest.
void runSearch(session::Session& session, int waitMs);

}  // namespace norvane::cli
