/*
 * Runs the member list and the targeted send panel of the analysis result screens. A derived
 * screen fills the grid with BeginRows, WriteRows and EndRows, and column 2 then holds the picks
 * that the counter and the send read. Typing and coupon choices are measured as they happen, and
 * the last accepted text is kept so that a refused one can be taken back. Send_문자 gathers picks,
 * text and coupon, checks them, asks the user and posts. The coupon list and m_couponRows must be
 * filled together, because item k of the list is row k - 1.
 */
#include "analysis/ui/analysis_result.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "analysis/ui/analysis_controls.h"
#include "foundation/change_outcome.h"
#include "bulk/ui/frm_referral_detail.h"
#include "foundation/ui/lib_controls.h"
#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/ui/long_run.h"
#include "foundation/lib_misc.h"
#include "foundation/sms_balance.h"
#include "platform/ui/spread_grid.h"
#include "foundation/ui/main_window_link.h"
#include "foundation/sms_history.h"

namespace {
const QColor kBlue(23, 67, 155);
const QColor kPanelBorder(160, 160, 160);

QString Number(const QString& v) { return v.trimmed(); }
// Only a value whose leading number is 1 counts as picked; any other number does not.
bool ReadsOne(const QString& v) { return LeadingNumber(Number(v)) == 1; }

// A row of the panel with its grey caption box.
QFrame* PanelRow(ScreenBase& s, int y, int h, int stripX, const QString& caption) {
    return CaptionedRow(s, QRect(620, y, 365, h), QRect(stripX, 6, 92, 29), caption);
}
}  // namespace

// once makes Send_문자 post through PostLoggedOnce, and balanceCheck makes it read the balance
// before the question.
SendSwitches CheckedSend(targeted_send::CouponTextRule rule) {
    SendSwitches s;
    s.once = true;
    s.balanceCheck = true;
    s.couponRule = rule;
    return s;
}

GridLayout MemberGridLayout(double cellFont) {
    GridLayout l;
    // Headers and widths have nine entries because they begin with column 0, which cols does not
    // count.
    l.cols = 8;
    l.mode = GridMode::SingleRow;
    l.rowHeight = 25;
    l.headerHeight = 25;
    l.fontSize = 10;
    l.cellFontSize = cellFont;
    // Column 1 is out of sight but needed: WriteRows puts the member's num there, and
    // OpenReferralList reads it back.
    l.hidden = {1};
    l.headers = {QStringLiteral("NO"),     QStringLiteral("AN"),   QStringLiteral(" "),
                 QStringLiteral("고객명"), QStringLiteral("등급"), QStringLiteral("휴대번호"),
                 QStringLiteral("성별"),   QStringLiteral("나이"), QStringLiteral("생일")};
    l.widths = {35, 35, 30, 120, 80, 120, 50, 50, 60};
    l.codes = {4, 14, 4, 4, 4, 4, 4, 4};
    l.scheme = GridScheme::List41F;
    return l;
}

