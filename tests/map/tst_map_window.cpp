// The exchange memory map window as the user meets it from both table windows: the cells and their colours,
// the tool tips, the list, a click or Enter selecting the row in the opener, the opener's unsaved edits and
// a project file that cannot be read.

#include "MapFixture.h"
#include "common/ColumnGrid.h"
#include "common/GridModel.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "map/MapCells.h"
#include "map/MapWindow.h"
#include "opcua/OpcUaServerFile.h"
#include "opcua/OpcUaWindow.h"
#include "snmp/SnmpRulesGrid.h"
#include "snmp/SnmpRulesWindow.h"
#include "snmp/SnmpTrapFile.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

namespace {

// Writes both project files into the current workspace; the function returns void, since QVERIFY
// may return from the function it is in.
void writeProject(const QList<OpcUaVariable> &variables, const SnmpRules &rules)
{
    QVERIFY(writeOpcUaServerFile(workspace().opcUaServerPath, variables).ok);
    QVERIFY(writeSnmpTrapFile(workspace().snmpTrapPath, rules).ok);
}

void writeOneOfEach()
{
    writeProject(variablesOf(kOneOfEachVariables), snmpRulesOf(kOneOfEachReadRules, kOneOfEachWriteRules));
}

// Clicks the opener's map button and finds the map among the opener's children; gives null if none
// opened.
TFExchangeMap *openMap(TableWindow &window)
{
    window.findChild<QPushButton *>("Btn_Map")->click();
    return window.findChild<TFExchangeMap *>();
}

// The colour of a pixel of a byte's cell, at an offset from the cell's top left corner.
QColor cellPixel(MapCells *cells, int byte, QPoint offset)
{
    // Renders the cells to an image and reads one pixel, so the check needs no shown window; the
    // offset is in the cells' own coordinates.
    return cells->grab().toImage().pixelColor(cells->cellRect(byte).topLeft() + offset);
}

void clickByte(MapCells *cells, int byte)
{
    // Clicks the middle of the cell, away from any frame.
    QTest::mouseClick(cells, Qt::LeftButton, {}, cells->cellRect(byte).center());
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class TestMapWindow : public QObject
{
    Q_OBJECT

private slots:
    void cellColours_data();
    void cellColours();
    void hoverNamesEverythingOnTheByte();
    void opensOnTheFirstCollisionOrUsedByte_data();
    void opensOnTheFirstCollisionOrUsedByte();
    void speaksTheLanguageInUse();
    void listsCollisionsLinksAndOutside();
    void clickSelectsTheVariable();
    void clickSelectsTheRuleOnItsPage_data();
    void clickSelectsTheRuleOnItsPage();
    void showsAndFollowsUnsavedEdits();
    void unreadableOtherFileIsNamed();
    void closesWithItsOpener();
    void keyboardAlone();
    void screenshot();
};

// Offsets are pixels from the cell's top left: one pixel in lands on a frame where there is one,
// nine in lands inside the cell; colours must match exactly.
void TestMapWindow::cellColours_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QColor>("expected");

    const QColor grey(228, 228, 228);
    const QColor blue(60, 120, 220);
    const QColor green(50, 170, 80);
    const QColor orange(245, 150, 30);
    const QColor paleOrange(252, 228, 198);
    const QColor red(220, 0, 0);
    // Rows use the one-of-each configuration: byte 7 is unused, byte 0 holds Speed alone, and byte
    // 3 holds Speed and Level.
    QTest::newRow("unused byte") << 7 << QPoint(9, 9) << grey;
    QTest::newRow("variable alone, corner") << 0 << QPoint(1, 1) << blue;
    QTest::newRow("variable alone, middle") << 0 << QPoint(9, 9) << blue;
    QTest::newRow("two variables: red frame") << 3 << QPoint(1, 1) << red;
    QTest::newRow("two variables: the users inside the frame") << 3 << QPoint(9, 9) << blue;
    // Byte 11 holds only the read rule label; byte 102 holds the variable Température in its upper
    // part and flow in its lower part, with no frame, since a link is no collision.
    QTest::newRow("read rule alone") << 11 << QPoint(9, 9) << green;
    QTest::newRow("read rule over a variable: no frame") << 102 << QPoint(1, 1) << blue;
    QTest::newRow("read rule over a variable: variable above") << 102 << QPoint(9, 4) << blue;
    QTest::newRow("read rule over a variable: rule below") << 102 << QPoint(9, 15) << green;
    // w2 holds bits 6 and 7 of byte 20: bit 7 is looked for near the top left and bit 0 near the
    // bottom right, drawn pale because no rule uses it.
    QTest::newRow("write rule bits 6-7: bit 7 used") << 20 << QPoint(2, 4) << orange;
    QTest::newRow("write rule bits 6-7: bit 0 free") << 20 << QPoint(16, 14) << paleOrange;
    // Byte 21 holds w2 and w3 on bit 1; byte 2 holds Level and w1, which are two writers.
    QTest::newRow("write rules on one bit: red frame") << 21 << QPoint(1, 17) << red;
    QTest::newRow("two writers: red frame") << 2 << QPoint(17, 1) << red;
}

void TestMapWindow::cellColours()
{
    QFETCH(int, byte);
    QFETCH(QPoint, offset);
    QFETCH(QColor, expected);

    // Each test works in a fresh temporary project holding the files written here.
    TempProject project;
    writeOneOfEach();
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    // The map is opened from the OPC UA window here, yet it still shows the SNMP rules from their
    // file.
    TFExchangeMap *map = openMap(window);
    QVERIFY(map);
    // The current cell's frame is kept away from the cells looked at.
    map->cells()->setCurrentByte(1999);
    QCOMPARE(cellPixel(map->cells(), byte, offset), expected);
}

void TestMapWindow::hoverNamesEverythingOnTheByte()
{
    TempProject project;
    writeOneOfEach();
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    window.show();
    TFExchangeMap *map = openMap(window);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    MapCells *cells = map->cells();

    const QString expected = "Byte 21\n"
                             "SNMP write rule 2 \"w2\", bits 0 to 1\n"
                             "SNMP write rule 3 \"w3\", bit 1\n"
                             "Collision: Two SNMP write rules share a bit: SNMP write rule 2 \"w2\", SNMP write rule "
                             "3 \"w3\"";
    // The tool tip event is sent straight to the cells at the centre of byte 21, so no real mouse
    // is needed; QTRY waits for the tip to appear.
    const QPoint at = cells->cellRect(21).center();
    QHelpEvent hover(QEvent::ToolTip, at, cells->mapToGlobal(at));
    QApplication::sendEvent(cells, &hover);
    QTRY_COMPARE(QToolTip::text(), expected);

    // The current cell tells the same in the status line.
    cells->setCurrentByte(21);
    // Each line break of the tip becomes a semicolon and a space.
    QCOMPARE(map->statusLine()->text(), QString(expected).replace("\n", "; "));
    // Past the last column there is no byte and no tip.
    QHelpEvent outside(QEvent::ToolTip, QPoint(cells->width() - 1, 5),
                       cells->mapToGlobal(QPoint(cells->width() - 1, 5)));
    QApplication::sendEvent(cells, &outside);
    // QTRY waits for the earlier tip to be hidden.
    QTRY_VERIFY(QToolTip::text().isEmpty());
}

void TestMapWindow::opensOnTheFirstCollisionOrUsedByte_data()
{
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QString>("readRules");
    QTest::addColumn<int>("current");

    // With nothing used the map opens on byte 0; with uses only, it opens on the lowest used byte
    // of any table, here the rule's 300 before the variable's 500.
    QTest::newRow("nothing used") << ""
                                  << "" << 0;
    QTest::newRow("lowest used byte, a rule's") << "Y|Byte|500|1|late|Read Only"
                                                << "Y|Int|300|0|8|early" << 300;
    // a on bytes 900 to 903 and b on 902 to 903 collide, so 902 is chosen over the lone use on
    // byte 10.
    QTest::newRow("first collision before lower uses")
        << "Y|Byte|10|1|low|Read Only;Y|Int32|900|4|a|Read Only;Y|Int16|902|2|b|Read Only"
        << "" << 902;
}

void TestMapWindow::opensOnTheFirstCollisionOrUsedByte()
{
    QFETCH(QString, variables);
    QFETCH(QString, readRules);
    QFETCH(int, current);

    TempProject project;
    // Write rules are left empty in every row.
    writeProject(variablesOf(variables), snmpRulesOf(readRules, ""));
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    TFExchangeMap *map = openMap(window);
    QCOMPARE(map->cells()->currentByte(), current);
    // The status line starts with that byte's heading.
    QVERIFY(map->statusLine()->text().startsWith(QStringLiteral("Byte %1").arg(current)));
}

void TestMapWindow::speaksTheLanguageInUse()
{
    TempProject project;
    writeOneOfEach();
    // The language is applied before the window is built, so its button caption and the map are
    // made with the Italian texts.
    stringTable().applyLanguageText(QString::fromUtf8("STR4140 = Mappa della memoria di scambio\n"
                                                      "STR4141 = Mappa Memoria\nSTR4146 = Collisione\n"
                                                      "STR4149 = Byte %d\nSTR4150 = Variabile OPC UA %d\n"));
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    // The mnemonic letter depends on the other buttons' captions; the text is the translation.
    QCOMPARE(window.findChild<QPushButton *>("Btn_Map")->text().remove(u'&'), QString("Mappa Memoria"));
    TFExchangeMap *map = openMap(window);
    QCOMPARE(map->windowTitle(), QString("Mappa della memoria di scambio"));
    QCOMPARE(map->findChild<QLabel *>("L_Legend_Collision")->text(), QString("Collisione"));
    // toolTipOf gives the tip of a byte without any hover.
    QCOMPARE(map->cells()->toolTipOf(0), QString("Byte 0\nVariabile OPC UA 1 \"Speed\""));
}

void TestMapWindow::listsCollisionsLinksAndOutside()
{
    TempProject project;
    writeOneOfEach();
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    TFExchangeMap *map = openMap(window);
    // The list holds collisions, then links, then outside uses, in the same order as the whole
    // map's text, each led by its byte range.
    QCOMPARE(listTexts(map->list()),
             (QStringList{"2-3: Two OPC UA variables share a byte: OPC UA variable 1 \"Speed\", OPC UA variable 2 "
                          "\"Level\"",
                          "2: Two writers on a byte: an SNMP write rule and a Read/Write OPC UA variable: OPC UA "
                          "variable 2 \"Level\", SNMP write rule 1 \"w1\"",
                          "21: Two SNMP write rules share a bit: SNMP write rule 2 \"w2\", SNMP write rule 3 \"w3\"",
                          QString::fromUtf8("102-103: SNMP read rule 1 \"flow\" reads OPC UA variable 6 "
                                            "\"Température\""),
                          "Outside the memory: OPC UA variable 4 \"bad\": Position is not a number",
                          "Outside the memory: OPC UA variable 5 \"end\": 1998-2001"}));
    // The map opens on the first collision; a line of the list leads to its first byte.
    QCOMPARE(map->cells()->currentByte(), 2);
    map->list()->setCurrentRow(2);
    QCOMPARE(map->cells()->currentByte(), 21);
    map->list()->setCurrentRow(3);
    QCOMPARE(map->cells()->currentByte(), 102);
    // Row 5 is an Outside line, which leaves the current byte at 102.
    map->list()->setCurrentRow(5);
    QCOMPARE(map->cells()->currentByte(), 102);

    // Enter on a line selects the variable on its byte in the opener.
    map->list()->setCurrentRow(3);
    QTest::keyClick(map->list(), Qt::Key_Return);
    // Row 3 is the link on byte 102, whose variable Température is grid row 5; the selection lands
    // on its Position column.
    QCOMPARE(window.grid()->currentIndex(), window.gridModel()->index(5, kOpcUaPositionColumn));
}

void TestMapWindow::clickSelectsTheVariable()
{
    TempProject project;
    writeOneOfEach();
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    window.show();
    TFExchangeMap *map = openMap(window);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    // Reads the opener's current cell as column and row.
    const auto selected = [&window] {
        const QModelIndex current = window.grid()->currentIndex();
        return QPoint(current.column(), current.row());
    };

    clickByte(map->cells(), 102);
    // Byte 102 also holds the read rule flow, but this window lists only variables, so
    // Température's row 5 is picked.
    QCOMPARE(selected(), QPoint(kOpcUaPositionColumn, 5));
    // A byte two variables share: each click goes on to the next of them.
    clickByte(map->cells(), 3);
    QCOMPARE(selected(), QPoint(kOpcUaPositionColumn, 0));
    clickByte(map->cells(), 3);
    QCOMPARE(selected(), QPoint(kOpcUaPositionColumn, 1));
    clickByte(map->cells(), 3);
    QCOMPARE(selected(), QPoint(kOpcUaPositionColumn, 0));
    // Bytes of the other window's tables, or of nobody, leave the selection alone.
    clickByte(map->cells(), 11);
    clickByte(map->cells(), 7);
    QCOMPARE(selected(), QPoint(kOpcUaPositionColumn, 0));
    // The clicks still move the current byte, and the map stays open as the same window.
    QCOMPARE(map->cells()->currentByte(), 7);
    QVERIFY(map->isVisible());
    QCOMPARE(window.findChild<TFExchangeMap *>(), map);
}

// Rows are grid rows counted from 0: w1 and flow are row 0, w2 and label are row 1; byte 2 also
// holds variables, which this window does not list.
void TestMapWindow::clickSelectsTheRuleOnItsPage_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    QTest::newRow("write rule") << 20 << "TS_SNMP_Write" << 1 << int(kSnmpWritePositionColumn);
    QTest::newRow("read rule") << 11 << "TS_SNMP_Read" << 1 << int(kSnmpReadPositionColumn);
    QTest::newRow("read rule over a variable") << 103 << "TS_SNMP_Read" << 0 << int(kSnmpReadPositionColumn);
    QTest::newRow("write rule under a variable") << 2 << "TS_SNMP_Write" << 0 << int(kSnmpWritePositionColumn);
}

