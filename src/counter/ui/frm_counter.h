#pragma once
// The counter screen: find a member, book points and coupons for one purchase,
// list and cancel the day's transactions.
//
// Commands: CMD_Click(i) runs the member function of the index (RunCommand). The search (10),
// the confirmation modes (16-18) and points or coupon (19, 20) live in frm_counter.cpp; the
// functions marked "commands file" are defined beside the day journal (frm_counter_commands.cpp).
#include <QString>

#include "foundation/ui/screen_base.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class SpreadGrid;
struct JournalPurchase;
enum class JournalKeeping;

class frm적립사용 : public ScreenBase {
public:
    explicit frm적립사용(QWidget* parent = nullptr);
    ~frm적립사용() override;

    // m_FirstActivated and m_EventPrevent come from ScreenBase.
    // Member number of the current member; empty when none is chosen.
    QString m_CheckNum;
    // Registration method picked in the method dialog: 0 none, 1 join code, 2 shop, 3 phone only.
    long m_Cust_Reg_Kind = 0;

    // ---- state
    long m_ConfirmType = 0;     // 0 SMS code, 1 member barcode, 2 none
    long m_UseKind = 0;         // 0 points, 1 coupon
    long m_AutoInputIndex = 0;  // default payment field: 0 cash, 1 card
    long m_InputIndex = 0;      // keypad target: 0 search line, 1..6 txt입력(n - 1)
    bool m_NewInput = true;     // next keypad key starts the target afresh
    bool LoopTimerDoing = false;
    bool m_WithdrawDone = false;
    // The journal row picked through its select cell (0 = none). Clicks on other cells put the
    // grid's current row back here. A cancellation acts on this row's member and phone only;
    // the member reset and every reload of the day list forget it (and disable CMD(15)).
    int m_PickedJournalRow = 0;
    // The last read of a member's card failed: no code is sent or checked until a read succeeds.
    bool m_CardReadFailed = false;

    // Whether the tablet poll is running (the main window skips its SMS refresh then).
    bool IsLoopTimerOn() const;

    // ---- controls
    QDateEdit* 검색일 = nullptr;
    SpreadGrid* SPR[3] = {};
    QFrame* fr검색리스트 = nullptr;
    QLabel *lbl이름 = nullptr, *lbl성별 = nullptr, *lbl생일 = nullptr, *lbl전화 = nullptr;
    QLabel *lbl총포인트 = nullptr, *lblSNS적립 = nullptr, *lbl추천적립 = nullptr, *lbl소멸포인트 = nullptr;
    QLabel *lbl구매포인트 = nullptr, *lbl최초방문 = nullptr, *lbl최종방문 = nullptr, *lbl총방문수 = nullptr;
    QLabel *lbl보유쿠폰 = nullptr, *lbl소멸쿠폰 = nullptr, *lbl회원등급 = nullptr;
    QPlainTextEdit* txt메모 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr;
    QLineEdit* txt검색어 = nullptr;
    QString txt검색어Tag;  // the text the last search searched for
    QLineEdit* txt입력[6] = {};
    QCheckBox* chk기본입력[2] = {};
    QLabel* lbl입력[3] = {};
    QFrame *fra포인트입력 = nullptr, *fra쿠폰입력 = nullptr, *fra인증입력 = nullptr;
    QComboBox* cob쿠폰 = nullptr;
    QLabel *lbl인증 = nullptr, *lbl인증메시지 = nullptr, *lbl메시지 = nullptr;
    // Over the foot of the day list while the journal could not be read: the list may lack rows.
    QLabel* lbl일지알림 = nullptr;
    CmdPanel* PAD[16] = {};
    QFrame* BD[6] = {};  // 0-2 shapes round the grids, 4 the confirmation box, 5 the yellow area
    QTimer* Loop_Timer = nullptr;

    // ---- routines of the screen
    void Clear_회원정보();
    void Clear_입력();
    bool 토글_인증버튼(bool focus);
    void 마일리지_계산();
    bool Load_회원(const QString& memberNum);
    bool Load_보유쿠폰(const QString& memberNum);
    // The card, then the member's coupons and the shop's rules. A load that failed says so and
    // leaves no member on the card: nothing is booked on a card the screen could not show.
    bool LoadMemberCard(const QString& memberNum);
    bool CardLoadFailed(const struct HttpReply& reply);
    bool Load_회원검색(bool searchWhenEmpty);
    void PAD_Click(int k);
    void SPR_Click(int grid, int col, int row);
    void cob쿠폰_Click();
    // Selects item i of cob쿠폰 from code (runs cob쿠폰_Click like a pick does).
    void Select쿠폰(int index);
    // Unticks every coupon row; recalculates when one was ticked, so no coupon number stays in
    // the transaction values (command 11 calls it too).
    void 쿠폰_체크해제();
    void chk기본입력_Click(int index);
    void txt입력_Change(int index);
    void txt입력_GotFocus(int index);
    void txt검색어_Click();
    // Enter in the confirmation box in barcode mode.
    void 바코드_확인();
    bool Func_ReadSkin();

    // ---- commands of this file
    void Cmd검색();              // 10
    void Cmd인증방식(int mode);  // 16-18
    void Cmd사용종류(int kind);  // 19, 20

    // ---- commands file
    void Cmd회원대화상자(int i);  // 0-5, 7, 8: member dialogs over the shadow
    void Cmd회원탈퇴();           // 9
    void Cmd인증번호전송();       // 11
    void Cmd계산완료();           // 12
    void Cmd날짜검색();           // 14: Load_MDB_적립_사용 for 검색일
    void Cmd사용취소();           // 15
    // A search without a hit for a text of 10 or more characters, after the input and member
    // resets: the registration hand-off.
    void 회원등록_연결(const QString& searched);
    void Load_MDB_적립_사용();  // fills SPR(2); also run at load
    void Loop_Timer_Timer();    // the 5 s tablet poll tick
    // The purchase as the screen holds it now (member, phone, boxes, the last preview's values).
    JournalPurchase PurchaseOnScreen() const;
    JournalKeeping MDB_적립_사용(const JournalPurchase& p);  // journal rows of the purchase just completed
    bool 인증번호_전송();                                    // sends the member's confirmation code
    qint32 mPollCount = 0;                                   // poll ticks past the busy test (paces its log lines)

protected:
    void RunCommand(int i) override;
    void OnFirstActivate() override;
    void Form_Deactivate() override;
    bool OnEnterKey(QWidget* focus) override;
    bool EnableAfterCommand(int i) override;
    // The booking: a notice of its writes is told once it is recorded.
    bool HoldsNotices(int i) const override { return i == 12; }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BuildControls();
    void SetUpGrids();
    int FieldOf(QObject* o) const;
    // Forgets the journal pick: CMD(15) back to "취 소", disabled.
    void ForgetJournalPick();
    // The instruction line of the mode, or why no code can be sent or checked.
    QString ConfirmInstruction() const;
    // 인증번호 전송 and the confirmation box off (with the reason) or on as the read left them.
    void KeepCodeOff(bool off);
    // Tells the clerk of bookings cut off by a program's end (the day log heads them too).
    void TellInterruptedBookings(const QString& text);
    // A run of keys dropped whole (a scan, or keys typed while the counter was busy): the
    // result line says so once the command that waited is over (its resets would clear it).
    void TellDroppedKeys();
    QString m_droppedNotice;
    QTimer* m_scanNotice = nullptr;
};
