/*
 * Restricts what can enter an input box and reports the user's edits to ReadBackTexts. Validators
 * judge the whole text, the event filter judges only what an input method commits, and WatchBox
 * listens to signals that the program's own changes do not raise. The validators and filters are
 * children of their box and go with it.
 */
#include "foundation/ui/typed_boxes.h"

#include <QComboBox>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextDocument>
#include <QTextEdit>

void AllowDigitsOnly(QLineEdit* box, bool negative, bool thousands) {
    if (!box) return;
    const QString digits = thousands ? QStringLiteral("[0-9,]*") : QStringLiteral("[0-9]*");
    // The pattern limits characters, not meaning: empty text, a lone "-" and "1,,2" pass, so
    // whoever reads the number must cope with them.
    const QRegularExpression re(negative ? QStringLiteral("-?") + digits : digits);
    // The validator judges the text whatever brought it: a key, a paste or an input method.
    box->setValidator(new QRegularExpressionValidator(re, box));
}

void AllowDecimalOnly(QLineEdit* box) {
    if (!box) return;
    // "12.", ".5" and a lone "." pass; a second point, as in "1.2.", is refused.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), box));
}

namespace {
class InputMethodTextFilter : public QObject {
public:
    InputMethodTextFilter(QWidget* box, std::function<bool(const QString&)> takes) : QObject(box), m_takes(std::move(takes)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::InputMethod) return false;
        auto* im = static_cast<QInputMethodEvent*>(e);
        // A commit is judged whole, so one refused character drops all of it. Events that only
        // update the composition have an empty commit and are not judged.
        if (!im->commitString().isEmpty() && !m_takes(im->commitString())) im->setCommitString(QString());
        // False lets the event go on to the box even when its commit was emptied, so the
        // composition display is still updated.
        return false;
    }

private:
    std::function<bool(const QString&)> m_takes;
};
}  // namespace

void FilterInputMethodText(QWidget* box, std::function<bool(const QString& commit)> takes) {
    // Without a rule no filter is installed, since calling an empty std::function throws.
    if (box && takes) new InputMethodTextFilter(box, std::move(takes));
}

void WatchBox(ReadBackTexts& texts, QWidget* box, const QString& what) {
    const std::function<void()> edited = texts.EditMarker(box, what);
    if (!edited) return;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        QObject::connect(line, &QLineEdit::textEdited, line, edited);
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        // activated comes only from a user's pick, not from setCurrentIndex.
        QObject::connect(combo, &QComboBox::activated, combo, edited);
        // Only an editable combo has a line edit, so make it editable before watching it.
        if (combo->lineEdit()) QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, edited);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        // The program's setPlainText adds nothing to the undo stack; every edit of the user does.
        QObject::connect(plain->document(), &QTextDocument::undoCommandAdded, plain, edited);
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        // The watch is on the document the box has now; one set later would go unwatched.
        QObject::connect(rich->document(), &QTextDocument::undoCommandAdded, rich, edited);
    }
}
