// The PWM and motor windows on the offscreen platform: presets kept in the record(), and the live commands as
// they reach the module's port over real UDP inside the test namespace.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUdpSocket>

#include "controls/colour_button.h"
#include "controls/control_id.h"
#include "ids/moto_ids.h"
#include "ids/pwm_ids.h"
#include "live/moto.h"
#include "live/pwm.h"
#include "live_fixture.h"
#include "record/layout.h"
#include "sim/plausible_record.h"

namespace norvane::ui {
namespace {

using namespace ids::moto;
using live_test::waitFor;

// Writes the 32-bit two's-complement pattern most significant byte first: 1000 (0x3E8) becomes 00
// 00 03 E8, and -5 becomes FF FF FF FB.
void appendBigEndian(Bytes& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Each expected frame closes with the module's MAC bytes and then the fixed pair 0x45 0x2E, so a
// frame for another device fails the comparison.
void appendEnd(Bytes& out, const MacAddress& mac) {
    out.insert(out.end(), mac.begin(), mac.end());
    out.insert(out.end(), {0x45, 0x2E});
}

// The live PWM write as a module receives it: item 0xF0 of four 21-byte channel commands (run flag, then
// frequency, duty, pulse count, ramp time and ramp start frequency, big-endian). `presets` are in record
// order: frequency and duty of each channel, then the pulse counts, ramp times and ramp start frequencies.
Bytes pwmFrame(const MacAddress& mac, const live::PwmPresets& presets, bool run) {
    // Ten fixed header bytes; the loop below then adds 4 × 21 = 84 bytes, one run byte and five
    // 4-byte values per channel.
    Bytes out{0x88, 0x3A, 0x00, 0x04, 0x00, 0x58, 0x00, 0xF0, 0x00, 0x54};
    for (std::size_t c = 0; c < 4; ++c) {
        out.push_back(run ? 1 : 0);
        // Picks each channel's presets out of record order: for channel c = 1 the indices are 2,
        // 3, 9, 13 and 17, which in kShown give 2000, 40, 1, 200 and 220.
        for (const std::size_t k : {2 * c, 2 * c + 1, 8 + c, 12 + c, 16 + c})
            appendBigEndian(out, presets[k]);
    }
    appendEnd(out, mac);
    return out;
}

// The live motor write: item 0x68 with one action byte per motor, motor 1 first.
Bytes motorFrame(const MacAddress& mac, const std::array<std::uint8_t, 16>& actions) {
    Bytes out{0x88, 0x3A, 0x00, 0x04, 0x00, 0x14, 0x00, 0x68, 0x00, 0x10};
    out.insert(out.end(), actions.begin(), actions.end());
    appendEnd(out, mac);
    return out;
}

// One motor given an action, every other left as it is (4).
std::array<std::uint8_t, 16> oneMotor(std::size_t motor, std::uint8_t action) {
    // fill sets every byte to 4 before one is overwritten; motor is zero-based, so oneMotor(2, 1)
    // changes motor 3 only.
    std::array<std::uint8_t, 16> actions;
    actions.fill(4);
    actions[motor] = action;
    return actions;
}

// What reaches the module port: the frames the windows send, with the address they were sent to.
class ModulePort : public testing::Test {
  protected:
    // Port 0 lets the system pick a free port, and the session takes it as the module port, so
    // each frame a window sends lands on this socket.
    void SetUp() override {
        ASSERT_TRUE(port.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
        // No search runs here: the device is put straight into the session's list with the
        // plausible record, and record() reads it as entry 0.
        session = std::make_unique<session::Session>(
            session::Session::Options{.link = {.modulePort = port.localPort()}});
        // The module the windows open on, listed as a search would list it.
        const auto slot = session->devices().findOrAdd(sim::plausibleRecord(0).mac());
        *slot.record = sim::plausibleRecord(0);
    }

    // The next `n` frames, or fewer when they do not come.
    std::vector<Bytes> frames(std::size_t n) {
        std::vector<Bytes> got;
        // Each poll drains every datagram waiting, so more than n may be returned; if waitFor's
        // 3000 ms pass first, fewer come back.
        waitFor([&] {
            while (port.hasPendingDatagrams()) {
                const QNetworkDatagram d = port.receiveDatagram();
                // Only the last datagram's destination is kept, and the tests read it after taking
                // the frames they expect.
                lastDestination = d.destinationAddress();
                const QByteArray data = d.data();
                got.emplace_back(data.begin(), data.end());
            }
            return got.size() >= n;
        });
        return got;
    }
    bool nothingMore() {
        // Runs the event loop for 200 ms so a late extra frame can land before the socket is
        // checked.
        QTest::qWait(200);
        return !port.hasPendingDatagrams();
    }
    void click(QWidget& window, int id) { QTest::mouseClick(findControl(window, id), Qt::LeftButton); }

    QUdpSocket port;
    QHostAddress lastDestination;
    std::unique_ptr<session::Session> session;
    record::DeviceRecord& record() { return session->devices()[0]; }
};

class PwmWindow : public ModulePort {
  protected:
    QLineEdit* box(int id) { return findControl<QLineEdit>(*window, id); }
    void SetUp() override {
        ModulePort::SetUp();
        // Stored before the window is built, since the window fills its boxes from the record when
        // it opens.
        live::setPwmPresets(record(), kShown);
        window = std::make_unique<pwm>(*session, 0);
        window->show();
    }
    // In record order.
    static constexpr live::PwmPresets kShown{1000, 30, 2000, 40,  3000, 50,  4000, 60,  0,   1,
                                             2,    3,  100,  200, 300,  400, 110,  220, 330, 440};
    std::unique_ptr<pwm> window;
};

TEST_F(PwmWindow, ShowsThePresetsInTheirBoxes) {
    EXPECT_EQ(window->windowTitle(), u"PWM"_qs);
    EXPECT_EQ(box(ids::pwm::kFrequency[0])->text(), u"1000"_qs);
    // Box index and record index differ: kDuty[3] is preset 7 (60), kPulseCount[1] preset 9 (1),
    // kRampTime[2] preset 14 (300).
    EXPECT_EQ(box(ids::pwm::kDuty[3])->text(), u"60"_qs);
    EXPECT_EQ(box(ids::pwm::kPulseCount[1])->text(), u"1"_qs);
    EXPECT_EQ(box(ids::pwm::kRampTime[2])->text(), u"300"_qs);
    EXPECT_EQ(box(ids::pwm::kRampStartFrequency[3])->text(), u"440"_qs);
    EXPECT_EQ(box(ids::pwm::kFrequency[0])->accessibleName(), u"PWM1 频率(100-100k hz)"_qs);
}

TEST_F(PwmWindow, StartStoresTheBoxesAsTypedAndSendsThemWithRunFlagOne) {
    live::PwmPresets typed = kShown;
    // Each edit pairs typed text with the number the record must then hold: empty and "abc" give
    // 0, "1k" keeps its leading 1, "  50" drops the spaces, and 150 and -5 are stored as typed.
    const struct {
        int box;
        std::size_t preset;  // in record order
        QString text;
        std::int32_t stored;
    } edits[] = {
        {ids::pwm::kFrequency[0], 0, u""_qs, 0},     {ids::pwm::kDuty[0], 1, u"150"_qs, 150},
        {ids::pwm::kFrequency[1], 2, u"1k"_qs, 1},   {ids::pwm::kDuty[1], 3, u"abc"_qs, 0},
        {ids::pwm::kPulseCount[0], 8, u"-5"_qs, -5}, {ids::pwm::kRampStartFrequency[0], 16, u"  50"_qs, 50}};
    for (const auto& edit : edits) {
        box(edit.box)->setText(edit.text);
        typed[edit.preset] = edit.stored;
    }
    click(*window, ids::pwm::kStart);
    EXPECT_EQ(live::pwmPresets(record()), typed) << "taken into the record at once";
    const auto sent = frames(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], pwmFrame(record().mac(), typed, true));
    // This fixture leaves cross-router off, so the frame goes to the broadcast address; MotoWindow
    // turns it on and expects the module's own address.
    EXPECT_EQ(lastDestination, QHostAddress(QHostAddress::Broadcast));
    EXPECT_TRUE(nothingMore());
}

TEST_F(PwmWindow, StopSendsTheCurrentValuesWithRunFlagZero) {
    box(ids::pwm::kFrequency[2])->setText(u"3500"_qs);
    click(*window, ids::pwm::kStop);
    live::PwmPresets expected = kShown;
    // kFrequency[2] is channel 3's frequency, at record index 2 × 2 = 4; Stop sends what is typed,
    // with run flag 0.
    expected[4] = 3500;
    const auto sent = frames(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], pwmFrame(record().mac(), expected, false));
}

TEST_F(PwmWindow, OkStoresWithoutSendingAndCancelLeavesThePresets) {
    box(ids::pwm::kFrequency[0])->setText(u"777"_qs);
    click(*window, ids::pwm::kCancel);
    EXPECT_EQ(live::pwmPresets(record()), kShown);
    EXPECT_EQ(window->result(), QDialog::Rejected);

    pwm again(*session, 0);
    findControl<QLineEdit>(again, ids::pwm::kFrequency[0])->setText(u"777"_qs);
    click(again, ids::pwm::kOk);
    EXPECT_EQ(live::pwmPresets(record())[0], 777);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_TRUE(nothingMore());
}

TEST_F(PwmWindow, ShowsTheSerialCommandHelp) {
    const QString help = findControl<QPlainTextEdit>(*window, ids::pwm::kHelp)->toPlainText();
    EXPECT_EQ(help.split(u'\n').size(), 7);
    EXPECT_TRUE(help.startsWith(u"指令HEX  48 3a 01(地址) 76(命令)"_qs));
    EXPECT_TRUE(help.endsWith(u" 注意：其中加速度 功能尚未实现  "_qs));
}

// The motor window on a module whose address was fixed at opening: the unicast destination.
class MotoWindow : public ModulePort {
  protected:
    void SetUp() override {
        ModulePort::SetUp();
        // Clears all sixteen motor flags, then ticks motors 2 and 16 through offsets +1 and +15,
        // so the window opens with exactly those two ticked.
        std::ranges::fill(record().field(record::offset::kMotorFlags, live::kMotors), 0);
        record().setU8(record::offset::kMotorFlags + 1, 1);
        record().setU8(record::offset::kMotorFlags + 15, 1);
        // Across routers, to the address the module answered from.
        session->setCrossRouter(true);
        const quint32 a = kModuleAddress.toIPv4Address();
        record().setSourceAddress({static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                                   static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)});
        window = std::make_unique<moto>(*session, 0);
        window->show();
    }
    ColourButton* motorButton(std::size_t motor, moto::Button which) {
        const MotorIds& buttons = kMotorIds[motor];
        // Maps the Button value to that motor's id; any value other than Stop or Forward selects
        // reverse.
        const int id = which == moto::Stop      ? buttons.stop
                       : which == moto::Forward ? buttons.forward
                                                : buttons.reverse;
        return findControl<ColourButton>(*window, id);
    }
    QCheckBox* tick(std::size_t motor) { return findControl<QCheckBox>(*window, kMotorIds[motor].tick); }

