#pragma once

#include <QApplication>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

namespace norvane::test {

// A program that renders windows to PNG files for a person to look at: on the offscreen platform unless
// another is asked for, in the Fusion style so that pictures look alike on every machine, with one argument
// (an output folder or file).
class PictureProgram final {
  public:
    PictureProgram(int& argc, char** argv, const char* usage);

    // The argument, or none after telling the usage on stderr.
    std::optional<QString> argument() const { return argument_; }

  private:
    QApplication app_;
    std::optional<QString> argument_;
};

// Shows the window at `size` (its own size when empty), lets it settle, saves it to `file` and prints its
// size. False, told on stderr, when the file cannot be written or the window is larger than 1366x768.
bool savePicture(QWidget& window, const QString& file, QSize size = {});

// The same, to `name` in `folder`.
bool savePicture(QWidget& window, const QString& folder, const QString& name, QSize size = {});

}  // namespace norvane::test
