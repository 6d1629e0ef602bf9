// The real save dialog of the MIB step, set up as it is shown (without entering its modal loop).

#include "common/QtSaveFileDialog.h"
#include "snmp/MibWriter.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

class TestSaveDialog : public QObject
{
    Q_OBJECT

private slots:
    void configuredAsTheMibStepShowsIt();
};

void TestSaveDialog::configuredAsTheMibStepShowsIt()
{
    QTemporaryDir folder;
    QFileDialog dialog;
    // A native dialog ignores most settings; the checks read the Qt dialog's own state.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QtSaveFileDialog::configure(dialog, folder.path(), kMibFileFilter, kMibDefaultExtension);

    QCOMPARE(dialog.objectName(), QStringLiteral("SaveMIB"));
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog.directory().absolutePath(), QDir(folder.path()).absolutePath());
    QCOMPARE(dialog.nameFilters(), QStringList{"Management Information Base (*.mib)"});
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("mib"));
    // The MIB step asks its own overwrite question; the dialog must not ask a second one.
    QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
}

QTEST_MAIN(TestSaveDialog)
#include "tst_save_dialog.moc"
