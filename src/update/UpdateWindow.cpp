/*
 * Runs the window that updates the device over Ethernet: four edits for the address, the option
 * list, the read-back box and the Cancel and Update buttons. A click on Update marks the window
 * busy and tests the address with repeated echoes (Send_Ping). On success it saves the choices in
 * the workspace, checks the needed files and writes the instruction file
 * (Compile_XML_Parameter_New_Boot). It then starts the tool through the StartProgram callback and
 * reports how the run ended. The waits run nested event loops (EventWait), so the windows keep
 * painting while reject and a second click are refused.
 */
#include "update/UpdateWindow.h"

#include "common/DotKey.h"
#include "common/Prompt.h"
#include "common/WindowPanels.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "update/DeviceAddress.h"
#include "update/EthernetUpdateFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kClientWidth = 449;
constexpr int kTitleHeight = 69;
constexpr int kAddressHeight = 49;
constexpr int kOptionsHeight = 72;
constexpr int kButtonHeight = 40;
// The edits and the option list start at this left edge. Byte edits are 40 wide and step 52, so
// each dot label fills the 12-pixel gap: edit 0 spans 236 to 276, its dot 276 to 288, and edit 1
// starts at 288.
constexpr int kInputLeft = 236;
constexpr int kByteWidth = 40;
constexpr int kByteStep = 52;

// The reachability test: each echo waits up to 400 ms for its reply, each attempt ends with one 10 ms step
// of the wait, two answered attempts are enough, and no attempt starts after 5000 ms.
constexpr int kEchoTimeout = 400;
constexpr int kWaitStep = 10;
constexpr int kAnswersNeeded = 2;
// The limit is checked only after an attempt ends, so a test can pass 5000 ms by up to one
// attempt: 800 ms of echo wait plus the 10 ms step.
constexpr int kTestLimit = 5000;
// An echo layer reports by its own time-out; this much later the attempt counts as not answered anyway.
constexpr int kEchoGrace = 400;

// String-table entries read through lng; the ranges are reached by adding the index k to their
// first entry.
constexpr int kEntryCaption = 1202;
constexpr int kEntryDescription = 1203;
constexpr int kEntryAddress = 1206;
constexpr int kEntrySearchLabel = 1209;
constexpr int kEntrySearchButton = 1210;
constexpr int kEntrySearchColumns = 1211; // 1211 to 1213
constexpr int kEntryUpdateOption = 1214;
constexpr int kEntryOptionItems = 1215; // 1215 to 1217
constexpr int kEntryReadBack = 1218;
constexpr int kEntryCancel = 1219;
constexpr int kEntryUpdate = 1220;
constexpr int kEntryByteHints = 1221; // 1221 to 1224
constexpr int kEntrySearchButtonHint = 1229;
constexpr int kEntrySearchListHint = 1230;
constexpr int kEntrySearchPanelHint = 1231;
constexpr int kEntryOptionsHint = 1232;
constexpr int kEntryReadBackHint = 1233;
constexpr int kEntryCancelHint = 1234;
constexpr int kEntryUpdateHint = 1235;
constexpr int kEntryDeviceNotFound = 1236;
constexpr int kEntryCheckAddress = 1237;
constexpr int kEntryNoEchoSocket = 1240;
constexpr int kEntryFileMissing = 1241;
constexpr int kEntryToolNotStarted = 1242;
constexpr int kEntryToolExitCode = 1243;
constexpr int kEntryToolCrashed = 1244;
constexpr int kEntryToolStillRunning = 1245;

#ifdef Q_OS_WIN
// Appended to the workspace program folder, then turned into native separators in updateDevice.
const QString kUpdateTool = QStringLiteral("/Ethernet_Update.exe");
#else
const QString kUpdateTool = QStringLiteral("/Ethernet_Update");
#endif

