#pragma once
// What the registration and member-edit dialogs share on their widgets; their shared rules are
// member_form_rules.h.
#include <QString>
#include <functional>

#include "foundation/change_outcome.h"
#include "members/member_form_rules.h"

struct HttpReply;
class QFrame;
class QLabel;
class QWidget;

namespace member_forms {
// For a change's exchange that brought no verdict of the service: says so and returns true. A
// 200 answer done or refused by the call's signs (its word, or one of its other verdicts, "실패"
// among them) is left to the caller, who reads its words (false). When the change may have been
// taken (no answer, a 3xx, a 5xx, an empty answer, an error page, a text that is no whole yes or
// no) it says what came (UnknownText) and `whereToLook`, and `unknown` is set; when it never
// reached the service or was not taken (4xx), `failed` says so.
bool SaidNoAnswer(const HttpReply& reply, const CallSigns& call, const QString& whereToLook, const std::function<void()>& failed,
                  QWidget* parent, bool& unknown);
// The dialog w x h centred on the main window (the screen when there is none),
// `below` pixels lower than centred; `left` true puts its left edge on the main window's.
void PlaceOnMain(QWidget* dialog, int w, int h, int below, bool alignLeft = false);
// A field row: a frame at x, y with its grey caption box at 6, 6 (92 x 29).
QFrame* FieldRow(QWidget* parent, int x, int y, int w, int h, const QString& caption);
}  // namespace member_forms
