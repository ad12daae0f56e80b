// What the grade and notification tabs let out: nothing after a read that failed, numbers as
// typed or refused, names that cannot cut the grade list.
#include "grades/ui/frm_notify_settings.h"
#include "common/roads.h"
#include "foundation/typed_input.h"
#include "grades_fixture.h"
#include "shopsettings/typed_entries.h"

namespace {
using namespace settings_paths;
using namespace typed_entries;

// What the add dialog's hint names (the highest threshold + 1).
const QString kHint = QStringLiteral("hint");

}  // namespace

TEST_F(GradeTabTest, AFailedFirstReadSavesNothing) {
    // (dialog or tab, the read that fails, the save or delete that must stay off, what its press
    // says)
    const QString notReadDelete = QStringLiteral(
        "등급을 불러오지 못해 삭제할 수 없습니다.\r\n창을 다시 열어 등급을 불러온 뒤 삭제해주세요.");
    const struct {
        const char* pane;
        QString read, save;
        std::function<void()> pressSave;
        QString said = kNotRead;
    } cases[] = {
        {"준회원 수정", kAssociate, kAssociateEdit,
         [&] {
             Edit(1, [&](frm회원_등급수정& d) {
                 EXPECT_FALSE(d.CMD(1)->isEnabled());
                 // Changing one rate would have written 0 over the other eight.
                 Retype(d.txt현금적립[0], QStringLiteral("3"));
                 Click(d, 1);
             });
         }},
        {"등급 수정", kDetail, kEdit, [&] { Edit(3, [&](frm회원_등급수정& d) { Click(d, 1); }); }},
        // A grade not read is not deleted either: the blank dialog can only be closed.
        {"등급 삭제", kDetail, kDelete,
         [&] {
             Edit(4, [&](frm회원_등급수정& d) {
                 EXPECT_FALSE(d.CMD(0)->isEnabled());
                 Click(d, 0);
             });
         },
         notReadDelete},
        {"등급 추가", kAddLoad, kAdd,
         [&] {
             Add([&](frm회원_등급추가& d) {
                 // Never "1 이상": that hint would offer a threshold below the shop's grades.
                 EXPECT_TRUE(d.lbl등급적용기준->text().isEmpty());
                 Retype(d.txt회원등급, QStringLiteral("VIP"));
                 Click(d, 0);
             });
         }},
        {"알림톡 설정 저장", kNotifyRead, kNotifySave,
         [&] {
             auto& n = OpenTab<frm회원_알림톡설정>(settings_tabs::k알림톡설정);
             EXPECT_FALSE(n.CMD(4)->isEnabled());
             Click(n, 4);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        svc.clearReplies();
        svc.setReply(c.read, QStringLiteral("down"), 503);
        if (c.read != kNotifyRead) Open();
        boxes.shown.clear();
        svc.clearRequests();
        c.pressSave();
        EXPECT_EQ(svc.count(c.save), 0);
        // The read's failure was said, and the press said why nothing went.
        EXPECT_TRUE(boxes.shown.contains(c.said)) << boxes.shown.join(" | ").toStdString();
        EXPECT_GE(boxes.shown.size(), 2);
    }
    // The service answers again: the save goes.
    svc.clearReplies();
    Open();
    Edit(1, [&](frm회원_등급수정& d) {
        EXPECT_TRUE(d.CMD(1)->isEnabled());
        Click(d, 1);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(svc.count(kAssociateEdit), 1);
}

TEST_F(GradeTabTest, NumberBoxesSendWhatTheyShowOrNothing) {
    // What each entry sends from the box (nothing: refused with a message).
    using Sent = std::optional<QString>;
    const auto none = std::nullopt;
    const struct {
        const char* box;
        QString path, field;
        std::function<QLineEdit*(GradeDialogFrame&)> boxOf;
        bool adding;
        Sent expected[std::size(kEntries)];
    } boxes_[] = {
        {"rate (edit)",
         kEdit,
         QStringLiteral("card"),
         [](GradeDialogFrame& d) { return d.txt카드적립[0]; },
         false,
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), none, none, QStringLiteral("45"), QStringLiteral("0")}},
        {"threshold (edit)",
         kEdit,
         QStringLiteral("point"),
         [](GradeDialogFrame& d) { return d.txt등급적용기준; },
         false,
         {none, none, none, none, none, QStringLiteral("45"), none}},
        {"rate (add)",
         kAdd,
         QStringLiteral("cash3"),
         [](GradeDialogFrame& d) { return d.txt현금적립[2]; },
         true,
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), none, none, QStringLiteral("45"), QStringLiteral("0")}},
        // An empty threshold takes the hint's; the service judges a low one.
        {"threshold (add)",
         kAdd,
         QStringLiteral("point"),
         [](GradeDialogFrame& d) { return d.txt등급적용기준; },
         true,
         {kHint, QStringLiteral("0"), kHint, none, none, QStringLiteral("45"), kHint}},
    };
    Open();
    int cases = 0;
    for (const auto& b : boxes_) {
        for (size_t i = 0; i < std::size(kEntries); ++i) {
            SCOPED_TRACE(std::string(b.box) + " " + kEntries[i].name);
            ++cases;
            const int before = svc.count(b.path);
            const auto act = [&](GradeDialogFrame& d, int save) {
                if (b.adding) Retype(d.txt회원등급, QStringLiteral("N%1").arg(cases));
                QLineEdit* box = b.boxOf(d);
                box->setFocus();
                box->clear();
                kEntries[i].enter(box);
                boxes.shown.clear();
                Click(d, save);
                const Sent& expected = b.expected[i];
                EXPECT_EQ(svc.count(b.path), before + (expected ? 1 : 0));
                if (expected) {
                    const QString sent = svc.lastRequest(b.path).field(b.field);
                    if (*expected == kHint)
                        EXPECT_EQ(sent, QString::number(grades::NextThreshold(dynamic_cast<frm회원_등급추가&>(d).m_FirstT)));
                    else
                        EXPECT_EQ(sent, *expected);
                } else {
                    EXPECT_FALSE(boxes.shown.isEmpty());  // the question, then the refusal
                    EXPECT_GE(boxes.shown.size(), 2);
                }
            };
            if (b.adding)
                Add([&](frm회원_등급추가& d) { act(d, 0); });
            else
                Edit(3, [&](frm회원_등급수정& d) { act(d, 1); });
        }
    }
    EXPECT_EQ(cases, 28);
}

