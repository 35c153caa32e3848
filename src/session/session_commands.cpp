// The session's commands to one module: the configuration save and the maintenance commands, with the one
// operation that waits for their acknowledgement, and the queries.
#include <QDateTime>

#include "record/save_frame.h"
#include "session.h"

namespace norvane::session {
namespace {

using namespace std::chrono_literals;
using operation::Operation;

constexpr auto kSendPause = 500ms;
constexpr auto kCalibrationPause = 100ms;

protocol::LocalTime localTime(const QDateTime& now) {
    const QDate date = now.date();
    const QTime time = now.time();
    return {.year = date.year(),
            .month = date.month(),
            .day = date.day(),
            .hour = time.hour(),
            .minute = time.minute(),
            .second = time.second(),
            .weekday = date.dayOfWeek() % 7};
}

std::vector<Bytes> one(Bytes frame) {
    std::vector<Bytes> frames;
    frames.push_back(std::move(frame));
    return frames;
}

}  // namespace

std::optional<QString> Session::save(std::size_t module) {
    // Planned before the operation starts, so that a save the module cannot take leaves whatever waits.
    record::SavePlan plan = record::planSave(devices_[module], route());
    if (plan.refused()) return QString::fromStdString(plan.refusal);
    start(Operation::Save, module, kSendPause, [datagrams = std::move(plan.datagrams)] { return datagrams; });
    return std::nullopt;
}

void Session::reboot(std::size_t module) {
    start(Operation::Reboot, module, kSendPause,
          [frame = protocol::reboot(devices_[module].mac(), route())] { return one(frame); });
}

void Session::factoryReset(std::size_t module, bool deep) {
    start(deep ? Operation::DeepFactoryReset : Operation::FactoryReset, module, kSendPause,
          [frame = protocol::factoryReset(devices_[module].mac(), deep, route())] { return one(frame); });
}

void Session::debugMode(std::size_t module) {
    const bool on = devices_[module].u8(record::offset::kDebugMode) != 0;
    start(on ? Operation::DebugOn : Operation::DebugOff, module, kSendPause,
          [frame = protocol::debugMode(devices_[module].mac(), on)] { return one(frame); });
}

void Session::calibrateClock(std::size_t module) {
    // The time is read when the frame leaves.
    start(Operation::ClockCalibration, module, kCalibrationPause,
          [mac = devices_[module].mac(), clock = options_.clock] {
              return one(protocol::clockCalibration(mac, localTime(clock())));
          });
}

void Session::networkTest(std::size_t module) {
    send(module, protocol::networkTest(devices_[module].mac(), route()));
}

void Session::trafficQuery(std::size_t module) {
    // A search for the counters alone: every module that hears it answers. Across routers it goes to the
    // module's address, the only one known.
    send(module, protocol::trafficQuery());
}

void Session::pollClock(std::size_t module) {
    send(module, protocol::clockPoll(devices_[module].mac()));
}

void Session::start(Operation operation, std::size_t module, std::chrono::milliseconds pause,
                    std::function<std::vector<Bytes>()> build) {
    apply(pending_.start(operation, devices_[module].mac()));
    // Where the frames go is decided now; they are built and leave once the pause has passed, back to back.
    QTimer::singleShot(pause, this,
                       [this, to = destinationOf(module), card = cardOf(module), build = std::move(build)] {
                           for (const Bytes& datagram : build()) link_.send(datagram, to, card);
                       });
}

void Session::apply(const operation::OperationStep& step, std::optional<Ending> ending) {
    if (step.timer == operation::TimerAction::Arm) operationTimeout_.start(step.timeout);
    if (step.timer == operation::TimerAction::Stop) operationTimeout_.stop();
    const QString status =
        step.status ? QString::fromUtf8(step.status->data(), static_cast<qsizetype>(step.status->size()))
                    : QString();
    Q_EMIT operationStepped(status, step.status.has_value(), step.locked);
    if (ending) Q_EMIT operationFinished(ending->operation, ending->succeeded, status);
}

}  // namespace norvane::session
