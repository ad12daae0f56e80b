#pragma once
// The frame the member-ledger and messaging dialogs share: each dialog is a borderless modal
// window that stands over the main window (centred, a few pixels lower), dresses itself from
// the skin (background, wait picture, command faces, its grid), closes with its close label
// and turns Enter into a move to the next field. A dialog names its row of the frame table;
// its own constructor adds its controls and then calls Form_Load():
//
//   frmMvk포인트증정::frmMvk포인트증정() : MemberDialogFrame("frmMvk포인트증정") {
//       AddFrameCmd(0, QStringLiteral("포인트 증정"), 40, 160, 310, 68, 20.25);
//       pht = AddHiddenLabel("pht", 624, 160);
//       Form_Load();
//   }
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include "foundation/change_outcome.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/screen_base.h"

class QFrame;

// Where a dialog's skin routine hands the error line of a failure: the day log, or the error
// report of one of the two helper instances.
enum class SkinReport { DayLog, Utility, Utility2 };

// How the request line of a change goes to the day log: URL and body joined without "?" in the
// log without suffix (the point ledger's changes), or PostLogged's lines in "_WinHttp".
enum class ChangeLog { Joined, WinHttp };

// One dialog's row of the frame table.
struct DialogFrameRow {
    QString name;  // the window's name ("frmMvk보유포인트")
    int width = 0, height = 0;
    int below = 0;       // pixels lower than centred on the main window
    QString background;  // skin picture
    int face = 1;        // ImgBtn3 face of the dialog's commands (0: none)
    SkinReport skinReport = SkinReport::DayLog;
    int terminateX = -1;  // left edge of the close label; -1: width - 60
};

// The ten rows, and the row of one dialog (an empty row for a name that is not there).
const QList<DialogFrameRow>& DialogFrameTable();
DialogFrameRow DialogFrame(const QString& name);

// Top left corner of a w x h dialog centred on the main window's rectangle, `below` pixels
// lower.
QPoint DialogPlace(const QRect& main, int w, int h, int below);

class MemberDialogFrame : public ScreenBase {
public:
    explicit MemberDialogFrame(const char* name, QWidget* parent = nullptr);

    // The member dialogs' hidden label with the member number their opener hands over
    // (nullptr in the dialogs that take no member).
    QLabel* pht = nullptr;
    // The skin routine: background (only when its file exists), wait picture, command faces,
    // then the dialog's grid (SetUpGrids). False after a trapped failure, whose line goes where
    // the frame row says.
    bool Func_ReadSkin();

protected:
    // A command panel with the row's face; captionPt the caption's size.
    CmdPanel* AddFrameCmd(int i, const QString& caption, int x, int y, int w, int h, double captionPt = 11.25);
    // A label kept outside the visible area, holding what an opener hands over (pht, numt ...).
    QLabel* AddHiddenLabel(const char* objectName, int x = -200, int y = -200);
    // A framed strip at x, y (w x h) with a caption box of boxW x boxH at 6, 5 inside it; the
    // row's own controls lie over it at their places in the dialog.
    QFrame* AddCaptionRow(int x, int y, int w, int h, const QString& caption, int boxW = 92, int boxH = 37);
    // Under the wait picture, one exchange of a change (its request line as `log` says), judged
    // by the endpoint's word (OutcomeOf; empty where the endpoint names none) and told with the
    // dialog's texts once the wait picture is gone.
    ChangeOutcome PostChange(const QString& proc, const QString& path, const RequestBody& body, ChangeLog log,
                             const QString& word, const ChangeTexts& texts);
    // A new record's exchange (a sale, a gift) with PostLogged's lines, whose endpoint names no
    // word: PostChange, then true when the dialog closes: done, or sent without an answer (the
    // opener then reads the member again), so the same record is never offered again.
    bool PostNewRecord(const QString& proc, const QString& path, const RequestBody& body, const ChangeTexts& texts);
    // The dialog's member or list could not be read: each of its commands would change data
    // from it (a sale, a gift, a correction, a state change), so all are kept off while `off`,
    // a press saying `why`; the dialog can only be closed. On again once a read succeeded.
    void KeepCommandsOff(bool off, const QString& why = QString());
    // The load: placement on the main window, rounded corners, Func_ReadSkin. A dialog calls it
    // at the end of its constructor, when its controls exist.
    void Form_Load();
    // The title in the dialog's band at 13, 11 (410 x 36), bold, at the given size.
    QLabel* AddTitle(double points);
    // The grid part of the skin routine (grid dialogs).
    virtual void SetUpGrids() {}

private:
    DialogFrameRow m_row;
};

// The grid of the member-ledger lists: rows 30 px (header 25), text 10 pt (8 pt in the row
// numbers), column 1 hidden, the ledger colour scheme. The dialog adds columns, texts, widths
// and cell kinds.
GridLayout MemberLedgerGrid();

// One exchange whose request line joins URL and body directly (no "?") and goes to the day
// log without suffix; the reply line goes to "_WinHttp" as usual.
HttpReply PostJoinedLogged(const QString& proc, const QString& path, const RequestBody& body);

// The message when a list could not be read at all.
inline QString NoServerText() { return QStringLiteral("서버에 연결할 수 없습니다!"); }
// What a press says while what the dialog acts on could not be read ("회원 정보를").
inline QString NotReadText(const QString& what) {
    return what + QStringLiteral(" 읽지 못했습니다!\r\n창을 닫고 다시 열어주세요.");
}
