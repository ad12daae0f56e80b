// The notification record both ways, and the notification tab as a user meets it against the
// sample shop.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>

#include "foundation/lib_encode.h"
#include "grades/ui/frm_notify_settings.h"
#include "grades/notify_rules.h"
#include "common/roads.h"
#include "common/test_env.h"
#include "foundation/typed_input.h"
#include "grades_fixture.h"

using namespace notify;

namespace {
const QString kRead = QStringLiteral("/program/checkkakaosms.php");
const QString kSave = QStringLiteral("/program/smskakaosettingedit.php");
const QString kAsk = QStringLiteral("포인트 설정을 저장하시겠습니까?");
const QString kFailed = QStringLiteral("저장 실패, 잠시 후 다시 이용해주세요!");
const QString kReadFailed = QStringLiteral("설정을 불러오지 못했습니다.\r\n잠시후 다시 시도해주세요.");
const QString kNotRead = QStringLiteral(
    "설정을 불러오지 못해 저장할 수 없습니다.\r\n화면을 다시 열어 설정을 불러온 뒤 저장해주세요.");

QMap<QString, bool> AllOn() {
    QMap<QString, bool> on;
    for (const QString& k : RecordKeys()) on[k] = true;
    return on;
}
}  // namespace

TEST(NotificationRecord, SwitchRecordHoldsEveryPieceWithItsBlanks) {
    QMap<QString, bool> on = AllOn();
    on["PC_2"] = false;
    on["TOK"] = false;
    const QString r = SwitchRecord(on);
    EXPECT_TRUE(r.startsWith(QStringLiteral(" PC_1[Y]PC_1  PC_2[N]PC_2  PC_3[Y]PC_3 ")));
    EXPECT_TRUE(r.contains(QStringLiteral(" TC_7[Y]TC_7  TOK[N]TOK  WC_1[Y]WC_1 ")));
    EXPECT_TRUE(r.endsWith(QStringLiteral("  DC_5[Y]DC_5 ")));
    EXPECT_EQ(r.count(QLatin1Char('[')), 28);
    EXPECT_EQ(SwitchRecord({}).count(QStringLiteral("[N]")), 28);

    EXPECT_EQ(WordingRecord({"abc", "", "a\r\nb"}, {true, false, true}),
              QStringLiteral(" text[abc]text  position[T]position  text2[]text2  position2[B]position2 "
                             " text3[a!줄바꿈!b]text3  position3[T]position3 "));
}

TEST(NotificationRecord, ReadingAndMissingPieces) {
    // Both records missing: every switch ticked, 카카오톡, positions at the top, no wording.
    NotificationSettings n = ReadNotificationSettings(QStringLiteral("성공"));
    EXPECT_EQ(n.on, AllOn());
    EXPECT_EQ(n.top, (std::array<bool, 3>{true, true, true}));
    for (const auto& t : n.texts) EXPECT_FALSE(t);
    EXPECT_TRUE(ReadSucceeded(QStringLiteral("조회 성공")));
    EXPECT_FALSE(ReadSucceeded(QStringLiteral("실패")));

    // Only PC_1, "N": the rest ticked; "y" and an empty value clear; TOK other than "Y" is 문자.
    n = ReadNotificationSettings(QStringLiteral("성공 smskakaoSetting[ PC_1[N]PC_1 ]smskakaoSetting"));
    EXPECT_FALSE(n.on["PC_1"]);
    EXPECT_TRUE(n.on["PC_2"]);
    EXPECT_TRUE(n.on["TOK"]);
    n = ReadNotificationSettings(
        QStringLiteral("성공 smskakaoSetting[ PC_2[y]PC_2  ZC_1[]ZC_1  TOK[N]TOK  DC_1[N]DC_1 ]smskakaoSetting "
                       "smskakaoSettingText[ text[a!줄바꿈!b]text  position[t]position  text2[]text2 "
                       " position3[B]position3 ]smskakaoSettingText"));
    EXPECT_FALSE(n.on["PC_2"]);
    EXPECT_FALSE(n.on["ZC_1"]);
    EXPECT_FALSE(n.on["TOK"]);
    EXPECT_FALSE(n.on["DC_1"]);
    EXPECT_TRUE(n.on["DC_2"]);
    EXPECT_EQ(n.texts[0], QStringLiteral("a\r\nb"));
    EXPECT_EQ(n.texts[1], QString(""));
    EXPECT_FALSE(n.texts[2]);
    EXPECT_EQ(n.top, (std::array<bool, 3>{false, true, false}));

    // A round trip gives the records back as the service holds them.
    const QString switches = SwitchRecord(n.on);
    EXPECT_EQ(ReadNotificationSettings(QStringLiteral("성공 smskakaoSetting[") + switches + "]smskakaoSetting").on, n.on);
    EXPECT_TRUE(switches.contains(QStringLiteral(" ZC_1[N]ZC_1 ")));
    EXPECT_TRUE(switches.contains(QStringLiteral(" DC_1[N]DC_1 ")));
    EXPECT_TRUE(WordingRecord({*n.texts[0], "", ""}, n.top).contains(QStringLiteral(" text[a!줄바꿈!b]text ")));
}

