/*
 * Builds and runs the main window: the constructor lays out the fixed-size form, creates the
 * program folders, reads Orbiter.xml, loads the language and then creates each secondary window
 * once. Each button reports to Btn_Click, which opens the matching window through m_showModal. The
 * steps from the parameters on refuse to run while no configuration is open. The periodic version
 * check passes back and forth between Timer_Update and the options window's Check_Version
 * callback, and m_checkRunning keeps the timer off while an answer is pending. Settings go back to
 * Orbiter.xml after an accepted options dialog and at every close.
 */
#include "app/MainWindow.h"

#include "app/SettingsFile.h"
#include "common/Maker.h"
#include "common/Prompt.h"
#include "common/QtSaveFileDialog.h"
#include "common/WindowPanels.h"
#include "common/Workspace.h"
#include "dialogs/AboutBox.h"
#include "dialogs/Configurations.h"
#include "dialogs/NewConfigurationDialog.h"
#include "dialogs/OpenConfigurationDialog.h"
#include "dialogs/OptionsWindow.h"
#include "dialogs/ProgramVersion.h"
#include "dialogs/VersionChecker.h"
#include "image/ImageBuilder.h"
#include "language/StringTable.h"
#include "opcua/OpcUaWindow.h"
#include "parameters/ParametersWindow.h"
#include "snmp/MibWriter.h"
#include "snmp/SnmpRulesWindow.h"
#include "update/UpdateWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <iterator>

namespace {

// In milliseconds, as QTimer takes them: the delay before the first version check once the timer
// is enabled, and the delay applied after each answer.
constexpr int kFirstCheckInterval = 60000;
constexpr int kCheckInterval = 7200000;
const QColor kBackground(248, 247, 237);
// The active configuration labels: a dark grey that reads well on the background (contrast above 6:1).
const QColor kStatusText(90, 90, 90);
// The labels stay within their frame Shape2, 7 pixels in from either side.
constexpr int kStatusLeft = 87;
// The right edge of Shape2 (80 + 348 = 428), less the 7-pixel inset and the left edge: 428 - 7 -
// 87 = 334 pixels.
constexpr int kStatusWidth = 80 + 348 - 7 - kStatusLeft;

// Entries of the string table that the main window shows.
constexpr int kEntryNoConfiguration = 9;
constexpr int kEntryUseStep1 = 10;
constexpr int kEntryOpenedConfiguration = 11;
// Shown when a step needs an open configuration and none is open.
constexpr int kEntryProjectNotValid = 18;

} // namespace

