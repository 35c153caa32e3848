// The MQTT, HTTP client, APN and GPS preset windows with the real main window and a virtual module over real
// UDP: the MQTT state query as the module answers it, stays silent or answers late; and a change made in each
// window reaching the module with "保存" (the GPS preset excepted: it stays in the record).
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "controls/status_text.h"
#include "feature_window_support.h"
#include "features/apn.h"
#include "features/gps.h"
#include "features/httpc.h"
#include "features/mqtt.h"
#include "ids/apn_ids.h"
#include "ids/gps_ids.h"
#include "ids/httpc_ids.h"
#include "ids/main_window_ids.h"
#include "ids/mqtt_ids.h"
#include "recording_handler.h"
#include "sim/mqtt_state.h"
#include "window_fixture.h"

namespace norvane::ui::test {
namespace {

using namespace ids::main_window;

class FeatureEndToEnd : public WindowFixture {
  protected:
    void TearDown() override { server.reset(); }

    // One module with its MQTT state, every datagram it receives kept.
    void startRecordedModule() {
        host = std::make_unique<sim::ModuleHost>(sim::plausibleRecords(1), &mqttState);
        recorder = std::make_unique<RecordingHandler>(*host);
        server = std::make_unique<sim::SimServer>(*recorder,
                                                  sim::Endpoint{QHostAddress(QHostAddress::AnyIPv4), 0});
        ASSERT_TRUE(server->start()) << qPrintable(server->errorString());
        openWindow(server->port());
        ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
        settle();
        clickRow(0);
    }

    QString status() const { return control<StatusText>(kStatusLine)->text(); }

    // Clicks the opener and, in the modal window it opens, runs `inside`.
    template <typename Window>
    void inWindow(int opener, const std::function<void(Window&)>& inside) {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!modal) return;
            opened = true;
            inside(*modal);
            if (modal->isVisible()) modal->close();
        });
        QTest::mouseClick(control<QAbstractButton>(opener), Qt::LeftButton);
        EXPECT_TRUE(opened) << opener;
    }

    sim::MqttState mqttState;
    std::unique_ptr<RecordingHandler> recorder;
};

QStringList stateLines(const QWidget& window) {
    QStringList lines;
    for (int id = ids::mqtt::kConnectionState; id < ids::mqtt::kFirstTopicState + ids::mqtt::kTopicStates;
         ++id)
        lines << findControl<QLabel>(window, id)->text();
    return lines;
}

QStringList stateOf(bool connected) {
    const QString outcome = connected ? QStringLiteral(" 订阅成功") : QStringLiteral(" 订阅失败");
    QStringList lines{connected ? QStringLiteral("MQTT 连接成功") : QStringLiteral("MQTT 连接失败")};
    for (int topic = 1; topic <= 4; ++topic) lines << QStringLiteral("SUB TOPIC%1").arg(topic) + outcome;
    return lines;
}

TEST_F(FeatureEndToEnd, TheMqttStateAsTheModuleAnswersFailsStaysSilentOrAnswersLate) {
    startRecordedModule();
    mqtt states(*session, 0, prompter);
    states.show();
    const QLabel* noAnswer = states.findChild<QLabel*>(QStringLiteral("noAnswer"));
    ASSERT_NE(noAnswer, nullptr);
    EXPECT_EQ(noAnswer->text(), QString::fromUtf8(kModuleDidNotAnswer));
    // At opening, what the search reported.
    EXPECT_EQ(stateLines(states), stateOf(true));

    const auto query = [&] {
        press(states, ids::mqtt::kQueryState);
        EXPECT_EQ(stateLines(states), QStringList(5, QString())) << "emptied while the module is asked";
    };

    mqttState.setConnectionFails(true);
    query();
    settle(250);
    EXPECT_EQ(stateLines(states), QStringList(5, QString())) << "shown 500 ms after the query";
    ASSERT_TRUE(waitFor([&] { return !stateLines(states).front().isEmpty(); }, 1000));
    EXPECT_EQ(stateLines(states), stateOf(false));
    EXPECT_FALSE(noAnswer->isVisibleTo(&states));

    mqttState.setConnectionFails(false);
    query();
    ASSERT_TRUE(waitFor([&] { return !stateLines(states).front().isEmpty(); }, 1000));
    EXPECT_EQ(stateLines(states), stateOf(true));
    EXPECT_FALSE(noAnswer->isVisibleTo(&states));

    // Silent: the last state stays, and the window says it is not fresh.
    host->faults().setSilent(true);
    mqttState.setConnectionFails(true);
    query();
    ASSERT_TRUE(waitFor([&] { return !stateLines(states).front().isEmpty(); }, 1000));
    EXPECT_EQ(stateLines(states), stateOf(true));
    EXPECT_TRUE(noAnswer->isVisibleTo(&states));

    // Late: the answer after the 500 ms still shows, and the note goes.
    host->faults().setSilent(false);
    host->faults().setReplyDelay(std::chrono::milliseconds(900));
    query();
    ASSERT_TRUE(waitFor([&] { return noAnswer->isVisibleTo(&states); }, 1000));
    EXPECT_EQ(stateLines(states), stateOf(true));
    ASSERT_TRUE(waitFor([&] { return !noAnswer->isVisibleTo(&states); }, 2000));
    EXPECT_EQ(stateLines(states), stateOf(false));
}

