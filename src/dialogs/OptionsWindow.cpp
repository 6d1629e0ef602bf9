/*
 * Options dialog with three tabs: language, internet and update, and two program settings. Each
 * show the program asks for runs FormShow, which copies the workspace settings into the ticks,
 * lists the language files and shows the first page of six language slots. Picking a language asks
 * for confirmation, loads the string table in it and calls changeLanguage, but the workspace
 * language is only written by OK together with the ticks. Btn_Check_UpdateClick asks the
 * VersionChecker whether a newer version exists. The answer is shown only if the dialog has not
 * been shown again in the meantime, which m_showing tracks.
 */
#include "dialogs/OptionsWindow.h"

#include "common/Prompt.h"
#include "common/WindowPanels.h"
#include "common/Workspace.h"
#include "dialogs/ProgramVersion.h"
#include "dialogs/VersionChecker.h"
#include "language/StringTable.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QTabWidget>

#include <algorithm>

namespace {

// Fixed client size; the tab widget takes what is left between the title panel and the button
// panel.
constexpr int kClientWidth = 509;
constexpr int kClientHeight = 373;
constexpr int kTitleHeight = 69;
constexpr int kButtonHeight = 40;
constexpr int kFlagSize = 48;
// Its length is what is chopped from a file name to give the language name: "English.lng" gives
// "English".
const QString kExtension = QStringLiteral(".lng");

// Picture and name label of each language slot: left column 1 to 3, right column 4 to 6.
struct SlotPlace
{
    int pictureLeft, pictureTop, labelLeft, labelTop;
};
// Indexed by slot minus one: slots 1 to 3 form the left column and slots 4 to 6 the right one.
constexpr SlotPlace kSlotPlaces[TFSoftOptions::kSlotsPerPage] = {
    {24, 40, 80, 56},   {26, 94, 80, 110},   {24, 148, 80, 164},
    {254, 40, 310, 56}, {254, 94, 310, 110}, {254, 148, 310, 164},
};
// A name label reaches to the next column, or to the page's right edge.
constexpr int kSlotLabelWidth = 170;

// A file that no one may write to: the read-only mark, which the administrator's own right to write does
// not lift.
bool isMarkedReadOnly(const QFileInfo &file)
{
    const QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // True only when no write bit is set for the owner, the group or others.
    return !(file.permissions() & anyWrite);
}

// A file of the user's language folder is left out also when the user may not change it; the shipped files
// belong to the system and count as read-only only by their mark.
bool isReadOnly(const QFileInfo &file, bool usersFolder)
{
    // A shipped file counts as read-only only without any write bit; a file in the user's folder
    // also counts when the process may not write to it.
    return isMarkedReadOnly(file) || (usersFolder && !file.isWritable());
}

// The flag of a language: its own picture, else the default one; a null picture when neither loads.
QPixmap flagPicture(const QString &language)
{
    // Tries <language>.bmp, then DefaultFlag.bmp, each found through workspace().languageFile. An
    // empty path, a path that is not a file, or a failed load moves on to the next name.
    for (const QString &name : {language + QStringLiteral(".bmp"), QStringLiteral("DefaultFlag.bmp")}) {
        const QString path = workspace().languageFile(name);
        QPixmap picture;
        if (!path.isEmpty() && QFileInfo(path).isFile() && picture.load(path))
            return picture;
    }
    return QPixmap();
}

} // namespace