void TestMapWindow::clickSelectsTheRuleOnItsPage()
{
    QFETCH(int, byte);
    QFETCH(QString, page);
    QFETCH(int, row);
    QFETCH(int, column);

    TempProject project;
    writeOneOfEach();
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    window.show();
    // The map is opened from the page that does not hold the rule.
    window.pageControl()->setCurrentWidget(
        window.findChild<QWidget *>(page == "TS_SNMP_Read" ? "TS_SNMP_Write" : "TS_SNMP_Read"));
    TFExchangeMap *map = openMap(window);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    clickByte(map->cells(), byte);
    // The click turns the opener to the page that holds the rule before selecting it.
    QCOMPARE(window.pageControl()->currentWidget()->objectName(), page);
    ColumnGrid *grid = page == "TS_SNMP_Read" ? window.readGrid() : window.writeGrid();
    QCOMPARE(grid->currentIndex().row(), row);
    QCOMPARE(grid->currentIndex().column(), column);
    QVERIFY(map->isVisible());
}

void TestMapWindow::showsAndFollowsUnsavedEdits()
{
    TempProject project;
    writeOneOfEach();
    const QByteArray savedVariables = readFileBytes(workspace().opcUaServerPath);
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    // Write rule 3 moved off bit 1 of byte 21 before the map opens: no collision there.
    GridModel *writes = window.writeGrid()->gridModel();
    // Grid row 2 is w3; the change is made in the grid only and never saved, yet the map built
    // afterwards shows it.
    writes->setText(2, kSnmpWriteBitColumn, "2");
    TFExchangeMap *map = openMap(window);
    QVERIFY(!map->map().collidesAt(21));
    QCOMPARE(map->cells()->toolTipOf(21), QString("Byte 21\nSNMP write rule 2 \"w2\", bits 0 to 1\n"
                                                  "SNMP write rule 3 \"w3\", bit 2"));

    // An edit while the map is open shows on the next turn of the event loop.
    GridModel *reads = window.readGrid()->gridModel();
    // Grid row 1 of the read rules is label, moved here from byte 10 to byte 40.
    reads->setText(1, kSnmpReadPositionColumn, "40");
    QTRY_COMPARE(map->cells()->toolTipOf(40), QString("Byte 40\nSNMP read rule 2 \"label\""));
    QCOMPARE(map->cells()->toolTipOf(10), QString("Byte 10"));
    // A disabled rule leaves the map.
    reads->setChecked(0, kSnmpReadEnableColumn, false);
    QTRY_COMPARE(map->map().links.size(), 0);
    // The variables come from the file, which the map never writes.
    QCOMPARE(readFileBytes(workspace().opcUaServerPath), savedVariables);
}

