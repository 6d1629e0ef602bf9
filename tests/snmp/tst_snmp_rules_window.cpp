// The SNMP agent rules window as the user meets it: its two pages of rules, the numbering, the checks with
// the focus on the refused cell, the row buttons on the page in front, the two table options, the file it
// reads and writes, and what the image builder and the MIB writer make of a confirmed window.

#include "common/GridDelegates.h"
#include "common/GridModel.h"
#include "common/Workspace.h"
#include "image/ImageBuilder.h"
#include "image/ImageDump.h"
#include "language/StringTable.h"
#include "snmp/MibWriter.h"
#include "snmp/SnmpRulesGrid.h"
#include "snmp/SnmpRulesWindow.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// A row as the texts that would be saved, from column 1 on, joined by "|".
QString describeRow(const GridModel &grid, int row)
{
    // Starts at column 1 so the N column, which renumbering changes, stays out of the comparison.
    // snmpCellText gives each box its saved text, so a fresh read row reads "Y" followed by 13
    // empty fields, which is kBlankReadRow.
    QStringList texts;
    for (int column = 1; column < grid.columnCount(); ++column)
        texts << snmpCellText(grid, row, column);
    return texts.join(QLatin1Char('|'));
}

// The "N" column of the first rows, joined by ",".
QString numbers(const GridModel &grid, int rows)
{
    // The read table's number column constant is used for the write grid too. On a fresh table
    // numbers(grid, 5) gives "1,2,3,4,5", and a disabled row leaves an empty field.
    QStringList result;
    for (int r = 0; r < rows; ++r)
        result << grid.text(r, kSnmpReadNumberColumn);
    return result.join(QLatin1Char(','));
}

// Enters a rule the way the user does, through the model's edit interface: a box is clicked when its tick
// differs from the rule's "Y", a text is typed or chosen. A box of a new row that is never clicked saves an
// empty text, so rules say "" for it.
void enterRule(ColumnGrid &grid, int row, const QString &rule)
{
    // A failed QVERIFY or QCOMPARE here returns from this helper only, but QtTest still records
    // the failure, so the calling test fails. Fields missing at the end of the rule come back from
    // value() as empty texts.
    GridModel &model = *grid.gridModel();
    const QStringList texts = rule.split(QLatin1Char('|'));
    for (int column = 1; column < model.columnCount(); ++column) {
        const QString text = texts.value(column - 1);
        const QModelIndex cell = model.index(row, column);
        // Text and list columns take the text straight through setData, including texts no list
        // offers, such as a Community Name outside the two items or a Type in other letter case.
        if (!model.isCheckColumn(column)) {
            QVERIFY(model.setData(cell, text));
            continue;
        }
        const bool ticked = model.isChecked(row, column);
        // Setting the check state toggles the box, so it is sent only when the tick and the wanted
        // "Y" differ; a rule giving "N" for a ticked Enable box unticks it.
        if (ticked != (text == "Y"))
            QVERIFY(model.setData(cell, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
        // Confirms that the box now saves exactly the rule's text, whether it was clicked or left
        // alone.
        QCOMPARE(snmpCellText(model, row, column), text);
    }
}

// Rules that pass every check.
const QString kReadRule = "Y|Public|Int|Y||Y|1000|10|0|16|temp|192.168.1.125|Float * 10|motor";
// Fields follow the write columns in order: Enable, Community Name, Type, Position, Start Bit, Num
// Bits/Bytes, Description, Conversion, Mnemonic. As a String rule, its Num Bits/Bytes of 4 reaches
// the image dump as 32 bits.
const QString kWriteRule = "Y|Private|String|3|0|4|label|None|";
// What a fresh row saves: the Enable box ticked and every other field empty. That is 14 fields for
// a read row and 9 for a write row, one per column after N.
const QString kBlankReadRow = "Y|||||||||||||";
const QString kBlankWriteRow = "Y||||||||";

// A window shown and active, so that clicks, keys and the focus behave as on the screen.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    // Returns false if the window is not active within QTest's default wait; callers wrap the call
    // in QVERIFY.
    return QTest::qWaitForWindowActive(&window);
}

// Clicks the middle of a cell as a user would, after scrolling the cell into view.
void clickCell(ColumnGrid &grid, int row, int column)
{
    const QModelIndex cell = grid.gridModel()->index(row, column);
    // visualRect is in viewport coordinates and lies inside the viewport only once the cell is
    // scrolled to. This matters for far cells such as row index 255 or the last columns.
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(cell).center());
}

// Counts the Enter keys that reach a widget, to tell whether the grid kept them.
class EnterSpy : public QObject
{
public:
    // The filter sits on the watched widget alone. A key event that the focused child leaves
    // unaccepted is passed on to its parents, so on the window the spy counts only the keys the
    // grid did not keep.
    explicit EnterSpy(QWidget *watched) { watched->installEventFilter(this); }
    // Enter keys seen so far; tests compare it after each key they send.
    int count = 0;

protected:
    // Returns false, so every event still reaches the window as usual and the spy only counts. The
    // main Return key and the keypad Enter key each add one.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            count += key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        return false;
    }
};

} // namespace

// Each slot builds its own window inside a fresh temporary folder or project, so no slot sees
// files or options left by another. Data-driven slots run once per row of their _data table.
class TestSnmpRulesWindow : public QObject
{
    Q_OBJECT

private slots:
    void createdLayout();
    void columnTables_data();
    void columnTables();
    void setLangFollowsTheStringTable();
    void newConfigurationShowsNumberedRules();
    void readPageInFrontOnlyAtCreation();
    void enableClickNumbersThatGridOnly();
    void checkMessagesFocusTheNamedCell_data();
    void checkMessagesFocusTheNamedCell();
    void disabledRuleSavedWithoutMessage();
    void unreadableFileKeepsWindowClosed();
    void failedSaveKeepsWindowOpen();
    void deleteRow();
    void insertRow();
    void pasteMessagesInOrder();
    void enterJump_data();
    void enterJump();
    void enterInAnOpenEditor_data();
    void enterInAnOpenEditor();
    void headerDoubleClick_data();
    void headerDoubleClick();
    void typingChangesOnlyTheClickedCell_data();
    void typingChangesOnlyTheClickedCell();
    void confirmedRulesComeBackAndCompile();
    void screenshots();
};

