// The table window pieces as a window with two grids on two pages uses them: the column tables drive the
// grids, the row buttons act on the grid of the active page, the header hints follow the language.

#include "common/ColumnGrid.h"
#include "common/GridDelegates.h"
#include "common/GridModel.h"
#include "common/TableWindow.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <QUndoStack>
#include <QtTest>

namespace {

// The background of the Community Name column in the read grid, read back from its cells below.
const QColor kWhite(255, 255, 255);
const QColor kBlue(224, 250, 254);
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
// The number of rows in each of the two grids.
constexpr int kRows = 5;

// A read table of six columns and a write table of four, 5 rows each, with the rules of rule tables: a
// deleted row leaves an unticked, editable last row, and a row of blanks is pasted over without a question.
GridDefinition readGrid()
{
    // The fields in order are the object name, the string id naming the grid, the row count, the
    // columns, then a flag list and a number. Each column gives its header string id and its hint
    // string id (kNoHint for the row numbers). It then gives its width, editor kind, list items,
    // background, alignment and, for some, a typing limit of 15.
    return {QStringLiteral("ACG_Read"),
            3908,
            kRows,
            {
                {3916, kNoHint, 40, GridEditor::RowNumber, {}, kWhite, Qt::AlignCenter},
                {3917, 3939, 50, GridEditor::CheckBox, {}, kWhite, Qt::AlignCenter},
                {3918, 3940, 130, GridEditor::EditableList, {"Public", "Private"}, kBlue, kLeft, 15},
                {3919, 3941, 60, GridEditor::List, {"Int", "String"}, kWhite, Qt::AlignRight | Qt::AlignVCenter},
                {3927, 3949, 130, GridEditor::Text, {}, kWhite, kLeft, 15},
                {3929, 3951, 130, GridEditor::Text, {}, kWhite, kLeft},
            },
            {false, false, true},
            2};
}

// Same layout as the read table. The last column is a 500 pixel wide text with no typing limit.
GridDefinition writeGrid()
{
    return {QStringLiteral("ACG_Write"),
            3909,
            kRows,
            {
                {3930, kNoHint, 40, GridEditor::RowNumber, {}, kWhite, Qt::AlignCenter},
                {3931, 3952, 50, GridEditor::CheckBox, {}, kWhite, Qt::AlignCenter},
                {3932, 3953, 130, GridEditor::EditableList, {"Public", "Private"}, kWhite, kLeft, 15},
                {3938, 3959, 500, GridEditor::Text, {}, kWhite, kLeft},
            },
            {false, false, true},
            2};
}

// Works like a real two-page window: both grids go into one QTabWidget and the row buttons act on
// the grid of the current tab. Controllo_dati can be made to refuse a cell, and saveFile only
// counts its calls.
class TwoPageWindow : public TableWindow
{
public:
    // The size and four string ids go to TableWindow, and 3900 becomes the window title, as
    // setLangReadsTextsAndHintsAgain shows. pages is declared before read and write, so the tab
    // widget exists before either grid is built.
    TwoPageWindow()
        : TableWindow(QStringLiteral("FTwoPages"), QSize(1256, 337), {3900, 3901, 3902, 3910}, nullptr),
          read(addGrid(readGrid())), write(addGrid(writeGrid()))
    {
        pages->addTab(read, QString());
        pages->addTab(write, QString());
        setMiddle(pages);
        // Called here so the tab texts are set at construction. This class is the most derived, so
        // the call reaches this override.
        Set_Lang();
    }
    void Set_Lang() override
    {
        // The base texts come first, then the two tab names from the same ids that name the grids.
        TableWindow::Set_Lang();
        pages->setTabText(0, lng(3908));
        pages->setTabText(1, lng(3909));
    }
    // Refuses the cell given in `refusal` with message 3961 until it is cleared; saves nothing but a count.
    bool Controllo_dati() override
    {
        // A null grid means no refusal: the data are accepted and OK goes on to save.
        if (!refusal.grid)
            return true;
        // The cell is focused before the message, so refusedOkFocusesTheCell can check the tab,
        // focus, current cell and selection after OK.
        focusCell(refusal.grid, refusal.row, refusal.column);
        showError(lng(3961));
        return false;
    }
    void open() { beginOpening(); }
    using TableWindow::Btn_Cancel;
    using TableWindow::Btn_InsRow;
    using TableWindow::Btn_OK;

    // The cell Controllo_dati refuses. Assigning {} resets it so OK accepts again.
    struct Refusal
    {
        ColumnGrid *grid = nullptr;
        int row = 0;
        int column = 0;
    } refusal;
    // Raised by each saveFile call; tests read it to tell whether OK saved.
    int saves = 0;

