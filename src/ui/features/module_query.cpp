/*
 * Tracks one module's reply to the last request. The constructor fixes the module's MAC and
 * destination, send() resets the state and sends, and each moduleAnswered signal from the session
 * is filtered by MAC and awaited tags.
 */
#include "features/module_query.h"

#include <algorithm>

#include "session.h"

namespace norvane::ui {

ModuleQuery::ModuleQuery(session::Session& session, std::size_t module, QObject* parent)
    : QObject(parent),
      session_(session),
      module_(module),
      mac_(session.devices()[module].mac()),
      destination_(session.destinationOf(module)) {
    connect(&session, &session::Session::moduleAnswered, this, &ModuleQuery::takeAnswer);
}

void ModuleQuery::send(ByteView frame, std::vector<std::uint8_t> awaitedTags) {
    awaited_ = std::move(awaitedTags);
    setAnswered(false);
    session_.send(module_, frame, destination_);
}

void ModuleQuery::takeAnswer(const MacAddress& mac, const std::vector<std::uint8_t>& storedTags) {
    // Any stored awaited tag counts, even one from a reply to an earlier request; with no awaited
    // tags nothing counts.
    if (mac != mac_) return;
    const bool awaited = std::ranges::any_of(
        storedTags, [&](std::uint8_t tag) { return std::ranges::count(awaited_, tag) > 0; });
    if (awaited) setAnswered(true);
}

void ModuleQuery::setAnswered(bool answered) {
    // A change of state emits the signal once; repeated answers raise no further signals.
    if (answered_ == answered) return;
    answered_ = answered;
    Q_EMIT answeredChanged(answered);
}

}  // namespace norvane::ui
