/*
 * Checks the grid model and the free routines around it: the roles and flags of its cells,
 * deleting, inserting, copying and pasting whole rows through workspace().rowClipboard, the check
 * box, list and text editors, the search for rows that would not be saved, and the tab-separated
 * cell block text. Most tests build a fresh Fixture, so each starts from the same five rows. Grids
 * are compared as describeGrid strings. These leave out column 0, the row number, show the box as
 * Y or N, and mark a read-only cell with a trailing "!".
 */
#include "common/GridBlock.h"
#include "common/GridDelegates.h"
#include "common/GridModel.h"
#include "common/GridRows.h"
#include "common/Workspace.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QtTest>

namespace {

// A small grid for the row routines: 5 data rows, column 0 the row number, column 1 a check box, columns
// 2 and 3 texts; rows written as describeGridRow gives them.
constexpr int kRows = 5;
// Four columns in all. The row number column counts too, so the fixture strings carry three
// fields, for columns 1 to 3.
constexpr int kColumns = 4;

// Rows 1 to 5 of the fixture: row 2 unticked with a read-only column 3, row 4 read-only in column 2.
const QStringList kFixture = {"Y,a1,b1", "N,a2,b2!", "Y,a3,b3", "Y,a4!,b4", "N,a5,b5"};

// The grid is declared before the tester, so it is built first and the tester watches it from the
// start. The constructor body then runs with the tester in place, so the model contract is also
// checked while setCheckColumn and fillGrid change the grid.
struct Fixture
{
    GridModel grid{kRows, kColumns};
    // With QtTest reporting, a broken model contract fails the running test function instead of
    // only being logged.
    QAbstractItemModelTester tester{&grid, QAbstractItemModelTester::FailureReportingMode::QtTest};
    Fixture()
    {
        grid.setCheckColumn(1, true);
        fillGrid(grid, kFixture);
    }
};

} // namespace

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void modelRolesAndFlags();
    void deleteAndInsert_data();
    void deleteAndInsert();
    void copyFillsClipboard();
    void paste_data();
    void paste();
    void comboEditorAcceptsOnlyItsItems();
    void typingLimitsStopTypingButNeverCut();
    void checkBoxTogglesUnlessReadOnly();
    void unsavedRows_data();
    void unsavedRows();
    void cellBlocks_data();
    void cellBlocks();
};

