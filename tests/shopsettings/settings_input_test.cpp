// What the 기본설정 and 적립 태블릿 tabs let out: nothing after a read that failed, numbers as
// typed or refused, texts that cannot cut or shift the record they are stored in.
#include <QCheckBox>
#include <QPlainTextEdit>

#include "common/roads.h"
#include "shopsettings/app_buttons.h"
#include "common/test_env.h"
#include "common/when_modal.h"
#include "foundation/typed_input.h"
#include "platform/ui/click_label.h"
#include "platform/ui/spread_grid.h"
#include "shop_settings_fixture.h"
#include "shopsettings/ui/frm_admin_app_approval.h"
#include "shopsettings/ui/frm_tablet_settings.h"
#include "foundation/ui/settings_tabs.h"
#include "typed_entries.h"

namespace {
using namespace settings_paths;

void Press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

struct SettingsInputTest : ShopSettingsTest {
    // Each call goes to the tablet tab by its button and looks the window up afterwards, so
    // calling it again after leaving the tab reopens it. The result is dereferenced unchecked: the
    // click must have produced that window.
    frm회원_적립태블릿& Tablet() {
        Click(settings_tabs::k적립태블릿);
        return *dynamic_cast<frm회원_적립태블릿*>(settings_tabs::TabWindow(settings_tabs::k적립태블릿));
    }
};
}  // namespace

