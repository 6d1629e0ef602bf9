// The Check button of the table windows: the panel below the grid lists the problems of the whole
// configuration with the window's unsaved edits, and choosing a line selects its cell.

#include "check/CheckPanel.h"
#include "common/ColumnGrid.h"
#include "common/GridModel.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "opcua/OpcUaVariables.h"
#include "opcua/OpcUaWindow.h"
#include "snmp/SnmpRulesGrid.h"
#include "snmp/SnmpRulesWindow.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

// Both variables are valid as saved. Any problem the panel lists therefore comes from the edits a
// test makes in the grid.
const QByteArray kVariables =
    "<OPC_UA_Server><OPC_UA_Server_Variables>"
    "<row Enable=\"Y\" Type=\"Int16\" Position=\"0\" Length=\"2\" Name=\"speed\" ReadWrite=\"Read Only\" "
    "Mnemonic=\"\"/>"
    "<row Enable=\"Y\" Type=\"Int16\" Position=\"2\" Length=\"2\" Name=\"level\" ReadWrite=\"Read/Write\" "
    "Mnemonic=\"\"/>"
    "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->";
// Holds one valid read rule and one valid write rule.
const QByteArray kRules =
    "<SNMP_Trap><SNMP_Trap_Read>"
    "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"Y\" On_Command=\"N\" On_Timer=\"N\" "
    "Time=\"\" Position=\"0\" Bit=\"0\" NumBits=\"16\" Description=\"speed\" IP_Address=\"10.0.0.1\" "
    "Conversion=\"None\" Mnemonic=\"\"/>"
    "</SNMP_Trap_Read><SNMP_Trap_Write>"
    "<row Enable=\"Y\" Community_Name=\"private\" Type=\"Int\" Position=\"10\" Bit=\"0\" NumBits=\"8\" "
    "Description=\"mode\" Conversion=\"None\" Mnemonic=\"\"/>"
    "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";

// The message for write rule 1 once its community name holds a blank.
const QString kWriteCommunity = QStringLiteral("Error row 1!! [SNMP Write] Community Name is not correct (allowed "
                                               "characters are \"a\"..\"z\", \"A\"..\"Z\" and \"0\"..\"9\")");

// The configuration with both table files, open in the workspace.
struct CheckedProject : TempProject
{
    // Writes both table files into the project, so each window opens on this data.
    CheckedProject()
    {
        write(QStringLiteral("OPC_UA_Server.xml"), kVariables);
        write(QStringLiteral("SNMP_Trap.xml"), kRules);
    }
};