void TestGrid::modelRolesAndFlags()
{
    Fixture f;
    GridModel &grid = f.grid;
    grid.setHeaderData(2, Qt::Horizontal, "Type");
    // The alignment is set for the whole column and read back from a cell of row 0, so column role
    // data reaches a cell without being set on it.
    grid.setColumnRoleData(2, Qt::TextAlignmentRole, int(Qt::AlignCenter));
    QCOMPARE(grid.headerData(2, Qt::Horizontal).toString(), QString("Type"));
    QCOMPARE(grid.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // The row number column is shown but never edited.
    QCOMPARE(grid.index(0, 0).data().toString(), QString("1"));
    // Column 0 shows the row number, but setData refuses it and its flags carry neither editable
    // nor selectable.
    QVERIFY(!grid.setData(grid.index(0, 0), "9"));
    QCOMPARE(grid.flags(grid.index(0, 0)) & (Qt::ItemIsEditable | Qt::ItemIsSelectable), Qt::ItemFlags());

    // A check box cell shows its tick, no text, and takes a tick but no text.
    QCOMPARE(grid.index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Row 0's box is ticked ("Y"), yet its display role is invalid: a check box cell shows no
    // text.
    QVERIFY(!grid.index(0, 1).data(Qt::DisplayRole).isValid());
    QVERIFY(grid.setData(grid.index(1, 1), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(grid.isChecked(1, 1));
    QVERIFY(!grid.setData(grid.index(1, 1), "text"));

    // A read-only cell refuses the view's edits, the program's own changes still reach it.
    QVERIFY(!(grid.flags(grid.index(1, 3)) & Qt::ItemIsEditable));
    // Row 2's column 3 ("b2!") is read-only, so the view's setData is refused and the text stays
    // "b2".
    QVERIFY(!grid.setData(grid.index(1, 3), "typed"));
    QCOMPARE(grid.text(1, 3), QString("b2"));
    // Read-only on a box cell removes the user-checkable flag and refuses even a tick change
    // through setData.
    grid.setReadOnly(0, 1, true);
    QVERIFY(!(grid.flags(grid.index(0, 1)) & Qt::ItemIsUserCheckable));
    QVERIFY(!grid.setData(grid.index(0, 1), Qt::Unchecked, Qt::CheckStateRole));

    QVERIFY(grid.setData(grid.index(2, 2), "edited"));
    QCOMPARE(grid.text(2, 2), QString("edited"));
    // The spy starts after the edit, so it counts only the setText that writes the value the cell
    // already holds. Writing an unchanged text emits no dataChanged.
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    grid.setText(2, 2, "edited");
    QCOMPARE(changed.count(), 0);
}

// Each row gives the action and the 0-based row it acts on. enableNew sets the box of the new or
// emptied row, lockLastRow decides whether the row emptied by a delete is read-only, and the last
// column holds the five expected rows. The row count stays five. Deleting index 1 moves rows 3 to
// 5 up and empties the last row, giving "Y!,!,!" when both flags are true. Inserting at index 1
// pushes "N,a5,b5" off the end. Read-only marks travel with their rows, as "b2!" does.
void TestGrid::deleteAndInsert_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("enableNew");
    QTest::addColumn<bool>("lockLastRow");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("delete row 2") << false << 1 << true << true
                                  << QStringList{"Y,a1,b1", "Y,a3,b3", "Y,a4!,b4", "N,a5,b5", "Y!,!,!"};
    QTest::newRow("delete row 1, new box unticked")
        << false << 0 << false << true << QStringList{"N,a2,b2!", "Y,a3,b3", "Y,a4!,b4", "N,a5,b5", "N!,!,!"};
    QTest::newRow("delete row 1, last row left editable")
        << false << 0 << false << false << QStringList{"N,a2,b2!", "Y,a3,b3", "Y,a4!,b4", "N,a5,b5", "N,,"};
    QTest::newRow("delete the last row") << false << 4 << true << true
                                         << QStringList{"Y,a1,b1", "N,a2,b2!", "Y,a3,b3", "Y,a4!,b4", "Y!,!,!"};
    // Rows 2 and 4 hold read-only cells: the inserted row is editable all the same.
    QTest::newRow("insert at row 2") << true << 1 << true << true
                                     << QStringList{"Y,a1,b1", "Y,,", "N,a2,b2!", "Y,a3,b3", "Y,a4!,b4"};
    QTest::newRow("insert at row 4, new box unticked")
        << true << 3 << false << true << QStringList{"Y,a1,b1", "N,a2,b2!", "Y,a3,b3", "N,,", "Y,a4!,b4"};
    // Inserting at index 4, the last row, has nothing to push down, so the last row is only
    // blanked.
    QTest::newRow("insert at the last row blanks it")
        << true << 4 << true << true << QStringList{"Y,a1,b1", "N,a2,b2!", "Y,a3,b3", "Y,a4!,b4", "Y,,"};
}

void TestGrid::deleteAndInsert()
{
    QFETCH(bool, insert);
    QFETCH(int, row);
    QFETCH(bool, enableNew);
    QFETCH(bool, lockLastRow);
    QFETCH(QStringList, expected);

    Fixture f;
    if (insert)
        Grid_Insert_Row(row, f.grid, enableNew);
    else
        Grid_Delete_Row(row, f.grid, enableNew, lockLastRow);

    // Beyond the contents, the row number column must read 1 to 5 again after every delete and
    // insert.
    QCOMPARE(describeGrid(f.grid), expected);
    for (int r = 0; r < kRows; ++r)
        QCOMPARE(f.grid.text(r, 0), QString::number(r + 1));
}

// Each copy replaces whatever the clipboard held, here two unrelated items. The box goes in as Y
// or N and the texts go in without the read-only mark, as row 2's "b2!" shows. Both calls return
// the same list of three flags, and paste is given that same list below.
void TestGrid::copyFillsClipboard()
{
    TempProgramFolder folder;
    Fixture f;
    workspace().rowClipboard = QStringList{"old", "items"};
    QCOMPARE(Grid_Copy_Row(f.grid, 1), (QList<bool>{true, false, false}));
    QCOMPARE(workspace().rowClipboard, (QStringList{"N", "a2", "b2"}));
    QCOMPARE(Grid_Copy_Row(f.grid, 0), (QList<bool>{true, false, false}));
    QCOMPARE(workspace().rowClipboard, (QStringList{"Y", "a1", "b1"}));
}

// Each row sets whether a copy was made, the clipboard items and the target row at index 1 as a
// describeGridRow string. It also sets blanksAreEmpty, the scripted Yes/No answers, the messages
// expected in order, and the row expected after the paste.
void TestGrid::paste_data()
{
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QStringList>("clipboard");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("blanksAreEmpty");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("expected");

    const QStringList copy{"Y", "p2", "p3"};
    const QString question = "Row Already used. Do you want to overwrite the values?";
    // With no copy made, the clipboard is not used at all: the error is shown and the target stays
    // as it was.
    QTest::newRow("nothing copied") << false << copy << "N,,b!" << false << QList<bool>{}
                                    << QStringList{"Error!!! Copy a valid row before Paste it"} << "N,,b!";
    // Five items do not fit a grid with three data columns, so the copy is refused with a
    // different error.
    QTest::newRow("copy of a grid with other columns")
        << true << QStringList{"Y", "x", "y", "z", "w"} << "N,," << false << QList<bool>{}
        << QStringList{"Error in the Copy values!!! Copy a valid row before Paste it"} << "N,,";
    // The target's texts are empty and only its box is ticked, so it counts as empty. The box
    // takes the copy's "N", and column 3 takes "p3" while keeping its read-only mark.
    QTest::newRow("empty row, ticked box only: no question")
        << true << QStringList{"N", "p2", "p3"} << "Y,,!" << false << QList<bool>{} << QStringList{} << "N,p2,p3!";
    QTest::newRow("used row, No") << true << copy << "N,a,b!" << false << QList<bool>{false} << QStringList{question}
                                  << "N,a,b!";
    QTest::newRow("used row, Yes keeps read-only flags")
        << true << copy << "N,,b!" << false << QList<bool>{true} << QStringList{question} << "Y,p2,p3!";
    // A single blank in column 2 makes the row used unless blanksAreEmpty is true, as the next
    // case shows.
    QTest::newRow("a blank text counts as used")
        << true << copy << "N, ," << false << QList<bool>{true} << QStringList{question} << "Y,p2,p3";
    QTest::newRow("a blank text counts as empty when asked")
        << true << copy << "N, ," << true << QList<bool>{} << QStringList{} << "Y,p2,p3";
    // Only "Y" ticks, so lowercase "y" unticks. The read-only mark on the box stays while the box
    // changes.
    QTest::newRow("box item other than Y unticks")
        << true << QStringList{"y", "p2", ""} << "Y!,," << false << QList<bool>{} << QStringList{} << "N!,p2,";
}

void TestGrid::paste()
{
    QFETCH(bool, copied);
    QFETCH(QStringList, clipboard);
    QFETCH(QString, target);
    QFETCH(bool, blanksAreEmpty);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, expected);

    TempProgramFolder folder;
    RecordingPrompt prompt;
    for (bool a : answers)
        prompt.scriptedAnswers.append(a);
    Fixture f;
    // The rows at index 0 and 1 are written: index 0 with the fixture's own "Y,a1,b1", index 1
    // with the case's target.
    fillGrid(f.grid, {"Y,a1,b1", target});
    workspace().rowClipboard = clipboard;

    // The flag list matches the one Grid_Copy_Row returned for this grid.
    const bool pasted = Grid_Paste_Row(f.grid, 1, copied, {true, false, false}, blanksAreEmpty);
    QCOMPARE(prompt.texts(), messages);
    QCOMPARE(describeGridRow(f.grid, 1), expected);
    // The paste must report true exactly when the target row changed, and the row above it must
    // never be touched.
    QCOMPARE(pasted, describeGridRow(f.grid, 1) != target);
    QCOMPARE(describeGridRow(f.grid, 0), QString("Y,a1,b1"));
    QCOMPARE(prompt.unansweredQuestions, 0);
}

// The editor is built outside a view's edit: the test calls createEditor, setEditorData and
// setModelData itself, and the view only gives the editor its parent.
void TestGrid::comboEditorAcceptsOnlyItsItems()
{
    Fixture f;
    QTableView view;
    view.setModel(&f.grid);
    GridComboBoxDelegate delegate({"Read Only", "Read/Write"});
    QSignalSpy chosen(&delegate, &GridComboBoxDelegate::itemChosen);
    const QModelIndex cell = f.grid.index(2, 2);
    QStyleOptionViewItem option;

    QWidget *editor = delegate.createEditor(view.viewport(), option, cell);
    auto *combo = qobject_cast<QComboBox *>(editor);
    QVERIFY(combo);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->count(), 2);

    // "a3" is no item: nothing is selected, and leaving the list keeps the cell.
    delegate.setEditorData(combo, cell);
    QCOMPARE(combo->currentIndex(), -1);
    delegate.setModelData(combo, &f.grid, cell);
    QCOMPARE(f.grid.text(2, 2), QString("a3"));
    QCOMPARE(chosen.count(), 0);

    // A choice reaches the model and is reported with its cell.
    combo->setCurrentIndex(1);
    // commitData is connected to setModelData here because no view opened the editor. The
    // activated signal is expected to lead to a commit, and this connection turns that commit into
    // a model write.
    connect(&delegate, &QAbstractItemDelegate::commitData, &delegate,
            [&](QWidget *w) { delegate.setModelData(w, &f.grid, cell); });
    emit combo->activated(1);
    QCOMPARE(f.grid.text(2, 2), QString("Read/Write"));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).value<QModelIndex>(), cell);
    QCOMPARE(chosen.at(0).at(1).toString(), QString("Read/Write"));
    // The editor was given the viewport as parent and is deleted here by hand.
    delete editor;
}

