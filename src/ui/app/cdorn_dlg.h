#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "logic/sequence_script.h"
#include "settings/tool_settings.h"

class QMessageBox;
class QObject;

namespace norvane::session {
class Session;
}

namespace norvane::ui {

class DeviceListModel;
class DeviceListView;
class Prompter;
class SettingsStore;
class StatusText;
struct CommandAction;

// The main window: the device list and every setting of the selected module, the search, the network card,
// the module clock and the openers of the feature windows. It is a view of the session, which holds the
// conversation with the modules.
class CdornDlg final : public QMainWindow {
    Q_OBJECT
  public:
    // `settings` is the tool's settings file, read at start-up and written on close; without one nothing is
    // kept.
    CdornDlg(session::Session& session, Prompter& prompter, SettingsStore* settings = nullptr,
             QWidget* parent = nullptr);
    ~CdornDlg() override;

    // The first selected row of the device list, or -1.
    int selectedIndex() const;
    void setStatus(const QString& text);
    // The row of a module shows its record's texts anew.
    void refreshRow(std::size_t module);

    // "搜索设备": empties the list and, with "跨路由器搜" clear, broadcasts the search 200 ms later.
    void startSearch();
    // Reads the controls into the module's record as one step: no reply is shown into the controls until it
    // is done, even while a message box about a refused value is open. False when the module is no longer
    // listed at that place (a search emptied the list meanwhile).
    bool readControlsInto(std::size_t module);
    // The "ping test" box, open until the module answers the external-network test or the user closes it.
    void waitForNetworkTest();
    // The last sequence script compiled, kept while the tool runs: the trial run on the PC reads it.
    logic::CompiledScript& compiledScript() { return compiledScript_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildMenus();
    void fillCardList();
    void chooseCard(int entry);
    void wireControls();
    void wire(QObject& control, const CommandAction& action);
    void watchSession();
    void readSettings();
    // Writes the kept settings; a failure is told in a message box naming the file.
    void writeSettings();
    // The cross-router ranges window; the settings are written when it closes, however it closes.
    void openRanges();
    // The session's frames carry the access lock's prefix exactly while "使用锁搜索" is checked.
    void applyLock();

    void modulesListed();
    void moduleChanged(std::size_t index, bool searchReply);
    void networkTestAnswered(const QString& text);
    void scheduleShow();
    void showScheduled();
    void showPicked();
    void showModule(int index, bool followingSearch);
    void pollClock();

    session::Session& session_;
    Prompter& prompter_;
    SettingsStore* settings_;
    settings::ToolSettings kept_;
    QString settingsMessage_;  // ranges the settings file held but could not give
    logic::CompiledScript compiledScript_;

    QWidget* controls_ = nullptr;
    DeviceListModel* model_ = nullptr;
    DeviceListView* list_ = nullptr;
    StatusText* status_ = nullptr;
    StatusText* clock_ = nullptr;
    QPointer<QMessageBox> pingBox_;

    QTimer firstSearch_;  // the search 200 ms after start-up
    QTimer clockPoll_;    // the selected module's clock, every second
    // Shows the newest module, or the shown one's later reply pieces, at most once per repaint: a burst of
    // replies is shown once.
    QTimer showTimer_;

    // The module the controls show. While it is the newest one that the search selected and the user has
    // neither picked a row nor edited a field, later datagrams of its reply are shown as they arrive.
    int shownIndex_ = -1;
    bool followingSearch_ = false;
    bool newestToShow_ = false;
    bool shownChanged_ = false;
    // While the controls are read into a record, nothing is shown into them.
    bool readingControls_ = false;
};

}  // namespace norvane::ui
