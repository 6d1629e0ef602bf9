/*
 * Resizable dialog that lists the configuration folders below PROJECTS and lets the user pick one.
 * Each show reloads the names into SL and the list. It preselects the active configuration, or
 * else the first one, and keeps that name in Name_Conf. A selection change or a double click keeps
 * Name_Conf current; after accept the main window reads it. resizeEvent places every child from
 * the window size, so the constructor only creates them.
 */
#include "dialogs/OpenConfigurationDialog.h"

#include "common/WindowPanels.h"
#include "common/Workspace.h"
#include "dialogs/Configurations.h"
#include "language/StringTable.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int kMinimumWidth = 300;
constexpr int kMinimumHeight = 260;

} // namespace

TFOpenConf::TFOpenConf(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FOpenConf"));
    resize(377, 351);
    // Small enough for any screen, large enough for a few names and both buttons side by side.
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    // No geometry here; resizeEvent places the title panel, list, button panel and buttons.
    P_Title = new TitlePanel(this);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 70);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Label1->setBuddy(ListBox1);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TFOpenConf::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TFOpenConf::ListBox1DblClick);

    P_Button = makeButtonPanel(this);
    Btn_OK = new QPushButton(P_Button);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->resize(110, 28);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    Btn_Cancel = new QPushButton(P_Button);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->resize(110, 28);
    // Not auto-default, so focusing Cancel does not make it the default button in place of OK.
    Btn_Cancel->setAutoDefault(false);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the list opens the chosen configuration (OK is the default button); on Cancel it cancels.
    pressOnEnter(Btn_OK);
    pressOnEnter(Btn_Cancel);

    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    setWindowTitle(lng(200));
    P_Title->L_SW_Desc->setText(lng(201));
    Label1->setText(lng(202));
    Label1->adjustSize();
    setCaptionsWithMnemonics({Btn_OK, Btn_Cancel}, {lng(203), lng(204)});
    ListBox1->setToolTip(lng(205));
    Btn_OK->setToolTip(lng(206));
    Btn_Cancel->setToolTip(lng(207));
}

void TFOpenConf::resizeEvent(QResizeEvent *event)
{
    // The list grows with the window; the buttons keep to the right edge.
    const int w = width();
    const int h = height();
    P_Title->setGeometry(0, 0, w, 69);
    P_Button->setGeometry(0, h - 40, w, 40);
    // The list fills from y 94 down to 8 pixels above the button panel, clamped at zero: at the
    // minimum 300 by 260 it is 268 wide and 118 high.
    ListBox1->setGeometry(16, 94, qMax(0, w - 32), qMax(0, h - 40 - 8 - 94));
    // Cancel ends 16 pixels from the right edge, with OK 8 pixels to its left: at width 377,
    // Cancel sits at x 251 and OK at x 133.
    Btn_Cancel->move(w - 16 - 110, 6);
    Btn_OK->move(w - 16 - 110 - 8 - 110, 6);
    QDialog::resizeEvent(event);
}

void TFOpenConf::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        placeCentred(this);
    // FormShow runs on every show, so the list is read from disk again each time.
    FormShow();
    QDialog::showEvent(event);
}

void TFOpenConf::Load_Existing_Configuration()
{
    SL = listConfigurations(workspace().projectsPath);
}

int TFOpenConf::Search_Open_Conf(const QString &name) const
{
    return findConfiguration(SL, name);
}

void TFOpenConf::FormShow()
{
    const Workspace &ws = workspace();
    Load_Existing_Configuration();
    {
        // Signals are blocked while the list is refilled, so clearing and adding items do not run
        // ListBox1Click.
        const QSignalBlocker blocker(ListBox1);
        ListBox1->clear();
        ListBox1->addItems(SL);
    }
    // Cleared so that, when there are no configurations, no name from an earlier showing remains.
    Name_Conf.clear();
    // The lookup ignores letter case. When no configuration is open, or the project folder lies
    // outside PROJECTS, the name is empty and not found, and the first entry is chosen instead.
    int index = Search_Open_Conf(activeConfigurationName(ws.projectFolder, ws.projectsPath));
    if (index < 0 && !SL.isEmpty())
        index = 0;
    if (index >= 0) {
        // setCurrentRow also emits the selection change, which sets Name_Conf to the same name.
        ListBox1->setCurrentRow(index);
        Name_Conf = SL.at(index);
    }
    // With nothing to open, OK has nothing to do.
    Btn_OK->setEnabled(!SL.isEmpty());
}

void TFOpenConf::ListBox1DblClick(QListWidgetItem *item)
{
    // The clicked item's text is taken directly, so the name is right even before the selection
    // signal arrives.
    Name_Conf = item->text();
    accept();
}

void TFOpenConf::ListBox1Click()
{
    QListWidgetItem *item = ListBox1->currentItem();
    // Only a current item that is also selected counts, so a current row without a selection does
    // not change the choice.
    if (item && item->isSelected())
        Name_Conf = item->text();
}