// By default the window runs real modal loops, opens the system browser and uses a real save
// dialog; the setters below swap these out. FormCreate must come before createWindows: the windows
// translate themselves from the string table, and the options window is handed HTTP1, which
// FormCreate creates.
TFOrbitoreFirmWare::TFOrbitoreFirmWare(const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_showModal([](QDialog *dialog) { return dialog->exec(); }),
      m_openUrl([](const QString &url) { QDesktopServices::openUrl(QUrl(url)); }),
      SaveMIB(std::make_unique<QtSaveFileDialog>(this))
{
    FormCreate(programFolder);
    createWindows();
}

// The secondary windows are constructed in createWindows with no parent argument, so they are
// deleted here rather than with this widget.
TFOrbitoreFirmWare::~TFOrbitoreFirmWare()
{
    delete m_newProject;
    delete m_openConf;
    delete m_about;
    delete m_options;
    delete m_parGen;
    delete m_opcUa;
    delete m_snmp;
    delete m_boot;
}

void TFOrbitoreFirmWare::setModalRunner(ModalRunner runner)
{
    m_showModal = std::move(runner);
}

void TFOrbitoreFirmWare::setUrlOpener(UrlOpener opener)
{
    m_openUrl = std::move(opener);
}

// The first interval goes straight to the timer. The later one is only stored, and
// Timer_UpdateChecked applies it after each answer.
void TFOrbitoreFirmWare::setCheckIntervals(int firstMilliseconds, int laterMilliseconds)
{
    Timer_Update->setInterval(firstMilliseconds);
    m_laterCheckInterval = laterMilliseconds;
}

// Replaces the dialog that Create_SNMP_MIB receives; the previous one is destroyed.
void TFOrbitoreFirmWare::setMibFileDialog(std::unique_ptr<SaveFileDialog> dialog)
{
    SaveMIB = std::move(dialog);
}

void TFOrbitoreFirmWare::FormCreate(const QString &programFolder)
{
    Workspace &ws = workspace();
    // Every window reads the string table while it is created; the language is loaded a few steps later.
    stringTable().fillBuiltInTexts();

    // The controls must exist before the settings and language steps below, which write into them.
    layOutControls();

    ws.setProgramFolder(programFolder);
    for (const QString &folder : {ws.masterPath, ws.projectsPath, ws.languagePath}) {
        // One level; a folder that cannot be created shows up later where it is needed.
        if (!QFileInfo::exists(folder))
            QDir().mkdir(folder);
    }

    ws.configurationName.clear();
    ws.readBack = true;
    // readSettingsFile resets every setting to its default before reading, so after a failure the
    // start-up goes on with defaults and only warns.
    const FileResult settings = readSettingsFile(ws.programFolder + QStringLiteral("/Orbiter.xml"), &ws);
    if (!settings.ok)
        showWarning(settings.error);

    // Connected before enableUpdateTimer, which uses the settings just read to decide whether the
    // first check is armed; with internet or updates off, the timer does not start.
    HTTP1 = new VersionChecker(this);
    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update->setInterval(kFirstCheckInterval);
    m_laterCheckInterval = kCheckInterval;
    connect(Timer_Update, &QTimer::timeout, this, &TFOrbitoreFirmWare::Timer_UpdateTimer);
    enableUpdateTimer();

    setWindowTitle(Maker::kWebAddress + QStringLiteral(" - Configurator SWQ3210 - OPC UA Server / SNMP Agent "));
    L_SW_Code->setText(kSoftwareCode);
    L_SW_Code->adjustSize();
    L_SW_Desc->setText(kModelDescription);
    L_SW_Desc->adjustSize();

    // Loaded after the settings file, which holds the language to use.
    const FileResult language = loadLanguageInUse();
    if (!language.ok)
        showWarning(language.error);

    // The configuration of the previous run opens again only while its folder is still there, and only
    // from below PROJECTS, whatever a hand-edited settings file says.
    if (isConfigurationName(ws.configurationName) && QFileInfo(ws.configurationFolder(ws.configurationName)).isDir()) {
        ws.projectFolder = ws.configurationFolder(ws.configurationName);
    } else {
        ws.configurationName.clear();
        ws.projectFolder.clear();
    }

    // Set_Lang comes after the language load and the configuration check, so the step texts are
    // translated and the status labels show whether a configuration was kept.
    Set_Lang();
    Set_Files();

    ws.rowClipboard.clear();
}

// Labels keep their default size here; callers size them with adjustSize or resize once their text
// or width is known.
QLabel *TFOrbitoreFirmWare::makeLabel(const char *name, int left, int top)
{
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    return label;
}

// Every step button has the same 170 x 36 size and reports itself to Btn_Click, which tells the
// buttons apart by pointer.
QPushButton *TFOrbitoreFirmWare::makeStepButton(const char *name, int left, int top)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, 170, 36);
    connect(button, &QPushButton::clicked, this, [this, button] { Btn_Click(button); });
    pressOnEnter(button);
    return button;
}

// Flat 50 x 50 buttons along the top edge (y = 8), each showing a 32-pixel standard style icon;
// iconKind is a QStyle::StandardPixmap value passed as int.
QPushButton *TFOrbitoreFirmWare::makeIconButton(const char *name, int left, int iconKind)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 8, 50, 50);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(iconKind)));
    button->setIconSize(QSize(32, 32));
    button->setFlat(true);
    connect(button, &QPushButton::clicked, this, [this, button] { Btn_Click(button); });
    pressOnEnter(button);
    return button;
}

