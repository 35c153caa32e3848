#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

#include "controls/field_form.h"
#include "features/module_query.h"
#include "prompts/prompter.h"
#include "record/device_record.h"

class QLabel;

namespace norvane::session {
class Session;
}

namespace norvane::ui {

// The MQTT window ("设置" beside "mqtt"): the broker, credentials, will, topics, SSL and the cloud platforms
// of the module's record, edited in place and sent with the next "保存"; "获取MQTT的状态" asks the module for
// its connection and subscriptions and shows them 500 ms later. "确定" stores every changed field or, at the
// first refused text, none; "取消" stores nothing. Controls carry the identifiers of ids/mqtt_ids.h.
class mqtt final : public QDialog {
    Q_OBJECT
  public:
    mqtt(session::Session& session, std::size_t module, Prompter& prompter, QWidget* parent = nullptr);

  private:
    void build();
    void queryState();
    void showState();

    record::DeviceRecord& record_;
    Prompter& prompter_;
    ModuleQuery query_;
    FieldForm form_;
    QTimer stateDelay_;
    std::array<QLabel*, 5> stateLines_{};
    QLabel* noAnswer_ = nullptr;
};

}  // namespace norvane::ui
