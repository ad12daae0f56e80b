/*
 * Supplies pieces the member forms share: the text the service expects for channel marks and
 * memos, the handling of replies that give no usable answer, and the placing of dialogs and
 * captioned rows. MemoToServer and MemoFromServer are counterparts around one line-break marker,
 * so a change to the marker concerns both.
 */
#include "members/register_common.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <cmath>

#include "foundation/change_outcome.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "foundation/outcome_teller.h"
#include "foundation/screen_base.h"
#include "foundation/main_window_link.h"

namespace member_forms {

QString SnsText(bool insta, bool facebook, bool blog, bool other) {
    const auto piece = [](const char* tag, bool on) {
        const QString t = QString::fromLatin1(tag);
        return QLatin1Char(' ') + t + QLatin1Char('[') + YN(on) + QLatin1Char(']') + t;
    };
    return piece("snsi", insta) + piece("snsf", facebook) + piece("snsb", blog) + piece("snse", other);
}

QString MemoToServer(const QString& memo) {
    // Whole CR LF pairs become the marker: a CR left in front of it would come back as an
    // extra line break at every load and save.
    return ToLineBreakMarker(memo, true);
}

QString MemoFromServer(const QString& memo) {
    // The text box keeps LF line breaks.
    QString s = memo;
    // The marker with a CR before it goes first; replacing the bare marker first would leave that
    // CR in the text.
    s.replace(QStringLiteral("\r!줄바꿈!"), QStringLiteral("\n"));
    s.replace(QStringLiteral("!줄바꿈!"), QStringLiteral("\n"));
    return s;
}

// True tells the caller to stop: an unknown outcome has been shown to the user and flagged, and
// another failed reply has gone to failed(). `unknown` is not reset here, so the caller must start
// it at false.
bool SaidNoAnswer(const HttpReply& reply, const QString& word, const QStringList& verdicts, const QString& whereToLook,
                  const std::function<void()>& failed, QWidget* parent, bool& unknown) {
    const ChangeOutcome outcome = OutcomeOf(reply, word, verdicts);
    if (reply.ok() && outcome != ChangeOutcome::Unknown) return false;
    if (outcome == ChangeOutcome::Unknown) {
        unknown = true;
        TellOutcome(parent, outcome, {.whereToLook = whereToLook}, reply);
    } else {
        failed();
    }
    return true;
}

void PlaceOnMain(QWidget* dialog, int w, int h, int below, bool alignLeft) {
    dialog->setFixedSize(w, h);
    QRect area;
    if (const QWidget* main = MainWindowWidget(); main && main->isVisible()) area = main->frameGeometry();
    // The primary screen stands in when the main window is missing or hidden. With neither, the
    // dialog gets its size but is not moved.
    if (area.isNull() && QGuiApplication::primaryScreen()) area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.isNull()) return;
    const int left = alignLeft ? area.left() : area.left() + (area.width() - w) / 2;
    // For a 1000 by 800 area at (100, 50), a 485 by 710 dialog with below = 10 goes to x = 100 +
    // 257 and y = 50 + 45 + 10.
    dialog->move(left, area.top() + (area.height() - h) / 2 + below);
}

QFrame* FieldRow(QWidget* parent, int x, int y, int w, int h, const QString& caption) {
    auto* row = new QFrame(parent);
    row->setGeometry(x, y, w, h);
    row->setFrameShape(QFrame::NoFrame);
    // The caption box ends at x = 98, so a captioned row's controls start to the right of that; a
    // row without a caption has its full width free.
    if (!caption.isEmpty()) {
        auto* box = new QLabel(caption, row);
        box->setGeometry(6, 6, 92, 29);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(ScreenFont(11.25));
        QPalette pal = box->palette();
        pal.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
        box->setPalette(pal);
    }
    return row;
}

}  // namespace member_forms