TFSoftOptions::TFSoftOptions(VersionChecker *HTTP1, std::function<void()> changeLanguage,
                             std::function<void(const QString &)> openUrl, QWidget *parent)
    : QDialog(parent), m_checker(HTTP1), m_changeLanguage(std::move(changeLanguage)), m_openUrl(std::move(openUrl))
{
    setObjectName(QStringLiteral("FSoftOptions"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    P_Title = new TitlePanel(this);
    P_Title->setGeometry(0, 0, kClientWidth, kTitleHeight);

    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    // The tab area is 509 wide and 373 - 69 - 40 = 264 pixels high.
    PC_Options->setGeometry(0, kTitleHeight, kClientWidth, kClientHeight - kTitleHeight - kButtonHeight);
    buildLanguagePage();
    buildConnectionPage();
    buildSettingsPage();

    QFrame *P_Button = makeButtonPanel(this);
    P_Button->setGeometry(0, kClientHeight - kButtonHeight, kClientWidth, kButtonHeight);
    Btn_OK = makePanelButton(P_Button, "Btn_OK", 16);
    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    Btn_Cancel = makePanelButton(P_Button, "Btn_Cancel", 134);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Set_Lang runs before any show, while m_pageShown is false, so the page text reads page 1 of
    // 1.
    Set_Lang();
}

void TFSoftOptions::buildLanguagePage()
{
    // Created without a parent; addTab makes the tab widget its parent.
    TS_Language = new QWidget;
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    PC_Options->addTab(TS_Language, QString());

    L_Sel_Lang = new QLabel(TS_Language);
    L_Sel_Lang->setObjectName(QStringLiteral("L_Sel_Lang"));
    L_Sel_Lang->move(12, 11);

    for (int k = 0; k < kSlotsPerPage; ++k) {
        const SlotPlace &place = kSlotPlaces[k];
        I_L[k] = new QLabel(TS_Language);
        I_L[k]->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        I_L[k]->setGeometry(place.pictureLeft, place.pictureTop, kFlagSize, kFlagSize);
        I_L[k]->setScaledContents(true);
        I_L[k]->setCursor(Qt::PointingHandCursor);
        // The filter sends a left click on the flag to LangClick for this slot.
        I_L[k]->installEventFilter(this);

        L_L[k] = new QLabel(TS_Language);
        L_L[k]->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        L_L[k]->setGeometry(place.labelLeft, place.labelTop, kSlotLabelWidth, 18);
        L_L[k]->setCursor(Qt::PointingHandCursor);
        // The keyboard picks a language too: Tab to its name, then Enter or Space.
        L_L[k]->setFocusPolicy(Qt::StrongFocus);
        // The filter sends a click on the name, or Enter or Space while it has focus, to LangClick
        // for this slot.
        L_L[k]->installEventFilter(this);
    }

    L_Page_Lang = new QLabel(TS_Language);
    L_Page_Lang->setObjectName(QStringLiteral("L_Page_Lang"));
    L_Page_Lang->move(220, 212);

    Btn_Prev = makePanelButton(TS_Language, "Btn_Prev", 12);
    Btn_Prev->move(12, 204);
    // Both page buttons share Btn_NextClick, which is told the direction.
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(false); });
    Btn_Next = makePanelButton(TS_Language, "Btn_Next", 379);
    Btn_Next->move(379, 205);
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(true); });
}

QCheckBox *TFSoftOptions::makeTickBox(QWidget *page, const char *name, int left, int top)
{
    auto *box = new QCheckBox(page);
    box->setObjectName(QLatin1String(name));
    box->move(left, top);
    // clicked fires only for user changes, not for setChecked, so FormShow calls Update_CheckBox
    // itself after setting the ticks.
    connect(box, &QCheckBox::clicked, this, &TFSoftOptions::Update_CheckBox);
    return box;
}

void TFSoftOptions::buildConnectionPage()
{
    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    PC_Options->addTab(TS_Con_Options, QString());

    CB_En_Con = makeTickBox(TS_Con_Options, "CB_En_Con", 12, 16);
    CB_Update = makeTickBox(TS_Con_Options, "CB_Update", 36, 47);

    Btn_Check_Update = makePanelButton(TS_Con_Options, "Btn_Check_Update", 36);
    Btn_Check_Update->setGeometry(36, 78, 204, 28);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);

    LL_Check_Update = new QLabel(TS_Con_Options);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->move(40, 120);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LL_Check_Update, &QLabel::linkActivated, this, [this](const QString &link) {
        if (m_openUrl)
            m_openUrl(link);
    });
    // Hidden until an update check gives a result; FormShow hides it again on each show.
    LL_Check_Update->hide();
}

void TFSoftOptions::buildSettingsPage()
{
    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
    PC_Options->addTab(TS_Soft_Settings, QString());

    CB_Soft_Set_Jump_Table = makeTickBox(TS_Soft_Settings, "CB_Soft_Set_Jump_Table", 12, 16);
    CB_DoubleClick_Auto_Size = makeTickBox(TS_Soft_Settings, "CB_DoubleClick_Auto_Size", 12, 39);
}

void TFSoftOptions::Set_Lang()
{
    setWindowTitle(lng(300));
    P_Title->L_SW_Desc->setText(lng(301));
    PC_Options->setTabText(PC_Options->indexOf(TS_Language), lng(302));
    PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), lng(303));
    PC_Options->setTabText(PC_Options->indexOf(TS_Soft_Settings), lng(319));
    showSelectedLanguage();
    // Until a page has been shown the page text reads page 1 of 1.
    showPageText(m_pageShown ? Show_Page : 1);
    setCaptionsWithMnemonics({Btn_OK, Btn_Cancel, Btn_Prev, Btn_Next, Btn_Check_Update},
                             {lng(312), lng(313), lng(307), lng(308), lng(311)});
    const QList<QPair<QCheckBox *, int>> boxes = {
        {CB_En_Con, 309}, {CB_Update, 310}, {CB_Soft_Set_Jump_Table, 320}, {CB_DoubleClick_Auto_Size, 321}};
    for (const auto &[box, entry] : boxes) {
        box->setText(lng(entry));
        box->adjustSize();
    }
}