    const QHostAddress kModuleAddress{u"198.51.100.1"_qs};
    std::unique_ptr<moto> window;
};

TEST_F(MotoWindow, TicksTheSelectedMotorsAndPaintsEveryButtonAlike) {
    for (std::size_t m = 0; m < live::kMotors; ++m) {
        // m is zero-based: indices 1 and 15 are the flags set in SetUp, and the labels number
        // motors from 1.
        EXPECT_EQ(tick(m)->isChecked(), m == 1 || m == 15) << "motor " << m + 1;
        EXPECT_EQ(tick(m)->text(), u"电机%1"_qs.arg(m + 1));
        for (const auto b : {moto::Stop, moto::Forward, moto::Reverse})
            EXPECT_EQ(motorButton(m, b)->atRest(), moto::kUntouched);
    }
    EXPECT_EQ(motorButton(2, moto::Reverse)->accessibleName(), u"电机3 反转"_qs);
}

TEST_F(MotoWindow, AMotorCommandLeavesTheOtherFifteenAsTheyAre) {
    // kMotorIds[2] is motor 3; Forward sends action 1 for it and 4 for the other fifteen.
    click(*window, kMotorIds[2].forward);
    auto sent = frames(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], motorFrame(record().mac(), oneMotor(2, 1)));
    EXPECT_EQ(lastDestination, kModuleAddress);
    // After the send the pressed button rests in kSent and that motor's other two in kOther, while
    // motor 4 stays kUntouched.
    EXPECT_EQ(motorButton(2, moto::Forward)->atRest(), moto::kSent);
    EXPECT_EQ(motorButton(2, moto::Stop)->atRest(), moto::kOther);
    EXPECT_EQ(motorButton(2, moto::Reverse)->focused(), moto::kOther);
    EXPECT_EQ(motorButton(3, moto::Forward)->atRest(), moto::kUntouched);

