/*
 * Turns the service's tagged replies into the menu and category tables and converts option groups
 * between their wire and internal forms. A dish record is split by its tags, cleaned of separator
 * characters, decoded, and only then are its option groups joined with gSep2. The same tag lists
 * also feed the marks by which a typed name is refused, so a reader and its refusals change
 * together. The remaining functions are small rules on prices, printer texts and file numbers.
 * Apart from constant lists built on first use, nothing is kept between calls.
 */
#include "menu/menu_rules.h"

#include <cmath>

#include "foundation/app_globals.h"
#include "foundation/lib_encode.h"
#include "foundation/lib_error.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_reply.h"

namespace {
// The module named in the errors it raises.
const QString kModule = QStringLiteral("lib_MenuAdd");
// Both the dish list and the category list are cut into records by this mark.
const QString kRecord = QStringLiteral("menubrr");
const QString kNoCategory = QStringLiteral("분류없음");

// The text between the first `open` and the next `close` after it (to the end when there is
// no close); empty when `open` is missing.
QString Between(QStringView text, QStringView open, QStringView close) {
    // The closing mark is searched only after the opening one, so a stray close in front of it
    // does no harm.
    const qsizetype a = text.indexOf(open);
    if (a < 0) return {};
    const qsizetype from = a + open.size();
    const qsizetype b = text.indexOf(close, from);
    return (b < 0 ? text.mid(from) : text.mid(from, b - from)).toString();
}
}  // namespace

// ---- menu table --------------------------------------------------------------------------------

const QStringList& MenuColumnTags() {
    // A tag's position is its MenuCol value, so a tag inserted in the middle shifts the columns
    // behind it. soldoutYN, SOregdate1 and SOregdate2 stand twice on purpose of position: columns
    // 16 to 18 receive the same values as 21, 26 and 29.
    static const QStringList tags = {"num",
                                     "title",
                                     "price",
                                     "category",
                                     "type",
                                     "menumin",
                                     "discountt",
                                     "saving",
                                     "round",
                                     "add1",
                                     "add2",
                                     "add3",
                                     "add4",
                                     "add5",
                                     "maxYN",
                                     "maxCount",
                                     "soldoutYN",
                                     "SOregdate1",
                                     "SOregdate2",
                                     "infotext1",
                                     "infotext2",
                                     "soldoutYN",
                                     "soldoutTO",
                                     "soldoutZZim",
                                     "soldoutWait",
                                     "soldoutDelivery",
                                     "SOregdate1",
                                     "SOregdate1num",
                                     "SOregdate1num2",
                                     "SOregdate2",
                                     "SOregdate2num",
                                     "SOregdate2num2",
                                     "printtext",
                                     "hallcheck",
                                     "TOMenuYN",
                                     "ZZimMenuYN",
                                     "WaitMenuYN",
                                     "DeliveryMenuYN",
                                     "taxcheck",
                                     "poscategorynumber",
                                     "positemnumber",
                                     "QRMenuYN",
                                     "soldoutQR"};
    return tags;
}

const ReplyMarks& MenuListMarks() {
    static const ReplyMarks marks{MenuColumnTags(), {kRecord}, true};
    return marks;
}

MenuTable ReadMenuTable(const QString& reply) {
    // One reader for the list: its many tags are indexed once, not again for every dish.
    QVector<QStringList> rows = ReadTaggedRecords(reply, kRecord, MenuColumnTags());
    // Sized for the full number of records at once; kept rows are packed to the front by next. Of
    // three records whose middle one has no category, rows 0 and 1 are filled and row 2 ends up
    // with 43 empty texts.
    MenuTable table(rows.size(), QStringList());
    qsizetype next = 0;
    for (QStringList& row : rows) {
        // Must run before the option groups are converted: afterwards it would also replace the
        // separators that OptionGroupToInternal puts between the parts.
        for (QString& v : row) v = SafeSep(v);
        // The category has to be decoded before it is compared with kNoCategory below, and it is
        // the decoded name the table keeps.
        for (int c : {int(mcTitle), int(mcCategory), int(mcInfoText1), int(mcInfoText2)}) row[c] = MvkDecodeAA(row[c]);
        row[mcPrintText] = NormalisePrintText(row[mcPrintText]);
        if (row[mcCategory] == kNoCategory) continue;
        for (int g = mcAdd1; g <= mcAdd5; ++g) row[g] = OptionGroupToInternal(row[g]);
        table[next++] = std::move(row);
    }
    // Rows left by skipped records hold empty texts.
    for (qsizetype i = next; i < table.size(); ++i) table[i] = QStringList(QList<QString>(kMenuColumns));
    return table;
}

// ---- option groups -----------------------------------------------------------------------------

QString OptionGroupToInternal(const QString& w) {
    const QString& sep = gSep2;
    // Any text that is not blank counts as yes; a missing or blank yn means the dish has no such
    // group.
    if (TrimBlanks(Between(w, u"<yn>", u"</yn>")).isEmpty()) return {};
    const QString mark = TrimBlanks(Between(w, u"<nooption>", u"</nooption>"));
    const QString title = TrimBlanks(Between(w, u"<field>", u"</field>"));
    const QString min = TrimBlanks(Between(w, u"<mincount>", u"</mincount>"));
    const qsizetype first = w.indexOf(QStringLiteral("<subtitle>"));
    if (first < 0) return {};
    // The cut stops in front of the last closing price mark. The last option therefore has no
    // close of its own, and Between reads its price to the end of the text.
    const qsizetype last = w.lastIndexOf(QStringLiteral("</subprice>"));
    if (last < first) return {};
    const QStringList pieces = w.mid(first, last - first).split(QStringLiteral("<subtitle>"));
    QStringList rows;
    // Piece 0 is the empty text before the first subtitle mark, so options start at 1.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString& piece = pieces.at(i);
        const qsizetype end = piece.indexOf(QStringLiteral("</subtitle>"));
        rows << MvkDecodeAA(end < 0 ? piece : piece.left(end));
        // A row without a price has none: never the price of the row before.
        rows << Between(piece, u"<subprice>", u"</subprice>");
    }
    const QString joined = rows.join(sep);
    if (joined.isEmpty()) return {};
    // Mark A, title Size, minimum 1 and the options S at 0 and L at 500 give A◈Size◈1◈S◈0◈L◈500.
    // OptionGroupToWire relies on this order.
    return mark + sep + title + sep + min + sep + joined;
}

