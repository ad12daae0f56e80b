// The number boxes of the menu screens against what a person may put into them: each box × each
// input, and what then goes out (the number as the box shows it) or that nothing does.
#include "menu/menu_fixture.h"

#include <QClipboard>
#include <QRadioButton>

#include "common/when_modal.h"
#include "menu/ui/frm_menu_category.h"
#include "menu/ui/frm_menu_options.h"
#include "startup/ui/frm_main_mdi.h"

using menutest::MenuScreenTest;

namespace {

enum class How { Keys, Paste, InputMethod };
struct Input {
    const char* text;
    How how;
};
// The inputs, in the order of each box's expectations below.
const Input kInputs[] = {
    {"", How::Keys},      {"0", How::Keys},         {"-500", How::Paste}, {"2147483648", How::Paste}, {"99999999999", How::Paste},
    {"45OO", How::Paste}, {"가", How::InputMethod},
};
constexpr int kInputCount = int(std::size(kInputs));
const char* const kRefused = "!";

// Puts the input into the box as a person would: typed, pasted, or committed by an input method.
void Enter(QLineEdit* box, const Input& in) {
    box->clear();
    box->setFocus();
    const QString text = QString::fromUtf8(in.text);
    switch (in.how) {
    case How::Keys: testenv::PutText(box, text, testenv::TextWay::Keys); break;
    case How::Paste:
        testenv::PutText(box, text, testenv::TextWay::Paste);
        // Digits come in whole; anything else not at all.
        EXPECT_EQ(box->text(), IsMenuFileNumber(text) ? text : QString());
        break;
    case How::InputMethod:
        testenv::PutText(box, text, testenv::TextWay::InputMethod);
        EXPECT_EQ(box->text(), QString());
        break;
    }
}

QString Between(const QString& text, const QString& open, const QString& close) {
    const qsizetype a = text.indexOf(open);
    if (a < 0) return QStringLiteral("<none>");
    const qsizetype from = a + open.size();
    return text.mid(from, text.indexOf(close, from) - from);
}

class MenuNumbersTest : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        Open();
    }
    void TearDown() override {
        frmMainMDI::SetModalRunner(nullptr);
        MenuScreenTest::TearDown();
    }
    // The option dialog over the stored dish 139, group 1 optional with one option; `enter`
    // fills in the box, then "적 용 하 기"; a refused apply leaves the dialog open, and it is
    // closed.
    void ThroughOptions(const std::function<void(frm메뉴설정_옵션메뉴&)>& enter) {
        ClickCategory(2);
        ClickMenu(ButtonOf("139"));
        frmMainMDI::SetModalRunner([&](QWidget* w) {
            auto& d = dynamic_cast<frm메뉴설정_옵션메뉴&>(*w);
            d.m_FirstActivated = true;
            d.show();
            ASSERT_TRUE(testenv::WaitFor([&] { return !d.m_FirstActivated; }));
            d.선택_타이틀[0]->setText(QStringLiteral("T"));
            d.선택_사용[0]->setChecked(true);
            d.선택_최소갯수[0]->setText(QStringLiteral("0"));
            d.MenuL[0]->SetText(1, 1, QStringLiteral("A"));
            d.MenuL[0]->SetText(2, 1, QStringLiteral("100"));
            enter(d);
            QTest::mouseClick(d.CMD(0), Qt::LeftButton);
            if (d.isVisible()) QTest::mouseClick(d.lblTerminate(), Qt::LeftButton);
        });
        ClickCmd(4);
    }
};