    QTabWidget *pages = new QTabWidget(this);
    ColumnGrid *read;
    ColumnGrid *write;

protected:
    bool saveFile() override
    {
        ++saves;
        return true;
    }
    // The row buttons act on the grid returned here: tab 0 gives the read grid, any other tab the
    // write grid.
    ColumnGrid *activeGrid() const override { return pages->currentIndex() == 0 ? read : write; }
    // rowNumber arrives one-based, so deleting the row at index 1 asks about "Row number 2".
    QString deleteRowQuestion(int rowNumber) const override { return lng(3975) + QString::number(rowNumber); }
};

// Rows of the read grid the keyboard and paste tests start from: row 2's Description is read-only.
const QStringList kReadRows{"Y,Public,Int,abc,m1", "Y,Private,String,b!,m2", "N,,,,", "Y,,,,", "Y,,,,"};

// Shows the window, opened, with the read grid filled, and waits until it is active, so that keys and focus
// behave as on the screen.
bool showOpened(TwoPageWindow &window, const QStringList &readRows = kReadRows)
{
    // Opening once before filling and again after makes the filled rows the opening state.
    // discardQuestion therefore finds no changes right after, and in undoAndRedo two undos stop at
    // these rows with nothing left to undo.
    window.open();
    fillGrid(*window.read->gridModel(), readRows);
    window.open();
    window.show();
    window.activateWindow();
    // Keys and focus are only dependable once the window is active; callers hand the result to
    // QVERIFY.
    return QTest::qWaitForWindowActive(&window);
}

// Sends a key to whatever has the focus, as the keyboard does.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The focus widget is read at each press, so a key reaches an open editor or a focused button
    // just as a typed key would.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The tool tip the header shows when the mouse rests on a header cell.
QString headerHint(ColumnGrid &grid, int column)
{
    QHeaderView *header = grid.horizontalHeader();
    // A point 5 pixels into the section and halfway down the header, turned into global
    // coordinates for the event.
    const QPoint pos(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QHelpEvent help(QEvent::ToolTip, pos, header->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(header->viewport(), &help);
    // QToolTip::isVisible reports any tip on screen, so the result is this column's hint only when
    // no earlier tip is still showing. columnTableDrivesTheGrid asks column 0, which has none,
    // before column 2.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestTableWindow : public QObject
{
    Q_OBJECT

private slots:
    void columnTableDrivesTheGrid();
    void setLangReadsTextsAndHintsAgain();
    void rowButtonsActOnTheActiveGrid();
    void pasteNeedsACopyOfTheActiveGridInThisOpening();
    void listItemsChangeAfterCreation();
    void resizableAndKeepsItsSize();
    void readOnlyCellsLookDimmed();
    void typedKeys_data();
    void typedKeys();
    void keyboardReachesCellsAndButtons();
    void discardQuestion_data();
    void discardQuestion();
    void rowsAfterTheUsedPart_data();
    void rowsAfterTheUsedPart();
    void refusedOkFocusesTheCell();
    void pasteBlock_data();
    void pasteBlock();
    void copyPasteAndDeleteKeys();
    void undoAndRedo_data();
    void undoAndRedo();
};

void TestTableWindow::columnTableDrivesTheGrid()
{
    TempProgramFolder folder;
    TwoPageWindow window;
    QCOMPARE(window.size(), QSize(1256, 337));
    QCOMPARE(window.windowTitle(), QString("Set SNMP Trap Access"));
    // The window's own texts come from the string table: the title, the code and description
    // labels, and the Paste Row caption with its mnemonic and its hint.
    QCOMPARE(window.findChild<QLabel *>("L_SW_Code")->text(), QString("SWQ3210"));
    QCOMPARE(window.findChild<QLabel *>("L_SW_Desc")->text(), QString("Set SNMP Trap Access"));
    QVERIFY(window.findChild<QWidget *>("P_Title") && window.findChild<QWidget *>("P_Button"));
    QCOMPARE(window.findChild<QPushButton *>("Btn_PasteRow")->text(), QString("&Paste Row"));
    QCOMPARE(window.findChild<QPushButton *>("Btn_PasteRow")->toolTip(),
             QString("Paste the Copied Fields in the Selected Row"));

    // The grid is found by the object name in its definition and is the same object addGrid
    // returned.
    ColumnGrid *grid = window.findChild<ColumnGrid *>("ACG_Read");
    QCOMPARE(grid, window.read);
    QCOMPARE(grid->accessibleName(), QString("SNMP Read"));
    // The tester checks the model contract while the remaining checks read the model.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const GridModel &model = *grid->gridModel();
    QCOMPARE(model.rowCount(), kRows);
    QCOMPARE(model.columnCount(), 6);
    const QStringList headers{"N", "Enable", "Community Name", "Type", "Description", "Mnemonic"};
    const QList<int> widths{40, 50, 130, 60, 130, 130};
    // Headers, widths and the single check column follow the read table column by column.
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), headers.at(column));
        QCOMPARE(grid->horizontalHeader()->sectionSize(column), widths.at(column));
        QCOMPARE(model.isCheckColumn(column), column == 1);
    }
    QCOMPARE(model.index(4, 0).data().toString(), QString("5"));
    // Background and alignment come from the column definitions and reach row 4, the last row.
    QCOMPARE(model.index(4, 2).data(Qt::BackgroundRole).value<QColor>(), kBlue);
    QCOMPARE(model.index(4, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // Editors: the box, an editable list with its limit, a plain list, a limited text, the view's own edit.
    QVERIFY(qobject_cast<GridCheckBoxDelegate *>(grid->itemDelegateForColumn(1)));
    auto *community = qobject_cast<GridComboBoxDelegate *>(grid->itemDelegateForColumn(2));
    QVERIFY(community && community->isEditable());
    QCOMPARE(community->items(), (QStringList{"Public", "Private"}));
    auto *type = qobject_cast<GridComboBoxDelegate *>(grid->itemDelegateForColumn(3));
    QVERIFY(type && !type->isEditable());
    auto *description = qobject_cast<GridTextDelegate *>(grid->itemDelegateForColumn(4));
    QVERIFY(description);
    QCOMPARE(description->typingLimit(), 15);
    // The row number column and the unlimited Mnemonic text have no delegate of their own.
    QVERIFY(!grid->itemDelegateForColumn(0) && !grid->itemDelegateForColumn(5));

    // Header cells show their hints; the row number header has none.
    window.show();
    // The header needs its geometry before a help event can land on a section, hence the wait for
    // the window to be exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(headerHint(*grid, 0), QString());
    QCOMPARE(headerHint(*grid, 2), QString("Insert the Community Name for the SNMP Trap (Max 15 characters)"));
}

void TestTableWindow::setLangReadsTextsAndHintsAgain()
{
    TempProgramFolder folder;
    TwoPageWindow window;
    // applyLanguageText takes "STRnnnn = text" lines. Set_Lang must then read every text again,
    // not only the ones read at construction.
    stringTable().applyLanguageText("STR3900 = Accesso SNMP\nSTR3904 = Cancella Riga\nSTR3932 = Comunita\n"
                                    "STR3953 = Nome della comunita\nSTR3909 = Scrittura SNMP\n");
    window.Set_Lang();
    QCOMPARE(window.windowTitle(), QString("Accesso SNMP"));
    // The new caption still gets its mnemonic marker, here on the R of "Riga".
    QCOMPARE(window.findChild<QPushButton *>("Btn_DelRow")->text(), QString("Cancella &Riga"));
    QCOMPARE(window.pages->tabText(1), QString("Scrittura SNMP"));
    // 3909 names both the second tab and the write grid.
    QCOMPARE(window.write->accessibleName(), QString("Scrittura SNMP"));
    const GridModel &model = *window.write->gridModel();
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Comunita"));
    // Write column 2 takes its header from 3932 and its hint from 3953, so both change.
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Nome della comunita"));
    // kNoHint leaves the row number header with no tooltip data at all.
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

void TestTableWindow::rowButtonsActOnTheActiveGrid()
{
    TempProgramFolder folder;
    RecordingPrompt prompt;
    TwoPageWindow window;
    window.open();
    GridModel &read = *window.read->gridModel();
    GridModel &write = *window.write->gridModel();
    const QStringList readRows{"Y,r1,Int,a,", "N,r2,Int,b,", "Y,r3,String,c,", "Y,r4,Int,d,", "Y,r5,Int,e,"};
    fillGrid(read, readRows);
    fillGrid(write, {"Y,w1,", "N,w2,", "Y,w3,", "Y,w4,", "Y,w5,"});

    window.pages->setCurrentIndex(1);
    // With the write tab current, the delete acts on the write grid's current row, index 1; the
    // scripted Yes answers its question.
    window.write->setCurrentIndex(write.index(1, 2));
    QCOMPARE(window.currentRow(), 1);
    prompt.answer({true});
    window.Btn_DelRowClick();
    QCOMPARE(prompt.texts(), QStringList{"Are you sure to delete the Row number 2"});
    // The emptied last row is unticked and stays editable in a rule table.
    QCOMPARE(describeGrid(write), (QStringList{"Y,w1,", "Y,w3,", "Y,w4,", "Y,w5,", "N,,"}));
    QCOMPARE(describeGrid(read), readRows);

    // Insert works at the same current row, and the new row is ticked.
    window.Btn_InsRowClick();
    QCOMPARE(describeGrid(write), (QStringList{"Y,w1,", "Y,,", "Y,w3,", "Y,w4,", "Y,w5,"}));

    // A row of blanks is no used row: pasted over without a question.
    write.setText(1, 3, "  ");
    window.write->setCurrentIndex(write.index(0, 1));
    window.Btn_CopyRowClick();
    QCOMPARE(workspace().rowClipboard, (QStringList{"Y", "w1", ""}));
    window.write->setCurrentIndex(write.index(1, 1));
    window.Btn_PasteRowClick();
    // Only the earlier delete question is recorded; the paste added no message.
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(describeGridRow(write, 1), QString("Y,w1,"));
    QCOMPARE(describeGrid(read), readRows);

    // Back on the read tab, delete uses the read grid's current row, index 2, and the write grid
    // keeps its pasted row.
    window.pages->setCurrentIndex(0);
    window.read->setCurrentIndex(read.index(2, 4));
    prompt.answer({true});
    window.Btn_DelRowClick();
    QCOMPARE(prompt.lastText(), QString("Are you sure to delete the Row number 3"));
    QCOMPARE(describeGridRow(read, 2), QString("Y,r4,Int,d,"));
    QCOMPARE(describeGridRow(write, 1), QString("Y,w1,"));
}

void TestTableWindow::pasteNeedsACopyOfTheActiveGridInThisOpening()
{
    TempProgramFolder folder;
    RecordingPrompt prompt;
    TwoPageWindow window;
    window.open();
    GridModel &read = *window.read->gridModel();
    GridModel &write = *window.write->gridModel();
    fillGrid(read, {"Y,r1,Int,a,m"});
    const QString copyFirst = "Error!!! Copy a valid row before Paste it";

    // Just after opening, the current cell is in row 0 of the read grid, so that row is copied.
    window.Btn_CopyRowClick();
    QCOMPARE(window.copiedGrid(), window.read);
    QVERIFY(window.copyDone());
    window.pages->setCurrentIndex(1);
    // copyDone follows the active grid: the write tab is now current, and the copy came from the
    // read grid.
    QVERIFY(!window.copyDone());
    window.write->setCurrentIndex(write.index(2, 1));
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.texts(), QStringList{copyFirst});
    // The refused paste leaves the write row empty.
    QCOMPARE(describeGridRow(write, 2), QString("N,,"));

    // Back on the read page the copy is good until the next opening.
    window.pages->setCurrentIndex(0);
    window.read->setCurrentIndex(read.index(3, 1));
    window.Btn_PasteRowClick();
    QCOMPARE(describeGridRow(read, 3), QString("Y,r1,Int,a,m"));
    // A new opening forgets the copy and moves the current cell back to the first data cell, row 0
    // column 1.
    window.open();
    QCOMPARE(window.copiedGrid(), nullptr);
    QCOMPARE(window.read->currentIndex(), read.index(0, 1));
    window.read->setCurrentIndex(read.index(4, 1));
    window.Btn_PasteRowClick();
    // The same refusal shows again after the opening, and row 4 stays empty.
    QCOMPARE(prompt.texts(), (QStringList{copyFirst, copyFirst}));
    QCOMPARE(describeGridRow(read, 4), QString("N,,,,"));
}

void TestTableWindow::listItemsChangeAfterCreation()
{
    TempProgramFolder folder;
    TwoPageWindow window;
    QStringList positions;
    for (int i = 0; i < 1440; ++i)
        positions << QString::number(i);
    // 1440 items, "0" to "1439", replace the two items of the Type list after the window is built.
    window.read->setColumnItems(3, positions);
    auto *list = qobject_cast<GridComboBoxDelegate *>(window.read->itemDelegateForColumn(3));
    QCOMPARE(list->items().size(), 1440);
    QCOMPARE(list->items().last(), QString("1439"));
    // Both the delegate and the stored column definition hold the new list.
    QCOMPARE(window.read->columns().at(3).items.size(), 1440);
    // A column without a list has no items to change.
    window.read->setColumnItems(4, positions);
    QVERIFY(window.read->columns().at(4).items.isEmpty());
}

void TestTableWindow::resizableAndKeepsItsSize()
{
    TempProgramFolder folder;
    TwoPageWindow window;
    QCOMPARE(window.size(), QSize(1256, 337));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // A minimum of at most 740 by 240 and a maximum above 4000 pixels let the window shrink and
    // grow well past its starting size.
    QVERIFY(window.minimumWidth() <= 740 && window.minimumHeight() <= 240);
    QVERIFY(window.maximumWidth() > 4000 && window.maximumHeight() > 4000);
    QVERIFY(showOpened(window));
    const int gridHeight = window.read->height();

    // The window grows by 363 pixels in height, and the grid must take at least 300 of them. QTRY
    // waits for the layout to settle.
    window.resize(1400, 700);
    QTRY_COMPARE(window.size(), QSize(1400, 700));
    QTRY_VERIFY(window.read->height() >= gridHeight + 300);
    // The next opening of the run shows the window at the size the user left it.
    window.hide();
    // showOpened opens twice and shows again, and the user's size survives both openings.
    QVERIFY(showOpened(window));
    QCOMPARE(window.size(), QSize(1400, 700));
}

void TestTableWindow::readOnlyCellsLookDimmed()
{
    TempProgramFolder folder;
    TwoPageWindow window;
    GridModel &model = *window.read->gridModel();
    fillGrid(model, kReadRows);
    // Row 1's Description is read-only. It gets a grey foreground of (105,105,105) and keeps the
    // column's white background, while the editable cell above it has no foreground role.
    QCOMPARE(model.index(1, 4).data(Qt::ForegroundRole).value<QColor>(), QColor(105, 105, 105));
    QCOMPARE(model.index(1, 4).data(Qt::BackgroundRole).value<QColor>(), kWhite);
    QVERIFY(!model.index(0, 4).data(Qt::ForegroundRole).isValid());
    QCOMPARE(model.index(1, 2).data(Qt::BackgroundRole).value<QColor>(), kBlue);
}

void TestTableWindow::typedKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // row and column are model indices. The cell is clicked first, then the start key is given,
    // then the keys are typed. Column 4 is the Description text with a limit of 15, column 3 the
    // Int/String list and column 2 the editable Community list.
    QTest::addColumn<QString>("startKey"); // "" types at once, "F2" or "double click" opens the edit first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // Row 1's "abc" begins like the keys typed on the read-only cell: a type-ahead search would land there.
    QTest::newRow("typing replaces the text") << 0 << 4 << ""
                                              << "xy7"
                                              << "xy7";
    QTest::newRow("F2 adds at the end") << 0 << 4 << "F2"
                                        << "de"
                                        << "abcde";
    QTest::newRow("double click adds at the end") << 0 << 4 << "double click"
                                                  << "de"
                                                  << "abcde";
    QTest::newRow("typing stops at the limit") << 2 << 4 << ""
                                               << "abcdefghijklmnopqrst"
                                               << "abcdefghijklmno";
    QTest::newRow("editable list replaced") << 1 << 2 << ""
                                            << "Plant7"
                                            << "Plant7";
    // A list takes the first item starting with the typed letters, in any case, so "s" gives
    // "String" on row 0.
    QTest::newRow("list chooses by the start") << 0 << 3 << ""
                                               << "s"
                                               << "String";
    QTest::newRow("list chooses by more letters, any case") << 1 << 3 << ""
                                                            << "iN"
                                                            << "Int";
    // "x" starts no item, so row 0 keeps "Int".
    QTest::newRow("list keeps its item for a start of none") << 0 << 3 << ""
                                                             << "x"
                                                             << "Int";
    // Typing on row 1's read-only Description leaves "b". The later check on the current index
    // also proves no type-ahead search moved the current cell.
    QTest::newRow("read-only cell takes nothing") << 1 << 4 << ""
                                                  << "ab"
                                                  << "b";
    QTest::newRow("read-only cell, F2 opens nothing") << 1 << 4 << "F2"
                                                      << "ab"
                                                      << "b";
}

void TestTableWindow::typedKeys()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, startKey);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    TempProgramFolder folder;
    TwoPageWindow window;
    QVERIFY(showOpened(window));
    ColumnGrid *grid = window.read;
    GridModel &model = *grid->gridModel();
    const QModelIndex cell = model.index(row, column);
    const QStringList before = describeGrid(model);

