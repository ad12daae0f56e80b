// Member edit: the edit view shown, the save body field by field, the refusals, temporary
// members and the memo's round trip through the sample shop.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "common/roads.h"
#include "foundation/typed_input.h"
#include "members/ui/frm_member_edit.h"
#include "register_fixture.h"

namespace {
const QString kView = QStringLiteral("/program/SearchMember1Detail2.php");
const QString kSave = QStringLiteral("/program/MemberInfoEdit.php");

QString View(const QString& member,
             const QString& grades = QStringLiteral("<level>levelnum[1]levelnum levelname[일반]levelname</level>"
                                                    "<level>levelnum[2]levelnum levelname[실버]levelname</level>")) {
    return QStringLiteral("회원있어 ") + member + grades;
}

// What the user types into a box, as an input method commits it (keys cannot bring Hangul),
// over the box's whole text.
void TypeOver(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

struct MemberEdit : RegisterTest {
    void OpenFor(frmMvk회원수정& dlg, const char* number, const char* phone = "010-1234-5678") {
        dlg.pht->setText(QString::fromUtf8(number));
        dlg.lbl전화->setText(QString::fromUtf8(phone));
        Open(dlg);
    }
    QStringList Save(frmMvk회원수정& dlg, QList<bool> answers = {}) {
        ScopedMsgBoxAnswers boxes(true, answers);
        Click(dlg, 0);
        return boxes.shown;
    }
};
}  // namespace

TEST_F(MemberEdit, LoadShowsTheMember) {
    svc.shop().data().memberByNumber("3001")->extra["deny"] = "Y";
    svc.shop().data().memberByNumber("3001")->extra["noshowcount"] = "2";
    frmMvk회원수정 dlg;
    OpenFor(dlg, "3001");
    EXPECT_EQ(Fields(kView), QStringList({"ID", "PassWord", "numt"}));
    EXPECT_EQ(Field(kView, "numt"), "3001");
    EXPECT_EQ(dlg.txt고객명->text(), QStringLiteral("김민수"));
    EXPECT_TRUE(dlg.txt고객명->hasFocus());
    EXPECT_EQ(dlg.lbl성별->text(), "M");
    EXPECT_EQ(dlg.lbl생년월일->text(), "1985-03-14");
    EXPECT_EQ(dlg.lbl전화->text(), "010-1234-5678");
    EXPECT_EQ(dlg.lbl노쇼->text(), QStringLiteral("noshow 횟수 : 2회"));
    EXPECT_EQ(dlg.Combo1->currentText(), QStringLiteral("실버"));
    EXPECT_EQ(dlg.Combo1->count(), 3);
    EXPECT_EQ(dlg.List1->item(1)->text(), "2");
    EXPECT_TRUE(dlg.Option1->isChecked());
    EXPECT_TRUE(dlg.Check6->isChecked());
    const QString log = testenv::ReadDayLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_회원() ... ") + gServerBaseUrl + kView + "?ID=demo&PassWord=****&numt=3001"));
    EXPECT_TRUE(log.contains(QStringLiteral("Load_회원() ... ResponseStr:\r\n회원있어")));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("[frmMvk회원수정→Form_Activate] Enter")));
}