// Checks what the constructor alone sets up: FormShow is not called, the window is not shown, and
// it runs inside a TempProgramFolder instead of a project.
void TestSnmpRulesWindow::createdLayout()
{
    TempProgramFolder folder;
    TFSNMP_Trap_Access window;
    QCOMPARE(window.objectName(), QString("FSNMP_Trap_Access"));
    QCOMPARE(window.size(), QSize(1256, 337));
    QCOMPARE(window.windowTitle(), QString("Set SNMP Trap Access"));
    QCOMPARE(window.findChild<QLabel *>("L_SW_Code")->text(), QString("SWQ3210"));
    QCOMPARE(window.findChild<QLabel *>("L_SW_Desc")->text(), QString("Set SNMP Trap Access"));

    auto *pages = window.findChild<QTabWidget *>("PageControl1");
    QVERIFY(pages);
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->widget(0)->objectName(), QString("TS_SNMP_Read"));
    QCOMPARE(pages->widget(1)->objectName(), QString("TS_SNMP_Write"));
    QCOMPARE(pages->tabText(0), QString("SNMP Read"));
    QCOMPARE(pages->tabText(1), QString("SNMP Write"));
    // The read page is in front right after construction. readPageInFrontOnlyAtCreation shows that
    // FormShow keeps whatever page was last chosen.
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(window.findChild<ColumnGrid *>("ACG_SNMP_Read")->parentWidget(), pages->widget(0));
    QCOMPARE(window.findChild<ColumnGrid *>("ACG_SNMP_Write")->parentWidget(), pages->widget(1));

    verifyRowButtons(window);

    for (ColumnGrid *grid : {window.readGrid(), window.writeGrid()}) {
        // The tester checks the model once on creation and again on every model signal while it
        // lives, here until the end of this loop pass. It reports problems as QtTest failures.
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Both tables hold 256 rows from the start, before any file is loaded; the tests use row
        // index 255 as the last row.
        QCOMPARE(grid->model()->rowCount(), 256);
        QVERIFY(!grid->accessibleName().isEmpty());
        QCOMPARE(grid->horizontalHeader()->height(), 22);
        // Column 2, Community Name, can be resized by dragging its header border.
        QCOMPARE(grid->horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive);
    }
    // There are 15 read columns and 10 write columns: the N column plus the 14 or 9 fields of a
    // rule string.
    QCOMPARE(window.readGrid()->model()->columnCount(), 15);
    QCOMPARE(window.writeGrid()->model()->columnCount(), 10);
}

// One row per column of each table. The editor kinds are the grid's ways to change a cell: no
// editor for the fixed N column, a check box, free text, a closed list, or a list that also takes
// typed text. limit is the typing limit a text column must have.
void TestSnmpRulesWindow::columnTables_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("editor"); // "fixed", "box", "text", "list", "editable list"
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("limit");

    const QString enableHint = "Enable/Disable the Row with the SNMP Trap Request";
    const QString communityHint = "Insert the Community Name for the SNMP Trap (Max 15 characters)";
    const QString typeHint = "Insert the Type of SNMP Trap (Int or String)";
    const QString positionHint = "Insert the Index of Internal Data Array";
    const QString sizeHint = "Insert the Number of Bits of SNMP Trap";
    const QString descriptionHint = "Insert the Description for the SNMP Trap (Max 15 characters)";
    const QString mnemonicHint = "Insert a Description of SNMP Trap";
    const QStringList community{"Public", "Private"};
    const QStringList types{"Int", "String"};
    const QStringList bits{"0", "1", "2", "3", "4", "5", "6", "7"};
    const QStringList conversions{"None", "Float", "Float * 10", "Float * 100", "Float / 10", "Float / 100"};
    const QStringList none;

    QTest::newRow("read N") << true << 0 << "N" << 40 << ""
                            << "fixed" << none << 0;
    QTest::newRow("read Enable") << true << 1 << "Enable" << 50 << enableHint << "box" << none << 0;
    QTest::newRow("read Community Name") << true << 2 << "Community Name" << 130 << communityHint << "editable list"
                                         << community << 15;
    QTest::newRow("read Type") << true << 3 << "Type" << 60 << typeHint << "list" << types << 0;
    QTest::newRow("read On Change") << true << 4 << "On Change" << 75
                                    << "Enable/Disable the possibility to Send the SNMP Trap when a Data Change Value"
                                    << "box" << none << 0;
    QTest::newRow("read On CMD") << true << 5 << "On CMD" << 50
                                 << "Enable/Disable the possibility to Send the SNMP Trap when a Command Arrive"
                                 << "box" << none << 0;
    QTest::newRow("read On Timer") << true << 6 << "On Timer" << 60
                                   << "Enable/Disable the possibility to Send the SNMP Trap cyclically on Timer"
                                   << "box" << none << 0;
    QTest::newRow("read Time") << true << 7 << "Time (ms)" << 65
                               << "Insert the Time in Milliseconds between two SNMP Trap"
                               << "text" << none << 0;
    // Position is given no items here; columnTables checks its long list by size and by its ends
    // instead.
    QTest::newRow("read Position") << true << 8 << "Position" << 60 << positionHint << "list" << none << 0;
    QTest::newRow("read Start Bit") << true << 9 << "Start Bit" << 60
                                    << "Insert the Start Bit of Array where to Read the data"
                                    << "list" << bits << 0;
    QTest::newRow("read Num Bits/Bytes") << true << 10 << "Num Bits/Bytes" << 95 << sizeHint << "text" << none << 0;
    QTest::newRow("read Description") << true << 11 << "Description" << 130 << descriptionHint << "text" << none << 15;
    QTest::newRow("read IP Address") << true << 12 << "IP Address" << 120
                                     << "Insert the IP Address destination of SNMP Trap"
                                     << "text" << none << 0;
    QTest::newRow("read Conversion") << true << 13 << "Conversion" << 100
                                     << "Select the Data Conversion from Float to Int"
                                     << "list" << conversions << 0;
    QTest::newRow("read Mnemonic") << true << 14 << "Mnemonic" << 130 << mnemonicHint << "text" << none << 0;

    QTest::newRow("write N") << false << 0 << "N" << 40 << ""
                             << "fixed" << none << 0;
    QTest::newRow("write Enable") << false << 1 << "Enable" << 50 << enableHint << "box" << none << 0;
    QTest::newRow("write Community Name")
        << false << 2 << "Community Name" << 130 << communityHint << "editable list" << community << 15;
    QTest::newRow("write Type") << false << 3 << "Type" << 60 << typeHint << "list" << types << 0;
    QTest::newRow("write Position") << false << 4 << "Position" << 60 << positionHint << "list" << none << 0;
    QTest::newRow("write Start Bit") << false << 5 << "Start Bit" << 60
                                     << "Insert the Start Bit of Array where to Write the data"
                                     << "list" << bits << 0;
    QTest::newRow("write Num Bits/Bytes") << false << 6 << "Num Bits/Bytes" << 95 << sizeHint << "text" << none << 0;
    QTest::newRow("write Description") << false << 7 << "Description" << 130 << descriptionHint << "text" << none << 15;
    QTest::newRow("write Conversion") << false << 8 << "Conversion" << 100
                                      << "Select the Data Conversion from Int to Float"
                                      << "list" << conversions << 0;
    // The write Mnemonic column is much wider than the read one, 500 against 130.
    // headerDoubleClick relies on that width to show a column narrowing.
    QTest::newRow("write Mnemonic") << false << 9 << "Mnemonic" << 500 << mnemonicHint << "text" << none << 0;
}

