// The communication parameters window: opening, checks on OK, saving, the dot rule, the SNMPv3 rows, the
// mouse wheel and the texts.

#include "ExpectedParGen.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "parameters/CategoryPanel.h"
#include "parameters/ParametersWindow.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QtTest>

namespace {

// Each control with what it shows on a new configuration: an edit's text, a list's item, a tick box's
// state ("ticked"/"unticked").
const QList<QPair<QString, QString>> kControlDefaults = {
    {"E_OPC_UA_Server_IP1", "192"},
    {"E_OPC_UA_Server_IP2", "168"},
    {"E_OPC_UA_Server_IP3", "0"},
    {"E_OPC_UA_Server_IP4", "10"},
    {"E_OPC_UA_Server_SM1", "255"},
    {"E_OPC_UA_Server_SM2", "255"},
    {"E_OPC_UA_Server_SM3", "255"},
    {"E_OPC_UA_Server_SM4", "0"},
    {"E_OPC_UA_Server_GAT1", "192"},
    {"E_OPC_UA_Server_GAT2", "168"},
    {"E_OPC_UA_Server_GAT3", "0"},
    {"E_OPC_UA_Server_GAT4", "1"},
    {"CB_OPC_UA_Server_En_GAT", "unticked"},
    {"E_OPC_UA_Server_DNS1", "8"},
    {"E_OPC_UA_Server_DNS2", "8"},
    {"E_OPC_UA_Server_DNS3", "8"},
    {"E_OPC_UA_Server_DNS4", "8"},
    {"CB_OPC_UA_Server_En_DNS", "unticked"},
    {"E_OPC_UA_Server_Port", "4840"},
    {"E_NTP_Server_URL", ""},
    {"E_NTP_Poll_Time", ""},
    {"E_SNMP_Agent_IP1", "192"},
    {"E_SNMP_Agent_IP2", "168"},
    {"E_SNMP_Agent_IP3", "0"},
    {"E_SNMP_Agent_IP4", "5"},
    {"E_SNMP_Agent_SM1", "255"},
    {"E_SNMP_Agent_SM2", "255"},
    {"E_SNMP_Agent_SM3", "255"},
    {"E_SNMP_Agent_SM4", "0"},
    {"E_SNMP_Agent_GAT1", "192"},
    {"E_SNMP_Agent_GAT2", "168"},
    {"E_SNMP_Agent_GAT3", "0"},
    {"E_SNMP_Agent_GAT4", "1"},
    {"CB_SNMP_Agent_GAT", "unticked"},
    {"E_SNMP_Agent_NameStation", "devicename1"},
    {"E_SNMP_Agent_Contact", ""},
    {"E_SNMP_Agent_Location", ""},
    {"CB_SNMP_Agent_Version1", "unticked"},
    {"CB_SNMP_Agent_Version2", "unticked"},
    {"CB_SNMP_Agent_Version3", "unticked"},
    {"E_SNMP_Agent_User", ""},
    {"CB_SNMP_Agent_SecurityLevel", "NoAuthority NoPrivacy"},
    {"E_SNMP_Agent_Authority", ""},
    {"CB_SNMP_Agent_AuthorityMode", "MD5"},
    {"E_SNMP_Agent_Privacy", ""},
    {"CB_SNMP_Agent_PrivacyMode", "DES"},
};

// The inputs in the order the Tab key visits them: the rows as they are laid out, not the file's order.
const QStringList kInputsInTabOrder = {
    "E_OPC_UA_Server_IP1",      "E_OPC_UA_Server_IP2",
    "E_OPC_UA_Server_IP3",      "E_OPC_UA_Server_IP4",
    "E_OPC_UA_Server_SM1",      "E_OPC_UA_Server_SM2",
    "E_OPC_UA_Server_SM3",      "E_OPC_UA_Server_SM4",
    "CB_OPC_UA_Server_En_GAT",  "E_OPC_UA_Server_GAT1",
    "E_OPC_UA_Server_GAT2",     "E_OPC_UA_Server_GAT3",
    "E_OPC_UA_Server_GAT4",     "CB_OPC_UA_Server_En_DNS",
    "E_OPC_UA_Server_DNS1",     "E_OPC_UA_Server_DNS2",
    "E_OPC_UA_Server_DNS3",     "E_OPC_UA_Server_DNS4",
    "E_OPC_UA_Server_Port",     "E_SNMP_Agent_IP1",
    "E_SNMP_Agent_IP2",         "E_SNMP_Agent_IP3",
    "E_SNMP_Agent_IP4",         "E_SNMP_Agent_SM1",
    "E_SNMP_Agent_SM2",         "E_SNMP_Agent_SM3",
    "E_SNMP_Agent_SM4",         "CB_SNMP_Agent_GAT",
    "E_SNMP_Agent_GAT1",        "E_SNMP_Agent_GAT2",
    "E_SNMP_Agent_GAT3",        "E_SNMP_Agent_GAT4",
    "E_SNMP_Agent_NameStation", "E_SNMP_Agent_Contact",
    "E_SNMP_Agent_Location",    "CB_SNMP_Agent_Version1",
    "CB_SNMP_Agent_Version2",   "CB_SNMP_Agent_Version3",
    "E_SNMP_Agent_User",        "CB_SNMP_Agent_SecurityLevel",
    "E_SNMP_Agent_Authority",   "CB_SNMP_Agent_AuthorityMode",
    "E_SNMP_Agent_Privacy",     "CB_SNMP_Agent_PrivacyMode",
    "E_NTP_Server_URL",         "E_NTP_Poll_Time",
};

// Reads a control the way kControlDefaults lists it: a line edit by its text, a combo box by its
// current item, a check box as "ticked" or "unticked". The casts are tried in that order. A null
// pointer or a widget of any other type falls through all three, because qobject_cast of null
// yields null, so a missing control yields the marker text and fails the comparison with a
// readable value.
QString shownValue(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *list = qobject_cast<const QComboBox *>(control))
        return list->currentText();
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        return box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked");
    // The angle brackets keep this marker from ever equalling a real default, since no row in
    // kControlDefaults holds such text.
    return QStringLiteral("<no such control>");
}

// A program folder with one open configuration, a recording prompt and the window.
struct OpenConfiguration
{
    // Members are built in declaration order and destroyed in reverse, so the project and the
    // prompt exist before the window is constructed and outlive it.
    TempProject project{QStringLiteral("Plant")};
    // Collects each message the window raises. Tests read them back through messages, texts() and
    // lastText(), and queue replies with answer() before an action that asks a question.
    RecordingPrompt prompt;
    TFParGen window;

    // Switches to another configuration in the same project folder. The tests use this to show
    // that nothing from the previous configuration leaks into the next FormShow.
    void open(const QString &name) { project.open(name); }
    // Must run before FormShow, because the window reads ParGen.xml when it opens, not later.
    void writeParGen(const QByteArray &xml) { project.write(QStringLiteral("ParGen.xml"), xml); }
    // Returns the file's bytes. For a configuration that never had a file, an empty result is how
    // the tests prove that a refused OK wrote nothing.
    QByteArray savedParGen() const { return project.read(QStringLiteral("ParGen.xml")); }

    // findChild searches all descendants by object name and also filters by type, so asking for a
    // QLabel under an edit's name returns null. A miss logs the name first, so a misspelt control
    // is visible in the log beside the failure it causes.
    template <typename T = QWidget> T *find(const QString &name) const
    {
        T *widget = window.findChild<T *>(name);
        if (!widget)
            qWarning("no control %s", qPrintable(name));
        return widget;
    }
    // Typed shorthands over find. Each returns null when the named control exists but is of
    // another class.
    QLineEdit *edit(const QString &name) const { return find<QLineEdit>(name); }
    QCheckBox *box(const QString &name) const { return find<QCheckBox>(name); }
    QComboBox *list(const QString &name) const { return find<QComboBox>(name); }

    // Focus, key clicks and isVisible only behave as in real use once the window is shown and
    // active. qWaitForWindowActive returns false on timeout, and callers wrap it in QVERIFY. Tests
    // that only call setText and Btn_OKClick skip this step and never put the window on screen.
    bool showOnScreen()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// A file as the window writes it, with values that must come back exactly: blanks, leading zeros,
// letters in unchecked gateway bytes, texts over their typing limits, SNMPv3 values while version 3 is off.
const QByteArray kUnusualFile =
    "<Par_Gen>"
    "<OPC_UA_Server_IP1>  10</OPC_UA_Server_IP1><OPC_UA_Server_IP2>010</OPC_UA_Server_IP2>"
    "<OPC_UA_Server_IP3>$0A</OPC_UA_Server_IP3><OPC_UA_Server_IP4>+7</OPC_UA_Server_IP4>"
    "<OPC_UA_Server_SM1>255</OPC_UA_Server_SM1><OPC_UA_Server_SM2>255</OPC_UA_Server_SM2>"
    "<OPC_UA_Server_SM3>0</OPC_UA_Server_SM3><OPC_UA_Server_SM4>0</OPC_UA_Server_SM4>"
    "<OPC_UA_Server_GAT1>gw</OPC_UA_Server_GAT1><OPC_UA_Server_GAT2/>"
    "<OPC_UA_Server_GAT3>999</OPC_UA_Server_GAT3><OPC_UA_Server_GAT4>1 </OPC_UA_Server_GAT4>"
    "<OPC_UA_Server_EN_GAT>0</OPC_UA_Server_EN_GAT>"
    "<OPC_UA_Server_DNS1>1</OPC_UA_Server_DNS1><OPC_UA_Server_DNS2>1</OPC_UA_Server_DNS2>"
    "<OPC_UA_Server_DNS3>1</OPC_UA_Server_DNS3><OPC_UA_Server_DNS4>1000</OPC_UA_Server_DNS4>"
    "<OPC_UA_Server_EN_DNS>1</OPC_UA_Server_EN_DNS>"
    "<OPC_UA_Server_Port>0502</OPC_UA_Server_Port>"
    "<NTP_Server_URL>  pool.ntp.org &amp; more  </NTP_Server_URL><NTP_Poll_Time>0x3C</NTP_Poll_Time>"
    "<SNMP_Agent_IP1>192</SNMP_Agent_IP1><SNMP_Agent_IP2>168</SNMP_Agent_IP2>"
    "<SNMP_Agent_IP3>1</SNMP_Agent_IP3><SNMP_Agent_IP4>6</SNMP_Agent_IP4>"
    "<SNMP_Agent_SM1>255</SNMP_Agent_SM1><SNMP_Agent_SM2>255</SNMP_Agent_SM2>"
    "<SNMP_Agent_SM3>255</SNMP_Agent_SM3><SNMP_Agent_SM4>0</SNMP_Agent_SM4>"
    "<SNMP_Agent_GAT1>192</SNMP_Agent_GAT1><SNMP_Agent_GAT2>168</SNMP_Agent_GAT2>"
    "<SNMP_Agent_GAT3>1</SNMP_Agent_GAT3><SNMP_Agent_GAT4>254</SNMP_Agent_GAT4>"
    "<SNMP_Agent_EN_GAT>1</SNMP_Agent_EN_GAT>"
    "<SNMP_Agent_Name_of_Station>Upper-Case-Station-Name</SNMP_Agent_Name_of_Station>"
    "<SNMP_Agent_Contact>A contact longer than sixteen</SNMP_Agent_Contact>"
    "<SNMP_Agent_Location>   </SNMP_Agent_Location>"
    "<SNMP_Agent_VERSION1>1</SNMP_Agent_VERSION1><SNMP_Agent_VERSION2>0</SNMP_Agent_VERSION2>"
    "<SNMP_Agent_VERSION3>0</SNMP_Agent_VERSION3>"
    "<SNMP_Agent_VER3_USER>operator</SNMP_Agent_VER3_USER>"
    "<SNMP_Agent_VER3_SECURITY_LEVEL>Authority NoPrivacy</SNMP_Agent_VER3_SECURITY_LEVEL>"
    "<SNMP_Agent_VER3_AUTHORITY>auth phrase</SNMP_Agent_VER3_AUTHORITY>"
    "<SNMP_Agent_VER3_AUTHORITY_MODE>SHA</SNMP_Agent_VER3_AUTHORITY_MODE>"
    "<SNMP_Agent_VER3_PRIVACY>priv phrase</SNMP_Agent_VER3_PRIVACY>"
    "<SNMP_Agent_VER3_PRIVACY_MODE>AES</SNMP_Agent_VER3_PRIVACY_MODE>"
    "</Par_Gen><!--SW_VERSION = 1.000-->";

} // namespace

