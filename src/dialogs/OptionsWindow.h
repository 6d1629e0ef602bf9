#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TitlePanel;
class VersionChecker;

// The software options: the language, chosen from the language files of LANGUAGE six to a page, the
// internet connection and the version check, and the two table options. A language picked here takes
// effect at once in every window; the settings change only on OK.
class TFSoftOptions : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kSlotsPerPage = 6;

    // HTTP1: the version check's client. changeLanguage: the main window's Change_Language. openUrl: how a
    // web address is opened.
    TFSoftOptions(VersionChecker *HTTP1, std::function<void()> changeLanguage,
                  std::function<void(const QString &)> openUrl, QWidget *parent = nullptr);

    void Set_Lang();
    // The opening: the language list read from disk, page 1, the tick boxes from the settings.
    void FormShow();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);
    // Previous (forward false) and Next (forward true).
    void Btn_NextClick(bool forward);
    // A click on the picture or the name of language slot 1 to 6: asks, then loads the language and
    // translates every window.
    void LangClick(int slot);
    void Update_CheckBox();
    // The manual check: its answer shows in LL_Check_Update once the server has replied.
    void Btn_Check_UpdateClick();
    void Btn_OKClick();
    // Asks the maker's server whether a newer version is published; done(newer) runs when it has answered.
    void Check_Version(const std::function<void(bool newer)> &done);

    // Number of language pages for the current list.
    int pageCount() const;
    QTabWidget *pageControl() const { return PC_Options; }

    QStringList SL_Languages;
    int Show_Page = 1;
    QString Language_In_Use;

    QTabWidget *PC_Options = nullptr;
    QWidget *TS_Language = nullptr;
    QWidget *TS_Con_Options = nullptr;
    QWidget *TS_Soft_Settings = nullptr;
    QLabel *L_Sel_Lang = nullptr;
    QLabel *I_L[kSlotsPerPage] = {};
    QLabel *L_L[kSlotsPerPage] = {};
    QLabel *L_Page_Lang = nullptr;
    QPushButton *Btn_Prev = nullptr;
    QPushButton *Btn_Next = nullptr;
    QCheckBox *CB_En_Con = nullptr;
    QCheckBox *CB_Update = nullptr;
    QPushButton *Btn_Check_Update = nullptr;
    QLabel *LL_Check_Update = nullptr;
    QCheckBox *CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox *CB_DoubleClick_Auto_Size = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLanguagePage();
    void buildConnectionPage();
    void buildSettingsPage();
    QCheckBox *makeTickBox(QWidget *page, const char *name, int left, int top);
    void showSelectedLanguage();
    void showPageText(int Num_Page);
    int slotOf(QObject *watched) const;
    void showCheckResult(bool newer);

    VersionChecker *m_checker;
    std::function<void()> m_changeLanguage;
    std::function<void(const QString &)> m_openUrl;
    TitlePanel *P_Title = nullptr;
    bool m_pageShown = false;
    // A manual check runs; the button waits for its answer.
    bool m_checking = false;
    // Counts the showings, so that an answer that arrives after the window was closed and opened again is
    // not shown as the new showing's result.
    int m_showing = 0;
};