void TFOrbitoreFirmWare::layOutControls()
{
    setObjectName(QStringLiteral("FOrbitoreFirmWare"));
    // A dialog-style window with only a close button; setFixedSize at the end of this method fixes
    // its size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    QFont windowFont(QStringLiteral("Verdana"));
    windowFont.setPointSize(8);
    setFont(windowFont);

    QFont bold = font();
    bold.setBold(true);
    const QString grey = QStringLiteral("color: grey");

    L_SW_Code = makeLabel("L_SW_Code", 16, 8);
    QFont large = font();
    large.setPixelSize(32);
    L_SW_Code->setFont(large);
    L_SW_Code->setStyleSheet(grey);
    L_SW_Desc = makeLabel("L_SW_Desc", 16, 42);
    L_SW_Desc->setFont(bold);
    L_SW_Desc->setStyleSheet(grey);
    L_Begin = makeLabel("L_Begin", 16, 84);
    L_Begin->setFont(bold);

    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(80, 70, 348, 36);
    Shape2->setStyleSheet(QStringLiteral("#Shape2 { border: 1px solid silver; background: transparent; }"));
    L_Name_Conf = makeLabel("L_Name_Conf", kStatusLeft, 75);
    L_Name_Conf_L2 = makeLabel("L_Name_Conf_L2", kStatusLeft, 88);
    // Both status labels get the same fixed width of 334 pixels here, before any text is set,
    // because showStatusText elides to the label's width.
    for (QLabel *status : {L_Name_Conf, L_Name_Conf_L2}) {
        QPalette statusPalette = status->palette();
        statusPalette.setColor(QPalette::WindowText, kStatusText);
        status->setPalette(statusPalette);
        status->resize(kStatusWidth, status->sizeHint().height());
    }

    // The update link is rich text, and its activation goes through m_openUrl, so a replaced
    // opener also catches this link. It stays hidden until a check reports a newer version.
    LL_Update = makeLabel("LL_Update", 208, 19);
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(LL_Update, &QLabel::linkActivated, this, [this](const QString &link) { m_openUrl(link); });
    LL_Update->hide();

    Btn_Info = makeIconButton("Btn_Info", 516, QStyle::SP_MessageBoxInformation);
    Btn_Opz = makeIconButton("Btn_Opz", 574, QStyle::SP_FileDialogDetailedView);
    Btn_Close = makeIconButton("Btn_Close", 632, QStyle::SP_DialogCloseButton);

    // Step labels sit 44 pixels apart: the first at 84 + 44 = 128, the sixth at 84 + 264 = 348.
    for (int k = 0; k < 6; ++k) {
        const QByteArray name = "L_Step_" + QByteArray::number(k + 1);
        L_Step[k] = makeLabel(name.constData(), 16, 84 + 44 * (k + 1));
        L_Step[k]->setFont(bold);
    }

    Btn_New = makeStepButton("Btn_New", 80, 112);
    Btn_Open = makeStepButton("Btn_Open", 258, 112);
    Btn_Prm_Gen = makeStepButton("Btn_Prm_Gen", 80, 156);
    Btn_OPC_UA_Server_Access = makeStepButton("Btn_OPC_UA_Server_Access", 80, 200);
    Btn_SNMP_Trap = makeStepButton("Btn_SNMP_Trap", 80, 244);
    Btn_SNMP_MIB = makeStepButton("Btn_SNMP_MIB", 80, 288);
    Btn_CreateBin = makeStepButton("Btn_CreateBin", 80, 332);

    // Placed on the sixth step's row at the right. A QLabel has no clicked signal, so its clicks
    // arrive through eventFilter.
    L_Norvane = makeLabel("L_Norvane", 565, L_Step[5]->y());
    L_Norvane->setFont(bold);
    L_Norvane->setCursor(Qt::PointingHandCursor);
    L_Norvane->setText(Maker::kWebAddress);
    L_Norvane->adjustSize();
    L_Norvane->installEventFilter(this);

    // The keyboard walks the steps first, in their order, then the icon buttons; the first step has the
    // focus when the window opens.
    QWidget *const tabOrder[] = {Btn_New,       Btn_Open,     Btn_Prm_Gen,   Btn_OPC_UA_Server_Access,
                                 Btn_SNMP_Trap, Btn_SNMP_MIB, Btn_CreateBin, LL_Update,
                                 Btn_Info,      Btn_Opz,      Btn_Close};
    // setTabOrder links each control to the next one in the array, pair by pair.
    for (std::size_t k = 1; k < std::size(tabOrder); ++k)
        setTabOrder(tabOrder[k - 1], tabOrder[k]);
    Btn_New->setFocus();

    // The window height follows the last step button: with it at y = 332, the separator lies at
    // 383 and the window is 484 pixels high.
    const int binTop = Btn_CreateBin->y();
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setGeometry(10, binTop + 51, 674, 1);
    setFixedSize(694, binTop + 152);
}

