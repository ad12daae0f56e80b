#pragma once
// What a user typed, checked before it goes out: a number as typed or refused (never sent as 0,
// cut, or with another sign), and a text that cannot cut or shift the tagged record it is
// stored in.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;

struct NumberRule {
    QString what;    // the box's name in the messages ("충전금액")
    qint64 min = 0;  // negatives only where min < 0
    qint64 max = 2147483647;
    bool emptyAllowed = false;
    qint64 emptyValue = 0;   // what an empty box means where that is allowed
    bool thousands = false;  // "12,000" (the keypad's commas) is read as 12000
};

struct TypedNumber {
    std::optional<qint64> value;  // set when the text is a number the rule takes
    QString refusal;              // the Korean message otherwise
    bool ok() const { return value.has_value(); }
};

// The number in `text` (blanks around it ignored), or the reason it is refused: letters or any
// other sign ("45OO", "abc", "-500" where no negative is meant), beyond the rule's range, or
// empty where an empty box is not allowed.
TypedNumber ReadTypedNumber(const QString& text, const NumberRule& rule);

// A digits-only box: every way in (keys, paste, an input method's text) can put nothing but
// digits there (and the minus sign when `negative`, commas when `thousands`).
void AllowDigitsOnly(QLineEdit* box, bool negative = false, bool thousands = false);
// The same for a rate box: digits with at most one decimal point.
void AllowDecimalOnly(QLineEdit* box);

// A text stored inside a tagged record (tag[value]tag) must not hold any mark a reader cuts by:
// "x[" or "]x" for a tag x of that record, the list and option marks ("<menubrrs>",
// "</menubrr>", "<menuadd1>", "<subtitle>", ...) or the separator "◈"; read back, the record
// would be cut or its values shifted. The first such mark in `text`, if any.
std::optional<QString> RecordMarkIn(const QString& text, const QStringList& recordTags);
// The message for such a text: the mark, and which signs to leave out.
QString RecordMarkRefusal(const QString& what, const QString& mark);
// The refusal of the first text (what the box is called, its text) that holds a mark of a tag of
// the record it is stored in; empty when none does.
QString RecordMarkRefusalOf(const QList<QPair<QString, QString>>& texts, const QStringList& recordTags);
