/*
 * Checks the shipped language files and how the program's windows take their texts from the string
 * table when the language changes. One set of helpers reads which table entries a language file
 * sets. Another gathers every text a window shows its user, and a third finds texts too wide for
 * their place. The tests copy the shipped files into a temporary program folder and pick a
 * language through the options window as a user would, answering its Yes question through a
 * RecordingPrompt. They then compare the collected texts before and after the change. The language
 * in use lives in the shared workspace() and in the settings file written on close, so one test
 * closes its window and restarts in a fresh one.
 */
#include "app/MainWindow.h"
#include "common/Workspace.h"
#include "dialogs/NewConfigurationDialog.h"
#include "dialogs/OpenConfigurationDialog.h"
#include "dialogs/OptionsWindow.h"
#include "language/BuiltInEnglish.h"
#include "language/StringTable.h"
#include "opcua/OpcUaWindow.h"
#include "parameters/ParametersWindow.h"
#include "snmp/SnmpRulesWindow.h"
#include "support/TestSupport.h"
#include "update/UpdateWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// The language files and flag pictures in the source tree; tests read them there or copy them into
// a temporary program folder.
const QString kShippedFolder = QStringLiteral(ORBITER_SOURCE_DIR "/data/LANGUAGE");
// A marker text put into every entry before a file is loaded; any entry that still holds it
// afterwards was left alone by the file.
const QString kUnset = QStringLiteral("<unset>");

// The entries a language file sets, with the texts it gives them.
QMap<int, QString> entriesSetBy(const QString &path)
{
    // The built-in texts are filled first and then each entry is overwritten with the marker, so
    // built-in English is never counted as set by the file.
    StringTable table;
    table.fillBuiltInTexts();
    QString unset;
    // One "STRn = <unset>" line per index, the same line form the language files use, so
    // applyLanguageText sets all entries in one pass.
    for (int i = 0; i < StringTable::kEntryCount; ++i)
        unset += QStringLiteral("STR%1 = %2\n").arg(i).arg(kUnset);
    table.applyLanguageText(unset);
    // A file that cannot be loaded yields an empty map, which the entry count check in the Italian
    // test then rejects.
    if (!table.loadLanguageFile(path).ok)
        return {};
    QMap<int, QString> set;
    // Every entry whose text is no longer the marker was set by the file, and it is kept under its
    // index with the text the file gave it.
    for (int i = 0; i < StringTable::kEntryCount; ++i) {
        if (table.entry(i) != kUnset)
            set.insert(i, table.entry(i));
    }
    return set;
}

// Copies every file of the shipped folder, both the language files and their pictures. QVERIFY in
// a void helper only leaves the helper on failure; the test is marked failed but the caller goes
// on.
void installShippedLanguages(const TempProgramFolder &folder)
{
    const QDir shipped(kShippedFolder);
    // QFile::copy creates no folders, so LANGUAGE is made first; mkpath also makes any missing
    // parents.
    QDir().mkpath(folder.path() + "/LANGUAGE");
    for (const QString &name : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), folder.path() + "/LANGUAGE/" + name));
}

// Every window that the language change reaches, by name. The about box has fixed texts and is left out.
QList<QWidget *> translatedWindows(TFOrbitoreFirmWare &window)
{
    // The main window comes first, then the dialogs returned by its accessors. This order is the
    // order of the collected texts, so a before and after comparison depends on it staying the
    // same.
    return {&window,
            window.newProjectDialog(),
            window.openConfDialog(),
            window.optionsWindow(),
            window.parGenWindow(),
            window.opcUaWindow(),
            window.snmpWindow(),
            window.bootWindow()};
}

// What a window says to its user: caption, label and button texts, tab and column titles, list items,
// hints and the names a screen reader hears, each with the name of its control.
QStringList textsOf(QWidget *window)
{
    // The caption comes first, prefixed with the window's object name so that texts of different
    // windows stay apart in one list.
    QStringList texts{window->objectName() + " caption: " + window->windowTitle()};
    // Each line reads "objectName kind: text", e.g. "Btn_New text: &New Configuration"; an empty
    // text adds nothing, so a control without a hint adds no hint line.
    const auto add = [&texts](const QObject *owner, const char *kind, const QString &text) {
        if (!text.isEmpty())
            texts << QStringLiteral("%1 %2: %3").arg(owner->objectName(), QLatin1String(kind), text);
    };
    // findChildren searches recursively, so controls on hidden tab pages and hidden panels are
    // collected too.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(label, "text", label->text());
        // QAbstractButton covers push buttons and check boxes alike, so a check box's caption is
        // included.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(button, "text", button->text());
        if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs, "tab", tabs->tabText(i));
        }
        if (auto *list = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                add(list, "item", list->itemText(i));
        }
        // Item views contribute their horizontal column titles from the model; a view without a
        // model is skipped.
        if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
            for (int column = 0; column < view->model()->columnCount(); ++column)
                add(view, "column", view->model()->headerData(column, Qt::Horizontal).toString());
        }
        // Every widget, including the labels and buttons already counted above, also gives its
        // hint and the accessible name and description.
        add(widget, "hint", widget->toolTip());
        add(widget, "name", widget->accessibleName());
        add(widget, "description", widget->accessibleDescription());
    }
    // Showing a page raises it among its siblings; the order of the controls says nothing.
    texts.sort();
    return texts;
}

