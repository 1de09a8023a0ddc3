// The shop floor's daily board: the work of one day by shift and overtime.
// It also keeps the session values of the login.
#pragma once

#include "zui_controls.h"
#include "zui_form.h"
#include "zui_grid.h"

#include <QString>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace zdb {
class Query;
}

class TForm45 : public zui::TForm {
    Q_OBJECT
public:
    explicit TForm45(QWidget* parent = nullptr);

    // Session values, set by the login.
    int current_shift = 1;
    int user_id = 0;
    int person_id = 0;
    QString user_login;
    QString user_password;

    QCheckBox* CBox1;
    zui::DatePicker* DateT;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    zui::DBGrid* DBGrid2;
    QPushButton* Button1;  // "Добавить"
    QPushButton* Button2;  // "Изменить"
    QPushButton* Button8;  // "Обновить"
    QPushButton* Button7;  // "Заявки"
    QPushButton* Button9;  // "Табель за месяц"
    QPushButton* Button4;  // "Выход"

    void FormActivate() override;
    void DateTChange();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Button1Click();  // "Добавить": a new shift record
    void Button2Click();  // "Изменить": the selected record, unless it is accepted
    void Button8Click();
    void Button7Click();
    void Button9Click();  // the timesheet of the board's month

    // The shift list shown in the grid: that of current_shift.
    zdb::Query* selectedShift() const;

    // Re-reads the list of the selected shift keeping its sort order; the
    // cursor goes to the row 'id' when it is listed, else back to its row
    // number with 'keepRow', else to the first row.
    void rereadShift(qlonglong id = 0, bool keepRow = false);
    void DBGrid2TitleClick(int column);

private:
    void selectShift(int shift);
    void closeShifts();
};

extern TForm45* Form45;
