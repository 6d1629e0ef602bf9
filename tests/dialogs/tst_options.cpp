/*
 * Tests the software options window and the about box with Qt Test; each test function creates a
 * fresh temporary program folder. OptionsFixture builds the options window around a VersionChecker
 * pointed at a local address, a counter of language changes and a list of opened links, so what
 * the window asks of its owner is recorded. Language files are written into LANGUAGE, and in one
 * test also into a shipped folder, before FormShow lists them into slots of six per page, each
 * with a picture and a name. A RecordingPrompt records and answers the questions, and lng(0) shows
 * which string table is loaded.
 */
#include "common/Workspace.h"
#include "dialogs/AboutBox.h"
#include "dialogs/OptionsWindow.h"
#include "dialogs/VersionChecker.h"
#include "language/StringTable.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"
#include "support/VersionServer.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// A flag picture of one colour.
QByteArray flagOfColour(QRgb colour)
{
    // A 48 by 48 BMP in memory, filled with one colour, so that reading one pixel of a slot tells
    // which file it shows.
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Names of the slots visible on the language page, in slot order; isVisibleTo is relative to the
// page, so it works whether or not the window is shown.
QStringList visibleSlotNames(const TFSoftOptions &options)
{
    QStringList names;
    for (QLabel *label : options.L_L) {
        if (label->isVisibleTo(options.TS_Language))
            names << label->text();
    }
    return names;
}

// The options window with a checker that can reach only the given server, and records of what it asks the
// main window to do.
struct OptionsFixture
{
    // Tests that need a reply pass a VersionServer's url in place of the local default; each check
    // waits at most 2000 ms.
    explicit OptionsFixture(const QUrl &server = QUrl(QStringLiteral("http://127.0.0.1:9")))
        : options(
              &checker, [this] { ++languageChanges; }, [this](const QString &url) { opened << url; })
    {
        checker.setServerUrl(server);
        checker.setTimeout(2000);
    }

    VersionChecker checker;
    int languageChanges = 0;
    QStringList opened;
    // Declared last, so the checker and the counters its callbacks refer to are constructed before
    // the window and destroyed after it.
    TFSoftOptions options;
};

} // namespace

// After initTestCase the slots run as tests; each _data slot feeds the slot with the same name
// minus _data.
class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void languagePages_data();
    void languagePages();
    void onlyWritableLanguageFilesAreOffered();
    void flagPictures();
    void languagesFromUserAndShippedFolders();
    void pickingALanguageAsksFirst();
    void pickedLanguageIsStoredOnlyByOk();
    void slotsAnswerMouseAndKeyboard();
    void enablingOfTheConnectionControls_data();
    void enablingOfTheConnectionControls();
    void showingReloadsTheSettings();
    void manualCheck();
    void layoutAndTexts();
    void aboutBox();
};

// Runs once, before the first test, for the whole suite.
void TestOptions::initTestCase()
{
    connectWithoutProxy();
}

// files is how many of the thirteen names in the body get a language file, and nextClicks is how
// many times Next is pressed; -1 means Next then Previous. Seven files make two pages, six names
// on page 1 and golf alone on page 2.
void TestOptions::languagePages_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("nextClicks"); // then Previous once when negative
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("pageText");

    const QStringList firstSix{"alpha", "Bravo", "charlie", "Delta", "echo", "Foxtrot"};
    QTest::newRow("seven, page 1") << 7 << 0 << firstSix << false << true << "Page 1 / 2";
    QTest::newRow("seven, page 2") << 7 << 1 << QStringList{"golf"} << true << false << "Page 2 / 2";
    // A second Next on the last page stays there.
    QTest::newRow("seven, Next at the end stays") << 7 << 2 << QStringList{"golf"} << true << false << "Page 2 / 2";
    QTest::newRow("seven, back to page 1") << 7 << -1 << firstSix << false << true << "Page 1 / 2";
    QTest::newRow("six: one page") << 6 << 0 << firstSix << false << false << "Page 1 / 1";
    // Thirteen files make pages of 6, 6 and 1; page 3 holds mike, the thirteenth name ignoring
    // case.
    QTest::newRow("thirteen, page 3") << 13 << 2 << QStringList{"mike"} << true << false << "Page 3 / 3";
    // With one file only Foxtrot, the first name in creation order, exists.
    QTest::newRow("one") << 1 << 0 << QStringList{"Foxtrot"} << false << false << "Page 1 / 1";
    // Nothing to offer: no slot at all, not even the first.
    QTest::newRow("none") << 0 << 0 << QStringList() << false << false << "Page 1 / 0";
}