TEST(NotificationRecord, SaveBodyEncodesEveryByte) {
    gLoginID = QStringLiteral("demo");
    gLoginPassWord = QStringLiteral("pw");
    const QString body = SaveBody(QStringLiteral(" PC_1[Y]PC_1 "), QStringLiteral(" text[가 b]text ")).text();
    EXPECT_EQ(body, QStringLiteral("ID=demo&PassWord=pw&smskakaoSetting=%20%50%43%5F%31%5B%59%5D%50%43%5F%31%20"
                                   "&smskakaoSettingText=%20%74%65%78%74%5B%EA%B0%80%20%62%5D%74%65%78%74%20"));
    EXPECT_EQ(URLEncodeUTF8(QStringLiteral("!줄바꿈!")), QStringLiteral("%21%EC%A4%84%EB%B0%94%EA%BF%88%21"));
}

namespace {
struct NotifyTabTest : GradesTest {
    frm회원_알림톡설정& OpenNotify() {
        n = &OpenTab<frm회원_알림톡설정>(settings_tabs::k알림톡설정);
        return *n;
    }
    QString Stored(const char* key) {
        return svc.shop().with([&](ShopData& d) { return d.notifySettings.value(QString::fromLatin1(key)); });
    }
    frm회원_알림톡설정* n = nullptr;
};
}  // namespace

TEST_F(NotifyTabTest, OpenedFromBasicSettingsShowsTheRecord) {
    OpenNotify();
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 회원설정 - 알림톡설정 ]"));
    EXPECT_EQ(FrontScreen(), n);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shows(n->CMD(i), i == 2 ? 4 : 6)) << i;
    EXPECT_TRUE(Shows(n->CMD(4), 2));
    EXPECT_EQ(n->CMD(4)->Caption(), QStringLiteral("설정 저장"));
    EXPECT_TRUE(n->CMD(4)->isEnabled());
    EXPECT_EQ(n->chk.size(), 27);
    EXPECT_EQ(n->chk["PC_6"]->text(), QStringLiteral("쿠폰 사용"));
    EXPECT_EQ(n->chk["PC_6"]->geometry(), QRect(336, 80, 108, 27));
    EXPECT_FALSE(n->chk["ZC_1"]->isVisibleTo(n));
    EXPECT_FALSE(n->chk["DC_1"]->isVisibleTo(n));
    EXPECT_TRUE(n->chk["DC_2"]->isVisibleTo(n));
    for (QFrame* f : n->fr문구) EXPECT_FALSE(f->isVisibleTo(n));
    // The sample record: PC_5, ZC_1, TC_6 and DC_1 off; 카카오톡; a two-line reservation wording.
    for (const char* off : {"PC_5", "ZC_1", "TC_6", "DC_1"}) EXPECT_FALSE(n->chk[off]->isChecked()) << off;
    EXPECT_TRUE(n->chk["PC_1"]->isChecked());
    EXPECT_TRUE(n->opt카카오톡->isChecked());
    EXPECT_EQ(n->txt문자문구[0]->toPlainText(), QStringLiteral("예약해 주셔서 감사합니다\n방문을 기다립니다"));
    EXPECT_TRUE(n->opt내용하단[1]->isChecked());
    EXPECT_EQ(Body(kRead), QStringLiteral("ID=demo&PassWord=demo1234"));
    EXPECT_TRUE(
        testenv::ReadDayLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("Load_설정() ... ") + gServerBaseUrl + kRead));

    // Enter on a switch moves on and leaves it as it was.
    n->chk["PC_1"]->setFocus();
    QTest::keyClick(n->chk["PC_1"], Qt::Key_Return);
    EXPECT_TRUE(n->chk["PC_1"]->isChecked());
    EXPECT_FALSE(n->chk["PC_1"]->hasFocus());
}

