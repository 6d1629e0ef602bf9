/*
 * Exercises the OPC UA variables dialog, TFOPC_UA_Server_Access, from the user's side: its layout
 * and captions, opening with FormShow, OK, which checks the positions and then saves, and Cancel,
 * which asks before discarding. Further tests cover the length rule on a type choice, mouse and
 * keyboard editing, the Delete, Insert, Copy and Paste row buttons with undo, pasted blocks of
 * text and resizing. Each test uses a TempProject, so workspace() paths point into a temporary
 * folder, and a RecordingPrompt, which collects the messages and answers the questions from a
 * script. typeRow fills rows through the model's edit interface and then calls ASGComboChange, so
 * the length rule runs just as it does after a choice in the Type list.
 */
#include "OpcUaRows.h"
#include "common/ColumnGrid.h"
#include "common/GridDelegates.h"
#include "common/GridModel.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "opcua/OpcUaVariables.h"
#include "opcua/OpcUaWindow.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>

namespace {

// Types into a row the way the user does: through the model's edit interface, the Type by choice; an
// empty text leaves its cell alone.
void typeRow(TFOPC_UA_Server_Access &window, int row, const QStringList &cells)
{
    // The box is set through CheckStateRole, the role a click on the check box uses, so the
    // model's edit handling runs.
    GridModel *model = window.gridModel();
    model->setData(model->index(row, kOpcUaEnableColumn), cells.at(0) == "Y" ? Qt::Checked : Qt::Unchecked,
                   Qt::CheckStateRole);
    const QModelIndex type = model->index(row, kOpcUaTypeColumn);
    // The text is written first; ASGComboChange then receives the same text, so the rule acts on a
    // Type cell that already holds it.
    model->setData(type, cells.at(1));
    window.ASGComboChange(type, cells.at(1));
    // Leaving Length empty keeps the length the rule gave, such as 4 after Int32. An empty R/W
    // cell keeps the Read/Write the rule filled in.
    for (int column = kOpcUaPositionColumn; column < kOpcUaColumnCount; ++column) {
        if (!cells.at(column - 1).isEmpty())
            model->setData(model->index(row, column), cells.at(column - 1));
    }
}

} // namespace

class TestOpcUaWindow : public QObject
{
    Q_OBJECT

private slots:
    void createdLayout();
    void setLangFollowsTheStringTable();
    void opensBlankWithoutFile();
    void unreadableFileKeepsWindowClosed();
    void confirmedVariablesComeBackCancelDiscards();
    void checkFailureKeepsWindowOpen();
    void failedSaveKeepsWindowOpen();
    void typeChoiceAppliesLengthRule();
    void typingChangesOnlyTheClickedCell_data();
    void typingChangesOnlyTheClickedCell();
    void deleteAndInsertButtons();
    void copyPasteButtons();
    void tableOptionsLeaveThisGridAlone();
    void insertRowThenOk_data();
    void insertRowThenOk();
    void refusedOkShowsTheCell();
    void pastedBlockFollowsTheLengthRule();
    void undoRowButtons();
    void keyboardAloneFillsAndSaves();
    void screenshot();
};

