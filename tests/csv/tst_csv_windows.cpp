// Import CSV... and Export CSV... in the variables window and the SNMP rules window: the buttons and the
// grid's context menu, what an export writes (unsaved edits included), an import as one undo step that
// saves nothing before OK, and the one message listing every refused line.

#include "../opcua/OpcUaRows.h"
#include "common/ColumnGrid.h"
#include "common/GridModel.h"
#include "common/QtOpenFileDialog.h"
#include "common/Workspace.h"
#include "opcua/OpcUaWindow.h"
#include "snmp/SnmpRulesGrid.h"
#include "snmp/SnmpRulesWindow.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

namespace {

// A single variable row, so an import has one row to replace.
const QByteArray kOpcUa = "<OPC_UA_Server><OPC_UA_Server_Variables>"
                          "<row Enable=\"Y\" Type=\"Int16\" Position=\"5\" Length=\"2\" Name=\"old\" "
                          "ReadWrite=\"Read/Write\" Mnemonic=\"\"/>"
                          "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->";
// One rule in each table, so each page's export and import can be told apart.
const QByteArray kRules = "<SNMP_Trap><SNMP_Trap_Read>"
                          "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"N\" On_Command=\"N\" "
                          "On_Timer=\"N\" Time=\"\" Position=\"10\" Bit=\"0\" NumBits=\"16\" Description=\"temp\" "
                          "IP_Address=\"192.168.1.125\" Conversion=\"None\" Mnemonic=\"\"/>"
                          "</SNMP_Trap_Read><SNMP_Trap_Write>"
                          "<row Enable=\"Y\" Community_Name=\"private\" Type=\"String\" Position=\"3\" Bit=\"0\" "
                          "NumBits=\"4\" Description=\"label\" Conversion=\"None\" Mnemonic=\"\"/>"
                          "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";
// The header of a variables export. It is also reused as input for imports.
const char kVariablesHeader[] = "Enable,Type,Position,Length,Name,ReadWrite,Mnemonic\r\n";

// The file questions of a window answered by the test.
struct FakeDialogs
{
    // Ownership of both fakes passes to the exchange through unique_ptr. The raw pointers kept
    // here let the test read afterwards how often each dialog was called and what it was asked.
    FakeDialogs(CsvExchange &exchange, const QString &openAnswer, const QString &saveAnswer)
        : open(new FakeOpenDialog(openAnswer)), save(new FakeSaveDialog(saveAnswer))
    {
        exchange.setDialogs(std::unique_ptr<OpenFileDialog>(open), std::unique_ptr<SaveFileDialog>(save));
    }
    FakeOpenDialog *open;
    FakeSaveDialog *save;
};

// Gives describeRow's text for each of the first count rows, to compare against expected strings.
QStringList firstRows(const GridModel &grid, int count)
{
    QStringList rows;
    for (int row = 0; row < count; ++row)
        rows << describeRow(grid, row);
    return rows;
}

} // namespace

class TestCsvWindows : public QObject
{
    Q_OBJECT

private slots:
    void buttonsAndContextMenu();
    void openDialogTakesOneExistingFile();
    void exportWritesTheTypedRows();
    void exportAsksBeforeReplacingAFile();
    void importIsOneUndoStepSavedOnlyByOk();
    void importDeclinedOrCancelledChangesNothing();
    void refusedImportListsEveryLine();
    void rulesActOnThePageInFront();
    void rightClickMenuExportsThePage();
};

