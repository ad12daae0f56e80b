#pragma once
// What a user typed, checked before it goes out: a number as typed or refused (never sent as 0,
// cut, or with another sign), and a text that cannot cut or shift the tagged record it is
// stored in. What is put on the boxes themselves (validators, the watch of edits) is
// typed_boxes.h's.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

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

// Digits 0-9 only (an empty text too).
bool AllDigits(const QString& text);

// What the reader of one reply cuts its records by, declared beside that reader from the names
// it reads with: a text stored in those records may hold none of it, and holds anything else
// as typed ("◈" in an SMS, "<level>" in a coupon name).
struct ReplyMarks {
    QStringList tags;        // the records' tags: "x[" and "]x" cut or shift the values
    QStringList lists;       // the marks it splits by: "<x>" and "</x>"; "x#" stands for "<x1>", "</x12>" ...
    bool separator = false;  // it splits at "◈" (or writes "◇" for it)
};
// The marks of a text that more than one reader reads back.
ReplyMarks operator+(ReplyMarks a, const ReplyMarks& b);

// The mark of `marks` in `text` to name, if any: the tag mark that stands first in it, else a
// list mark, else the separator.
std::optional<QString> RecordMarkIn(const QString& text, const ReplyMarks& marks);
// The message for such a text: the mark, and which signs to leave out.
QString RecordMarkRefusal(const QString& what, const QString& mark);
// The refusal of the first text (what the box is called, its text) that holds one of the marks;
// empty when none does.
QString RecordMarkRefusalOf(const QList<QPair<QString, QString>>& texts, const ReplyMarks& marks);

// The particle after a word: `afterConsonant` ("이", "은", "을") when its last syllable ends in
// a consonant as read aloud, `afterVowel` ("가", "는", "를") otherwise. A digit or a Latin
// letter is taken by its Korean reading ("3" 삼, "A" 에이); blanks and closing signs after the
// word are skipped; a word ending in no such sign gets both ("이(가)").
QString Particle(const QString& word, const QString& afterConsonant, const QString& afterVowel);

// Whether a text the service sent decoded cleanly: no U+FFFD (bytes that were no UTF-8) and no
// control character (a NUL ...) but tab, CR and LF, which are text the readers keep.
bool DecodedCleanly(const QString& text);

// The texts a dialog read from the service and writes back with a save: a text that did not
// decode is never sent back as it came. The dialog remembers whether each box's text came
// cleanly and watches the box; a save then asks for the refusal, which names the first box that
// came so and that the user has not edited since (whatever it shows now, even nothing), or that
// still holds unreadable signs. A box the user edited holds the user's text: typed anew (or
// another grade picked), it goes. Only the user's edit counts, never what the box shows.
class ReadBackTexts {
public:
    ReadBackTexts();
    void Clear();
    // Box `what` came with `asRead` (of several boxes of one name, any that came undecoded
    // marks them all). Reading a box again takes back the user's edit of it.
    void Read(const QString& what, const QString& asRead);
    // Each box (what, its text as read) came so.
    void Read(const QList<QPair<QString, QString>>& asRead);
    // What marks `what` as the user's text, for the watch a screen puts on `box` (WatchBox,
    // typed_boxes.h); empty when `box` is watched for `what` already (a dialog may watch its
    // boxes at every read). It may outlive the texts.
    std::function<void()> EditMarker(const void* box, const QString& what);
    // The user edited `what` where the dialog sees it itself (in a window of its own).
    void Edited(const QString& what);
    // The refusal for the first of the boxes (what, its text now) that came undecoded and still
    // holds what came; empty when none does. A box not read (or read cleanly) is never refused.
    QString Refusal(const QList<QPair<QString, QString>>& now) const;
    // The message: which box came unreadable, and that it is to be typed anew.
    static QString UndecodedRefusal(const QString& what);

private:
    struct Box {
        QString what;
        bool clean = true;
    };
    QList<Box> m_boxes;
    // The names the user edited, and the boxes watched; shared with the watching connections.
    struct Edits {
        QStringList edited;
        QList<QPair<const void*, QString>> watched;
        void Edited(const QString& what);
    };
    std::shared_ptr<Edits> m_edits;
};