void TFOrbitoreFirmWare::createWindows()
{
    // Created in this order, after the string table is filled, because each translates itself at creation.
    m_newProject = new TFNew_Project([this] { Set_Files(); });
    m_openConf = new TFOpenConf();
    const UrlOpener openUrl = [this](const QString &url) { m_openUrl(url); };
    m_about = new TFAbout(openUrl);
    m_options = new TFSoftOptions(
        HTTP1, [this] { Change_Language(); }, openUrl);
    m_parGen = new TFParGen();
    m_opcUa = new TFOPC_UA_Server_Access();
    // The update window launches programs through Start_Program, so the wait limit set on this
    // window applies to them.
    m_boot = new TFBoot([this](const QString &NomeSW, const QString &Parameter, bool tipo) {
        return Start_Program(NomeSW, Parameter, tipo);
    });
    m_snmp = new TFSNMP_Trap_Access();
}

void TFOrbitoreFirmWare::enableUpdateTimer()
{
    const Workspace &ws = workspace();
    // Both options must be on; if either is off, the timer stops, even in the middle of a
    // countdown.
    if (!ws.enableInternet || !ws.enableUpdate) {
        Timer_Update->stop();
        return;
    }
    // A running timer keeps its countdown, and a check that waits for its answer re-arms the timer itself.
    if (!Timer_Update->isActive() && !m_checkRunning)
        Timer_Update->start();
}

// The buttons handled before the configuration check work with no configuration open; those after
// it need one.
void TFOrbitoreFirmWare::Btn_Click(QObject *sender)
{
    if (sender == Btn_New) {
        Create_New_Project();
        return;
    }
    if (sender == Btn_Open) {
        Open_Project();
        return;
    }
    if (sender == Btn_Close) {
        close();
        return;
    }
    if (sender == Btn_Info) {
        m_showModal(m_about);
        return;
    }
    if (sender == Btn_Opz) {
        // Only an accepted options dialog is saved. The timer is re-evaluated because the internet
        // and update options may have changed.
        if (m_showModal(m_options) != QDialog::Accepted)
            return;
        Save_Setting();
        enableUpdateTimer();
        return;
    }
    if (!workspace().configurationOpen()) {
        showError(lng(kEntryProjectNotValid));
        return;
    }
    // An editing window that cannot read its project file has said so and stays closed.
    if (sender == Btn_Prm_Gen) {
        if (m_parGen->FormShow())
            m_showModal(m_parGen);
        return;
    }
    if (sender == Btn_OPC_UA_Server_Access) {
        if (m_opcUa->FormShow())
            m_showModal(m_opcUa);
        return;
    }
    if (sender == Btn_SNMP_Trap) {
        if (m_snmp->FormShow())
            m_showModal(m_snmp);
        return;
    }
    if (sender == Btn_SNMP_MIB) {
        // The MIB step writes through the replaceable save dialog held in SaveMIB.
        Create_SNMP_MIB(*SaveMIB);
        return;
    }
    if (sender == Btn_CreateBin)
        Update_Device();
}

