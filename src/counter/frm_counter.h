#pragma once
// The counter screen: find a member, book points and coupons for one purchase,
// list and cancel the day's transactions.
//
// Commands: CMD_Click(i) runs the member function of the index. The search (10), the
// confirmation modes (16-18) and points or coupon (19, 20) live in frm_counter.cpp; the
// functions marked "commands file" are defined beside the day journal
// (frm_counter_commands.cpp; until it lands frm_counter_stubs.cpp holds empty ones).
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

    // ---- commands file
    void Cmd회원대화상자(int i);            // 0-5, 7, 8: member dialogs over the shadow
    void Cmd회원탈퇴();                     // 9
    void Cmd인증번호전송();                 // 11
    void Cmd계산완료();                     // 12
    void Cmd날짜검색();                     // 14: Load_MDB_적립_사용 for 검색일
    void Cmd사용취소();                     // 15
    // A search without a hit for a text of 10 or more characters: the registration hand-off.
    void 회원등록_연결(const QString& searched);
    void Load_MDB_적립_사용();               // fills SPR(2); also run by Form_Load
    void Loop_Timer_Timer();                // the 5 s tablet poll tick
};