// Writes the first files names, shows the window, moves between pages and checks the visible
// slots, which arrow buttons show and the page text.
void TestOptions::languagePages()
{
    QFETCH(int, files);
    QFETCH(int, nextClicks);
    QFETCH(QStringList, shown);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QFETCH(QString, pageText);
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/LANGUAGE");
    // Created out of order; the first six are the six first ones ignoring case.
    const QStringList names{"Foxtrot", "alpha", "Delta", "echo",  "charlie", "Bravo",  "golf",
                            "mike",    "lima",  "kilo",  "india", "hotel",   "juliett"};
    for (int i = 0; i < files; ++i)
        folder.writeFile("LANGUAGE/" + names.at(i) + ".lng", "STR0 = x\n");
    OptionsFixture fixture;
    TFSoftOptions &options = fixture.options;
    options.FormShow();
    // The negative row presses the buttons through click(), so their signals run; the other rows
    // call the Next handler directly with true.
    if (nextClicks < 0) {
        options.Btn_Next->click();
        options.Btn_Prev->click();
    }
    for (int k = 0; k < nextClicks; ++k)
        options.Btn_NextClick(true);
    QCOMPARE(visibleSlotNames(options), shown);
    QCOMPARE(options.Btn_Prev->isVisibleTo(options.TS_Language), previous);
    QCOMPARE(options.Btn_Next->isVisibleTo(options.TS_Language), next);
    QCOMPARE(options.L_Page_Lang->text(), pageText);
    // No slot is picked in any row, so the selected language stays English.
    QCOMPARE(options.L_Sel_Lang->text(), QString("Selected Language : English"));
}