void TestSnmpRulesWindow::columnTables()
{
    QFETCH(bool, read);
    QFETCH(int, column);
    QFETCH(QString, header);
    QFETCH(int, width);
    QFETCH(QString, hint);
    QFETCH(QString, editor);
    QFETCH(QStringList, items);
    QFETCH(int, limit);

    TempProgramFolder folder;
    TFSNMP_Trap_Access window;
    // The read flag of the data row picks the grid; every other check is the same for both tables.
    ColumnGrid *grid = read ? window.readGrid() : window.writeGrid();
    const GridModel &model = *grid->gridModel();
    QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), header);
    // The header hint lives in the header's tool tip role; the N column's hint is empty.
    QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), hint);
    QCOMPARE(grid->horizontalHeader()->sectionSize(column), width);
    // Data cells show no hint of their own.
    QVERIFY(!model.index(7, column).data(Qt::ToolTipRole).isValid());
    // Row index 255 still has a valid background colour, so the colouring reaches the very last
    // row.
    QVERIFY(model.index(255, column).data(Qt::BackgroundRole).value<QColor>().isValid());

    QAbstractItemDelegate *delegate = grid->itemDelegateForColumn(column);
    // isCheckColumn must be true for exactly the box columns, which enterRule and describeRow rely
    // on.
    QCOMPARE(model.isCheckColumn(column), editor == "box");
    if (editor == "fixed") {
        QVERIFY(!delegate);
        // With only Qt::ItemIsEnabled, the N cells can be neither selected nor edited.
        QCOMPARE(model.flags(model.index(3, column)), Qt::ItemIsEnabled);
    } else if (editor == "box") {
        QVERIFY(qobject_cast<GridCheckBoxDelegate *>(delegate));
        QCOMPARE(model.index(0, column).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    } else if (editor == "text") {
        auto *text = qobject_cast<GridTextDelegate *>(delegate);
        // A text column may have a GridTextDelegate or no delegate at all, and without one the
        // limit counts as 0. Description must therefore have a text delegate with limit 15, while
        // Time passes with no delegate or with one of limit 0.
        QCOMPARE(text ? text->typingLimit() : 0, limit);
        // Refuses a delegate of any other kind on a text column.
        QVERIFY(text || !delegate);
    } else {
        auto *list = qobject_cast<GridComboBoxDelegate *>(delegate);
        QVERIFY(list);
        // Only Community Name is an editable combo box; the other lists are not editable.
        QCOMPARE(list->isEditable(), editor == "editable list");
        if (header == "Position") {
            // Position offers 1440 choices, "0" to "1439". Counting them and comparing the ends
            // avoids listing every item in the data table.
            QCOMPARE(list->items().size(), 1440);
            QCOMPARE(list->items().first(), QString("0"));
            QCOMPARE(list->items().last(), QString("1439"));
        } else {
            QCOMPARE(list->items(), items);
        }
    }
}

void TestSnmpRulesWindow::setLangFollowsTheStringTable()
{
    TempProgramFolder folder;
    TFSNMP_Trap_Access window;
    // Each "KEY = text" line replaces one entry of the string table. The expectations below tie
    // these keys to the window title, the write tab, the Insert button's text and hint, the read
    // Num Bits/Bytes header and the write Conversion hint.
    stringTable().applyLanguageText("STR3900 = Accesso SNMP\nSTR3909 = Scrittura SNMP\nSTR3905 = Inserisci Riga\n"
                                    "STR3913 = Inserisce una riga\nSTR3926 = Num Bit\nSTR3984 = Da intero a float\n");
    // Set_Lang is called after the table is loaded. It rereads the texts into the window, its
    // buttons and both grids' headers.
    window.Set_Lang();
    QCOMPARE(window.windowTitle(), QString("Accesso SNMP"));
    QCOMPARE(window.pageControl()->tabText(1), QString("Scrittura SNMP"));
    // The button text gains a leading "&", so Alt plus its first letter presses it.
    QCOMPARE(window.findChild<QPushButton *>("Btn_InsRow")->text(), QString("&Inserisci Riga"));
    QCOMPARE(window.findChild<QPushButton *>("Btn_InsRow")->toolTip(), QString("Inserisce una riga"));
    QCOMPARE(window.readGrid()->model()->headerData(kSnmpReadNumBitsColumn, Qt::Horizontal).toString(),
             QString("Num Bit"));
    QCOMPARE(window.writeGrid()->model()->headerData(kSnmpWriteConversionColumn, Qt::Horizontal, Qt::ToolTipRole),
             QVariant("Da intero a float"));
}

void TestSnmpRulesWindow::newConfigurationShowsNumberedRules()
{
    TempProject project;
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    // With no SNMP_Trap.xml in the project, FormShow still succeeds and shows no message.
    QVERIFY(window.FormShow());
    QVERIFY(prompt.messages.isEmpty());
    for (const GridModel *grid : {window.readGrid()->gridModel(), window.writeGrid()->gridModel()}) {
        // Picks the blank rule that matches the grid being checked.
        const QString blank = grid == window.readGrid()->gridModel() ? kBlankReadRow : kBlankWriteRow;
        for (int row = 0; row < 256; ++row) {
            // Rows are numbered from 1, so while every row is enabled, row index 255 shows "256".
            QCOMPARE(grid->text(row, 0), QString::number(row + 1));
            QVERIFY(grid->isChecked(row, 1));
            QCOMPARE(describeRow(*grid, row), blank);
        }
    }

    // Confirmed without a Community Name: both tables are written, empty.
    window.Btn_OKClick();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // The file has no line breaks and ends with the version comment after the root element; it is
    // compared byte for byte.
    QCOMPARE(project.read("SNMP_Trap.xml"),
             QByteArray("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.000-->"));
}

void TestSnmpRulesWindow::readPageInFrontOnlyAtCreation()
{
    TempProject project;
    TFSNMP_Trap_Access window;
    QCOMPARE(window.pageControl()->currentIndex(), 0);
    // The write page is chosen before FormShow. It stays in front through a Cancel and a second
    // FormShow, so opening never brings the read page back to the front.
    window.pageControl()->setCurrentIndex(1);
    QVERIFY(window.FormShow());
    QCOMPARE(window.pageControl()->currentIndex(), 1);
    window.reject();
    QVERIFY(window.FormShow());
    QCOMPARE(window.pageControl()->currentIndex(), 1);
}

void TestSnmpRulesWindow::enableClickNumbersThatGridOnly()
{
    TempProject project;
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    QVERIFY(showActive(window));
    ColumnGrid &read = *window.readGrid();
    const GridModel &write = *window.writeGrid()->gridModel();

    // Unticking row 2's Enable renumbers the read table. Disabled rows get an empty number and
    // enabled rows count on, so the first five read "1,,2,3,4" and the last row reads "255"
    // instead of "256".
    clickCell(read, 1, kSnmpReadEnableColumn);
    QCOMPARE(describeRow(*read.gridModel(), 1), QString("N|||||||||||||"));
    QCOMPARE(numbers(*read.gridModel(), 5), QString("1,,2,3,4"));
    QCOMPARE(read.gridModel()->text(255, 0), QString("255"));
    // The write table keeps its numbers; only the clicked grid is renumbered.
    QCOMPARE(numbers(write, 5), QString("1,2,3,4,5"));

    // The row buttons leave the numbers as they are until the next Enable click.
    read.setCurrentIndex(read.gridModel()->index(0, kSnmpReadTypeColumn));
    // Insert puts a blank rule at row 1 and pushes the rules down, but the N column stays in
    // place. The disabled rule, now in row 3, sits beside "2", and row 2 sits beside an empty
    // number.
    window.Btn_InsRowClick();
    QCOMPARE(numbers(*read.gridModel(), 5), QString("1,,2,3,4"));
    QCOMPARE(describeRow(*read.gridModel(), 2), QString("N|||||||||||||"));
    // Unticking row 5 renumbers from the rules as they now stand. Enabled rows 1, 2, 4 and 6 get 1
    // to 4, and disabled rows 3 and 5 get empty numbers, giving "1,2,,3,,4".
    clickCell(read, 4, kSnmpReadEnableColumn);
    QCOMPARE(numbers(*read.gridModel(), 6), QString("1,2,,3,,4"));
    QCOMPARE(numbers(write, 3), QString("1,2,3"));

    // A click on another box of the row numbers nothing.
    read.gridModel()->setText(0, 0, "stale");
    clickCell(read, 0, kSnmpReadOnTimerColumn);
    QCOMPARE(read.gridModel()->text(0, 0), QString("stale"));
    QVERIFY(prompt.messages.isEmpty());
}