// The windows' sorted lists are joined in the fixed window order, so two calls on the same texts
// give equal lists.
QStringList textsOfEveryWindow(TFOrbitoreFirmWare &window)
{
    QStringList texts;
    for (QWidget *shown : translatedWindows(window))
        texts << textsOf(shown);
    return texts;
}

// The texts of the window that do not fit where they are shown: a label or button narrower than its text,
// or reaching past its parent's edge; a tab or a column title narrower than its text. Every page of a page
// control is looked at.
QStringList cutOffTexts(QWidget *window)
{
    // Problems are gathered over all passes below, one for the window as shown and one per page of
    // each page control.
    QStringList problems;
    // A text that fits its own control is still cut when it ends past its parent's width. A widget
    // without a parent widget is never reported by this check.
    const auto reachesPastParent = [](QWidget *widget, int textRight) {
        return widget->parentWidget() && textRight > widget->parentWidget()->width();
    };
    const auto checkVisible = [&] {
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            // Only what the user can see in the current page arrangement is measured; controls on
            // pages behind others are checked in their own pass.
            if (!widget->isVisibleTo(window))
                continue;
            const QFontMetrics metrics = widget->fontMetrics();
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                // Empty labels, word-wrapped labels, which break their text instead of cutting it,
                // and rich text, whose markup would be measured as characters, are skipped.
                if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text()))
                    continue;
                const int textWidth = metrics.horizontalAdvance(label->text());
                // The text's right edge in the parent's coordinates: for a label at x 16 with no
                // inset and a 120-pixel text, 16 + 0 + 120 = 136, reported when the parent is
                // narrower.
                const int textRight = label->x() + label->contentsRect().left() + textWidth;
                if (textWidth > label->contentsRect().width() || reachesPastParent(label, textRight))
                    problems
                        << QStringLiteral("%1/%2 \"%3\"").arg(window->objectName(), label->objectName(), label->text());
            } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                if (button->text().isEmpty())
                    continue;
                // A button is too narrow when its size hint, the width its text needs, exceeds its
                // actual width; geometry().right() is the last pixel column inside it.
                if (button->sizeHint().width() > button->width() ||
                    reachesPastParent(button, button->geometry().right()))
                    problems << QStringLiteral("%1/%2 \"%3\" needs %4, has %5")
                                    .arg(window->objectName(), button->objectName(), button->text())
                                    .arg(button->sizeHint().width())
                                    .arg(button->width());
            } else if (auto *header = qobject_cast<QHeaderView *>(widget);
                       header && header->orientation() == Qt::Horizontal && header->model()) {
                // The style's header margin applies on both sides of a title, so a section must
                // hold the title width plus twice that margin.
                const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                for (int column = 0; column < header->count(); ++column) {
                    const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
                    if (header->fontMetrics().horizontalAdvance(title) + margins > header->sectionSize(column))
                        problems << QStringLiteral("%1/%2 column \"%3\"")
                                        .arg(window->objectName(), header->parentWidget()->objectName(), title);
                }
            } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
                for (int i = 0; i < bar->count(); ++i) {
                    // The '&' that marks a mnemonic is not drawn, so it is removed before the
                    // title is measured.
                    const QString title = bar->tabText(i).remove(QLatin1Char('&'));
                    if (metrics.horizontalAdvance(title) > bar->tabRect(i).width())
                        problems << QStringLiteral("%1 tab \"%2\"").arg(window->objectName(), title);
                }
            }
        }
    };
    // The page controls are listed once, before any page is switched.
    const QList<QTabWidget *> pageControls = window->findChildren<QTabWidget *>();
    checkVisible();
    // Each page is brought to the front in turn so that its controls become visible and pass the
    // visibility test.
    for (QTabWidget *pages : pageControls) {
        const int front = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            checkVisible();
        }
        // The page that was in front is restored, so screenshots and later checks see the window
        // as it was.
        pages->setCurrentIndex(front);
    }
    // A control outside the page controls is visible in every pass and would otherwise be listed
    // once per pass.
    problems.removeDuplicates();
    return problems;
}

