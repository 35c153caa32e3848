/*
 * Builds a Qt application for rendering windows to image files, then saves one window per call.
 * The constructor sets the platform before QApplication exists, applies Fusion and keeps the
 * single argument. savePicture shows, sizes, waits and grabs the window, and reports a write
 * failure or a window larger than kScreen on stderr.
 */
#include "window_pictures.h"

#include <QDir>
#include <QStyleFactory>
#include <QTest>
#include <cstdio>

namespace norvane::test {
namespace {

// The platform is chosen before the application starts.
int& offscreenUnlessAsked(int& argc) {
    // QApplication reads the platform as it is built, so this runs in app_'s initializer; a
    // platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

constexpr QSize kScreen{1366, 768};
constexpr int kSettleMs = 150;

}  // namespace

PictureProgram::PictureProgram(int& argc, char** argv, const char* usage)
    : app_(offscreenUnlessAsked(argc), argv) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (argc == 2)
        argument_ = QString::fromLocal8Bit(argv[1]);
    else
        std::fprintf(stderr, "usage: %s\n", usage);
}

bool savePicture(QWidget& window, const QString& file, QSize size) {
    window.show();
    // An empty size takes the hint grown to the current size: hint 400x300 with current size
    // 640x200 gives 640x300.
    window.resize(size.isEmpty() ? window.sizeHint().expandedTo(window.size()) : size);
    QTest::qWait(kSettleMs);
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(file), window.width(), window.height());
    // The picture is already saved when this fails; only the return value and stderr report the
    // oversize.
    const bool fits = window.width() <= kScreen.width() && window.height() <= kScreen.height();
    if (!fits) std::fprintf(stderr, "%s is larger than 1366x768\n", qPrintable(file));
    return fits;
}

bool savePicture(QWidget& window, const QString& folder, const QString& name, QSize size) {
    QDir().mkpath(folder);
    return savePicture(window, QDir(folder).filePath(name), size);
}

}  // namespace norvane::test
