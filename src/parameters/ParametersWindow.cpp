#include "parameters/ParametersWindow.h"

#include "common/DotKey.h"
#include "common/Prompt.h"
#include "common/WindowPanels.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "parameters/CategoryPanel.h"
#include "parameters/ParGenRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <tuple>

namespace {

using F = ParGenField;

constexpr int kClientWidth = 460;
constexpr int kClientHeight = 700;
constexpr int kLabelLeft = 14;
constexpr int kLabelWidth = 172;
constexpr int kInputLeft = 191;
constexpr int kInputWidth = 238;
constexpr int kByteWidth = 55;
constexpr int kByteStep = 61; // byte edits at 191, 252, 313, 374
constexpr int kControlHeight = 22;
// Space below the lowest control of a panel.
constexpr int kPanelBottomMargin = 12;
// Edit tops of the rows of a panel, about 28 pixels apart.
constexpr int kRowTops[] = {9, 37, 66, 94, 121, 149, 177, 205, 233, 261, 289, 317, 345};
// A line edit cannot hold more than this by default; loaded texts must never be cut to it.
constexpr int kUnlimited = 32767;

// The names of the three panels.
constexpr int kEntryOpcUaServer = 406;
constexpr int kEntrySnmpAgent = 719;
constexpr int kEntryNtp = 564;
constexpr int kEntryDiscardChanges = 4100;

int rowTop(int row)
{
    return kRowTops[row];
}

int bottomEdge(const QWidget *widget)
{
    return widget->y() + widget->height();
}

// The limit of an edit is a typing limit only: a longer text loaded from the file is shown whole, and the
// limit returns once the user has shortened the text to fit it.
void setEditText(QLineEdit *edit, const QString &text, int typingLimit)
{
    const int limit = typingLimit > 0 ? typingLimit : kUnlimited;
    edit->setMaxLength(qMax(limit, int(text.size())));
    edit->setText(text);
}

// The lower-case mode of an edit: letters the user types or pastes go in as lower case, while a text the
// window sets (the name loaded from the file) keeps its capitals.
class LowerCaseTyping : public QObject
{
public:
    explicit LowerCaseTyping(QLineEdit *edit) : QObject(edit), m_edit(edit), m_shown(edit->text())
    {
        // Read from the edit, not from the signal: a lowering inside textEdited has already replaced the text.
        connect(edit, &QLineEdit::textChanged, this, [this] { m_shown = m_edit->text(); });
        connect(edit, &QLineEdit::textEdited, this, [this] { lowerWhatWentIn(); });
    }

private:
    void lowerWhatWentIn()
    {
        const QString after = m_edit->text();
        const int cursor = m_edit->cursorPosition();
        // What an edit puts in ends at the cursor, and what follows the cursor was there before; it starts
        // where the text first differs from the one shown before the edit.
        const int tail = int(after.size()) - cursor;
        const int headLimit = qMin(cursor, int(m_shown.size()) - tail);
        int start = 0;
        while (start < headLimit && m_shown.at(start) == after.at(start))
            ++start;
        const QString wentIn = after.mid(start, cursor - start);
        const QString lowered = wentIn.toLower();
        if (lowered == wentIn)
            return;
        const QString text = after.left(start) + lowered + after.mid(cursor);
        // A lowered letter can take more than one character; the typing limit must not cut the text.
        m_edit->setMaxLength(qMax(m_edit->maxLength(), int(text.size())));
        m_edit->setText(text);
        m_edit->setCursorPosition(start + int(lowered.size()));
    }

    QLineEdit *m_edit;
    QString m_shown; // the text before the user's edit
};

} // namespace

TFParGen::TFParGen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FParGen"));
    // Title bar with the close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *layout = new TitledLayout(this);
    L_SW_Code = layout->P_Title->L_SW_Code;
    L_SW_Desc = layout->P_Title->L_SW_Desc;
    buildPanels(layout);
    buildButtonPanel(layout->P_Button);

    // The form sees every wheel turn first, whichever control is under the pointer, and the address byte
    // edits see the dot key.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    FormCreate();
}

