// Typed numbers as sent or refused, digits-only boxes whatever brings the text, texts that
// would break a tagged record, and how a change's exchange ended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "common/test_env.h"
#include "foundation/change_outcome.h"
#include "foundation/lib_reply.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"

namespace {
// One row of the table below: the text as typed, whether the rule lets it go below zero or carry
// thousands commas, and the value expected. An empty value stands for a refusal.
struct NumberCase {
    const char* text;
    bool negative;
    bool thousands;
    std::optional<qint64> value;
};

TEST(TypedInput, NumbersGoOutAsTypedOrAreRefused) {
    const NumberCase cases[] = {
        {"", false, false, std::nullopt},
        {"0", false, false, 0},
        {" 1500 ", false, false, 1500},
        {"-500", false, false, std::nullopt},
        {"-500", true, false, -500},
        {"2147483647", false, false, 2147483647},
        {"2147483648", false, false, std::nullopt},
        {"99999999999", false, false, std::nullopt},
        {"30000000000", false, false, std::nullopt},
        {"45OO", false, false, std::nullopt},
        {"abc", false, false, std::nullopt},
        {"1.5", false, false, std::nullopt},
        {"12,000", false, true, 12000},
        {"12,000", false, false, std::nullopt},
        {"５００", false, false, std::nullopt},  // full-width digits are not ours
        {"천원", false, false, std::nullopt},
    };
    for (const NumberCase& c : cases) {
        NumberRule rule;
        rule.what = QStringLiteral("금액");
        // The same "-500" is refused with a minimum of 0 and read as -500 with the negative one.
        // The maximum is left at the rule's default, which the rows 2147483647 (taken) and
        // 2147483648 (refused) hold to the 32-bit limit.
        rule.min = c.negative ? -2147483647 : 0;
        rule.thousands = c.thousands;
        const TypedNumber n = ReadTypedNumber(QString::fromUtf8(c.text), rule);
        EXPECT_EQ(n.value, c.value) << c.text;
        // A refusal text must be there exactly when the value is missing, so a caller may test
        // either one.
        EXPECT_EQ(n.refusal.isEmpty(), c.value.has_value()) << c.text;
    }
    // The braces fill the rule by position, so the order of its fields matters here. Blank text
    // gives 0 under this rule, while the first row above is refused.
    NumberRule empty{QStringLiteral("등급율"), 0, 100, true, 0};
    EXPECT_EQ(ReadTypedNumber(QString(), empty).value, 0);
    // The message is compared whole, line break and particle included: 이 follows 등급율, which ends
    // in a consonant, and 는 follows 포인트 below, which ends in a vowel.
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("101"), empty).refusal,
              QStringLiteral("등급율이 너무 큽니다!\r\n100 이하로 입력해주세요."));
    NumberRule atLeast{QStringLiteral("포인트"), 1};
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("0"), atLeast).refusal, QStringLiteral("포인트는 1 이상으로 입력해주세요."));
}

