#include "local_clock.h"

namespace norvane::net {

QDateTime systemLocalTime() {
    return QDateTime::currentDateTime();
}

}  // namespace norvane::net