void TestOpcUaWindow::createdLayout()
{
    TempProgramFolder folder;
    TFOPC_UA_Server_Access window;
    // The dialog's starting size and its texts come from its constructor; FormShow has not run
    // yet.
    QCOMPARE(window.size(), QSize(1200, 337));
    QCOMPARE(window.windowTitle(), QString("Definition of OPC UA Server Variables"));
    QCOMPARE(window.findChild<QLabel *>("L_SW_Code")->text(), QString("SWQ3210"));
    QCOMPARE(window.findChild<QLabel *>("L_SW_Desc")->text(), QString("Definition of OPC UA Server Variables"));

    verifyRowButtons(window);

    auto *grid = window.findChild<QTableView *>("ASG");
    QVERIFY(grid);
    QVERIFY(!grid->accessibleName().isEmpty());
    // The tester checks the view's model for the rest of this test and reports any breach through
    // QtTest.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(grid->model()->rowCount(), 250);
    QCOMPARE(grid->model()->columnCount(), 8);
    const QStringList headers{"N", "Enable", "Type", "Position", "Length", "Name", "R/W", "Mnemonic"};
    const QList<int> widths{40, 50, 120, 100, 100, 280, 100, 280};
    const QList<QColor> colours{QColor(240, 240, 240), QColor(255, 216, 176), QColor(224, 250, 254),
                                QColor(168, 255, 168), QColor(168, 255, 168), QColor(252, 214, 244),
                                QColor(252, 214, 244), QColor(255, 255, 255)};
    // Colours are read from the last row, 249, so they apply to every row, not only to those near
    // the top.
    for (int column = 0; column < 8; ++column) {
        QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), headers.at(column));
        QCOMPARE(grid->horizontalHeader()->sectionSize(column), widths.at(column));
        QCOMPARE(grid->model()->index(249, column).data(Qt::BackgroundRole).value<QColor>(), colours.at(column));
    }
    QCOMPARE(grid->horizontalHeader()->height(), 22);

    // Editors: a check box in column 1, drop-down lists with their items in Type and R/W, text elsewhere.
    QVERIFY(qobject_cast<GridCheckBoxDelegate *>(grid->itemDelegateForColumn(kOpcUaEnableColumn)));
    auto *types = qobject_cast<GridComboBoxDelegate *>(grid->itemDelegateForColumn(kOpcUaTypeColumn));
    auto *access = qobject_cast<GridComboBoxDelegate *>(grid->itemDelegateForColumn(kOpcUaReadWriteColumn));
    QVERIFY(types && access);
    QCOMPARE(types->items(), (QStringList{"Boolean", "Signed Byte", "Byte", "Int16", "UInt16", "Int32", "UInt32",
                                          "Int64", "UInt64", "Float", "Double", "String", "ByteString"}));
    QCOMPARE(access->items(), (QStringList{"Read Only", "Read/Write"}));
    // The Number, Position, Length, Name and Mnemonic columns have no delegate of their own and
    // use the view's default text editor.
    for (int column : {0, 3, 4, 5, 7})
        QVERIFY(!grid->itemDelegateForColumn(column));
}

void TestOpcUaWindow::setLangFollowsTheStringTable()
{
    TempProgramFolder folder;
    TFOPC_UA_Server_Access window;
    // Only STR1400, STR1404, STR1410 and STR1429 are replaced; captions without a translated text
    // keep their English words.
    stringTable().applyLanguageText("STR1400 = Variabili OPC UA\nSTR1404 = Cancella Riga\nSTR1410 = Cancella la "
                                    "riga\nSTR1429 = L/S\n");
    // The captions change only when Set_Lang runs; loading the table alone does not relabel an
    // open window.
    window.Set_Lang();
    QCOMPARE(window.windowTitle(), QString("Variabili OPC UA"));
    // The mnemonics follow the translated captions: C is Cancel's, so Delete Row takes the R of Riga.
    QCOMPARE(window.findChild<QPushButton *>("Btn_DelRow")->text(), QString("Cancella &Riga"));
    QCOMPARE(window.findChild<QPushButton *>("Btn_DelRow")->toolTip(), QString("Cancella la riga"));
    // Copy Row has no translated text here, so it keeps its English caption and its "p" mnemonic.
    QCOMPARE(window.findChild<QPushButton *>("Btn_CopyRow")->text(), QString("Co&py Row"));
    QCOMPARE(window.gridModel()->headerData(kOpcUaReadWriteColumn, Qt::Horizontal).toString(), QString("L/S"));
}

void TestOpcUaWindow::opensBlankWithoutFile()
{
    TempProject project;
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    // With no file in the project, FormShow still succeeds and shows no message.
    QVERIFY(window.FormShow());
    QVERIFY(prompt.messages.isEmpty());
    const GridModel &grid = *window.gridModel();
    // The first, second, a middle and the last row all show their 1-based number and a blank
    // ticked row.
    for (int row : {0, 1, 124, 249}) {
        QCOMPARE(grid.text(row, kOpcUaNumberColumn), QString::number(row + 1));
        QCOMPARE(describeRow(grid, row), QString("Y||||||"));
    }
    QCOMPARE(window.currentRow(), 0);
}

void TestOpcUaWindow::unreadableFileKeepsWindowClosed()
{
    TempProject project;
    RecordingPrompt prompt;
    const QString path = workspace().opcUaServerPath;
    const QByteArray broken = "<OPC_UA_Server><OPC_UA_Server_Variables>\n<row Type=\"Byte\"\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(broken);
    file.close();

    TFOPC_UA_Server_Access window;
    QVERIFY(!window.FormShow());
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.at(0).kind, PromptKind::Error);
    // The message names the file in the platform's own separators, as QDir::toNativeSeparators
    // gives them.
    QVERIFY2(prompt.lastText().contains(QDir::toNativeSeparators(path)) && prompt.lastText().contains("line 3"),
             qPrintable(prompt.lastText()));
    // A failed opening leaves the broken file exactly as it was.
    QCOMPARE(readFileBytes(path), broken);
}