// QtTest runs each private slot as a test function in declaration order. A slot ending in _data
// supplies the rows for the slot of the same name, which reads them with QFETCH.
class TestParametersWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each slot builds its own OpenConfiguration, so no state carries from one test function or
    // data row to the next.
    void newConfigurationShowsDefaultsAndNeedsPollTime();
    void everyValueComesBackAsStored();
    void checksOnOk_data();
    void checksOnOk();
    void unreadableFileKeepsWindowClosed();
    void failedSaveKeepsWindowOpen();
    void cancelAndReopenShowsTheFile();
    void snmpV3Rows_data();
    void snmpV3Rows();
    void hiddenSnmpV3ValuesAreKept();
    void dotKey_data();
    void dotKey();
    void pastedAddressIsRefusedOnSave();
    void typingLimitsAndLowerCase();
    void stationNameLowersOnlyWhatIsTyped_data();
    void stationNameLowersOnlyWhatIsTyped();
    void clientWidthStaysFixed();
    void mouseWheelScrollsPanelGroup();
    void textsHintsAndNames();
    void tabOrderFollowsTheRows();
    void discardQuestion_data();
    void discardQuestion();
    void opensWithTheFocusOnTheFirstEdit();
    void tabReachesEveryInputAndTheButtons();
    void enterPressesOnlyAFocusedButton();
    void focusAfterARefusedOk_data();
    void focusAfterARefusedOk();
    void headersReadWell();
    void accessibleNamesAreUniqueInTheWindow();
    void opensCentredWithinTheScreen();
    void renderForReview();
};

// No ParGen.xml is written here, so FormShow opens a new configuration. It must show every default
// without any message, refuse OK while the poll time is blank, and save only after a poll time is
// typed.
void TestParametersWindow::newConfigurationShowsDefaultsAndNeedsPollTime()
{
    OpenConfiguration config;
    // FormShow returns whether the window may open; a false return here would mean the new
    // configuration was treated as unreadable.
    QVERIFY(config.window.FormShow());
    QVERIFY(config.prompt.messages.isEmpty());
    for (const auto &[name, value] : kControlDefaults)
        QCOMPARE(shownValue(config.find(name)), value);

    // OK is called directly rather than clicked, so this test needs no window on screen.
    config.window.Btn_OKClick();
    QCOMPARE(config.prompt.texts(),
             QStringList{QStringLiteral("Error NTP!! Poll Time must be between 0 and 10000000 seconds")});
    QCOMPARE(config.prompt.messages.first().kind, PromptKind::Error);
    // result() still holds QDialog::Rejected, its starting value, because a refused OK does not
    // accept the dialog.
    QCOMPARE(config.window.result(), int(QDialog::Rejected));
    QVERIFY(config.savedParGen().isEmpty());

    config.edit("E_NTP_Poll_Time")->setText(QStringLiteral("3600"));
    config.window.Btn_OKClick();
    // A size of 1 means the accepted OK added no message of its own; the only one is the earlier
    // refusal.
    QCOMPARE(config.prompt.messages.size(), 1);
    QCOMPARE(config.window.result(), int(QDialog::Accepted));

    // A standard parser reads the file back into Par_Gen with the 46 elements in order, then the comment.
    const QByteArray saved = config.savedParGen();
    // Nothing may come before the root element, not even an XML declaration or whitespace.
    QVERIFY(saved.startsWith("<Par_Gen>"));
    QDomDocument doc;
    // setContent fails on malformed XML, so this also proves that the saved text escapes whatever
    // it must.
    QVERIFY(doc.setContent(saved));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("Par_Gen"));
    QStringList names;
    QStringList texts;
    // Only element children of Par_Gen are walked. The trailing comment is a sibling of the root,
    // not a child, so it is checked separately at the end.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        names << e.tagName();
        texts << e.text();
    }
    QStringList expectedNames;
    QStringList expectedTexts;
    // kDefaults pairs each element name with its default value in file order. The expected file is
    // those defaults with only the poll time replaced by the typed 3600.
    for (const auto &[element, value] : kDefaults) {
        expectedNames << element;
        expectedTexts << (element == QLatin1String("NTP_Poll_Time") ? QStringLiteral("3600") : value);
    }
    QCOMPARE(names, expectedNames);
    QCOMPARE(texts, expectedTexts);
    // The comment must follow the root element directly; data() returns the text between the
    // comment markers.
    QCOMPARE(doc.documentElement().nextSibling().toComment().data(), QStringLiteral("SW_VERSION = 1.000"));
}

// Loads a file full of odd values, presses OK without touching anything, and expects the same
// bytes back. All of these values pass the checks on OK, and none may be trimmed, reformatted,
// clipped or dropped on the way through the controls.
void TestParametersWindow::everyValueComesBackAsStored()
{
    OpenConfiguration config;
    config.writeParGen(kUnusualFile);
    QVERIFY(config.window.FormShow());
    // The loaded text is shown whole and keeps its capitals, although typing in this edit is
    // lower-cased and limited (see typingLimitsAndLowerCase).
    QCOMPARE(config.edit("E_SNMP_Agent_NameStation")->text(), QStringLiteral("Upper-Case-Station-Name"));
    QCOMPARE(config.edit("E_SNMP_Agent_Contact")->text(), QStringLiteral("A contact longer than sixteen"));
    // The security level is restored even while version 3 is unticked and its row is hidden.
    QCOMPARE(config.list("CB_SNMP_Agent_SecurityLevel")->currentText(), QStringLiteral("Authority NoPrivacy"));
    QVERIFY(config.box("CB_OPC_UA_Server_En_DNS")->isChecked());

    config.window.Btn_OKClick();
    // QVERIFY2 prints the last message if one appeared, so a failed check names the offending
    // value.
    QVERIFY2(config.prompt.messages.isEmpty(), qPrintable(config.prompt.lastText()));
    QCOMPARE(config.window.result(), int(QDialog::Accepted));
    // trimmed() drops only whitespace the writer adds around the document. Element order, escaping
    // of the ampersand and blanks inside elements must all match exactly.
    QCOMPARE(config.savedParGen().trimmed(), kUnusualFile);
}