void TFSoftOptions::showSelectedLanguage()
{
    L_Sel_Lang->setText(lng(304) + Language_In_Use);
    L_Sel_Lang->adjustSize();
}

void TFSoftOptions::showPageText(int Num_Page)
{
    // Before the first listing the count is 1, so the text never reads page 1 of 0 from an empty
    // list that has not been read yet.
    const int pages = m_pageShown ? pageCount() : 1;
    L_Page_Lang->setText(lng(305) + QString::number(Num_Page) + lng(306) + QString::number(pages));
    L_Page_Lang->adjustSize();
}

void TFSoftOptions::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        placeCentred(this);
        // Only shows the program asks for reload the settings, so a show from restoring a
        // minimised window keeps the current page and ticks.
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFSoftOptions::FormShow()
{
    const Workspace &ws = workspace();
    // A new show number, so an update answer that belongs to an earlier showing is not displayed
    // (see Btn_Check_UpdateClick).
    ++m_showing;
    Language_In_Use = ws.language;
    // Languages are listed again on every show, starting at page 1.
    Create_Lang_List();
    Update_CheckBox();
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(ws.enableInternet);
    CB_Update->setChecked(ws.enableUpdate);
    CB_Soft_Set_Jump_Table->setChecked(ws.enableJumpFieldTables);
    CB_DoubleClick_Auto_Size->setChecked(ws.doubleClickAutoSize);
    // The enabling follows the ticks just set.
    Update_CheckBox();
}

void TFSoftOptions::Create_Lang_List()
{
    SL_Languages.clear();
    // Only plain files the user may change are offered: no folders, no links, nothing read-only. The
    // extension is matched in the letter case the loader opens it with.
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks;
#ifndef Q_OS_WIN
    // Outside Windows the pattern matches only a lower-case ".lng" extension.
    filters |= QDir::CaseSensitive;
#endif
    // A name in the user's folder hides the shipped file of that name, offered or not.
    QSet<QString> seen;
    // The first of languageFolders is taken as the user's folder; its files hide files of the same
    // name in the later folders.
    const QStringList folders = workspace().languageFolders();
    for (const QString &folder : folders) {
        const bool usersFolder = folder == folders.constFirst();
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.lng")}, filters);
        for (const QFileInfo &file : files) {
            // Names are compared exactly, so on a case-sensitive file system "A.lng" and "a.lng"
            // are separate entries.
            if (seen.contains(file.fileName()))
                continue;
            // Marked as seen before the read-only test, so a read-only file in the user's folder
            // still hides the shipped file of that name.
            seen.insert(file.fileName());
            // A file called ".lng" names no language.
            if (!isReadOnly(file, usersFolder) && file.fileName().size() > kExtension.size())
                SL_Languages << file.fileName();
        }
    }
    // Sorted ignoring letter case; names equal except for case are ordered case-sensitively, so
    // the order is fixed.
    std::sort(SL_Languages.begin(), SL_Languages.end(), [](const QString &a, const QString &b) {
        const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
        return ignoringCase != 0 ? ignoringCase < 0 : a < b;
    });
    Show_Page = 1;
    m_pageShown = true;
    Update_Lang_Page(Show_Page);
}

int TFSoftOptions::pageCount() const
{
    // The number of pages rounded up: 7 files give 2 pages, 6 give 1, and none give 0.
    return int((SL_Languages.size() + kSlotsPerPage - 1) / kSlotsPerPage);
}

void TFSoftOptions::Update_Lang_Page(int Num_Page)
{
    const int pages = pageCount();
    showSelectedLanguage();
    showPageText(Num_Page);
    // There is no earlier page on page 1.
    Btn_Prev->setVisible(Num_Page != 1);
    // With no language at all there is no later page either.
    Btn_Next->setVisible(Num_Page < pages);

    // The index of the page's first file: page 2 starts at index 6.
    const int first = kSlotsPerPage * (Num_Page - 1);
    // The files left from that index, at most six and never negative: with 8 files, page 2 fills
    // slots 1 and 2 and hides the other four.
    const int onPage = qBound(0, int(SL_Languages.size()) - first, kSlotsPerPage);
    for (int k = 0; k < kSlotsPerPage; ++k) {
        // A slot without a language is hidden, the first one included: it would offer nothing to pick.
        const bool used = k < onPage;
        L_L[k]->setVisible(used);
        if (!used) {
            I_L[k]->setVisible(false);
            continue;
        }
        // The ".lng" extension is chopped off to give the name shown and used as the language.
        const QString language = SL_Languages.at(first + k).chopped(kExtension.size());
        L_L[k]->setText(language);
        L_L[k]->setAccessibleName(language);
        const QPixmap flag = flagPicture(language);
        I_L[k]->setPixmap(flag);
        // The flag is shown only when a picture loaded; the name label still offers the language.
        I_L[k]->setVisible(!flag.isNull());
    }
}