// Each row gives the rules entered from row 1 of each table, the page and cell that must hold the
// focus after OK, and the one error text expected.
void TestSnmpRulesWindow::checkMessagesFocusTheNamedCell_data()
{
    QTest::addColumn<QStringList>("readRules");
    QTest::addColumn<QStringList>("writeRules");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    // A rule that passes the checks. With kReadRule above it, the first case's message names row
    // 3, whose Type is a single blank.
    const QString r2 = "Y|Public|Int|||||11|0|8|temp2|192.168.1.125|None|";
    QTest::newRow("read type blank in row 3")
        << QStringList{kReadRule, r2, "Y|Public| |||||12|0|8|temp3|10.0.0.1|None|"} << QStringList{} << 0 << 2
        << int(kSnmpReadTypeColumn) << "Error row 3!! [SNMP Read] Type must be selected";
    // Time 0 is refused here because On Timer is ticked; the message gives the allowed range.
    QTest::newRow("read time 0 with On Timer")
        << QStringList{"Y|Public|Int|||Y|0|10|0|8|temp|192.168.1.125|None|"} << QStringList{} << 0 << 0
        << int(kSnmpReadTimeColumn) << "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms";
    // Only the Start Bit message appears, although the rule also has a size of 99.
    QTest::newRow("read string start bit before its size")
        << QStringList{"Y|Public|String|||||10|3|99|temp|192.168.1.125|None|"} << QStringList{} << 0 << 0
        << int(kSnmpReadBitColumn) << "Error row 1!! [SNMP Read] Start Bit must be 0 if Type is String";
    // An address of only three parts is refused.
    QTest::newRow("read IP address")
        << QStringList{"Y|Public|Int|||||10|0|8|temp|192.168.1|None|"} << QStringList{} << 0 << 0
        << int(kSnmpReadIpAddressColumn)
        << "Error row 1!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)";
    // "Flag" starts with a capital. Row 2 of the write table is named, so the write page must come
    // to the front.
    QTest::newRow("write description with a capital")
        << QStringList{kReadRule} << QStringList{kWriteRule, "Y|Public|Int|5|0|8|Flag|None|"} << 1 << 1
        << int(kSnmpWriteDescriptionColumn)
        << "Error row 2!! [SNMP Write] Descrtiption is not correct (allowed characters are \"a\"..\"z\", "
           "\"A\"..\"Z\" and \"0\"..\"9\"). First character must be a letter and must be lowercase";
    // The Type "int" in small letters is not what gets refused here; the message is about 65 bits,
    // above the 64 allowed.
    QTest::newRow("write size of an integer")
        << QStringList{} << QStringList{"Y|Public|int|5|7|65|flag|None|"} << 1 << 0 << int(kSnmpWriteNumBitsColumn)
        << "Error row 1!! [SNMP Write] Num Bits/Bytes must be between 1 and 64 bits";
    // "temp" is also the Description of kReadRule, so the duplicate is reported on the write
    // table's first row.
    QTest::newRow("same description in both tables")
        << QStringList{kReadRule} << QStringList{"Y|Public|Int|5|0|8|temp|None|"} << 1 << 0
        << int(kSnmpWriteDescriptionColumn) << "Error!! The Descriptions must be all differents";
    // Two empty Descriptions count as equal; the focus goes to the second of them, row 2 of the
    // read table.
    QTest::newRow("two empty descriptions")
        << QStringList{"Y|Public|Int|||||10|0|8||192.168.1.125|None|", "Y|Public|Int|||||11|0|8||10.0.0.1|None|"}
        << QStringList{} << 0 << 1 << int(kSnmpReadDescriptionColumn)
        << "Error!! The Descriptions must be all differents";
}

void TestSnmpRulesWindow::checkMessagesFocusTheNamedCell()
{
    QFETCH(QStringList, readRules);
    QFETCH(QStringList, writeRules);
    QFETCH(int, page);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, message);

    TempProject project;
    // A previous file that a refused OK must leave exactly as it was.
    const QByteArray previous = "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap>";
    project.write("SNMP_Trap.xml", previous);
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    for (int r = 0; r < readRules.size(); ++r)
        enterRule(*window.readGrid(), r, readRules.at(r));
    for (int r = 0; r < writeRules.size(); ++r)
        enterRule(*window.writeGrid(), r, writeRules.at(r));
    // The user looks at the other page when pressing OK.
    window.pageControl()->setCurrentIndex(1 - page);
    QVERIFY(showActive(window));
    // Focus starts on OK so that the test can see the window move it to the refused cell.
    window.findChild<QPushButton *>("Btn_OK")->setFocus();

    window.Btn_OKClick();
    // Exactly one message appears, and it is an error.
    QCOMPARE(prompt.texts(), QStringList{message});
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    // The result stays 0 rather than Accepted, so the window is not closed as confirmed.
    QCOMPARE(window.result(), 0);
    QCOMPARE(project.read("SNMP_Trap.xml"), previous);
    // The page holding the refused cell is brought to the front, undoing the page switch above.
    QCOMPARE(window.pageControl()->currentIndex(), page);
    ColumnGrid *grid = page == 0 ? window.readGrid() : window.writeGrid();
    QCOMPARE(grid->currentIndex(), grid->gridModel()->index(row, column));
    // The grid itself has the focus, with the refused cell current and selected, so the user can
    // type the correction at once.
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY(grid->selectionModel()->isSelected(grid->currentIndex()));
}

void TestSnmpRulesWindow::disabledRuleSavedWithoutMessage()
{
    TempProject project;
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    // Rows 1 and 3 filled, row 2 without Community Name: row 3 is neither checked nor saved.
    enterRule(*window.readGrid(), 0, "N|Public||Y|||x|||Bad Bits|Bad Desc|nowhere||note");
    enterRule(*window.readGrid(), 2, "Y|Public||||||||||||");
    // The only message is the question whether the rows below the blank one may be left out.
    prompt.scriptedAnswers = {true};
    window.Btn_OKClick();
    // The question names row 2, the first row without a Community Name; row 3 below it is left out
    // of the file.
    QCOMPARE(prompt.texts(), QStringList{"The rows from row 2 on will not be saved. Save anyway?"});
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // Attributes follow the column order. The untouched boxes save "", and the invalid Time,
    // NumBits, Description and IP_Address texts are written unchanged.
    QCOMPARE(project.read("SNMP_Trap.xml"),
             QByteArray("<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\" Community_Name=\"Public\" Type=\"\" "
                        "On_Change=\"Y\" On_Command=\"\" On_Timer=\"\" Time=\"x\" Position=\"\" Bit=\"\" "
                        "NumBits=\"Bad Bits\" Description=\"Bad Desc\" IP_Address=\"nowhere\" Conversion=\"\" "
                        "Mnemonic=\"note\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>"
                        "<!--SW_VERSION = 1.000-->"));
}

