/*
 * Builds the shared window of the member dialogs from one row of a fixed table, which gives size,
 * offset, background, button face and where skin errors go. The base constructor fixes the size
 * and the close label; the derived one adds its controls and then calls Form_Load, which places
 * the window, rounds it, reads the skin and sets up the grids. Changes go through PostChange,
 * which sends the request and then tells the user the outcome.
 */
#include "foundation/ui/member_dialog_frame.h"

#include "foundation/lib_log.h"
#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/window_effects.h"
#include "platform/utility_library.h"
#include "foundation/ui/main_window_link.h"
#include "platform/ui/text_label.h"

namespace {
DialogFrameRow Row(const char* name, int w, int h, int below, const char* background, int face,
                   SkinReport report = SkinReport::DayLog, int terminateX = -1) {
    return DialogFrameRow{QString::fromUtf8(name), w, h, below, QString::fromUtf8(background), face, report, terminateX};
}
}  // namespace

const QList<DialogFrameRow>& DialogFrameTable() {
    static const QList<DialogFrameRow> rows = {
        Row("frmMvk보유포인트", 800, 600, 20, "F0013.gif", 2, SkinReport::Utility),
        Row("frmMvk포인트수정", 390, 300, 20, "F0014.gif", 1, SkinReport::Utility2),
        Row("frmMvk포인트구매", 470, 620, 20, "F0005.gif", 1),
        Row("frmMvk포인트증정", 390, 280, 20, "F0006.gif", 1),
        Row("frmMvk보유쿠폰", 800, 600, 20, "F0008.gif", 0),
        Row("frmMvk쿠폰증정", 490, 280, 20, "F0007.gif", 1),
        Row("frmMvk사용내역", 800, 640, 20, "F0010.gif", 1),
        Row("frmMvk문자전송", 650, 550, 20, "F0011.gif", 1),
        Row("frm즉시문자", 920, 620, 10, "0414.gif", 2, SkinReport::DayLog, 855),
        Row("frmMvk문자내역", 850, 750, 0, "0416.gif", 2),
    };
    return rows;
}

// Matches the full name exactly. An unknown name gives a default row of 0 x 0 pixels, which the
// constructor would then fix as the window's size.
DialogFrameRow DialogFrame(const QString& name) {
    for (const DialogFrameRow& r : DialogFrameTable())
        if (r.name == name) return r;
    return {};
}

// For an 800 x 600 dialog, 20 lower, on a main window of 1920 x 1080 at 0, 0: left is (1920 - 800)
// / 2 = 560 and top is (1080 - 600) / 2 + 20 = 260.
QPoint DialogPlace(const QRect& main, int w, int h, int below) {
    return {main.left() + (main.width() - w) / 2, main.top() + (main.height() - h) / 2 + below};
}

MemberDialogFrame::MemberDialogFrame(const char* name, QWidget* parent)
    : ScreenBase(QString::fromUtf8(name), parent), m_row(DialogFrame(QString::fromUtf8(name))) {
    // Borderless and not in the task bar.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setFixedSize(m_row.width, m_row.height);
    // A bare spot over the background's close mark, in the dialogs' own label font.
    QLabel* close = AddTerminateLabel(m_row.terminateX >= 0 ? m_row.terminateX : m_row.width - 60, 0, 60, 55, QString());
    QFont f(QStringLiteral("여기어때 잘난체"));
    f.setPointSizeF(56.25);
    f.setBold(true);
    close->setFont(f);
    SetKeyPreview(true);
}

CmdPanel* MemberDialogFrame::AddFrameCmd(int i, const QString& caption, int x, int y, int w, int h, double captionPt) {
    CmdPanel* p = AddCmd(i, caption, x, y, w, h, m_row.face);
    p->setFont(ScreenFont(captionPt));
    return p;
}

QLabel* MemberDialogFrame::AddHiddenLabel(const char* objectName, int x, int y) {
    auto* l = new TextLabel(this);
    l->setObjectName(QString::fromUtf8(objectName));
    l->setGeometry(x, y, 65, 17);
    l->hide();
    return l;
}