void TFParGen::buildPanels(TitledLayout *layout)
{
    CPG = new QScrollArea(this);
    CPG->setObjectName(QStringLiteral("CPG"));
    CPG->setWidgetResizable(true);
    CPG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CPG->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    CPG->setFrameShape(QFrame::NoFrame);
    // The group scrolls to whichever input has the focus; it is no Tab stop of its own.
    CPG->setFocusPolicy(Qt::NoFocus);

    auto *group = new QWidget(CPG);
    group->setObjectName(QStringLiteral("CPG_Panels"));
    auto *stack = new QVBoxLayout(group);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(1);

    CP_OPC_UA_Server = new CategoryPanel(QStringLiteral("CP_OPC_UA_Server"), group);
    CP_SNMP_Agent = new CategoryPanel(QStringLiteral("CP_SNMP_Agent"), group);
    CP_NTP = new CategoryPanel(QStringLiteral("CP_NTP"), group);
    buildOpcUaServerPanel();
    buildSnmpAgentPanel();
    buildNtpPanel();

    stack->addStretch(1);
    CPG->setWidget(group);
    layout->setMiddle(CPG);
}

void TFParGen::buildButtonPanel(QFrame *buttons)
{
    Btn_OK = makePanelButton(buttons, "Btn_OK", 219);
    Btn_Cancel = makePanelButton(buttons, "Btn_Cancel", 335);
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);
}

QLabel *TFParGen::addLabel(CategoryPanel *panel, const QString &name, int row)
{
    auto *label = new QLabel(panel->content());
    label->setObjectName(name);
    label->setGeometry(kLabelLeft, rowTop(row), kLabelWidth, kControlHeight);
    return label;
}

QLineEdit *TFParGen::addEdit(CategoryPanel *panel, ParGenField field, int row, int x, int width)
{
    const ParGenFieldInfo &info = parGenFieldInfo(field);
    auto *edit = new QLineEdit(panel->content());
    edit->setObjectName(info.controlName);
    edit->setGeometry(x, rowTop(row), width, kControlHeight);
    setEditText(edit, QString(), info.typingLimit);
    if (info.typingLimit > 0) {
        // Once an over-long loaded text has been cut down to the limit, the limit holds again.
        const int limit = info.typingLimit;
        connect(edit, &QLineEdit::textEdited, this, [edit, limit](const QString &text) {
            if (text.size() > limit || edit->maxLength() == limit)
                return;
            // Setting the limit sets the text again and puts the cursor at its end: it goes back where it was.
            const int cursor = edit->cursorPosition();
            edit->setMaxLength(limit);
            edit->setCursorPosition(cursor);
        });
    }
    m_controls[std::size_t(field)] = edit;
    return edit;
}

QCheckBox *TFParGen::addTickBox(CategoryPanel *panel, ParGenField field, int row, int x, int width)
{
    auto *box = new QCheckBox(panel->content());
    box->setObjectName(parGenFieldInfo(field).controlName);
    box->setGeometry(x, rowTop(row), width, kControlHeight);
    m_controls[std::size_t(field)] = box;
    return box;
}

void TFParGen::addList(CategoryPanel *panel, const QString &labelName, ParGenField field, int row)
{
    addLabel(panel, labelName, row);
    auto *list = new QComboBox(panel->content());
    list->setObjectName(parGenFieldInfo(field).controlName);
    list->setGeometry(kInputLeft, rowTop(row), kInputWidth, kControlHeight);
    // Fixed items, not translated; no typing.
    list->addItems(parGenChoiceItems(field));
    m_controls[std::size_t(field)] = list;
}

void TFParGen::addAddressRow(CategoryPanel *panel, int row, ParGenField firstByte)
{
    for (int k = 0; k < 4; ++k) {
        const ParGenField field = parGenFieldAt(int(firstByte) + k);
        QLineEdit *edit = addEdit(panel, field, row, kInputLeft + k * kByteStep, kByteWidth);
        m_addressBytes.insert(edit, field);
        if (k == 3)
            break;
        auto *dot = new QLabel(QStringLiteral("."), panel->content());
        dot->setObjectName(edit->objectName() + QStringLiteral("_Dot"));
        dot->setAlignment(Qt::AlignCenter);
        dot->setGeometry(kInputLeft + k * kByteStep + kByteWidth, rowTop(row), kByteStep - kByteWidth, kControlHeight);
    }
}