AnalysisResultScreen::AnalysisResultScreen(const QString& name, QWidget* parent, const ResultScreenLayout& layout,
                                           const SendSwitches& switches)
    : ScreenBase(name, parent),
      m_switches(switches),
      m_sendCmd(layout.sendCmd),
      m_referralCmd(layout.referralCmd),
      m_linkCmd(layout.linkCmd) {
    SetActivateErrorsReported(true);
    resize(1022, 654);
    frInfo = AddFramePanel(layout.info.x(), layout.info.y(), layout.info.width(), layout.info.height(), QColor(), QColor());
    frInfo->setObjectName(QStringLiteral("frInfo"));
    lblInfo = AddLabel(QString(), layout.infoLabel.x(), layout.infoLabel.y(), layout.infoLabel.width(), layout.infoLabel.height(),
                       layout.infoFont, kBlue, Qt::AlignLeft | Qt::AlignTop, frInfo);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));

    // The size is a placeholder until PlaceGridOutline fits the frame to the grid.
    BD0 = AddFramePanel(0, 0, 10, 10, QColor(), kPanelBorder);
    BD0->setObjectName(QStringLiteral("BD(0)"));
    SPR0 = new SpreadGrid(this);
    SPR0->setObjectName(QStringLiteral("SPR(0)"));
    SPR0->setGeometry(layout.grid);
    SPR0->Click = [this](int col, int row) { SPR_Click(col, row); };
    Chk전체선택 = new QCheckBox(this);
    Chk전체선택->setObjectName(QStringLiteral("Chk전체선택"));
    // The box lies on the header cell of the pick column.
    Chk전체선택->setGeometry(57, layout.grid.y() + 3, 18, 18);
    // clicked fires for the user only, not for setChecked. SPR_Click can therefore clear the box
    // without wiping the other picks, which toggled would do.
    QObject::connect(Chk전체선택, &QCheckBox::clicked, this, [this](bool on) { Chk전체선택_Click(on); });

    BuildPanel(layout);
    AnalysisButton(AddCmd(0, QStringLiteral("X"), 976, 3, 43, 40, 1));
    const auto bottom = [&](int i, const QString& caption, const QRect& r) {
        AnalysisButton(AddCmd(i, caption, r.x(), r.y(), r.width(), r.height(), 2));
    };
    bottom(layout.referralCmd, QStringLiteral("추천회원 리스트"), layout.referralButton);
    bottom(layout.sendCmd, QStringLiteral("전송 하기"), layout.sendButton);
    // The button sits over the message frame, which starts at 620 and rowY[3]: 10 px in, from 95
    // to 154 px down, above the size counter at 215. Moving that frame or its counter means
    // checking this place too.
    AnalysisButton(AddCmd(layout.linkCmd, QStringLiteral("매장링크\r\n복     사"), 630, layout.rowY[3] + 95, 85, 59, 2), 12);
    // Later siblings stack above earlier ones, so the box is raised last to stay visible and
    // clickable over the grid header.
    Chk전체선택->raise();
}

