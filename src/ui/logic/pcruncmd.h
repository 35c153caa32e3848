#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

#include "logic/sequence_script.h"
#include "logic/trial_runner.h"

namespace norvane::ui {

class PictureButton;

// The trial run window ("电脑运行命令"): runs a compiled script on the PC from the moment it opens, with 32
// input buttons X0-X31 the user clicks to change an input's level and 32 output pictures Y0-Y31 showing what
// the script has done, refreshed every 50 ms. Nothing reaches a module. Closing it ends the run and its
// thread before it closes. Its controls carry the identifiers of ids/pcruncmd_ids.h.
class pcruncmd final : public QDialog {
    Q_OBJECT
  public:
    pcruncmd(const logic::CompiledScript& script, QWidget* parent = nullptr);

    // However it closes, the run ends first.
    void done(int result) override;

    // The refresh's work, every 50 ms: shows the run's outputs and inputs.
    void refresh();

  private:
    void inputClicked(std::size_t input);

    logic::TrialRunner runner_;
    std::array<PictureButton*, logic::kTrialPoints> inputs_{};
    std::array<PictureButton*, logic::kTrialPoints> outputs_{};
    QTimer refresh_;
};

}  // namespace norvane::ui