void TestOpcUaWindow::confirmedVariablesComeBackCancelDiscards()
{
    TempProject project;
    RecordingPrompt prompt;
    const QString path = workspace().opcUaServerPath;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    typeRow(window, 0, {"Y", "Int32", "0", "", "Speed", "Read Only", "motor speed"});
    typeRow(window, 1, {"N", "String", "4", "24", "Label", "", ""});
    // OK is called directly; the saved bytes below show that the rule filled Int32's length of 4
    // and gave the String row Read/Write.
    window.Btn_OKClick();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(readFileBytes(path),
             QByteArray("<OPC_UA_Server><OPC_UA_Server_Variables>"
                        "<row Enable=\"Y\" Type=\"Int32\" Position=\"0\" Length=\"4\" Name=\"Speed\" "
                        "ReadWrite=\"Read Only\" Mnemonic=\"motor speed\"/>"
                        "<row Enable=\"N\" Type=\"String\" Position=\"4\" Length=\"24\" Name=\"Label\" "
                        "ReadWrite=\"Read/Write\" Mnemonic=\"\"/>"
                        "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->"));

    // Edits left with Cancel are gone at the next opening.
    window.setResult(0);
    QVERIFY(window.FormShow());
    typeRow(window, 0, {"N", "Byte", "9", "1", "Changed", "Read/Write", "x"});
    typeRow(window, 2, {"Y", "Float", "8", "4", "Extra", "", ""});
    // A yes answers the discard question that Cancel asks about the unsaved edits.
    prompt.answer({true});
    window.findChild<QPushButton *>("Btn_Cancel")->click();
    QCOMPARE(prompt.texts(), QStringList{"The changes have not been saved. Discard them?"});
    QCOMPARE(prompt.unansweredQuestions, 0);
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QVERIFY(window.FormShow());
    // Row 0's Length is read-only again, since Int32 is a known type; the String length of 24
    // stays editable.
    QCOMPARE(describeRow(*window.gridModel(), 0), QString("Y|Int32|0|4!|Speed|Read Only|motor speed"));
    QCOMPARE(describeRow(*window.gridModel(), 1), QString("N|String|4|24|Label|Read/Write|"));
    // The read-only Length of the cancelled Float stays: an opening keeps the read-only states.
    QCOMPARE(describeRow(*window.gridModel(), 2), QString("Y|||!|||"));
}

void TestOpcUaWindow::checkFailureKeepsWindowOpen()
{
    TempProject project;
    RecordingPrompt prompt;
    const QString path = workspace().opcUaServerPath;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    typeRow(window, 0, {"Y", "Byte", "1999", "", "a", "", ""});
    typeRow(window, 2, {"Y", "Byte", "2000", "", "b", "", ""});
    window.Btn_OKClick();
    // Row 3 holds position 2000, which is out of range. Row 1's 1999 passes, and row 2, having no
    // type, is skipped.
    QCOMPARE(prompt.texts(), QStringList{"Error row 3!! Position Must be Between 0 and 2000"});
    QCOMPARE(prompt.messages.at(0).kind, PromptKind::Error);
    QCOMPARE(window.result(), 0);
    QVERIFY(!QFile::exists(path));
    // The refused OK moves the current cell to the failing position, so the user can correct it at
    // once.
    QCOMPARE(window.grid()->currentIndex(), window.gridModel()->index(2, kOpcUaPositionColumn));
}

void TestOpcUaWindow::failedSaveKeepsWindowOpen()
{
    TempProject project;
    RecordingPrompt prompt;
    const QString path = workspace().opcUaServerPath;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    typeRow(window, 0, {"Y", "Byte", "1", "", "a", "", ""});
    // A folder where the file should be: the save cannot replace it.
    QVERIFY(QDir().mkpath(path));
    window.Btn_OKClick();
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.at(0).kind, PromptKind::Error);
    QVERIFY2(prompt.lastText().contains("OPC_UA_Server.xml"), qPrintable(prompt.lastText()));
    QCOMPARE(window.result(), 0);
    // The folder is still there and the grid keeps its rows, so nothing the user typed is lost.
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(describeRow(*window.gridModel(), 0), QString("Y|Byte|1|1!|a|Read/Write|"));
}

