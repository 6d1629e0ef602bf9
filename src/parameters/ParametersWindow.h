#pragma once

// TFParGen: the window in which the user edits the communication parameters of the open configuration
// (the Par_Gen record, kept in ParGen.xml).

#include "parameters/ParGen.h"

#include <QDialog>
#include <QHash>

#include <array>

class CategoryPanel;
class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TitledLayout;

class TFParGen : public QDialog
{
    Q_OBJECT

public:
    explicit TFParGen(QWidget *parent = nullptr);

    // Reloads every control from workspace().parGenPath (window defaults when the file is missing), lays
    // the panels out and puts the focus on the first edit. When the file exists but cannot be read, shows
    // the parser's message and returns false: the window must then not be shown, so nothing left in the
    // controls can be saved over it.
    bool FormShow();
    // Applies captions, hints and the panel headers from the string table.
    void Set_Lang();
    // Checks the entries; when they pass, replaces ParGen.xml and closes with Accepted. A failed check or a
    // failed save shows its message and keeps the window open with every entry as typed.
    void Btn_OKClick();
    // Closes without saving (see reject).
    void Btn_CancelClick();
    // Runs the checks; the first failure shows its message and puts the focus on the field it names,
    // scrolled into view. True when all pass.
    bool Controllo_Dati();
    // Whether any entry differs from what the window showed when it opened.
    bool hasChanges() const;
    // Cancel, Esc and the close box: closes without saving, after the user agreed to discard the changes
    // when there are any.
    void reject() override;
    // Scrolls the panel group by the system's wheel-scroll lines when the pointer is over it; false when
    // the pointer is elsewhere, so the event takes its default course.
    bool FormMouseWheel(const QPoint &globalPos, int delta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPanels(TitledLayout *layout);
    void buildButtonPanel(QFrame *buttons);
    void buildOpcUaServerPanel();
    void buildSnmpAgentPanel();
    void buildNtpPanel();

    QLabel *addLabel(CategoryPanel *panel, const QString &name, int row);
    QLineEdit *addEdit(CategoryPanel *panel, ParGenField field, int row, int x, int width);
    QCheckBox *addTickBox(CategoryPanel *panel, ParGenField field, int row, int x, int width);
    void addList(CategoryPanel *panel, const QString &labelName, ParGenField field, int row);
    void addAddressRow(CategoryPanel *panel, int row, ParGenField firstByte);
    QWidget *control(ParGenField field) const { return m_controls[std::size_t(field)]; }
    CategoryPanel *panelOf(const QWidget *input) const;
    // The panel's name, which comes first in the accessible name of each of its inputs.
    QString panelName(const QWidget *input) const;
    // Gives the field's control the focus, expanding its panel and scrolling it into view.
    void focusField(ParGenField field);

    void FormCreate();
    void Order_TAB_Panels();
    // "1. " and the panel's name, for each of the three panels in their order.
    void setPanelHeaders();
    void Order_TAB_Panels_Q3210();
    void Move_GroupBoxs();
    void RePosition_Objects_Q3210();
    void RePosition_Object_OPC_UA_Server();
    void RePosition_Object_SNMP_Agent();
    void RePosition_Object_NTP();
    void On_Change(QObject *sender);
    void On_Click(QObject *sender);
    bool KeyPress(QLineEdit *edit, QKeyEvent *event);
    void FocusIn(QWidget *input, Qt::FocusReason reason);

    void showRecord(const Par_Gen &record);
    Par_Gen recordFromControls() const;

    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QScrollArea *CPG = nullptr;
    CategoryPanel *CP_OPC_UA_Server = nullptr;
    CategoryPanel *CP_SNMP_Agent = nullptr;
    CategoryPanel *CP_NTP = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;

    // The control of each field, in field order.
    std::array<QWidget *, kParGenFieldCount> m_controls{};
    // The address byte edits, which take the dot rule.
    QHash<QObject *, ParGenField> m_addressBytes;
    // The entries as the window showed them when it opened, to tell whether the user changed any.
    Par_Gen m_shown;
    // The first edit while the window opens: its text is selected once the window is active.
    QLineEdit *m_openingEdit = nullptr;
};