void TFParGen::buildOpcUaServerPanel()
{
    CategoryPanel *panel = CP_OPC_UA_Server;
    addLabel(panel, QStringLiteral("L_OPC_UA_Server_IP"), 0);
    addAddressRow(panel, 0, F::OPC_UA_Server_IP1);
    addLabel(panel, QStringLiteral("L_OPC_UA_Server_SM"), 1);
    addAddressRow(panel, 1, F::OPC_UA_Server_SM1);

    addTickBox(panel, F::OPC_UA_Server_EN_GAT, 2, kLabelLeft, kLabelWidth);
    addAddressRow(panel, 2, F::OPC_UA_Server_GAT1);
    addTickBox(panel, F::OPC_UA_Server_EN_DNS, 3, kLabelLeft, kLabelWidth);
    addAddressRow(panel, 3, F::OPC_UA_Server_DNS1);

    addLabel(panel, QStringLiteral("L_OPC_UA_Server_Port"), 4);
    addEdit(panel, F::OPC_UA_Server_Port, 4, kInputLeft, kInputWidth);
}

void TFParGen::buildSnmpAgentPanel()
{
    CategoryPanel *panel = CP_SNMP_Agent;
    addLabel(panel, QStringLiteral("L_SNMP_Agent_IP"), 0);
    addAddressRow(panel, 0, F::SNMP_Agent_IP1);
    addLabel(panel, QStringLiteral("L_SNMP_Agent_SM"), 1);
    addAddressRow(panel, 1, F::SNMP_Agent_SM1);
    addTickBox(panel, F::SNMP_Agent_EN_GAT, 2, kLabelLeft, kLabelWidth);
    addAddressRow(panel, 2, F::SNMP_Agent_GAT1);

    addLabel(panel, QStringLiteral("L_SNMP_Agent_NameStation"), 3);
    QLineEdit *station = addEdit(panel, F::SNMP_Agent_Name_of_Station, 3, kInputLeft, kInputWidth);
    new LowerCaseTyping(station);
    addLabel(panel, QStringLiteral("L_SNMP_Agent_Contact"), 4);
    addEdit(panel, F::SNMP_Agent_Contact, 4, kInputLeft, kInputWidth);
    addLabel(panel, QStringLiteral("L_SNMP_Agent_Location"), 5);
    addEdit(panel, F::SNMP_Agent_Location, 5, kInputLeft, kInputWidth);

    addLabel(panel, QStringLiteral("L_SNMP_Agent_Version"), 6);
    const F versions[] = {F::SNMP_Agent_VERSION1, F::SNMP_Agent_VERSION2, F::SNMP_Agent_VERSION3};
    for (int k = 0; k < 3; ++k)
        addTickBox(panel, versions[k], 6, kInputLeft + k * kByteStep, kByteWidth)->setText(QString::number(k + 1));
    auto *version3 = static_cast<QCheckBox *>(control(F::SNMP_Agent_VERSION3));
    connect(version3, &QCheckBox::toggled, this, [this, version3] { On_Click(version3); });

    // Rows 8 to 13, the SNMPv3 settings, in the order they appear (and are tabbed through).
    addLabel(panel, QStringLiteral("L_SNMP_Agent_User"), 7);
    addEdit(panel, F::SNMP_Agent_VER3_USER, 7, kInputLeft, kInputWidth);
    addList(panel, QStringLiteral("L_SNMP_Agent_SecurityLevel"), F::SNMP_Agent_VER3_SECURITY_LEVEL, 8);
    addLabel(panel, QStringLiteral("L_SNMP_Agent_Authority"), 9);
    addEdit(panel, F::SNMP_Agent_VER3_AUTHORITY, 9, kInputLeft, kInputWidth);
    addList(panel, QStringLiteral("L_SNMP_Agent_AuthorityMode"), F::SNMP_Agent_VER3_AUTHORITY_MODE, 10);
    addLabel(panel, QStringLiteral("L_SNMP_Agent_Privacy"), 11);
    addEdit(panel, F::SNMP_Agent_VER3_PRIVACY, 11, kInputLeft, kInputWidth);
    addList(panel, QStringLiteral("L_SNMP_Agent_PrivacyMode"), F::SNMP_Agent_VER3_PRIVACY_MODE, 12);

    auto *securityLevel = static_cast<QComboBox *>(control(F::SNMP_Agent_VER3_SECURITY_LEVEL));
    connect(securityLevel, &QComboBox::currentIndexChanged, this, [this, securityLevel] { On_Change(securityLevel); });
}