TEST_F(MemberEdit, SaveBodyFieldByField) {
    frmMvk회원수정 dlg;
    OpenFor(dlg, "3002");
    dlg.txt고객명->setText(QStringLiteral("이영희&=+%"));
    dlg.Combo1->setCurrentIndex(0);
    dlg.Check5->setChecked(true);
    dlg.Text8->setPlainText(QStringLiteral("a\nb"));
    dlg.Option1->setChecked(true);
    dlg.Check6->setChecked(false);
    dlg.Check1->setChecked(true);
    dlg.Check2->setChecked(false);
    dlg.Check3->setChecked(false);
    dlg.Check4->setChecked(true);
    EXPECT_EQ(Save(dlg), QStringList({"회원을 수정하시겠습니까?", "수정 완료!"}));
    EXPECT_EQ(Fields(kSave), QStringList({"ID", "PassWord", "numt", "name", "levelname", "levelfrozen", "levelnum", "memot",
                                          "denyt", "pointcheck", "snst"}));
    const QStringList expected = {"demo",
                                  "demo1234",
                                  "3002",
                                  "이영희&=+%",
                                  "일반",
                                  "Y",
                                  "1",
                                  "a!줄바꿈!b",
                                  "Y",
                                  "N",
                                  " snsi[Y]snsi snsf[N]snsf snsb[N]snsb snse[Y]snse"};
    const auto r = svc.lastRequest(kSave);
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(r.fields.value(i).second, expected[i]) << i;
    EXPECT_EQ(RawField(kSave, "name"), QStringLiteral("이영희%26%3D%2B%25"));
    EXPECT_FALSE(dlg.isVisible());
    const ShopMember* m = svc.shop().data().memberByNumber("3002");
    EXPECT_EQ(m->grade, QStringLiteral("일반"));
    EXPECT_EQ(m->extra.value("deny"), "Y");
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp").contains(QStringLiteral("회원_수정() ... ResponseStr:\r\n수정 성공")));
}

TEST_F(MemberEdit, GradeChoiceByName) {
    const struct {
        const char* level;
        const char* grades;
        int index;
        const char* sentName;
        const char* sentNum;
    } cases[] = {
        {"골드", "<level>levelnum[1]levelnum levelname[일반]levelname</level>", -1, "", ""},
        {"VIP",
         "<level>levelnum[7]levelnum levelname[VIP]levelname</level><level>levelnum[8]levelnum levelname[일반]levelname</level>"
         "<level>levelnum[9]levelnum levelname[VIP]levelname</level>",
         2, "VIP", "9"},
        {"일반", "", -1, "", ""},
    };
    for (const auto& c : cases) {
        svc.setReply(kView, View(QStringLiteral("level[") + c.level + "]level names[가나]names", QString::fromUtf8(c.grades)));
        svc.setReply(kSave, QStringLiteral("성공"));
        frmMvk회원수정 dlg;
        OpenFor(dlg, "1");
        EXPECT_EQ(dlg.Combo1->currentIndex(), c.index) << c.level;
        Save(dlg);
        // No grade of the list matches: the grade is left out of the save, never sent empty.
        EXPECT_EQ(Fields(kSave).contains("levelname"), c.index >= 0) << c.level;
        EXPECT_EQ(Fields(kSave).contains("levelnum"), c.index >= 0) << c.level;
        EXPECT_EQ(Field(kSave, "levelname"), QString::fromUtf8(c.sentName));
        EXPECT_EQ(Field(kSave, "levelnum"), QString::fromUtf8(c.sentNum));
    }
}

// A member whose grade the shop no longer lists: the box shows it greyed, and a memo-only
// save keeps it on the server.
TEST_F(MemberEdit, MemoOnlySaveKeepsAGradeTheListLacks) {
    ShopMember* m = svc.shop().data().memberByNumber("3001");
    m->grade = QStringLiteral("옛등급");
    frmMvk회원수정 dlg;
    OpenFor(dlg, "3001");
    EXPECT_EQ(dlg.Combo1->currentIndex(), -1);
    EXPECT_EQ(dlg.Combo1->placeholderText(), QStringLiteral("옛등급"));
    dlg.Text8->setPlainText(QStringLiteral("단골"));
    EXPECT_EQ(Save(dlg), QStringList({"회원을 수정하시겠습니까?", "수정 완료!"}));
    EXPECT_EQ(svc.shop().data().memberByNumber("3001")->grade, QStringLiteral("옛등급"));
    EXPECT_EQ(svc.shop().data().memberByNumber("3001")->memo, QStringLiteral("단골"));
    // A grade picked from the list is saved as before.
    frmMvk회원수정 again;
    OpenFor(again, "3001");
    again.Combo1->setCurrentIndex(again.Combo1->findText(QStringLiteral("골드")));
    Save(again);
    EXPECT_EQ(svc.shop().data().memberByNumber("3001")->grade, QStringLiteral("골드"));
}

