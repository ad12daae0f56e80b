/*
 * Judges the reply to a change request, telling the user when no verdict came, and places the
 * registration dialogs and builds their field rows. The functions keep no state of their own; an
 * unknown outcome goes back through the caller's flag.
 */
#include "members/ui/register_common.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <cmath>

#include "foundation/change_outcome.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/screen_base.h"
#include "foundation/ui/main_window_link.h"
#include "platform/ui/text_label.h"

namespace member_forms {

bool SaidNoAnswer(const HttpReply& reply, const CallSigns& call, const QString& whereToLook, const std::function<void()>& failed,
                  QWidget* parent, bool& unknown) {
    const ChangeOutcome outcome = OutcomeOf(reply, call);
    // A refusal in an ok reply also returns false, so the caller words it; a refusal in a reply
    // that is not ok goes on to failed().
    if (reply.ok() && outcome != ChangeOutcome::Unknown) return false;
    if (outcome == ChangeOutcome::Unknown) {
        // Set here but never cleared, so an unknown outcome from an earlier call stays marked.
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
    // A hidden main window counts as none. With no screen either, the dialog keeps its fixed size
    // and is not moved.
    if (area.isNull() && QGuiApplication::primaryScreen()) area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.isNull()) return;
    // For a main window at left 100 and 1024 wide, a 680 wide dialog lands at 100 + 344 / 2 = 272.
    const int left = alignLeft ? area.left() : area.left() + (area.width() - w) / 2;
    dialog->move(left, area.top() + (area.height() - h) / 2 + below);
}

QFrame* FieldRow(QWidget* parent, int x, int y, int w, int h, const QString& caption) {
    auto* row = new QFrame(parent);
    row->setGeometry(x, y, w, h);
    row->setFrameShape(QFrame::NoFrame);
    if (!caption.isEmpty()) {
        auto* box = new TextLabel(caption, row);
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
