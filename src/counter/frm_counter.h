#pragma once
// The counter screen: find a member, book points and coupons for one purchase,
// list and cancel the day's transactions.
#include <QString>
#include <QWidget>

class frm적립사용 : public QWidget {
public:
    explicit frm적립사용(QWidget* parent = nullptr);
    ~frm적립사용() override;

    // Set by the command bar before it shows the screen; the next activation does
    // the opening work and clears it.
    bool m_FirstActivated = false;
    // True while the screen writes its own controls.
    bool m_EventPrevent = false;
    // Member number of the current member; empty when none is chosen.
    QString m_CheckNum;
    // Registration method picked in the method dialog: 0 none, 1 join code, 2 shop, 3 phone only.
    long m_Cust_Reg_Kind = 0;

    // Whether the tablet poll is running (the main window skips its SMS refresh then).
    bool IsLoopTimerOn() const;
};
