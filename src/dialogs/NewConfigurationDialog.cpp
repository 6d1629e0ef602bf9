/*
 * Dialog in which the user types the name of a new configuration. The constructor builds the title
 * panel, the caption, the edit field and the OK and Cancel buttons, then sets every text from the
 * string table through Set_Lang. Each show clears and focuses the field. OK, or Enter in the
 * field, runs Btn_OKClick, which checks the name, creates the folders and makes the new
 * configuration the active one in the workspace. It then calls setFiles and accepts. Any failure
 * shows its string table entry and leaves the dialog open.
 */
#include "dialogs/NewConfigurationDialog.h"

#include "common/Prompt.h"
#include "common/WindowPanels.h"
#include "common/Workspace.h"
#include "dialogs/Configurations.h"
#include "language/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFNew_Project::TFNew_Project(std::function<void()> setFiles, QWidget *parent)
    : QDialog(parent), m_setFiles(std::move(setFiles))
{
    setObjectName(QStringLiteral("FNew_Project"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // A fixed 331 by 162 client area; the button panel below takes the bottom 40 pixels, from y
    // 122.
    setFixedSize(331, 162);

    P_Title = new TitlePanel(this);
    P_Title->setGeometry(0, 0, 331, 69);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 70);

    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setGeometry(16, 94, 297, 22);
    // As buddy, the field takes the focus when the mnemonic in the caption is used.
    Label1->setBuddy(E_New_Proj);
    // Enter in the field acts as OK.
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);

    QFrame *P_Button = makeButtonPanel(this);
    P_Button->setGeometry(0, 162 - 40, 331, 40);
    Btn_OK = makePanelButton(P_Button, "Btn_OK", 85);
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    Btn_Cancel = makePanelButton(P_Button, "Btn_Cancel", 203);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    setWindowTitle(lng(100));
    P_Title->L_SW_Desc->setText(lng(101));
    Label1->setText(lng(102));
    Label1->adjustSize();
    setCaptionsWithMnemonics({Btn_OK, Btn_Cancel}, {lng(103), lng(104)});
    E_New_Proj->setToolTip(lng(108));
    Btn_OK->setToolTip(lng(109));
    Btn_Cancel->setToolTip(lng(110));
}

void TFNew_Project::showEvent(QShowEvent *event)
{
    // Only shows the program asks for centre the dialog, but every show runs FormShow and clears
    // the field.
    if (!event->spontaneous())
        placeCentred(this);
    FormShow();
    QDialog::showEvent(event);
}

void TFNew_Project::FormShow()
{
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    Workspace &ws = workspace();
    // The name is used exactly as typed: blanks at either end are part of it.
    const QString name = E_New_Proj->text();
    // Creation runs only when the name passes the check; 0 from both means PROJECTS/name and its
    // bin folder were made.
    int error = newConfigurationNameError(ws.projectsPath, name);
    if (error == 0)
        error = createConfiguration(ws.projectsPath, name);
    if (error != 0) {
        // error is the string table entry to show (105, 106 or 107); the typed text stays so the
        // user can change it.
        showError(lng(error));
        return;
    }
    // The workspace changes only after the folder exists, so a failure leaves the active
    // configuration as it was.
    ws.configurationName = name;
    ws.projectFolder = ws.configurationFolder(name);
    // setFiles runs after the workspace names the new configuration, so it sees that configuration
    // as the active one.
    if (m_setFiles)
        m_setFiles();
    accept();
}