void TFOrbitoreFirmWare::Create_New_Project()
{
    if (m_showModal(m_newProject) != QDialog::Accepted)
        return;
    // The labels are refreshed only when the dialog was accepted; the project files were already
    // set through the callback given in createWindows.
    showConfigurationLabels();
}

void TFOrbitoreFirmWare::Open_Project()
{
    if (m_showModal(m_openConf) != QDialog::Accepted)
        return;
    // If an accepted dialog returns an empty name, no configuration is left: the name and the
    // folder are both cleared before the labels and the project files are updated.
    Workspace &ws = workspace();
    ws.configurationName = m_openConf->Name_Conf;
    if (ws.configurationName.isEmpty())
        ws.projectFolder.clear();
    else
        ws.projectFolder = ws.configurationFolder(ws.configurationName);
    showConfigurationLabels();
    Set_Files();
}

void TFOrbitoreFirmWare::Set_Files()
{
    workspace().setProjectFiles();
}

bool TFOrbitoreFirmWare::Update_Device()
{
    // Images are written only after a successful build, and the update window opens only after
    // both succeed; what the update window returns does not change the result.
    const FileResult built = Build_Images();
    if (!built.ok) {
        showError(built.error);
        return false;
    }
    const FileResult written = Write_Images();
    if (!written.ok) {
        showError(written.error);
        return false;
    }
    m_showModal(m_boot);
    return true;
}

ProgramRun TFOrbitoreFirmWare::Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo)
{
    // m_programWaitLimit holds the value from setProgramWaitLimit, or kProgramWaitLimit if none
    // was set.
    return runProgramAndWait(NomeSW, Parameter, tipo, m_programWaitLimit, m_boot);
}

bool TFOrbitoreFirmWare::Save_Setting()
{
    const Workspace &ws = workspace();
    // The same path FormCreate reads, so the file saved here is the one the next start reads.
    const FileResult written = writeSettingsFile(ws.programFolder + QStringLiteral("/Orbiter.xml"), ws);
    if (written.ok)
        return true;
    showError(written.error);
    return false;
}

void TFOrbitoreFirmWare::showConfigurationLabels()
{
    const Workspace &ws = workspace();
    // An empty name shows the two hint entries. Otherwise the first line is a fixed entry and the
    // second is the configuration name, elided if it exceeds the 334-pixel width.
    if (ws.configurationName.isEmpty()) {
        showStatusText(L_Name_Conf, lng(kEntryNoConfiguration));
        showStatusText(L_Name_Conf_L2, lng(kEntryUseStep1));
    } else {
        showStatusText(L_Name_Conf, lng(kEntryOpenedConfiguration));
        showStatusText(L_Name_Conf_L2, ws.configurationName);
    }
}

void TFOrbitoreFirmWare::showStatusText(QLabel *label, const QString &text)
{
    // A text longer than the frame ends in an ellipsis; the tool tip and a screen reader give it whole.
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
    label->setText(shown);
    // The tool tip stays empty when nothing was cut, so a short name gets no duplicate tip.
    label->setToolTip(shown == text ? QString() : text);
    label->setAccessibleName(text);
}