    // A single click makes the cell current without opening its editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
    if (startKey == "F2")
        QTest::keyClick(grid, Qt::Key_F2);
    if (startKey == "double click")
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
    // Every key to the widget that had the focus before the first one, at full speed.
    QTest::keyClicks(QApplication::focusWidget(), typed);
    // An editor still open takes Return to commit. Its widget goes away later, so the wait repeats
    // until it is gone.
    if (grid->indexWidget(cell))
        press(Qt::Key_Return);
    QTRY_VERIFY(!grid->indexWidget(cell));

    // The current cell must not move, neither by a type-ahead search nor by the commit.
    QCOMPARE(grid->currentIndex(), cell);
    QCOMPARE(model.text(row, column), expected);
    // Every other cell as it was, the boxes included.
    QStringList expectedRows = before;
    // describeGrid leaves out the row number column, so model column c is field c-1. The expected
    // field gets "!" back when the cell is read-only.
    QStringList cells = before.at(row).split(',');
    cells[column - 1] = expected + (model.isReadOnly(row, column) ? "!" : "");
    expectedRows[row] = cells.join(',');
    QCOMPARE(describeGrid(model), expectedRows);
}

void TestTableWindow::keyboardReachesCellsAndButtons()
{
    TempProgramFolder folder;
    RecordingPrompt prompt;
    TwoPageWindow window;
    QVERIFY(showOpened(window));
    ColumnGrid *grid = window.read;
    GridModel &model = *grid->gridModel();
    // The opening puts the focus on the first data cell.
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentIndex(), model.index(0, 1));

    // Tab and Shift+Tab go row after row over the data cells, never to the row numbers.
    grid->setCurrentIndex(model.index(0, 5));
    press(Qt::Key_Tab);
    QCOMPARE(grid->currentIndex(), model.index(1, 1));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(grid->currentIndex(), model.index(0, 5));
    grid->setCurrentIndex(model.index(2, 1));
    // Left from column 1 would reach the row numbers, so it does nothing.
    press(Qt::Key_Left);
    QCOMPARE(grid->currentIndex(), model.index(2, 1));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(grid->currentIndex(), model.index(1, 5));

    // Tab in an open edit hands its text to the cell and moves on, without opening the next cell.
    grid->setCurrentIndex(model.index(3, 4));
    // Typing on a current cell opens its editor with the typed text.
    QTest::keyClicks(grid, "new");
    QVERIFY(grid->indexWidget(model.index(3, 4)));
    press(Qt::Key_Tab);
    QCOMPARE(model.text(3, 4), QString("new"));
    QCOMPARE(grid->currentIndex(), model.index(3, 5));
    QTRY_VERIFY(!grid->indexWidget(model.index(3, 4)));
    QCOMPARE(QApplication::focusWidget(), grid);

    // After the last cell, Tab leaves the grid for the buttons, one after the other.
    grid->setCurrentIndex(model.index(kRows - 1, 4));
    // From the last row's column 4, the first Tab commits "end" and moves to column 5 without
    // opening it. The second Tab, from the last cell, leaves the grid.
    QTest::keyClicks(grid, "end");
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grid);
    press(Qt::Key_Tab);
    QCOMPARE(model.text(kRows - 1, 5), QString());
    QCOMPARE(model.text(kRows - 1, 4), QString("end"));
    QStringList reached;
    // The six buttons are collected in tab order, starting from OK.
    for (int i = 0; i < 6; ++i) {
        reached << QApplication::focusWidget()->objectName();
        press(Qt::Key_Tab);
    }
    QCOMPARE(reached, (QStringList{"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"}));

    // Shift+Tab from OK comes back to the grid's cell; before the first cell it leaves the grid.
    window.Btn_OK->setFocus();
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), grid);
    // From the first data cell, row 0 column 1, Backtab has no earlier cell and leaves the grid.
    grid->setCurrentIndex(model.index(0, 1));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != grid);

    // Ctrl+Tab leaves from any cell, also from an open edit, which keeps its text.
    grid->setFocus();
    grid->setCurrentIndex(model.index(2, 5));
    QTest::keyClicks(grid, "x");
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), window.Btn_OK);
    QCOMPARE(model.text(2, 5), QString("x"));

    // Enter on a focused button presses it; Alt with a button's letter does too.
    grid->setCurrentIndex(model.index(1, 2));
    window.Btn_InsRow->setFocus();
    // The insert goes at row 1, the current row, pushing row 1's former contents down to row 2.
    press(Qt::Key_Return);
    QCOMPARE(describeGridRow(model, 1), QString("Y,,,,"));
    QCOMPARE(describeGridRow(model, 2), QString("Y,Private,String,b!,m2"));
    // Alt+R ends in a copy of row 1, the inserted blank row with its ticked box. QTRY waits for
    // the shortcut to take effect.
    QTest::keyClick(&window, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(workspace().rowClipboard, (QStringList{"Y", "", "", "", ""}));
    // Neither the insert nor the copy shows a message.
    QVERIFY(prompt.messages.isEmpty());
}