void AnalysisResultScreen::BuildPanel(const ResultScreenLayout& l) {
    BD1 = AddFramePanel(l.outline.x(), l.outline.y(), l.outline.width(), l.outline.height(), QColor(), kPanelBorder);
    BD1->setObjectName(QStringLiteral("BD(1)"));

    QFrame* recipients = PanelRow(*this, l.rowY[0], 42, 6, QStringLiteral("전송 대상"));
    lbl전송대상 = AddLabel(QString(), 110, 10, 240, 24, 12, Qt::black, Qt::AlignLeft | Qt::AlignTop, recipients);
    lbl전송대상->setObjectName(QStringLiteral("lbl전송대상"));

    QFrame* coupon = PanelRow(*this, l.rowY[1], 42, 5, QStringLiteral("쿠폰 선택"));
    cob쿠폰 = DropDownList(coupon, 104, 6, 253);
    cob쿠폰->setObjectName(QStringLiteral("cob쿠폰"));
    // This signal also fires when code changes the index, so refilling the list can run
    // cob쿠폰_Click.
    QObject::connect(cob쿠폰, &QComboBox::currentIndexChanged, this, [this] { cob쿠폰_Click(); });

    QFrame* couponText = PanelRow(*this, l.rowY[2], 122, 6, QStringLiteral("쿠폰 내용"));
    lbl쿠폰내용 = AddLabel(QString(), 110, 10, 240, 104, 12, Qt::black, Qt::AlignLeft | Qt::AlignTop, couponText);
    lbl쿠폰내용->setObjectName(QStringLiteral("lbl쿠폰내용"));
    lbl쿠폰내용->setWordWrap(true);

    QFrame* message = AddFramePanel(620, l.rowY[3], 365, 242, Qt::white, kPanelBorder);
    QFrame* strip = AddFramePanel(6, 6, 92, 29, QColor(240, 240, 240), QColor(192, 192, 192), message);
    lblSMS_LMS = AddLabel(QString(), 0, 4, 92, 19, 12, kBlue, Qt::AlignCenter, strip);
    lblSMS_LMS->setObjectName(QStringLiteral("lblSMS_LMS"));
    txtSMS = new QPlainTextEdit(message);
    txtSMS->setObjectName(QStringLiteral("txtSMS"));
    txtSMS->setGeometry(105, 5, 256, 232);
    txtSMS->setFont(ScreenFont(12));
    txtSMS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtSMS->setVerticalScrollBarPolicy(l.messageScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of putting a tab character into the message.
    txtSMS->setTabChangesFocus(true);
    // textChanged also fires for setPlainText, so SetMessageText leads back into txtSMS_Change.
    QObject::connect(txtSMS, &QPlainTextEdit::textChanged, this, [this] { txtSMS_Change(); });
    lblSMS_Len = AddLabel(QString(), 5, 215, 92, 19, 11.25, kBlue, Qt::AlignCenter, message);
    lblSMS_Len->setObjectName(QStringLiteral("lblSMS_Len"));
}

void AnalysisResultScreen::SetUpResultGrid(const GridLayout& layout) { SetUpGrid(*SPR0, layout); }

void AnalysisResultScreen::FillCouponList() {
    // The screen works on its own copy, so a later change of gCouponTable cannot shift the rows
    // under the list's indexes. It is taken before the list is cleared, because clearing and
    // adding can already run cob쿠폰_Click.
    m_couponRows = gCouponTable;
    cob쿠폰->clear();
    // Item 0 is "no coupon", which is why a coupon's row is its list index minus one.
    cob쿠폰->addItem(QStringLiteral("선택안함"));
    for (const QStringList& row : m_couponRows) cob쿠폰->addItem(row.value(0));
    cob쿠폰->setCurrentIndex(0);
    ComboDisplayNo2(this, cob쿠폰, 20);
}

void AnalysisResultScreen::PlaceGridOutline() {
    // One pixel wider on each side: a grid at 10, 50 of 600 x 500 gets a frame at 9, 49 of 602 x
    // 502. Call it once the grid has its final place; lowering the frame keeps it from covering
    // the grid.
    BD0->setGeometry(SPR0->x() - 1, SPR0->y() - 1, SPR0->width() + 2, SPR0->height() + 2);
    BD0->lower();
}

// Through SetCouponCaption this also empties the coupon text that is sent. The kind label is more
// than display as well, since Send_문자 reads it for the balance check.
void AnalysisResultScreen::ClearPanelCaptions() {
    lbl전송대상->clear();
    SetCouponCaption(QString());
    lblSMS_LMS->clear();
    lblSMS_Len->clear();
}

void AnalysisResultScreen::SetCouponCaption(const QString& text) {
    // The exact text is kept for the send; the label gets a copy with converted line breaks.
    m_couponCaption = text;
    lbl쿠폰내용->setText(targeted_send::WithLf(text));
}

// ---- the list ---------------------------------------------------------------------------------

void AnalysisResultScreen::BeginRows() {
    // Drawing stays off until EndRows, so each BeginRows needs its EndRows, also when a load ends
    // early.
    SPR0->SetReDraw(false);
    SPR0->SetMaxRows(0);
    ShowCount(0);
}

void AnalysisResultScreen::WriteRows(int firstRow, const QVector<AnalysisMemberView>& rows, bool withMemo) {
    // Paired with cols by position: field 0, num, goes to column 1 and field 1, name, to column 3.
    // Column 2 is missing on purpose, as it holds the pick. A new field needs its column at the
    // same position in cols.
    static constexpr QStringView AnalysisMemberView::*kFields[] = {&AnalysisMemberView::num,       &AnalysisMemberView::name,
                                                                   &AnalysisMemberView::level,     &AnalysisMemberView::phone,
                                                                   &AnalysisMemberView::sex,       &AnalysisMemberView::age,
                                                                   &AnalysisMemberView::birthdays, &AnalysisMemberView::memo};
    QList<int> cols{1, 3, 4, 5, 6, 7, 8};
    // Without the memo only seven columns are passed, and the eighth field is never read.
    if (withMemo) cols << 9;
    // The fields are string views, so the text they point into must stay alive until this call is
    // done.
    SPR0->SetRowTexts(firstRow, int(rows.size()), cols, [&](int i, int k) { return rows[i].*kFields[k]; });
}

void AnalysisResultScreen::PickAllRows() {
    SPR0->SetColumnText(2, QStringLiteral("1"));
    // setChecked does not run Chk전체선택_Click, so the counter is left for EndRows to write.
    Chk전체선택->setChecked(true);
}

void AnalysisResultScreen::EndRows() {
    SPR0->SetReDraw(true);
    // This is the number of rows, not of picks. It is the right figure once PickAllRows has run;
    // otherwise PickedCount gives the true one.
    ShowCount(SPR0->MaxRows());
}

void AnalysisResultScreen::ShowCount(qint64 n) { lbl전송대상->setText(PickedMembersText(n)); }

qint64 AnalysisResultScreen::PickedCount() const {
    qint64 n = 0;
    for (int r = 1; r <= SPR0->MaxRows(); ++r)
        if (ReadsOne(SPR0->Value(2, r))) ++n;
    return n;
}

void AnalysisResultScreen::SPR_Click(int col, int row) {
    try {
        DoEvents();
        // The bounds are tested after DoEvents, since events handled there may have changed the
        // rows. Clicks on the header, row 0, also end here.
        if (row < 1 || row > SPR0->MaxRows() || col < 1 || col > SPR0->MaxCols()) return;
        DoEvents();
        SPR0->Row = row;
        if (col != 2) return;
        // A pick that reads 0 becomes 1, and any other number becomes 0.
        SPR0->SetText(2, row, LeadingNumber(Number(SPR0->Value(2, row))) == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        // The box is cleared after every single toggle, even one that completes the selection, so
        // a tick means only that all rows were picked in one step.
        Chk전체선택->setChecked(false);
        ShowCount(PickedCount());
    } catch (const std::exception& e) {
        const auto* re = dynamic_cast<const RaisedError*>(&e);
        // The error is logged and goes no further. Its number is 0 unless it is a RaisedError.
        LogWrite(QStringLiteral("E)") + ScreenName() + QStringLiteral("->SPR_Click[Erl:=0](Eno:=") +
                 QString::number(re ? re->number : 0) + QStringLiteral(")") + (re ? re->description : QString::fromUtf8(e.what())));
    }
}

// Writes the whole pick column and recounts, but leaves the box itself alone; Send_문자, which calls
// this from code, has to clear the box separately. Exceptions end here because this runs from a Qt
// signal.
void AnalysisResultScreen::Chk전체선택_Click(bool ticked) {
    try {
        SPR0->SetColumnText(2, ticked ? QStringLiteral("1") : QStringLiteral("0"));
        ShowCount(PickedCount());
    } catch (...) {
    }
}

// ---- the message and the coupon -----------------------------------------------------------------

QString AnalysisResultScreen::MessageText() const { return targeted_send::WithCrLf(txtSMS->toPlainText()); }

void AnalysisResultScreen::SetMessageText(const QString& text) {
    // setPlainText puts the cursor back to the start, so its position is saved first.
    const int at = txtSMS->textCursor().position();
    txtSMS->setPlainText(targeted_send::WithLf(text));
    QTextCursor c = txtSMS->textCursor();
    // characterCount includes the closing paragraph mark, so the last valid position is one less:
    // "abc" counts 4 and allows 3, and an empty text allows 0. A cursor beyond a shorter text
    // lands at its end.
    c.setPosition(qMin(at, int(txtSMS->document()->characterCount()) - 1));
    txtSMS->setTextCursor(c);
}

// The kind is shown even for a refused text, while size and m_remembered change only on
// acceptance. m_remembered is thus the last accepted text, which both change handlers fall back
// to.
void AnalysisResultScreen::ApplyMeasure(const targeted_send::Measure& m) {
    lblSMS_LMS->setText(m.kind);
    if (!m.accepted) return;
    lblSMS_Len->setText(m.sizeText);
    m_remembered = MessageText();
}

void AnalysisResultScreen::txtSMS_Change() {
    try {
        const targeted_send::Measure m = targeted_send::MeasureMessage(MessageText(), cob쿠폰->currentIndex(), 3000);
        ApplyMeasure(m);
        if (!m.accepted) {
            ShowMessage(targeted_send::LimitText(3000), this);
            // Setting the text fires this handler again, which measures the restored text and
            // renews the captions.
            SetMessageText(m_remembered);
        }
    } catch (...) {
    }
}

void AnalysisResultScreen::cob쿠폰_Click() {
    // While m_EventPrevent is set, a change of the list leaves caption and kind as they are.
    if (m_EventPrevent) return;
    Trap(ScreenName(), QStringLiteral("cob쿠폰_Click"), [&] {
        // Cleared first, so that choosing "선택안함" or hitting the error below leaves no text of the
        // previous coupon to be sent.
        SetCouponCaption(QString());
        const int k = cob쿠폰->currentIndex();
        if (k >= 1) {
            if (k > m_couponRows.size()) Raise(9, ScreenName(), QStringLiteral("Subscript out of range"));
            SetCouponCaption(m_couponRows[k - 1].value(3));
            // A coupon makes the message an LMS whatever its length, so the text is not measured
            // on this path.
            lblSMS_LMS->setText(QStringLiteral("LMS"));
            return;
        }
        // Reached with k at 0 or, in an empty list, -1. The limit passed here is 2000, against
        // 3000 while typing.
        const targeted_send::Measure m = targeted_send::MeasureMessage(MessageText(), k, 2000);
        ApplyMeasure(m);
        if (!m.accepted) {
            ShowMessage(targeted_send::LimitText(2000), this);
            SetMessageText(m_remembered);
        }
    });
}

// ---- the send -------------------------------------------------------------------------------------

QString AnalysisResultScreen::GroupText() const { return lblInfo->text(); }

// Returns true only when the outcome told is Done. Each refusal leaves the block early with result
// still false, and the checks that need no server come before the balance request.
bool AnalysisResultScreen::Send_문자() {
    bool result = false;
    Trap(ScreenName(), QStringLiteral("Send_문자"), [&] {
        // Everything that is sent is read now, before the balance request and the question.
        const targeted_send::Recipients to = targeted_send::CollectRecipients(*SPR0);
        // leftOut counts the picked members without a usable number. With 10 picked and 3 of them
        // left out, the counter shows 10, while the balance must cover 7.
        ShowCount(to.count + to.leftOut);
        if (to.count + to.leftOut == 0) {
            ShowMessage(QStringLiteral("선택된 회원이 없습니다!"), this);
            return;
        }
        const QString message = MessageText();
        if (TrimBlanks(message).isEmpty()) {
            ShowMessage(QStringLiteral("보낼 문자를 작성해 주세요!"), this);
            return;
        }
        if (const QString refusal = sms::MessageMarkRefusal(message); !refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        // Members are picked, but none can be reached, hence a message of its own instead of the
        // one for an empty selection.
        if (to.count == 0) {
            ShowMessage(QStringLiteral("선택된 회원에게 문자를 받을 휴대번호가 없습니다!"), this);
            return;
        }
        const QString kind = lblSMS_LMS->text();
        const int k = cob쿠폰->currentIndex();
        // "x" stands for no coupon; otherwise column 2 of the chosen row is sent. value() gives an
        // empty text instead of failing if the row is missing.
        const QString couponNum = k < 1 ? QStringLiteral("x") : m_couponRows.value(k - 1).value(2);
        // Taken from the member, not from the label, whose line breaks have been converted.
        const QString couponDescription = m_couponCaption;
        const QString group = GroupText();
        if (m_switches.balanceCheck) {
            // A failed balance request is no empty balance: no recharge is asked for, nothing is sent.
            const std::optional<qint32> balance = ReadSmsBalance();
            if (!balance) {
                ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
                return;
            }
            if (!targeted_send::BalanceCovers(*balance, kind, to.count)) {
                ShowMessage(QStringLiteral("남은 문자가 모자랍니다!\r\n충전해 주세요."), this);
                return;
            }
        }
        if (!AskYesNo(targeted_send::SendQuestion(to.leftOut), this)) return;
        const RequestBody body = targeted_send::SendRequestBody(message, to.text, group, couponNum, couponDescription,
                                                                m_switches.couponRule);
        const HttpReply reply = WithWait([&] {
            const QString path = QStringLiteral("/program/sendCouponSMS.php");
            return m_switches.once ? PostLoggedOnce(QStringLiteral("Send_문자"), path, body)
                                   : PostLogged(QStringLiteral("Send_문자"), path, body);
        });
        const ChangeOutcome o = OutcomeOf(reply, kSendTakenWord);
        if (o == ChangeOutcome::Unknown) {
            // It may have gone out: the picks go, so a press again cannot send it a second time.
            Chk전체선택_Click(false);
            // The call above clears picks and counter but not the box, and setChecked does not
            // trigger it again.
            Chk전체선택->setChecked(false);
        }
        result = TellOutcome(this, o, {QStringLiteral("성공!"), targeted_send::SendWhereToLook()}, reply) == ChangeOutcome::Done;
    });
    // Placed after the block so that the early returns pass through it as well.
    HideWait();
    return result;
}

// ---- the other commands ---------------------------------------------------------------------------

bool AnalysisResultScreen::RunPanelCommand(int i) {
    // "X" is index 0 on every screen, while the other indexes come from the layout. The false at
    // the end lets a derived screen handle commands of its own.
    if (i == 0) {
        CloseScreen();
    } else if (i == m_sendCmd) {
        Send_문자();
    } else if (i == m_referralCmd) {
        OpenReferralList();
    } else if (i == m_linkCmd) {
        CopyShopLink();
    } else {
        return false;
    }
    return true;
}

void AnalysisResultScreen::OpenReferralList() {
    // The row last clicked, the first row before any click; no member without rows.
    int row = SPR0->ActiveRow();
    if (row < 1) row = 1;
    SPR0->Row = row;
    // In an empty grid row is 1 and MaxRows is 0, so the detail screen opens with an empty name
    // and number.
    const bool member = row <= SPR0->MaxRows();
    const QString name = member ? SPR0->Text(3, row) : QString();
    const QString number = member ? SPR0->Text(1, row) : QString();
    frm추천인원_상세보기* list = ChildScreenOf<frm추천인원_상세보기>();
    if (!list) return;
    // The fields are filled before ShowScreen, so the screen has its member by the time it
    // appears.
    list->m_FirstActivated = true;
    list->m_추천인 = name;
    list->m_NumT = number;
    list->ShowScreen();
}

void AnalysisResultScreen::CopyShopLink() {
    QClipboard* c = QGuiApplication::clipboard();
    c->clear();
    c->setText(gStoreQrUrl);
}

void AnalysisResultScreen::CloseScreen() {
    // During a long search "X" only stops it.
    if (LongRun::StopRunning()) return;
    // Reached only when no long run was there to stop, so after stopping a search "X" has to be
    // pressed again to close the screen.
    CloseWorkScreen(this);
}