void TestMapWindow::unreadableOtherFileIsNamed()
{
    TempProject project;
    writeOneOfEach();
    const QByteArray broken = "<SNMP_Trap><SNMP_Trap_Read>\n<row Enable=\"Y\"\n";
    writeFileBytes(workspace().snmpTrapPath, broken);
    RecordingPrompt prompt;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    TFExchangeMap *map = openMap(window);
    QVERIFY(map);
    // The map is opened from the OPC UA window, so the SNMP file is the other one; the first list
    // line names it with native separators and gives the line where reading failed.
    const QString first = map->list()->item(0)->text();
    QVERIFY2(first.contains(QDir::toNativeSeparators(workspace().snmpTrapPath)) && first.contains("line 3"),
             qPrintable(first));
    // The variables are mapped all the same, without the rules of the broken file.
    QCOMPARE(map->map().uses.size(), 3);
    QCOMPARE(map->map().collisions.size(), 1);
    // The broken file raises no prompt and is left as it was.
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(readFileBytes(workspace().snmpTrapPath), broken);
}

void TestMapWindow::closesWithItsOpener()
{
    TempProject project;
    writeOneOfEach();
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    window.show();
    TFExchangeMap *first = openMap(window);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    // A second click brings the open map to the front instead of opening another.
    window.findChild<QPushButton *>("Btn_Map")->click();
    // Still only one map among the opener's children.
    QCOMPARE(window.findChildren<TFExchangeMap *>().size(), 1);

    QPointer<TFExchangeMap> watched(first);
    window.findChild<QPushButton *>("Btn_Cancel")->click();
    // QPointer turns null once the map is deleted, which QTRY waits for after the opener's Cancel.
    QTRY_VERIFY(watched.isNull());
    // The opener no longer refers to the map.
    QVERIFY(window.exchangeMap() == nullptr);
}