TEST_F(MemberEdit, MissingTagsLeaveTheFormState) {
    svc.setReply(kView, QStringLiteral("names[가나]names"));
    svc.setReply(kSave, QStringLiteral("성공"));
    frmMvk회원수정 dlg;
    OpenFor(dlg, "1");
    EXPECT_EQ(dlg.Combo1->count(), 0);
    EXPECT_FALSE(dlg.Option1->isChecked());
    EXPECT_FALSE(dlg.Option2->isChecked());
    EXPECT_TRUE(dlg.lbl노쇼->text().isEmpty());
    Save(dlg);
    EXPECT_EQ(Field(kSave, "denyt"), "N");
    EXPECT_EQ(Field(kSave, "levelfrozen"), "N");
    EXPECT_EQ(Field(kSave, "snst"), " snsi[N]snsi snsf[N]snsf snsb[N]snsb snse[N]snse");
}

// No answer to the opening read is no empty member: the dialog says so and saves nothing, so
// the member's values are never written over with an empty form.
TEST_F(MemberEdit, FailedLoadSaysSoAndSavesNothing) {
    const struct {
        testsvc::Reply reply;
        QString says;
    } failures[] = {
        {testsvc::Reply::text(View(QStringLiteral("names[가나]names")), 500), QStringLiteral("서버에 연결할 수 없습니다!")},
        {testsvc::Reply{200, {}, "text/html", 0, true}, QStringLiteral("서버에 연결할 수 없습니다!")},
        // An answer without the member's values is no member to write over.
        {testsvc::Reply::text(QStringLiteral("회원없음")),
         QStringLiteral("회원 정보를 받지 못했습니다!\r\n잠시후 다시 시도해주세요.")},
        {testsvc::Reply::text(QString()), QStringLiteral("회원 정보를 받지 못했습니다!\r\n잠시후 다시 시도해주세요.")},
    };
    for (const auto& [r, says] : failures) {
        svc.setReply(kView, r);
        frmMvk회원수정 dlg;
        {
            ScopedMsgBoxAnswers boxes;
            OpenFor(dlg, "3001");
            EXPECT_EQ(boxes.shown, QStringList{says});
        }
        EXPECT_TRUE(dlg.txt고객명->text().isEmpty());
        EXPECT_FALSE(dlg.CMD(0)->isEnabled());
        dlg.txt고객명->setText(QStringLiteral("홍"));
        EXPECT_TRUE(Save(dlg, {true}).isEmpty());
        EXPECT_EQ(svc.count(kSave), 0);
        EXPECT_TRUE(dlg.isVisible());
    }
}

TEST_F(MemberEdit, TemporaryMemberOnlyMemo) {
    svc.setReply(kView, View(QStringLiteral("level[실버]level names[임시]names sex[임시]sex snsb[Y]snsb deny[N]deny")));
    svc.setReply(kSave, QStringLiteral("성공"));
    frmMvk회원수정 dlg;
    OpenFor(dlg, "9");
    for (QWidget* w : std::initializer_list<QWidget*>{dlg.txt고객명, dlg.Check6, dlg.Combo1, dlg.Check5, dlg.Option1, dlg.Option2,
                                                      dlg.Check1, dlg.Check2, dlg.Check3, dlg.Check4})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(dlg.Text8->isEnabled());
    EXPECT_TRUE(dlg.CMD(0)->isEnabled());
    EXPECT_FALSE(dlg.txt고객명->hasFocus());
    dlg.Text8->setPlainText(QStringLiteral("메모"));
    Save(dlg);
    EXPECT_EQ(Field(kSave, "name"), QStringLiteral("임시"));
    EXPECT_EQ(Field(kSave, "levelname"), QStringLiteral("실버"));
    EXPECT_EQ(Field(kSave, "snst"), " snsi[N]snsi snsf[N]snsf snsb[Y]snsb snse[N]snse");
    EXPECT_EQ(Field(kSave, "memot"), QStringLiteral("메모"));
}