void TFParGen::buildNtpPanel()
{
    addLabel(CP_NTP, QStringLiteral("L_NTP_Server_URL"), 0);
    addEdit(CP_NTP, F::NTP_Server_URL, 0, kInputLeft, kInputWidth);
    addLabel(CP_NTP, QStringLiteral("L_NTP_Poll_Time"), 1);
    addEdit(CP_NTP, F::NTP_Poll_Time, 1, kInputLeft, kInputWidth);
}

void TFParGen::FormCreate()
{
    L_SW_Code->setText(kSoftwareCode);
    // The client area is 460 pixels wide at all times; only the height follows the user.
    setFixedWidth(kClientWidth);
    setMinimumHeight(300);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(kClientWidth, kClientHeight);
    for (CategoryPanel *panel : CPG->widget()->findChildren<CategoryPanel *>())
        panel->hide();
    Order_TAB_Panels();
    Move_GroupBoxs();
    Set_Lang();
    m_shown = recordFromControls();
}

void TFParGen::Order_TAB_Panels()
{
    Order_TAB_Panels_Q3210();
}

void TFParGen::Order_TAB_Panels_Q3210()
{
    auto *stack = static_cast<QVBoxLayout *>(CPG->widget()->layout());
    CategoryPanel *const panels[] = {CP_OPC_UA_Server, CP_SNMP_Agent, CP_NTP};
    for (int k = 0; k < 3; ++k) {
        CategoryPanel *panel = panels[k];
        stack->removeWidget(panel);
        stack->insertWidget(k, panel);
        panel->show();
    }
    setPanelHeaders();
    // The panels were created in this order, so the tab order runs through them in the same order.
}

void TFParGen::Move_GroupBoxs()
{
    RePosition_Objects_Q3210();
    // Restack the panels now rather than on a later turn of the event loop, so that a grown panel is never
    // drawn under its neighbour.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(CPG, &relayout);
}

void TFParGen::RePosition_Objects_Q3210()
{
    RePosition_Object_OPC_UA_Server();
    RePosition_Object_SNMP_Agent();
    RePosition_Object_NTP();
}

void TFParGen::RePosition_Object_OPC_UA_Server()
{
    CP_OPC_UA_Server->setContentHeight(bottomEdge(control(F::OPC_UA_Server_Port)) + kPanelBottomMargin);
}

void TFParGen::RePosition_Object_SNMP_Agent()
{
    const bool version3 = static_cast<QCheckBox *>(control(F::SNMP_Agent_VERSION3))->isChecked();
    const int level = static_cast<QComboBox *>(control(F::SNMP_Agent_VER3_SECURITY_LEVEL))->currentIndex();
    const SnmpV3Rows rows = snmpV3Rows(version3, level);

    QWidget *content = CP_SNMP_Agent->content();
    const auto showRow = [content](const char *labelName, QWidget *input, bool shown) {
        content->findChild<QLabel *>(QString::fromLatin1(labelName))->setVisible(shown);
        input->setVisible(shown);
    };
    showRow("L_SNMP_Agent_User", control(F::SNMP_Agent_VER3_USER), rows.userAndSecurityLevel);
    showRow("L_SNMP_Agent_SecurityLevel", control(F::SNMP_Agent_VER3_SECURITY_LEVEL), rows.userAndSecurityLevel);
    showRow("L_SNMP_Agent_Authority", control(F::SNMP_Agent_VER3_AUTHORITY), rows.authority);
    showRow("L_SNMP_Agent_AuthorityMode", control(F::SNMP_Agent_VER3_AUTHORITY_MODE), rows.authority);
    showRow("L_SNMP_Agent_Privacy", control(F::SNMP_Agent_VER3_PRIVACY), rows.privacy);
    showRow("L_SNMP_Agent_PrivacyMode", control(F::SNMP_Agent_VER3_PRIVACY_MODE), rows.privacy);

    const QWidget *lowest = content->findChild<QWidget *>(rows.lowestControl);
    CP_SNMP_Agent->setContentHeight(bottomEdge(lowest) + kPanelBottomMargin);
}