// Waits in the event loop, so every window keeps painting, until finish() is called or the time passes.
class EventWait
{
public:
    // The flag is set before quitting, so a finish that comes before wait makes wait return true
    // at once without running the loop.
    void finish()
    {
        m_finished = true;
        m_loop.quit();
    }

    // True when finished, false when the time passed first.
    bool wait(int milliseconds)
    {
        if (m_finished)
            return true;
        // The loop is the timer's context object, so a timer still pending when this EventWait is
        // destroyed never fires.
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, &m_loop, &QEventLoop::quit);
        m_loop.exec();
        return m_finished;
    }

private:
    QEventLoop m_loop;
    bool m_finished = false;
};

// A full-width framed panel at the given top; the window's panels are stacked by their top and
// height.
QFrame *makePanel(QWidget *parent, const char *name, int top, int height)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(0, top, kClientWidth, height);
    return panel;
}

} // namespace

// m_echo starts as the platform's echo client; setEchoClient can replace it. Set_Lang runs last
// because it writes into every widget built before it.
TFBoot::TFBoot(StartProgram startProgram, QWidget *parent)
    : QDialog(parent), m_startProgram(std::move(startProgram)), m_echo(makeSystemEchoClient())
{
    setObjectName(QStringLiteral("FBoot"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Title, address, options and buttons stacked from the top; the client height is their sum.
    setFixedSize(kClientWidth, kTitleHeight + kAddressHeight + kOptionsHeight + kButtonHeight);

    P_Title = new TitlePanel(this);
    P_Title->setGeometry(0, 0, kClientWidth, kTitleHeight);
    buildAddressPanel();
    buildOptionsPanel();
    buildButtonPanel();
    buildHiddenPanels();

    Set_Lang();
}

TFBoot::~TFBoot() = default;

void TFBoot::buildAddressPanel()
{
    P_IP_Address = makePanel(this, "P_IP_Address", kTitleHeight, kAddressHeight);
    L_IP_Address = new QLabel(P_IP_Address);
    L_IP_Address->setObjectName(QStringLiteral("L_IP_Address"));
    L_IP_Address->move(14, 16);
    const char *names[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    // Four edits with a dot label after each of the first three; the break at k == 3 leaves no dot
    // after the last. Each edit passes its keys through eventFilter.
    for (int k = 0; k < 4; ++k) {
        auto *edit = new QLineEdit(QStringLiteral("0"), P_IP_Address);
        edit->setObjectName(QLatin1String(names[k]));
        edit->setGeometry(kInputLeft + k * kByteStep, 13, kByteWidth, 22);
        edit->installEventFilter(this);
        m_addressEdits[k] = edit;
        if (k == 3)
            break;
        auto *dot = new QLabel(QStringLiteral("."), P_IP_Address);
        dot->setObjectName(edit->objectName() + QStringLiteral("_Dot"));
        dot->setAlignment(Qt::AlignCenter);
        dot->setGeometry(kInputLeft + k * kByteStep + kByteWidth, 13, kByteStep - kByteWidth, 22);
    }
    E_IP1 = m_addressEdits[0];
    E_IP2 = m_addressEdits[1];
    E_IP3 = m_addressEdits[2];
    E_IP4 = m_addressEdits[3];
    L_IP_Address->setBuddy(E_IP1);
}

void TFBoot::buildOptionsPanel()
{
    P_Options = makePanel(this, "P_Options", kTitleHeight + kAddressHeight, kOptionsHeight);
    L_Update_Option = new QLabel(P_Options);
    L_Update_Option->setObjectName(QStringLiteral("L_Update_Option"));
    L_Update_Option->move(14, 12);
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName(QStringLiteral("CB_Update_Options"));
    CB_Update_Options->setGeometry(kInputLeft, 8, 196, 22);
    // Three empty items, named by position in Set_Lang; their positions are the ones
    // updateOptionAt turns into an UpdateOption.
    CB_Update_Options->addItems({QString(), QString(), QString()});
    L_Update_Option->setBuddy(CB_Update_Options);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    CB_Update_Option_Read_Back->setGeometry(kInputLeft, 40, 196, 20);
}

void TFBoot::buildButtonPanel()
{
    P_Button = makeButtonPanel(this);
    P_Button->setGeometry(0, kTitleHeight + kAddressHeight + kOptionsHeight, kClientWidth, kButtonHeight);
    Btn_Cancel = makePanelButton(P_Button, "Btn_Cancel", 147);
    // Cancel goes through reject, so it does nothing while the window is busy.
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBoot::reject);
    Btn_Update = makePanelButton(P_Button, "Btn_Update", 265);
    Btn_Update->resize(170, Btn_Update->height());
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
}

void TFBoot::buildHiddenPanels()
{
    // The device search list and the COM port choice belong to other ways of updating that this model
    // does not use; the search panel still takes its texts.
    P_Eth_Search = new QFrame(this);
    P_Eth_Search->setObjectName(QStringLiteral("P_Eth_Search"));
    L_Eth_Search = new QLabel(P_Eth_Search);
    L_Eth_Search->setObjectName(QStringLiteral("L_Eth_Search"));
    Btn_Eth_Search = new QPushButton(P_Eth_Search);
    Btn_Eth_Search->setObjectName(QStringLiteral("Btn_Eth_Search"));
    LV_Eth_Search = new QTreeWidget(P_Eth_Search);
    LV_Eth_Search->setObjectName(QStringLiteral("LV_Eth_Search"));
    // Three columns, titled by entries 1211 to 1213 in Set_Lang.
    LV_Eth_Search->setColumnCount(3);
    P_Eth_Search->hide();

    P_Serial = new QFrame(this);
    P_Serial->setObjectName(QStringLiteral("P_Serial"));
    P_Serial->hide();
}

void TFBoot::setEchoClient(std::unique_ptr<EchoClient> echo)
{
    // The previous client is destroyed as its unique_ptr is replaced.
    m_echo = std::move(echo);
}

// Runs at construction and again on each show.
void TFBoot::Set_Lang()
{
    setWindowTitle(lng(kEntryCaption));
    P_Title->L_SW_Desc->setText(lng(kEntryDescription));
    L_IP_Address->setText(lng(kEntryAddress));
    L_IP_Address->adjustSize();
    for (int k = 0; k < 4; ++k) {
        m_addressEdits[k]->setToolTip(lng(kEntryByteHints + k));
        m_addressEdits[k]->setAccessibleName(lng(kEntryByteHints + k));
    }
    L_Update_Option->setText(lng(kEntryUpdateOption));
    L_Update_Option->adjustSize();
    for (int k = 0; k < 3; ++k)
        CB_Update_Options->setItemText(k, lng(kEntryOptionItems + k));
    CB_Update_Options->setToolTip(lng(kEntryOptionsHint));
    CB_Update_Option_Read_Back->setText(lng(kEntryReadBack));
    CB_Update_Option_Read_Back->setToolTip(lng(kEntryReadBackHint));
    Btn_Cancel->setText(lng(kEntryCancel));
    Btn_Cancel->setToolTip(lng(kEntryCancelHint));
    Btn_Update->setText(lng(kEntryUpdate));
    Btn_Update->setToolTip(lng(kEntryUpdateHint));

    L_Eth_Search->setText(lng(kEntrySearchLabel));
    Btn_Eth_Search->setText(lng(kEntrySearchButton));
    LV_Eth_Search->setHeaderLabels(
        {lng(kEntrySearchColumns), lng(kEntrySearchColumns + 1), lng(kEntrySearchColumns + 2)});
    Btn_Eth_Search->setToolTip(lng(kEntrySearchButtonHint));
    LV_Eth_Search->setToolTip(lng(kEntrySearchListHint));
    P_Eth_Search->setToolTip(lng(kEntrySearchPanelHint));
}

void TFBoot::showEvent(QShowEvent *event)
{
    // The fields are filled before the base class shows the window.
    FormShow();
    QDialog::showEvent(event);
}

void TFBoot::FormShow()
{
    Set_Lang();
    P_Title->L_SW_Code->setText(kSoftwareCode);
    const Workspace &ws = workspace();
    QString parts[4];
    // The saved address replaces the edits only when it splits into four parts; otherwise the
    // edits keep what they hold.
    if (!ws.lastIpAddress.isEmpty() && Split_IP_Address(ws.lastIpAddress, &parts[0], &parts[1], &parts[2], &parts[3])) {
        for (int k = 0; k < 4; ++k)
            m_addressEdits[k]->setText(parts[k]);
    }
    // A saved option outside the list, such as -1 or 3, falls back to the first item.
    const bool knownOption = ws.updateOption >= 0 && ws.updateOption < CB_Update_Options->count();
    CB_Update_Options->setCurrentIndex(knownOption ? ws.updateOption : 0);
    CB_Update_Option_Read_Back->setChecked(ws.readBack);
    E_IP1->setFocus();
}

QString TFBoot::typedAddress() const
{
    return E_IP1->text() + QLatin1Char('.') + E_IP2->text() + QLatin1Char('.') + E_IP3->text() + QLatin1Char('.') +
           E_IP4->text();
}

// Only the address, options and button panels are disabled; the title panel stays as it is.
void TFBoot::setBusy(bool busy)
{
    m_busy = busy;
    for (QWidget *panel :
         {static_cast<QWidget *>(P_IP_Address), static_cast<QWidget *>(P_Options), static_cast<QWidget *>(P_Button)})
        panel->setEnabled(!busy);
}

void TFBoot::reject()
{
    // Escape also comes through reject, so neither it nor Cancel closes the window during a test
    // or a tool run.
    if (m_busy)
        return;
    QDialog::reject();
}

void TFBoot::Btn_UpdateClick()
{
    // A guard against a second start while the nested event loops of the test or the tool wait are
    // running.
    if (m_busy)
        return;
    // The address and the choices stay as they are while the test and the update run.
    setBusy(true);
    updateDevice();
    setBusy(false);
}

void TFBoot::updateDevice()
{
    // A failure without noSocket maps on ping_res: 2 means the last attempt went unanswered
    // (device not found), 0 means no attempt was judged, as for a non-numeric address or an echo
    // failure (check the address).
    if (!Send_Ping()) {
        if (m_pingFailure.noSocket)
            showError(lng(kEntryNoEchoSocket) + QLatin1Char('\n') + m_pingFailure.error);
        else if (ping_res == 2)
            showWarning(lng(kEntryDeviceNotFound));
        else
            showError(lng(kEntryCheckAddress));
        return;
    }
    // The choices are saved only after a successful test, before the file is written, so a failed
    // write still keeps them.
    Workspace &ws = workspace();
    ws.lastIpAddress = typedAddress();
    ws.updateOption = CB_Update_Options->currentIndex();
    ws.readBack = CB_Update_Option_Read_Back->isChecked();

    const FileResult written = Compile_XML_Parameter_New_Boot();
    if (!written.ok) {
        showError(written.error);
        return;
    }
    const QString tool = QDir::toNativeSeparators(ws.programFolder + kUpdateTool);
    // The tool gets no parameters; it reads the instruction file written beside it in the program
    // folder.
    reportProgramRun(m_startProgram(tool, QString(), false), tool);
}

FileResult TFBoot::Compile_XML_Parameter_New_Boot()
{
    const Workspace &ws = workspace();
    EthernetUpdateRequest request;
    request.deviceAddress = typedAddress();
    request.option = updateOptionAt(CB_Update_Options->currentIndex());
    request.readBack = CB_Update_Option_Read_Back->isChecked();
    request.programFolder = ws.programFolder;
    request.projectFolder = ws.projectFolder;
    // The tool is not started on a file it cannot find: the firmware of MASTER and the two images.
    for (const QString &file : updateOperationFiles(request)) {
        if (!QFileInfo(file).isFile())
            return FileResult::failure(lng(kEntryFileMissing) + QLatin1Char('\n') + file);
    }
    return writeEthernetUpdateFile(request);
}

void TFBoot::reportProgramRun(const ProgramRun &run, const QString &toolPath)
{
    switch (run.outcome) {
    case ProgramRun::Outcome::Ended:
        // An exit code of 0 is reported by nothing.
        if (run.exitCode != 0)
            showError(formatEntryNumbers(lng(kEntryToolExitCode), {run.exitCode}) + QLatin1Char('\n') + toolPath);
        return;
    case ProgramRun::Outcome::NotStarted:
        showError(lng(kEntryToolNotStarted) + QLatin1Char('\n') + toolPath + QStringLiteral(": ") + run.error);
        return;
    case ProgramRun::Outcome::Crashed:
        showError(lng(kEntryToolCrashed) + QLatin1Char('\n') + toolPath + QStringLiteral(": ") + run.error);
        return;
    case ProgramRun::Outcome::StillRunning:
        // Shown in whole seconds: the default limit of 150000 ms gives 150.
        showWarning(formatEntryNumbers(lng(kEntryToolStillRunning), {run.waitedMs / 1000}));
        return;
    }
}

bool TFBoot::Send_Ping()
{
    // ping_res and the failure are reset, so nothing from an earlier test decides this one.
    ping_res = 0;
    m_pingFailure = EchoResult();
    QElapsedTimer test;
    test.start();
    // Only a numeric address is tried; a name is an error like an address the echo cannot reach.
    const std::optional<quint32> address = numericIpv4Address(typedAddress());
    if (!address)
        return false;
    // Answered attempts are counted whether or not they are consecutive: answer, silence, answer
    // ends the test with success. When the time limit ends it, only the last attempt decides the
    // result.
    int answered = 0;
    for (;;) {
        EchoResult result;
        EventWait attempt;
        // The callback writes into result and attempt on the stack; on time-out cancel drops the
        // request before both leave scope.
        m_echo->send(*address, kEchoTimeout, [&](const EchoResult &reported) {
            result = reported;
            attempt.finish();
        });
        // Up to 800 ms: the 400 ms echo time-out plus the 400 ms grace.
        if (!attempt.wait(kEchoTimeout + kEchoGrace)) {
            m_echo->cancel();
            result = EchoResult();
        }
        // A Failed result ends the test at once without PingReply, so ping_res stays 0.
        if (result.status == EchoResult::Status::Failed) {
            m_pingFailure = result;
            return false;
        }
        PingReply(result);
        // One step of the wait always follows, so even a device that answers at once is asked at a pace.
        EventWait().wait(kWaitStep);
        if (ping_res == 1 && ++answered == kAnswersNeeded)
            break;
        if (test.elapsed() > kTestLimit)
            break;
    }
    return ping_res == 1;
}

void TFBoot::PingReply(const EchoResult &result)
{
    // 1 for a reply with bytes, 2 for none; 0 remains only when no attempt was judged.
    ping_res = result.bytesReceived > 0 ? 1 : 2;
}

bool TFBoot::KeyPress(QLineEdit *edit, QKeyEvent *event)
{
    for (int k = 0; k < 4; ++k) {
        if (m_addressEdits[k] == edit)
            return moveOnDotKey(event, k < 3 ? m_addressEdits[k + 1] : nullptr);
    }
    return false;
}

bool TFBoot::eventFilter(QObject *watched, QEvent *event)
{
    // Only address edits have this filter installed; the result of KeyPress decides whether the
    // key is consumed.
    if (event->type() == QEvent::KeyPress) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            return KeyPress(edit, static_cast<QKeyEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}