TEST_F(MemberEdit, RefusalsAndFailure) {
    const struct {
        const char* name;
        QList<bool> answers;
        const char* reply;
        QStringList shown;
        int saves;
        bool closes;
    } cases[] = {
        {"", {}, "성공", {"고객명은 빈칸 일 수 없습니다!"}, 0, false},
        {"홍", {false}, "성공", {"회원을 수정하시겠습니까?"}, 0, false},
        {"홍", {true}, "실패", {"회원을 수정하시겠습니까?", "실패! 다시 시도해주세요."}, 1, false},
        // An empty answer tells nothing: the save may have been made, and is not offered again.
        {"홍",
         {true},
         "",
         {"회원을 수정하시겠습니까?", "서버의 응답을 받지 못했습니다.\r\n회원 정보를 다시 열어 수정되었는지 확인해주세요."},
         1,
         true},
        {"   ", {true}, "수정 성공", {"회원을 수정하시겠습니까?", "수정 완료!"}, 1, true},
        // The word beside "실패" says both: unknown, the answer shown, never "수정 완료!".
        {"홍",
         {true},
         "성공 실패",
         {"회원을 수정하시겠습니까?", "서버가 응답했지만, 그 응답으로는 처리되었는지 알 수 없습니다.\r\n응답: 성공 실패\r\n회원 "
                                      "정보를 다시 열어 수정되었는지 확인해주세요."},
         1,
         true},
    };
    for (const auto& c : cases) {
        svc.clearRequests();
        svc.setReply(kSave, QString::fromUtf8(c.reply));
        frmMvk회원수정 dlg;
        OpenFor(dlg, "3003");
        dlg.txt고객명->setText(QString::fromUtf8(c.name));
        EXPECT_EQ(Save(dlg, c.answers), c.shown) << c.name << c.reply;
        EXPECT_EQ(svc.count(kSave), c.saves);
        EXPECT_EQ(dlg.isVisible(), !c.closes);
        EXPECT_TRUE(dlg.CMD(0)->isEnabled());
        if (c.saves) {
            EXPECT_EQ(Field(kSave, "name"), QString::fromUtf8(c.name));
        }
        if (!c.closes) {
            EXPECT_EQ(dlg.txt고객명->text(), QString::fromUtf8(c.name));
        }
    }
}

// A name or memo holding the mark of a tag of the member's records would cut or shift them when
// they are read back: it is refused with a message and nothing is sent.
TEST_F(MemberEdit, TextsHoldingARecordMarkAreRefused) {
    const struct {
        const char* name;
        const char* memo;
        const char* refusal;  // nullptr: saved
    } cases[] = {
        {"홍길동", "창가석]memo", "메모에 \"]memo\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."},
        {"홍길동", "단골 deny[Y]deny", "메모에 \"deny[\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."},
        {"names[홍", "", "고객명에 \"names[\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."},
        // The name comes back in the analysis rows ahead of the age, and a handed row ends at
        // "]birthdays ".
        {"홍 age[99]age", "", "고객명에 \"age[\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."},
        {"홍 ]birthdays ", "", "고객명에 \"]birthday\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."},
        {"홍길동", "[VIP] 단골\n2층", nullptr},
    };
    for (const auto& c : cases) {
        svc.clearRequests();
        frmMvk회원수정 dlg;
        OpenFor(dlg, "3003");
        dlg.txt고객명->setText(QString::fromUtf8(c.name));
        dlg.Text8->setPlainText(QString::fromUtf8(c.memo));
        const QStringList shown = Save(dlg);
        if (c.refusal) {
            EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.refusal)}) << c.name << c.memo;
            EXPECT_EQ(svc.count(kSave), 0);
            EXPECT_TRUE(dlg.isVisible());
        } else {
            EXPECT_EQ(shown.value(1), QStringLiteral("수정 완료!"));
            EXPECT_EQ(svc.shop().data().memberByNumber("3003")->memo, QStringLiteral("[VIP] 단골!줄바꿈!2층"));
        }
    }
}