// Each row types one value into one control and expects one outcome. A non-empty message means OK
// must refuse with exactly that text. An empty message means OK must accept and store the text
// unchanged in the named element.
void TestParametersWindow::checksOnOk_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tick");    // a tick box ticked first, or empty
    QTest::addColumn<QString>("message"); // empty: accepted and saved as typed
    QTest::addColumn<QString>("element");

    // 256 is the first value past the byte range 0..255, so the check must reject it.
    QTest::newRow("ip1 256") << "E_OPC_UA_Server_IP1"
                             << "256"
                             << ""
                             << "Error OPC UA Server!! IP Address 1 must be between 0 and 255"
                             << "";
    QTest::newRow("ip4 letters") << "E_OPC_UA_Server_IP4"
                                 << "ten"
                                 << ""
                                 << "Error OPC UA Server!! IP Address 4 must be between 0 and 255"
                                 << "";
    // "  12" passes the check yet is stored with its blanks, so the check reads a number through
    // the blanks while the file keeps the text exactly as typed.
    QTest::newRow("ip1 leading blanks kept") << "E_OPC_UA_Server_IP1"
                                             << "  12"
                                             << ""
                                             << ""
                                             << "OPC_UA_Server_IP1";
    QTest::newRow("mask leading zero kept") << "E_OPC_UA_Server_SM1"
                                            << "0255"
                                            << ""
                                            << ""
                                            << "OPC_UA_Server_SM1";
    QTest::newRow("mask 2 negative") << "E_OPC_UA_Server_SM2"
                                     << "-1"
                                     << ""
                                     << "Error OPC UA Server!! SubNet Mask 2 must be between 0 and 255"
                                     << "";
    // With the gateway unticked, its bytes are not checked at all, so even letters are accepted
    // and saved.
    QTest::newRow("gateway unticked saved as typed") << "E_OPC_UA_Server_GAT2"
                                                     << "abc"
                                                     << ""
                                                     << ""
                                                     << "OPC_UA_Server_GAT2";
    // The same letters are refused once the gateway tick box is ticked, so the range check applies
    // only to an enabled gateway.
    QTest::newRow("gateway ticked") << "E_OPC_UA_Server_GAT2"
                                    << "abc"
                                    << "CB_OPC_UA_Server_En_GAT"
                                    << "Error OPC UA Server!! GATEWAY IP 2 must be between 0 and 255"
                                    << "";
    // DNS bytes are not range-checked even with DNS ticked: 999 is accepted and saved.
    QTest::newRow("dns not checked") << "E_OPC_UA_Server_DNS1"
                                     << "999"
                                     << "CB_OPC_UA_Server_En_DNS"
                                     << ""
                                     << "OPC_UA_Server_DNS1";
    // 10000 lies inside 0..65535 but is refused on its own, while 65535 in the next row shows that
    // the upper bound itself is allowed.
    QTest::newRow("port 10000") << "E_OPC_UA_Server_Port"
                                << "10000"
                                << ""
                                << "Error OPC UA Server!! Port must be between 0 and 65535, and different from 10000"
                                << "";
    QTest::newRow("port 65535") << "E_OPC_UA_Server_Port"
                                << "65535"
                                << ""
                                << ""
                                << "OPC_UA_Server_Port";
    // 10000001 is one past the poll-time limit, and the next row shows that 10000000 itself is
    // accepted.
    QTest::newRow("poll 10000001") << "E_NTP_Poll_Time"
                                   << "10000001"
                                   << ""
                                   << "Error NTP!! Poll Time must be between 0 and 10000000 seconds"
                                   << "";
    QTest::newRow("poll 10000000") << "E_NTP_Poll_Time"
                                   << "10000000"
                                   << ""
                                   << ""
                                   << "NTP_Poll_Time";
    // An empty byte is refused just as an out-of-range one is.
    QTest::newRow("snmp ip3 empty") << "E_SNMP_Agent_IP3"
                                    << ""
                                    << ""
                                    << "Error SNMP Agent!! IP Address 3 must be between 0 and 255"
                                    << "";
    // The SNMP messages spell the mask as "SUBNET Mask", while the OPC UA messages use "SubNet
    // Mask"; the texts are compared exactly.
    QTest::newRow("snmp mask 4") << "E_SNMP_Agent_SM4"
                                 << "256"
                                 << ""
                                 << "Error SNMP Agent!! SUBNET Mask 4 must be between 0 and 255"
                                 << "";
    // "1.2" is refused when the SNMP gateway is ticked and accepted as typed in the next row when
    // it is not.
    QTest::newRow("snmp gateway ticked") << "E_SNMP_Agent_GAT1"
                                         << "1.2"
                                         << "CB_SNMP_Agent_GAT"
                                         << "Error SNMP Agent!! GATEWAY IP 1 must be between 0 and 255"
                                         << "";
    QTest::newRow("snmp gateway unticked") << "E_SNMP_Agent_GAT1"
                                           << "1.2"
                                           << ""
                                           << ""
                                           << "SNMP_Agent_GAT1";
}

// Starts from a new configuration, changes one control, presses OK and checks either the exact
// refusal or the exact stored element.
void TestParametersWindow::checksOnOk()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, tick);
    QFETCH(QString, message);
    QFETCH(QString, element);

    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    // A valid poll time comes first, because a blank one is refused on its own and would add a
    // second message to the one under test.
    config.edit("E_NTP_Poll_Time")->setText(QStringLiteral("60"));
    config.edit(control)->setText(text);
    // Ticking comes after the text, so the tick box decides whether the typed value is checked on
    // OK.
    if (!tick.isEmpty())
        config.box(tick)->setChecked(true);
    config.window.Btn_OKClick();

    // A refusal must give exactly one message, leave the dialog unaccepted, write nothing, and
    // leave the rejected text in the control for the user to correct.
    if (!message.isEmpty()) {
        QCOMPARE(config.prompt.texts(), QStringList{message});
        QCOMPARE(config.window.result(), int(QDialog::Rejected));
        QVERIFY(config.savedParGen().isEmpty());
        QCOMPARE(config.edit(control)->text(), text);
        return;
    }
    QVERIFY2(config.prompt.messages.isEmpty(), qPrintable(config.prompt.lastText()));
    QCOMPARE(config.window.result(), int(QDialog::Accepted));
    // Builds the expected element from the row, for example
    // "<OPC_UA_Server_Port>65535</OPC_UA_Server_Port>". No row's text needs XML escaping, so plain
    // concatenation matches the file.
    const QByteArray stored = QStringLiteral("<%1>%2</%1>").arg(element, text).toUtf8();
    QVERIFY2(config.savedParGen().contains(stored), stored.constData());
}

// A readable file opens the window. A file cut off mid-tag must keep it closed and report one
// error that names the file and the line.
void TestParametersWindow::unreadableFileKeepsWindowClosed()
{
    OpenConfiguration config;
    // A file holding only the port still opens, and the port shows the stored 502.
    config.writeParGen("<Par_Gen><OPC_UA_Server_Port>502</OPC_UA_Server_Port></Par_Gen>");
    QVERIFY(config.window.FormShow());
    QCOMPARE(config.edit("E_OPC_UA_Server_Port")->text(), QStringLiteral("502"));

    // Another configuration whose file is broken: the user is told where, and the window must not open.
    config.open(QStringLiteral("Broken"));
    config.writeParGen("<Par_Gen>\n<OPC_UA_Server_Port>4841</OPC_UA_Server_Port>\n<SNMP_Agent");
    // FormShow returns false so the caller does not show the window.
    QVERIFY(!config.window.FormShow());
    QCOMPARE(config.prompt.messages.size(), 1);
    QCOMPARE(config.prompt.messages.first().kind, PromptKind::Error);
    // After open("Broken"), parGenPath points at that configuration's file. toNativeSeparators
    // matches how the path is written in the message on each platform. The column number is left
    // unchecked because it comes from the parser.
    const QString expectedStart =
        QDir::toNativeSeparators(workspace().parGenPath) + QStringLiteral(": line 3, column ");
    QVERIFY2(config.prompt.lastText().startsWith(expectedStart), qPrintable(config.prompt.lastText()));
}

// Two kinds of failed save are tried in turn, and each must leave the window unaccepted with every
// entry still as typed.
void TestParametersWindow::failedSaveKeepsWindowOpen()
{
    OpenConfiguration config;
    const QByteArray previous = "<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>";
    config.writeParGen(previous);
    QVERIFY(config.window.FormShow());

    // A character no XML file can carry: the save is refused and the file stays as it was.
    config.edit("E_SNMP_Agent_Location")->setText(QStringLiteral("hall\x1b"));
    // A second, valid change is made alongside, so the unchanged file proves that no part of the
    // save was written.
    config.edit("E_OPC_UA_Server_Port")->setText(QStringLiteral("4841"));
    config.window.Btn_OKClick();
    QCOMPARE(config.prompt.messages.size(), 1);
    // The message must name the element whose value could not be written.
    QVERIFY2(config.prompt.lastText().contains(QStringLiteral("SNMP_Agent_Location")),
             qPrintable(config.prompt.lastText()));
    QCOMPARE(config.window.result(), int(QDialog::Rejected));
    // The file is byte for byte what it was before OK.
    QCOMPARE(config.savedParGen(), previous);
    QCOMPARE(config.edit("E_SNMP_Agent_Location")->text(), QStringLiteral("hall\x1b"));

    // The project folder vanished: the error names the file, the entries stay as typed for a retry.
    config.edit("E_SNMP_Agent_Location")->setText(QStringLiteral("hall"));
    const QString path = workspace().parGenPath;
    // With the folder gone, the write itself must fail, even though every value now passes the
    // checks.
    QVERIFY(QDir(workspace().projectFolder).removeRecursively());
    config.window.Btn_OKClick();
    // A second message is added, not a replacement for the first, so the count is 2.
    QCOMPARE(config.prompt.messages.size(), 2);
    // Only the path and the separator are pinned, because the rest of the message comes from the
    // system.
    QVERIFY2(config.prompt.lastText().startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ")),
             qPrintable(config.prompt.lastText()));
    QCOMPARE(config.window.result(), int(QDialog::Rejected));
    QCOMPARE(config.edit("E_OPC_UA_Server_Port")->text(), QStringLiteral("4841"));
    QCOMPARE(config.edit("E_SNMP_Agent_Location")->text(), QStringLiteral("hall"));
}

// Edits of four kinds of control are discarded through Cancel. Reopening must then show the file's
// values, and a configuration without a file must show the defaults.
void TestParametersWindow::cancelAndReopenShowsTheFile()
{
    OpenConfiguration config;
    const QByteArray file = "<Par_Gen><OPC_UA_Server_Port>502</OPC_UA_Server_Port>"
                            "<SNMP_Agent_VERSION2>1</SNMP_Agent_VERSION2></Par_Gen>";
    config.writeParGen(file);
    QVERIFY(config.window.FormShow());
    // An edit, a text, a tick box and a list are all changed, so every kind of control must be
    // restored from the file.
    config.edit("E_OPC_UA_Server_Port")->setText(QStringLiteral("9"));
    config.edit("E_NTP_Poll_Time")->setText(QStringLiteral("60"));
    config.box("CB_SNMP_Agent_Version2")->setChecked(false);
    config.list("CB_SNMP_Agent_PrivacyMode")->setCurrentIndex(1);
    // The queued true answers the discard question that Cancel raises, so the window closes
    // without saving.
    config.prompt.answer({true});
    config.find<QPushButton>("Btn_Cancel")->click();
    QCOMPARE(config.prompt.texts(), QStringList{"The changes have not been saved. Discard them?"});
    // Cleared so that the final isEmpty check covers only the two later openings.
    config.prompt.messages.clear();
    QCOMPARE(config.window.result(), int(QDialog::Rejected));
    QCOMPARE(config.savedParGen(), file);

    QVERIFY(config.window.FormShow());
    QCOMPARE(config.edit("E_OPC_UA_Server_Port")->text(), QStringLiteral("502"));
    // The file has no poll time element, so the edit must come back empty rather than keep the
    // typed 60.
    QCOMPARE(config.edit("E_NTP_Poll_Time")->text(), QString());
    QVERIFY(config.box("CB_SNMP_Agent_Version2")->isChecked());
    // The list goes back from index 1 to DES, its default, because the file holds no privacy mode.
    QCOMPARE(config.list("CB_SNMP_Agent_PrivacyMode")->currentText(), QStringLiteral("DES"));

    // A configuration without a file shows the defaults, not what the previous one held.
    config.open(QStringLiteral("Fresh"));
    QVERIFY(config.window.FormShow());
    for (const auto &[name, value] : kControlDefaults)
        QCOMPARE(shownValue(config.find(name)), value);
    QVERIFY(config.prompt.messages.isEmpty());
}

