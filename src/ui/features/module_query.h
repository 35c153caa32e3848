#pragma once

#include <QHostAddress>
#include <QObject>
#include <cstdint>
#include <vector>

#include "bytes.h"

namespace norvane::session {
class Session;
}

namespace norvane::ui {

// What a feature window shows beside its labels while its module has not answered the last query: the
// labels then still hold what the module said before.
inline constexpr const char* kModuleDidNotAnswer = "模块未应答，显示的仍是上次的状态";

// A read request to one module and whether the module answered it. The destination (broadcast, or the
// address the module answered from while "跨路由器搜" is on) is fixed when the window opens; frames leave
// through the session, so the access lock's prefix goes with them.
class ModuleQuery final : public QObject {
    Q_OBJECT
  public:
    ModuleQuery(session::Session& session, std::size_t module, QObject* parent = nullptr);

    // Sends a request and forgets earlier answers: from now on only a reply of this module carrying one of
    // `awaitedTags` counts.
    void send(ByteView frame, std::vector<std::uint8_t> awaitedTags);
    // Whether the module answered with an awaited item since the last send().
    bool answered() const { return answered_; }

  Q_SIGNALS:
    // Cleared by send(), set by the answer, however late it comes.
    void answeredChanged(bool answered);

  private:
    void takeAnswer(const MacAddress& mac, const std::vector<std::uint8_t>& storedTags);
    void setAnswered(bool answered);

    session::Session& session_;
    std::size_t module_;
    MacAddress mac_;
    QHostAddress destination_;
    std::vector<std::uint8_t> awaited_;
    bool answered_ = false;
};

}  // namespace norvane::ui