TEST_F(GradeTabTest, ARefusedRateNamesItsBox) {
    // Each box refused alone, in both dialogs; then two at once: the first as the boxes read.
    const struct {
        int rate;  // in the order the bodies carry them
        const char* name;
    } boxes_[] = {
        {0, "매장 현금결제 적립률"}, {1, "매장 카드결제 적립률"}, {2, "매장 현금영수증 적립률"},
        {3, "포장 현금결제 적립률"}, {4, "포장 카드결제 적립률"}, {5, "포장 현금영수증 적립률"},
        {6, "배달 현금결제 적립률"}, {7, "배달 카드결제 적립률"}, {8, "배달 현금영수증 적립률"},
    };
    Open();
    const auto tooLarge = [](const char* name) {
        return QString::fromUtf8(name) + QStringLiteral("이 너무 큽니다!\r\n100 이하로 입력해주세요.");
    };
    const auto refuse = [&](GradeDialogFrame& d, int save, const QList<QPair<int, QString>>& typed) {
        for (int k = 0; k < 9; ++k) Retype(d.RateBox(k), QStringLiteral("1.5"));
        for (const auto& [k, text] : typed) Retype(d.RateBox(k), text);
        boxes.shown.clear();
        Click(d, save);
        EXPECT_TRUE(d.isVisible());
        return boxes.shown.value(boxes.shown.size() - 1);
    };
    for (const auto& b : boxes_) {
        SCOPED_TRACE(b.name);
        Edit(3, [&](frm회원_등급수정& d) { EXPECT_EQ(refuse(d, 1, {{b.rate, QStringLiteral("100.5")}}), tooLarge(b.name)); });
        Add([&](frm회원_등급추가& d) {
            Retype(d.txt회원등급, QStringLiteral("새등급"));
            EXPECT_EQ(refuse(d, 0, {{b.rate, QStringLiteral("101")}}), tooLarge(b.name));
        });
    }
    // 매장 현금영수증 lies on the third row, 배달 카드결제 on the second.
    Edit(1, [&](frm회원_등급수정& d) {
        EXPECT_EQ(refuse(d, 1, {{2, QStringLiteral("101")}, {7, QStringLiteral("250")}}), tooLarge("배달 카드결제 적립률"));
    });
    EXPECT_EQ(svc.count(kEdit) + svc.count(kAdd) + svc.count(kAssociateEdit), 0);
}

