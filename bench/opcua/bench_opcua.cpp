// How long the OPC UA variables window takes to open with a full file of 250 variables: reading the file
// into the grid (FormShow), and that plus showing and painting the window. The target is under 100 ms.
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "opcua/OpcUaServerFile.h"
#include "opcua/OpcUaWindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class BenchOpcUa : public QObject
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

void BenchOpcUa::initTestCase()
{
    stringTable().fillBuiltInTexts();
    workspace().projectFolder = m_folder.path();
    workspace().setProjectFiles();
    const QStringList types = {"Boolean", "Int16", "Int32", "Float", "Double", "String"};
    QList<OpcUaVariable> variables;
    for (int r = 0; r < 250; ++r) {
        variables.append({"Y", types.at(r % types.size()), QString::number(r * 8), "8",
                          QStringLiteral("Variable_%1").arg(r + 1), "Read/Write",
                          QStringLiteral("description of variable number %1").arg(r + 1)});
    }
    const FileResult written = writeOpcUaServerFile(workspace().opcUaServerPath, variables);
    QVERIFY2(written.ok, qPrintable(written.error));
}

void BenchOpcUa::readFile()
{
    QList<OpcUaVariable> variables;
    QBENCHMARK
    {
        readOpcUaServerFile(workspace().opcUaServerPath, &variables);
    }
    QCOMPARE(variables.size(), 250);
}

void BenchOpcUa::formShow()
{
    TFOPC_UA_Server_Access window;
    QBENCHMARK
    {
        QVERIFY(window.FormShow());
    }
}

void BenchOpcUa::formShowAndPaint()
{
    TFOPC_UA_Server_Access window;
    QBENCHMARK
    {
        QVERIFY(window.FormShow());
        window.show();
        window.repaint();
        window.hide();
    }
}

// The window is created once at start-up; this is the cost of the very first opening with it.
void BenchOpcUa::createAndOpen()
{
    QBENCHMARK
    {
        TFOPC_UA_Server_Access window;
        QVERIFY(window.FormShow());
        window.show();
        window.repaint();
    }
}

QTEST_MAIN(BenchOpcUa)
#include "bench_opcua.moc"