// Each row gives the version 3 tick, the security level index, the controls that must be visible
// and the control whose bottom edge sets the panel's height. Index 0..2 selects NoAuthority
// NoPrivacy, Authority NoPrivacy or Authority Privacy.
void TestParametersWindow::snmpV3Rows_data()
{
    QTest::addColumn<bool>("version3");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("lowest");

    const QStringList base = {"E_SNMP_Agent_NameStation", "CB_SNMP_Agent_Version3"};
    const QStringList user = {"L_SNMP_Agent_User", "E_SNMP_Agent_User", "L_SNMP_Agent_SecurityLevel",
                              "CB_SNMP_Agent_SecurityLevel"};
    const QStringList authority = {"L_SNMP_Agent_Authority", "E_SNMP_Agent_Authority", "L_SNMP_Agent_AuthorityMode",
                                   "CB_SNMP_Agent_AuthorityMode"};
    const QStringList privacy = {"L_SNMP_Agent_Privacy", "E_SNMP_Agent_Privacy", "L_SNMP_Agent_PrivacyMode",
                                 "CB_SNMP_Agent_PrivacyMode"};
    // With version 3 off, every SNMPv3 row is hidden whatever level is chosen, and the tick box
    // itself is the lowest control.
    QTest::newRow("off, Authority Privacy") << false << 2 << base << "CB_SNMP_Agent_Version3";
    QTest::newRow("on, NoAuthority NoPrivacy") << true << 0 << base + user << "CB_SNMP_Agent_SecurityLevel";
    QTest::newRow("on, Authority NoPrivacy") << true << 1 << base + user + authority << "CB_SNMP_Agent_AuthorityMode";
    QTest::newRow("on, Authority Privacy")
        << true << 2 << base + user + authority + privacy << "CB_SNMP_Agent_PrivacyMode";
}

// Checks which SNMPv3 rows are visible and that the SNMP panel's height follows the lowest one
// shown.
void TestParametersWindow::snmpV3Rows()
{
    QFETCH(bool, version3);
    QFETCH(int, level);
    QFETCH(QStringList, shown);
    QFETCH(QString, lowest);

    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    // isVisible is only true for widgets whose window is shown, so the window must be on screen
    // first.
    QVERIFY(config.showOnScreen());
    // Start from the opposite state so that the change itself must re-lay the panel out.
    config.box("CB_SNMP_Agent_Version3")->setChecked(!version3);
    // (level + 1) % 3 always differs from level, for example 2 gives 0. The final
    // setCurrentIndex(level) is then a real change, and a combo box signals only on a change.
    config.list("CB_SNMP_Agent_SecurityLevel")->setCurrentIndex((level + 1) % 3);
    config.box("CB_SNMP_Agent_Version3")->setChecked(version3);
    config.list("CB_SNMP_Agent_SecurityLevel")->setCurrentIndex(level);

    const QStringList rows = {
        "L_SNMP_Agent_User",      "E_SNMP_Agent_User",      "L_SNMP_Agent_SecurityLevel", "CB_SNMP_Agent_SecurityLevel",
        "L_SNMP_Agent_Authority", "E_SNMP_Agent_Authority", "L_SNMP_Agent_AuthorityMode", "CB_SNMP_Agent_AuthorityMode",
        "L_SNMP_Agent_Privacy",   "E_SNMP_Agent_Privacy",   "L_SNMP_Agent_PrivacyMode",   "CB_SNMP_Agent_PrivacyMode"};
    // The two always-visible controls are checked alongside the twelve SNMPv3 ones, so hiding
    // cannot overreach.
    for (const QString &name : rows + QStringList{"E_SNMP_Agent_NameStation", "CB_SNMP_Agent_Version3"})
        QVERIFY2(config.find(name)->isVisible() == shown.contains(name), qPrintable(name));

    // The panel ends 12 pixels below its lowest shown control, plus its header.
    auto *panel = config.find<CategoryPanel>("CP_SNMP_Agent");
    const QWidget *bottom = config.find(lowest);
    // For example, if the lowest shown control sits at y 100 and is 21 high, with a 24-pixel
    // header, the panel must be 100 + 21 + 24 + 12 = 157 high.
    QCOMPARE(panel->height(), bottom->y() + bottom->height() + panel->headerHeight() + 12);
}

// Values typed into SNMPv3 rows must survive hiding those rows, be saved as they are, and return
// when the rows are shown again.
void TestParametersWindow::hiddenSnmpV3ValuesAreKept()
{
    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    config.edit("E_NTP_Poll_Time")->setText(QStringLiteral("60"));
    config.box("CB_SNMP_Agent_Version3")->setChecked(true);
    config.list("CB_SNMP_Agent_SecurityLevel")->setCurrentIndex(2);
    config.edit("E_SNMP_Agent_User")->setText(QStringLiteral("bob"));
    config.edit("E_SNMP_Agent_Privacy")->setText(QStringLiteral("hush"));
    config.list("CB_SNMP_Agent_PrivacyMode")->setCurrentIndex(1);
    // Unticking version 3 after the typing hides the rows but must not clear them.
    config.box("CB_SNMP_Agent_Version3")->setChecked(false);
    QVERIFY(config.edit("E_SNMP_Agent_User")->isHidden());
    config.window.Btn_OKClick();
    QCOMPARE(config.window.result(), int(QDialog::Accepted));
    const QByteArray saved = config.savedParGen();
    // The three elements must be adjacent and in this order, with version 3 saved as 0 and the
    // hidden user and level saved beside it.
    QVERIFY(saved.contains("<SNMP_Agent_VERSION3>0</SNMP_Agent_VERSION3>"
                           "<SNMP_Agent_VER3_USER>bob</SNMP_Agent_VER3_USER>"
                           "<SNMP_Agent_VER3_SECURITY_LEVEL>Authority Privacy</SNMP_Agent_VER3_SECURITY_LEVEL>"));
    // Index 1 of the privacy list is saved as AES.
    QVERIFY(saved.contains("<SNMP_Agent_VER3_PRIVACY>hush</SNMP_Agent_VER3_PRIVACY>"
                           "<SNMP_Agent_VER3_PRIVACY_MODE>AES</SNMP_Agent_VER3_PRIVACY_MODE>"));

    // FormShow reloads from the saved file, and the stored level Authority Privacy makes the
    // privacy row appear as soon as version 3 is ticked.
    QVERIFY(config.window.FormShow());
    config.box("CB_SNMP_Agent_Version3")->setChecked(true);
    QVERIFY(!config.edit("E_SNMP_Agent_Privacy")->isHidden());
    QCOMPARE(config.edit("E_SNMP_Agent_User")->text(), QStringLiteral("bob"));
    QCOMPARE(config.edit("E_SNMP_Agent_Privacy")->text(), QStringLiteral("hush"));
}

// Each row starts with "7" in one edit and presses the dot. In an address byte the dot moves focus
// to the next byte and is not inserted. The last byte of a group keeps the focus and drops the
// dot. The port and the poll time take the dot as text.
void TestParametersWindow::dotKey_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("textAfter"); // the edit typed into held "7" before

    QTest::newRow("ip1 to ip2") << "E_OPC_UA_Server_IP1"
                                << "E_OPC_UA_Server_IP2"
                                << "7";
    // The jump reaches the gateway's first byte even though the gateway is unticked.
    QTest::newRow("mask to unticked gateway") << "E_OPC_UA_Server_SM4"
                                              << "E_OPC_UA_Server_GAT1"
                                              << "7";
    // From the gateway's last byte, focus skips the DNS tick box and lands on the first DNS byte.
    QTest::newRow("gateway to dns") << "E_OPC_UA_Server_GAT4"
                                    << "E_OPC_UA_Server_DNS1"
                                    << "7";
    // The last byte of a panel's addresses has no next byte, so focus stays and the text remains
    // "7".
    QTest::newRow("dns4 stays") << "E_OPC_UA_Server_DNS4"
                                << "E_OPC_UA_Server_DNS4"
                                << "7";
    QTest::newRow("snmp ip4 to mask") << "E_SNMP_Agent_IP4"
                                      << "E_SNMP_Agent_SM1"
                                      << "7";
    QTest::newRow("snmp gat4 stays") << "E_SNMP_Agent_GAT4"
                                     << "E_SNMP_Agent_GAT4"
                                     << "7";
    QTest::newRow("port takes the dot") << "E_OPC_UA_Server_Port"
                                        << "E_OPC_UA_Server_Port"
                                        << "7.";
    QTest::newRow("poll time takes the dot") << "E_NTP_Poll_Time"
                                             << "E_NTP_Poll_Time"
                                             << "7.";
}

// Types a dot into one edit and checks where the focus goes and what the edit then holds.
void TestParametersWindow::dotKey()
{
    QFETCH(QString, from);
    QFETCH(QString, focusAfter);
    QFETCH(QString, textAfter);

    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    // Key clicks and focus changes only take effect on a shown, active window.
    QVERIFY(config.showOnScreen());
    QLineEdit *edit = config.edit(from);
    edit->setText(QStringLiteral("7"));
    edit->setFocus();
    // Confirms that the focus really arrived before the key is sent, so a failure below is caused
    // by the dot rule and not by focus.
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Period, Qt::NoModifier);
    QCOMPARE(edit->text(), textAfter);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);

    // Every other key goes in unchanged, letters included.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::NoModifier);
    QVERIFY(static_cast<QLineEdit *>(QApplication::focusWidget())->text().endsWith(QLatin1Char('a')));
}