TEST_F(GradeTabTest, GradeNamesThatWouldCutTheListAreRefused) {
    Open();
    const char* marks[] = {"실버]levelname", "VIP point[9]point", "VIP <menubrrs>", "cash[5"};
    for (const char* name : marks) {
        SCOPED_TRACE(name);
        svc.clearRequests();
        Edit(3, [&](frm회원_등급수정& d) {
            Retype(d.txt회원등급, QString::fromUtf8(name));
            Click(d, 1);
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(boxes.shown.last().contains(QStringLiteral("쓸 수 없습니다")));
        });
        Add([&](frm회원_등급추가& d) {
            Retype(d.txt회원등급, QString::fromUtf8(name));
            Click(d, 0);
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(boxes.shown.last().contains(QStringLiteral("쓸 수 없습니다")));
        });
        EXPECT_EQ(svc.count(kEdit) + svc.count(kAdd), 0);
    }
    // Brackets beside no tag name are the name's own: stored and shown as typed.
    AddGrade(QStringLiteral("[VIP] 골드+"));
    EXPECT_EQ(Grid().MaxRows(), 5);
}

// A grade's name comes back inside every member record ahead of the member's name and memo: a
// name holding their tags is refused before the question, naming the box and the mark.
TEST_F(GradeTabTest, AGradeNameHoldingAMemberRecordsTagIsRefusedBeforeAnyQuestion) {
    Open();
    const struct {
        const char* name;
        const char* mark;
    } cases[] = {
        {"다이아 names[가짜]names memo[위조]memo", "names["},
        {"골드 age[99]age", "age["},
        {"실버 ]phone", "]phone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString refusal = RecordMarkRefusal(QStringLiteral("회원등급"), QString::fromUtf8(c.mark));
        svc.clearRequests();
        Add([&](frm회원_등급추가& d) {
            Retype(d.txt회원등급, QString::fromUtf8(c.name));
            const qsizetype before = boxes.shown.size();
            Click(d, 0);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(boxes.shown.mid(before), QStringList{refusal});
        });
        Edit(3, [&](frm회원_등급수정& d) {
            Retype(d.txt회원등급, QString::fromUtf8(c.name));
            const qsizetype before = boxes.shown.size();
            Click(d, 1);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(boxes.shown.mid(before), QStringList{refusal});
        });
        EXPECT_EQ(svc.count(kEdit) + svc.count(kAdd), 0);
    }
}

// A name that came unreadable (U+FFFD, cp949 bytes, a NUL) is not written back over the grade,
// whatever else changed; typed anew it goes. "◈" cuts no list a grade's name is read in.
TEST_F(GradeTabTest, AGradeNameThatCameUnreadableIsNotSentBack) {
    Open();
    const QString name = Grid().Text(3, 3);
    ASSERT_FALSE(name.isEmpty());
    for (const QByteArray& bytes : roads::BrokenTexts()) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        roads::SpoilText(svc, kDetail, name, bytes);
        svc.clearRequests();
        Edit(3, [&](frm회원_등급수정& d) {
            Click(d, 1);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(boxes.shown.last(), ReadBackTexts::UndecodedRefusal(QStringLiteral("회원등급")));
            EXPECT_EQ(svc.count(kEdit), 0);
            Retype(d.txt회원등급, QStringLiteral("◈ ") + name);
            Click(d, 1);
            EXPECT_FALSE(d.isVisible());
        });
        ASSERT_EQ(svc.count(kEdit), 1);
        EXPECT_EQ(svc.lastRequest(kEdit).field("levelname"), QStringLiteral("◈ ") + name);
        svc.clearReplies();
        svc.shop().with([&](ShopData& d) {
            for (ShopGrade& g : d.grades)
                if (g.name == QStringLiteral("◈ ") + name) g.name = name;
        });
        Open();
    }
}