void TestTableWindow::discardQuestion_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("closed");

    const QString question = "The changes have not been saved. Discard them?";
    // Each way of leaving (Cancel, Esc, close box) is tried without changes, then after a change
    // answered No and answered Yes. addRow builds names such as "Esc after a change, No".
    for (const QString way : {"Cancel", "Esc", "close box"}) {
        QTest::addRow("%s without changes", qPrintable(way)) << way << "none" << QList<bool>{} << true;
        QTest::addRow("%s after a change, No", qPrintable(way)) << way << "cell" << QList<bool>{false} << false;
        QTest::addRow("%s after a change, Yes", qPrintable(way)) << way << "cell" << QList<bool>{true} << true;
    }
    // The later cases show that an undone change counts as none, while an edit still open and a
    // row inserted on the write page both count.
    QTest::newRow("a change undone is none") << "Cancel"
                                             << "undone" << QList<bool>{} << true;
    QTest::newRow("an edit still open") << "Cancel"
                                        << "open edit" << QList<bool>{false} << false;
    QTest::newRow("a row inserted on the write page") << "Esc"
                                                      << "write row" << QList<bool>{false} << false;
}

void TestTableWindow::discardQuestion()
{
    QFETCH(QString, way);
    QFETCH(QString, change);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, closed);

    TempProgramFolder folder;
    RecordingPrompt prompt;
    // The scripted answers are the whole list; an empty list means no question may be asked.
    prompt.scriptedAnswers = answers;
    TwoPageWindow window;
    QVERIFY(showOpened(window));
    GridModel &model = *window.read->gridModel();
    QVERIFY(!window.hasChanges());
    // The change goes through the model's setData, which the window must notice. In the "undone"
    // case the window's undo takes it back.
    if (change == "cell" || change == "undone")
        model.setData(model.index(2, 5), "note");
    if (change == "undone")
        window.undo();
    if (change == "open edit") {
        window.read->setCurrentIndex(model.index(2, 5));
        QTest::keyClicks(window.read, "typed");
    }
    if (change == "write row") {
        window.pages->setCurrentIndex(1);
        window.Btn_InsRowClick();
    }

    if (way == "Cancel")
        window.Btn_Cancel->click();
    else if (way == "Esc")
        press(Qt::Key_Escape);
    else
        window.close();

    // The question is expected only in cases that script an answer.
    const QStringList asked =
        answers.isEmpty() ? QStringList() : QStringList{"The changes have not been saved. Discard them?"};
    QCOMPARE(prompt.texts(), asked);
    // A message recorded first, if any, must be a question.
    QCOMPARE(prompt.messages.isEmpty() || prompt.messages.first().kind == PromptKind::Question, true);
    QCOMPARE(window.isVisible(), !closed);
    // Leaving after Yes or without changes closes the dialog as rejected.
    if (closed)
        QCOMPARE(window.result(), int(QDialog::Rejected));
    // After No the window stays open, and the typed edit has reached the cell.
    if (change == "open edit")
        QCOMPARE(model.text(2, 5), QString("typed"));
}