// Pastes a full dotted address into one byte edit. The paste is not split up, and the check on OK
// refuses it.
void TestParametersWindow::pastedAddressIsRefusedOnSave()
{
    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    QVERIFY(config.showOnScreen());
    config.edit("E_NTP_Poll_Time")->setText(QStringLiteral("60"));
    QLineEdit *byte = config.edit("E_SNMP_Agent_IP2");
    // Cleared first so the paste yields exactly the clipboard text.
    byte->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("10.0.0.1"));
    byte->paste();
    // Only a typed dot is caught; a pasted address goes in whole and the check on OK refuses it.
    QCOMPARE(byte->text(), QStringLiteral("10.0.0.1"));
    config.window.Btn_OKClick();
    // The only message is the range check for the second SNMP byte, and nothing is written.
    QCOMPARE(config.prompt.texts(),
             QStringList{QStringLiteral("Error SNMP Agent!! IP Address 2 must be between 0 and 255")});
    QVERIFY(config.savedParGen().isEmpty());
}

// Each row loads a station name, optionally puts text on the clipboard, replays keys in the edit
// and gives the expected result. Typed and pasted characters become lower case, while loaded
// characters keep their case.
void TestParametersWindow::stationNameLowersOnlyWhatIsTyped_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("expected");

    QTestEventList atEnd;
    atEnd.addKeyClick(Qt::Key_End);
    atEnd.addKeyClicks("X1y");
    // End then "X1y" appends "x1y": the letters are lowered and the digit is unchanged.
    QTest::newRow("typed at the end") << "Hall-B" << QString() << atEnd << "Hall-Bx1y";
    QTestEventList atStart;
    atStart.addKeyClick(Qt::Key_Home);
    atStart.addKeyClicks("AB");
    QTest::newRow("typed at the start") << "Hall-B" << QString() << atStart << "abHall-B";
    QTestEventList inside;
    inside.addKeyClick(Qt::Key_End);
    inside.addKeyClick(Qt::Key_Left);
    inside.addKeyClick(Qt::Key_Left);
    inside.addKeyClicks("Z");
    // Two Left presses from the end put the cursor before "-B", so "z" lands between "HALL" and
    // "-B".
    QTest::newRow("typed between capitals") << "HALL-B" << QString() << inside << "HALLz-B";
    QTestEventList sameLetter;
    sameLetter.addKeyClick(Qt::Key_Home);
    sameLetter.addKeyClicks("A");
    // Typing "A" before a loaded "A" gives "aA", so lowering depends on what was typed, not on the
    // letter.
    QTest::newRow("typed before the same capital") << "A" << QString() << sameLetter << "aA";
    QTestEventList overSelection;
    overSelection.addKeyClick(Qt::Key_Home);
    overSelection.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
    overSelection.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
    overSelection.addKeyClicks("Q");
    // Shift+Right twice selects "HA", and the typed "Q" replaces the selection as "q".
    QTest::newRow("typed over a selection") << "HALL-B" << QString() << overSelection << "qLL-B";
    QTestEventList rubOut;
    rubOut.addKeyClick(Qt::Key_End);
    rubOut.addKeyClick(Qt::Key_Backspace);
    rubOut.addKeyClick(Qt::Key_Home);
    rubOut.addKeyClick(Qt::Key_Delete);
    // Backspace at the end removes "B" and Delete at the start removes "H", leaving the loaded
    // "ALL-" in capitals.
    QTest::newRow("deleting keeps the rest") << "HALL-B" << QString() << rubOut << "ALL-";
    QTestEventList paste;
    paste.addKeyClick(Qt::Key_End);
    paste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    // Ctrl+V at the end appends the clipboard text "NORTH" as "north".
    QTest::newRow("pasted") << "Hall-B"
                            << "NORTH" << paste << "Hall-Bnorth";
}

// Loads the row's station name from the file, replays the keys on the focused edit and compares
// the result.
void TestParametersWindow::stationNameLowersOnlyWhatIsTyped()
{
    QFETCH(QString, loaded);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, expected);

    OpenConfiguration config;
    // The name is wrapped in a one-element file, so every other control keeps its default.
    config.writeParGen("<Par_Gen><SNMP_Agent_Name_of_Station>" + loaded.toUtf8() +
                       "</SNMP_Agent_Name_of_Station></Par_Gen>");
    QVERIFY(config.window.FormShow());
    QVERIFY(config.showOnScreen());
    QLineEdit *station = config.edit("E_SNMP_Agent_NameStation");
    QCOMPARE(station->text(), loaded);
    // The clipboard is set only when the row supplies text, and only the paste row reads it.
    if (!clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(clipboard);

    station->setFocus();
    QCOMPARE(QApplication::focusWidget(), station);
    // simulate sends each recorded key event to the widget in order.
    keys.simulate(QApplication::focusWidget());
    QCOMPARE(station->text(), expected);
}

// Checks how typing is limited and cased in each text edit, and which items the three lists offer.
void TestParametersWindow::typingLimitsAndLowerCase()
{
    OpenConfiguration config;
    config.writeParGen("<Par_Gen><SNMP_Agent_Name_of_Station>Loaded-Station-Name-20</SNMP_Agent_Name_of_Station>"
                       "</Par_Gen>");
    QVERIFY(config.window.FormShow());
    QVERIFY(config.showOnScreen());

    QLineEdit *station = config.edit("E_SNMP_Agent_NameStation");
    // Loaded text is shown whole and as stored.
    QCOMPARE(station->text(), QStringLiteral("Loaded-Station-Name-20"));
    // Typed letters become lower case; typing stops at 15 characters.
    station->clear();
    // 21 characters are typed, but only the first 15, "hall-b station ", fit, and their capitals
    // are lowered.
    QTest::keyClicks(station, QStringLiteral("Hall-B Station ABCDEF"));
    QCOMPARE(station->text(), QStringLiteral("hall-b station "));

    // Each edit with the number of characters typing may fill, where 0 means no limit. For
    // example, Contact keeps "Abcdefghijklmnop", 16 characters, and keeps the capital A.
    const QList<QPair<QString, int>> limits = {{"E_SNMP_Agent_Contact", 16}, {"E_SNMP_Agent_Location", 16},
                                               {"E_SNMP_Agent_User", 19},    {"E_SNMP_Agent_Authority", 15},
                                               {"E_SNMP_Agent_Privacy", 15}, {"E_NTP_Server_URL", 0},
                                               {"E_NTP_Poll_Time", 0}};
    // Version 3 with Authority Privacy shows the user, authority and privacy edits before anything
    // is typed into them.
    config.box("CB_SNMP_Agent_Version3")->setChecked(true);
    config.list("CB_SNMP_Agent_SecurityLevel")->setCurrentIndex(2);
    const QString typed = QStringLiteral("Abcdefghijklmnopqrstuvwxyz");
    for (const auto &[name, limit] : limits) {
        QLineEdit *edit = config.edit(name);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), limit ? typed.left(limit) : typed);
    }
    // Typing inside a limited edit goes in at the cursor, which stays there.
    QLineEdit *contact = config.edit("E_SNMP_Agent_Contact");
    contact->clear();
    QTest::keyClicks(contact, QStringLiteral("bcd"));
    QTest::keyClick(contact, Qt::Key_Home);
    QTest::keyClicks(contact, QStringLiteral("Aa"));
    // "Aa" typed at the start goes in before "bcd", and the cursor moves on after each character,
    // giving "Aabcd".
    QCOMPARE(contact->text(), QStringLiteral("Aabcd"));

    // The lists cannot be edited, so only the items checked below can ever be chosen.
    for (const char *name : {"CB_SNMP_Agent_SecurityLevel", "CB_SNMP_Agent_AuthorityMode", "CB_SNMP_Agent_PrivacyMode"})
        QVERIFY(!config.list(name)->isEditable());
    auto items = [](QComboBox *list) {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result << list->itemText(i);
        return result;
    };
    QCOMPARE(items(config.list("CB_SNMP_Agent_SecurityLevel")),
             (QStringList{"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"}));
    QCOMPARE(items(config.list("CB_SNMP_Agent_AuthorityMode")), (QStringList{"MD5", "SHA"}));
    QCOMPARE(items(config.list("CB_SNMP_Agent_PrivacyMode")), (QStringList{"DES", "AES"}));
}

// The window's width is fixed at 460 while its height follows a resize: a request for 640×560
// gives 460×560.
void TestParametersWindow::clientWidthStaysFixed()
{
    OpenConfiguration config;
    QCOMPARE(config.window.size(), QSize(460, 700));
    config.window.resize(640, 560);
    QCOMPARE(config.window.size(), QSize(460, 560));
}