TEST(TypedInput, ADigitsOnlyBoxTakesNoOtherTextByAnyWay) {
    QLineEdit box;
    AllowDigitsOnly(&box);
    box.show();
    box.setFocus();
    // Keys arrive one by one, so the 1 and 2 stay and the letter and the minus are dropped between
    // them.
    QTest::keyClicks(&box, QStringLiteral("1a-2"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    // A paste is taken or refused as one piece: the box stays at 12 and does not become 12500 with
    // the minus stripped.
    QApplication::clipboard()->setText(QStringLiteral("-500"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    // An input method delivers its text in an event of its own and not as key presses, so a rule
    // that watched only keys would miss it.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("한글"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    // Digits still paste after the refusals, at the caret behind 12, which gives 1234.
    QApplication::clipboard()->setText(QStringLiteral("34"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("1234"));
    QLineEdit signedBox;
    AllowDigitsOnly(&signedBox, true);
    signedBox.insert(QStringLiteral("-5"));
    EXPECT_EQ(signedBox.text(), QStringLiteral("-5"));
}

TEST(TypedInput, ARateBoxTakesDigitsAndOnePoint) {
    QLineEdit box;
    AllowDecimalOnly(&box);
    box.show();
    box.setFocus();
    // Of these keys 1, 2, the first point and 5 are kept; the letter, the second point and the
    // percent sign are dropped.
    QTest::keyClicks(&box, QStringLiteral("1a2.5.%"));
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
    QApplication::clipboard()->setText(QStringLiteral("-3"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
    QInputMethodEvent commit;
    // A full-width 7 is a digit to Unicode, so a test by character class alone would let it in.
    commit.setCommitString(QStringLiteral("７"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
}

// What an input method sends a box whose key filter takes digits only, as the box receives it.
TEST(TypedInput, AKeyFilteredBoxHoldsAnInputMethodsCommitToItsRule) {
    QLineEdit box;
    // Notes the last commit and composing text that reach it, and returns false so that the event
    // goes on to the box.
    struct Received : QObject {
        QString commit, composing;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::InputMethod) {
                commit = static_cast<QInputMethodEvent*>(e)->commitString();
                composing = static_cast<QInputMethodEvent*>(e)->preeditString();
            }
            return false;
        }
    } received;
    // Qt calls the filter installed last first. With these two calls swapped, the recorder would
    // see the text before the rule had acted on it.
    box.installEventFilter(&received);  // after the rule's filter, which is installed last
    FilterInputMethodText(&box, AllDigits);
    // The rows share one box and build on each other, so their order counts: 19 survives three
    // refused commits, and 90 is then added to make 1990. "9수" is refused whole, without keeping
    // its 9.
    const struct {
        const char* commit;
        const char* composing;
        const char* received;  // the commit the box received
        const char* text;
    } cases[] = {
        {"19", "", "19", "19"}, {"수", "", "", "19"},     {"수", "ㄱ", "", "19"},  // what is composed next still shows
        {"9수", "", "", "19"},  {"90", "", "90", "1990"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commit);
        testenv::SendInputMethod(&box, QString::fromUtf8(c.commit), QString::fromUtf8(c.composing));
        EXPECT_EQ(received.commit, QString::fromUtf8(c.received));
        // Only the commit is held to the rule: ㄱ is no digit, yet it passes as composing text.
        // text() leaves composing text out, so the box still reads 19.
        EXPECT_EQ(received.composing, QString::fromUtf8(c.composing));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(AllDigits(QString()));
    EXPECT_FALSE(AllDigits(QStringLiteral("１２")));
}

TEST(TypedInput, TextsThatWouldBreakTheirRecordAreFound) {
    const ReplyMarks tags{{QStringLiteral("recommendText"), QStringLiteral("point"), QStringLiteral("coupon")}};
    // Brackets alone do no harm; a mark is a bracket directly joined to one of the tag names.
    EXPECT_FALSE(RecordMarkIn(QStringLiteral("[이벤트] 친구 추천하면 500점"), tags));
    EXPECT_EQ(RecordMarkIn(QStringLiteral("3]point coupon[203"), tags), QStringLiteral("]point"));
    EXPECT_EQ(RecordMarkIn(QStringLiteral("coupon[9"), tags), QStringLiteral("coupon["));
    // What the check keeps out: the stored record read back with another value.
    const QString text = QStringLiteral("1]point coupon[203]coupon");
    // The record becomes point[1]point coupon[203]coupon]point coupon[201]coupon. A reader that
    // stops at the first ]point gets 1, and one that takes the first coupon meets 203 before the
    // real 201.
    const QString record = QStringLiteral("point[") + text + QStringLiteral("]point coupon[201]coupon");
    EXPECT_NE(GetTagValue(record, QStringLiteral("point")), text);
    EXPECT_TRUE(RecordMarkIn(text, tags));
    EXPECT_EQ(RecordMarkRefusal(QStringLiteral("적립 포인트"), QStringLiteral("]point")),
              QStringLiteral("적립 포인트에 \"]point\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."));
}

}  // namespace