void TestTableWindow::rowsAfterTheUsedPart_data()
{
    QTest::addColumn<QStringList>("readRows");
    QTest::addColumn<QStringList>("writeRows");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("blankRow");

    const QStringList full{"Y,w1,", "Y,w2,"};
    // Each case fills both grids and scripts the answer to the unsaved-rows question. It gives the
    // question expected, plus the tab and the 0-based blank key row shown after No. The question
    // counts rows from 1, so blank key row index 1 reads "row 2".
    QTest::newRow("nothing after the used part")
        << QStringList{"Y,r1,Int,a,", "Y,r2,Int,b,"} << full << QList<bool>{} << "" << 0 << -1;
    QTest::newRow("a row after a blank one, No")
        << QStringList{"Y,r1,Int,a,", "Y,,,,", "Y,r3,Int,c,"} << full << QList<bool>{false}
        << "The rows from row 2 on will not be saved. Save anyway?" << 0 << 1;
    QTest::newRow("a row after a blank one, Yes")
        << QStringList{"Y,r1,Int,a,", "Y,,,,", "Y,r3,Int,c,"} << full << QList<bool>{true}
        << "The rows from row 2 on will not be saved. Save anyway?" << 0 << 1;
    QTest::newRow("text in the blank key row itself")
        << QStringList{"Y,r1,Int,a,", "N,,,,only a note"} << full << QList<bool>{false}
        << "The rows from row 2 on will not be saved. Save anyway?" << 0 << 1;
    QTest::newRow("a key of blanks ends the used part")
        << QStringList{"Y,  ,Int,a,"} << full << QList<bool>{false}
        << "The rows from row 1 on will not be saved. Save anyway?" << 0 << 0;
    QTest::newRow("boxes alone are no text")
        << QStringList{"Y,r1,Int,a,", "N,,,,", "Y,,,,"} << full << QList<bool>{} << "" << 0 << -1;
    // The read grid has no gap, so the question comes from the write grid, where rows 1 and 2 have
    // blank keys and row 3 holds "w4".
    QTest::newRow("the write page shown for its blank row")
        << QStringList{"Y,r1,Int,a,"} << QStringList{"Y,w1,", "Y,,", "Y,,", "Y,w4,"} << QList<bool>{false}
        << "The rows from row 2 on will not be saved. Save anyway?" << 1 << 1;
}