void TFSoftOptions::Btn_NextClick(bool forward)
{
    // Moves only within 1 to pageCount, and the page is redrawn either way.
    if (forward && pageCount() >= Show_Page + 1)
        ++Show_Page;
    else if (!forward && Show_Page >= 2)
        --Show_Page;
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(int slot)
{
    // Slot is 1-based: slot 2 on page 3 gives index 6 * 2 + 2 - 1 = 13.
    const int index = kSlotsPerPage * (Show_Page - 1) + slot - 1;
    // A slot outside 1 to 6, or an index past the list as for an empty slot, does nothing.
    if (slot < 1 || slot > kSlotsPerPage || index < 0 || index >= SL_Languages.size())
        return;
    const QString language = SL_Languages.at(index).chopped(kExtension.size());
    // The question is built from entries 316, 317 and 318 around the current language and the
    // picked one; answering no leaves everything as it was.
    if (!askYesNo(lng(316) + Language_In_Use + lng(317) + language + lng(318)))
        return;
    Language_In_Use = language;

    // The settings keep their language until OK; only the string table follows the pick now.
    Workspace &ws = workspace();
    // ws.language holds the pick only while loadLanguageInUse runs and is then restored, so the
    // saved language changes only through OK.
    const QString settingsLanguage = ws.language;
    ws.language = language;
    loadLanguageInUse();
    ws.language = settingsLanguage;

    // Called once the string table is in the new language.
    if (m_changeLanguage)
        m_changeLanguage();
    // Redrawn so the selected-language caption names the pick.
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::Update_CheckBox()
{
    // The update tick can be changed only while internet use is ticked.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    // The check button needs both ticks and no check already running.
    Btn_Check_Update->setEnabled(CB_En_Con->isChecked() && CB_Update->isChecked() && !m_checking);
}

void TFSoftOptions::Check_Version(const std::function<void(bool newer)> &done)
{
    // done receives whether the checker found a newer version.
    m_checker->check(done);
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    // Only one check runs at a time.
    if (m_checking)
        return;
    m_checking = true;
    Update_CheckBox();
    // The show number at the moment the check starts, compared when the answer arrives.
    const int showing = m_showing;
    Check_Version([this, showing](bool newer) {
        m_checking = false;
        Update_CheckBox();
        // An answer for an earlier showing is dropped, though the button is enabled again either
        // way.
        if (showing == m_showing)
            showCheckResult(newer);
    });
}

void TFSoftOptions::showCheckResult(bool newer)
{
    if (newer) {
        LL_Check_Update->setTextFormat(Qt::RichText);
        // The address and the text are both HTML-escaped, so neither can break the link markup.
        LL_Check_Update->setText(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(downloadPageUrl().toHtmlEscaped(), lng(314).toHtmlEscaped()));
    } else {
        // Plain text, so entry 315 is shown as written, not read as markup.
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(lng(315));
    }
    LL_Check_Update->adjustSize();
    LL_Check_Update->show();
}

void TFSoftOptions::Btn_OKClick()
{
    Workspace &ws = workspace();
    // The language picked in this showing becomes the saved language only here.
    ws.language = Language_In_Use;
    ws.enableInternet = CB_En_Con->isChecked();
    // A disabled box keeps its tick, and so does the setting.
    ws.enableUpdate = CB_Update->isChecked();
    ws.enableJumpFieldTables = CB_Soft_Set_Jump_Table->isChecked();
    ws.doubleClickAutoSize = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

int TFSoftOptions::slotOf(QObject *watched) const
{
    // The 1-based slot whose flag or name label is watched; 0 for any other object.
    for (int k = 0; k < kSlotsPerPage; ++k) {
        if (watched == I_L[k] || watched == L_L[k])
            return k + 1;
    }
    return 0;
}

bool TFSoftOptions::eventFilter(QObject *watched, QEvent *event)
{
    const int slot = slotOf(watched);
    if (slot == 0)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        LangClick(slot);
        // The click is consumed once LangClick has handled it.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            // Auto-repeat is ignored, so holding the key asks only once; the repeats are still
            // consumed.
            if (!key->isAutoRepeat())
                LangClick(slot);
            return true;
        }
    }
    // Other events reach the slot labels as usual.
    return QDialog::eventFilter(watched, event);
}