// Fails one read at a time and presses each save that depends on it. Then two reads fail in one
// opening, then a read of the tablet tab alone, and last the reads work again, which must bring
// the saves back.
TEST_F(SettingsInputTest, AFailedFirstReadSavesNothing) {
    // (pane, the read that fails, the save that must stay off, the press)
    const struct {
        const char* pane;
        QString read, save;
        std::function<void()> press;
    } cases[] = {
        {"선물 가능", kCheck, QStringLiteral("/Admin/functioneditpoint.php"), [&] { Press(s->chk포인트선물가능); }},
        {"최소 포인트", kCheck, QStringLiteral("/Admin/functioneditminpoint.php"), [&] { Click(16); }},
        {"매장지도 링크", kCheck, QStringLiteral("/Admin/functioneditmaplink.php"), [&] { Click(9); }},
        {"매장 링크 버튼", kCheck, QStringLiteral("/Admin/functioneditmaplinkb.php"), [&] { Click(15); }},
        {"포인트 정책 (six rows)", kPolicy, kPolicyEdit,
         [&] {
             for (int i : {4, 5, 6, 7, 8, 17}) Click(i);
         }},
        {"앱표시 & 순서", kButtons, kButtonEdit, [&] { Click(10); }},
        {"매장추천", kRecommend, QStringLiteral("/program/ShopRecommendEdit.php"), [&] { Press(s->p기능상태[6]); }},
        {"적립 태블릿 설정", kTabletRead, kTabletSave, [&] { Press(Tablet().CMD(4)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        svc.clearReplies();
        // A scripted reply takes precedence over the sample shop, so this read alone fails and the
        // others get the shop's usual answers.
        svc.setReply(c.read, QStringLiteral("down"), 503);
        // The tablet's record is read when its tab opens, which the press itself does through
        // Tablet(), so that case keeps the screen left by the one before.
        if (c.read != kTabletRead) Open();
        // The click toggles this box before the save is refused, so its state is taken beforehand
        // to prove that the refusal puts it back. The match picks one row only:
        // functioneditminpoint.php ends in "minpoint.php" and does not fit.
        const bool gift = c.save.endsWith(QStringLiteral("functioneditpoint.php"));
        const bool giftBefore = s->chk포인트선물가능->isChecked();
        boxes.shown.clear();
        svc.clearRequests();
        c.press();
        EXPECT_EQ(svc.count(c.save), 0);
        EXPECT_TRUE(boxes.shown.contains(kNotRead));
        if (gift) {
            EXPECT_EQ(s->chk포인트선물가능->isChecked(), giftBefore);  // the box went back
        }
        // The opening said its read failed, once.
        svc.clearReplies();
    }
    svc.setReply(kPolicy, QStringLiteral("down"), 503);
    svc.setReply(kButtons, QStringLiteral("down"), 503);
    boxes.shown.clear();
    Open();
    // Two reads failed, yet the list must hold the message exactly once: one opening reports its
    // failures together.
    EXPECT_EQ(boxes.shown, QStringList({kReadFailed}));
    // 4 to 8 and 17 hang on kPolicy and 10 on kButtons, the two failed reads; 9, 15 and 16 hang on
    // kCheck, which was answered, and stay on.
    for (int i : {4, 5, 6, 7, 8, 10, 17}) EXPECT_FALSE(s->CMD(i)->isEnabled()) << i;
    for (int i : {9, 15, 16}) EXPECT_TRUE(s->CMD(i)->isEnabled()) << i;
    // The tablet tab's pop-up switch is read from the settings record.
    Open();
    svc.clearReplies();
    // Set only after 기본설정 has opened, so kCheck fails for the tablet tab's own read of it.
    svc.setReply(kCheck, QStringLiteral("down"), 503);
    frm회원_적립태블릿& t = Tablet();
    EXPECT_TRUE(t.CMD(4)->isEnabled());
    EXPECT_FALSE(t.CMD(5)->isEnabled());
    svc.clearRequests();
    // A button that is off must still answer a press with the reason, and send nothing.
    Press(t.CMD(5));
    EXPECT_EQ(boxes.shown.last(), kNotRead);
    EXPECT_EQ(svc.count(kPopupSave), 0);
    // Read again, every save is there.
    svc.clearReplies();
    // Going back to 기본설정 reads its settings again: the buttons that the failed policy and button
    // reads had turned off come on without another Open().
    Press(t.CMD(settings_tabs::k기본설정));
    for (int i : {4, 5, 6, 7, 8, 9, 10, 15, 16, 17}) EXPECT_TRUE(s->CMD(i)->isEnabled()) << i;
    svc.clearRequests();
    Click(16);
    // The counter-proof to the zero counts above: the same press does send once its read has
    // worked.
    EXPECT_EQ(svc.count(QStringLiteral("/Admin/functioneditminpoint.php")), 1);
}

// Runs the kEntries entries through four point boxes and one app button place. asShown is indexed
// like kEntries, so the two must keep the same length and order.
TEST_F(SettingsInputTest, NumberBoxesSendWhatTheyShowOrNothing) {
    using typed_entries::kEntries;
    // What each entry sends (nothing: refused with its message): the box's number as it shows.
    const std::optional<QString> asShown[] = {std::nullopt, QStringLiteral("0"),  std::nullopt, std::nullopt,
                                              std::nullopt, QStringLiteral("45"), std::nullopt};
    using T = frm회원_기본설정;
    const struct {
        const char* box;
        QLineEdit* T::*field;
        int cmd;
        QString path, sentField;
    } rows[] = {
        {"최소 포인트", &T::txt최소포인트, 16, QStringLiteral("/Admin/functioneditminpoint.php"), QStringLiteral("minpoint")},
        {"적립포인트 유효기간", &T::txt적립포인트_유효일수, 4, kPolicyEdit, QStringLiteral("checks2")},
        {"구매포인트 유효기간", &T::txt구매포인트_유효일수, 17, kPolicyEdit, QStringLiteral("checks2")},
        {"포인트 사용", &T::txt포인트_제한, 6, kPolicyEdit, QStringLiteral("checks2")},
    };
    Open();
    int cases = 0;
    for (const auto& r : rows) {
        for (size_t i = 0; i < std::size(kEntries); ++i) {
            SCOPED_TRACE(std::string(r.box) + " " + kEntries[i].name);
            ++cases;
            QLineEdit* box = s->*r.field;
            box->setFocus();
            box->clear();
            kEntries[i].enter(box);
            boxes.shown.clear();
            // Three of the four rows post to kPolicyEdit and requests are not cleared between
            // entries, so each press is judged by how far the count grew.
            const int before = svc.count(r.path);
            Click(r.cmd);
            if (asShown[i]) {
                ASSERT_EQ(svc.count(r.path), before + 1);
                EXPECT_EQ(svc.lastRequest(r.path).field(r.sentField), *asShown[i]);
            } else {
                EXPECT_EQ(svc.count(r.path), before);
                ASSERT_EQ(boxes.shown.size(), 1);
                EXPECT_FALSE(boxes.shown[0].isEmpty());
            }
        }
    }
    // An app button's place: 0 to 8 each, or nothing goes out.
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        SCOPED_TRACE(std::string("순서 ") + kEntries[i].name);
        ++cases;
        QLineEdit* box = s->txt순서[4];
        box->setFocus();
        box->clear();
        kEntries[i].enter(box);
        boxes.shown.clear();
        svc.clearRequests();
        Click(10);
        // Refused for all seven entries here, also for the two that the boxes above send.
        EXPECT_EQ(svc.count(kButtonEdit), 0);
        EXPECT_EQ(boxes.shown.size(), 1);
    }
    // Seven entries in four boxes make 28, and seven more in the place box make 35.
    EXPECT_EQ(cases, 35);
    // A number with thousands marks is the number it shows.
    Retype(s->txt최소포인트, QStringLiteral("2,147,483,647"));
    Click(16);
    // The largest signed 32-bit number goes through whole and is stored without its marks.
    EXPECT_EQ(Setting(QStringLiteral("fn:PresentMinpoint")), QStringLiteral("2147483647"));
}

// Stored records write a value as tag[value]tag, so a text holding its own closing tag would end
// early. With the map link typed here, mapLink would end at "]mapLink" and the rest would read as
// another field, zzimYN holding Y.
TEST_F(SettingsInputTest, TextsThatWouldCutTheirRecordAreRefused) {
    Open();
    const struct {
        const char* box;
        std::function<void()> type;
        std::function<void()> press;
        QString save;
    } cases[] = {
        {"매장지도 링크", [&] { Retype(s->txt매장지도_링크, QStringLiteral("https://m.example/a]mapLink zzimYN[Y")); },
         [&] { Click(9); }, QStringLiteral("/Admin/functioneditmaplink.php")},
        {"버튼 이름", [&] { Retype(s->txt매장링크_이름, QStringLiteral("소식]buttonnamed")); }, [&] { Click(15); },
         QStringLiteral("/Admin/functioneditmaplinkb.php")},
        {"버튼 링크", [&] { Retype(s->txt매장링크_링크, QStringLiteral("https://x buttonlinkedYN[N")); }, [&] { Click(15); },
         QStringLiteral("/Admin/functioneditmaplinkb.php")},
        {"앱 표시 이름", [&] { Retype(s->txt앱표시[1], QStringLiteral("포장]name color1[#000000")); }, [&] { Click(10); },
         kButtonEdit},
        {"관리자 이름", [&] {},
         [&] {
             // Armed before the click below, which does not return until the modal dialog has
             // closed. The name can only be typed in there, which is why this row's type step is
             // empty.
             testenv::WhenModal([](ScreenBase& d) {
                 auto& dlg = dynamic_cast<frm관리자용앱_승인&>(d);
                 dlg.txt이름->setText(QStringLiteral("김 점장 num[99]num"));
                 Press(dlg.CMD(0));
                 // The refusal must leave the dialog open; closing it by hand then lets the click
                 // return.
                 EXPECT_TRUE(dlg.isVisible());
                 Press(dlg.lblTerminate());
             });
             SpreadGrid& g = *s->SPR0;
             QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(5, 1).center());
         },
         QStringLiteral("/program/TokenAdminStateEdit.php")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        c.type();
        boxes.shown.clear();
        svc.clearRequests();
        c.press();
        EXPECT_EQ(svc.count(c.save), 0);
        bool refused = false, asked = false;
        for (const QString& shown : boxes.shown) {
            refused = refused || shown.contains(QStringLiteral("쓸 수 없습니다"));
            asked = asked || shown.contains(QStringLiteral("하시겠습니까?"));
        }
        EXPECT_TRUE(refused);
        EXPECT_FALSE(asked) << "a refusal of the program's own comes before the question";
        // Reopened to drop the refused text: the two link-button rows share CMD(15), and a bad
        // name left in its box would get the next row refused for the wrong reason.
        Open();
    }
    // The tablet's texts, each refused; then brackets beside no tag name go in and come back as typed.
    frm회원_적립태블릿& t = Tablet();
    const std::function<void()> marked[] = {
        [&] { t.txt상호->setText(QStringLiteral("샘플]savingstorename")); },
        [&] { t.txt적립안내->setPlainText(QStringLiteral("적립은\nsearchtoption[Y]searchtoption")); },
        [&] { t.txt조회안내->setPlainText(QStringLiteral("조회 ]savingtabletSetting")); },
    };
    for (const auto& mark : marked) {
        mark();
        svc.clearRequests();
        boxes.shown.clear();
        Press(t.CMD(4));
        EXPECT_EQ(svc.count(kTabletSave), 0);
        // Refused before "설정을 저장하시겠습니까?" is asked.
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown.last().contains(QStringLiteral("쓸 수 없습니다")));
        // Leaving and coming back loads the stored texts again, so each mark is tried alone. t
        // stays in use across this, so the window must be the same object.
        Press(t.CMD(settings_tabs::k기본설정));
        Tablet();
    }
    // No tag name follows these brackets, so they may go in. The tab is then reopened to compare
    // what the service gave back, not what was left in the boxes.
    t.txt상호->setText(QStringLiteral("[본점] 큐엔타"));
    t.opt적립안내_입력값->setChecked(true);
    t.txt적립안내->setPlainText(QStringLiteral("[안내] 폰번호로 적립"));
    Press(t.CMD(4));
    EXPECT_EQ(svc.count(kTabletSave), 1);
    Press(t.CMD(settings_tabs::k기본설정));
    Tablet();
    EXPECT_EQ(t.txt상호->text(), QStringLiteral("[본점] 큐엔타"));
    EXPECT_EQ(t.txt적립안내->toPlainText(), QStringLiteral("[안내] 폰번호로 적립"));
}

// An app display name that came unreadable is the user's only once the user types in that very
// row: untouched, set by the program or another row typed, it is refused naming the row.
TEST_F(SettingsInputTest, AnUnreadableAppNameGoesOnlyOnceTheUserTypesItsRow) {
    const struct {
        const char* name;
        // Runs on the freshly opened screen with what can still be read of the name; null means
        // the user does nothing.
        std::function<void(const QString& readable)> user;
        bool sent;
    } ways[] = {
        {"untouched", nullptr, false},
        {"set by the program", [&](const QString&) { s->txt앱표시[1]->setText(QStringLiteral("포장 주문")); }, false},
        {"another row typed", [&](const QString&) { testenv::TypeOver(s->txt앱표시[2], QStringLiteral("예약 주문")); }, false},
        {"typed as its readable rest", [&](const QString& readable) { testenv::TypeOver(s->txt앱표시[1], readable); }, true},
    };
    // A copy of the shop's data, put back after each save that went out so that the next round
    // finds 포장 주문 in the shop again.
    const ShopData kept = svc.shop().with([](const ShopData& d) { return d; });
    const QList<QByteArray> forms = roads::BrokenTexts() << roads::WhollyUnreadable();
    for (const QByteArray& bytes : forms) {
        roads::SpoilText(svc, kButtons, QStringLiteral("포장 주문"), bytes);
        const QString readable = roads::ReadableRestOf(bytes, QStringLiteral("포장 주문"));
        for (const auto& w : ways) {
            SCOPED_TRACE(bytes.toHex().toStdString() + " " + w.name);
            Open();
            if (w.user) w.user(readable);
            svc.clearRequests();
            boxes.shown.clear();
            Click(10);
            if (!w.sent) {
                EXPECT_EQ(svc.count(kButtonEdit), 0);
                // Row 1 is named even where row 2 was typed, since row 1 holds the unreadable
                // name.
                EXPECT_EQ(boxes.shown, QStringList{ReadBackTexts::UndecodedRefusal(app_buttons::NameBoxName(1))});
                continue;
            }
            ASSERT_EQ(svc.count(kButtonEdit), 1) << boxes.shown.join(u'|').toStdString();
            bool named = false;
            for (const auto& [field, value] : svc.lastRequest(kButtonEdit).fields) {
                EXPECT_TRUE(DecodedCleanly(value)) << field.toStdString();
                named = named || value.contains(QStringLiteral("name[") + readable + QStringLiteral("]name"));
            }
            EXPECT_TRUE(named) << svc.lastRequest(kButtonEdit).rawBody.toStdString();
            svc.shop().with([&kept](ShopData& d) { d = kept; });
        }
        svc.clearReplies();
    }
}

// A tablet shop name that came unreadable is not saved back over the shop's (the guidance
// changed, the question never asked); typed anew it goes.
TEST_F(SettingsInputTest, AnUnreadableShopNameIsNotSavedBack) {
    for (const QByteArray& bytes : roads::BrokenTexts()) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        roads::SpoilText(svc, kTabletRead, QStringLiteral("큐엔타 샘플매장"), bytes);
        Open();
        frm회원_적립태블릿& t = Tablet();
        t.opt적립안내_입력값->setChecked(true);
        t.txt적립안내->setPlainText(QStringLiteral("폰번호로 적립"));
        svc.clearRequests();
        boxes.shown.clear();
        Press(t.CMD(4));
        EXPECT_EQ(svc.count(kTabletSave), 0);
        EXPECT_EQ(boxes.shown, QStringList{ReadBackTexts::UndecodedRefusal(QStringLiteral("상호"))});
        // Typed anew by the user (QTest cannot type Hangul).
        t.txt상호->selectAll();
        // Replaces the selection as an edit of the box; setText() counts as the program's doing in
        // the app name test above. It is the shop's own name again, so the next round can spoil
        // the same text.
        t.txt상호->insert(QStringLiteral("큐엔타 샘플매장"));
        // Saved again without reopening, so the refusal must have left the screen usable.
        Press(t.CMD(4));
        ASSERT_EQ(svc.count(kTabletSave), 1);
        EXPECT_TRUE(DecodedCleanly(svc.lastRequest(kTabletSave).field("savingtabletSetting")));
        svc.clearReplies();
        Press(t.CMD(settings_tabs::k기본설정));
    }
}