void TestCsvWindows::buttonsAndContextMenu()
{
    TempProject project;
    TFOPC_UA_Server_Access variables;
    TFSNMP_Trap_Access rules;
    for (TableWindow *window : QList<TableWindow *>{&variables, &rules}) {
        // Both windows must carry the same pair of buttons, found by object name.
        auto *import = window->findChild<QPushButton *>("Btn_ImportCsv");
        auto *exportButton = window->findChild<QPushButton *>("Btn_ExportCsv");
        QVERIFY(import && exportButton);
        // The '&' is removed because in Qt button text it only marks a shortcut letter.
        QCOMPARE(import->text().remove('&'), QString("Import CSV..."));
        QCOMPARE(import->toolTip(), QString("Replace the table with the rows of a CSV file"));
        QCOMPARE(exportButton->text().remove('&'), QString("Export CSV..."));
        QCOMPARE(exportButton->toolTip(), QString("Write the table to a CSV file for a spreadsheet"));
        // At the right end of the panel, after the row buttons.
        QVERIFY(import->x() > window->findChild<QPushButton *>("Btn_PasteRow")->geometry().right());
        QVERIFY(exportButton->x() > import->x());
        // With Qt::ActionsContextMenu, Qt builds the right-click menu from the grid's actions, so
        // their order is the menu's order.
        for (ColumnGrid *grid : window->findChildren<ColumnGrid *>()) {
            QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
            QStringList texts;
            for (const QAction *action : grid->actions())
                texts << action->text();
            QCOMPARE(texts, (QStringList{"Import CSV...", "Export CSV..."}));
        }
    }

    // The menu's Export is the button's: it asks for the file in the project folder.
    QVERIFY(variables.FormShow());
    // Both dialogs answer with an empty path, so the triggered actions only record what was asked.
    FakeDialogs dialogs(variables.csvExchange(), QString(), QString());
    // Action 1 is Export and action 0 is Import, in the order checked above.
    variables.grid()->actions().at(1)->trigger();
    QCOMPARE(dialogs.save->calls, 1);
    // The filter is given as "description|pattern" pairs, not in Qt's form.
    QCOMPARE(dialogs.save->askedFolder, workspace().projectFolder);
    QCOMPARE(dialogs.save->askedFilter, QString("CSV files|*.csv"));
    QCOMPARE(dialogs.save->askedExtension, QString("*.csv"));
    variables.grid()->actions().at(0)->trigger();
    QCOMPARE(dialogs.open->calls, 1);
    QCOMPARE(dialogs.open->askedFilter, QString("CSV files|*.csv"));
}

void TestCsvWindows::openDialogTakesOneExistingFile()
{
    TempProgramFolder folder;
    QFileDialog dialog;
    // configure turns the alternating pipe-separated pairs into Qt name filters: "CSV files|*.csv"
    // becomes "CSV files (*.csv)".
    QtOpenFileDialog::configure(dialog, folder.path(), "CSV files|*.csv|Every file|*");
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
    // Canonical paths are compared, so two spellings of the same temporary folder do not fail the
    // check.
    QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    QCOMPARE(dialog.nameFilters(), (QStringList{"CSV files (*.csv)", "Every file (*)"}));
}

// Keys typed into the grid, still unsaved, go into the export as they stand.
void TestCsvWindows::exportWritesTheTypedRows()
{
    TempProject project;
    project.write("OPC_UA_Server.xml", kOpcUa);
    // Records every message the window would show, and answers questions from the list given by
    // answer().
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    window.show();
    window.activateWindow();
    // The keys below go to QApplication::focusWidget(), which Qt sets only while a window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    const auto type = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    // Starts on the Enable cell of row 1, the first empty row. Each Tab moves one column right,
    // and the expected export shows the typed "st" stored as String.
    window.grid()->setCurrentIndex(window.gridModel()->index(1, kOpcUaEnableColumn));
    tab();
    type("st");
    tab();
    type("20");
    tab();
    // F2 opens the Length cell's editor. The expected Length of 100 shows that the typed 0 is
    // added to the text the cell already held.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    type("0");
    tab();
    type("Name, \"quoted\"");
    tab();
    tab();
    // The last cell's edit is still open when the export starts.
    type("m;1");
    // Focus is on the open editor, not the grid, so the export must take the text still being
    // edited.
    QVERIFY(QApplication::focusWidget() != window.grid());

    const QString file = project.folder + "/export.csv";
    FakeDialogs dialogs(window.csvExchange(), QString(), file);
    // The export asks no question, quotes "m;1" and the doubled quotes, and leaves the XML as
    // loaded, since only OK saves.
    window.Btn_ExportCsvClick();
    QCOMPARE(prompt.texts(), QStringList());
    QCOMPARE(readFileBytes(file), QByteArray(kVariablesHeader) + "Y,Int16,5,2,old,Read/Write,\r\n"
                                                                 "Y,String,20,100,\"Name, \"\"quoted\"\"\",Read/Write,"
                                                                 "\"m;1\"\r\n");
    QCOMPARE(project.read("OPC_UA_Server.xml"), kOpcUa);
}