// Of these entries only .Hidden.lng and Deutsch.lng are offered. A read-only file, a folder named
// like a file, another extension, an upper-case extension, a symbolic link and a file with an
// empty stem are all left out, while a leading dot alone does not hide a file.
void TestOptions::onlyWritableLanguageFilesAreOffered()
{
    TempProgramFolder folder;
    folder.writeFile("LANGUAGE/Deutsch.lng", "STR0 = Anfang\n");
    folder.writeFile("LANGUAGE/.Hidden.lng", "STR0 = x\n");
    const QString readOnly = folder.writeFile("LANGUAGE/Readonly.lng", "STR0 = x\n");
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QDir().mkpath(folder.path() + "/LANGUAGE/Folder.lng");
    folder.writeFile("LANGUAGE/notes.txt", "STR0 = x\n");
    folder.writeFile("LANGUAGE/Deutsch.bmp", flagOfColour(qRgb(0, 0, 0)));
    // The loader opens "<name>.lng", so another letter case of the extension names no loadable file here.
    folder.writeFile("LANGUAGE/Upper.LNG", "STR0 = x\n");
    QVERIFY(QFile::link(folder.path() + "/LANGUAGE/Deutsch.lng", folder.path() + "/LANGUAGE/Link.lng"));
    folder.writeFile("LANGUAGE/.lng", "STR0 = x\n");

    OptionsFixture fixture;
    fixture.options.FormShow();
    // SL_Languages keeps the .lng extension; the slots show the name without it.
    QCOMPARE(fixture.options.SL_Languages, (QStringList{".Hidden.lng", "Deutsch.lng"}));
    QCOMPARE(visibleSlotNames(fixture.options), (QStringList{".Hidden", "Deutsch"}));
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Aaa has a red flag, Bbb a file that is no picture and Ccc none, and DefaultFlag.bmp is blue.
void TestOptions::flagPictures()
{
    TempProgramFolder folder;
    for (const char *name : {"Aaa", "Bbb", "Ccc"})
        folder.writeFile(QString("LANGUAGE/%1.lng").arg(name), "STR0 = x\n");
    folder.writeFile("LANGUAGE/Aaa.bmp", flagOfColour(qRgb(255, 0, 0)));
    folder.writeFile("LANGUAGE/Bbb.bmp", "not a picture");
    folder.writeFile("LANGUAGE/DefaultFlag.bmp", flagOfColour(qRgb(0, 0, 255)));

    OptionsFixture fixture;
    TFSoftOptions &options = fixture.options;
    options.FormShow();
    // Reads pixel 10,10 of a slot's picture to tell which file was loaded into it.
    const auto colourOf = [&options](int slot) { return QColor(options.I_L[slot]->pixmap().toImage().pixel(10, 10)); };
    QVERIFY(options.I_L[0]->isVisibleTo(options.TS_Language));
    QCOMPARE(colourOf(0), QColor(255, 0, 0));
    // A picture that does not load counts as missing: the default flag.
    QCOMPARE(colourOf(1), QColor(0, 0, 255));
    QCOMPARE(colourOf(2), QColor(0, 0, 255));
    QCOMPARE(options.I_L[0]->geometry(), QRect(24, 40, 48, 48));
    QCOMPARE(options.I_L[4]->geometry(), QRect(254, 94, 48, 48));
    QCOMPARE(options.L_L[5]->pos(), QPoint(310, 164));

    // Without the default flag, a language without its own picture shows its name alone.
    QFile::remove(folder.path() + "/LANGUAGE/DefaultFlag.bmp");
    // FormShow loads the pictures again, so removing the default flag takes effect on the next
    // showing.
    options.FormShow();
    QVERIFY(options.I_L[0]->isVisibleTo(options.TS_Language));
    QVERIFY(!options.I_L[1]->isVisibleTo(options.TS_Language));
    QVERIFY(!options.I_L[2]->isVisibleTo(options.TS_Language));
    QCOMPARE(visibleSlotNames(options), (QStringList{"Aaa", "Bbb", "Ccc"}));
}

// Languages come from both the user's LANGUAGE folder and the shipped folder, merged by file name,
// with the user's files and pictures taking precedence.
void TestOptions::languagesFromUserAndShippedFolders()
{
    TempProgramFolder folder;
    QTemporaryDir shipped;
    workspace().shippedLanguagePath = shipped.path();
    for (const char *name : {"English.lng", "Italiano.lng", "Francais.lng", "Espanol.lng"})
        QVERIFY(!writeFileBytes(shipped.path() + "/" + name, "STR0 = x\n").isEmpty());
    // The mark of a read-only file keeps it out in the shipped folder as well.
    QVERIFY(QFile::setPermissions(shipped.path() + "/Espanol.lng", QFileDevice::ReadOwner | QFileDevice::ReadOther));
    writeFileBytes(shipped.path() + "/English.bmp", flagOfColour(qRgb(255, 255, 255)));
    writeFileBytes(shipped.path() + "/Italiano.bmp", flagOfColour(qRgb(255, 0, 0)));
    writeFileBytes(shipped.path() + "/DefaultFlag.bmp", flagOfColour(qRgb(0, 255, 0)));
    folder.writeFile("LANGUAGE/Deutsch.lng", "STR0 = x\n");
    folder.writeFile("LANGUAGE/Italiano.lng", "STR0 = x\n");
    // The user's read-only file hides the shipped one of its name, and is not offered itself.
    const QString readOnly = folder.writeFile("LANGUAGE/Francais.lng", "STR0 = x\n");
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    folder.writeFile("LANGUAGE/English.bmp", flagOfColour(qRgb(0, 0, 0)));
    folder.writeFile("LANGUAGE/DefaultFlag.bmp", flagOfColour(qRgb(0, 0, 255)));

    OptionsFixture fixture;
    TFSoftOptions &options = fixture.options;
    options.FormShow();
    // Espanol is read-only in the shipped folder and Francais read-only in the user's folder,
    // which also hides the shipped Francais; the rest merge into three sorted names.
    QCOMPARE(options.SL_Languages, (QStringList{"Deutsch.lng", "English.lng", "Italiano.lng"}));
    QCOMPARE(visibleSlotNames(options), (QStringList{"Deutsch", "English", "Italiano"}));
    const auto colourOf = [&options](int slot) { return QColor(options.I_L[slot]->pixmap().toImage().pixel(10, 10)); };
    // Deutsch: no flag of its own, the user's default flag. English: the user's flag. Italiano: the shipped one.
    QCOMPARE(colourOf(0), QColor(0, 0, 255));
    QCOMPARE(colourOf(1), QColor(0, 0, 0));
    QCOMPARE(colourOf(2), QColor(255, 0, 0));
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(shipped.path() + "/Espanol.lng", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Deutsch.lng supplies the texts the window shows for the selected language, the page and the
// question. Each escaped mark takes an inserted value, as "Seite 1 von 1" shows for STR305 and
// STR306.
void TestOptions::pickingALanguageAsksFirst()
{
    TempProgramFolder folder;
    folder.writeFile("LANGUAGE/English.lng", "STR0 = Begin\n");
    folder.writeFile("LANGUAGE/Deutsch.lng",
                     "STR0 = Anfang\nSTR304 = Gew\xC3\xA4hlte Sprache : \xC2\xB6\n"
                     "STR305 = Seite \xC2\xB6\nSTR306 = \xC2\xB6 von \xC2\xB6\n"
                     "STR302 = Sprache\nSTR316 = Von \xC2\xB6\nSTR317 = \xC2\xB6 nach \xC2\xB6\n"
                     "STR318 = \xC2\xB6 wechseln?\n");
    RecordingPrompt prompt;
    OptionsFixture fixture;
    TFSoftOptions &options = fixture.options;
    options.FormShow();
    QCOMPARE(visibleSlotNames(options), (QStringList{"Deutsch", "English"}));

    // No: nothing changes.
    options.LangClick(1);
    QCOMPARE(prompt.texts(), QStringList{"Do you want to change the Language from English to Deutsch?"});
    QCOMPARE(prompt.messages.first().kind, PromptKind::Question);
    QCOMPARE(lng(0), QString("Begin"));
    QCOMPARE(options.Language_In_Use, QString("English"));
    QCOMPARE(fixture.languageChanges, 0);

    // Yes: the table, every window and the page texts follow at once; the settings wait for OK.
    prompt.answer({true});
    // With Yes queued, the string table, the change callback and the page texts switch to Deutsch,
    // while workspace().language keeps English until OK.
    options.LangClick(1);
    QCOMPARE(lng(0), QString("Anfang"));
    QCOMPARE(fixture.languageChanges, 1);
    QCOMPARE(options.Language_In_Use, QString("Deutsch"));
    QCOMPARE(workspace().language, QString("English"));
    QCOMPARE(options.L_Sel_Lang->text(), QString::fromUtf8("Gewählte Sprache : Deutsch"));
    QCOMPARE(options.L_Page_Lang->text(), QString("Seite 1 von 1"));

    // The question of the next pick is built from the new texts.
    options.LangClick(2);
    QCOMPARE(prompt.lastText(), QString("Von Deutsch nach English wechseln?"));
    QCOMPARE(options.Language_In_Use, QString("Deutsch"));
    // A slot beyond the list offers nothing.
    options.LangClick(3);
    // Three questions in all, two for slot 1 and one for slot 2; slot 3 raised none.
    QCOMPARE(prompt.messages.size(), 3);
}

// Picking sets Language_In_Use only; OK is what copies it into workspace().language.
void TestOptions::pickedLanguageIsStoredOnlyByOk()
{
    TempProgramFolder folder;
    folder.writeFile("LANGUAGE/Deutsch.lng", "STR0 = Anfang\n");
    folder.writeFile("LANGUAGE/Vanishing.lng", "STR0 = Weg\n");
    RecordingPrompt prompt;
    OptionsFixture fixture;
    TFSoftOptions &options = fixture.options;
    options.FormShow();
    prompt.answer({true});
    options.LangClick(1);
    QCOMPARE(workspace().language, QString("English"));
    options.Btn_OKClick();
    QCOMPARE(options.result(), int(QDialog::Accepted));
    QCOMPARE(workspace().language, QString("Deutsch"));

    // A file gone between listing and picking: English texts, but the pick is what OK stores.
    options.FormShow();
    QCOMPARE(options.Language_In_Use, QString("Deutsch"));
    QFile::remove(folder.path() + "/LANGUAGE/Vanishing.lng");
    prompt.answer({true});
    options.LangClick(2);
    // The vanished file leaves the English texts loaded, yet Language_In_Use, and after OK the
    // stored language, take the picked name.
    QCOMPARE(lng(0), QString("Begin"));
    QCOMPARE(options.Language_In_Use, QString("Vanishing"));
    QCOMPARE(workspace().language, QString("Deutsch"));
    options.Btn_OKClick();
    QCOMPARE(workspace().language, QString("Vanishing"));
}

// A click on a slot's picture or on its name asks the same question, and Return on a focused name
// label asks it too. The two clicks come before an answer is queued, so both count as No.
void TestOptions::slotsAnswerMouseAndKeyboard()
{
    TempProgramFolder folder;
    folder.writeFile("LANGUAGE/Deutsch.lng", "STR0 = Anfang\n");
    folder.writeFile("LANGUAGE/Deutsch.bmp", flagOfColour(qRgb(0, 0, 0)));
    folder.writeFile("LANGUAGE/Italiano.lng", "STR0 = Inizio\n");
    RecordingPrompt prompt;
    OptionsFixture fixture;
    TFSoftOptions &options = fixture.options;
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));

    QTest::mouseClick(options.I_L[0], Qt::LeftButton);
    QCOMPARE(prompt.lastText(), QString("Do you want to change the Language from English to Deutsch?"));
    QTest::mouseClick(options.L_L[1], Qt::LeftButton);
    QCOMPARE(prompt.lastText(), QString("Do you want to change the Language from English to Italiano?"));
    prompt.answer({true});
    options.L_L[1]->setFocus();
    QTest::keyClick(options.L_L[1], Qt::Key_Return);
    // Two clicks and one key press made three questions; the third was answered Yes, which loaded
    // Italiano.
    QCOMPARE(prompt.messages.size(), 3);
    QCOMPARE(lng(0), QString("Inizio"));
    // The label's accessible name is the bare language name.
    QCOMPARE(accessibleNameOf(options.L_L[1]), QString("Italiano"));
    options.hide();
}

// The update box is enabled exactly when internet is ticked, and the check button only when both
// are ticked. update is the tick the update box must keep, even while disabled.
void TestOptions::enablingOfTheConnectionControls_data()
{
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("updateEnabled");
    QTest::addColumn<bool>("checkEnabled");
    QTest::newRow("both ticked") << true << true << true << true;
    QTest::newRow("internet only") << true << false << true << false;
    QTest::newRow("update only: kept but disabled") << false << true << false << false;
    QTest::newRow("neither") << false << false << false << false;
}

void TestOptions::enablingOfTheConnectionControls()
{
    QFETCH(bool, internet);
    QFETCH(bool, update);
    QFETCH(bool, updateEnabled);
    QFETCH(bool, checkEnabled);
    TempProgramFolder folder;
    OptionsFixture fixture;
    TFSoftOptions &options = fixture.options;
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    options.PC_Options->setCurrentWidget(options.TS_Con_Options);
    // Ticked by clicks, the way the user does it, starting with both ticked.
    QTest::mouseClick(options.CB_En_Con, Qt::LeftButton, {}, QPoint(6, options.CB_En_Con->height() / 2));
    QTest::mouseClick(options.CB_Update, Qt::LeftButton, {}, QPoint(6, options.CB_Update->height() / 2));
    QVERIFY(options.CB_En_Con->isChecked() && options.CB_Update->isChecked());
    // Update is unticked before internet, since unticking internet first would disable the update
    // box and its click would change nothing.
    if (!update)
        QTest::mouseClick(options.CB_Update, Qt::LeftButton, {}, QPoint(6, options.CB_Update->height() / 2));
    if (!internet)
        QTest::mouseClick(options.CB_En_Con, Qt::LeftButton, {}, QPoint(6, options.CB_En_Con->height() / 2));
    QCOMPARE(options.CB_Update->isEnabled(), updateEnabled);
    QCOMPARE(options.CB_Update->isChecked(), update);
    QCOMPARE(options.Btn_Check_Update->isEnabled(), checkEnabled);

    // OK stores both ticks, including an update tick kept while its box was disabled.
    options.Btn_OKClick();
    QCOMPARE(workspace().enableInternet, internet);
    QCOMPARE(workspace().enableUpdate, update);
}

// Values set in the workspace before showing must appear as ticks, and the language page must be
// the current tab.
void TestOptions::showingReloadsTheSettings()
{
    TempProgramFolder folder;
    workspace().enableInternet = true;
    workspace().enableUpdate = false;
    workspace().enableJumpFieldTables = true;
    workspace().doubleClickAutoSize = false;
    OptionsFixture fixture;
    TFSoftOptions &options = fixture.options;
    options.FormShow();
    QCOMPARE(options.PC_Options->currentWidget(), options.TS_Language);
    QVERIFY(options.CB_En_Con->isChecked());
    QVERIFY(!options.CB_Update->isChecked());
    // Enabled because internet is ticked, though update itself is not.
    QVERIFY(options.CB_Update->isEnabled());
    QVERIFY(options.CB_Soft_Set_Jump_Table->isChecked());
    QVERIFY(!options.CB_DoubleClick_Auto_Size->isChecked());

    // Ticks changed and cancelled do not survive the next showing.
    options.CB_DoubleClick_Auto_Size->setChecked(true);
    options.CB_En_Con->setChecked(false);
    // Cancelling leaves the workspace as it was, and the next FormShow restores the ticks from it.
    options.reject();
    QVERIFY(!workspace().doubleClickAutoSize);
    options.FormShow();
    QVERIFY(!options.CB_DoubleClick_Auto_Size->isChecked());
    QVERIFY(options.CB_En_Con->isChecked());

    // OK stores the table options.
    options.CB_DoubleClick_Auto_Size->setChecked(true);
    options.CB_Soft_Set_Jump_Table->setChecked(false);
    options.Btn_OKClick();
    QVERIFY(workspace().doubleClickAutoSize);
    QVERIFY(!workspace().enableJumpFieldTables);
}

// The server holds two replies in order: the first is a version that counts as newer, the second
// one that does not.
void TestOptions::manualCheck()
{
    TempProgramFolder folder;
    workspace().enableInternet = true;
    workspace().enableUpdate = true;
    VersionServer server;
    server.reply("VER. 1.001");
    server.reply("VER. 1.000");
    OptionsFixture fixture(server.url());
    TFSoftOptions &options = fixture.options;
    options.FormShow();
    QVERIFY(!options.LL_Check_Update->isVisibleTo(options.TS_Con_Options));

    options.Btn_Check_Update->click();
    // The button waits for the answer; the window does not.
    QVERIFY(!options.Btn_Check_Update->isEnabled());
    // QTRY_VERIFY keeps processing events until the reply arrives and the result label appears,
    // with the button enabled again.
    QTRY_VERIFY(options.LL_Check_Update->isVisibleTo(options.TS_Con_Options));
    QVERIFY(options.Btn_Check_Update->isEnabled());
    QCOMPARE(options.LL_Check_Update->text(),
             QString("<a href=\"http://orbiter.example/Home/download/download.asp#HDQ3210\">New Version Available. "
                     "Click Here for more Details</a>"));
    // Emitting linkActivated stands in for a click on the link; the window passes the url on to
    // the fixture's opener.
    emit options.LL_Check_Update->linkActivated("http://orbiter.example/Home/download/download.asp#HDQ3210");
    QCOMPARE(fixture.opened, QStringList{"http://orbiter.example/Home/download/download.asp#HDQ3210"});

    options.Btn_Check_Update->click();
    QTRY_COMPARE(options.LL_Check_Update->text(), QString("No Update Available"));
    // The no-update result is plain text, not a link.
    QCOMPARE(options.LL_Check_Update->textFormat(), Qt::PlainText);
    // Each press of the button sent exactly one request.
    QCOMPARE(server.requests.size(), 2);

    // A new showing hides the last result.
    options.FormShow();
    QVERIFY(!options.LL_Check_Update->isVisibleTo(options.TS_Con_Options));
}

// Fixed size, title, tab texts, geometry and captions, then screenshots of each tab with two
// languages listed.
void TestOptions::layoutAndTexts()
{
    TempProgramFolder folder;
    OptionsFixture fixture;
    TFSoftOptions &options = fixture.options;
    QCOMPARE(options.size(), QSize(509, 373));
    QCOMPARE(options.windowTitle(), QString("Software Options"));
    // Before the first showing the page text reads page 1 of 1.
    QCOMPARE(options.L_Page_Lang->text(), QString("Page 1 / 1"));
    QCOMPARE(options.PC_Options->count(), 3);
    QCOMPARE(options.PC_Options->tabText(0), QString("Language"));
    QCOMPARE(options.PC_Options->tabText(1), QString("Connection Options"));
    QCOMPARE(options.PC_Options->tabText(2), QString("Software Settings"));
    QCOMPARE(options.CB_Update->text(), QString("Check Software Update at Start of Program"));
    QCOMPARE(options.CB_DoubleClick_Auto_Size->text(), QString("Enable Auto Size of Table Columns by Double Click"));
    QCOMPARE(options.Btn_OK->geometry(), QRect(16, 6, 110, 28));
    QCOMPARE(options.Btn_Cancel->geometry(), QRect(134, 6, 110, 28));
    QCOMPARE(options.Btn_Check_Update->geometry(), QRect(36, 78, 204, 28));
    QCOMPARE(options.Btn_Next->geometry(), QRect(379, 205, 110, 28));
    QCOMPARE(options.CB_Update->pos(), QPoint(36, 47));
    QCOMPARE(options.Btn_OK->text(), QString("&OK"));
    QCOMPARE(options.Btn_Cancel->text(), QString("&Cancel"));

    folder.writeFile("LANGUAGE/English.lng", "STR0 = Begin\n");
    folder.writeFile("LANGUAGE/Italiano.lng", "STR0 = Inizio\n");
    // Real flag pictures from the source data make the language screenshot show flags.
    QFile::copy(ORBITER_SOURCE_DIR "/data/LANGUAGE/English.bmp", folder.path() + "/LANGUAGE/English.bmp");
    QFile::copy(ORBITER_SOURCE_DIR "/data/LANGUAGE/Italiano.bmp", folder.path() + "/LANGUAGE/Italiano.bmp");
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    const QString shots = QCoreApplication::applicationDirPath();
    QVERIFY(options.grab().save(shots + "/options_language.png"));
    options.PC_Options->setCurrentIndex(1);
    QVERIFY(options.grab().save(shots + "/options_connection.png"));
    options.PC_Options->setCurrentIndex(2);
    QVERIFY(options.grab().save(shots + "/options_settings.png"));
    options.hide();
}

// The about box takes an opener callback; the picture and the link label both pass the same home
// page url to it.
void TestOptions::aboutBox()
{
    TempProgramFolder folder;
    QStringList opened;
    TFAbout about([&opened](const QString &url) { opened << url; });
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.size(), QSize(425, 148));
    QCOMPARE(about.windowTitle(), QString("About..."));
    QCOMPARE(about.Label1->text(), QString("Software Orbiter "));
    QVERIFY(about.Label1->font().bold());
    QCOMPARE(about.Label2->text(), QString("OPC UA Server / SNMP Agent - Converter"));
    QCOMPARE(about.Label6->text(), QString("Software Code : "));
    QCOMPARE(about.Label9->text(), QString("SWQ3210"));
    QCOMPARE(about.Label3->text(), QString("Version :"));
    QCOMPARE(about.Label10->text(), QString("1.000"));
    QCOMPARE(about.Label8->text(), QString("Document Code :"));
    QCOMPARE(about.Label12->text(), QString("MNQ3210"));
    QCOMPARE(about.Label10->pos(), QPoint(240, 77));
    QCOMPARE(about.Image2->geometry(), QRect(32, 24, 81, 81));
    QCOMPARE(about.LbButton1->geometry(), QRect(32, 115, 81, 22));
    QCOMPARE(about.Label4->pos(), QPoint(316, 131));
    QVERIFY(about.Label4->geometry().right() < about.width());
    QVERIFY(about.grab().save(QCoreApplication::applicationDirPath() + "/about.png"));

    QTest::mouseClick(about.Image2, Qt::LeftButton);
    emit about.Label4->linkActivated(about.Label4->text());
    // QStringList(2, ...) holds two equal entries, one from the picture click and one from the
    // link.
    QCOMPARE(opened, QStringList(2, "http://orbiter.example/HOME/default.asp?frompg=SWQ3210"));

    // Not translated: a language change leaves its texts alone.
    stringTable().applyLanguageText("STR103 = Bene\nSTR12 = Informazioni\n");
    // Reshowing after new language texts are applied must keep the English caption on OK, and
    // pressing it accepts and hides the box.
    about.FormShow();
    QCOMPARE(about.LbButton1->text(), QString("OK"));
    about.LbButton1->click();
    QCOMPARE(about.result(), int(QDialog::Accepted));
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