void TestGrid::typingLimitsStopTypingButNeverCut()
{
    Fixture f;
    QTableView view;
    view.setModel(&f.grid);
    QStyleOptionViewItem option;
    const QModelIndex loaded = f.grid.index(0, 2);
    const QModelIndex empty = f.grid.index(1, 2);
    f.grid.setText(0, 2, "a-loaded-text-of-22-ch");
    f.grid.setText(1, 2, "");

    // A longer text from the file is shown and written back whole; new typing stops at the limit.
    GridTextDelegate text(15);
    std::unique_ptr<QWidget> editor(text.createEditor(view.viewport(), option, loaded));
    auto *line = qobject_cast<QLineEdit *>(editor.get());
    QVERIFY(line);
    text.setEditorData(line, loaded);
    QCOMPARE(line->text(), QString("a-loaded-text-of-22-ch"));
    text.setModelData(line, &f.grid, loaded);
    QCOMPARE(f.grid.text(0, 2), QString("a-loaded-text-of-22-ch"));
    editor.reset(text.createEditor(view.viewport(), option, empty));
    line = qobject_cast<QLineEdit *>(editor.get());
    text.setEditorData(line, empty);
    // Twenty letters are typed into an empty editor and only the first fifteen arrive,
    // "abcdefghijklmno".
    QTest::keyClicks(line, "abcdefghijklmnopqrst");
    text.setModelData(line, &f.grid, empty);
    QCOMPARE(f.grid.text(1, 2), QString("abcdefghijklmno"));

    // An editable list takes a typed text within its limit as well as its items.
    const QModelIndex shortCell = f.grid.index(2, 2);
    // The arguments are the items, the editable flag and the typing limit of 15.
    GridComboBoxDelegate community({"Public", "Private"}, true, 15);
    editor.reset(community.createEditor(view.viewport(), option, shortCell));
    auto *combo = qobject_cast<QComboBox *>(editor.get());
    QVERIFY(combo && combo->isEditable());
    community.setEditorData(combo, shortCell);
    QCOMPARE(combo->currentText(), QString("a3"));
    // Typing goes after "a3". Its 2 characters plus 13 typed ones reach the limit, so
    // "Plant7Community42" stops at "Plant7Communi".
    QTest::keyClicks(combo->lineEdit(), "Plant7Community42");
    community.setModelData(combo, &f.grid, shortCell);
    QCOMPARE(f.grid.text(2, 2), QString("a3Plant7Communi"));
    // The typed text goes into the cell without being added to the list's items.
    QCOMPARE(combo->count(), 2);
    combo->setCurrentIndex(1);
    community.setModelData(combo, &f.grid, shortCell);
    QCOMPARE(f.grid.text(2, 2), QString("Private"));
    // The limit never cuts a longer stored text: setEditorData shows all 22 characters.
    community.setEditorData(combo, loaded);
    QCOMPARE(combo->currentText(), QString("a-loaded-text-of-22-ch"));
}