void TestCsvWindows::exportAsksBeforeReplacingAFile()
{
    TempProject project;
    project.write("OPC_UA_Server.xml", kOpcUa);
    const QString file = project.write("tags.csv", "kept");
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    FakeDialogs dialogs(window.csvExchange(), QString(), file);
    // The first answer declines the overwrite and the file keeps "kept". The second accepts, and
    // the file is replaced.
    prompt.answer({false});
    window.Btn_ExportCsvClick();
    QCOMPARE(prompt.texts(), QStringList{"File already exists. Do you want to overwrite?"});
    QCOMPARE(project.read("tags.csv"), QByteArray("kept"));
    prompt.answer({true});
    window.Btn_ExportCsvClick();
    QCOMPARE(project.read("tags.csv"), QByteArray(kVariablesHeader) + "Y,Int16,5,2,old,Read/Write,\r\n");
}

void TestCsvWindows::importIsOneUndoStepSavedOnlyByOk()
{
    TempProject project;
    project.write("OPC_UA_Server.xml", kOpcUa);
    // Four of the seven columns, separated by semicolons. The last data row has only three fields,
    // which is accepted, while a row with extra fields is refused.
    const QString csv = project.write("in.csv", "Type;Position;Name;Mnemonic\r\n"
                                                "Float;0;\"a;b\";\"two\nlines\"\r\n"
                                                "ByteString;8;c;\r\n"
                                                "Double;20;d\r\n");
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    GridModel &grid = *window.gridModel();
    const QList<GridRow> opened = grid.allRows();
    FakeDialogs dialogs(window.csvExchange(), csv, QString());
    // Confirms the replacement question asked by the import.
    prompt.answer({true});
    window.Btn_ImportCsvClick();
    // The question counts the 3 data rows.
    QCOMPARE(prompt.texts(), QStringList{"Replace the table with the 3 rows of the CSV file? Ctrl+Z brings the table "
                                         "back; nothing is saved until OK."});
    // Columns left out take defaults: Enable Y and ReadWrite Read/Write. The saved XML below shows
    // Length set from the type: 4 for Float, 10 for ByteString, 8 for Double.
    const QStringList imported{"Y|Float|0|4!|a;b|Read/Write|two\nlines", "Y|ByteString|8|10|c|Read/Write|",
                               "Y|Double|20|8!|d|Read/Write|", "Y||||||"};
    QCOMPARE(firstRows(grid, 4), imported);
    // The import changes only the grid; the file on disk is the same.
    QCOMPARE(project.read("OPC_UA_Server.xml"), kOpcUa);

    // The whole replacement is a single undo command. Undo brings back the exact rows as opened,
    // and redo puts the import back.
    QCOMPARE(window.undoStack()->count(), 1);
    window.undo();
    QVERIFY(grid.allRows() == opened);
    window.redo();
    QCOMPARE(firstRows(grid, 4), imported);

    // OK writes the imported rows. The newline in the Mnemonic is saved as &#10;.
    window.Btn_OKClick();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(project.read("OPC_UA_Server.xml"),
             QByteArray("<OPC_UA_Server><OPC_UA_Server_Variables>"
                        "<row Enable=\"Y\" Type=\"Float\" Position=\"0\" Length=\"4\" Name=\"a;b\" "
                        "ReadWrite=\"Read/Write\" Mnemonic=\"two&#10;lines\"/>"
                        "<row Enable=\"Y\" Type=\"ByteString\" Position=\"8\" Length=\"10\" Name=\"c\" "
                        "ReadWrite=\"Read/Write\" Mnemonic=\"\"/>"
                        "<row Enable=\"Y\" Type=\"Double\" Position=\"20\" Length=\"8\" Name=\"d\" "
                        "ReadWrite=\"Read/Write\" Mnemonic=\"\"/>"
                        "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->"));
}