void TestSnmpRulesWindow::unreadableFileKeepsWindowClosed()
{
    TempProject project;
    RecordingPrompt prompt;
    const QByteArray broken = "<SNMP_Trap><SNMP_Trap_Read>\n<row Enable=\"Y\"\n";
    const QString path = project.write("SNMP_Trap.xml", broken);
    TFSNMP_Trap_Access window;
    // A rule entered before FormShow shows that a failed load writes nothing back over the file.
    enterRule(*window.readGrid(), 0, kReadRule);

    // FormShow returns false, which keeps the window from opening. It shows one error naming the
    // line and the file path in the platform's separators.
    QVERIFY(!window.FormShow());
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    // On failure, the actual message is printed.
    QVERIFY2(prompt.lastText().contains(QDir::toNativeSeparators(path)) && prompt.lastText().contains("line 3"),
             qPrintable(prompt.lastText()));
    QCOMPARE(project.read("SNMP_Trap.xml"), broken);
}

void TestSnmpRulesWindow::failedSaveKeepsWindowOpen()
{
    TempProject project;
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    enterRule(*window.readGrid(), 0, kReadRule);
    enterRule(*window.writeGrid(), 0, kWriteRule);
    // A folder where the file should be: the save cannot replace it.
    QVERIFY(QDir().mkpath(workspace().snmpTrapPath));

    window.Btn_OKClick();
    // One error names the file. The window stays open with result 0, the folder is left in place,
    // and both tables keep the entered rules, so the user can try again.
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    QVERIFY2(prompt.lastText().contains("SNMP_Trap.xml"), qPrintable(prompt.lastText()));
    QCOMPARE(window.result(), 0);
    QVERIFY(QFileInfo(workspace().snmpTrapPath).isDir());
    QCOMPARE(describeRow(*window.readGrid()->gridModel(), 0), kReadRule);
    QCOMPARE(describeRow(*window.writeGrid()->gridModel(), 0), kWriteRule);
}

void TestSnmpRulesWindow::deleteRow()
{
    TempProject project;
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    GridModel &write = *window.writeGrid()->gridModel();
    // Six write rules named w1 to w6 fill rows 1 to 6, and a disabled rule sits in row 256.
    for (int r = 0; r < 6; ++r)
        enterRule(*window.writeGrid(), r, QString("Y|Public|Int|%1|0|8|w%1|None|").arg(r + 1));
    enterRule(*window.writeGrid(), 255, "N|Public|Int|256|0|8|last|None|");
    // A read rule that proves Delete acts only on the table in front.
    enterRule(*window.readGrid(), 4, kReadRule);
    window.pageControl()->setCurrentIndex(1);
    // The current cell is row 5 of the write table, with the write page in front.
    window.writeGrid()->setCurrentIndex(write.index(4, kSnmpWriteMnemonicColumn));
    // A full copy of the rows, to prove that answering No changes nothing.
    const QList<GridRow> before = write.allRows();

    prompt.answer({false});
    window.Btn_DelRowClick();
    // The question names the row by its number counted from 1, so row index 4 gives 5.
    QCOMPARE(prompt.texts(), QStringList{"Are you sure to delete the Row number 5"});
    QCOMPARE(prompt.messages.first().kind, PromptKind::Question);
    QVERIFY(write.allRows() == before);

    prompt.answer({true});
    window.Btn_DelRowClick();
    // Yes removes row 5: w6 moves up into it, the rows below follow, and the rule of row 256 ends
    // up in row 255.
    QCOMPARE(describeRow(write, 3), QString("Y|Public|Int|4|0|8|w4|None|"));
    QCOMPARE(describeRow(write, 4), QString("Y|Public|Int|6|0|8|w6|None|"));
    QCOMPARE(describeRow(write, 5), kBlankWriteRow);
    QCOMPARE(describeRow(write, 254), QString("N|Public|Int|256|0|8|last|None|"));
    // The last row is empty in every cell, its Enable box included, and stays editable.
    QCOMPARE(describeRow(write, 255), QString("||||||||"));
    QVERIFY(!write.isChecked(255, kSnmpWriteEnableColumn));
    for (int column = 1; column < kSnmpWriteColumnCount; ++column)
        QVERIFY(!write.isReadOnly(255, column));
    // The numbers are not rebuilt and the read table is untouched.
    QCOMPARE(write.text(255, 0), QString());
    // Row 255 (index 254) still shows "255" from before the delete, while the new last row has no
    // number at all.
    QCOMPARE(write.text(254, 0), QString("255"));
    QCOMPARE(describeRow(*window.readGrid()->gridModel(), 4), kReadRule);
}

void TestSnmpRulesWindow::insertRow()
{
    TempProject project;
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    GridModel &read = *window.readGrid()->gridModel();
    enterRule(*window.readGrid(), 0, kReadRule);
    // Rules in the last two rows show what Insert pushes off the end of the table.
    enterRule(*window.readGrid(), 254, "N|Private|String|||||1|0|2|r255|10.0.0.1|None|");
    enterRule(*window.readGrid(), 255, "Y|Public|Int|||||9|0|8|r256|10.0.0.2|None|");

    // Row 1 of the read table is current; the read page has been in front since construction.
    window.readGrid()->setCurrentIndex(read.index(0, kSnmpReadTimeColumn));
    // Insert asks nothing and shows no message.
    window.Btn_InsRowClick();
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(describeRow(read, 0), kBlankReadRow);
    QCOMPARE(describeRow(read, 1), kReadRule);
    // Row 256 took row 255's rule; its own is gone.
    QCOMPARE(describeRow(read, 255), QString("N|Private|String|||||1|0|2|r255|10.0.0.1|None|"));

    // On the last row, Insert blanks it.
    window.readGrid()->setCurrentIndex(read.index(255, kSnmpReadTypeColumn));
    window.Btn_InsRowClick();
    QCOMPARE(describeRow(read, 255), kBlankReadRow);
    // Row 255 had received a blank rule from the first insert and stays blank.
    QCOMPARE(describeRow(read, 254), kBlankReadRow);
    QVERIFY(prompt.messages.isEmpty());
}

