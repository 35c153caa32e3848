/*
 * Sets up the application before any window exists: the style, Qt's Chinese translations, the
 * session, the settings file and the main window, which uses both. run shows the window and enters
 * the event loop.
 */
#include "app/cdorn_app.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>

#include "app/cdorn_dlg.h"
#include "app/settings_store.h"

namespace norvane::ui {

// app_ is declared first, so the QApplication exists before the window and, since members are
// destroyed in reverse order, outlives it.
CdornApp::CdornApp(int& argc, char** argv) : app_(argc, argv) {
    QApplication::setApplicationName(QStringLiteral("norvane-config"));
    // The window is laid out for this style's measures; a desktop's own style must not squeeze it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // If the translation file isn't found, the translator isn't installed and Qt's own texts stay
    // as built.
    if (qtTexts_.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts_);
    session_ = std::make_unique<session::Session>();
    settings_ = std::make_unique<FileSettingsStore>(settings::SettingsFile(settings::defaultSettingsPath()));
    window_ = std::make_unique<CdornDlg>(*session_, prompter_, settings_.get());
}

// The destructor is defined here, where CdornDlg and SettingsStore are complete types, so the
// unique_ptr members can delete them.
CdornApp::~CdornApp() = default;

int CdornApp::run(QSize size) {
    if (size.isEmpty()) size = window_->sizeHint().boundedTo(window_->screen()->availableGeometry().size());
    window_->resize(size);
    window_->show();
    return QApplication::exec();
}

}  // namespace norvane::ui