// Picks the language in the options window as the user does: a click on its slot, Yes, OK.
void pickLanguage(TFOrbitoreFirmWare &window, RecordingPrompt &prompt, const QString &language)
{
    // The runner is called in place of the dialog's own modal loop when the options button is
    // clicked below, and its return value stands for the dialog's result.
    window.setModalRunner([&prompt, language](QDialog *dialog) {
        auto *options = qobject_cast<TFSoftOptions *>(dialog);
        // Any dialog other than the options window is turned down without being worked.
        if (!options)
            return int(QDialog::Rejected);
        // FormShow fills the language slots, which must happen before they are searched.
        options->FormShow();
        for (int k = 0; k < TFSoftOptions::kSlotsPerPage; ++k) {
            // Only slots visible on the language page could be clicked by a user. LangClick
            // numbers its slots from 1, so slot index k is passed as k + 1.
            if (options->L_L[k]->isVisibleTo(options->TS_Language) && options->L_L[k]->text() == language) {
                // The answer is queued before the click, since LangClick asks for confirmation and
                // the recording prompt answers that question with Yes.
                prompt.answer({true});
                options->LangClick(k + 1);
            }
        }
        // OK stores the choice and closes the dialog; its result becomes what the modal run
        // returns.
        options->Btn_OKClick();
        return options->result();
    });
    // Clicking the options button is what opens the dialog and so runs the runner installed above.
    window.findChild<QPushButton *>("Btn_Opz")->click();
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    void italianSetsEveryEntryThatEnglishSets();
    void everyLanguageHasAFlag();
    void programFolderHoldsTheShippedFiles();
    void everyWindowTakesItsTextsFromTheTable();
    void italianAndBackInEveryWindow();
};

// Compares the Italian file with the English one entry by entry.
void TestLanguages::italianSetsEveryEntryThatEnglishSets()
{
    const QMap<int, QString> english = entriesSetBy(kShippedFolder + "/English.lng");
    const QMap<int, QString> italian = entriesSetBy(kShippedFolder + "/Italiano.lng");
    // The English file must set exactly this many entries, so an entry added to it or dropped from
    // it fails here until the count is changed.
    QCOMPARE(english.size(), 319 + 8 + 20 + 24);
    // The keys of both maps come back in ascending order, so this also checks that Italian sets no
    // extra entry and misses none.
    QCOMPARE(italian.keys(), english.keys());
    // Texts that read the same in both languages; every other one is translated.
    const QSet<int> same{103, 203, 312, 402, 1402, 3902, 306, 318, 417, 730, 564, 1137, 1216, 1414, 3916, 3930,
                          4149, 4153, 4178};
    // Each "%d" is filled with an argument, so a translation with more or fewer placeholders than
    // its English text would take a different number of arguments.
    const QRegularExpression placeholders(QStringLiteral("%d"));
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString englishText = it.value();
        const QString italianText = italian.value(it.key());
        const QString entry = QStringLiteral("entry %1: \"%2\"").arg(it.key()).arg(italianText);
        // A text that is empty or holds only blanks fails, naming the entry.
        QVERIFY2(!italianText.trimmed().isEmpty(), qPrintable(entry));
        // Equality must match membership in the set exactly. A listed entry that differs fails,
        // and so does an unlisted entry left in English.
        QVERIFY2((italianText == englishText) == same.contains(it.key()), qPrintable(entry));
        // A blank at either end joins the text to what the program puts beside it.
        QVERIFY2(italianText.startsWith(' ') == englishText.startsWith(' '), qPrintable(entry));
        QVERIFY2(italianText.endsWith(' ') == englishText.endsWith(' '), qPrintable(entry));
        QVERIFY2(italianText.count(placeholders) == englishText.count(placeholders), qPrintable(entry));
    }
    // Every built-in text the program shows is in the English file as well.
    for (const BuiltInText *text = builtInTextsBegin(); text != builtInTextsEnd(); ++text)
        QCOMPARE(english.value(text->index), QString::fromUtf8(text->text));
    // Samples, by hand.
    QCOMPARE(italian.value(9), QString("Nessuna configurazione aperta "));
    // For instance this entry keeps a blank at both ends, as its English text does.
    QCOMPARE(italian.value(317), QString(" a "));
    QCOMPARE(italian.value(1427), QString("Errore riga %d!! La posizione deve essere compresa tra 0 e %d"));
    QCOMPARE(italian.value(3965),
             QString::fromUtf8("!! [Lettura SNMP] Il bit iniziale deve essere 0 se il tipo è String"));
}

