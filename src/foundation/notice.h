#pragma once
// What the floors below the screens tell the clerk, without a widget of their own: the kinds of
// message box, the one hook every box of the program answers to (tests set it), and the notice
// through which the day log and the local database tell a failure. They raise no box
// themselves: the gui installs the shower of notices when it starts (screen_base.cpp, the road
// of every box, ShowMsgBox).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Title: the program's default title ProgramTitle() = "Qenta".
QString ProgramTitle();

enum class MsgBoxKind { YesNo, Ok, OkError, OkInfo, OkWarning };
struct MsgBoxCall {
    MsgBoxKind kind;
    QString text;
    QString title;
};
// A process-wide hook; when set, boxes are not shown and the hook's answer is used
// (true = Yes / OK). Tests set it; nullptr restores real boxes.
using MsgBoxHook = std::function<bool(const MsgBoxCall&)>;
void SetMsgBoxHook(MsgBoxHook hook);
MsgBoxHook CurrentMsgBoxHook();

// For tests: answers boxes while alive and records every text shown (answers are taken in
// order, then `fallback`).
class ScopedMsgBoxAnswers {
public:
    explicit ScopedMsgBoxAnswers(bool fallback = true, QList<bool> answers = {});
    ~ScopedMsgBoxAnswers();
    QStringList shown;
    QList<MsgBoxCall> calls;
    QList<bool> answers;
    bool fallback;

private:
    MsgBoxHook m_previous;
};

// ---- Notices -----------------------------------------------------------------------------
// An OK box of `kind` titled `title` (ProgramTitle() when empty), on the road of every box, so
// the box hook answers it. With no screen to show it on (no shower installed, QENTA_NO_MODAL set,
// a notice of another thread) and no hook, it goes to stderr. While notices are held (below) it
// waits its turn.
void TellNotice(MsgBoxKind kind, const QString& text, const QString& title = QString());
// The gui's shower: shows the notice as a box and gives true, or false when there is no screen
// to show it on (the notice then goes to stderr).
using NoticeShower = std::function<bool(const MsgBoxCall&)>;
void SetNoticeShower(NoticeShower shower);

// While one lives on this thread, notices wait and are told in order when the outermost ends: a
// holder of what other programs wait on (a journal write transaction) never stands behind a box.
class NoticesHeld {
public:
    NoticesHeld();
    ~NoticesHeld();
    NoticesHeld(const NoticesHeld&) = delete;
    NoticesHeld& operator=(const NoticesHeld&) = delete;
};