TEST_F(MenuNumbersTest, EveryBoxSendsTheNumberAsShownOrNothing) {
    struct Box {
        const char* name;
        QString path;
        // Puts the input in and presses the command that sends it.
        std::function<void(const Input&)> run;
        // The value of the box in what went out.
        std::function<QString(const testsvc::Request&)> sent;
        const char* expected[kInputCount];
        const char* named;  // what a refusal names
    };
    frm메뉴설정_대분류* dialog = nullptr;
    const auto categoryRate = [&](bool discount) {
        return [&, discount](const Input& in) {
            delete dialog;
            dialog = new frm메뉴설정_대분류;
            dialog->m_FirstActivated = true;
            dialog->show();
            ASSERT_TRUE(testenv::WaitFor([&] { return !dialog->m_FirstActivated; }));
            dialog->SPR_Click(2, 3);  // 티
            Enter(discount ? dialog->할인율 : dialog->적립율, in);
            QTest::mouseClick(dialog->CMD(2), Qt::LeftButton);
        };
    };
    const QList<Box> boxes = {
        {"가격 of a new dish",
         menutest::kAdd,
         [this](const Input& in) {
             ClickCategory(2);
             ClickMenu(29);
             screen->상품명->setText(QStringLiteral("보리차"));
             Enter(screen->가격, in);
             ClickCmd(6);
         },
         [](const testsvc::Request& r) { return r.field("price"); },
         {kRefused, "0", kRefused, kRefused, kRefused, kRefused, kRefused},
         "가격"},
        {"최대수량 of a stored dish",
         menutest::kEdit,
         [this](const Input& in) {
             ClickCategory(2);
             ClickMenu(ButtonOf("139"));
             if (!screen->최대수량사용->isChecked()) QTest::mouseClick(screen->최대수량사용, Qt::LeftButton);
             Enter(screen->최대수량, in);
             ClickCmd(7);
         },
         [](const testsvc::Request& r) { return r.field("maxCount"); },
         {kRefused, "0", kRefused, kRefused, kRefused, kRefused, kRefused},
         "최대수량"},
        {"최소갯수 of a stored dish sold by the portion",
         menutest::kEdit,
         [this](const Input& in) {
             ClickCategory(2);
             ClickMenu(ButtonOf("139"));
             if (!screen->인분단품[0]->isChecked()) QTest::mouseClick(screen->인분단품[0], Qt::LeftButton);
             Enter(screen->최소갯수, in);
             ClickCmd(7);
         },
         [](const testsvc::Request& r) { return r.field("mincount"); },
         {kRefused, "0", kRefused, kRefused, kRefused, kRefused, kRefused},
         "최소갯수"},
        // An empty rate is none; a refused paste or input method leaves the box empty.
        {"할인율",
         "/Admin/categoryedit.php",
         categoryRate(true),
         [](const testsvc::Request& r) { return r.field("discount"); },
         {"0", "0", "0", kRefused, kRefused, "0", "0"},
         "할인율"},
        {"적립율",
         "/Admin/categoryedit.php",
         categoryRate(false),
         [](const testsvc::Request& r) { return r.field("saving"); },
         {"0", "0", "0", kRefused, kRefused, "0", "0"},
         "적립율"},
        // An optional group's empty minimum is written empty, as typed.
        {"최소선택 of an optional group",
         menutest::kEdit,
         [this](const Input& in) { ThroughOptions([&](frm메뉴설정_옵션메뉴& d) { Enter(d.선택_최소갯수[0], in); }); },
         [](const testsvc::Request& r) { return Between(r.field("add1"), "<mincount>", "</mincount>"); },
         {"", "0", "", kRefused, kRefused, "", ""},
         "최소선택"},
        // The price cell as it holds the text; a negative price is refused, as the dish's.
        {"an option's 가격",
         menutest::kEdit,
         [this](const Input& in) {
             ThroughOptions([&](frm메뉴설정_옵션메뉴& d) { d.MenuL[0]->SetText(2, 1, QString::fromUtf8(in.text)); });
         },
         [](const testsvc::Request& r) { return Between(r.field("add1"), "<subprice>", "</subprice>"); },
         {"0", "0", kRefused, kRefused, kRefused, kRefused, kRefused},
         "가격"},
    };
    ScopedMsgBoxAnswers answers(true);
    int cases = 0, altered = 0;
    for (const Box& box : boxes) {
        for (int k = 0; k < kInputCount; ++k) {
            const Input& in = kInputs[k];
            SCOPED_TRACE(std::string(box.name) + " <- \"" + in.text + "\"");
            ++cases;
            answers.shown.clear();
            const int before = svc.count(box.path);
            box.run(in);
            const bool refused = QString::fromUtf8(box.expected[k]) == QString::fromUtf8(kRefused);
            if (refused) {
                EXPECT_EQ(svc.count(box.path), before);
                // Said with a message that names the box.
                EXPECT_TRUE(answers.shown.value(answers.shown.size() - 1).contains(QString::fromUtf8(box.named)))
                    << answers.shown.join(" | ").toStdString();
                if (svc.count(box.path) != before) ++altered;
            } else {
                ASSERT_EQ(svc.count(box.path), before + 1);
                const QString sent = box.sent(svc.lastRequest(box.path));
                EXPECT_EQ(sent, QString::fromUtf8(box.expected[k]));
                if (sent != QString::fromUtf8(box.expected[k])) ++altered;
            }
        }
    }
    delete dialog;
    std::printf("menu number boxes: %d cases, %d sent altered or out of range\n", cases, altered);
    EXPECT_EQ(cases, 7 * kInputCount);
}

}  // namespace

namespace {
// An option's price cell takes no minus sign from the keys, as the dish's price box does.
TEST_F(MenuNumbersTest, AnOptionPriceCellTakesNoSign) {
    ScopedMsgBoxAnswers answers(true);
    QString typed;
    ThroughOptions([&](frm메뉴설정_옵션메뉴& d) {
        d.activateWindow();
        d.MenuL[0]->EditCell(2, 1);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "-300");
        typed = editor->text();
        d.MenuL[0]->CommitEdit();
    });
    EXPECT_EQ(typed, "300");
    EXPECT_EQ(Between(svc.lastRequest(menutest::kEdit).field("add1"), "<subprice>", "</subprice>"), "300");
}
}  // namespace
