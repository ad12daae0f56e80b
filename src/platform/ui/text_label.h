#pragma once
// A label as the original platform's: its caption is text, never markup. Qt's QLabel guesses
// rich text from a '<' and would then follow an <img> to a file (a name such as
// "Z<img src=file:///dev/zero>" reads /dev/zero into memory); every label of the program is made
// as a TextLabel. A label that shows the program's own markup says so where it is made
// (setTextFormat(Qt::RichText)).
#include <QLabel>

class TextLabel : public QLabel {
public:
    explicit TextLabel(QWidget* parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }
    explicit TextLabel(const QString& text, QWidget* parent = nullptr) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setText(text);
    }
};