// "◈" cuts nothing a member's texts are read back by: saved and shown again as typed.
TEST_F(MemberEdit, AMemoWithTheSeparatorIsSavedAndReadBackUnchanged) {
    for (int round = 0; round < 2; ++round) {
        frmMvk회원수정 dlg;
        OpenFor(dlg, "3003");
        if (round == 0) dlg.Text8->setPlainText(QStringLiteral("VIP ◈ 단골"));
        EXPECT_EQ(dlg.Text8->toPlainText(), QStringLiteral("VIP ◈ 단골")) << round;
        EXPECT_EQ(Save(dlg), QStringList({"회원을 수정하시겠습니까?", "수정 완료!"}));
        EXPECT_EQ(Field(kSave, "memot"), QStringLiteral("VIP ◈ 단골"));
        EXPECT_EQ(svc.shop().data().memberByNumber("3003")->memo, QStringLiteral("VIP ◈ 단골"));
    }
}

// An edit view that did not decode (bytes that are no UTF-8, cp949 sent as UTF-8, a NUL): the
// box that came so is never sent back as it came, whatever else was changed; typed anew (or
// another grade picked) it goes.
TEST_F(MemberEdit, AnUnreadableTextIsNotSentBack) {
    const struct {
        const char* box;
        std::function<void(frmMvk회원수정&)> mend;
    } boxes[] = {
        {"고객명", [](frmMvk회원수정& d) { TypeOver(d.txt고객명, QStringLiteral("김민수")); }},
        {"메모", [](frmMvk회원수정& d) { TypeOver(d.Text8, QStringLiteral("새 메모")); }},
        {"회원등급",
         [](frmMvk회원수정& d) {
             d.Combo1->setCurrentIndex(0);
             QTest::keyClick(d.Combo1, Qt::Key_Down);
         }},
    };
    for (const QByteArray& bytes : roads::BrokenTexts()) {
        for (const auto& b : boxes) {
            SCOPED_TRACE(std::string(b.box) + " " + bytes.toHex().toStdString());
            const QString what = QString::fromUtf8(b.box);
            QByteArray name = "홍길동", memo = "메모", grade = "일반";
            (what == QStringLiteral("고객명") ? name : what == QStringLiteral("메모") ? memo : grade) = bytes;
            svc.setReply(kView, testsvc::Reply{200, QByteArray("회원있어 level[") + grade + "]level names[" + name + "]names memo[" +
                                                        memo + "]memo <level>levelnum[1]levelnum levelname[" + grade +
                                                        "]levelname</level><level>levelnum[2]levelnum "
                                                        "levelname[실버]levelname</level>"});
            svc.clearRequests();
            frmMvk회원수정 dlg;
            OpenFor(dlg, "3003");
            // Only the memo changed (the grade box: nothing changed at all).
            if (what != QStringLiteral("메모")) dlg.Text8->setPlainText(dlg.Text8->toPlainText() + QStringLiteral(" 추가"));
            EXPECT_EQ(Save(dlg), QStringList{ReadBackTexts::UndecodedRefusal(what)});
            EXPECT_EQ(svc.count(kSave), 0);
            EXPECT_TRUE(dlg.isVisible());
            b.mend(dlg);
            EXPECT_EQ(Save(dlg).value(1), QStringLiteral("수정 완료!"));
            ASSERT_EQ(svc.count(kSave), 1);
            const testsvc::Request r = svc.lastRequest(kSave);
            for (const auto& [field, value] : r.fields) EXPECT_TRUE(DecodedCleanly(value)) << field.toStdString();
        }
    }
}