void TestSnmpRulesWindow::pasteMessagesInOrder()
{
    TempProject project;
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    GridModel &read = *window.readGrid()->gridModel();
    GridModel &write = *window.writeGrid()->gridModel();
    enterRule(*window.readGrid(), 0, kReadRule);
    enterRule(*window.readGrid(), 1, "Y|Private|String|||||1|0|2|other|10.0.0.1|None|");
    enterRule(*window.writeGrid(), 0, kWriteRule);
    const QString copyFirst = "Error!!! Copy a valid row before Paste it";
    const QString wrongCopy = "Error in the Copy values!!! Copy a valid row before Paste it";
    const QString overwrite = "Row Already used. Do you want to overwrite the values?";

    // A clipboard of the wrong length and a used row, but no copy in this opening: 1302 comes first.
    workspace().rowClipboard = QStringList{"Y", "x"};
    // Row 2 already holds a rule, yet the check that fails first is that this opening has no copy.
    window.readGrid()->setCurrentIndex(read.index(1, 1));
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.texts(), QStringList{copyFirst});

    // A read row copied, pasted on the write page: the write table has no copy.
    window.readGrid()->setCurrentIndex(read.index(0, kSnmpReadMnemonicColumn));
    // Copy fills the shared clipboard with the 14 field texts of row 1. The On CMD box, which
    // describeRow reads as "", is copied as "N".
    window.Btn_CopyRowClick();
    QCOMPARE(workspace().rowClipboard, (QStringList{"Y", "Public", "Int", "Y", "N", "Y", "1000", "10", "0", "16",
                                                    "temp", "192.168.1.125", "Float * 10", "motor"}));
    window.pageControl()->setCurrentIndex(1);
    window.writeGrid()->setCurrentIndex(write.index(3, 1));
    window.Btn_PasteRowClick();
    // The copy was made on the read table, so the write table refuses the paste and its row 4
    // stays blank.
    QCOMPARE(prompt.lastText(), copyFirst);
    QCOMPARE(describeRow(write, 3), kBlankWriteRow);

    // Back on the read page the copy counts, but the clipboard was filled elsewhere since: 1301 before 1300.
    window.pageControl()->setCurrentIndex(0);
    // Seven texts replace the clipboard while the read table's copy is still on record.
    workspace().rowClipboard = QStringList{"Y", "Int", "1", "4", "Name", "Read/Write", ""};
    window.readGrid()->setCurrentIndex(read.index(1, 1));
    window.Btn_PasteRowClick();
    // The refused paste leaves row 2 unchanged.
    QCOMPARE(prompt.lastText(), wrongCopy);
    QCOMPARE(describeRow(read, 1), QString("Y|Private|String|||||1|0|2|other|10.0.0.1|None|"));

    // A good copy onto a used row: asked; No keeps the row, Yes pastes it.
    window.readGrid()->setCurrentIndex(read.index(0, 1));
    window.Btn_CopyRowClick();
    window.readGrid()->setCurrentIndex(read.index(1, 1));
    prompt.answer({false});
    // Row 2 holds a rule, so Paste asks first, and No keeps the row.
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.lastText(), overwrite);
    QCOMPARE(prompt.messages.last().kind, PromptKind::Question);
    QCOMPARE(describeRow(read, 1), QString("Y|Private|String|||||1|0|2|other|10.0.0.1|None|"));
    prompt.answer({true});
    // Yes writes the copied texts into row 2, which now describes as kReadRule.
    window.Btn_PasteRowClick();
    QCOMPARE(describeRow(read, 1), kReadRule);

    // A row of blanks is no used row: pasted without a question.
    read.setText(5, kSnmpReadMnemonicColumn, "   ");
    window.readGrid()->setCurrentIndex(read.index(5, 1));
    const int shown = int(prompt.messages.size());
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.messages.size(), shown);
    QCOMPARE(describeRow(read, 5), kReadRule);
    // All messages so far, in order: the two refusals without a copy, the wrong copy, and the two
    // overwrite questions. The blank row added none.
    QCOMPARE(prompt.texts(), (QStringList{copyFirst, copyFirst, wrongCopy, overwrite, overwrite}));

    // A copy on the write table clears the read table's.
    window.pageControl()->setCurrentIndex(1);
    window.writeGrid()->setCurrentIndex(write.index(0, 1));
    // After this write copy, Paste on the read page gets the no-copy message again.
    window.Btn_CopyRowClick();
    window.pageControl()->setCurrentIndex(0);
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.lastText(), copyFirst);

    // A copy belongs to its opening: after Cancel and a new opening the full clipboard is refused.
    window.readGrid()->setCurrentIndex(read.index(0, 1));
    window.Btn_CopyRowClick();
    // Cancel ends the opening. The clipboard keeps its 14 texts, but the new opening has no copy
    // of its own, so it refuses the paste and leaves row 3 unchanged.
    window.reject();
    QVERIFY(window.FormShow());
    QCOMPARE(workspace().rowClipboard.size(), 14);
    window.readGrid()->setCurrentIndex(read.index(2, 1));
    const int before = int(prompt.messages.size());
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.messages.size(), before + 1);
    QCOMPARE(prompt.lastText(), copyFirst);
    QCOMPARE(describeRow(read, 2), kBlankReadRow);
}

// from and to hold the column in x and the row in y. With the option on, Enter moves to the next
// column, from the last column to column 1 of the next row, and from the last row back to row 1.
// With the option off, the current cell stays put.
void TestSnmpRulesWindow::enterJump_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QPoint>("from"); // column, row
    QTest::addColumn<QPoint>("to");

    QTest::newRow("on: next column") << true << true << QPoint(1, 0) << QPoint(2, 0);
    // Column 4 is the On Change box; Enter stops on it like on any other column.
    QTest::newRow("on: over a box") << true << true << QPoint(3, 7) << QPoint(4, 7);
    QTest::newRow("on: last column to the next row") << true << true << QPoint(14, 4) << QPoint(1, 5);
    QTest::newRow("on: last row back to row 1") << true << true << QPoint(14, 255) << QPoint(1, 0);
    QTest::newRow("on: write last column") << false << true << QPoint(9, 0) << QPoint(1, 1);
    QTest::newRow("on: write last row back to row 1") << false << true << QPoint(9, 255) << QPoint(1, 0);
    QTest::newRow("off: stays") << true << false << QPoint(2, 3) << QPoint(2, 3);
    QTest::newRow("off: write last column stays") << false << false << QPoint(9, 0) << QPoint(9, 0);
}

