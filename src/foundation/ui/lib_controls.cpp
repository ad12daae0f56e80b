/*
 * Reads the text a control shows and turns it into numbers or truth values, sizes combo box lists,
 * and plays keystrokes into the focused control. The value readers go through ControlText, so they
 * share its handling of null and unknown controls. Keystrokes take two steps: parseKeys turns the
 * whole notation into a list of strokes, then sendStroke delivers each as a press and a release.
 * SendKeysWsh decides whether that happens at once or from the event loop.
 */
#include "foundation/ui/lib_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>

#include "foundation/lib_log.h"
#include "foundation/ui/service_wait.h"

// Tries each control class in turn and returns at the first match. A cast also accepts subclasses,
// so check boxes and radio buttons are read through QAbstractButton; rich text comes back without
// its formatting.
QString ControlText(const QWidget* control) {
    if (!control) return QString();
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
    if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
    if (auto* t = qobject_cast<const QTextEdit*>(control)) return t->toPlainText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control)) return p->toPlainText();
    return QString();
}

// The QVariant wrapper selects the lib_misc.h conversion instead of this overload. A null control
// therefore converts like an empty string; the two functions below work alike.
double ToDoubleValue(const QWidget* control) { return ToDoubleValue(QVariant(ControlText(control))); }

qint32 ToLongValue(const QWidget* control) { return ToLongValue(QVariant(ControlText(control))); }

bool IsTrueValue(const QWidget* control) { return IsTrueValue(QVariant(ControlText(control))); }

// ---- Screen ------------------------------------------------------------------------------
void ComboDisplayNo2(QWidget* window, QComboBox* combo, int rows) {
    Q_UNUSED(window);
    if (!combo) {
        LogWrite(QStringLiteral("e)lib_combo_list->ComboDisplayNo2[0](91)Object variable not set"));
        return;
    }
    const QRect place = combo->geometry();
    // Clamped to at least one visible item: rows = 8 gives 10, while rows = -5 would give -3 and
    // becomes 1.
    combo->setMaxVisibleItems(qMax(1, rows + 2));
    // Some styles open the list as a menu around the current item and ignore the row count.
    if (combo->style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, combo))
        combo->setStyleSheet(combo->styleSheet() + QStringLiteral("QComboBox { combobox-popup: 0; }"));
    combo->setGeometry(place.x(), place.y(), place.width(), combo->height());
}

namespace {
struct KeyStroke {
    int key = 0;
    Qt::KeyboardModifiers mods;
    QString text;
};

// Looks the name up in upper case, so {tab} and {TAB} are the same key. Returns 0 for a name not
// in the table, which parseKeys takes as the signal to drop the stroke.
int namedKey(const QString& name) {
    static const QHash<QString, int> keys = {
        {QStringLiteral("TAB"), Qt::Key_Tab},        {QStringLiteral("ENTER"), Qt::Key_Return},
        {QStringLiteral("ESC"), Qt::Key_Escape},     {QStringLiteral("ESCAPE"), Qt::Key_Escape},
        {QStringLiteral("BS"), Qt::Key_Backspace},   {QStringLiteral("BACKSPACE"), Qt::Key_Backspace},
        {QStringLiteral("BKSP"), Qt::Key_Backspace}, {QStringLiteral("DEL"), Qt::Key_Delete},
        {QStringLiteral("DELETE"), Qt::Key_Delete},  {QStringLiteral("UP"), Qt::Key_Up},
        {QStringLiteral("DOWN"), Qt::Key_Down},      {QStringLiteral("LEFT"), Qt::Key_Left},
        {QStringLiteral("RIGHT"), Qt::Key_Right},    {QStringLiteral("HOME"), Qt::Key_Home},
        {QStringLiteral("END"), Qt::Key_End},        {QStringLiteral("PGUP"), Qt::Key_PageUp},
        {QStringLiteral("PGDN"), Qt::Key_PageDown},  {QStringLiteral("INSERT"), Qt::Key_Insert},
        {QStringLiteral("INS"), Qt::Key_Insert},     {QStringLiteral("F1"), Qt::Key_F1},
        {QStringLiteral("F2"), Qt::Key_F2},          {QStringLiteral("F3"), Qt::Key_F3},
        {QStringLiteral("F4"), Qt::Key_F4},          {QStringLiteral("F5"), Qt::Key_F5},
    };
    return keys.value(name.toUpper(), 0);
}

// Send-keys notation: "^" Ctrl, "+" Shift, "%" Alt for the next key; "{NAME}" a named key,
// "{x}" a literal character; "~" Enter.
QList<KeyStroke> parseKeys(const QString& keys) {
    QList<KeyStroke> out;
    Qt::KeyboardModifiers mods;
    for (int i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        if (c == QLatin1Char('^')) {
            mods |= Qt::ControlModifier;
            continue;
        }
        if (c == QLatin1Char('+')) {
            mods |= Qt::ShiftModifier;
            continue;
        }
        if (c == QLatin1Char('%')) {
            mods |= Qt::AltModifier;
            continue;
        }
        KeyStroke k;
        k.mods = mods;
        // Modifiers hold for one key only: "^ab" yields Ctrl+A, then a plain b. They are used up
        // even when the braces turn out to hold an unknown name.
        mods = {};
        if (c == QLatin1Char('{')) {
            // The search starts two places on so that the closing brace itself can be the literal:
            // in "{}}" with i = 0 it finds index 2 and the name is "}". Without a closing brace
            // the rest of the string is dropped, and strokes already parsed are kept.
            const int close = keys.indexOf(QLatin1Char('}'), i + 2);
            if (close < 0) break;
            const QString name = keys.mid(i + 1, close - i - 1);
            i = close;
            if (name.size() == 1) {
                k.text = name;
                k.key = name[0].toUpper().unicode();
            } else {
                k.key = namedKey(name);
                if (!k.key) continue;
                if (k.key == Qt::Key_Return) k.text = QStringLiteral("\r");
                if (k.key == Qt::Key_Tab) k.text = QStringLiteral("\t");
            }
        } else if (c == QLatin1Char('~')) {
            k.key = Qt::Key_Return;
            k.text = QStringLiteral("\r");
        } else {
            k.text = c;
            k.key = c.toUpper().unicode();
        }
        out << k;
    }
    return out;
}
}  // namespace

namespace {
void sendStroke(const KeyStroke& k) {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    const OwnKeys ours;
    QKeyEvent press(QEvent::KeyPress, k.key, k.mods, k.text);
    QApplication::sendEvent(target, &press);
    // The press may have moved the focus, as Tab does, so the focus is read again and the release
    // goes to the control that has it now.
    QWidget* now = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, k.key, k.mods, k.text);
    QApplication::sendEvent(now ? now : target, &release);
}
}  // namespace

void SendKeysWsh(const QString& keys, bool wait) {
    if (!qApp) return;
    const QList<KeyStroke> strokes = parseKeys(keys);
    if (wait) {
        for (const KeyStroke& k : strokes) sendStroke(k);
        DoEvents();
        return;
    }
    // Queued: the keys reach whatever control has the focus when the caller lets events run,
    // each one after the focus move of the one before.
    QMetaObject::invokeMethod(
        qApp,
        [strokes] {
            for (const KeyStroke& k : strokes) sendStroke(k);
        },
        Qt::QueuedConnection);
}
