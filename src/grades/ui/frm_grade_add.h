#pragma once
// frm회원_등급추가: adds one member grade (name, nine rates, threshold). On opening it reads the
// highest threshold in use and shows the smallest a new grade can take; the dialog closes
// itself once the service has made the grade. The grade tab sets m_FirstActivated, shows it
// modally over its shadow and reloads the grade names and its list when it has closed.
#include <QString>

#include "grades/ui/grade_dialog_frame.h"

class frm회원_등급추가 : public GradeDialogFrame {
public:
    frm회원_등급추가();

    // The highest threshold in use, as last received.
    QString m_FirstT;
    QLabel* lbl등급적용기준 = nullptr;

    bool Load_회원등급_설정();
    bool Save_회원등급();

protected:
    void OpeningWork() override;
    void Action(int i) override;
};