// The mouse wheel scrolls the panel group by the system's line count, is ignored outside the
// group, and over a list scrolls the group instead of changing the choice.
void TestParametersWindow::mouseWheelScrollsPanelGroup()
{
    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    config.box("CB_SNMP_Agent_Version3")->setChecked(true);
    config.list("CB_SNMP_Agent_SecurityLevel")->setCurrentIndex(2);
    // A 420-pixel window is too short for the expanded SNMP panel, so the group gets a scroll
    // range.
    config.window.resize(460, 420);
    QVERIFY(config.showOnScreen());

    const int savedLines = QGuiApplication::styleHints()->wheelScrollLines();
    // The wheel setting is global, so it is saved, fixed at 3 lines per notch for the expected
    // values, and put back at the end.
    QGuiApplication::styleHints()->setWheelScrollLines(3);
    auto *group = config.find<QScrollArea>("CPG");
    QScrollBar *bar = group->verticalScrollBar();
    // A maximum above 6 steps lets one notch of 3 steps move freely in both directions without
    // being clamped.
    QVERIFY(bar->maximum() > 6 * bar->singleStep());
    const QPoint inside = group->viewport()->mapToGlobal(group->viewport()->rect().center());

    // A delta of -120 is one notch toward the user and scrolls down by 3 single steps.
    // FormMouseWheel returns whether it used the turn.
    QVERIFY(config.window.FormMouseWheel(inside, -120));
    QCOMPARE(bar->value(), 3 * bar->singleStep());
    QVERIFY(config.window.FormMouseWheel(inside, 120));
    QCOMPARE(bar->value(), 0);

    // Outside the group (the title panel) the wheel is left alone.
    QWidget *title = config.find("P_Title");
    // Over the title panel, FormMouseWheel returns false and the bar stays at 0.
    QVERIFY(!config.window.FormMouseWheel(title->mapToGlobal(title->rect().center()), -120));
    QCOMPARE(bar->value(), 0);

    // A turn over a list scrolls the group and leaves the choice alone.
    QComboBox *level = config.list("CB_SNMP_Agent_SecurityLevel");
    // Zero margins scroll just far enough to bring the list into view. The check that follows
    // makes sure the bar is at least 3 steps down, so a notch up is not clamped at 0.
    group->ensureWidgetVisible(level, 0, 0);
    const int before = bar->value();
    QVERIFY(before >= 3 * bar->singleStep());
    const QPointF local = level->rect().center();
    // The event is sent straight to the combo box. Left to itself, a combo box steps its choice on
    // a wheel turn, so the unchanged index shows the turn was taken over.
    QWheelEvent turn(local, level->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(level, &turn);
    QCOMPARE(level->currentIndex(), 2);
    // The bar moves up by exactly one notch of 3 steps from where it stood.
    QCOMPARE(bar->value(), before - 3 * bar->singleStep());

    QGuiApplication::styleHints()->setWheelScrollLines(savedLines);
}

// Checks the fixed texts, hints, geometry and accessible names, then that a language change renews
// them.
void TestParametersWindow::textsHintsAndNames()
{
    OpenConfiguration config;
    TFParGen &window = config.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Set Communication"));
    QCOMPARE(config.find<QLabel>("L_SW_Code")->text(), QStringLiteral("SWQ3210"));
    QCOMPARE(config.find<QLabel>("L_SW_Desc")->text(), QStringLiteral("Set Communication Setting"));
    QCOMPARE(config.find<QPushButton>("Btn_OK")->text(), QStringLiteral("&OK"));
    QCOMPARE(config.find<QPushButton>("Btn_Cancel")->text(), QStringLiteral("&Cancel"));
    QCOMPARE(config.find<QPushButton>("Btn_OK")->toolTip(),
             QStringLiteral("Confirm and Save the current configuration"));
    QCOMPARE(config.find<QPushButton>("Btn_Cancel")->toolTip(),
             QStringLiteral("Exit and Discard the current configuration"));
    // OK spans x 219..329 and Cancel starts 6 pixels later at 335 and ends at 445, leaving 15
    // pixels to the 460-pixel edge.
    QCOMPARE(config.find<QPushButton>("Btn_OK")->geometry(), QRect(219, 6, 110, 28));
    QCOMPARE(config.find<QPushButton>("Btn_Cancel")->geometry(), QRect(335, 6, 110, 28));

    // The three panels, in order, with their headers.
    const QStringList panels = {"CP_OPC_UA_Server", "CP_SNMP_Agent", "CP_NTP"};
    const QStringList headers = {"1. OPC UA Server", "2. SNMP Agent", "3. NTP (Network Time Protocol)"};
    // Panel positions are checked on the exposed window, with its layout in place.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(config.find<CategoryPanel>(panels[k])->caption(), headers[k]);
        // Each panel must sit lower than the one before it, so the headers read 1, 2, 3 from top
        // to bottom.
        if (k > 0)
            QVERIFY(config.find(panels[k])->y() > config.find(panels[k - 1])->y());
    }

    const QList<QPair<QString, QString>> hints = {
        {"E_OPC_UA_Server_IP1", "Insert First byte of IP Address"},
        {"E_OPC_UA_Server_SM4", "Insert Fourth byte of SubNet Mask"},
        {"E_OPC_UA_Server_GAT2", "Insert Second byte of Default Gateway"},
        {"E_OPC_UA_Server_DNS3", "Insert Third byte of DNS Server"},
        {"CB_OPC_UA_Server_En_DNS", "Enable/disable the DNS Server"},
        {"E_OPC_UA_Server_Port",
         "Insert the communication port to use for OPC UA, from 0 to 65535 but different from 10000 (Default 4840)"},
        {"E_SNMP_Agent_IP4", "Insert Fourth byte of IP Address"},
        {"E_SNMP_Agent_GAT1", "Insert First byte of Default Gateway"},
        {"CB_SNMP_Agent_GAT", "Enable/Disable the Default Gateway"},
        {"CB_SNMP_Agent_Version2", "Enable/Disable the Version 2 of SNMP"},
        {"CB_SNMP_Agent_AuthorityMode", "Select the Authority Mode for SNMP Device Version 3, MD5 or SHA"},
        {"E_NTP_Poll_Time", "Insert the Poll Time"},
    };
    for (const auto &[name, hint] : hints)
        QCOMPARE(config.find(name)->toolTip(), hint);
    QCOMPARE(config.find<QLabel>("L_SNMP_Agent_SecurityLevel")->text(), QStringLiteral("Security Level"));
    QCOMPARE(config.box("CB_OPC_UA_Server_En_GAT")->text(), QStringLiteral("Gateway"));
    QCOMPARE(config.box("CB_SNMP_Agent_Version3")->text(), QStringLiteral("3"));

    // Within a panel every input can be told apart by its accessible name (a tick box by its caption).
    for (const QString &panel : panels) {
        QStringList names;
        // Every line edit, combo box and check box inside the panel is collected, and the names
        // must be non-empty and distinct within the panel.
        for (QWidget *input : config.find(panel)->findChildren<QWidget *>()) {
            if (!input->inherits("QLineEdit") && !input->inherits("QComboBox") && !input->inherits("QCheckBox"))
                continue;
            const QString accessible =
                input->accessibleName().isEmpty() ? static_cast<QCheckBox *>(input)->text() : input->accessibleName();
            QVERIFY2(!accessible.isEmpty() && !names.contains(accessible), qPrintable(input->objectName()));
            names << accessible;
        }
    }
    QCOMPARE(config.edit("E_OPC_UA_Server_SM3")->accessibleName(), QStringLiteral("OPC UA Server SubNet Mask 3"));
    QCOMPARE(config.box("CB_SNMP_Agent_Version1")->accessibleName(), QStringLiteral("SNMP Agent Version 1"));
    // With the label as buddy, the label's shortcut moves the focus to the poll time edit.
    QCOMPARE(config.find<QLabel>("L_NTP_Poll_Time")->buddy(), config.find("E_NTP_Poll_Time"));

    // A change of language renews captions, hints and the panel headers; the version boxes keep their numbers.
    stringTable().applyLanguageText(QStringLiteral("STR1134 = Porta\nSTR1135 = Porta di comunicazione\n"
                                                   "STR406 = Server OPC UA\nSTR742 = Versione\n"));
    // Set_Lang rereads the table and applies it to captions, hints, panel headers and accessible
    // names.
    window.Set_Lang();
    QCOMPARE(config.find<QLabel>("L_OPC_UA_Server_Port")->text(), QStringLiteral("Porta"));
    QCOMPARE(config.edit("E_OPC_UA_Server_Port")->toolTip(), QStringLiteral("Porta di comunicazione"));
    // The panel's number prefix is kept and only the caption after it is translated.
    QCOMPARE(config.find<CategoryPanel>("CP_OPC_UA_Server")->caption(), QStringLiteral("1. Server OPC UA"));
    QCOMPARE(config.find<CategoryPanel>("CP_NTP")->caption(), QStringLiteral("3. NTP (Network Time Protocol)"));
    QCOMPARE(config.box("CB_SNMP_Agent_Version2")->text(), QStringLiteral("2"));
    // The version box still shows only its number, while its accessible name is built from the
    // panel name, the translated word and the number.
    QCOMPARE(config.box("CB_SNMP_Agent_Version2")->accessibleName(), QStringLiteral("SNMP Agent Versione 2"));
}