QString OptionGroupToWire(const QString& internal, int group) {
    const QString open = QStringLiteral("<menuadd%1>").arg(group);
    const QString close = QStringLiteral("</menuadd%1>").arg(group);
    if (internal.isEmpty()) return open + QStringLiteral("없어") + close;
    const QStringList p = internal.split(gSep2);
    // Mark, title and minimum are required, though each may be empty. Exactly three parts pass and
    // give a group without options.
    if (p.size() < 3) Raise(9, kModule, QStringLiteral("Subscript out of range"));
    QString w = open + QStringLiteral("<yn>Y</yn><nooption>") + p[0] + QStringLiteral("</nooption><field>") + p[1] +
                QStringLiteral("</field><mincount>") + p[2] + QStringLiteral("</mincount>");
    // Names stand at 3, 5, 7 and so on, each followed by its price. Seven parts give two options;
    // with six, the name at 5 has no price and the call raises instead of sending half an option.
    for (qsizetype i = 3; i < p.size(); i += 2) {
        if (i + 1 >= p.size()) Raise(9, kModule, QStringLiteral("Subscript out of range"));
        w += QStringLiteral("<subtitle>") + TrimBlanks(p[i]) + QStringLiteral("</subtitle><subprice>") + TrimBlanks(p[i + 1]) +
             QStringLiteral("</subprice>");
    }
    return w + close;
}

const ReplyMarks& OptionGroupMarks() {
    // The dish list's marks are included because a group travels inside a dish record, where those
    // marks would cut its texts as well.
    static const ReplyMarks marks = MenuListMarks() +
                                    ReplyMarks{{},
                                               {QStringLiteral("menuadd#"), QStringLiteral("yn"), QStringLiteral("nooption"),
                                                QStringLiteral("field"), QStringLiteral("mincount"), QStringLiteral("subtitle"),
                                                QStringLiteral("subprice"), QStringLiteral("subnum")},
                                               true};
    return marks;
}

QString NormalisePrintText(const QString& printText) {
    // Two semicolons always split into three parts. "a;b;c" stays as it is, while "a;b" becomes
    // ";;" and loses both of its texts.
    return printText.count(QLatin1Char(';')) == 2 ? printText : QStringLiteral(";;");
}

// ---- category table ----------------------------------------------------------------------------

CategoryTable ReadCategoryTable(const QString& reply) {
    // Unlike the dish table, a record without a category leaves no empty row behind, so the row
    // count is the number of usable categories.
    CategoryTable table;
    const QStringList records = SplitTaggedRecords(reply, kRecord);
    table.reserve(records.size());
    const QStringList tags = {QStringLiteral("num"), QStringLiteral("category"), QStringLiteral("discount"),
                              QStringLiteral("saving"), QStringLiteral("foldYN")};
    for (const QString& rec : records) {
        const QStringView view(rec);
        const QStringList v = ReadTagValues(view, tags);
        // Compared as received, before decoding, unlike the check in ReadMenuTable.
        if (v[1] == kNoCategory) continue;
        // " YN" with its blank keeps it apart from "foldYN[".
        const QString yn = Between(view, u" YN[", u"]YN");
        // The fold mark is the reverse of the received flag: "Y" means folded and gives an empty
        // mark, while any other value, a missing one included, gives "O".
        table.append({v[0], MvkDecodeAA(v[1]), v[2], v[3], yn, v[4] == QStringLiteral("Y") ? QString() : QStringLiteral("O")});
    }
    return table;
}

QString CategoryNameRefusal(const QString& name) {
    // The name is read back from the category list and from every dish's record.
    // "◈" too: the menu reader writes it "◇", and the dishes would no longer name their category.
    const ReplyMarks categories{{QStringLiteral("num"), QStringLiteral("category"), QStringLiteral("discount"),
                                 QStringLiteral("saving"), QStringLiteral("foldYN"), QStringLiteral("YN")},
                                {kRecord}};
    // Checked against both sets of marks, because a name that survives the category list could
    // still be cut in a dish's record.
    return RecordMarkRefusalOf({{QStringLiteral("분류명"), name}}, categories + MenuListMarks());
}

// ---- shared rules ------------------------------------------------------------------------------

QString FormatMenuPrice(const QString& text) {
    if (text.isEmpty() || !IsNumericOrEmpty(text)) return text;
    // Halves round away from zero, so "1,234.5" becomes 1235 and shows as "1,235". A number for
    // which ExactWhole gives no value is shown as typed.
    const std::optional<qint64> whole = ExactWhole(std::round(NullToDouble(text)));
    return whole ? FormatThousands(*whole) : text;
}

bool IsMenuFileNumber(const QString& number) {
    if (number.isEmpty()) return false;
    // Compared with the ASCII digits rather than by QChar::isDigit, which also accepts digits of
    // other scripts. Signs, dots and path separators fail too.
    for (const QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

CallSigns MenuPictureDeleteSigns() { return {.verbs = {QStringLiteral("삭제")}}; }
