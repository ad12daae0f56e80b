// Each stored text against the reader that reads it back: a text is refused exactly for the
// marks that reader cuts by, and anything else goes as typed and comes back unchanged.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "foundation/lib_reply.h"
#include "foundation/member_record.h"
#include "foundation/member_search.h"
#include "foundation/sms_history.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "grades/grade_rules.h"
#include "members/ui/frm_member_edit.h"
#include "menu/ui/frm_menu_options.h"
#include "menu/ui/lib_menu_add.h"
#include "menu/ui/menu_saving.h"
#include "messaging/sms_rules.h"
#include "notices/feedback_rules.h"
#include "policy/coupon_rules.h"

namespace {
// Builds "tag[value]tag " as the service sends a field; the tag is Latin text, while the value may
// be Korean.
QString T(const char* tag, const QString& v) {
    const QString t = QString::fromLatin1(tag);
    return t + QLatin1Char('[') + v + QLatin1Char(']') + t + QLatin1Char(' ');
}

// One dish record with the fields these tests read. Without an option group it still carries an
// empty "add1[]add1".
QString MenuRecord(const QString& num, const QString& title, const QString& category, const QString& add1 = QString()) {
    return QStringLiteral("<menubrr>") + T("num", num) + T("title", title) + T("category", category) + T("add1", add1) +
           QStringLiteral("</menubrr>");
}

// One kind of stored text with its check and its reader. The test requires the two to agree: a
// refused sample must not read back, and a sent one must.
struct StoredText {
    const char* name;
    // The refusal the box's check gives a text; empty when it goes out.
    std::function<QString(const QString&)> refusal;
    // The text stored in the first of two records of the reply its reader reads: true when that
    // reader gives both records and the text unchanged.
    std::function<bool(const QString&)> readsBack;
    // Texts holding a mark its reader cuts by. (A check also refuses the close mark of a list, the
    // counter's "<couponbrr>" in a coupon name, "<menuadd1>" in an option, which the service
    // reads the groups by, and every tag of the record wherever the service puts it.)
    QStringList refused;
    // They look like marks but belong to other readers, or are only part of a mark, such as a lone
    // "]".
    QStringList sent;  // texts that cut nothing, sent as typed
};

// Each readsBack writes a reply of two records with the text in the first, and also looks at the
// second, since a text can come back whole and still spoil what follows it.
QList<StoredText> StoredTexts() {
    using namespace Qt::StringLiterals;
    return {
        {"SMS (the history)",
         [](const QString& t) { return sms::MessageMarkRefusal(t); },
         [](const QString& t) {
             // The total stands after the list, as a text holding "<totalrow>" could be taken for
             // it.
             const QString reply = u"<menubrrs>"_s + T("num", u"1"_s) + T("MSG", t) + u"</menubrrs><menubrrs>"_s +
                                   T("num", u"2"_s) + T("MSG", u"b"_s) + u"</menubrrs><totalrow>2</totalrow>"_s;
             const auto rows = sms::ReadHistory(reply);
             // Checking the size first keeps rows[0] and rows[1] within bounds. The total has to
             // come out as 2 as well.
             return rows.size() == 2 && rows[0].MSG == t && rows[1].num == u"2"_s && TotalRow(reply) == 2;
         },
         {u"a</menubrrs>"_s, u"<menubrrs>b"_s, u"x]MSG"_s, u"<totalrow>"_s},
         {u"◈ 이벤트 안내 ◈"_s, u"<level>"_s, u"[BEST]"_s, u"]"_s, u"<menubrr>"_s}},
        {"member memo (the search rows and the edit view)",
         [](const QString& t) { return MemberTextRefusal(QString(), t); },
         [](const QString& t) {
             // This list has opening marks only, so the second "<menubrrs>" is all that ends the
             // first record.
             const QString list = u"<menubrrs>"_s + T("num", u"1"_s) + T("memo", t) + u"<menubrrs>"_s + T("num", u"2"_s);
             const auto rows = ReadMemberListRows(list);
             // The same memo in the edit view, ahead of two grade groups, so that a "<level>"
             // inside it stands before the real ones.
             const QString view = T("names", u"김"_s) + T("memo", t) + u"<level>"_s + T("levelnum", u"1"_s) +
                                  T("levelname", u"골드"_s) + u"</level><level>"_s + T("levelnum", u"2"_s) +
                                  T("levelname", u"실버"_s) + u"</level>"_s;
             const member_edit::EditView v = member_edit::ReadEditView(view);
             // The memo has to survive both readers. The grade numbers are compared because a memo
             // can come back whole while its "<level>" upsets the groups after it.
             return rows.size() == 2 && rows[0].memo == t && rows[1].num == u"2"_s && v.memo == t &&
                    v.gradeNums == QStringList{u"1"_s, u"2"_s};
         },
         {u"a]memo"_s, u"<menubrrs>"_s, u"<level>x"_s},
         {u"VIP ◈ 단골"_s, u"[BEST]"_s, u"]"_s, u"<menubrr>"_s, u"<totalrow>"_s}},
        {"grade name (the grade list and the edit view)",
         [](const QString& t) {
             // An empty string stands for no mark found, the same meaning the other checks give
             // it.
             const auto mark = grades::NameMark(t);
             return mark ? RecordMarkRefusal(u"회원등급"_s, *mark) : QString();
         },
         [](const QString& t) {
             // The second grade has no name, so the test shows that nothing of the first spills
             // into it.
             const auto list = ReadGradeList(u"<menubrrs>"_s + T("num", u"1"_s) + T("levelname", t) + u"</menubrrs><menubrrs>"_s +
                                             T("num", u"2"_s) + u"</menubrrs>"_s);
             // The name stands twice here, as the member's own grade and in the first grade group,
             // and both places have to give it back.
             const member_edit::EditView v = member_edit::ReadEditView(
                 T("names", u"김"_s) + T("level", t) + u"<level>"_s + T("levelnum", u"1"_s) + T("levelname", t) +
                 u"</level><level>"_s + T("levelnum", u"2"_s) + u"</level>"_s);
             // The nameless second group is expected as an empty name, which keeps the names in
             // step with the grade numbers.
             return list.size() == 2 && list[0].levelname == t && list[1].num == u"2"_s && v.level == t &&
                    v.gradeNames == QStringList{t, QString()};
         },
         {u"<level>"_s, u"a]levelname"_s, u"</menubrrs>"_s, u"a]level"_s},
         {u"◈ 골드"_s, u"[BEST]"_s, u"]"_s, u"<menubrr>"_s}},
        {"coupon name (the coupon lists)",
         [](const QString& t) {
             // Only the name is filled in, so SaveRefusal may object to another box; the filter on
             // the caption below keeps just the messages about the name.
             coupon_policy::CouponPane pane;
             pane.name = t;
             const QString r = coupon_policy::SaveRefusal(pane, false, QString());
             return r.startsWith(u"쿠폰명에"_s) ? r : QString();
         },
         [](const QString& t) {
             // The second coupon is read for its number alone, which is enough to show that the
             // first record ended where it should.
             const auto rows = coupon_policy::ReadCouponList(u"<menubrrs>"_s + T("num", u"1"_s) + T("couponname", t) +
                                                             u"</menubrrs><menubrrs>"_s + T("num", u"2"_s) + u"</menubrrs>"_s);
             return rows.size() == 2 && rows[0].couponname == t && rows[1].num == u"2"_s;
         },
         {u"a]couponname"_s, u"<menubrrs>"_s},
         {u"◈ 웰컴 ◈"_s, u"<level>"_s, u"[BEST]"_s, u"]"_s}},
        {"dish name (the menu list)",
         [](const QString& t) {
             // Only the title is set, and the whole answer counts, so the sent samples also show
             // that the empty boxes bring no refusal.
             MenuEditorValues v;
             v.title = t;
             return MenuTextRefusal(v);
         },
         [](const QString& t) {
             const MenuTable rows = ReadMenuTable(MenuRecord(u"1"_s, t, u"커피"_s) + MenuRecord(u"2"_s, u"b"_s, u"커피"_s));
             // The cells are picked by column constants, after the size check has made sure both
             // rows exist.
             return rows.size() == 2 && rows[0][mcTitle] == t && rows[1][mcNum] == u"2"_s;
         },
         {u"a]title"_s, u"<menubrr>"_s, u"가◈나"_s},
         {u"<level>"_s, u"[BEST]"_s, u"]"_s, u"</menuadd2>"_s, u"<subtitle>"_s}},
        {"option name (the option groups)",
         [](const QString& t) {
             // A group with a plain title and one option priced 500, so that the option's name is
             // the only doubtful part.
             OptionGroupForm f;
             f.title = u"소스"_s;
             f.options = {{t, u"500"_s}};
             const QString r = OptionGroupRefusal(f, 0);
             // Index 0 is the group the message calls 선택 1. A message about any other box is taken
             // as no objection to the name.
             return r.startsWith(u"선택 1 옵션명에"_s) ? r : QString();
         },
         [](const QString& t) {
             // Goes the whole way round: the form is written out, put into the add1 field of a
             // dish, read back with the menu table and turned into a form again. A name can be
             // damaged by the marks of the group or by those of the record around it.
             OptionGroupForm f;
             f.title = u"소스"_s;
             f.options = {{t, u"500"_s}};
             const QString wire = OptionGroupToWire(WriteOptionGroupForm(f), 1);
             const MenuTable rows = ReadMenuTable(MenuRecord(u"1"_s, u"a"_s, u"커피"_s, wire) +
                                                  MenuRecord(u"2"_s, u"b"_s, u"커피"_s));
             // Comes before the option is looked at: a name that breaks the menu records fails
             // here, and rows[0] is read only when both rows exist.
             if (rows.size() != 2 || rows[1][mcNum] != u"2"_s) return false;
             const OptionGroupForm back = ReadOptionGroupForm(rows[0][mcAdd1]);
             // One option, with its price. A name holding "<subprice>9" might otherwise keep the
             // count right while changing the price.
             return back.options.size() == 1 && back.options[0] == qMakePair(t, u"500"_s);
         },
         {u"가◈나"_s, u"a<subtitle>"_s, u"x<subprice>9"_s, u"7</subnum>b"_s, u"<menubrr>"_s},
         {u"<level>"_s, u"[BEST]"_s, u"]"_s}},
        {"category name (the category list and every dish)",
         [](const QString& t) { return CategoryNameRefusal(t); },
         [](const QString& t) {
             // The category is stored once but comes back in two places, in the category list and
             // in every dish filed under it, so both readers are tried.
             const CategoryTable cats = ReadCategoryTable(u"<menubrr>"_s + T("num", u"1"_s) + T("category", t) +
                                                          u"</menubrr><menubrr>"_s + T("num", u"2"_s) + u"</menubrr>"_s);
             const MenuTable rows = ReadMenuTable(MenuRecord(u"1"_s, u"a"_s, t) + MenuRecord(u"2"_s, u"b"_s, u"커피"_s));
             return cats.size() == 2 && cats[0][ccName] == t && rows.size() == 2 && rows[0][mcCategory] == t;
         },
         {u"가◈나"_s, u"a]category"_s, u"<menubrr>"_s},
         {u"<level>"_s, u"[BEST]"_s, u"]"_s, u"<menubrrs>"_s}},
        {"feedback reply (the feedback list)",
         [](const QString& t) { return feedback::ReplyRefusal(t); },
         [](const QString& t) {
             // The total follows the list here too, so that a "<totalrow>" typed into the reply
             // stands before the real one.
             const QString reply = u"<menubrr>"_s + T("num", u"1"_s) + T("comment", t) + u"</menubrr><menubrr>"_s +
                                   T("num", u"2"_s) + u"</menubrr><totalrow>2</totalrow>"_s;
             const auto rows = feedback::ReadFeedbackList(reply);
             // The single-entry reader gets the whole list and is expected to return the first
             // record's comment. Its comment is optional, and a missing one never equals the text.
             return rows.size() == 2 && TotalRow(reply) == 2 && feedback::ReadFeedbackRecord(reply).comment == t;
         },
         {u"a]comment"_s, u"<menubrr>"_s, u"<totalrow>"_s},
         {u"◈ 감사합니다 ◈"_s, u"<level>"_s, u"[BEST]"_s, u"]"_s, u"<menubrrs>"_s}},
    };
}

// The samples state what is expected of each text. The list of marks then looks for a combination
// nobody thought of, where a check lets through what its reader cuts by.
TEST(StoredTexts, EachTextIsRefusedExactlyForTheMarksItsReaderCutsBy) {
    // Every mark some reader cuts by, tried in every text: refused, or read back unchanged.
    const QStringList anyMark = {"◈",         "<menubrrs>",  "</menubrrs>", "<menubrr>", "</menubrr>", "<level>",
                                 "</level>",  "<couponbrr>", "<totalrow>",  "<saving>",  "<subtitle>", "</subprice>",
                                 "</subnum>", "<menuadd1>",  "<yn>",        "<field>",   "[BEST]",     "]",
                                 "x[",        "num[",        "]num"};
    for (const StoredText& s : StoredTexts()) {
        SCOPED_TRACE(s.name);
        // Both must hold: the check refuses the sample, and the reader really changes it.
        for (const QString& text : s.refused) {
            EXPECT_FALSE(s.refusal(text).isEmpty()) << text.toStdString();
            EXPECT_FALSE(s.readsBack(text)) << text.toStdString() << ": refused, but its reader does not cut it";
        }
        // The reverse: no message, and the text back unchanged.
        for (const QString& text : s.sent) {
            EXPECT_EQ(s.refusal(text), QString()) << text.toStdString();
            EXPECT_TRUE(s.readsBack(text)) << text.toStdString();
        }
        for (const QString& mark : anyMark) {
            const QString text = QStringLiteral("가 ") + mark + QStringLiteral(" 나");
            // Either outcome is fine, but not a text that goes out and comes back changed. A
            // refusal the reader would not need is accepted here, because some checks also cover
            // marks that other readers use.
            EXPECT_TRUE(!s.refusal(text).isEmpty() || s.readsBack(text)) << mark.toStdString() << " goes out and comes back cut";
        }
    }
}

// Covers the search for a mark and the message built from it, with marks made up for the test.
TEST(StoredTexts, TheRefusalNamesTheBoxAndTheMark) {
    // One tag, two list names and the separator switched on. The "#" stands for a number, as the
    // rows with "<menuadd12>" and "</menuadd3>" show.
    const ReplyMarks marks{{QStringLiteral("SNSname")}, {QStringLiteral("menubrrs"), QStringLiteral("menuadd#")}, true};
    // In the first row the closing mark stands first in the text, yet the opening one is reported.
    // In the rows with nullptr, "<menubrr>" goes through because only "menubrrs" is listed, and an
    // ordinary "[" or "<b>" is no mark.
    const struct {
        const char* text;
        const char* mark;  // nullptr: the text is stored as typed
    } cases[] = {
        {"X</menubrrs><menubrrs>Y", "<menubrrs>"},
        {"X</menubrrs>", "</menubrrs>"},
        {"<menuadd12>", "<menuadd12>"},
        {"a</menuadd3>b", "</menuadd3>"},
        {"커피◈라떼", "◈"},
        {"a]SNSname", "]SNSname"},
        {"<b>굵게</b> <menu> 1<2>3 <menubrr> <level>", nullptr},
        {"커피◇라떼 [추천]", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> mark = RecordMarkIn(QString::fromUtf8(c.text), marks);
        // In the second branch the mark is dereferenced only when the assertion fails, which is
        // when it holds a value.
        if (c.mark)
            EXPECT_EQ(mark, QString::fromUtf8(c.mark)) << c.text;
        else
            EXPECT_FALSE(mark) << c.text << ": " << mark->toStdString();
    }
    // Without the separator among its marks "◈" goes.
    EXPECT_FALSE(RecordMarkIn(QStringLiteral("◈ 행사 ◈"), ReplyMarks{{QStringLiteral("MSG")}, {QStringLiteral("menubrrs")}}));
    // The advice in the second line depends on the mark: for a list mark it tells the user to
    // leave out "< >", for the separator the separator itself.
    EXPECT_EQ(RecordMarkRefusal(QStringLiteral("SNS명"), QStringLiteral("<menubrrs>")),
              QStringLiteral("SNS명에 \"<menubrrs>\"는 쓸 수 없습니다.\r\n< > 기호를 빼고 입력해주세요."));
    EXPECT_EQ(RecordMarkRefusal(QStringLiteral("분류명"), QStringLiteral("◈")),
              QStringLiteral("분류명에 \"◈\"는 쓸 수 없습니다.\r\n◈ 기호를 빼고 입력해주세요."));
}

// The first form follows a final consonant and the second a vowel. Digits and Latin letters go by
// how they are read aloud: 1 and 3 end in a consonant, 2 and 9 in a vowel. With nothing to go by,
// both forms are given, as in "이(가)".
TEST(StoredTexts, TheParticleFollowsTheLastSyllable) {
    const struct {
        const char* word;
        const char* particle;
    } cases[] = {
        {"가격", "이"},   {"최소 포인트", "가"}, {"계산금액", "이"}, {"피추천인 카드", "가"}, {"가격(원)", "이"},
        {"선택 1", "이"}, {"선택 2", "가"},      {"옵션 3", "이"},   {"옵션 9", "가"},        {"SMS", "가"},
        {"URL", "이"},    {"메뉴 A", "가"},      {"item", "이"},     {"~~", "이(가)"},        {"", "이(가)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Particle(QString::fromUtf8(c.word), QStringLiteral("이"), QStringLiteral("가")), QString::fromUtf8(c.particle))
            << c.word;
    // The same rule with other pairs. The form for a consonant is always the first argument, so
    // swapping the two would turn every result round.
    EXPECT_EQ(Particle(QStringLiteral("수정 포인트"), QStringLiteral("을"), QStringLiteral("를")), QStringLiteral("를"));
    EXPECT_EQ(Particle(QStringLiteral("등급율"), QStringLiteral("은"), QStringLiteral("는")), QStringLiteral("은"));
}

// A text that came damaged must not be saved over the stored one unless the user has replaced it.
TEST(StoredTexts, AnUndecodedTextIsNeverWrittenBackAsItCame) {
    EXPECT_TRUE(DecodedCleanly(QStringLiteral("VIP ◈ 단골")));
    // Tab, CR and LF are text the readers keep, in any box.
    EXPECT_TRUE(DecodedCleanly(QStringLiteral("두 줄\r\n메모\t탭")));
    // Three kinds of damage: a replacement sign already in the text, bytes of another encoding
    // that turn into replacement signs when read as UTF-8, and a NUL in the middle, which a
    // QString keeps because it stores its length.
    const QString replacement = QString::fromUtf8("\xEF\xBF\xBD(김민수");
    const QString cp949 = QString::fromUtf8(QByteArray("\xB1\xE8\xB9\xCE\xBC\xF6"));  // 김민수 in cp949
    const QString nul = QStringLiteral("김") + QChar(0) + QStringLiteral("민수");
    for (const QString& asRead : {replacement, cp949, nul}) {
        EXPECT_FALSE(DecodedCleanly(asRead));
        // Read notes under the box's caption what came from the service. Refusal later gets the
        // texts about to be saved under the same captions, so the two must be spelled alike.
        ReadBackTexts read;
        read.Read(QStringLiteral("고객명"), asRead);
        read.Read(QStringLiteral("메모"), QStringLiteral("VIP ◈ 단골\t탭"));
        // The memo is listed first and came cleanly, so the message passes over it and names the
        // other box.
        EXPECT_EQ(read.Refusal({{QStringLiteral("메모"), QStringLiteral("VIP ◈ 단골\t탭")}, {QStringLiteral("고객명"), asRead}}),
                  QStringLiteral("고객명이 서버에서 읽을 수 없는 글자로 왔습니다.\r\n고객명을 새로 입력한 뒤 저장해주세요."));
        // What the box shows does not make it the user's: its readable rest, another text or
        // nothing is still what came.
        for (const QString& now : {QString(asRead).remove(QChar(0)), QStringLiteral("김영희"), QString()})
            EXPECT_FALSE(read.Refusal({{QStringLiteral("고객명"), now}}).isEmpty()) << now.toStdString();
        // Edited by the user where the dialog sees it itself: another text goes, the unreadable
        // signs left in never do.
        read.Edited(QStringLiteral("고객명"));
        // After Edited the new text itself is judged: a readable one goes out, one that still
        // holds the unreadable signs does not.
        EXPECT_EQ(read.Refusal({{QStringLiteral("고객명"), QStringLiteral("김영희")}}), QString());
        EXPECT_FALSE(read.Refusal({{QStringLiteral("고객명"), asRead + QStringLiteral("x")}}).isEmpty());
        // Only a box that came unreadable is held back, so a text with such signs passes under the
        // memo's caption.
        EXPECT_EQ(read.Refusal({{QStringLiteral("메모"), asRead}}), QString()) << "a box read cleanly is the user's";
    }
}

// A watched box is the user's once the user edits it (keys, a pick), whatever it then shows; until
// then it holds what came, even when it shows nothing of it.
TEST(StoredTexts, AWatchedBoxIsTheUsersOnceTheUserEditsIt) {
    // Typed by keys, so Latin letters.
    const QString nul = QStringLiteral("Kim") + QChar(0) + QStringLiteral(" Minsu");
    // Nothing in this text can be shown, so the user sees an empty box that must still not be
    // saved as empty.
    const QString wholly = QString(QChar(0)) + QChar(0xFFFD);
    // Each row tells what came, what the program shows, what the user does and whether the save
    // must be refused.
    const struct {
        const char* name;
        QString asRead;
        QString shown;                       // what the program puts in the box
        std::function<void(QWidget*)> user;  // what the user does, nothing when null
        QString now;                         // the text the save sends (the box's text when empty)
        bool refused;
    } cases[] = {
        {"untouched", nul, QStringLiteral("Kim Minsu"), nullptr, QString(), true},
        {"retyped as the readable rest", nul, QStringLiteral("Kim Minsu"),
         [](QWidget* b) {
             // Select all and type the same words: the text ends up equal to what was shown, so
             // comparing texts could not tell this from an untouched box.
             QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(b, QStringLiteral("Kim Minsu"));
         },
         QString(), false},
        {"one letter typed and taken back", nul, QStringLiteral("Kim Minsu"),
         [](QWidget* b) {
             // The box ends as it began, but the user has edited it, and that is what counts.
             QTest::keyClicks(b, QStringLiteral("x"));
             QTest::keyClick(b, Qt::Key_Backspace);
         },
         QString(), false},
        {"wholly unreadable, showing nothing", wholly, QString(), nullptr, QString(), true},
        {"wholly unreadable, typed", wholly, QString(), [](QWidget* b) { QTest::keyClicks(b, QStringLiteral("Lee")); }, QString(),
         false},
        {"edited with the unreadable signs left in", nul, QStringLiteral("Kim Minsu"),
         [](QWidget* b) { QTest::keyClicks(b, QStringLiteral("x")); }, nul + QStringLiteral("x"), true},
    };
    for (const auto& c : cases) {
        // Both kinds of box are tried because they report edits differently: QLineEdit has a
        // signal for the user's edits alone, QPlainTextEdit has none.
        for (const bool lines : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lines ? " (lines)" : " (line)"));
            QLineEdit line;
            QPlainTextEdit plain;
            QWidget* box = lines ? static_cast<QWidget*>(&plain) : &line;
            const auto text = [&] { return lines ? plain.toPlainText() : line.text(); };
            // A new one for each run, so that an edit in one case cannot carry over to the next.
            ReadBackTexts read;
            read.Read(QStringLiteral("고객명"), c.asRead);
            WatchBox(read, box, QStringLiteral("고객명"));
            // Shown by the program, twice (a reload): no edit.
            for (int i = 0; i < 2; ++i) lines ? plain.setPlainText(c.shown) : line.setText(c.shown);
            // An empty std::function tests as false, so the untouched cases skip this step.
            if (c.user) c.user(box);
            // The last case gives its own text, since the box shows only the readable part and
            // would not return the unreadable signs.
            const QString now = c.now.isEmpty() ? text() : c.now;
            EXPECT_EQ(!read.Refusal({{QStringLiteral("고객명"), now}}).isEmpty(), c.refused) << now.toStdString();
            // Read again, the box holds what came once more.
            read.Read(QStringLiteral("고객명"), c.asRead);
            // Reading again withdraws the user's edit, so even a box typed into a moment ago is
            // refused until it is edited once more.
            EXPECT_FALSE(read.Refusal({{QStringLiteral("고객명"), text()}}).isEmpty());
        }
    }
    // Another grade picked in a list that came unreadable.
    QComboBox grades;
    // The grade came with a sign that cannot be read, while the list offers only clean names, so
    // the text in the box is never equal to what came.
    grades.addItems({QStringLiteral("골드"), QStringLiteral("실버")});
    ReadBackTexts read;
    read.Read(QStringLiteral("회원등급"), QStringLiteral("골드") + QChar(0xFFFD));
    WatchBox(read, &grades, QStringLiteral("회원등급"));
    // Moved by the program, which is no choice of the user, so the save is still refused although
    // the box now shows another clean grade.
    grades.setCurrentIndex(1);
    EXPECT_FALSE(read.Refusal({{QStringLiteral("회원등급"), grades.currentText()}}).isEmpty());
    // Back to the first entry, so that the Down key has somewhere to move.
    grades.setCurrentIndex(0);
    QTest::keyClick(&grades, Qt::Key_Down);
    // Makes sure the key really changed the choice; otherwise the line below would not be testing
    // a pick.
    ASSERT_EQ(grades.currentIndex(), 1);
    EXPECT_EQ(read.Refusal({{QStringLiteral("회원등급"), grades.currentText()}}), QString());
}

}  // namespace
