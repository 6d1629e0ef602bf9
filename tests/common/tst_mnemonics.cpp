// The keyboard mnemonics of a window's buttons, derived from their captions.

#include "text/Mnemonics.h"

#include <QtTest>

class TestMnemonics : public QObject
{
    Q_OBJECT

private slots:
    void withMnemonics_data();
    void withMnemonics();
};

// Each caption gets "&" before one letter, taken first from word starts and then from later
// letters. A letter counts as taken for every later caption in either case, so "OK" after "ok"
// gets "O&K". Digits and accented letters count as letters. A caption whose letters are all taken
// gets no mnemonic. An "&" already in a caption is doubled so it still shows, which turns "&A"
// into "&&&A".
void TestMnemonics::withMnemonics_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("expected");

    // "Set SNMP Access" cannot use S, taken by "Set Communication", so it takes the A of "Access".
    // "OPC UA Access" loses O to "Open Configuration" and takes U.
    QTest::newRow("main window steps") << QStringList{"New Configuration", "Open Configuration", "Set Communication",
                                                      "OPC UA Access",     "Set SNMP Access",    "SNMP MIB",
                                                      "Update Device UDP"}
                                       << QStringList{"&New Configuration", "&Open Configuration", "&Set Communication",
                                                      "OPC &UA Access",     "Set SNMP &Access",    "SNMP &MIB",
                                                      "Update &Device UDP"};
    QTest::newRow("OK and Cancel") << QStringList{"OK", "Cancel"} << QStringList{"&OK", "&Cancel"};
    QTest::newRow("no free word start: a later letter")
        << QStringList{"Open", "Options"} << QStringList{"&Open", "O&ptions"};
    QTest::newRow("letter case does not make a letter free") << QStringList{"ok", "OK"} << QStringList{"&ok", "O&K"};
    QTest::newRow("every letter taken: none") << QStringList{"ab", "ba", "a b"} << QStringList{"&ab", "&ba", "a b"};
    QTest::newRow("an ampersand of the caption still shows")
        << QStringList{"R&D", "Save & Close"} << QStringList{"&R&&D", "&Save && Close"};
    QTest::newRow("letter after an ampersand") << QStringList{"S", "&A"} << QStringList{"&S", "&&&A"};
    QTest::newRow("digits and accented letters")
        << QStringList{"1", "Überspielen", "über"} << QStringList{"&1", "&Überspielen", "ü&ber"};
    QTest::newRow("empty and punctuation only") << QStringList{"", "..."} << QStringList{"", "..."};
}

void TestMnemonics::withMnemonics()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, expected);
    QCOMPARE(::withMnemonics(captions), expected);
}

QTEST_APPLESS_MAIN(TestMnemonics)
#include "tst_mnemonics.moc"
