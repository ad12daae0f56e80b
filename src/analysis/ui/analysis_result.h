#pragma once
// The frame the three analysis result screens share: the member grid with its pick column,
// select-all box and counter on the left, and the targeted send panel on the right (coupon,
// message with its size counter, send, referral list of the active row, copy of the shop's
// link). Each screen places the controls by its layout and sets the panel's switches; the
// rules are the plain functions of targeted_send.h and analysis_rows.h.
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include "analysis/analysis_rows.h"
#include "analysis/ui/targeted_send.h"
#include "foundation/ui/grid_style.h"
#include "foundation/ui/screen_base.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QPlainTextEdit;
class SpreadGrid;

// The word of a send taken, on every panel: any other 200 text tells nothing.
inline const QString kSendTakenWord = QStringLiteral("성공");

// Where a screen puts the shared controls (pixels on the 1022 x 654 screen).
struct ResultScreenLayout {
    QRect info;       // frInfo
    QRect infoLabel;  // lblInfo inside frInfo
    double infoFont = 12;
    QRect grid;                  // SPR(0)
    QRect outline;               // BD(1) around the panel
    int rowY[4] = {0, 0, 0, 0};  // frLayer(3) to frLayer(6)
    bool messageScrollBar = false;
    int sendCmd = 1, referralCmd = 2, linkCmd = 3;
    QRect referralButton, sendButton;
};

// How the screen's send differs. Every send refuses an empty text.
struct SendSwitches {
    bool once = false;          // GetWinHttpOnce (60 s, never twice) instead of GetWinHttp (10 s)
    bool balanceCheck = false;  // a balance short of the recipients is refused first
    targeted_send::CouponTextRule couponRule = targeted_send::CouponTextRule::EveryLf;
};

// The send of the multi and theme lists: GetWinHttpOnce, the balance read first, with the
// screen's coupon-text rule.
SendSwitches CheckedSend(targeted_send::CouponTextRule rule);

// The grid of the cycle and multi lists (columns 0 to 8) with the data cells' text size.
GridLayout MemberGridLayout(double cellFont);

class AnalysisResultScreen : public ScreenBase {
public:
    QFrame* frInfo = nullptr;
    QLabel* lblInfo = nullptr;
    SpreadGrid* SPR0 = nullptr;  // SPR(0)
    QFrame* BD0 = nullptr;
    QCheckBox* Chk전체선택 = nullptr;
    QFrame* BD1 = nullptr;
    QLabel* lbl전송대상 = nullptr;
    QComboBox* cob쿠폰 = nullptr;
    QLabel* lbl쿠폰내용 = nullptr;
    QPlainTextEdit* txtSMS = nullptr;
    QLabel* lblSMS_LMS = nullptr;
    QLabel* lblSMS_Len = nullptr;

    qint32 LenMbcs(const QString& text) const { return ::LenMbcs(text); }

    // The grid click: a click in column 2 of a member row toggles its pick.
    void SPR_Click(int col, int row);
    // The user ticked or cleared the select-all box.
    void Chk전체선택_Click(bool ticked);
    // Rows whose pick reads 1.
    qint64 PickedCount() const;

    void txtSMS_Change();
    void cob쿠폰_Click();
    bool Send_문자();
    // The message as the panel counts and sends it (CR LF line breaks), and setting it by code.
    QString MessageText() const;
    void SetMessageText(const QString& text);
    // The caption of lbl쿠폰내용 exactly (its label shows it with plain line breaks).
    QString CouponCaption() const { return m_couponCaption; }

protected:
    AnalysisResultScreen(const QString& name, QWidget* parent, const ResultScreenLayout& layout, const SendSwitches& switches);

    // Steps of the loads.
    void SetUpResultGrid(const GridLayout& layout);
    void FillCouponList();  // "선택안함" and the coupons as gCouponTable holds them now
    void PlaceGridOutline();
    void ClearPanelCaptions();  // counter, coupon text, kind and size
    void SetCouponCaption(const QString& text);

    // Steps of filling the list.
    void BeginRows();  // redraw off, no rows, "선택된 회원: 0명"
    void WriteRows(int firstRow, const QVector<AnalysisMemberView>& rows, bool withMemo);
    void PickAllRows();  // the whole pick column in one operation, the box ticked
    void EndRows();      // redraw on, the counter shows the row count
    void ShowCount(qint64 n);

    // The panel's commands: "X", send, referral list and shop link by the layout's indexes;
    // false for any other index.
    bool RunPanelCommand(int i);
    void OpenReferralList();
    void CopyShopLink();
    void CloseScreen();

    // groupText of the send.
    virtual QString GroupText() const;

private:
    void BuildPanel(const ResultScreenLayout& l);
    void ApplyMeasure(const targeted_send::Measure& m);

    SendSwitches m_switches;
    int m_sendCmd, m_referralCmd, m_linkCmd;
    QString m_remembered;
    QString m_couponCaption;
    QVector<QStringList> m_couponRows;  // the coupons the list was filled from
};
