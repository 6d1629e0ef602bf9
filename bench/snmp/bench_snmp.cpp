// How long the SNMP agent rules window takes to open with full tables of 256 read and 256 write rules:
// reading the file, filling and numbering both grids (FormShow), and that plus showing and painting the
// window. The target is one frame, under 16 ms.
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "snmp/SnmpRulesWindow.h"
#include "snmp/SnmpTrapFile.h"

#include <QTemporaryDir>
#include <QtTest>

class BenchSnmp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readFile();
    void formShow();
    void formShowAndPaint();
    void createAndOpen();

private:
    QTemporaryDir m_folder;
};

void BenchSnmp::initTestCase()
{
    stringTable().fillBuiltInTexts();
    workspace().projectFolder = m_folder.path();
    workspace().setProjectFiles();
    SnmpRules rules;
    const QStringList conversions = {"None", "Float", "Float * 10", "Float * 100", "Float / 10", "Float / 100"};
    for (int r = 0; r < kSnmpRuleRows; ++r) {
        const QString n = QString::number(r + 1);
        const bool integer = r % 2 == 0;
        rules.read.append({r % 7 == 0 ? "N" : "Y", "Public", integer ? "Int" : "String", "Y", "N", "Y", "1000",
                           QString::number(r * 4), "0", integer ? "16" : "4", "read" + n,
                           QStringLiteral("192.168.1.%1").arg(r % 250), conversions.at(r % conversions.size()),
                           "value read by rule " + n});
        rules.write.append({"Y", "Private", integer ? "Int" : "String", QString::number(1024 + r), "0",
                            integer ? "8" : "2", "write" + n, conversions.at(r % conversions.size()),
                            "value written by rule " + n});
    }
    const FileResult written = writeSnmpTrapFile(workspace().snmpTrapPath, rules);
    QVERIFY2(written.ok, qPrintable(written.error));
}

void BenchSnmp::readFile()
{
    SnmpRules rules;
    QBENCHMARK
    {
        readSnmpTrapFile(workspace().snmpTrapPath, &rules);
    }
    QCOMPARE(rules.read.size(), kSnmpRuleRows);
    QCOMPARE(rules.write.size(), kSnmpRuleRows);
}

void BenchSnmp::formShow()
{
    TFSNMP_Trap_Access window;
    QBENCHMARK
    {
        QVERIFY(window.FormShow());
    }
}

void BenchSnmp::formShowAndPaint()
{
    TFSNMP_Trap_Access window;
    QBENCHMARK
    {
        QVERIFY(window.FormShow());
        window.show();
        window.repaint();
        window.hide();
    }
}

// The window is created once at start-up; this is the cost of the very first opening with it.
void BenchSnmp::createAndOpen()
{
    QBENCHMARK
    {
        TFSNMP_Trap_Access window;
        QVERIFY(window.FormShow());
        window.show();
        window.repaint();
    }
}

QTEST_MAIN(BenchSnmp)
#include "bench_snmp.moc"