QFrame* MemberDialogFrame::AddCaptionRow(int x, int y, int w, int h, const QString& caption, int boxW, int boxH) {
    QFrame* strip = AddFramePanel(x, y, w, h);
    // Puts the strip beneath its sibling controls, including ones made earlier, so that it does
    // not cover the row's fields.
    strip->lower();
    QFrame* box = AddFramePanel(6, 5, boxW, boxH, QColor(0xF1, 0xF3, 0xF7), QColor(0xD7, 0xDB, 0xE3), strip);
    AddLabel(caption, 0, 0, boxW, boxH, 11.25, QColor(0x50, 0x50, 0x50), Qt::AlignCenter, box);
    return strip;
}

ChangeOutcome MemberDialogFrame::PostChange(const QString& proc, const QString& path, const RequestBody& body, ChangeLog log,
                                            const QString& word, const ChangeTexts& texts) {
    const HttpReply reply = WithWait(
        [&] { return log == ChangeLog::Joined ? PostJoinedLogged(proc, path, body) : PostLogged(proc, path, body); });
    // Must come before TellOutcome, which would otherwise report while the wait picture is still
    // up.
    HideWait();
    return TellOutcome(this, OutcomeOf(reply, word), texts, reply);
}

bool MemberDialogFrame::PostNewRecord(const QString& proc, const QString& path, const RequestBody& body, const ChangeTexts& texts) {
    const ChangeOutcome outcome = PostChange(proc, path, body, ChangeLog::WinHttp, QString(), texts);
    return outcome == ChangeOutcome::Done || outcome == ChangeOutcome::Unknown;
}

void MemberDialogFrame::KeepCommandsOff(bool off, const QString& why) {
    for (int i : CmdIndexes()) KeepCommandOff(CMD(i), off, why);
}

// Has to be called from the derived constructor, not the base one: SetUpGrids is virtual, and
// during base construction the call would reach the empty version instead of the dialog's. The
// result of Func_ReadSkin is ignored, so a reported skin failure does not stop the load.
void MemberDialogFrame::Form_Load() {
    Trap(ScreenName(), QStringLiteral("Form_Load"), [&] {
        // The main window's place is read now, as the dialog loads.
        if (const QWidget* main = MainWindowWidget())
            move(DialogPlace(main->window()->geometry(), m_row.width, m_row.height, m_row.below));
        FormRound(this, 11);
        Func_ReadSkin();
        // Raised last so that grids set up by the skin routine do not cover the close spot.
        if (lblTerminate()) lblTerminate()->raise();
    });
}

bool MemberDialogFrame::Func_ReadSkin() {
    try {
        ReadSkinCommon(m_row.background);
        // Skipped when ReadSkinCommon raises, since both share one try block. Only RaisedError is
        // caught here; another kind of exception passes to the caller.
        SetUpGrids();
        return true;
    } catch (const RaisedError& e) {
        const QString line = FormatErrorLine(ScreenName(), QStringLiteral("Func_ReadSkin"), 0, int(e.number), e.description);
        switch (m_row.skinReport) {
        case SkinReport::Utility: gUtility().ReportError(line, 3, 2); break;
        case SkinReport::Utility2: gUtility2().ReportError(line, 3, 2); break;
        case SkinReport::DayLog: LogWriteLines(line); break;
        }
    }
    return false;
}

QLabel* MemberDialogFrame::AddTitle(double points) {
    QLabel* title = AddLabel(QString(), 13, 11, 410, 36, points, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    QFont f(QStringLiteral("여기어때 잘난체"));
    f.setPointSizeF(points);
    f.setBold(true);
    title->setFont(f);
    return title;
}

GridLayout MemberLedgerGrid() {
    GridLayout g;
    g.rowHeight = 30;
    g.headerHeight = 25;
    g.fontSize = 10;
    g.rowHeaderFontSize = 8;
    g.hidden = {1};
    g.scheme = GridScheme::Ledger4;
    return g;
}

HttpReply PostJoinedLogged(const QString& proc, const QString& path, const RequestBody& body) {
    const QString url = ServiceUrl(path);
    // Written before the exchange, so the line is there even when no answer comes. The log takes
    // body.masked(), while the request below sends body.text().
    LogWrite(proc + QStringLiteral("() ... ") + url + body.masked());
    const HttpReply r = GetWinHttpEx(url, body.text());
    LogRequestAfter(proc, r.text);
    return r;
}