void TestTableWindow::rowsAfterTheUsedPart()
{
    QFETCH(QStringList, readRows);
    QFETCH(QStringList, writeRows);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, question);
    QFETCH(int, page);
    QFETCH(int, blankRow);

    TempProgramFolder folder;
    RecordingPrompt prompt;
    prompt.scriptedAnswers = answers;
    TwoPageWindow window;
    QVERIFY(showOpened(window, readRows));
    fillGrid(*window.write->gridModel(), writeRows);

    window.Btn_OKClick();
    QCOMPARE(prompt.texts(), question.isEmpty() ? QStringList() : QStringList{question});
    // OK saves when no question came or Yes was answered. Saving counts once, hides the window and
    // accepts the dialog.
    const bool saved = answers.isEmpty() || answers.first();
    QCOMPARE(window.saves, saved ? 1 : 0);
    QCOMPARE(window.isVisible(), !saved);
    if (saved) {
        QCOMPARE(window.result(), int(QDialog::Accepted));
        return;
    }
    // No: the window stays open on the blank key cell.
    ColumnGrid *grid = page == 0 ? window.read : window.write;
    QCOMPARE(window.pages->currentIndex(), page);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentIndex(), grid->gridModel()->index(blankRow, 2));
    QCOMPARE(grid->selectionModel()->selectedIndexes(), QModelIndexList{grid->currentIndex()});
}