void TestMapWindow::keyboardAlone()
{
    TempProject project;
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus starts in the grid of variables.
    QCOMPARE(QApplication::focusWidget(), window.grid());

    // Row 1: a Float at byte 40 named Pressure, typed cell by cell.
    pressOnFocus(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "fl");
    pressOnFocus(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "40");
    pressOnFocus(Qt::Key_Tab);
    pressOnFocus(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "Pressure");
    // Ctrl+Tab moves focus out of the grid, and the map is then opened from its button by keyboard
    // alone.
    pressOnFocus(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(tabTo("Btn_Map"));
    pressOnFocus(Qt::Key_Return);

    TFExchangeMap *map = window.exchangeMap();
    QVERIFY(map);
    QVERIFY(QTest::qWaitForWindowActive(map));
    // Focus goes to the cells once the map is active.
    QTRY_COMPARE(QApplication::focusWidget(), map->cells());
    // The map opens on the first used byte: the variable just typed, unsaved.
    QCOMPARE(map->statusLine()->text(), QString("Byte 40; OPC UA variable 1 \"Pressure\""));
    // From 40, four steps right reach 44, past the Float's bytes 40 to 43, so only the heading
    // shows.
    for (int k = 0; k < 4; ++k)
        pressOnFocus(Qt::Key_Right);
    QCOMPARE(map->statusLine()->text(), QString("Byte 44"));
    pressOnFocus(Qt::Key_Down);
    pressOnFocus(Qt::Key_Left);
    pressOnFocus(Qt::Key_Up);
    // Down and Up cancel out, leaving one step left, which reaches byte 43.
    QCOMPARE(map->cells()->currentByte(), 43);

    // The opener's selection is moved elsewhere first, so the check below shows that Return on the
    // cells chose it: byte 43 belongs to the Float in row 0.
    window.grid()->setCurrentIndex(window.gridModel()->index(7, kOpcUaNameColumn));
    pressOnFocus(Qt::Key_Return);
    QCOMPARE(window.grid()->currentIndex(), window.gridModel()->index(0, kOpcUaPositionColumn));
    QCOMPARE(QApplication::focusWidget(), map->cells());

    // Tab leads on to the list of collisions and links.
    pressOnFocus(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), map->list());
}

void TestMapWindow::screenshot()
{
    TempProject project;
    const LargestConfiguration largest = largestConfiguration();
    writeProject(largest.variables, largest.rules);
    TFSNMP_Trap_Access window;
    QVERIFY(window.FormShow());
    window.show();
    TFExchangeMap *map = openMap(window);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    // The largest configuration yields ten collisions or more.
    QVERIFY(map->map().collisions.size() >= 10);
    // At its own size, whatever the test screen's size.
    map->resize(1440, 1000);
    QTRY_COMPARE(map->size(), QSize(1440, 1000));
    // Every cell in sight at once.
    auto *scroll = map->findChild<QScrollArea *>();
    // QTRY waits for the layout to settle at the new size.
    QTRY_VERIFY(!scroll->verticalScrollBar()->isVisible() && !scroll->horizontalScrollBar()->isVisible());
    // Both pictures are saved next to the test binary.
    QVERIFY(map->grab().save(QCoreApplication::applicationDirPath() + "/map_window.png"));
    QVERIFY(map->cells()->grab().save(QCoreApplication::applicationDirPath() + "/map_cells.png"));
}

// QTEST_MAIN makes a QApplication, which the windows need.
QTEST_MAIN(TestMapWindow)
#include "tst_map_window.moc"
