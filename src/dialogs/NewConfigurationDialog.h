#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TitlePanel;

// Step 1, New Configuration: the user names a configuration, which is created below PROJECTS and becomes
// the active one.
class TFNew_Project : public QDialog
{
    Q_OBJECT

public:
    // setFiles: the main window's Set_Files, called once the new configuration is the active one.
    explicit TFNew_Project(std::function<void()> setFiles, QWidget *parent = nullptr);

    void Set_Lang();
    void FormShow();
    void Btn_OKClick();

    QLineEdit *E_New_Proj = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<void()> m_setFiles;
    TitlePanel *P_Title = nullptr;
    QLabel *Label1 = nullptr;
};