void TestSnmpRulesWindow::enterJump()
{
    QFETCH(bool, read);
    QFETCH(bool, option);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    TempProject project;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    window.pageControl()->setCurrentIndex(read ? 0 : 1);
    ColumnGrid &grid = read ? *window.readGrid() : *window.writeGrid();
    QVERIFY(showActive(window));
    // The option is set after FormShow, so the grid reads it when the key arrives.
    workspace().enableJumpFieldTables = option;
    // Spying on the window counts the Enter keys the grid passed on.
    EnterSpy spy(&window);
    grid.setFocus();
    grid.setCurrentIndex(grid.gridModel()->index(from.y(), from.x()));
    const QList<GridRow> before = grid.gridModel()->allRows();

    // QTest::keyClick sends the press and release straight to the grid.
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(grid.currentIndex(), grid.gridModel()->index(to.y(), to.x()));
    // Enter opens no editor.
    QVERIFY(!grid.indexWidget(grid.currentIndex()));
    // Enter moves the current cell only; no cell's text changes.
    QVERIFY(grid.gridModel()->allRows() == before);
    // With the option on the grid keeps the key; without it the key goes on to the window.
    QCOMPARE(spy.count, option ? 0 : 1);
    // The keypad Enter, sent with KeypadModifier, is handled the same way as Return.
    QTest::keyClick(&grid, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(spy.count, option ? 0 : 2);
}

// With the option on, Enter in an open editor commits the text and moves on to the next column:
// Description to IP Address, Community Name to Type. With the option off, the current cell stays.
void TestSnmpRulesWindow::enterInAnOpenEditor_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("nextColumn");

    QTest::newRow("on: description") << true << int(kSnmpReadDescriptionColumn) << "pump1"
                                     << int(kSnmpReadIpAddressColumn);
    QTest::newRow("on: community name list")
        << true << int(kSnmpReadCommunityColumn) << "plant7" << int(kSnmpReadTypeColumn);
    QTest::newRow("off: description") << false << int(kSnmpReadDescriptionColumn) << "pump1"
                                      << int(kSnmpReadDescriptionColumn);
    QTest::newRow("off: community name list")
        << false << int(kSnmpReadCommunityColumn) << "plant7" << int(kSnmpReadCommunityColumn);
}

void TestSnmpRulesWindow::enterInAnOpenEditor()
{
    QFETCH(bool, option);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, nextColumn);

    TempProject project;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    ColumnGrid &grid = *window.readGrid();
    QVERIFY(showActive(window));
    workspace().enableJumpFieldTables = option;
    EnterSpy spy(&window);
    // The expected rows are the current ones with only row 4's edited cell replaced.
    QList<GridRow> expected = grid.gridModel()->allRows();
    expected[3][column].text = typed;

    clickCell(grid, 3, column);
    // edit() opens the cell's editor, which takes the focus away from the grid.
    grid.edit(grid.gridModel()->index(3, column));
    QVERIFY(QApplication::focusWidget() != &grid);
    // The keys go to whatever widget has the focus, which is the open editor.
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Closing the editor hands the focus back to the grid only after the event loop runs, so
    // QTRY_COMPARE waits for it.
    QTRY_COMPARE(QApplication::focusWidget(), &grid);

    QCOMPARE(grid.gridModel()->text(3, column), typed);
    QVERIFY(grid.gridModel()->allRows() == expected);
    QCOMPARE(grid.currentIndex(), grid.gridModel()->index(3, nextColumn));
    // No editor is left open on the edited cell.
    QVERIFY(!grid.indexWidget(grid.gridModel()->index(3, column)));
    // With the option on, no Enter reaches the window.
    if (option)
        QCOMPARE(spy.count, 0);
}

// onBorder double-clicks the column's last pixel instead of its middle. Each content makes sizing
// to content change the width: a long note widens Mnemonic, "m" narrows the 500-wide write
// Mnemonic, and 19 digits widen Time.
void TestSnmpRulesWindow::headerDoubleClick_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("option");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("onBorder"); // on the column's right border instead of its middle
    QTest::addColumn<int>("change");    // +1 wider, -1 narrower, 0 unchanged

    const QString longText = "a note much longer than the column is wide, to be read in one piece";
    const int readMnemonic = kSnmpReadMnemonicColumn;
    const int readTime = kSnmpReadTimeColumn;
    const int writeMnemonic = kSnmpWriteMnemonicColumn;
    QTest::newRow("on: read mnemonic widens") << true << true << readMnemonic << longText << false << 1;
    QTest::newRow("off: read mnemonic stays") << true << false << readMnemonic << longText << false << 0;
    QTest::newRow("on: write mnemonic narrows") << false << true << writeMnemonic << "m" << false << -1;
    QTest::newRow("off: write mnemonic stays") << false << false << writeMnemonic << "m" << false << 0;
    QTest::newRow("on: border of time") << true << true << readTime << "1000000000000000000" << true << 1;
    QTest::newRow("off: border of time") << true << false << readTime << "1000000000000000000" << true << 0;
}

void TestSnmpRulesWindow::headerDoubleClick()
{
    QFETCH(bool, read);
    QFETCH(bool, option);
    QFETCH(int, column);
    QFETCH(QString, content);
    QFETCH(bool, onBorder);
    QFETCH(int, change);

    TempProject project;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    window.pageControl()->setCurrentIndex(read ? 0 : 1);
    ColumnGrid &grid = read ? *window.readGrid() : *window.writeGrid();
    // The content goes into row 1 before the window is shown.
    grid.gridModel()->setText(0, column, content);
    QVERIFY(showActive(window));
    // The option is read when the double click arrives.
    workspace().doubleClickAutoSize = option;
    QHeaderView *header = grid.horizontalHeader();
    // The column is scrolled into view so that its header position lies inside the header
    // viewport.
    grid.scrollTo(grid.gridModel()->index(0, column));
    const int before = header->sectionSize(column);

    // The click lands at the column's middle or at its last pixel. For the 500-wide write
    // Mnemonic, the middle is 250 pixels from its left edge; for the 65-wide Time column, the
    // border pixel is 64 from it.
    const int x = header->sectionViewportPosition(column) + (onBorder ? before - 1 : before / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    const int after = header->sectionSize(column);
    // Only the direction of the change is compared, not a width in pixels.
    QCOMPARE(after > before ? 1 : after < before ? -1 : 0, change);
    // The other columns keep their widths.
    QCOMPARE(header->sectionSize(1), 50);
}

// Each row types into row 2 of the read table; Description keeps the first 15 of the 18 typed
// letters, its typing limit.
void TestSnmpRulesWindow::typingChangesOnlyTheClickedCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("time") << int(kSnmpReadTimeColumn) << "2500"
                          << "2500";
    QTest::newRow("size") << int(kSnmpReadNumBitsColumn) << "12"
                          << "12";
    QTest::newRow("description stops at 15 characters") << int(kSnmpReadDescriptionColumn) << "abcdefghijklmnopqr"
                                                        << "abcdefghijklmno";
    QTest::newRow("ip address") << int(kSnmpReadIpAddressColumn) << "10.1.2.3"
                                << "10.1.2.3";
    QTest::newRow("mnemonic with blanks") << int(kSnmpReadMnemonicColumn) << "oil temp 2"
                                          << "oil temp 2";
}

void TestSnmpRulesWindow::typingChangesOnlyTheClickedCell()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    TempProject project;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    enterRule(*window.readGrid(), 0, kReadRule);
    enterRule(*window.readGrid(), 1, "Y|Private|String|||||1|0|2|other|10.0.0.1|None|");
    enterRule(*window.writeGrid(), 1, kWriteRule);
    QVERIFY(showActive(window));
    ColumnGrid &grid = *window.readGrid();
    // Only row 2's clicked cell may change in the read table, and nothing may change in the write
    // table.
    QList<GridRow> expectedRows = grid.gridModel()->allRows();
    expectedRows[1][column].text = expected;
    const QList<GridRow> writeRows = window.writeGrid()->gridModel()->allRows();

    // The user clicks the cell and types; the first key opens the cell's edit, Enter closes it.
    clickCell(grid, 1, column);
    QCOMPARE(grid.currentIndex(), grid.gridModel()->index(1, column));
    // Each character goes to the widget that has the focus at that moment: the first to the grid,
    // which opens the editor, and the rest to the editor.
    for (const QChar ch : typed)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), &grid);

    QCOMPARE(grid.gridModel()->text(1, column), expected);
    QVERIFY(grid.gridModel()->allRows() == expectedRows);
    QVERIFY(window.writeGrid()->gridModel()->allRows() == writeRows);
}