void TestTableWindow::refusedOkFocusesTheCell()
{
    TempProgramFolder folder;
    RecordingPrompt prompt;
    TwoPageWindow window;
    QVERIFY(showOpened(window));
    window.read->selectAll();
    // The refused cell is on the page not shown, in a grid that does not have the focus.
    window.refusal = {window.write, 3, 3};
    window.Btn_OKClick();
    // Message 3961 reads the same whichever grid was refused.
    QCOMPARE(prompt.texts(), QStringList{"!! [SNMP Read] Type must be selected"});
    QCOMPARE(window.saves, 0);
    QVERIFY(window.isVisible());
    QCOMPARE(window.pages->currentIndex(), 1);
    // The refusal switches to tab 1 and gives the write grid the focus, with the refused cell
    // current and the only one selected.
    QCOMPARE(QApplication::focusWidget(), window.write);
    const QModelIndex cell = window.write->gridModel()->index(3, 3);
    QCOMPARE(window.write->currentIndex(), cell);
    QCOMPARE(window.write->selectionModel()->selectedIndexes(), QModelIndexList{cell});
    // The cell also lies inside the viewport, so it is scrolled into view.
    QVERIFY(window.write->viewport()->rect().contains(window.write->visualRect(cell)));

    // With the refusal cleared, the same OK saves once and accepts.
    window.refusal = {};
    window.Btn_OKClick();
    QCOMPARE(window.saves, 1);
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void TestTableWindow::pasteBlock_data()
{
    QTest::addColumn<QString>("text");
    // Width and height count cells, so QRect(2, 2, 1, 3) covers column 2, rows 2 to 4.
    QTest::addColumn<QRect>("selection"); // x column, y row
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message");

    const QString none;
    // Two rows ending in "\r\n" are pasted from row 2, column 1, filling columns 1 to 5 of rows 2
    // and 3. List items match in any case and take the list's spelling, so "string" becomes
    // "String".
    QTest::newRow("rows from a spreadsheet, list items in any case")
        << "N\tc7\tstring\tdesc\tmm\r\nY\tPlant\tINT\t\tx\r\n"
        << QRect(1, 2, 1, 1)
        << QStringList{"Y,Public,Int,abc,m1", "Y,Private,String,b!,m2", "N,c7,String,desc,mm", "Y,Plant,Int,,x",
                       "Y,,,,"}
        << none;
    QTest::newRow("a block in the middle")
        << "zz\tyy" << QRect(4, 0, 1, 1)
        << QStringList{"Y,Public,Int,zz,yy", "Y,Private,String,b!,m2", "N,,,,", "Y,,,,", "Y,,,,"} << none;
    QTest::newRow("a read-only cell keeps its text")
        << "q\tw" << QRect(4, 1, 1, 1)
        << QStringList{"Y,Public,Int,abc,m1", "Y,Private,String,b!,w", "N,,,,", "Y,,,,", "Y,,,,"} << none;
    // A block of one cell, here one line with its line end, fills every selected cell.
    QTest::newRow("one value fills the selection")
        << "Private\n"
        << QRect(2, 2, 1, 3)
        << QStringList{"Y,Public,Int,abc,m1", "Y,Private,String,b!,m2", "N,Private,,,", "Y,Private,,,", "Y,Private,,,"}
        << none;
    QTest::newRow("one list item fills the selection")
        << "string" << QRect(3, 0, 1, 2)
        << QStringList{"Y,Public,String,abc,m1", "Y,Private,String,b!,m2", "N,,,,", "Y,,,,", "Y,,,,"} << none;
    QTest::newRow("an empty value empties a list cell")
        << "\tnone" << QRect(3, 0, 1, 1)
        << QStringList{"Y,Public,,none,m1", "Y,Private,String,b!,m2", "N,,,,", "Y,,,,", "Y,,,,"} << none;
    // Row index 3 would get "Float", which is no Type item. The message counts rows from 1 and
    // names the model column, and no cell changes, not even in row 2.
    QTest::newRow("a value outside the list refuses the whole paste")
        << "Y\tc\tInt\nY\td\tFloat" << QRect(1, 2, 1, 1) << kReadRows
        << "Row 4, column 3: the pasted value is not one of the values this cell takes. Nothing was pasted.";
    QTest::newRow("a box takes Y or N only")
        << "maybe\tc" << QRect(1, 0, 1, 1) << kReadRows
        << "Row 1, column 1: the pasted value is not one of the values this cell takes. Nothing was pasted.";
    // Sixteen digits exceed column 2's limit of 15.
    QTest::newRow("a text over its typing limit")
        << "y\t1234567890123456" << QRect(1, 0, 1, 1) << kReadRows
        << "Row 1, column 2: the pasted value is longer than 15 characters. Nothing was pasted.";
    // From row 4, a two-row block would need a row 5, and "a\tb" from column 5 would need a column
    // 6.
    QTest::newRow("a block past the last row") << "a\nb" << QRect(5, 4, 1, 1) << kReadRows
                                               << "The pasted cells do not fit in the table from the selected cell. "
                                                  "Nothing was pasted.";
    QTest::newRow("a block past the last column")
        << "a\tb" << QRect(5, 0, 1, 1) << kReadRows
        << "The pasted cells do not fit in the table from the selected cell. Nothing was pasted.";
}

void TestTableWindow::pasteBlock()
{
    QFETCH(QString, text);
    QFETCH(QRect, selection);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);

    TempProgramFolder folder;
    RecordingPrompt prompt;
    TwoPageWindow window;
    window.open();
    ColumnGrid *grid = window.read;
    GridModel &model = *grid->gridModel();
    fillGrid(model, kReadRows);
    // QRect's bottom is top + height - 1 and its right is left + width - 1, so the selection
    // covers exactly the cells of the case.
    const QItemSelection cells(model.index(selection.top(), selection.left()),
                               model.index(selection.bottom(), selection.right()));
    grid->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);

    // pasteText returns false whenever it shows a message and changes nothing.
    QCOMPARE(grid->pasteText(text), message.isEmpty());
    QCOMPARE(prompt.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(describeGrid(model), expected);
}