    // Reverse of a 220 V AC motor, read when the command is sent.
    findControl<QCheckBox>(*window, kAcMotor)->setChecked(true);
    // With the AC box ticked the reverse action is 3; the all-motor reverse below, with it
    // unticked, sends 2.
    click(*window, kMotorIds[2].reverse);
    sent = frames(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], motorFrame(record().mac(), oneMotor(2, 3)));
    EXPECT_EQ(motorButton(2, moto::Forward)->atRest(), moto::kOther);
    EXPECT_EQ(motorButton(2, moto::Reverse)->atRest(), moto::kSent);
}

TEST_F(MotoWindow, AnAllMotorCommandSendsSixteenFramesEachSettingAllSixteen) {
    // One click yields sixteen identical frames, each with all sixteen actions set to 2, and no
    // seventeenth within nothingMore's 200 ms.
    click(*window, kAllReverse);
    const auto sent = frames(16);
    ASSERT_EQ(sent.size(), 16u);
    std::array<std::uint8_t, 16> allReverse;
    allReverse.fill(2);
    for (const Bytes& frame : sent) EXPECT_EQ(frame, motorFrame(record().mac(), allReverse));
    EXPECT_TRUE(nothingMore());
    for (std::size_t m = 0; m < live::kMotors; ++m) {
        EXPECT_EQ(motorButton(m, moto::Reverse)->atRest(), moto::kSent) << "motor " << m + 1;
        EXPECT_EQ(motorButton(m, moto::Stop)->atRest(), moto::kOther) << "motor " << m + 1;
    }
}