// Checks the flag pictures that go with the language files.
void TestLanguages::everyLanguageHasAFlag()
{
    const QDir shipped(kShippedFolder);
    // entryList sorts by name by default, so the comparison fixes both which language files ship
    // and their order.
    const QStringList languages = shipped.entryList({"*.lng"}, QDir::Files);
    QCOMPARE(languages, (QStringList{"English.lng", "Italiano.lng"}));
    // DefaultFlag.lng is not a shipped file; its name is added only so the same loop checks
    // DefaultFlag.bmp. chopped(4) drops ".lng".
    for (const QString &name : languages + QStringList{"DefaultFlag.lng"}) {
        const QString picture = shipped.filePath(name.chopped(4) + ".bmp");
        const QImage image(picture);
        QVERIFY2(!image.isNull(), qPrintable(picture));
        // Every picture, the default one included, is 48 by 48 pixels.
        QCOMPARE(image.size(), QSize(48, 48));
    }
    // The Italian flag: green, white and red bands from left to right.
    const QImage italy(shipped.filePath("Italiano.bmp"));
    // On row 24, columns 8, 24 and 40 are near the middle of each third of a 48-pixel width, whose
    // thirds are columns 0–15, 16–31 and 32–47.
    QCOMPARE(QColor(italy.pixel(8, 24)), QColor(0, 146, 70));
    QCOMPARE(QColor(italy.pixel(24, 24)), QColor(241, 242, 241));
    QCOMPARE(QColor(italy.pixel(40, 24)), QColor(206, 43, 55));
}

// Each shipped file must have an identical copy in the program folder set at build time.
void TestLanguages::programFolderHoldsTheShippedFiles()
{
    const QDir shipped(kShippedFolder);
    const QDir installed(ORBITER_PROGRAM_DIR "/LANGUAGE");
    const QStringList files = shipped.entryList(QDir::Files);
    // The shipped folder holds two language files and three pictures, so at least five files are
    // expected; an empty or missing folder would otherwise pass the loop without checking
    // anything.
    QVERIFY(files.size() >= 5);
    for (const QString &name : files)
        QVERIFY2(readFileBytes(installed.filePath(name)) == readFileBytes(shipped.filePath(name)), qPrintable(name));
}

// Switches to a language whose every text names its own entry, then looks for texts that still
// read as built-in English.
void TestLanguages::everyWindowTakesItsTextsFromTheTable()
{
    TempProgramFolder folder;
    installShippedLanguages(folder);
    // A language whose every entry names its own index.
    QByteArray marked;
    // Lines like "STR5 = #5#", ended with CR LF, so every text taken from the table shows its
    // index and nothing taken from it can match a built-in text.
    for (int i = 0; i < StringTable::kEntryCount; ++i)
        marked += QStringLiteral("STR%1 = #%1#\r\n").arg(i).toUtf8();
    folder.writeFile("LANGUAGE/Marked.lng", marked);
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    // FormShow prepares the options window as pickLanguage will, so its texts are in the same
    // state in both collections.
    window.optionsWindow()->FormShow();
    const QStringList english = textsOfEveryWindow(window);

    pickLanguage(window, prompt, "Marked");
    // Exactly one question is asked, the confirmation of the change.
    QCOMPARE(prompt.messages.size(), 1);
    QSet<QString> builtIn;
    for (const BuiltInText *text = builtInTextsBegin(); text != builtInTextsEnd(); ++text)
        builtIn.insert(QString::fromUtf8(text->text));
    QStringList stillEnglish;
    for (const QString &text : textsOfEveryWindow(window)) {
        // The part after the first ": " is the shown text; mnemonic markers are dropped before it
        // is compared with the built-in texts.
        const QString shown = text.section(QStringLiteral(": "), 1).remove(QLatin1Char('&'));
        if (builtIn.contains(shown))
            stillEnglish << text;
    }
    QVERIFY2(stillEnglish.isEmpty(), qPrintable(stillEnglish.join('\n')));
    // The parameters window takes its caption from entry 400.
    QCOMPARE(window.parGenWindow()->windowTitle(), QString("#400#"));

    // Back to English, every window must show exactly the texts it showed before the switch.
    pickLanguage(window, prompt, "English");
    QCOMPARE(textsOfEveryWindow(window), english);
}