void TestOpcUaWindow::typeChoiceAppliesLengthRule()
{
    TempProject project;
    TFOPC_UA_Server_Access window;
    // The window must be shown so that the view can open a real editor in the cell.
    window.show();
    QVERIFY(window.FormShow());
    QTableView *grid = window.grid();
    const QModelIndex type = window.gridModel()->index(4, kOpcUaTypeColumn);

    // The user picks from the cell's own drop-down list, as the view opens it.
    auto choose = [&](const QString &name) {
        grid->setCurrentIndex(type);
        grid->edit(type);
        // The editor is a QComboBox in the view's viewport, the one the Type delegate creates for
        // the cell.
        auto *combo = grid->viewport()->findChild<QComboBox *>();
        QVERIFY(combo);
        combo->setCurrentIndex(combo->findText(name));
        // setCurrentIndex alone does not emit activated, the signal a user's choice sends, so it
        // is emitted here by hand.
        emit combo->activated(combo->currentIndex());
        // The closed editor is only deleted later; deleting it now makes the next findChild return
        // the new editor and not the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    choose("Int32");
    QCOMPARE(describeRow(*window.gridModel(), 4), QString("Y|Int32||4!||Read/Write|"));
    // The R/W cell is set by hand to show that String keeps an R/W value that is already there.
    window.gridModel()->setText(4, kOpcUaReadWriteColumn, "Read Only");
    choose("String");
    QCOMPARE(describeRow(*window.gridModel(), 4), QString("Y|String||10||Read Only|"));
    // A typed 32 in the now editable Length is replaced by 10 when String is chosen again: the
    // rule runs even when the same item is picked once more.
    window.gridModel()->setData(window.gridModel()->index(4, kOpcUaLengthColumn), "32");
    choose("String");
    QCOMPARE(describeRow(*window.gridModel(), 4), QString("Y|String||10||Read Only|"));
}

void TestOpcUaWindow::typingChangesOnlyTheClickedCell_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("refusedFirst"); // OK first, refused for row 4's position, which it selects
    QTest::addColumn<bool>("atOnce");       // every key at once to the widget that had the focus at the click
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    const int name = kOpcUaNameColumn;
    const int position = kOpcUaPositionColumn;
    const int length = kOpcUaLengthColumn;
    QTest::newRow("name replaced") << 1 << name << false << false << "Pressure"
                                   << "Pressure";
    QTest::newRow("name replaced, at once") << 1 << name << false << true << "Pressure"
                                            << "Pressure";
    QTest::newRow("position after a refused OK") << 3 << position << true << false << "1999"
                                                 << "1999";
    QTest::newRow("position after a refused OK, at once") << 3 << position << true << true << "1999"
                                                          << "1999";
    QTest::newRow("string length, at once") << 2 << length << false << true << "32"
                                            << "32";
    // Row 0 is Int32, so its Length is the read-only 4 and typed digits are refused.
    QTest::newRow("read-only length refuses typing") << 0 << length << false << false << "77"
                                                     << "4";
    QTest::newRow("read-only length refuses typing, at once") << 0 << length << false << true << "25"
                                                              << "4";
    QTest::newRow("mnemonic with blanks, at once") << 0 << int(kOpcUaMnemonicColumn) << false << true << "oil temp 2"
                                                   << "oil temp 2";
}

void TestOpcUaWindow::typingChangesOnlyTheClickedCell()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, refusedFirst);
    QFETCH(bool, atOnce);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    TempProject project;
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    // Positions and lengths that begin with the typed digits, where a type-ahead search would land.
    typeRow(window, 0, {"Y", "Int32", "9", "", "Speed", "Read Only", "motor speed"});
    typeRow(window, 1, {"Y", "Float", "19", "", "Temperature", "", ""});
    typeRow(window, 2, {"N", "String", "8", "24", "Label", "", ""});
    typeRow(window, 3, {"Y", "Byte", "2000", "", "Alarm", "", ""});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    GridModel &grid = *window.gridModel();
    QTableView *view = window.grid();
    const QModelIndex cell = grid.index(row, column);
    // Row 4's position 2000 makes OK fail, and OK selects that cell; only row 3's position case
    // uses this path, so the cell is the one clicked next.
    if (refusedFirst) {
        window.Btn_OKClick();
        QCOMPARE(prompt.texts(), QStringList{"Error row 4!! Position Must be Between 0 and 2000"});
        QCOMPARE(view->currentIndex(), cell);
    }
    // A copy of every row with only the clicked cell changed. The comparison at the end checks all
    // 250 rows, not only the first four.
    QList<GridRow> expectedRows = grid.allRows();
    expectedRows[row][column].text = expected;
    QStringList before;
    for (int r = 0; r < 4; ++r)
        before << describeRow(grid, r);

    // The user clicks the cell and types; the first key opens the cell's edit, Enter closes it.
    view->scrollTo(cell);
    // The click goes to the centre of the cell after it was scrolled into view, just as a user
    // clicks.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
    QCOMPARE(view->currentIndex(), cell);
    if (atOnce) {
        QTest::keyClicks(QApplication::focusWidget(), typed);
    } else {
        // Each key goes to whatever widget has the focus at that moment, which after the first key
        // is the open editor.
        for (const QChar ch : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    }
    // Return commits the edit; the focus then goes back to the view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The edit hands its text over and closes on the next turn of the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), view);
    // Long enough for a delayed edit of the clicked, selected cell to open, had the click started one.
    if (refusedFirst)
        QTest::qWait(QApplication::doubleClickInterval() + 50);

    QCOMPARE(view->currentIndex(), cell);
    QCOMPARE(grid.text(row, column), expected);
    for (int r = 0; r < 4; ++r) {
        if (r != row)
            QCOMPARE(describeRow(grid, r), before.at(r));
    }
    QVERIFY(grid.allRows() == expectedRows);
}