TEST_F(NotifyTabTest, ClearedSwitchIsSavedWholeAndKeptAfterSwitchingTabs) {
    OpenNotify();
    n->chk["PC_2"]->click();
    n->opt문자->click();
    svc.clearRequests();
    Click(*n, 4);
    EXPECT_EQ(boxes.shown, QStringList({kAsk}));
    EXPECT_EQ(Paths(), QStringList({kSave, kRead}));
    const QString sent = svc.lastRequest(kSave).field(QStringLiteral("smskakaoSetting"));
    EXPECT_TRUE(sent.startsWith(QStringLiteral(" PC_1[Y]PC_1  PC_2[N]PC_2 ")));
    EXPECT_TRUE(sent.contains(QStringLiteral(" ZC_1[N]ZC_1 ")));
    EXPECT_TRUE(sent.contains(QStringLiteral(" TOK[N]TOK ")));
    EXPECT_TRUE(sent.contains(QStringLiteral(" DC_1[N]DC_1 ")));
    EXPECT_EQ(svc.lastRequest(kSave).field(QStringLiteral("smskakaoSettingText")),
              QStringLiteral(" text[예약해 주셔서 감사합니다!줄바꿈!방문을 기다립니다]text  position[T]position  text2[]text2 "
                             " position2[B]position2  text3[배달 문구]text3  position3[T]position3 "));
    // Every byte percent-encoded on the wire.
    const QString raw = svc.lastRequest(kSave).rawFields.value(2).second;
    EXPECT_TRUE(raw.startsWith(QStringLiteral("%20%50%43%5F%31%5B%59%5D")));
    EXPECT_TRUE(n->CMD(4)->isEnabled());

    // Away and back: what the service holds.
    Click(*n, 0);
    QTest::mouseClick(s->CMD(2), Qt::LeftButton);
    EXPECT_EQ(FrontScreen(), n);
    EXPECT_FALSE(n->chk["PC_2"]->isChecked());
    EXPECT_TRUE(n->opt문자->isChecked());

    // Unsaved ticks do not survive a round trip.
    n->chk["PC_3"]->click();
    Click(*n, 1);
    QTest::mouseClick(settings_tabs::TabWindow(settings_tabs::k등급설정)->CMD(2), Qt::LeftButton);
    EXPECT_TRUE(n->chk["PC_3"]->isChecked());
}

TEST_F(NotifyTabTest, FailuresKeepTheChoices) {
    OpenNotify();
    // No to the question: nothing sent.
    boxes.fallback = false;
    n->chk["WC_1"]->click();
    svc.clearRequests();
    Click(*n, 4);
    EXPECT_TRUE(svc.requests().isEmpty());
    // A refused save: the message, the choice stays, the button is enabled again.
    boxes.fallback = true;
    svc.setReply(kSave, QStringLiteral("실패"));
    Click(*n, 4);
    EXPECT_EQ(boxes.shown.last(), kFailed);
    EXPECT_FALSE(n->chk["WC_1"]->isChecked());
    EXPECT_TRUE(n->CMD(4)->isEnabled());
    EXPECT_EQ(svc.count(kRead), 0);
    // A 500 page is no answer: the outcome is unknown, and the tab shows what the service holds.
    svc.setReply(kSave, QStringLiteral("성공"), 500);
    Click(*n, 4);
    EXPECT_EQ(boxes.shown.last(),
              QStringLiteral("서버의 응답을 받지 못했습니다.\r\n다시 불러온 설정에서 저장되었는지 확인한 뒤 다시 시도해주세요."));
    EXPECT_EQ(svc.count(kRead), 1);
    EXPECT_TRUE(n->chk["WC_1"]->isChecked());
    EXPECT_TRUE(Stored("smskakaoSetting").contains(QStringLiteral(" WC_1[Y]WC_1 ")));

    // A read without "성공", on the way back to the tab: it says so, nothing changes and the
    // save is off; pressed, it says why and sends nothing.
    n->chk["WC_1"]->click();
    svc.setReply(kRead, QStringLiteral("error"));
    Click(*n, 0);
    QTest::mouseClick(s->CMD(2), Qt::LeftButton);
    EXPECT_EQ(boxes.shown.last(), kReadFailed);
    EXPECT_FALSE(n->chk["WC_1"]->isChecked());
    EXPECT_FALSE(n->CMD(4)->isEnabled());
    svc.clearRequests();
    Click(*n, 4);
    EXPECT_EQ(boxes.shown.last(), kNotRead);
    EXPECT_TRUE(svc.requests(kSave).isEmpty());
    // Read again, the save opens; a saved record whose read-back fails keeps the choices and
    // closes the save again.
    svc.clearReplies();
    Click(*n, 0);
    QTest::mouseClick(s->CMD(2), Qt::LeftButton);
    EXPECT_TRUE(n->CMD(4)->isEnabled());
    n->chk["WC_1"]->click();
    svc.setReply(kRead, QString(), 500);
    Click(*n, 4);
    EXPECT_EQ(boxes.shown.last(), kReadFailed);
    EXPECT_FALSE(n->chk["WC_1"]->isChecked());
    EXPECT_FALSE(n->CMD(4)->isEnabled());
    EXPECT_TRUE(Stored("smskakaoSetting").contains(QStringLiteral(" WC_1[N]WC_1 ")));
}