// Switches to Italian, checks samples and layout in every window, switches back and forth, and
// restarts.
void TestLanguages::italianAndBackInEveryWindow()
{
    TempProgramFolder folder;
    installShippedLanguages(folder);
    RecordingPrompt prompt;
    {
        // The window lives in its own block so that it is destroyed, and the settings file
        // written, before the restart below.
        TFOrbitoreFirmWare window(folder.path());
        window.optionsWindow()->FormShow();
        const QStringList english = textsOfEveryWindow(window);

        pickLanguage(window, prompt, "Italiano");
        QCOMPARE(prompt.texts(), QStringList{"Do you want to change the Language from English to Italiano?"});
        // The pick confirmed with OK is stored in the shared workspace record.
        QCOMPARE(workspace().language, QString("Italiano"));
        QCOMPARE(window.findChild<QPushButton *>("Btn_New")->text(), QString("&Nuova configurazione"));
        QCOMPARE(window.findChild<QLabel *>("L_Name_Conf")->text(), QString("Nessuna configurazione aperta "));
        QCOMPARE(window.findChild<QPushButton *>("Btn_Opz")->toolTip(), QString("Opzioni"));
        QCOMPARE(window.newProjectDialog()->windowTitle(), QString("Crea nuova configurazione"));
        QCOMPARE(window.newProjectDialog()->Btn_Cancel->text(), QString("&Annulla"));
        QCOMPARE(window.openConfDialog()->findChild<QLabel *>("Label1")->text(),
                 QString("Elenco delle configurazioni disponibili"));
        TFSoftOptions *options = window.optionsWindow();
        QCOMPARE(options->pageControl()->tabText(1), QString("Opzioni di connessione"));
        QCOMPARE(options->L_Sel_Lang->text(), QString("Lingua selezionata : Italiano"));
        QCOMPARE(options->L_Page_Lang->text(), QString("Pagina 1 / 1"));
        QCOMPARE(window.parGenWindow()->windowTitle(), QString("Imposta comunicazione"));
        QCOMPARE(window.parGenWindow()->findChild<QLabel *>("L_OPC_UA_Server_Port")->text(), QString("Porta"));
        QCOMPARE(window.opcUaWindow()->windowTitle(), QString("Definizione delle variabili del server OPC UA"));
        QCOMPARE(window.snmpWindow()->pageControl()->tabText(1), QString("Scrittura SNMP"));
        QCOMPARE(window.bootWindow()->Btn_Update->text(), QString("Esegui aggiornamento"));

        // Nothing is cut off in Italian, the SNMPv3 rows of the parameters included; a picture of each window
        // and each of its pages shows it.
        window.parGenWindow()->findChild<QCheckBox *>("CB_SNMP_Agent_Version3")->click();
        // Pictures are saved beside the test program, one per window and one per page after the
        // first; the first page shows in the window's own picture.
        const QString shots = QCoreApplication::applicationDirPath();
        QStringList cutOff;
        for (QWidget *shown : translatedWindows(window)) {
            shown->show();
            // Sizes and fonts are settled only once the window is on screen, so measuring and
            // grabbing wait for that.
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            cutOff << cutOffTexts(shown);
            QVERIFY(shown->grab().save(shots + "/italiano_" + shown->objectName() + ".png"));
            for (QTabWidget *pages : shown->findChildren<QTabWidget *>()) {
                for (int i = 1; i < pages->count(); ++i) {
                    pages->setCurrentIndex(i);
                    QVERIFY(shown->grab().save(shots +
                                               QStringLiteral("/italiano_%1_%2.png").arg(shown->objectName()).arg(i)));
                }
                // The first page is brought back so the window is left as it opened.
                pages->setCurrentIndex(0);
            }
            shown->hide();
        }
        // All cut-off texts are reported together, one per line.
        QVERIFY2(cutOff.isEmpty(), qPrintable(cutOff.join('\n')));

        pickLanguage(window, prompt, "English");
        QCOMPARE(textsOfEveryWindow(window), english);
        // Picking Italian again just before close makes Italian the language written to the
        // settings file.
        pickLanguage(window, prompt, "Italiano");
        window.close();
    }
    // The next start is in Italian.
    QVERIFY(folder.readFile("Orbiter.xml").contains("<language>Italiano</language>"));
    // A fresh window on the same folder reads that file and starts in Italian.
    TFOrbitoreFirmWare again(folder.path());
    QCOMPARE(again.findChild<QPushButton *>("Btn_CreateBin")->text(), QString("Aggiorna &dispositivo UDP"));
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