// Walks the focus chain without showing the window and keeps only the 46 input names, which must
// come in row order.
void TestParametersWindow::tabOrderFollowsTheRows()
{
    OpenConfiguration config;
    // The inputs in the order the Tab key visits them, from the first byte of the OPC UA server address.
    QStringList visited;
    QWidget *widget = config.find("E_OPC_UA_Server_IP1");
    // The cap of 200 ends the walk if the chain is shorter than expected or loops before reaching
    // all inputs. The walk also stops as soon as all 46 are collected, so a second pass through
    // the chain cannot add repeats.
    for (int k = 0; k < 200 && visited.size() < kControlDefaults.size(); ++k) {
        const QString name = widget->objectName();
        if (std::any_of(kControlDefaults.begin(), kControlDefaults.end(),
                        [&name](const auto &row) { return row.first == name; }))
            visited << name;
        // nextInFocusChain follows the Tab order the window set, including widgets that are not
        // inputs, which the filter above skips.
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(visited, kInputsInTabOrder);
}

// Each row names one change, one way of leaving, the reply to the discard question, and whether
// the question must come and whether the window must close. Closing without a question happens
// only when nothing differs from what was loaded.
void TestParametersWindow::discardQuestion_data()
{
    QTest::addColumn<QString>("change"); // what the user changes, with keys
    QTest::addColumn<QString>("way");    // how the user leaves
    QTest::addColumn<bool>("answer");    // to the question, when it comes
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    QTest::newRow("nothing changed, Cancel") << "nothing"
                                             << "Cancel" << false << false << true;
    QTest::newRow("nothing changed, Esc") << "nothing"
                                          << "Esc" << false << false << true;
    QTest::newRow("nothing changed, close box") << "nothing"
                                                << "close box" << false << false << true;
    // Typing "1" and then Backspace restores "502", and no question is expected, so the window
    // compares values rather than noticing key presses.
    QTest::newRow("typed back as it was, Cancel") << "typed back"
                                                  << "Cancel" << false << false << true;
    QTest::newRow("edit, Cancel, No") << "edit"
                                      << "Cancel" << false << true << false;
    QTest::newRow("edit, Cancel, Yes") << "edit"
                                       << "Cancel" << true << true << true;
    QTest::newRow("edit, Esc, No") << "edit"
                                   << "Esc" << false << true << false;
    QTest::newRow("edit, Esc, Yes") << "edit"
                                    << "Esc" << true << true << true;
    QTest::newRow("edit, close box, No") << "edit"
                                         << "close box" << false << true << false;
    QTest::newRow("edit, close box, Yes") << "edit"
                                          << "close box" << true << true << true;
    QTest::newRow("tick box, Cancel, No") << "tick box"
                                          << "Cancel" << false << true << false;
    QTest::newRow("list, Esc, Yes") << "list"
                                    << "Esc" << true << true << true;
}

// Makes the row's change with real keys, leaves the row's way, then checks the question, the
// visibility, the result and the file.
void TestParametersWindow::discardQuestion()
{
    QFETCH(QString, change);
    QFETCH(QString, way);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);

    OpenConfiguration config;
    const QByteArray file = "<Par_Gen><OPC_UA_Server_Port>502</OPC_UA_Server_Port></Par_Gen>";
    config.writeParGen(file);
    QVERIFY(config.window.FormShow());
    QVERIFY(config.showOnScreen());

    QLineEdit *port = config.edit("E_OPC_UA_Server_Port");
    // Tracks the port text the edit should hold at the end, whether or not the window stays open.
    QString portAfter = "502";
    if (change == "edit" || change == "typed back") {
        port->setFocus();
        QTest::keyClick(port, Qt::Key_End);
        QTest::keyClicks(port, "1");
        portAfter = "5021";
        if (change == "typed back") {
            QTest::keyClick(port, Qt::Key_Backspace);
            portAfter = "502";
        }
    } else if (change == "tick box") {
        config.box("CB_SNMP_Agent_Version2")->setFocus();
        // Space on the focused tick box ticks it, as the user would.
        pressOnFocus(Qt::Key_Space);
        QVERIFY(config.box("CB_SNMP_Agent_Version2")->isChecked());
    } else if (change == "list") {
        // Version 3 is ticked first so the security level list is shown and can take the focus.
        config.box("CB_SNMP_Agent_Version3")->setChecked(true);
        config.list("CB_SNMP_Agent_SecurityLevel")->setFocus();
        // Down moves the list from index 0 to 1, which counts as a change.
        pressOnFocus(Qt::Key_Down);
        QCOMPARE(config.list("CB_SNMP_Agent_SecurityLevel")->currentIndex(), 1);
    }
    QCOMPARE(port->text(), portAfter);

    // Queued before leaving, so a question, if one comes, gets the row's reply.
    config.prompt.answer({answer});
    if (way == "Cancel")
        QTest::mouseClick(config.find<QPushButton>("Btn_Cancel"), Qt::LeftButton);
    else if (way == "Esc")
        pressOnFocus(Qt::Key_Escape);
    else
        config.window.close();

    QCOMPARE(config.prompt.texts(),
             asked ? QStringList{"The changes have not been saved. Discard them?"} : QStringList());
    if (asked)
        QCOMPARE(config.prompt.messages.first().kind, PromptKind::Question);
    QCOMPARE(config.window.isVisible(), !closed);
    // Every way of leaving reports Rejected, and the file is never written, whatever the reply.
    QCOMPARE(config.window.result(), int(QDialog::Rejected));
    QCOMPARE(config.savedParGen(), file);
    // Kept open: every entry stays as the user left it.
    QCOMPARE(port->text(), portAfter);
}

// Each opening starts with the first edit focused, its panel expanded, the group at the top and
// the edit's text selected, whatever the previous opening left behind.
void TestParametersWindow::opensWithTheFocusOnTheFirstEdit()
{
    OpenConfiguration config;
    // A short window gives the group a scroll range, so a leftover scroll position could show.
    config.window.resize(460, 360);
    QVERIFY(config.window.FormShow());
    QVERIFY(config.showOnScreen());
    QLineEdit *first = config.edit("E_OPC_UA_Server_IP1");
    QCOMPARE(QApplication::focusWidget(), first);
    auto *group = config.find<QScrollArea>("CPG");
    QCOMPARE(group->verticalScrollBar()->value(), 0);

    // The previous opening ended far down with the first panel collapsed: the next one starts afresh.
    config.find<CategoryPanel>("CP_OPC_UA_Server")->setExpanded(false);
    config.edit("E_NTP_Poll_Time")->setFocus();
    group->verticalScrollBar()->setValue(group->verticalScrollBar()->maximum());
    // reject() closes without the discard question.
    config.window.reject();
    QVERIFY(!config.window.isVisible());

    QVERIFY(config.window.FormShow());
    QVERIFY(config.showOnScreen());
    QCOMPARE(QApplication::focusWidget(), first);
    QVERIFY(config.find<CategoryPanel>("CP_OPC_UA_Server")->isExpanded());
    QCOMPARE(group->verticalScrollBar()->value(), 0);
    QVERIFY(first->isVisible());
    // Its text is selected, so typing replaces it.
    QCOMPARE(first->selectedText(), QString("192"));
    typeIntoFocus("10");
    QCOMPARE(first->text(), QString("10"));
}

// Tab visits every input once in row order, then OK and Cancel, then wraps to the first edit, and
// each input it reaches is scrolled into view.
void TestParametersWindow::tabReachesEveryInputAndTheButtons()
{
    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    // Version 3 with Authority Privacy shows all 46 inputs, so none is skipped for being hidden.
    config.box("CB_SNMP_Agent_Version3")->setChecked(true);
    config.list("CB_SNMP_Agent_SecurityLevel")->setCurrentIndex(2);
    config.window.resize(460, 360);
    QVERIFY(config.showOnScreen());
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("E_OPC_UA_Server_IP1"));

    auto *group = config.find<QScrollArea>("CPG");
    QStringList visited;
    // 49 focus stops are 46 inputs, OK, Cancel and the first edit again. Tab is therefore pressed
    // 48 times, and not after the last stop.
    for (int k = 0; k < 49; ++k) {
        QWidget *focus = QApplication::focusWidget();
        visited << focus->objectName();
        // The group scrolls each input the Tab key reaches into view.
        if (group->isAncestorOf(focus)) {
            // The input's rectangle in viewport coordinates must lie wholly inside the viewport,
            // not merely overlap it.
            const QRect shown(focus->mapTo(group->viewport(), QPoint(0, 0)), focus->size());
            QVERIFY2(group->viewport()->rect().contains(shown), qPrintable(focus->objectName()));
        }
        if (k < 48)
            pressOnFocus(Qt::Key_Tab);
    }
    // No collapse arrow and no scroll area on the way: only the inputs and the two buttons, round again.
    QCOMPARE(visited, kInputsInTabOrder + QStringList({"Btn_OK", "Btn_Cancel", "E_OPC_UA_Server_IP1"}));

    // Shift+Tab goes back from the first edit to the buttons.
    pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Btn_Cancel"));
}

// Return in an edit must not trigger OK, while Return on a focused OK must.
void TestParametersWindow::enterPressesOnlyAFocusedButton()
{
    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    QVERIFY(config.showOnScreen());
    // Enter in an edit presses nothing, OK least of all.
    QVERIFY(tabTo("E_NTP_Poll_Time"));
    typeIntoFocus("60");
    // The poll time is already valid here, so an OK pressed by Return would have saved. An
    // unchanged, still-empty file shows that nothing was pressed.
    pressOnFocus(Qt::Key_Return);
    QVERIFY(config.window.isVisible());
    QVERIFY(config.prompt.messages.isEmpty());
    QVERIFY(config.savedParGen().isEmpty());

    // Enter on the focused OK presses it.
    QVERIFY(tabTo("Btn_OK"));
    // With OK focused, Return accepts and the typed poll time is written.
    pressOnFocus(Qt::Key_Return);
    QVERIFY2(config.prompt.messages.isEmpty(), qPrintable(config.prompt.lastText()));
    QCOMPARE(config.window.result(), int(QDialog::Accepted));
    QVERIFY(config.savedParGen().contains("<NTP_Poll_Time>60</NTP_Poll_Time>"));
}

// One row for each range check that can refuse OK, with the tick box that enables the check for
// gateway bytes. Each row is named after its control.
void TestParametersWindow::focusAfterARefusedOk_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tick"); // the tick box that makes the check apply, or empty
    QTest::addColumn<QString>("message");

    const struct
    {
        const char *control;
        const char *tick;
        const char *message;
    } checks[] = {
        {"E_OPC_UA_Server_IP1", "", "Error OPC UA Server!! IP Address 1 must be between 0 and 255"},
        {"E_OPC_UA_Server_IP2", "", "Error OPC UA Server!! IP Address 2 must be between 0 and 255"},
        {"E_OPC_UA_Server_IP3", "", "Error OPC UA Server!! IP Address 3 must be between 0 and 255"},
        {"E_OPC_UA_Server_IP4", "", "Error OPC UA Server!! IP Address 4 must be between 0 and 255"},
        {"E_OPC_UA_Server_SM1", "", "Error OPC UA Server!! SubNet Mask 1 must be between 0 and 255"},
        {"E_OPC_UA_Server_SM2", "", "Error OPC UA Server!! SubNet Mask 2 must be between 0 and 255"},
        {"E_OPC_UA_Server_SM3", "", "Error OPC UA Server!! SubNet Mask 3 must be between 0 and 255"},
        {"E_OPC_UA_Server_SM4", "", "Error OPC UA Server!! SubNet Mask 4 must be between 0 and 255"},
        {"E_OPC_UA_Server_GAT1", "CB_OPC_UA_Server_En_GAT",
         "Error OPC UA Server!! GATEWAY IP 1 must be between 0 and 255"},
        {"E_OPC_UA_Server_GAT2", "CB_OPC_UA_Server_En_GAT",
         "Error OPC UA Server!! GATEWAY IP 2 must be between 0 and 255"},
        {"E_OPC_UA_Server_GAT3", "CB_OPC_UA_Server_En_GAT",
         "Error OPC UA Server!! GATEWAY IP 3 must be between 0 and 255"},
        {"E_OPC_UA_Server_GAT4", "CB_OPC_UA_Server_En_GAT",
         "Error OPC UA Server!! GATEWAY IP 4 must be between 0 and 255"},
        {"E_OPC_UA_Server_Port", "",
         "Error OPC UA Server!! Port must be between 0 and 65535, and different from 10000"},
        {"E_NTP_Poll_Time", "", "Error NTP!! Poll Time must be between 0 and 10000000 seconds"},
        {"E_SNMP_Agent_IP1", "", "Error SNMP Agent!! IP Address 1 must be between 0 and 255"},
        {"E_SNMP_Agent_IP2", "", "Error SNMP Agent!! IP Address 2 must be between 0 and 255"},
        {"E_SNMP_Agent_IP3", "", "Error SNMP Agent!! IP Address 3 must be between 0 and 255"},
        {"E_SNMP_Agent_IP4", "", "Error SNMP Agent!! IP Address 4 must be between 0 and 255"},
        {"E_SNMP_Agent_SM1", "", "Error SNMP Agent!! SUBNET Mask 1 must be between 0 and 255"},
        {"E_SNMP_Agent_SM2", "", "Error SNMP Agent!! SUBNET Mask 2 must be between 0 and 255"},
        {"E_SNMP_Agent_SM3", "", "Error SNMP Agent!! SUBNET Mask 3 must be between 0 and 255"},
        {"E_SNMP_Agent_SM4", "", "Error SNMP Agent!! SUBNET Mask 4 must be between 0 and 255"},
        {"E_SNMP_Agent_GAT1", "CB_SNMP_Agent_GAT", "Error SNMP Agent!! GATEWAY IP 1 must be between 0 and 255"},
        {"E_SNMP_Agent_GAT2", "CB_SNMP_Agent_GAT", "Error SNMP Agent!! GATEWAY IP 2 must be between 0 and 255"},
        {"E_SNMP_Agent_GAT3", "CB_SNMP_Agent_GAT", "Error SNMP Agent!! GATEWAY IP 3 must be between 0 and 255"},
        {"E_SNMP_Agent_GAT4", "CB_SNMP_Agent_GAT", "Error SNMP Agent!! GATEWAY IP 4 must be between 0 and 255"},
    };
    // Rows are built from the table, so each refusal has both its message and its control in one
    // place.
    for (const auto &check : checks) {
        QTest::newRow(check.control) << QString::fromLatin1(check.control) << QString::fromLatin1(check.tick)
                                     << QString::fromLatin1(check.message);
    }
}