// A declined question, a cancelled dialog and a missing file must each leave the grid, the undo
// stack and the change flag as opened.
void TestCsvWindows::importDeclinedOrCancelledChangesNothing()
{
    TempProject project;
    project.write("OPC_UA_Server.xml", kOpcUa);
    const QString csv = project.write("in.csv", QByteArray(kVariablesHeader) + "N,Byte,1,1,x,Read Only,\r\n");
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    const QList<GridRow> opened = window.gridModel()->allRows();

    // Declining the question shows nothing after it.
    FakeDialogs declined(window.csvExchange(), csv, QString());
    prompt.answer({false});
    window.Btn_ImportCsvClick();
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.at(0).kind, PromptKind::Question);

    // An empty answer acts as a cancel: the dialog is asked once and no message follows.
    FakeDialogs cancelled(window.csvExchange(), QString(), QString());
    window.Btn_ImportCsvClick();
    QCOMPARE(cancelled.open->calls, 1);
    QCOMPARE(prompt.messages.size(), 1);

    // A file that does not exist brings one error naming it.
    FakeDialogs missing(window.csvExchange(), project.folder + "/none.csv", QString());
    window.Btn_ImportCsvClick();
    QCOMPARE(prompt.messages.size(), 2);
    QCOMPARE(prompt.messages.at(1).kind, PromptKind::Error);
    QVERIFY2(prompt.lastText().contains("none.csv"), qPrintable(prompt.lastText()));

    QVERIFY(window.gridModel()->allRows() == opened);
    QCOMPARE(window.undoStack()->count(), 0);
    QVERIFY(!window.hasChanges());
}

// 23 rows with the unknown type Bool and one row with an extra field make 24 refused lines. The
// single message still lists them.
void TestCsvWindows::refusedImportListsEveryLine()
{
    TempProject project;
    QByteArray bytes = kVariablesHeader;
    for (int i = 0; i < 23; ++i)
        bytes += "Y,Bool,1,1,x,Read Only,\r\n";
    bytes += "Y,Byte,1,1,x,Read Only,,\r\n";
    const QString csv = project.write("bad.csv", bytes);
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    const QList<GridRow> opened = window.gridModel()->allRows();
    FakeDialogs dialogs(window.csvExchange(), csv, QString());
    // The dialog answers with bad.csv; no question is asked before the error, since the prompt is
    // given no answers.
    window.Btn_ImportCsvClick();

    QStringList expected{"Nothing was imported. These lines of the CSV file cannot be taken:"};
    for (int line = 2; line < 22; ++line)
        expected
            << QString("bad.csv:%1: unknown type \"Bool\" (a type is written as the Type list shows it)").arg(line);
    expected << "... and 4 more";
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.at(0).kind, PromptKind::Error);
    QCOMPARE(prompt.lastText().split('\n'), expected);
    QVERIFY(window.gridModel()->allRows() == opened);
    QCOMPARE(window.undoStack()->count(), 0);
}