void TestGrid::checkBoxTogglesUnlessReadOnly()
{
    Fixture f;
    GridCheckBoxDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 50, 20);
    const QModelIndex first = f.grid.index(0, 1);

    // Row 0's box starts ticked. The click is a release at (40,10), inside the 50 by 20 rect but
    // away from its centre at (25,10). It unticks the box and editorEvent returns true, as Space
    // does when it ticks the box again.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(40, 10), QPointF(40, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QVERIFY(delegate.editorEvent(&click, &f.grid, option, first));
    QVERIFY(!f.grid.isChecked(0, 1));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QVERIFY(delegate.editorEvent(&space, &f.grid, option, first));
    QVERIFY(f.grid.isChecked(0, 1));

    // Once the cell is read-only, the same click is refused with false and the tick stays.
    f.grid.setReadOnly(0, 1, true);
    QVERIFY(!delegate.editorEvent(&click, &f.grid, option, first));
    QVERIFY(f.grid.isChecked(0, 1));
}

// unsavedRowsStart gives the 0-based row from which rows are not saved, or -1 if all are. That row
// is the first whose key cell is empty or only blanks, and it is returned only if it or a later
// row holds text in some column. Blanks and tabs are no text, and boxes never count. Keys are in
// column 2 unless a case says otherwise.
void TestGrid::unsavedRows_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("keyColumn");
    QTest::addColumn<int>("expected");

    QTest::newRow("every key filled") << kFixture << 2 << -1;
    QTest::newRow("a blank key row, nothing after it") << QStringList{"Y,a1,b1", "Y,,"} << 2 << -1;
    QTest::newRow("a row with text after the blank key") << QStringList{"Y,a1,b1", "Y,,", "N,a3,"} << 2 << 1;
    QTest::newRow("text beside the blank key") << QStringList{"Y,a1,b1", "N,,b2"} << 2 << 1;
    QTest::newRow("text in the last row") << QStringList{"Y,a1,b1", "N,,", "N,,", "N,,", "N,,b5"} << 2 << 1;
    QTest::newRow("blanks and boxes are no text") << QStringList{"Y,a1,b1", "Y,,", "Y, ,\t"} << 2 << -1;
    QTest::newRow("a key of blanks ends the used part") << QStringList{"Y, ,b1"} << 2 << 0;
    QTest::newRow("the key in another column") << QStringList{"Y,a1,b1", "Y,a2,", "Y,a3,b3"} << 3 << 1;
    // Column 0 holds a number in every row, so no key is blank and the whole grid is saved.
    QTest::newRow("the row numbers as key: saved whole") << QStringList{"Y,,", "N,,b2"} << 0 << -1;
}