// A wording holding a tag of the wording record is refused before the question; "◈" goes. One
// that came unreadable (U+FFFD, cp949 bytes, a NUL) is not written back until typed anew.
TEST_F(NotifyTabTest, WordingsThatWouldCutTheRecordOrCameUnreadableAreNotSaved) {
    OpenNotify();
    n->txt문자문구[1]->setPlainText(QStringLiteral("포장 ]text2 문구"));
    svc.clearRequests();
    boxes.shown.clear();
    Click(*n, 4);
    EXPECT_EQ(boxes.shown, QStringList{RecordMarkRefusal(QStringLiteral("포장 문구"), QStringLiteral("]text"))});
    EXPECT_EQ(svc.count(kSave), 0);
    n->txt문자문구[1]->setPlainText(QStringLiteral("◈ 포장 문구 ◈"));
    Click(*n, 4);
    ASSERT_EQ(svc.count(kSave), 1);
    EXPECT_TRUE(
        svc.lastRequest(kSave).field(QStringLiteral("smskakaoSettingText")).contains(QStringLiteral("text2[◈ 포장 문구 ◈]text2")));
    // Only the user's typing makes the box the user's: the program's own text does not, and a
    // wording that showed nothing of what came is still what came.
    const struct {
        const char* name;
        std::function<void(QPlainTextEdit*, const QString& readable)> user;
        bool sent;
    } ways[] = {
        {"untouched", nullptr, false},
        {"set by the program", [](QPlainTextEdit* b, const QString&) { b->setPlainText(QStringLiteral("배달 문구")); }, false},
        {"typed as its readable rest", [](QPlainTextEdit* b, const QString& readable) { testenv::TypeOver(b, readable); }, true},
    };
    const ShopData kept = svc.shop().with([](const ShopData& d) { return d; });
    const QList<QByteArray> forms = roads::BrokenTexts() << roads::WhollyUnreadable();
    for (const QByteArray& bytes : forms) {
        roads::SpoilText(svc, kRead, QStringLiteral("배달 문구"), bytes);
        const QString readable = roads::ReadableRestOf(bytes, QStringLiteral("새 배달 문구"));
        for (const auto& w : ways) {
            SCOPED_TRACE(bytes.toHex().toStdString() + " " + w.name);
            Click(*n, 1);
            OpenNotify();
            n->chk["PC_2"]->click();
            if (w.user) w.user(n->txt문자문구[2], readable);
            svc.clearRequests();
            boxes.shown.clear();
            Click(*n, 4);
            if (!w.sent) {
                EXPECT_EQ(boxes.shown, QStringList{ReadBackTexts::UndecodedRefusal(QStringLiteral("배달 문구"))});
                EXPECT_EQ(svc.count(kSave), 0);
                continue;
            }
            ASSERT_EQ(svc.count(kSave), 1) << boxes.shown.join(u'|').toStdString();
            const QString record = svc.lastRequest(kSave).field(QStringLiteral("smskakaoSettingText"));
            EXPECT_TRUE(DecodedCleanly(record));
            EXPECT_TRUE(record.contains(QStringLiteral("text3[") + readable + QStringLiteral("]text3"))) << record.toStdString();
            svc.shop().with([&kept](ShopData& d) { d = kept; });
        }
        svc.clearReplies();
    }
}
