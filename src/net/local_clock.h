#pragma once

#include <QDateTime>
#include <functional>

namespace norvane::net {

// The PC's local time where the tool stamps what happens; tests pin it.
using LocalClock = std::function<QDateTime()>;

QDateTime systemLocalTime();

}  // namespace norvane::net
