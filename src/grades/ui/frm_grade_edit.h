#pragma once
// frm회원_등급수정: changes one member grade (name, nine rates, threshold) or deletes it; opened
// on the associate pseudo-grade 준회원 it changes the associate's nine rates only. The grade tab
// sets m_FirstActivated, m_NumT (empty for 준회원), m_LevelNumT ("1" for the base grade and
// for 준회원) and, for 준회원, m_AssociateRates (what its grid shows) and m_AssociateRead,
// shows it modally over its shadow and reloads its list when it has closed.
#include <QString>

#include "grades/ui/grade_dialog_frame.h"

class frm회원_등급수정 : public GradeDialogFrame {
public:
    frm회원_등급수정();

    QString m_NumT, m_LevelNumT;
    Rates m_AssociateRates;
    // The tab has read the associate's rates (else they cannot be saved from here).
    bool m_AssociateRead = false;
    // The threshold's bounds (exclusive).
    QString m_FirstT, m_LastT;

    bool Load_회원등급();
    bool Save_회원등급();
    bool Save_회원등급_준회원();
    bool Delete_회원등급();

protected:
    void OpeningWork() override;
    void Action(int i) override;

private:
    ReadBackTexts m_read;  // the name as the service sent it
};
