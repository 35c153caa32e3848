/*
 * Builds the MQTT settings window in three columns, editing the module's record in place: broker
 * and will, then topics and the two cloud groups, then a state panel. The state panel reads from
 * the record. "获取MQTT的状态" clears the panel and sends a connection-status read. A one-shot 500 ms
 * timer then redraws it from the record and shows the no-answer note if query_ has no answer. An
 * answer that arrives after the timer has fired redraws at once and hides the note.
 */
#include "features/mqtt.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/command_button.h"
#include "features/store_buttons.h"
#include "fields/mqtt_fields.h"
#include "ids/mqtt_ids.h"
#include "protocol/requests.h"
#include "protocol/tags.h"
#include "readout/mqtt_state_text.h"
#include "session.h"

namespace norvane::ui {
namespace {

using namespace ids::mqtt;

constexpr std::chrono::milliseconds kStateDelay{500};

// A bare "？" label whose only role is to carry an identifier beside a cloud switch.
QLabel* helpMark(int id, QWidget* parent) {
    auto* mark = new QLabel(QStringLiteral("？"), parent);
    mark->setObjectName(controlName(id));
    return mark;
}

}  // namespace

mqtt::mqtt(session::Session& session, std::size_t module, Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      record_(session.devices()[module]),
      prompter_(prompter),
      query_(session, module),
      form_(*this, fields::mqttFields()) {
    build();
    form_.show(record_);
    // The state lines start with what the record already holds, before any query.
    showState();
    stateDelay_.setSingleShot(true);
    stateDelay_.setInterval(kStateDelay);
    connect(&stateDelay_, &QTimer::timeout, this, [this] {
        showState();
        noAnswer_->setVisible(!query_.answered());
    });
    // An answer after the 500 ms is still shown.
    connect(&query_, &ModuleQuery::answeredChanged, this, [this](bool answered) {
        // Resets from send() are ignored, and so are answers while the timer runs. Those wait for
        // the timeout, so the state lines stay blank for the full 500 ms after each query.
        if (!answered || stateDelay_.isActive()) return;
        showState();
        noAnswer_->hide();
    });
}

void mqtt::build() {
    setWindowTitle(QStringLiteral("MQTT设置"));
    const auto rows = fields::mqttFields();
    const auto field = [&](int id) { return makeFieldControl(rowOf(rows, id), this); };
    const auto addText = [&](QFormLayout* form, int id, const char* label) {
        QWidget* control = field(id);
        control->setMinimumWidth(220);
        form->addRow(QString::fromUtf8(label), control);
    };

    auto* broker = new QGroupBox(QStringLiteral("MQTT"), this);
    auto* brokerForm = new QFormLayout(broker);
    addText(brokerForm, kServer, "服务器");
    addText(brokerForm, kPort, "端口");
    addText(brokerForm, kUserName, "用户名");
    addText(brokerForm, kPassword, "密码");
    addText(brokerForm, kDeviceId, "设备ID");
    addText(brokerForm, kKeepAlive, "KeepAlive");
    auto* qosLine = new QHBoxLayout;
    qosLine->addWidget(field(kQos));
    qosLine->addWidget(field(kRetain));
    qosLine->addStretch();
    brokerForm->addRow(QStringLiteral("QOS"), qosLine);
    // A field added without a label takes the whole row.
    brokerForm->addRow(field(kSsl));

    auto* will = new QGroupBox(QStringLiteral("遗嘱"), this);
    auto* willForm = new QFormLayout(will);
    willForm->addRow(field(kWill));
    addText(willForm, kWillTopic, "Topic");
    addText(willForm, kWillMessage, "Msg");

    auto* topics = new QGroupBox(QStringLiteral("Topic"), this);
    auto* topicForm = new QFormLayout(topics);
    addText(topicForm, kSubscribeTopic1, "订阅Topic1");
    addText(topicForm, kSubscribeTopic2, "订阅Topic2");
    addText(topicForm, kSubscribeTopic3, "订阅Topic3");
    addText(topicForm, kSubscribeTopic4, "订阅Topic4");
    addText(topicForm, kPublishTopic, "发布Topic1");

    auto* aliyun = new QGroupBox(QStringLiteral("阿里云（不用请忽略）"), this);
    auto* aliyunForm = new QFormLayout(aliyun);
    auto* aliyunLine = new QHBoxLayout;
    aliyunLine->addWidget(field(kAliyun));
    aliyunLine->addWidget(helpMark(kAliyunHelp, aliyun));
    aliyunLine->addStretch();
    aliyunForm->addRow(aliyunLine);
    addText(aliyunForm, kProductKey, "Product Key");
    addText(aliyunForm, kDeviceName, "Device Name");
    addText(aliyunForm, kDeviceSecret, "Device Secret");

    auto* vesk = new QGroupBox(QStringLiteral("Vesk云（不用请忽略）"), this);
    auto* veskLine = new QHBoxLayout(vesk);
    // Made directly as a check box rather than from a field row, unlike the other switches here.
    auto* veskBox = new QCheckBox(QStringLiteral("启用"), vesk);
    veskBox->setObjectName(controlName(kVeskCloud));
    veskBox->setAccessibleName(QStringLiteral("Vesk云 启用"));
    veskLine->addWidget(veskBox);
    veskLine->addWidget(helpMark(kVeskCloudHelp, vesk));
    veskLine->addStretch();

    auto* state = new QGroupBox(QStringLiteral("状态"), this);
    auto* stateColumn = new QVBoxLayout(state);
    auto* query = commandButton(kQueryState, QStringLiteral("获取MQTT的状态"), state);
    connect(query, &QPushButton::clicked, this, &mqtt::queryState);
    stateColumn->addWidget(query);
    for (std::size_t k = 0; k < stateLines_.size(); ++k) {
        stateLines_[k] = new QLabel(state);
        // State line k gets identifier kConnectionState + k, so the state identifiers must be
        // consecutive.
        stateLines_[k]->setObjectName(controlName(kConnectionState + static_cast<int>(k)));
        stateLines_[k]->setMinimumWidth(160);
        stateColumn->addWidget(stateLines_[k]);
    }
    noAnswer_ = new QLabel(QString::fromUtf8(kModuleDidNotAnswer), state);
    noAnswer_->setObjectName(QStringLiteral("noAnswer"));
    noAnswer_->setWordWrap(true);
    noAnswer_->setStyleSheet(QStringLiteral("color: #b00000"));
    noAnswer_->hide();
    stateColumn->addWidget(noAnswer_);
    stateColumn->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(broker);
    left->addWidget(will);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(topics);
    middle->addWidget(aliyun);
    middle->addWidget(vesk);
    middle->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addWidget(state);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    // Stores go into the module's record, the same one showState() reads.
    whole->addLayout(storeButtons(*this, kOk, kCancel, form_, record_, prompter_));
}

void mqtt::queryState() {
    // Only a reply carrying the connections tag counts as an answer.
    query_.send(protocol::mqttStatusRead(record_.mac()), {protocol::tag::kConnections});
    // Clearing the lines and hiding the note first removes stale values until the new state is
    // drawn.
    for (QLabel* line : stateLines_) line->clear();
    noAnswer_->hide();
    // start() restarts a running timer, so a second click within 500 ms pushes the redraw back.
    stateDelay_.start();
}

void mqtt::showState() {
    const auto texts = readout::mqttStateTexts(record_);
    // This assumes mqttStateTexts returns no more texts than there are state lines.
    for (std::size_t k = 0; k < texts.size(); ++k) stateLines_[k]->setText(QString::fromStdString(texts[k]));
}

}  // namespace norvane::ui