// Whether a box came unreadable is the user's edit of it that decides, not what it shows: a tab
// is text; a name retyped as just its readable rest goes; a memo that came wholly unreadable and
// shows nothing is still what came.
TEST_F(MemberEdit, ABoxTheUserEditedHoldsTheUsersText) {
    const struct {
        const char* name;
        QByteArray names, memo;
        std::function<void(frmMvk회원수정&)> user;
        const char* refusedBox;  // nullptr: saved
        const char* sentName;
        const char* sentMemo;
    } cases[] = {
        {"a memo with a tab", "홍길동", "창가\t2층", nullptr, nullptr, "홍길동", "창가\t2층"},
        {"a memo with line breaks", "홍길동", "창가!줄바꿈!2층", nullptr, nullptr, "홍길동", "창가!줄바꿈!2층"},
        {"a name with a NUL, untouched", QByteArray("김\0민수", 8), "메모", nullptr, "고객명"},
        {"a name with a NUL, retyped as its readable rest", QByteArray("김\0민수", 8), "메모",
         [](frmMvk회원수정& d) { TypeOver(d.txt고객명, QStringLiteral("김민수")); }, nullptr, "김민수", "메모"},
        {"a memo wholly unreadable, untouched", "홍길동", QByteArray("\0\0", 2), nullptr, "메모"},
        {"a memo wholly unreadable, typed", "홍길동", QByteArray("\0\0", 2),
         [](frmMvk회원수정& d) { TypeOver(d.Text8, QStringLiteral("새 메모")); }, nullptr, "홍길동", "새 메모"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        svc.setReply(kView, testsvc::Reply{200, QByteArray("회원있어 level[일반]level names[") + c.names + "]names memo[" +
                                                    c.memo + "]memo <level>levelnum[1]levelnum levelname[일반]levelname</level>"});
        svc.clearRequests();
        frmMvk회원수정 dlg;
        OpenFor(dlg, "3003");
        if (c.user) c.user(dlg);
        const QStringList shown = Save(dlg);
        if (c.refusedBox) {
            EXPECT_EQ(shown, QStringList{ReadBackTexts::UndecodedRefusal(QString::fromUtf8(c.refusedBox))});
            EXPECT_EQ(svc.count(kSave), 0);
            continue;
        }
        EXPECT_EQ(shown.value(1), QStringLiteral("수정 완료!")) << shown.join(u'|').toStdString();
        ASSERT_EQ(svc.count(kSave), 1);
        EXPECT_EQ(svc.lastRequest(kSave).field("name"), QString::fromUtf8(c.sentName));
        EXPECT_EQ(svc.lastRequest(kSave).field("memot"), QString::fromUtf8(c.sentMemo));
    }
}

TEST_F(MemberEdit, CloseLabelSendsNothing) {
    frmMvk회원수정 dlg;
    OpenFor(dlg, "3003");
    CloseLabel(dlg);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(svc.count(kSave), 0);
}

// A memo's line breaks survive any number of saves and loads unchanged.
TEST_F(MemberEdit, MemoRoundTrip) {
    svc.shop().data().memberByNumber("3004")->memo = QStringLiteral("주차 필요!줄바꿈!2층 창가석");
    for (int round = 0; round < 3; ++round) {
        frmMvk회원수정 dlg;
        OpenFor(dlg, "3004");
        EXPECT_EQ(dlg.Text8->toPlainText(), QStringLiteral("주차 필요\n2층 창가석")) << round;
        EXPECT_EQ(dlg.Text8->document()->blockCount(), 2);
        Save(dlg);
        EXPECT_EQ(Field(kSave, "memot"), QStringLiteral("주차 필요!줄바꿈!2층 창가석"));
        EXPECT_EQ(svc.shop().data().memberByNumber("3004")->memo, QStringLiteral("주차 필요!줄바꿈!2층 창가석"));
    }
}