void TFParGen::RePosition_Object_NTP()
{
    CP_NTP->setContentHeight(bottomEdge(control(F::NTP_Poll_Time)) + kPanelBottomMargin);
}

void TFParGen::On_Change(QObject *sender)
{
    if (sender == control(F::SNMP_Agent_VER3_SECURITY_LEVEL))
        Move_GroupBoxs();
}

void TFParGen::On_Click(QObject *sender)
{
    if (sender == control(F::SNMP_Agent_VERSION3))
        Move_GroupBoxs();
}

CategoryPanel *TFParGen::panelOf(const QWidget *input) const
{
    for (CategoryPanel *panel : {CP_OPC_UA_Server, CP_SNMP_Agent, CP_NTP}) {
        if (panel->isAncestorOf(input))
            return panel;
    }
    return nullptr;
}

QString TFParGen::panelName(const QWidget *input) const
{
    const CategoryPanel *panel = panelOf(input);
    if (panel == CP_OPC_UA_Server)
        return lng(kEntryOpcUaServer);
    if (panel == CP_SNMP_Agent)
        return lng(kEntrySnmpAgent);
    return lng(kEntryNtp);
}

void TFParGen::setPanelHeaders()
{
    CategoryPanel *const panels[] = {CP_OPC_UA_Server, CP_SNMP_Agent, CP_NTP};
    const int headers[] = {kEntryOpcUaServer, kEntrySnmpAgent, kEntryNtp};
    for (int k = 0; k < 3; ++k)
        panels[k]->setCaption(QStringLiteral("%1. %2").arg(k + 1).arg(lng(headers[k])));
}