// What the panel shows, one line per row, its columns joined by "|".
QStringList panelRows(const CheckPanel &panel)
{
    // Empty cells become empty fields. For example, a line with text only in its fifth column
    // gives "||||No problems found".
    QStringList rows;
    for (int i = 0; i < panel.topLevelItemCount(); ++i) {
        QStringList cells;
        for (int column = 0; column < panel.columnCount(); ++column)
            cells << panel.topLevelItem(i)->text(column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

void clickLine(CheckPanel *panel, int line)
{
    // Clicks the centre of the line as it appears in the viewport, so the line has to be in view.
    const QRect rect = panel->visualItemRect(panel->topLevelItem(line));
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class TestCheckWindows : public QObject
{
    Q_OBJECT

private slots:
    void variablesPanelListsUnsavedEdits();
    void rulesPanelSelectsOnEitherPage();
    void typedValueThenCheckByKeyboard();
    void cleanConfigurationSaysSo();
};

void TestCheckWindows::variablesPanelListsUnsavedEdits()
{
    CheckedProject project;
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    showActive(window);
    CheckPanel *panel = window.checkPanel();
    // The panel stays hidden until the first check.
    QVERIFY(!panel->isVisible());
    auto *button = window.findChild<QPushButton *>("Btn_Check");
    QVERIFY(button);
    // The & marks a keyboard shortcut in the button text, so it is removed before comparing.
    QCOMPARE(button->text().remove('&'), QString("Check"));

    GridModel *model = window.gridModel();
    // Clearing the name of row 1 gives a warning, and position 2500 in row 2, past the 2000 limit,
    // gives an error. The panel lists them in row order.
    QVERIFY(model->setData(model->index(0, kOpcUaNameColumn), QString()));
    QVERIFY(model->setData(model->index(1, kOpcUaPositionColumn), QString("2500")));
    // Calls the slot directly. rulesPanelSelectsOnEitherPage goes through a real button click
    // instead.
    window.Btn_CheckClick();

    QVERIFY(panel->isVisible());
    QCOMPARE(panelRows(*panel),
             (QStringList{"Warning|OPC_UA_Server.xml|1|Name|The variable has no name",
                          "Error|OPC_UA_Server.xml|2|Position|Error row 2!! Position Must be Between 0 and 2000"}));
    // The prompt records any message box. An empty list means the check shows its results only in
    // the panel.
    QVERIFY(prompt.messages.isEmpty());
    // The grid gives up room to the list, both in sight.
    QTRY_VERIFY(panel->geometry().top() >= window.grid()->geometry().bottom());
    QVERIFY(panel->parentWidget()->rect().contains(panel->geometry()));
    // There must be at least four grid rows and three panel lines in view.
    QVERIFY(window.grid()->viewport()->height() >= 4 * window.grid()->rowHeight(0));
    QVERIFY(panel->viewport()->height() >= 3 * panel->visualItemRect(panel->topLevelItem(0)).height());
    // The screenshot is saved next to the test binary so the layout can be looked at.
    QVERIFY(window.grab().save(QCoreApplication::applicationDirPath() + "/check_panel_opcua.png"));

    // The current cell is moved away first, so the click below has to bring it back.
    window.grid()->setCurrentIndex(model->index(5, kOpcUaTypeColumn));
    clickLine(panel, 1);
    QCOMPARE(window.grid()->currentIndex(), model->index(1, kOpcUaPositionColumn));
    // Focus goes to the grid so the user can type the correction at once.
    QCOMPARE(QApplication::focusWidget(), window.grid());
    clickLine(panel, 0);
    QCOMPARE(window.grid()->currentIndex(), model->index(0, kOpcUaNameColumn));
    // Checking saved nothing.
    QCOMPARE(project.read("OPC_UA_Server.xml"), kVariables);

    // A new opening starts without the list of the last one.
    QVERIFY(window.FormShow());
    QVERIFY(!panel->isVisible());
}

void TestCheckWindows::rulesPanelSelectsOnEitherPage()
{
    CheckedProject project;
    // Port 10000 breaks a ParGen.xml rule. That gives a third problem, and it belongs to a file
    // this window cannot select.
    project.write("ParGen.xml",
                  "<Par_Gen><OPC_UA_Server_Port>10000</OPC_UA_Server_Port><NTP_Poll_Time>60</NTP_Poll_Time>"
                  "</Par_Gen>");
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    showActive(window);
    GridModel *read = window.readGrid()->gridModel();
    GridModel *write = window.writeGrid()->gridModel();
    // The blank in "pri vate" breaks the community rule, and "10.0.0" has only three parts.
    QVERIFY(write->setData(write->index(0, kSnmpWriteCommunityColumn), QString("pri vate")));
    QVERIFY(read->setData(read->index(0, kSnmpReadIpAddressColumn), QString("10.0.0")));
    auto *button = window.findChild<QPushButton *>("Btn_Check");
    QVERIFY(button);
    // Starts the check through a real click, unlike the direct slot call in
    // variablesPanelListsUnsavedEdits.
    button->click();

    // The problems come file by file, and within SNMP_Trap.xml the read table comes before the
    // write table.
    QCOMPARE(panelRows(*window.checkPanel()),
             (QStringList{"Error|ParGen.xml|1|OPC_UA_Server_Port|Error OPC UA Server!! Port must be between 0 and "
                          "65535, and different from 10000",
                          "Error|SNMP_Trap.xml|1|SNMP_Trap_Read/IP_Address|Error row 1!! [SNMP Read] IP Address must "
                          "be a valid TCP IP Address (Ex. 192.168.1.125)",
                          "Error|SNMP_Trap.xml|1|SNMP_Trap_Write/Community_Name|" + kWriteCommunity}));

    // The window opens on the read page. Clicking the write-rule problem has to switch to page 1.
    QCOMPARE(window.pageControl()->currentIndex(), 0);
    clickLine(window.checkPanel(), 2);
    QCOMPARE(window.pageControl()->currentIndex(), 1);
    QCOMPARE(window.writeGrid()->currentIndex(), write->index(0, kSnmpWriteCommunityColumn));
    QCOMPARE(QApplication::focusWidget(), window.writeGrid());
    // A problem of another file selects nothing here.
    clickLine(window.checkPanel(), 0);
    QCOMPARE(window.pageControl()->currentIndex(), 1);
    QCOMPARE(window.writeGrid()->currentIndex(), write->index(0, kSnmpWriteCommunityColumn));
    // A read-rule problem switches back to page 0 and gives focus to the read grid.
    clickLine(window.checkPanel(), 1);
    QCOMPARE(window.pageControl()->currentIndex(), 0);
    QCOMPARE(window.readGrid()->currentIndex(), read->index(0, kSnmpReadIpAddressColumn));
    QCOMPARE(QApplication::focusWidget(), window.readGrid());
}

void TestCheckWindows::typedValueThenCheckByKeyboard()
{
    CheckedProject project;
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    showActive(window);
    // After the window is shown, focus is on the read grid, so typing reaches it without a click.
    QCOMPARE(QApplication::focusWidget(), window.readGrid());

    // The trap destination of read rule 1, typed over.
    GridModel *read = window.readGrid()->gridModel();
    window.readGrid()->setCurrentIndex(read->index(0, kSnmpReadIpAddressColumn));
    QTest::keyClicks(QApplication::focusWidget(), "10.0.0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // QTRY_COMPARE waits until the model holds the typed text.
    QTRY_COMPARE(read->text(0, kSnmpReadIpAddressColumn), QString("10.0.0"));

    // tabTo and pressOnFocus move the focus by keyboard alone, so the check is started with Return
    // on the focused Check button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(tabTo("Btn_Check"));
    pressOnFocus(Qt::Key_Return);
    QCOMPARE(panelRows(*window.checkPanel()),
             QStringList{"Error|SNMP_Trap.xml|1|SNMP_Trap_Read/IP_Address|Error row 1!! [SNMP Read] IP Address must "
                         "be a valid TCP IP Address (Ex. 192.168.1.125)"});
    QVERIFY(prompt.messages.isEmpty());

    // On to the list, Enter on its line: back to the cell to type it right.
    window.readGrid()->setCurrentIndex(read->index(4, kSnmpReadTypeColumn));
    QVERIFY(tabTo("P_Check"));
    // Return on the focused panel line selects its cell, the same as a click does.
    pressOnFocus(Qt::Key_Return);
    // Enter on the list is no OK.
    QVERIFY(window.isVisible());
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(QApplication::focusWidget(), window.readGrid());
    // The panel has taken the grid back from row 5 to the IP address cell of rule 1.
    QCOMPARE(window.readGrid()->currentIndex(), read->index(0, kSnmpReadIpAddressColumn));
    QTest::keyClicks(QApplication::focusWidget(), "10.0.0.2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The corrected address is typed over the bad one in the cell the panel chose.
    QTRY_COMPARE(read->text(0, kSnmpReadIpAddressColumn), QString("10.0.0.2"));
}

void TestCheckWindows::cleanConfigurationSaysSo()
{
    CheckedProject project;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    showActive(window);
    const QModelIndex before = window.grid()->currentIndex();
    window.Btn_CheckClick();
    // A clean check shows a single line holding only the message. problems() stays empty, so that
    // line points at no cell, and clicking it leaves the current cell unchanged.
    QCOMPARE(panelRows(*window.checkPanel()), QStringList{"||||No problems found"});
    QVERIFY(window.checkPanel()->problems().isEmpty());
    clickLine(window.checkPanel(), 0);
    QCOMPARE(window.grid()->currentIndex(), before);

    // Another language: the list says it in that language.
    QVERIFY(stringTable().loadLanguageFile(ORBITER_SOURCE_DIR "/data/LANGUAGE/Italiano.lng").ok);
    // Set_Lang translates the lines and the header already shown, without running a new check.
    window.Set_Lang();
    QCOMPARE(panelRows(*window.checkPanel()), QStringList{"||||Nessun problema trovato"});
    // The header text has a non-ASCII letter, so it is built from UTF-8.
    QCOMPARE(window.checkPanel()->headerItem()->text(0), QString::fromUtf8("Gravità"));
    QCOMPARE(window.checkPanel()->accessibleName(), QString("Problemi della configurazione"));
}

QTEST_MAIN(TestCheckWindows)
#include "tst_check_windows.moc"