// Import and export follow the page in front, index 1 being the write rules. The read grid must
// stay as loaded.
void TestCsvWindows::rulesActOnThePageInFront()
{
    TempProject project;
    project.write("SNMP_Trap.xml", kRules);
    // Two write rules without Conversion and Mnemonic columns, which the import fills with "None"
    // and "".
    const QString csv = project.write("write.csv", "Enable,Community_Name,Type,Position,Bit,NumBits,Description\r\n"
                                                   "N,Public,Int,100,2,3,speed\r\n"
                                                   "y,\"a,b\",,,,,\r\n");
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    const QList<GridRow> readRows = window.readGrid()->gridModel()->allRows();
    const QList<GridRow> writeRows = window.writeGrid()->gridModel()->allRows();
    // Selecting page 1 before the click makes the import target the write table.
    window.pageControl()->setCurrentIndex(1);
    FakeDialogs dialogs(window.csvExchange(), csv, project.folder + "/out.csv");
    prompt.answer({true});
    window.Btn_ImportCsvClick();
    QCOMPARE(prompt.texts().size(), 1);
    QVERIFY(window.readGrid()->gridModel()->allRows() == readRows);
    // The lowercase "y" and the mixed-case "Public" are kept as typed. The quoted "a,b" is read as
    // one field.
    const QList<SnmpWriteRule> expected{
        {"N", "Public", "Int", "100", "2", "3", "speed", "None", ""},
        {"y", "a,b", "", "", "", "", "", "None", ""},
    };
    QCOMPARE(snmpWriteGridRules(*window.writeGrid()->gridModel()), expected);
    // The rows are numbered as a load numbers them: the disabled first row has no number.
    QCOMPARE(window.writeGrid()->gridModel()->text(0, kSnmpWriteNumberColumn), QString());
    QCOMPARE(window.writeGrid()->gridModel()->text(1, kSnmpWriteNumberColumn), QString("1"));
    // One undo step for the import. Undo restores the write rows, and redo puts the imported ones
    // back for the export below.
    QCOMPARE(window.undoStack()->count(), 1);
    window.undo();
    QVERIFY(window.writeGrid()->gridModel()->allRows() == writeRows);
    window.redo();

    // out.csv does not exist yet, so this first export asks nothing.
    window.Btn_ExportCsvClick();
    QCOMPARE(project.read("out.csv"), QByteArray("Enable,Community_Name,Type,Position,Bit,NumBits,Description,"
                                                 "Conversion,Mnemonic\r\n"
                                                 "N,Public,Int,100,2,3,speed,None,\r\n"
                                                 "y,\"a,b\",,,,,,None,\r\n"));
    // Switching to the read page. out.csv now exists, so the overwrite question must be answered
    // yes before the read rules replace it.
    window.pageControl()->setCurrentIndex(0);
    prompt.answer({true});
    window.Btn_ExportCsvClick();
    QCOMPARE(project.read("out.csv"), QByteArray("Enable,Community_Name,Type,On_Change,On_Command,On_Timer,Time,"
                                                 "Position,Bit,NumBits,Description,IP_Address,Conversion,Mnemonic\r\n"
                                                 "Y,public,Int,N,N,N,,10,0,16,temp,192.168.1.125,None,\r\n"));
    // Neither import nor export touched the project file, since OK was never pressed.
    QCOMPARE(project.read("SNMP_Trap.xml"), kRules);
}

// A right click on the write rules grid opens the menu; its Export CSV... writes the write rules.
void TestCsvWindows::rightClickMenuExportsThePage()
{
    TempProject project;
    project.write("SNMP_Trap.xml", kRules);
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    window.show();
    // The window must be exposed so the viewport has real geometry for mapToGlobal.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.pageControl()->setCurrentIndex(1);
    FakeDialogs dialogs(window.csvExchange(), QString(), project.folder + "/menu.csv");

    QStringList shown;
    // The context menu opens with QMenu::exec, which blocks sendEvent in its own event loop. This
    // zero-time timer fires inside that loop, records the popup's actions, triggers Export and
    // closes the menu so sendEvent returns. With no popup, shown stays empty and the comparison
    // fails.
    QTimer::singleShot(0, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            shown << action->text();
        menu->actions().at(1)->trigger();
        menu->close();
    });
    // The event goes to the viewport, where item views receive mouse events.
    QWidget *viewport = window.writeGrid()->viewport();
    const QPoint at(20, 20);
    // The event carries the position in viewport coordinates and its global counterpart.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &click);

    // The menu holds both actions, and its Export wrote the write rules of the page in front.
    QCOMPARE(shown, (QStringList{"Import CSV...", "Export CSV..."}));
    QCOMPARE(project.read("menu.csv"), QByteArray("Enable,Community_Name,Type,Position,Bit,NumBits,Description,"
                                                  "Conversion,Mnemonic\r\n"
                                                  "Y,private,String,3,0,4,label,None,\r\n"));
}

QTEST_MAIN(TestCsvWindows)
#include "tst_csv_windows.moc"