void TestTableWindow::copyPasteAndDeleteKeys()
{
    TempProgramFolder folder;
    RecordingPrompt prompt;
    TwoPageWindow window;
    QVERIFY(showOpened(window));
    ColumnGrid *grid = window.read;
    GridModel &model = *grid->gridModel();
    const auto select = [&](int top, int left, int bottom, int right) {
        grid->setCurrentIndex(model.index(top, left));
        grid->selectionModel()->select(QItemSelection(model.index(top, left), model.index(bottom, right)),
                                       QItemSelectionModel::ClearAndSelect);
    };

    select(0, 1, 1, 3);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // The copied text has one line per row, each ending in "\n", with tabs between cells and boxes
    // as Y or N.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Y\tPublic\tInt\nY\tPrivate\tString\n"));
    select(3, 1, 3, 1);
    // Pasting into a single selected cell at row 3 fills rows 3 and 4 from the two copied lines.
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(describeGridRow(model, 3), QString("Y,Public,Int,,"));
    QCOMPARE(describeGridRow(model, 4), QString("Y,Private,String,,"));

    // Delete empties the editable cells of the selection; the boxes and the read-only text stay.
    select(1, 1, 4, 4);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(describeGrid(model), (QStringList{"Y,Public,Int,abc,m1", "Y,,,b!,m2", "N,,,,", "Y,,,,", "Y,,,,"}));
    // The first undo takes back only the Delete. The second takes back both pasted rows at once,
    // and redo puts the whole paste back.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(describeGridRow(model, 4), QString("Y,Private,String,,"));
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(describeGrid(model), kReadRows);
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(describeGridRow(model, 4), QString("Y,Private,String,,"));
    QVERIFY(prompt.messages.isEmpty());
}

void TestTableWindow::undoAndRedo_data()
{
    QTest::addColumn<QString>("operation");
    // The operation names double as the names of the test rows.
    for (const char *operation : {"Delete Row", "Insert Row", "Paste Row", "typed cell", "list choice", "Enable box",
                                  "block paste", "Delete key"})
        QTest::newRow(operation) << QString(operation);
}

void TestTableWindow::undoAndRedo()
{
    QFETCH(QString, operation);

    TempProgramFolder folder;
    RecordingPrompt prompt;
    TwoPageWindow window;
    QVERIFY(showOpened(window));
    ColumnGrid *grid = window.read;
    GridModel &model = *grid->gridModel();
    const QStringList opened = describeGrid(model);
    grid->setCurrentIndex(model.index(1, 3));

    // One edit first, so that undoing the operation is seen to stop at it.
    QTest::keyClicks(grid, "i");
    QCOMPARE(model.text(1, 3), QString("Int"));
    const QStringList before = describeGrid(model);
    // Each operation starts from row 0, column 2, except those that move the current cell
    // themselves.
    grid->setCurrentIndex(model.index(0, 2));
    if (operation == "Delete Row") {
        prompt.answer({true});
        window.Btn_DelRowClick();
    } else if (operation == "Insert Row") {
        window.Btn_InsRowClick();
    } else if (operation == "Paste Row") {
        // The copy of row 0 is pasted on row 3, an empty row, so no question comes.
        window.Btn_CopyRowClick();
        grid->setCurrentIndex(model.index(3, 2));
        window.Btn_PasteRowClick();
    } else if (operation == "typed cell") {
        QTest::keyClicks(grid, "Plant");
        press(Qt::Key_Return);
        QTRY_VERIFY(!grid->indexWidget(model.index(0, 2)));
    } else if (operation == "list choice") {
        grid->setCurrentIndex(model.index(0, 3));
        QTest::keyClicks(grid, "s");
    } else if (operation == "Enable box") {
        grid->setCurrentIndex(model.index(0, 1));
        QTest::keyClick(grid, Qt::Key_Space);
    } else if (operation == "block paste") {
        grid->setCurrentIndex(model.index(0, 1));
        QVERIFY(grid->pasteText("N\tx\tInt\nN\ty\tInt"));
    } else if (operation == "Delete key") {
        grid->selectAll();
        QTest::keyClick(grid, Qt::Key_Delete);
    }
    const QStringList after = describeGrid(model);
    QVERIFY(after != before);

    // One Ctrl+Z takes back the whole operation, however many cells it changed, and stops at the
    // "i" edit.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(describeGrid(model), before);
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(describeGrid(model), after);
    // Two undo steps reach the opening state and leave nothing to undo, so the edit and the
    // operation were exactly one step each.
    window.undo();
    window.undo();
    QCOMPARE(describeGrid(model), opened);
    QVERIFY(!window.undoStack()->canUndo());
    window.redo();
    window.redo();
    QCOMPARE(describeGrid(model), after);

    // The next opening starts with nothing to undo.
    window.open();
    QVERIFY(!window.undoStack()->canUndo() && !window.undoStack()->canRedo());
}

QTEST_MAIN(TestTableWindow)
#include "tst_table_window.moc"
