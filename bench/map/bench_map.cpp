// How long the exchange memory map takes to open on the largest configuration (250 variables, 256 read and
// 256 write rules, with collisions of every kind): from the click on Memory Map in the OPC UA variables
// window to the map shown and painted, which reads SNMP_Trap.xml, builds the map and paints every cell. The
// goal is under 100 ms. The map is closed between openings, so every opening creates it anew.
#include "MapFixture.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "map/MapWindow.h"
#include "opcua/OpcUaServerFile.h"
#include "opcua/OpcUaWindow.h"
#include "snmp/SnmpTrapFile.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

class BenchMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildMap();
    void clickToPainted();

private:
    QTemporaryDir m_folder;
};

void BenchMap::initTestCase()
{
    stringTable().fillBuiltInTexts();
    workspace().projectFolder = m_folder.path();
    workspace().setProjectFiles();
    const LargestConfiguration largest = largestConfiguration();
    QVERIFY(writeOpcUaServerFile(workspace().opcUaServerPath, largest.variables).ok);
    QVERIFY(writeSnmpTrapFile(workspace().snmpTrapPath, largest.rules).ok);
}

void BenchMap::buildMap()
{
    const LargestConfiguration largest = largestConfiguration();
    ExchangeMap map;
    QBENCHMARK
    {
        map = buildExchangeMap(largest.variables, largest.rules);
    }
    QVERIFY(map.collisions.size() >= 10);
}

void BenchMap::clickToPainted()
{
    TFOPC_UA_Server_Access window;
    QVERIFY(window.FormShow());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *button = window.findChild<QPushButton *>("Btn_Map");

    constexpr int kOpenings = 25;
    QList<double> milliseconds;
    for (int k = 0; k < kOpenings; ++k) {
        QElapsedTimer clock;
        clock.start();
        button->click();
        TFExchangeMap *map = window.exchangeMap();
        QVERIFY(map && map->isVisible());
        map->repaint();
        milliseconds << clock.nsecsElapsed() / 1e6;
        QVERIFY(map->map().collisions.size() >= 10);
        map->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.exchangeMap());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = milliseconds.at(kOpenings / 2);
    qInfo("click to map shown and painted, %d openings: median %.1f ms, fastest %.1f ms, slowest %.1f ms", kOpenings,
          median, milliseconds.constFirst(), milliseconds.constLast());
    QVERIFY2(median < 100, "the map must open in under 100 ms");
}

QTEST_MAIN(BenchMap)
#include "bench_map.moc"