TEST_F(MotoWindow, OkStoresTheTicksAndCancelDoesNot) {
    // Tick all then Cancel: motor 1's flag stays 0 as SetUp left it.
    click(*window, kTickAll);
    click(*window, kCancel);
    EXPECT_EQ(record().u8(record::offset::kMotorFlags), 0);

    moto again(*session, 0);
    // Tick none clears SetUp's motors 2 and 16, then only motor 5 (index 4) is ticked before Ok
    // stores the flags.
    click(again, kTickNone);
    findControl<QCheckBox>(again, kMotorIds[4].tick)->setChecked(true);
    click(again, kOk);
    for (std::size_t m = 0; m < live::kMotors; ++m)
        EXPECT_EQ(record().u8(record::offset::kMotorFlags + m), m == 4 ? 1 : 0) << "motor " << m + 1;
    EXPECT_TRUE(nothingMore()) << "ticks are kept for the save, never sent";
}

TEST(ColourButtonLook, ShowsItsColourAtRestAndTheSystemsUnderThePointer) {
    ColourButton button(u"正转"_qs);
    button.resize(80, 30);
    button.setColours(QColor(0, 255, 0), QColor(0, 255, 0));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    // Samples pixel (10, 15), inside the 80 × 30 button, from a fresh grab on each call.
    const auto centre = [&] { return button.grab().toImage().pixelColor(10, 15); };
    button.setAttribute(Qt::WA_UnderMouse, false);
    const QColor atRest = centre();
    EXPECT_GT(atRest.green(), atRest.red() + 80) << "green at rest";
    button.setAttribute(Qt::WA_UnderMouse, true);
    const QColor hovered = centre();
    // Grey means red and green within 30 of each other, while at rest green must exceed red by
    // more than 80.
    EXPECT_LT(std::abs(hovered.green() - hovered.red()), 30) << "the system's grey under the pointer";
}

}  // namespace
}  // namespace norvane::ui
