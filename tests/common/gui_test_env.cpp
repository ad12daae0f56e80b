/*
 * Sends widgets the events that a person's closing, dropping, typing, pasting and composing would
 * cause. Close and drop events are marked spontaneous, as if the window system had sent them. For
 * typing at set times, KeyTimes installs a clock that stands still until it is moved, and
 * TypeKeysAt moves it between keys; the former clock comes back when KeyTimes goes.
 */
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSpontaneKeyEvent>
#include <QTest>

#include "common/test_env.h"
#include "foundation/ui/service_wait.h"

// The test environment's part that works the screens as a person does.
namespace testenv {
bool CloseAsTheUserDoes(QWidget* w) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    // notify() is called directly because sendEvent() would clear the spontaneous mark first.
    QApplication::instance()->notify(w->window(), &e);
    return e.isAccepted();
}
void DropTextAsTheUserDoes(QWidget* box, const QString& text) {
    QMimeData data;
    data.setText(text);
    // Near the right edge, at half height: a box of 200 x 30 gets the drop at (197, 15).
    const QPoint at(box->width() - 3, box->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&enter);
    QApplication::instance()->notify(box, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&drop);
    QApplication::instance()->notify(box, &drop);
}
void PutText(QWidget* box, const QString& text, TextWay way) {
    switch (way) {
    case TextWay::Keys: QTest::keyClicks(box, text); break;
    case TextWay::Paste:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case TextWay::PasteFromMenu:
        QApplication::clipboard()->setText(text);
        // Calls paste() without any key event; a box that is no QLineEdit gets nothing, though the
        // clipboard has changed.
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->paste();
        break;
    case TextWay::InputMethod: SendInputMethod(box, text); break;
    }
}
void SendInputMethod(QWidget* box, const QString& commit, const QString& composing) {
    QInputMethodEvent e(composing, {});
    e.setCommitString(commit);
    QApplication::sendEvent(box, &e);
}
void TypeOver(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // With no character to replace the selection, Delete has to empty the box.
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            // The character travels as the event's text, so one without a key code, such as a
            // Hangul syllable, can be typed too.
            QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void TimeKeysAsAPersonTypes() {
    // Each reading is a second after the last (1000, 2000, 3000), however fast the keys come.
    SetKeyClock([t = qint64(0)]() mutable { return t += 1000; });
}

KeyTimes::KeyTimes() : m_now(std::make_shared<qint64>(1000000)) {
    // The clock shares ownership of the value, so at() changes what it returns next.
    m_before = SetKeyClock([now = m_now] { return *now; });
}
KeyTimes::~KeyTimes() { SetKeyClock(std::move(m_before)); }
void KeyTimes::at(qint64 ms) {
    *m_now = ms;
    // Told only after the new time is set, so that a reading made from here on gives it.
    KeyClockMoved();
}

void TypeKeysAt(KeyTimes& times, const QString& keys, int stepMs) {
    TypeKeysAt(times, keys, [stepMs](int) { return qint64(stepMs); });
}

void TypeKeysAt(KeyTimes& times, const QString& keys, const std::function<qint64(int)>& stepMs) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // The first key goes at the current time: from 1000000 with steps of 20, three keys come
        // at 1000000, 1000020 and 1000040.
        if (i > 0) times.at(times.now() + stepMs(int(i)));
        // Looked up anew for each key, since the key before may have moved the focus.
        QWidget* focus = QApplication::focusWidget();
        if (!focus) focus = QApplication::activeWindow();
        if (keys[i] == QLatin1Char('\n'))
            QTest::keyClick(focus, Qt::Key_Return);
        else if (keys[i] == QLatin1Char('\t'))
            QTest::keyClick(focus, Qt::Key_Tab);
        else
            QTest::keyClick(focus, keys[i].toLatin1());
    }
}
}  // namespace testenv