void TestSnmpRulesWindow::confirmedRulesComeBackAndCompile()
{
    TempProject project;
    RecordingPrompt prompt;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    // Row 2 is disabled, and row 3 has a Community Name outside the list and a Type in small
    // letters; the write rules include "INT" in capitals.
    const QStringList readRules{
        kReadRule,
        "N|Public|Int|||||20|0|8|ghost|10.0.0.9|None|disabled",
        "Y|plant7|string||Y||500|30|0|8|label2|10.0.0.1|Float / 100|",
    };
    const QStringList writeRules{kWriteRule, "Y|Public|INT|40|2|3|flags|Float|w"};
    for (int r = 0; r < readRules.size(); ++r)
        enterRule(*window.readGrid(), r, readRules.at(r));
    for (int r = 0; r < writeRules.size(); ++r)
        enterRule(*window.writeGrid(), r, writeRules.at(r));
    // A real button click, so OK runs through the button's signal; no message appears.
    window.findChild<QPushButton *>("Btn_OK")->click();
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(window.result(), int(QDialog::Accepted));

    // Edits left with Cancel are not saved; the next opening shows the confirmed rules, numbered, with blank
    // rules below.
    const QByteArray saved = project.read("SNMP_Trap.xml");
    // The result is reset so that the Rejected check after Cancel cannot be a value left over from
    // the Accepted above.
    window.setResult(0);
    QVERIFY(window.FormShow());
    // An edit made in the second opening, to be thrown away by Cancel.
    enterRule(*window.readGrid(), 1, "Y|Private|Int|Y||||1|0|1|cancelled|10.0.0.3|None|");
    window.findChild<QPushButton *>("Btn_Cancel")->click();
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QCOMPARE(project.read("SNMP_Trap.xml"), saved);
    QVERIFY(window.FormShow());
    const GridModel &read = *window.readGrid()->gridModel();
    const GridModel &write = *window.writeGrid()->gridModel();
    // Rules come back with their texts as typed, including "string" and "INT".
    for (int r = 0; r < readRules.size(); ++r)
        QCOMPARE(describeRow(read, r), readRules.at(r));
    QCOMPARE(describeRow(read, 3), kBlankReadRow);
    for (int r = 0; r < writeRules.size(); ++r)
        QCOMPARE(describeRow(write, r), writeRules.at(r));
    QCOMPARE(describeRow(write, 2), kBlankWriteRow);
    // Loading numbers the rows from the rules, so the disabled row 2 gets an empty number.
    QCOMPARE(numbers(read, 4), QString("1,,2,3"));
    QCOMPARE(numbers(write, 3), QString("1,2,3"));

    // The image builder compiles exactly the enabled rules.
    const FileResult built = Build_Images();
    QVERIFY2(built.ok, qPrintable(built.error));
    const QStringList dump = dumpImage(imageBuilder().dataArea()).text.split(QLatin1Char('\n'));
    // Only enabled rules count: the disabled read rule is absent and each table reports 2 entries.
    // The String rule with Num Bits/Bytes 8 shows 64 bits, and "string" and "INT" compile as
    // string and integer.
    const QStringList expectedRules{
        "SNMP read table at 0x98000: 2 entries in use",
        "  Rule 1 at 0x98000: description \"temp\", community \"Public\", integer, position 10, start bit 0, size 16 "
        "bits, conversion Float * 10, traps on change + on timer, period 1000 ms, destination 192.168.1.125",
        "  Rule 2 at 0x98030: description \"label2\", community \"plant7\", string, position 30, start bit 0, size 64 "
        "bits, conversion Float / 100, traps on command, period 500 ms, destination 10.0.0.1",
        "SNMP write table at 0x9B000: 2 entries in use",
        "  Rule 1 at 0x9B000: description \"label\", community \"Private\", string, position 3, start bit 0, size 32 "
        "bits, conversion None",
        "  Rule 2 at 0x9B030: description \"flags\", community \"Public\", integer, position 40, start bit 2, size 3 "
        "bits, conversion Float",
    };
    // The table line must be found after the first dump line, and the expected lines must follow
    // it in this order with nothing in between.
    const int first = int(dump.indexOf(expectedRules.first()));
    QVERIFY2(first > 0, qPrintable(dump.join('\n')));
    QCOMPARE(dump.mid(first, expectedRules.size()), expectedRules);

    // The MIB lists them: the read objects, the write objects and a notification per enabled read rule.
    SnmpMibObjects objects;
    QVERIFY(Read_SNMP_Objects(workspace().snmpTrapPath, &objects).ok);
    const QByteArray mib = mibFileText(objects);
    // Read rules are numbered under bufferinval and write rules under bufferoutval, from 1 in
    // table order; every line ends with CRLF.
    for (const char *line : {
             "temp OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp\" ::= "
             "{ bufferinval 1 }\r\n",
             "label2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"label2\" ::= "
             "{ bufferinval 2 }\r\n",
             "label OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"label\" ::= "
             "{ bufferoutval 1 }\r\n",
             "flags OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION \"flags\" ::= "
             "{ bufferoutval 2 }\r\n",
             "trapval2 NOTIFICATION-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION "
             "\"label2\" ::= { trapsval 2 }\r\n",
         })
        QVERIFY2(mib.contains(line), line);
    // The disabled rule's description appears nowhere, and with two enabled read rules there is no
    // third notification.
    QVERIFY(!mib.contains("ghost"));
    QVERIFY(!mib.contains("trapval3"));
}

void TestSnmpRulesWindow::screenshots()
{
    TempProject project;
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    enterRule(*window.readGrid(), 0, kReadRule);
    enterRule(*window.readGrid(), 1, "N|Public|Int|||||20|0|8|ghost|10.0.0.9|None|disabled");
    enterRule(*window.readGrid(), 2, "Y|plant7|String||Y||500|30|0|8|label2|10.0.0.1|Float / 100|");
    enterRule(*window.writeGrid(), 0, kWriteRule);
    enterRule(*window.writeGrid(), 1, "Y|Public|Int|40|2|3|flags|Float|set point of pump 2");
    window.show();
    // An exposed window is enough here; the screenshots need no active window.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int page = 0; page < 2; ++page) {
        window.pageControl()->setCurrentIndex(page);
        // Each page is saved as a PNG beside the test executable.
        const QString file = QCoreApplication::applicationDirPath() +
                             (page == 0 ? "/snmp_rules_window_read.png" : "/snmp_rules_window_write.png");
        // grab renders the whole window with the chosen page in front.
        QVERIFY(window.grab().save(file));
    }
}

// QTEST_MAIN builds the application and runs every private slot in declaration order. The class is
// declared in this file, so its moc output is included below.
QTEST_MAIN(TestSnmpRulesWindow)
#include "tst_snmp_rules_window.moc"