TEST_F(FeatureEndToEnd, AStatusQueryOnAModuleWithMqttOffShowsNothing) {
    startRecordedModule();
    devices()[0].setU8(1240, 0);
    mqtt states(*session, 0, prompter);
    states.show();
    EXPECT_EQ(stateLines(states), QStringList(5, QString()));
    press(states, ids::mqtt::kQueryState);
    settle(700);
    EXPECT_EQ(stateLines(states), QStringList(5, QString()));
}

// Across routers the query goes to the address the module answered from when the window opened.
TEST_F(FeatureEndToEnd, AcrossRoutersTheQueryGoesToTheAddressOfTheOpening) {
    startRecordedModule();
    session->setCrossRouter(true);
    mqtt states(*session, 0, prompter);
    states.show();
    // An address no module answers from, taken by the record after the window opened.
    devices()[0].setSourceAddress({203, 0, 113, 250});
    mqttState.setConnectionFails(true);
    press(states, ids::mqtt::kQueryState);
    ASSERT_TRUE(waitFor([&] { return !stateLines(states).front().isEmpty(); }, 1000));
    EXPECT_EQ(stateLines(states), stateOf(false));
    EXPECT_FALSE(states.findChild<QLabel*>(QStringLiteral("noAnswer"))->isVisibleTo(&states));
}

// The bytes of a number as the record stores it.
Bytes littleEndian(std::uint32_t value) {
    return u32Field(0, value).bytes;
}

bool holds(const Bytes& datagram, const Bytes& bytes) {
    return std::ranges::search(datagram, bytes).begin() != datagram.end();
}

TEST_F(FeatureEndToEnd, ChangesInEachWindowReachTheModuleWithSaveAndTheGpsPresetStaysInTheRecord) {
    startRecordedModule();
    inWindow<mqtt>(kMqttSettings, [](mqtt& w) {
        type(w, ids::mqtt::kServer, "broker.example.org");
        type(w, ids::mqtt::kSubscribeTopic3, "厂区/三号");
        press(w, ids::mqtt::kOk);
    });
    inWindow<httpc>(kHttpSettings, [](httpc& w) {
        press(w, ids::httpc::kGetDemo);
        choose(w, ids::httpc::kMode, 1);
        press(w, ids::httpc::kOk);
    });
    inWindow<apn>(kApnSettings, [](apn& w) {
        type(w, ids::apn::kName, "cmiot");
        choose(w, ids::apn::kAuthentication, 2);
        press(w, ids::apn::kOk);
    });
    // A preset no plausible record holds, so that its bytes in a datagram could only be the preset.
    constexpr std::uint32_t kLongitude = 113838871;
    inWindow<gps>(kGpsSettings, [](gps& w) {
        type(w, ids::gps::kLongitude, "113.838871");
        press(w, ids::gps::kOk);
    });
    ASSERT_EQ(devices()[0].u32(12372), kLongitude);
    recorder->take();

    QTest::mouseClick(control<QPushButton>(kSave), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return status() == QStringLiteral("保存成功"); }, 4000))
        << qPrintable(status());
    EXPECT_EQ(devices()[0].u32(12372), kLongitude) << "the preset stays in the record";
    const std::vector<Bytes> sent = recorder->take();
    ASSERT_FALSE(sent.empty());
    for (const Bytes& datagram : sent) EXPECT_FALSE(holds(datagram, littleEndian(kLongitude)));
    EXPECT_NE(host->record(0).u32(12372), kLongitude);

    QTest::mouseClick(control<QPushButton>(kSearch), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    settle();
    const record::DeviceRecord& read = devices()[0];
    EXPECT_EQ(read.text(1241, 128), "broker.example.org");
    EXPECT_EQ(read.text(1833, 65), text::utf8ToGbk("厂区/三号"));
    EXPECT_EQ(read.text(12241, 128), "GET /http-test.php?");
    EXPECT_EQ(read.u8(12173), 1);
    EXPECT_EQ(read.text(12382, 32), "cmiot");
    EXPECT_EQ(read.u8(12381), 2);
    EXPECT_TRUE(prompter.satisfied());
}

}  // namespace
}  // namespace norvane::ui::test
