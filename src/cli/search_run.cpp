#include "search_run.h"

#include <QEventLoop>
#include <QTimer>

#include "session.h"

namespace norvane::cli {
namespace {

using namespace std::chrono_literals;

// No module has more to say once its replies have stopped this long.
constexpr auto kQuiet = 200ms;

}  // namespace

void runSearch(session::Session& session, int waitMs) {
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Every reply restarts the quiet time.
    const auto answered = [&quiet] { quiet.start(kQuiet); };
    const auto listed = QObject::connect(&session, &session::Session::modulesListed, &loop, answered);
    const auto changed = QObject::connect(&session, &session::Session::moduleChanged, &loop, answered);
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    session.broadcastSearch();
    loop.exec();
    QObject::disconnect(listed);
    QObject::disconnect(changed);
}

}  // namespace norvane::cli