void TestGrid::unsavedRows()
{
    QFETCH(QStringList, rows);
    QFETCH(int, keyColumn);
    QFETCH(int, expected);

    GridModel grid(kRows, kColumns);
    grid.setCheckColumn(1, true);
    fillGrid(grid, rows);
    // Rows past the given ones get their numbers written into column 0, so the row-number-key case
    // finds every row numbered.
    for (int r = rows.size(); r < kRows; ++r)
        grid.setText(r, 0, QString::number(r + 1));
    QCOMPARE(unsavedRowsStart(grid, keyColumn), expected);
}

// parseCellBlock splits lines at "\n" or "\r\n" and cells at tabs. One line end at the very end
// adds no row, so "\n" alone is one row with one empty cell while "" is no rows. Blanks are kept
// as typed.
void TestGrid::cellBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CellBlock>("block");

    QTest::newRow("rows and cells") << "a\tb\nc\td" << CellBlock{{"a", "b"}, {"c", "d"}};
    QTest::newRow("a spreadsheet's line ends") << "a\tb\r\nc\td\r\n" << CellBlock{{"a", "b"}, {"c", "d"}};
    QTest::newRow("one cell") << "one" << CellBlock{{"one"}};
    QTest::newRow("nothing") << "" << CellBlock{};
    QTest::newRow("one empty cell") << "\n" << CellBlock{{""}};
    QTest::newRow("empty cells and lines") << "a\t\tb\n\nc" << CellBlock{{"a", "", "b"}, {""}, {"c"}};
    QTest::newRow("blanks stay") << " a \t b" << CellBlock{{" a ", " b"}};
}

void TestGrid::cellBlocks()
{
    QFETCH(QString, text);
    QFETCH(CellBlock, block);

    QCOMPARE(parseCellBlock(text), block);
    // Writing a block and parsing it again must give back the same block for every case.
    QCOMPARE(parseCellBlock(cellBlockText(block)), block);
    // cellBlockText ends every row with "\n", the last one too, which is why a single empty cell
    // writes as "\n".
    QCOMPARE(cellBlockText({{"Y", "x"}, {"N", ""}}), QString("Y\tx\nN\t\n"));
    QCOMPARE(cellBlockText({{""}}), QString("\n"));
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