void TestOpcUaWindow::deleteAndInsertButtons()
{
    TempProject project;
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    for (int r = 0; r < 10; ++r)
        typeRow(window, r,
                {"Y", r == 5 ? "String" : "Byte", QString::number(r), "", QString("v%1").arg(r + 1), "", ""});
    GridModel &grid = *window.gridModel();
    // The current cell is in row index 4, so the question names row number 5.
    window.grid()->setCurrentIndex(grid.index(4, kOpcUaNameColumn));

    // A no leaves every row in place.
    prompt.answer({false});
    window.Btn_DelRowClick();
    QCOMPARE(prompt.lastText(), QString("Are you sure to delete the Row number 5"));
    QCOMPARE(prompt.messages.last().kind, PromptKind::Question);
    QCOMPARE(grid.text(4, kOpcUaNameColumn), QString("v5"));

    // Rows below the deleted one move up one place. The new last row is blank with its Enable,
    // Type and Length cells read-only, and its number stays 250.
    prompt.answer({true});
    window.Btn_DelRowClick();
    QCOMPARE(describeRow(grid, 3), QString("Y|Byte|3|1!|v4|Read/Write|"));
    QCOMPARE(describeRow(grid, 4), QString("Y|String|5|10|v6|Read/Write|"));
    QCOMPARE(describeRow(grid, 8), QString("Y|Byte|9|1!|v10|Read/Write|"));
    QCOMPARE(describeRow(grid, 9), QString("Y||||||"));
    QCOMPARE(describeRow(grid, 249), QString("Y|||!|||"));
    QVERIFY(grid.isReadOnly(249, kOpcUaTypeColumn) && grid.isReadOnly(249, kOpcUaEnableColumn));
    QCOMPARE(grid.text(249, kOpcUaNumberColumn), QString("250"));

    // Insert at row 3: rows 3 on move down, row 3 is blank, ticked and editable.
    grid.setText(249, kOpcUaNameColumn, "lost");
    window.grid()->setCurrentIndex(grid.index(2, kOpcUaTypeColumn));
    // The number of messages before Insert is kept so the next check can show that Insert asks
    // nothing.
    const int questions = prompt.messages.size();
    window.Btn_InsRowClick();
    QCOMPARE(prompt.messages.size(), questions);
    QCOMPARE(describeRow(grid, 2), QString("Y||||||"));
    for (int column = 1; column < kOpcUaColumnCount; ++column)
        QVERIFY(!grid.isReadOnly(2, column));
    QCOMPARE(describeRow(grid, 3), QString("Y|Byte|2|1!|v3|Read/Write|"));
    QCOMPARE(describeRow(grid, 5), QString("Y|String|5|10|v6|Read/Write|"));
    // The last row is now the blank row that sat at index 248, so "lost" is gone.
    QCOMPARE(describeRow(grid, 249), QString("Y||||||"));
    // The read-only last row left by the delete is pushed out; row 249's editable cells took its place.
    QVERIFY(!grid.isReadOnly(249, kOpcUaTypeColumn));
}