void TFParGen::Set_Lang()
{
    setWindowTitle(lng(400));
    // The headers follow a change of language too, so that no part of the window keeps the old one.
    setPanelHeaders();
    L_SW_Desc->setText(lng(401));
    setCaptionsWithMnemonics({Btn_OK, Btn_Cancel}, {lng(402), lng(403)});
    Btn_OK->setToolTip(lng(404));
    Btn_Cancel->setToolTip(lng(405));

    // "IP Address 1" and "Gateway" are in more than one panel: a screen reader hears the panel's name first.
    const auto nameInput = [this](QWidget *input, const QString &name) {
        input->setAccessibleName(panelName(input) + QLatin1Char(' ') + name);
    };

    // Rows with a label and one input: caption on the label, hint on both.
    struct LabelledInput
    {
        const char *label;
        F field;
        int caption;
        int hint;
    };
    const LabelledInput labelled[] = {
        {"L_OPC_UA_Server_Port", F::OPC_UA_Server_Port, 1134, 1135},
        {"L_NTP_Server_URL", F::NTP_Server_URL, 565, 566},
        {"L_NTP_Poll_Time", F::NTP_Poll_Time, 567, 568},
        {"L_SNMP_Agent_NameStation", F::SNMP_Agent_Name_of_Station, 736, 737},
        {"L_SNMP_Agent_Contact", F::SNMP_Agent_Contact, 738, 739},
        {"L_SNMP_Agent_Location", F::SNMP_Agent_Location, 740, 741},
        {"L_SNMP_Agent_User", F::SNMP_Agent_VER3_USER, 746, 747},
        {"L_SNMP_Agent_SecurityLevel", F::SNMP_Agent_VER3_SECURITY_LEVEL, 748, 749},
        {"L_SNMP_Agent_Authority", F::SNMP_Agent_VER3_AUTHORITY, 750, 751},
        {"L_SNMP_Agent_AuthorityMode", F::SNMP_Agent_VER3_AUTHORITY_MODE, 752, 753},
        {"L_SNMP_Agent_Privacy", F::SNMP_Agent_VER3_PRIVACY, 754, 755},
        {"L_SNMP_Agent_PrivacyMode", F::SNMP_Agent_VER3_PRIVACY_MODE, 756, 757},
    };
    for (const LabelledInput &row : labelled) {
        auto *label = findChild<QLabel *>(QString::fromLatin1(row.label));
        QWidget *input = control(row.field);
        label->setText(lng(row.caption));
        label->setToolTip(lng(row.hint));
        label->setBuddy(input);
        input->setToolTip(lng(row.hint));
        nameInput(input, lng(row.caption));
    }

    // Tick boxes in the label column.
    const std::tuple<F, int, int> boxes[] = {
        {F::OPC_UA_Server_EN_GAT, 417, 418},
        {F::OPC_UA_Server_EN_DNS, 1137, 1138},
        {F::SNMP_Agent_EN_GAT, 730, 731},
    };
    for (const auto &[field, caption, hint] : boxes) {
        auto *box = static_cast<QCheckBox *>(control(field));
        box->setText(lng(caption));
        box->setToolTip(lng(hint));
        nameInput(box, lng(caption));
    }

    // Address rows: the caption, then the hints of the four bytes, first to fourth, at consecutive entries.
    struct AddressRow
    {
        const char *label; // nullptr where the tick box of the row is its caption
        F firstByte;
        int caption;
        int firstHint;
    };
    const AddressRow addressRows[] = {
        {"L_OPC_UA_Server_IP", F::OPC_UA_Server_IP1, 407, 408},
        {"L_OPC_UA_Server_SM", F::OPC_UA_Server_SM1, 412, 413},
        {nullptr, F::OPC_UA_Server_GAT1, 417, 419},
        {nullptr, F::OPC_UA_Server_DNS1, 1137, 1139},
        {"L_SNMP_Agent_IP", F::SNMP_Agent_IP1, 720, 721},
        {"L_SNMP_Agent_SM", F::SNMP_Agent_SM1, 725, 726},
        {nullptr, F::SNMP_Agent_GAT1, 730, 732},
    };
    for (const AddressRow &row : addressRows) {
        if (row.label) {
            auto *label = findChild<QLabel *>(QString::fromLatin1(row.label));
            label->setText(lng(row.caption));
            label->setBuddy(control(row.firstByte));
        }
        for (int k = 0; k < 4; ++k) {
            QWidget *byte = control(parGenFieldAt(int(row.firstByte) + k));
            byte->setToolTip(lng(row.firstHint + k));
            nameInput(byte, QStringLiteral("%1 %2").arg(lng(row.caption)).arg(k + 1));
        }
    }

    // The version boxes keep their captions "1", "2", "3" in every language.
    const QString versionCaption = lng(742);
    findChild<QLabel *>(QStringLiteral("L_SNMP_Agent_Version"))->setText(versionCaption);
    const F versions[] = {F::SNMP_Agent_VERSION1, F::SNMP_Agent_VERSION2, F::SNMP_Agent_VERSION3};
    for (int k = 0; k < 3; ++k) {
        QWidget *box = control(versions[k]);
        box->setToolTip(lng(743 + k));
        nameInput(box, QStringLiteral("%1 %2").arg(versionCaption).arg(k + 1));
    }
}

bool TFParGen::FormShow()
{
    Par_Gen record;
    const FileResult read = readParGen(workspace().parGenPath, &record);
    if (!read.ok) {
        showError(read.error);
        return false;
    }
    showRecord(record);
    Move_GroupBoxs();
    m_shown = recordFromControls();
    // The window opens at its top, with the focus on the first edit.
    focusField(F::OPC_UA_Server_IP1);
    m_openingEdit = static_cast<QLineEdit *>(control(F::OPC_UA_Server_IP1));
    CPG->verticalScrollBar()->setValue(0);
    return true;
}

void TFParGen::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        placeCentred(this);
    QDialog::showEvent(event);
}

void TFParGen::focusField(ParGenField field)
{
    QWidget *input = control(field);
    CategoryPanel *panel = panelOf(input);
    if (!panel->isExpanded()) {
        panel->setExpanded(true);
        Move_GroupBoxs();
    }
    m_openingEdit = nullptr;
    input->setFocus(Qt::OtherFocusReason);
    // What is there is selected, so what the user types replaces it.
    if (auto *edit = qobject_cast<QLineEdit *>(input))
        edit->selectAll();
    // A hidden window has no viewport size to scroll by yet.
    if (isVisible())
        CPG->ensureWidgetVisible(input);
}

