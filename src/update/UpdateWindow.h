#pragma once

// TFBoot: the device update window. The user gives the converter's IP address and chooses what to update;
// Update tests that the device answers, remembers the address, writes Ethernet_Update.xml and launches the
// update tool through the main window's Start_Program.

#include "common/Result.h"
#include "update/EchoClient.h"
#include "update/ProgramLaunch.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TitlePanel;

class TFBoot : public QDialog
{
    Q_OBJECT

public:
    // startProgram: the main window's Start_Program.
    explicit TFBoot(StartProgram startProgram, QWidget *parent = nullptr);
    ~TFBoot() override;

    // The echo layer of the reachability test; the platform's unless a test gives its own.
    void setEchoClient(std::unique_ptr<EchoClient> echo);

    // Texts from the string table, those of the hidden search panel included.
    void Set_Lang();
    // The opening: texts, the remembered address (when Split_IP_Address accepts it), the remembered option
    // and read back choice, the focus in the first address edit.
    void FormShow();
    // The update: the reachability test, then on success the remembered values, Ethernet_Update.xml and the
    // update tool; each failure is shown in its own message.
    void Btn_UpdateClick();
    // The reachability test: true when the last echo attempt was answered.
    bool Send_Ping();
    // Records one echo attempt in ping_res.
    void PingReply(const EchoResult &result);
    // Writes Ethernet_Update.xml from the window's choices.
    FileResult Compile_XML_Parameter_New_Boot();

    // The state of the last echo attempt: 0 none yet, 1 answered, 2 not answered.
    int ping_res = 0;

    QLineEdit *E_IP1 = nullptr;
    QLineEdit *E_IP2 = nullptr;
    QLineEdit *E_IP3 = nullptr;
    QLineEdit *E_IP4 = nullptr;
    QComboBox *CB_Update_Options = nullptr;
    QCheckBox *CB_Update_Option_Read_Back = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    QPushButton *Btn_Update = nullptr;

public slots:
    // Closing is refused while a test or an update runs; it ends by itself.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildAddressPanel();
    void buildOptionsPanel();
    void buildButtonPanel();
    void buildHiddenPanels();
    bool KeyPress(QLineEdit *edit, QKeyEvent *event);
    QString typedAddress() const;
    // Waits in the event loop until done() holds or the time passes; false when it passed first.
    bool waitUntil(const std::function<bool()> &done, int milliseconds);
    void setBusy(bool busy);
    void updateDevice();
    void reportProgramRun(const ProgramRun &run, const QString &toolPath);

    StartProgram m_startProgram;
    std::unique_ptr<EchoClient> m_echo;
    // Why the last test failed when its echo could not be sent; empty otherwise.
    EchoResult m_pingFailure;
    bool m_busy = false;

    TitlePanel *P_Title = nullptr;
    QFrame *P_IP_Address = nullptr;
    QFrame *P_Options = nullptr;
    QFrame *P_Button = nullptr;
    QFrame *P_Eth_Search = nullptr;
    QFrame *P_Serial = nullptr;
    QLabel *L_IP_Address = nullptr;
    QLabel *L_Update_Option = nullptr;
    QLabel *L_Eth_Search = nullptr;
    QTreeWidget *LV_Eth_Search = nullptr;
    QPushButton *Btn_Eth_Search = nullptr;
    QLineEdit *m_addressEdits[4] = {};
};