void TestOpcUaWindow::copyPasteButtons()
{
    TempProject project;
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    GridModel &grid = *window.gridModel();
    typeRow(window, 0, {"N", "String", "10", "24", "text", "Read Only", "m"});
    typeRow(window, 1, {"Y", "Byte", "40", "", "b", "", ""});

    // Paste before any copy in this opening.
    window.grid()->setCurrentIndex(grid.index(1, 1));
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.texts(), QStringList{"Error!!! Copy a valid row before Paste it"});

    window.grid()->setCurrentIndex(grid.index(0, 5));
    window.Btn_CopyRowClick();
    // The copied row lives in workspace().rowClipboard as seven texts, without the Number cell.
    QCOMPARE(workspace().rowClipboard, (QStringList{"N", "String", "10", "24", "text", "Read Only", "m"}));

    // Onto the used Byte row: asked, then the string's length stays and is editable.
    prompt.answer({true});
    window.grid()->setCurrentIndex(grid.index(1, 3));
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.lastText(), QString("Row Already used. Do you want to overwrite the values?"));
    // The String length of 24 is pasted and stays editable, although the target row held a
    // read-only Byte length.
    QCOMPARE(describeRow(grid, 1), QString("N|String|10|24|text|Read Only|m"));

    // Onto an empty row: no question.
    const int shown = prompt.messages.size();
    window.grid()->setCurrentIndex(grid.index(7, 1));
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.messages.size(), shown);
    QCOMPARE(describeRow(grid, 7), QString("N|String|10|24|text|Read Only|m"));

    // Cancel, reopen: the clipboard is still full, but the copy belonged to the last opening.
    window.reject();
    QVERIFY(window.FormShow());
    window.grid()->setCurrentIndex(grid.index(3, 1));
    window.Btn_PasteRowClick();
    // The row clipboard is still full, but a copy counts only in the opening where it was made.
    QCOMPARE(prompt.lastText(), QString("Error!!! Copy a valid row before Paste it"));
    // A refused paste changes nothing: the empty row keeps its empty R/W cell.
    QCOMPARE(describeRow(grid, 3), QString("Y||||||"));
}

void TestOpcUaWindow::insertRowThenOk_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("No keeps the window open") << false;
    QTest::newRow("Yes saves the rows above the blank one") << true;
}

void TestOpcUaWindow::insertRowThenOk()
{
    // The answer given to the question about rows that will not be saved.
    QFETCH(bool, answer);

    TempProject project;
    RecordingPrompt prompt;
    const QString path = workspace().opcUaServerPath;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    typeRow(window, 0, {"Y", "Byte", "0", "", "a", "", ""});
    typeRow(window, 1, {"Y", "Byte", "1", "", "b", "", ""});
    typeRow(window, 2, {"Y", "Byte", "2", "", "c", "", ""});
    // The window is shown so that its visibility and the focus can be checked after a no.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.grid()->setCurrentIndex(window.gridModel()->index(1, kOpcUaNameColumn));
    // Insert puts a blank row at index 1. Saving stops at the first row without a type, so rows b
    // and c, now below it, would be left out.
    window.Btn_InsRowClick();

    prompt.answer({answer});
    window.Btn_OKClick();
    QCOMPARE(prompt.texts(), QStringList{"The rows from row 2 on will not be saved. Save anyway?"});
    QCOMPARE(prompt.messages.at(0).kind, PromptKind::Question);
    if (!answer) {
        QVERIFY(!QFile::exists(path));
        QVERIFY(window.isVisible());
        // After a no, the current cell is the blank row's Type and the grid has the focus, so the
        // user can type the missing type at once.
        QCOMPARE(window.grid()->currentIndex(), window.gridModel()->index(1, kOpcUaTypeColumn));
        QCOMPARE(window.focusWidget(), window.grid());
        QCOMPARE(describeRow(*window.gridModel(), 2), QString("Y|Byte|1|1!|b|Read/Write|"));
        return;
    }
    // After a yes, only row a, above the blank row, is written.
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(readFileBytes(path), QByteArray("<OPC_UA_Server><OPC_UA_Server_Variables>"
                                             "<row Enable=\"Y\" Type=\"Byte\" Position=\"0\" Length=\"1\" Name=\"a\" "
                                             "ReadWrite=\"Read/Write\" Mnemonic=\"\"/>"
                                             "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->"));
}

