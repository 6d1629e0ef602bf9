#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The about box: program name, model, software code, version and manual code, and the maker's home page.
// Its texts are fixed; it is not translated.
class TFAbout : public QDialog
{
    Q_OBJECT

public:
    // openUrl: how a web address is opened (the main window's URL opener).
    explicit TFAbout(std::function<void(const QString &)> openUrl, QWidget *parent = nullptr);

    void FormShow();
    // Opens the maker's home page.
    void Label4Click();

    QLabel *Image2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label12 = nullptr;
    QPushButton *LbButton1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *makeLabel(const char *name, int left, int top, const QString &text);

    std::function<void(const QString &)> m_openUrl;
};
