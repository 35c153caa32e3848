#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace norvane::ui::test {

// Runs `ip` with these arguments on the test namespace's own cards (or, with "-n NAME", on a topology's other
// namespace), failing the test when it does not succeed.
inline void ip(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    ASSERT_TRUE(process.waitForFinished()) << qPrintable(process.errorString());
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

}  // namespace norvane::ui::test
