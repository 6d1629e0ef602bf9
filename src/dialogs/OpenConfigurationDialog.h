#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QFrame;
class TitlePanel;

// Step 1, Open Configuration: lists the configurations below PROJECTS and gives back the chosen name.
class TFOpenConf : public QDialog
{
    Q_OBJECT

public:
    explicit TFOpenConf(QWidget *parent = nullptr);

    void Set_Lang();
    void FormShow();
    void ListBox1Click();
    // A double click opens the configuration at once, as its selection and OK would.
    void ListBox1DblClick(QListWidgetItem *item);

    QStringList SL;    // the configuration names, in the order of the list
    QString Name_Conf; // the chosen name, read by the main window after OK

    QListWidget *ListBox1 = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Load_Existing_Configuration();
    int Search_Open_Conf(const QString &name) const;

    TitlePanel *P_Title = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *P_Button = nullptr;
};