void TFOrbitoreFirmWare::Set_Lang()
{
    // Entry 0 heads the steps, and entries 1 to 6 label steps 1 to 6.
    L_Begin->setText(lng(0));
    L_Begin->adjustSize();
    for (int k = 0; k < 6; ++k) {
        L_Step[k]->setText(lng(k + 1));
        L_Step[k]->adjustSize();
    }
    // The picture buttons have no caption: their hint is also what a screen reader says.
    const QList<std::pair<QPushButton *, int>> pictureButtons{{Btn_Info, 12}, {Btn_Opz, 13}, {Btn_Close, 14}};
    for (const auto &[button, entry] : pictureButtons) {
        const QString hint = lng(entry);
        button->setToolTip(hint);
        button->setAccessibleName(hint);
    }
    setCaptionsWithMnemonics(
        {Btn_New, Btn_Open, Btn_Prm_Gen, Btn_OPC_UA_Server_Access, Btn_SNMP_Trap, Btn_SNMP_MIB, Btn_CreateBin},
        {lng(15), lng(16), lng(20), lng(21), lng(57), lng(59), lng(17)});
    // Called here so the status labels follow a language change as well as the start-up.
    showConfigurationLabels();
    Btn_New->setToolTip(lng(22));
    Btn_Open->setToolTip(lng(23));
    Btn_Prm_Gen->setToolTip(lng(24));
    Btn_OPC_UA_Server_Access->setToolTip(lng(25));
    Btn_CreateBin->setToolTip(lng(26));
    // These two keep their hints without showing them on hover; a screen reader still reads them.
    Btn_SNMP_Trap->setAccessibleDescription(lng(58));
    Btn_SNMP_MIB->setAccessibleDescription(lng(60));
}

void TFOrbitoreFirmWare::Change_Language()
{
    // Retranslates this window and the secondary windows listed below; the options window triggers
    // this through the callback given in createWindows.
    Set_Lang();
    m_newProject->Set_Lang();
    m_openConf->Set_Lang();
    m_options->Set_Lang();
    m_boot->Set_Lang();
    m_parGen->Set_Lang();
    m_opcUa->Set_Lang();
    m_snmp->Set_Lang();
}

void TFOrbitoreFirmWare::L_NorvaneClick()
{
    m_openUrl(homePageUrl());
}

bool TFOrbitoreFirmWare::eventFilter(QObject *watched, QEvent *event)
{
    // Returns the base class result, so the release event is still processed normally after the
    // click is handled.
    if (watched == L_Norvane && event->type() == QEvent::MouseButtonRelease)
        L_NorvaneClick();
    return QWidget::eventFilter(watched, event);
}

void TFOrbitoreFirmWare::Timer_UpdateTimer()
{
    // Stopped and flagged before the request, so enableUpdateTimer cannot restart the timer while
    // the answer is pending; Timer_UpdateChecked clears the flag.
    Timer_Update->stop();
    m_checkRunning = true;
    m_options->Check_Version([this](bool newer) { Timer_UpdateChecked(newer); });
}

void TFOrbitoreFirmWare::Timer_UpdateChecked(bool newer)
{
    m_checkRunning = false;
    if (newer) {
        // The address and the text are both HTML-escaped before they go into the anchor, so a
        // quote or an angle bracket cannot break the markup.
        LL_Update->setText(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(downloadPageUrl().toHtmlEscaped(), lng(19).toHtmlEscaped()));
        LL_Update->adjustSize();
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    // After the first check one minute from start, the next ones come two hours after the previous one.
    Timer_Update->setInterval(m_laterCheckInterval);
    // Restarts the timer only if internet and updates are still enabled, since the options may
    // have changed while the check waited.
    enableUpdateTimer();
}

void TFOrbitoreFirmWare::FormClose()
{
    Save_Setting();
}

void TFOrbitoreFirmWare::showEvent(QShowEvent *event)
{
    // Only a show requested by the program centres the window; a spontaneous one from the window
    // system keeps its position.
    if (!event->spontaneous())
        placeCentred(this);
    QWidget::showEvent(event);
}

void TFOrbitoreFirmWare::closeEvent(QCloseEvent *event)
{
    // The settings are written whatever the reason for closing; a failure is reported and the program
    // still closes.
    FormClose();
    event->accept();
}