void TestOpcUaWindow::refusedOkShowsTheCell()
{
    TempProject project;
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    for (int r = 0; r < 200; ++r)
        typeRow(window, r, {"Y", "Byte", QString::number(r == 199 ? 2500 : r), "", QString("v%1").arg(r), "", ""});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTableView *view = window.grid();
    // The focus starts on a button, so the checks below show that a refused OK moves it to the
    // grid.
    window.findChild<QPushButton *>("Btn_InsRow")->setFocus();

    window.Btn_OKClick();
    QCOMPARE(prompt.texts(), QStringList{"Error row 200!! Position Must be Between 0 and 2000"});
    const QModelIndex cell = window.gridModel()->index(199, kOpcUaPositionColumn);
    QCOMPARE(QApplication::focusWidget(), view);
    QCOMPARE(view->currentIndex(), cell);
    // Only the failing cell is selected, so typing replaces its text alone.
    QCOMPARE(view->selectionModel()->selectedIndexes(), QModelIndexList{cell});
    // The failing cell is scrolled fully into the viewport.
    QVERIFY(view->viewport()->rect().contains(view->visualRect(cell)));
    // The user types the right position at once.
    QTest::keyClicks(view, "1999");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(window.gridModel()->text(199, kOpcUaPositionColumn), QString("1999"));
}

void TestOpcUaWindow::pastedBlockFollowsTheLengthRule()
{
    TempProject project;
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    GridModel &grid = *window.gridModel();
    // pasteText belongs to ColumnGrid, so the test needs the view as that class.
    auto *view = qobject_cast<ColumnGrid *>(window.grid());
    QVERIFY(view);
    typeRow(window, 0, {"Y", "String", "0", "24", "old", "Read Only", ""});

    // A type pasted with its row fixes the Length before the pasted Length is looked at.
    view->setCurrentIndex(grid.index(0, kOpcUaEnableColumn));
    // The block starts in the Enable column. Lower-case "int32" is taken as Int32, and the rule
    // replaces the pasted 7 with a read-only 4. String keeps its 24, and Double with an empty
    // Length gets 8.
    QVERIFY(view->pasteText("Y\tint32\t0\t7\tSpeed\tRead Only\tm\r\n"
                            "N\tString\t4\t24\tLabel\t\t\r\n"
                            "Y\tDouble\t8\t\tLevel\tRead/Write\t\r\n"));
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(describeRow(grid, 0), QString("Y|Int32|0|4!|Speed|Read Only|m"));
    // A pasted row's empty R/W cell stays empty; only typing or choosing a type fills it.
    QCOMPARE(describeRow(grid, 1), QString("N|String|4|24|Label||"));
    QCOMPARE(describeRow(grid, 2), QString("Y|Double|8|8!|Level|Read/Write|"));

    // A type that is no item refuses the whole paste, naming its cell.
    view->setCurrentIndex(grid.index(3, kOpcUaTypeColumn));
    // Three lines starting at row index 3 cover rows 4 to 6, and "Int33" on row 6 in the Type
    // column (column 2) is no item, so nothing is pasted.
    QVERIFY(!view->pasteText("Byte\n\nInt33\n"));
    QCOMPARE(
        prompt.texts(),
        QStringList{"Row 6, column 2: the pasted value is not one of the values this cell takes. Nothing was pasted."});
    QCOMPARE(describeRow(grid, 3), QString("Y||||||"));

    // The refused paste added no undo step, so one undo reverts the whole earlier three-row paste.
    window.undo();
    QCOMPARE(describeRow(grid, 0), QString("Y|String|0|24|old|Read Only|"));
    QCOMPARE(describeRow(grid, 2), QString("Y||||||"));
}

void TestOpcUaWindow::undoRowButtons()
{
    TempProject project;
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    GridModel &grid = *window.gridModel();
    typeRow(window, 0, {"Y", "String", "0", "24", "text", "Read Only", "m"});
    typeRow(window, 1, {"Y", "Byte", "40", "", "b", "", ""});
    window.grid()->setCurrentIndex(grid.index(0, kOpcUaNameColumn));
    window.Btn_CopyRowClick();
    const QList<GridRow> typed = grid.allRows();

    // Paste Row and its length rule are one step; so are Delete Row and Insert Row with the read-only cells.
    prompt.answer({true, true});
    window.grid()->setCurrentIndex(grid.index(1, kOpcUaNameColumn));
    window.Btn_PasteRowClick();
    QCOMPARE(describeRow(grid, 1), QString("Y|String|0|24|text|Read Only|m"));
    window.Btn_DelRowClick();
    QVERIFY(grid.isReadOnly(249, kOpcUaTypeColumn));
    window.Btn_InsRowClick();
    // The rows typed before the buttons are a step of their own.
    QCOMPARE(window.undoStack()->count(), 4);
    // Two undos revert Insert and then Delete: the pasted row is back, and the last row is
    // editable again.
    window.undo();
    window.undo();
    QCOMPARE(describeRow(grid, 1), QString("Y|String|0|24|text|Read Only|m"));
    QVERIFY(!grid.isReadOnly(249, kOpcUaTypeColumn));
    // The third undo reverts the paste and its length rule together, and moves the current cell to
    // row 1's Type.
    window.undo();
    QVERIFY(grid.allRows() == typed);
    QCOMPARE(window.grid()->currentIndex(), grid.index(1, kOpcUaTypeColumn));
    // Redo applies the paste again in one step.
    window.redo();
    QCOMPARE(describeRow(grid, 1), QString("Y|String|0|24|text|Read Only|m"));
}

