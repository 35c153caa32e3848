// The trial run window on the offscreen platform, running real scripts against the real clock.
#include "logic/pcruncmd.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>

#include "../support/thread_count.h"
#include "controls/control_id.h"
#include "ids/pcruncmd_ids.h"
#include "live/picture_button.h"

namespace norvane::ui::test {
namespace {

using namespace std::chrono_literals;
using namespace ids::pcruncmd;
using norvane::test::threadCount;

logic::CompiledScript compiled(std::string_view text) {
    const logic::ScriptCompilation compilation = logic::compileScript(text);
    EXPECT_EQ(compilation.refusal, std::nullopt);
    return compilation.script;
}

// Lets the window's timers run until `done` holds, or a generous bound passes (the bound only keeps a fault
// from hanging the test).
bool eventually(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 20000) return false;
        QTest::qWait(5);
    }
    return true;
}

PictureButton& output(const pcruncmd& window, int n) {
    return *findControl<PictureButton>(window, outputPicture(n));
}
PictureButton& input(const pcruncmd& window, int n) {
    return *findControl<PictureButton>(window, inputButton(n));
}
bool closed(const pcruncmd& window, int n) {
    return output(window, n).picture() == LivePicture::ClosedContact;
}

TEST(TrialRunWindow, TheMarqueeClosesY0Y1AndOnInOrder) {
    pcruncmd window(compiled(logic::demoScript(0)));
    window.show();
    int shownClosed = 0;
    ASSERT_TRUE(eventually([&] {
        int count = 0;
        while (count < 32 && closed(window, count)) ++count;
        // What shows closed is always Y0 up to some Yn: nothing closes before the outputs ahead of it.
        for (int n = count; n < 32; ++n) EXPECT_FALSE(closed(window, n)) << "Y" << n << " before Y" << count;
        EXPECT_GE(count, shownClosed);
        shownClosed = count;
        return count >= 4;
    }));
    window.reject();
}

TEST(TrialRunWindow, AnInputButtonTogglesItsDotAndRunsItsBlock) {
    pcruncmd window(compiled("x5_h{y7=1;}"));
    window.show();
    QTest::mouseClick(&input(window, 5), Qt::LeftButton);
    EXPECT_EQ(input(window, 5).picture(), LivePicture::GreenDot);
    EXPECT_TRUE(eventually([&] { return closed(window, 7); }));
    QTest::mouseClick(&input(window, 5), Qt::LeftButton);
    EXPECT_EQ(input(window, 5).picture(), LivePicture::BlackDot);
    // Another refresh keeps what the click showed.
    QTest::qWait(120);
    EXPECT_EQ(input(window, 5).picture(), LivePicture::BlackDot);
    window.reject();
}

TEST(TrialRunWindow, ClosingItDuringALongWaitEndsTheRunAndItsThread) {
    // A first window, so that whatever Qt starts once for a window is running before the count.
    { pcruncmd(compiled("y0=1;")).show(); }
    QTest::qWait(50);
    const std::size_t before = threadCount();
    pcruncmd window(compiled("y0=1;s2000000000;y1=1;"));
    window.show();
    EXPECT_EQ(threadCount(), before + 1);
    ASSERT_TRUE(eventually([&] { return closed(window, 0); }));
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(eventually([&] { return threadCount() == before; }));
}

}  // namespace
}  // namespace norvane::ui::test