void TFParGen::showRecord(const Par_Gen &record)
{
    for (int i = 0; i < kParGenFieldCount; ++i) {
        const ParGenField field = parGenFieldAt(i);
        const ParGenFieldInfo &info = parGenFieldInfo(field);
        switch (info.kind) {
        case ParGenKind::Flag:
            static_cast<QCheckBox *>(control(field))->setChecked(record.flag(field));
            break;
        case ParGenKind::Choice:
            static_cast<QComboBox *>(control(field))->setCurrentIndex(record.choice(field));
            break;
        case ParGenKind::Number:
        case ParGenKind::Text:
            setEditText(static_cast<QLineEdit *>(control(field)), record.text(field), info.typingLimit);
            break;
        }
    }
}

Par_Gen TFParGen::recordFromControls() const
{
    Par_Gen record;
    for (int i = 0; i < kParGenFieldCount; ++i) {
        const ParGenField field = parGenFieldAt(i);
        switch (parGenFieldInfo(field).kind) {
        case ParGenKind::Flag:
            record.setFlag(field, static_cast<QCheckBox *>(control(field))->isChecked());
            break;
        case ParGenKind::Choice:
            record.setChoice(field, static_cast<QComboBox *>(control(field))->currentIndex());
            break;
        case ParGenKind::Number:
        case ParGenKind::Text:
            record.setText(field, static_cast<QLineEdit *>(control(field))->text());
            break;
        }
    }
    return record;
}

bool TFParGen::Controllo_Dati()
{
    const std::optional<ParGenCheckFailure> failing = ::Controllo_Dati(recordFromControls());
    if (!failing)
        return true;
    showError(lng(failing->entry));
    focusField(failing->field);
    return false;
}

bool TFParGen::hasChanges() const
{
    return recordFromControls() != m_shown;
}

void TFParGen::reject()
{
    if (hasChanges() && !askYesNo(lng(kEntryDiscardChanges)))
        return;
    QDialog::reject();
}

void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati())
        return;
    const FileResult written = writeParGen(workspace().parGenPath, recordFromControls());
    if (!written.ok) {
        showError(written.error);
        return;
    }
    accept();
}

void TFParGen::Btn_CancelClick()
{
    reject();
}

bool TFParGen::KeyPress(QLineEdit *edit, QKeyEvent *event)
{
    const std::optional<ParGenField> next = dotRuleNext(m_addressBytes.value(edit));
    return moveOnDotKey(event, next ? control(*next) : nullptr);
}

void TFParGen::FocusIn(QWidget *input, Qt::FocusReason reason)
{
    // However the focus comes (Tab from the buttons included), the input it lands on is shown.
    if (CPG->widget()->isAncestorOf(input))
        CPG->ensureWidgetVisible(input);
    if (input != m_openingEdit)
        return;
    // Activating the window drops a selection made while it was hidden; the first edit takes it again.
    m_openingEdit->selectAll();
    if (reason == Qt::ActiveWindowFocusReason)
        m_openingEdit = nullptr;
}

bool TFParGen::FormMouseWheel(const QPoint &globalPos, int delta)
{
    const QPoint position = CPG->mapFromGlobal(globalPos);
    if (!CPG->viewport()->geometry().contains(position))
        return false;
    const int lines = QGuiApplication::styleHints()->wheelScrollLines();
    QScrollBar *bar = CPG->verticalScrollBar();
    for (int k = 0; k < lines; ++k)
        bar->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    return true;
}

bool TFParGen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Sideways turns are not scrolling of the panel group.
        if (wheel->angleDelta().y() != 0)
            return FormMouseWheel(wheel->globalPosition().toPoint(), wheel->angleDelta().y());
        return false;
    }
    if (event->type() == QEvent::KeyPress && m_addressBytes.contains(watched))
        return KeyPress(static_cast<QLineEdit *>(watched), static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::FocusIn)
        FocusIn(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
    return QDialog::eventFilter(watched, event);
}