// After a refused OK, focus goes to the offending field, its panel is expanded, the field is
// scrolled into view and its text is selected.
void TestParametersWindow::focusAfterARefusedOk()
{
    QFETCH(QString, control);
    QFETCH(QString, tick);
    QFETCH(QString, message);

    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    config.edit("E_NTP_Poll_Time")->setText("60");
    // "100000000" is out of range for every field in the rows: over 255 for a byte, over 65535 for
    // the port and over 10000000 for the poll time.
    config.edit(control)->setText("100000000");
    if (!tick.isEmpty())
        config.box(tick)->setChecked(true);
    config.window.resize(460, 360);
    QVERIFY(config.showOnScreen());

    // The field is as far out of sight as it gets: its panel collapsed, the group scrolled the other way.
    QLineEdit *field = config.edit(control);
    CategoryPanel *panel = nullptr;
    // Climbs the parent chain to the nearest CategoryPanel holding the field.
    for (QWidget *w = field; w && !panel; w = w->parentWidget())
        panel = qobject_cast<CategoryPanel *>(w);
    QVERIFY(panel);
    panel->setExpanded(false);
    // Lets the collapse settle before the scroll range is read, so setValue works on the new
    // range.
    QCoreApplication::processEvents();
    auto *group = config.find<QScrollArea>("CPG");
    QScrollBar *bar = group->verticalScrollBar();
    // The OPC UA panel is at the top, so the group is scrolled to the bottom for it and to the top
    // for every other panel, putting the field as far away as possible.
    bar->setValue(panel->objectName() == "CP_OPC_UA_Server" ? bar->maximum() : 0);

    QVERIFY(tabTo("Btn_OK"));
    // OK is pressed with the keyboard from its own focus, the way a user would.
    pressOnFocus(Qt::Key_Return);
    QCOMPARE(config.prompt.texts(), QStringList{message});
    QVERIFY(config.window.isVisible());
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(panel->isExpanded());
    const QRect shown(field->mapTo(group->viewport(), QPoint(0, 0)), field->size());
    QVERIFY2(group->viewport()->rect().contains(shown), qPrintable(QString("field at %1,%2 in a viewport of %3x%4")
                                                                       .arg(shown.x())
                                                                       .arg(shown.y())
                                                                       .arg(group->viewport()->width())
                                                                       .arg(group->viewport()->height())));
    // What the user typed is selected, so the correction replaces it.
    QCOMPARE(field->selectedText(), QString("100000000"));
    typeIntoFocus("1");
    QCOMPARE(field->text(), QString("1"));
}

// Each panel header's caption must stand out against the band it is drawn on, by a contrast of at
// least 4.5:1, the usual minimum for body text.
void TestParametersWindow::headersReadWell()
{
    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    QVERIFY(config.showOnScreen());
    for (const char *name : {"CP_OPC_UA_Server", "CP_SNMP_Agent", "CP_NTP"}) {
        // The header band and its caption are found as the panel's name plus "_Header" and
        // "_Caption".
        auto *header = config.find(QString::fromLatin1(name) + "_Header");
        auto *caption = config.find<QLabel>(QString::fromLatin1(name) + "_Caption");
        QVERIFY(header && caption);
        // The band as it is drawn, and the colour the caption is written in.
        const QColor band = mostCommonColour(header->grab().toImage(), header->rect());
        const QColor text = caption->palette().color(caption->foregroundRole());
        const double ratio = contrastRatio(text, band);
        QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: %2 on %3 is %4:1")
                                              .arg(QLatin1String(name), text.name(), band.name())
                                              .arg(ratio, 0, 'f', 2)));
    }
}

// Across the whole window, every input, button and collapse arrow must have a non-blank accessible
// name that no other control shares.
void TestParametersWindow::accessibleNamesAreUniqueInTheWindow()
{
    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    // Every row shown, so that none is left out.
    config.box("CB_SNMP_Agent_Version3")->setChecked(true);
    config.list("CB_SNMP_Agent_SecurityLevel")->setCurrentIndex(2);
    QVERIFY(config.showOnScreen());

    QHash<QString, QString> owners; // accessible name -> control
    int inputs = 0;
    for (QWidget *widget : config.window.findChildren<QWidget *>()) {
        // QAbstractButton takes in the tick boxes, OK, Cancel and the collapse arrows in one test.
        if (!widget->inherits("QLineEdit") && !widget->inherits("QComboBox") && !widget->inherits("QAbstractButton"))
            continue;
        ++inputs;
        const QString name = accessibleNameOf(widget);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(
            !owners.contains(name),
            qPrintable(QString("\"%1\" names both %2 and %3").arg(name, owners.value(name), widget->objectName())));
        owners.insert(name, widget->objectName());
    }
    // 46 inputs, OK, Cancel and the three collapse arrows.
    QCOMPARE(inputs, 46 + 2 + 3);
    // The panel name prefixes each name, so equal rows in two panels, such as IP Address 1, stay
    // distinct.
    QCOMPARE(owners.value("OPC UA Server IP Address 1"), QString("E_OPC_UA_Server_IP1"));
    QCOMPARE(owners.value("SNMP Agent IP Address 1"), QString("E_SNMP_Agent_IP1"));
    QCOMPARE(owners.value("OPC UA Server Gateway"), QString("CB_OPC_UA_Server_En_GAT"));
    QCOMPARE(owners.value("SNMP Agent Gateway"), QString("CB_SNMP_Agent_GAT"));
    QCOMPARE(owners.value("SNMP Agent Gateway 4"), QString("E_SNMP_Agent_GAT4"));
    QCOMPARE(owners.value("NTP (Network Time Protocol) Poll Time (seconds)"), QString("E_NTP_Poll_Time"));
    QCOMPARE(owners.value("OK"), QString("Btn_OK"));
}

// The window opens centred on the available screen area and, on a small screen, is shortened so
// that its whole frame fits.
void TestParametersWindow::opensCentredWithinTheScreen()
{
    OpenConfiguration config;
    QVERIFY(config.window.FormShow());
    // Moved to the corner before showing, so the centring must come from the window when it opens.
    config.window.move(0, 0);
    QVERIFY(config.showOnScreen());
    const QRect available = config.window.screen()->availableGeometry();
    const QRect frame = config.window.frameGeometry();
    // Taller than a small screen: brought down to it, so that OK and Cancel stay on the screen.
    QVERIFY2(
        available.contains(frame),
        qPrintable(QString("%1x%2 at %3,%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y())));
    // Centres may differ by up to 2 pixels in total, enough for halving odd sizes.
    QVERIFY((frame.center() - available.center()).manhattanLength() <= 2);
    QCOMPARE(config.window.width(), 460);
}

// Saves two screenshots next to the test executable, one with the SNMP panel fully grown and one
// with version 3 off, and checks the NTP panel's position in each.
void TestParametersWindow::renderForReview()
{
    OpenConfiguration config;
    config.writeParGen(kUnusualFile);
    QVERIFY(config.window.FormShow());
    QVERIFY(config.showOnScreen());
    const QString folder = QCoreApplication::applicationDirPath();

    config.box("CB_SNMP_Agent_Version3")->setChecked(true);
    config.list("CB_SNMP_Agent_SecurityLevel")->setCurrentIndex(2);
    // The grown panel pushes the next one down at once.
    const QWidget *snmp = config.find("CP_SNMP_Agent");
    // The NTP panel must start no higher than the grown SNMP panel's bottom, without waiting for
    // events.
    QVERIFY(config.find("CP_NTP")->y() >= snmp->y() + snmp->height());
    const QImage privacy = config.window.grab().toImage();
    QCOMPARE(privacy.width(), 460);
    QVERIFY(privacy.save(folder + QStringLiteral("/TFParGen_version3_authority_privacy.png")));

    config.box("CB_SNMP_Agent_Version3")->setChecked(false);
    // With version 3 off, the NTP panel starts exactly 1 pixel below the SNMP panel's bottom edge.
    QCOMPARE(config.find("CP_NTP")->y(), snmp->y() + snmp->height() + 1);
    const QImage off = config.window.grab().toImage();
    QVERIFY(off.save(folder + QStringLiteral("/TFParGen_version3_off.png")));
    // The two images must differ, so the collapse really changed what is drawn.
    QVERIFY(off != privacy);
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestParametersWindow)
#include "tst_parameters_window.moc"
