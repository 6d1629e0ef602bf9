#pragma once

#include "update/ProgramLaunch.h"

#include <QWidget>

#include <functional>
#include <memory>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class SaveFileDialog;
class TFAbout;
class TFBoot;
class TFNew_Project;
class TFOPC_UA_Server_Access;
class TFOpenConf;
class TFParGen;
class TFSNMP_Trap_Access;
class TFSoftOptions;
class VersionChecker;

// The main window: the program's start-up, the six numbered steps, the active configuration labels and
// the settings file at close. It creates every other window once, right after its own start-up.
class TFOrbitoreFirmWare : public QWidget
{
    Q_OBJECT

public:
    // programFolder: the folder that holds the program (the executable's folder; a temporary folder in
    // tests). The constructor runs the whole start-up.
    explicit TFOrbitoreFirmWare(const QString &programFolder, QWidget *parent = nullptr);
    ~TFOrbitoreFirmWare() override;

    // How a window is shown modally; tests replace it so that no modal loop ever starts.
    using ModalRunner = std::function<int(QDialog *)>;
    void setModalRunner(ModalRunner runner);
    // How a web address is opened; tests replace it so that nothing leaves the machine.
    using UrlOpener = std::function<void(const QString &)>;
    void setUrlOpener(UrlOpener opener);
    // The intervals of the version-check timer: the first check after it is enabled, then the time from one
    // check's answer to the next check. One minute and two hours unless a test sets shorter ones.
    void setCheckIntervals(int firstMilliseconds, int laterMilliseconds);
    // The file-save dialog of the MIB step; tests give one that answers without a window.
    void setMibFileDialog(std::unique_ptr<SaveFileDialog> dialog);

    void Btn_Click(QObject *sender);
    void Create_New_Project();
    void Open_Project();
    void Set_Files();
    // Writes Orbiter.xml; a file that cannot be written is reported to the user. False on failure.
    bool Save_Setting();
    // Step 6: compiles the configuration into bin/bank1.bin and bin/bank2.bin, then shows the update window.
    // A failure is shown and the update goes no further, so the device never gets stale images. False on
    // failure.
    bool Update_Device();
    // Launches a program and waits for its end, at most the wait limit (150000 ms unless a test sets a
    // shorter one), while a small window shows that it runs; the update window launches the update tool.
    ProgramRun Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo);
    void setProgramWaitLimit(int milliseconds) { m_programWaitLimit = milliseconds; }
    void Set_Lang();
    void Change_Language();
    void L_NorvaneClick();
    // One periodic version check. The answer comes later: it shows or hides the link to a newer version and
    // re-arms the timer for two hours.
    void Timer_UpdateTimer();
    QLabel *updateLink() const { return LL_Update; }

    TFNew_Project *newProjectDialog() const { return m_newProject; }
    TFOpenConf *openConfDialog() const { return m_openConf; }
    TFParGen *parGenWindow() const { return m_parGen; }
    TFOPC_UA_Server_Access *opcUaWindow() const { return m_opcUa; }
    TFSNMP_Trap_Access *snmpWindow() const { return m_snmp; }
    TFBoot *bootWindow() const { return m_boot; }
    TFAbout *aboutBox() const { return m_about; }
    TFSoftOptions *optionsWindow() const { return m_options; }
    QTimer *updateTimer() const { return Timer_Update; }
    // The version check's HTTP client; tests point it at a server of their own.
    VersionChecker *versionChecker() const { return HTTP1; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const QString &programFolder);
    void layOutControls();
    void createWindows();
    void FormClose();
    void showConfigurationLabels();
    void showStatusText(QLabel *label, const QString &text);
    QPushButton *makeStepButton(const char *name, int left, int top);
    QPushButton *makeIconButton(const char *name, int left, int iconKind);
    QLabel *makeLabel(const char *name, int left, int top);
    void enableUpdateTimer();
    void Timer_UpdateChecked(bool newer);

    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *L_Begin = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *L_Name_Conf = nullptr;
    QLabel *L_Name_Conf_L2 = nullptr;
    QLabel *LL_Update = nullptr;
    QPushButton *Btn_Info = nullptr;
    QPushButton *Btn_Opz = nullptr;
    QPushButton *Btn_Close = nullptr;
    QLabel *L_Step[6] = {};
    QPushButton *Btn_New = nullptr;
    QPushButton *Btn_Open = nullptr;
    QPushButton *Btn_Prm_Gen = nullptr;
    QPushButton *Btn_OPC_UA_Server_Access = nullptr;
    QPushButton *Btn_SNMP_Trap = nullptr;
    QPushButton *Btn_SNMP_MIB = nullptr;
    QPushButton *Btn_CreateBin = nullptr;
    QLabel *L_Norvane = nullptr;
    QFrame *Shape1 = nullptr;
    QTimer *Timer_Update = nullptr;
    VersionChecker *HTTP1 = nullptr;
    int m_laterCheckInterval = 0;
    // A periodic check waits for its answer; the timer stays off until it comes.
    bool m_checkRunning = false;

    TFNew_Project *m_newProject = nullptr;
    TFOpenConf *m_openConf = nullptr;
    TFAbout *m_about = nullptr;
    TFSoftOptions *m_options = nullptr;
    TFParGen *m_parGen = nullptr;
    TFOPC_UA_Server_Access *m_opcUa = nullptr;
    TFSNMP_Trap_Access *m_snmp = nullptr;
    TFBoot *m_boot = nullptr;
    int m_programWaitLimit = kProgramWaitLimit;

    ModalRunner m_showModal;
    UrlOpener m_openUrl;
    std::unique_ptr<SaveFileDialog> SaveMIB;
};