void TestOpcUaWindow::keyboardAloneFillsAndSaves()
{
    TempProject project;
    RecordingPrompt prompt;
    const QString path = workspace().opcUaServerPath;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // FormShow leaves the focus in the grid, on row 1's Enable box.
    QCOMPARE(QApplication::focusWidget(), window.grid());

    // From the Enable box of row 1: type, position, (Length fixed), name, access, mnemonic; then row 2.
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    const auto type = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    tab();
    // The prefix "int3" is enough to pick Int32, whose Length of 4 then becomes read-only.
    type("int3");
    tab();
    type("12");
    tab();
    // This "9" falls on the read-only Length and is refused, so the saved Length is still 4.
    type("9");
    tab();
    type("Speed");
    tab();
    // "r" picks Read Only in the R/W list.
    type("r");
    tab();
    type("motor");
    tab();
    // Tab from the last column of row 1 reaches row 2's Enable box, and Space unticks it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    tab();
    // "st" picks String, which sets an editable Length of 10.
    type("st");
    tab();
    type("16");
    tab();
    // F2 opens the Length with its text kept and the cursor at the end, so "0" turns 10 into 100.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    type("0");
    tab();
    type("Label");
    // Ctrl+Tab leaves the grid, where Tab moves between cells, and reaches the OK button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Btn_OK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(readFileBytes(path),
             QByteArray("<OPC_UA_Server><OPC_UA_Server_Variables>"
                        "<row Enable=\"Y\" Type=\"Int32\" Position=\"12\" Length=\"4\" Name=\"Speed\" "
                        "ReadWrite=\"Read Only\" Mnemonic=\"motor\"/>"
                        "<row Enable=\"N\" Type=\"String\" Position=\"16\" Length=\"100\" Name=\"Label\" "
                        "ReadWrite=\"Read/Write\" Mnemonic=\"\"/>"
                        "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->"));
}

// The Enter jump of the program options belongs to the SNMP rules tables only.
void TestOpcUaWindow::tableOptionsLeaveThisGridAlone()
{
    TempProject project;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The option is set after the window opens, and this grid still ignores it.
    workspace().enableJumpFieldTables = true;
    const QModelIndex cell = window.gridModel()->index(2, kOpcUaNameColumn);
    window.grid()->setFocus();
    window.grid()->setCurrentIndex(cell);
    // Return does not move the current cell in this grid.
    QTest::keyClick(window.grid(), Qt::Key_Return);
    QCOMPARE(window.grid()->currentIndex(), cell);
}

void TestOpcUaWindow::screenshot()
{
    TempProject project;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    typeRow(window, 0, {"Y", "Int32", "0", "", "Motor_Speed", "Read Only", "speed of motor 1 in rpm"});
    typeRow(window, 1, {"Y", "Float", "4", "", "Temperature", "", "oil temperature"});
    typeRow(window, 2, {"N", "String", "8", "24", "Label", "Read/Write", ""});
    typeRow(window, 3, {"Y", "Boolean", "32", "", "Alarm", "", ""});
    window.grid()->setCurrentIndex(window.gridModel()->index(2, kOpcUaNameColumn));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The pictures are saved next to the test program.
    const QString file = QCoreApplication::applicationDirPath() + "/opcua_window.png";
    QVERIFY(window.grab().save(file));

    // Resized, the grid takes the new room and shows more rows.
    const int shownRows = window.grid()->rowAt(window.grid()->viewport()->height() - 1);
    window.resize(1400, 720);
    // The window system may apply the new size later, so the checks wait for it.
    QTRY_COMPARE(window.size(), QSize(1400, 720));
    // The grid must show at least 15 more rows, which shows that the extra height goes to it.
    QTRY_VERIFY(window.grid()->rowAt(window.grid()->viewport()->height() - 1) >= shownRows + 15);
    QVERIFY(window.grab().save(QCoreApplication::applicationDirPath() + "/opcua_window_resized.png"));
}

QTEST_MAIN(TestOpcUaWindow)
#include "tst_opcua_window.moc"
