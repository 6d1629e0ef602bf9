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
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(224, 250, 254);
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kRows = 5;

// A read table of six columns and a write table of four, 5 rows each, with the rules of rule tables: a
// deleted row leaves an unticked, editable last row, and a row of blanks is pasted over without a question.
GridSpec readGrid()
{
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
            {false, false, true}};
}

GridSpec writeGrid()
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
            {false, false, true}};
}

class TwoPageWindow : public TableWindow
{
public:
    TwoPageWindow()
        : TableWindow(QStringLiteral("FTwoPages"), QSize(1256, 337), {3900, 3901, 3902, 3910}, nullptr),
          read(addGrid(readGrid())), write(addGrid(writeGrid()))
    {
        pages->addTab(read, QString());
        pages->addTab(write, QString());
        setMiddle(pages);
        Set_Lang();
    }
    void Set_Lang() override
    {
        TableWindow::Set_Lang();
        pages->setTabText(0, lng(3908));
        pages->setTabText(1, lng(3909));
    }
    void Btn_OKClick() override { accept(); }
    void open() { beginOpening(); }

    QTabWidget *pages = new QTabWidget(this);
    ColumnGrid *read;
    ColumnGrid *write;

protected:
    ColumnGrid *activeGrid() const override { return pages->currentIndex() == 0 ? read : write; }
    QString deleteRowQuestion(int rowNumber) const override { return lng(3975) + QString::number(rowNumber); }
};

// The tool tip the header shows when the mouse rests on a header cell.
QString headerHint(ColumnGrid &grid, int column)
{
    QHeaderView *header = grid.horizontalHeader();
    const QPoint pos(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QHelpEvent help(QEvent::ToolTip, pos, header->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(header->viewport(), &help);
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
};

void TestTableWindow::columnTableDrivesTheGrid()
{
    TempProgramFolder folder;
    TwoPageWindow window;
    QCOMPARE(window.size(), QSize(1256, 337));
    QCOMPARE(window.windowTitle(), QString("Set SNMP Trap Access"));
    QCOMPARE(window.findChild<QLabel *>("L_SW_Code")->text(), QString("SWQ3210"));
    QCOMPARE(window.findChild<QLabel *>("L_SW_Desc")->text(), QString("Set SNMP Trap Access"));
    QVERIFY(window.findChild<QWidget *>("P_Title") && window.findChild<QWidget *>("P_Button"));
    QCOMPARE(window.findChild<QPushButton *>("Btn_PasteRow")->text(), QString("Paste Row"));
    QCOMPARE(window.findChild<QPushButton *>("Btn_PasteRow")->toolTip(),
             QString("Paste the Copied Fields in the Selected Row"));

    ColumnGrid *grid = window.findChild<ColumnGrid *>("ACG_Read");
    QCOMPARE(grid, window.read);
    QCOMPARE(grid->accessibleName(), QString("SNMP Read"));
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const GridModel &model = *grid->gridModel();
    QCOMPARE(model.rowCount(), kRows);
    QCOMPARE(model.columnCount(), 6);
    const QStringList headers{"N", "Enable", "Community Name", "Type", "Description", "Mnemonic"};
    const QList<int> widths{40, 50, 130, 60, 130, 130};
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), headers.at(column));
        QCOMPARE(grid->horizontalHeader()->sectionSize(column), widths.at(column));
        QCOMPARE(model.isCheckColumn(column), column == 1);
    }
    QCOMPARE(model.index(4, 0).data().toString(), QString("5"));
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
    QVERIFY(!grid->itemDelegateForColumn(0) && !grid->itemDelegateForColumn(5));

    // Header cells show their hints; the row number header has none.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(headerHint(*grid, 0), QString());
    QCOMPARE(headerHint(*grid, 2), QString("Insert the Community Name for the SNMP Trap (Max 15 characters)"));
}

void TestTableWindow::setLangReadsTextsAndHintsAgain()
{
    TempProgramFolder folder;
    TwoPageWindow window;
    stringTable().applyLanguageText("STR3900 = Accesso SNMP\nSTR3904 = Cancella Riga\nSTR3932 = Comunita\n"
                                    "STR3953 = Nome della comunita\nSTR3909 = Scrittura SNMP\n");
    window.Set_Lang();
    QCOMPARE(window.windowTitle(), QString("Accesso SNMP"));
    QCOMPARE(window.findChild<QPushButton *>("Btn_DelRow")->text(), QString("Cancella Riga"));
    QCOMPARE(window.pages->tabText(1), QString("Scrittura SNMP"));
    QCOMPARE(window.write->accessibleName(), QString("Scrittura SNMP"));
    const GridModel &model = *window.write->gridModel();
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Comunita"));
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Nome della comunita"));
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
    window.write->setCurrentIndex(write.index(1, 2));
    QCOMPARE(window.currentRow(), 1);
    prompt.answer({true});
    window.Btn_DelRowClick();
    QCOMPARE(prompt.texts(), QStringList{"Are you sure to delete the Row number 2"});
    // The emptied last row is unticked and stays editable in a rule table.
    QCOMPARE(describeGrid(write), (QStringList{"Y,w1,", "Y,w3,", "Y,w4,", "Y,w5,", "N,,"}));
    QCOMPARE(describeGrid(read), readRows);

    window.Btn_InsRowClick();
    QCOMPARE(describeGrid(write), (QStringList{"Y,w1,", "Y,,", "Y,w3,", "Y,w4,", "Y,w5,"}));

    // A row of blanks is no used row: pasted over without a question.
    write.setText(1, 3, "  ");
    window.write->setCurrentIndex(write.index(0, 1));
    window.Btn_CopyRowClick();
    QCOMPARE(workspace().rowClipboard, (QStringList{"Y", "w1", ""}));
    window.write->setCurrentIndex(write.index(1, 1));
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(describeGridRow(write, 1), QString("Y,w1,"));
    QCOMPARE(describeGrid(read), readRows);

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

    window.Btn_CopyRowClick();
    QCOMPARE(window.copiedGrid(), window.read);
    QVERIFY(window.copyDone());
    window.pages->setCurrentIndex(1);
    QVERIFY(!window.copyDone());
    window.write->setCurrentIndex(write.index(2, 1));
    window.Btn_PasteRowClick();
    QCOMPARE(prompt.texts(), QStringList{copyFirst});
    QCOMPARE(describeGridRow(write, 2), QString("N,,"));

    // Back on the read page the copy is good until the next opening.
    window.pages->setCurrentIndex(0);
    window.read->setCurrentIndex(read.index(3, 1));
    window.Btn_PasteRowClick();
    QCOMPARE(describeGridRow(read, 3), QString("Y,r1,Int,a,m"));
    window.open();
    QCOMPARE(window.copiedGrid(), nullptr);
    QCOMPARE(window.read->currentIndex(), read.index(0, 1));
    window.read->setCurrentIndex(read.index(4, 1));
    window.Btn_PasteRowClick();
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
    window.read->setColumnItems(3, positions);
    auto *list = qobject_cast<GridComboBoxDelegate *>(window.read->itemDelegateForColumn(3));
    QCOMPARE(list->items().size(), 1440);
    QCOMPARE(list->items().last(), QString("1439"));
    QCOMPARE(window.read->columns().at(3).items.size(), 1440);
    // A column without a list has no items to change.
    window.read->setColumnItems(4, positions);
    QVERIFY(window.read->columns().at(4).items.isEmpty());
}

QTEST_MAIN(TestTableWindow)
#include "tst_table_window.moc"
