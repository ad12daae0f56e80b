// The feedback list and its reply dialog as a user meets them, opened from the command bar
// against the sample shop.
#include <QComboBox>
#include <QLabel>

#include "common/hostile_texts.h"
#include "foundation/change_outcome.h"
#include "foundation/typed_input.h"
#include "notices/ui/frm_feedback.h"
#include "notices/ui/frm_feedback_reply.h"
#include "notices_fixture.h"

using namespace noticetest;

namespace {
class FeedbackScreen : public NoticesTest {
protected:
    // Opens the list from the bar and runs the steps while it is open; the list closes after.
    void WithList(const std::function<void(frm고객의소리&)>& steps) {
        frmMainMDI::SetModalRunner([&](QWidget* w) {
            auto* list = dynamic_cast<frm고객의소리*>(w);
            ASSERT_NE(list, nullptr);
            list->show();
            QApplication::setActiveWindow(list);
            ASSERT_TRUE(testenv::WaitFor([&] { return !list->m_FirstActivated; }));
            QCoreApplication::processEvents();
            opacityWhileOpen = MainWindow().windowOpacity();
            steps(*list);
            list->Unload();
        });
        MainWindow().TopCMD_Click(12);
    }
    // Double-clicks the row of the entry and runs the steps in its reply dialog, which they
    // must close.
    void WithReply(frm고객의소리& list, const QString& number, std::function<void(frm고객의소리_답변&)> steps) {
        const int row = RowOf(*list.SPR0, number);
        ASSERT_GT(row, 0) << number.toStdString();
        testenv::WhenModal([steps](ScreenBase& d) {
            auto* reply = dynamic_cast<frm고객의소리_답변*>(&d);
            ASSERT_NE(reply, nullptr);
            steps(*reply);
        });
        DoubleClickCell(*list.SPR0, 4, row);
    }
    static void CloseLabel(ScreenBase& d) { QTest::mouseClick(d.lblTerminate(), Qt::LeftButton); }
    QString Comment(const QString& number) {
        for (const ShopFeedback& f : svc.shop().data().feedback)
            if (f.number == number) return f.comment;
        return QStringLiteral("<none>");
    }
    // Another client's reply, stored while no request runs.
    void SetComment(const QString& number, const QString& comment) {
        for (ShopFeedback& f : svc.shop().data().feedback)
            if (f.number == number) f.comment = comment;
    }

    double opacityWhileOpen = 0;
};
}  // namespace

TEST_F(FeedbackScreen, TheBarOpensTheListOverAHalfTransparentMainWindow) {
    WithList([&](frm고객의소리& l) {
        EXPECT_EQ(l.size(), QSize(920, 620));
        EXPECT_EQ(l.lblTitle->text(), "고객의 소리");
        EXPECT_EQ(l.cob분류1->currentText(), "전체");
        EXPECT_EQ(l.cob분류2->count(), 6);
        EXPECT_EQ(l.cob분류2->itemText(4), "업무제휴해요");
        const testsvc::Request r = Last(kFeedbackList);
        EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "type1", "type2", "pagetext"}));
        EXPECT_EQ(r.field("type1"), "전체");
        EXPECT_EQ(r.field("type2"), "전체");
        EXPECT_EQ(l.lblCount->text(), "총 : 12 개");
        SpreadGrid& g = *l.SPR0;
        ASSERT_EQ(g.MaxRows(), 12);
        EXPECT_TRUE(g.ColHidden(1));
        EXPECT_EQ(g.ColWidth(4), 502);
        EXPECT_EQ(g.RowHeightPx(1), 39);
        EXPECT_EQ(g.Text(1, 1), "612");
        EXPECT_EQ(g.Text(1, 12), "601");
        EXPECT_EQ(g.ActiveRow(), 1);
        EXPECT_EQ(g.Text(2, RowOf(g, "602")), "답변");
        EXPECT_EQ(g.Text(3, RowOf(g, "602")), "칭찬합니다");
        EXPECT_EQ(g.Text(5, RowOf(g, "602")), "2024-04-05 14:30:00");
        EXPECT_EQ(g.Text(2, RowOf(g, "609")), "미답변");  // "comment" in its title only
        EXPECT_TRUE(testenv::ReadDayLog("_WinHttp")
                        .contains(QStringLiteral("Load_고객의소리() ... ") + svc.baseUrl() + kFeedbackList +
                                  "?ID=demo&PassWord=****&type1=전체&type2=전체&pagetext="));
    });
    EXPECT_EQ(qRound(opacityWhileOpen * 255), 128);
    EXPECT_DOUBLE_EQ(MainWindow().windowOpacity(), 1.0);
    EXPECT_TRUE(MainWindow().TopCMD(12)->isEnabled());
}

TEST_F(FeedbackScreen, FiltersApplyAtTheSearchAndStartOverAtEveryOpening) {
    WithList([&](frm고객의소리& l) {
        l.cob분류1->setCurrentIndex(2);
        l.cob분류2->setCurrentIndex(2);
        EXPECT_EQ(Requests(kFeedbackList), 1);
        Click(l, 0);
        EXPECT_EQ(Last(kFeedbackList).field("type1"), "미답변");
        EXPECT_EQ(Last(kFeedbackList).field("type2"), "건의합니다");
        EXPECT_EQ(l.lblCount->text(), "총 : 3 개");
        ASSERT_EQ(l.SPR0->MaxRows(), 3);
        EXPECT_EQ(l.SPR0->Text(1, 1), "611");
    });
    WithList([&](frm고객의소리& l) {
        EXPECT_EQ(l.cob분류1->currentText(), "전체");
        EXPECT_EQ(l.cob분류2->currentText(), "전체");
        EXPECT_EQ(l.SPR0->MaxRows(), 12);
    });
}

TEST_F(FeedbackScreen, HeaderAndEmptyListsOpenNothing) {
    WithList([&](frm고객의소리& l) {
        DoubleClickHeader(*l.SPR0, 4);
        DoubleClickCell(*l.SPR0, 0, 2);
        EXPECT_EQ(Requests(kFeedbackOne), 0);
        // An empty reply: no rows, and the total stays as it was.
        svc.setReply(kFeedbackList, QString());
        Click(l, 0);
        EXPECT_EQ(l.SPR0->MaxRows(), 0);
        EXPECT_EQ(l.lblCount->text(), "총 : 12 개");
        Click(l, 1);
        EXPECT_EQ(Requests(kFeedbackOne), 0);
        EXPECT_TRUE(l.CMD(1)->isEnabled());
        // No answer at all keeps what was shown.
        svc.clearReplies();
        Click(l, 0);
        svc.setReply(kFeedbackList, QStringLiteral("error"), 500);
        Click(l, 0);
        EXPECT_EQ(l.SPR0->MaxRows(), 12);
        EXPECT_EQ(boxes.shown, QStringList{"서버에 연결할 수 없습니다!"});
    });
}

TEST_F(FeedbackScreen, AnEntryShowsItsSenderUnlessAnonymous) {
    WithList([&](frm고객의소리& l) {
        WithReply(l, "602", [&](frm고객의소리_답변& d) {
            EXPECT_EQ(d.m_MemberID, "602");
            EXPECT_EQ(d.lblTitle->text(), "직원분이 친절해요");
            EXPECT_EQ(d.size(), QSize(920, 620));
            EXPECT_EQ(Last(kFeedbackOne).fieldNames(), (QStringList{"ID", "PassWord", "num"}));
            EXPECT_EQ(d.lbl접수일시->text(), "2024-04-05 14:30:00");
            EXPECT_EQ(d.lbl익명여부->text(), "N");
            EXPECT_EQ(d.lbl고객정보->text(), "이영희 (여)");
            EXPECT_EQ(d.lbl전화번호->text(), "010-9876-5432");
            EXPECT_EQ(d.txt답변->toPlainText(), "감사합니다\n또 방문해 주세요.");
            EXPECT_TRUE(d.txt내용->isReadOnly());
            CloseLabel(d);
        });
        EXPECT_EQ(Requests(kFeedbackList), 2);  // read again after the dialog
        EXPECT_EQ(l.SPR0->ActiveRow(), 1);
        WithReply(l, "607", [&](frm고객의소리_답변& d) {
            EXPECT_EQ(d.lbl익명여부->text(), "Y");
            EXPECT_EQ(d.lbl고객정보->text(), " - ");
            EXPECT_EQ(d.lbl전화번호->text(), " - ");
            CloseLabel(d);
        });
    });
    const QString log = testenv::ReadDayLog("_WinHttp");
    EXPECT_TRUE(log.contains(QStringLiteral("Load_고객의소리() ... ResponseStr:\r\nregdate[2024-05-09 13:15:00]regdate"
                                            "anony[Y]anonyname[****]namesex[****]sexphone[****]phone")));
    EXPECT_FALSE(log.contains(QStringLiteral("정하늘")));
    EXPECT_TRUE(log.contains(QStringLiteral("이영희")));
    EXPECT_EQ(Comment("602"), "감사합니다!줄바꿈!또 방문해 주세요.");  // closing stored nothing
}

TEST_F(FeedbackScreen, AListWithoutAnAnswerKeepsItsCurrentRow) {
    WithList([&](frm고객의소리& l) {
        ClickCell(*l.SPR0, 4, 5);
        ASSERT_EQ(l.SPR0->ActiveRow(), 5);
        svc.setReply(kFeedbackList, QStringLiteral("error"), 500);
        Click(l, 0);
        EXPECT_EQ(boxes.shown, QStringList{"서버에 연결할 수 없습니다!"});
        EXPECT_EQ(l.SPR0->ActiveRow(), 5);
        // "답 변" opens the entry still chosen.
        const QString chosen = l.SPR0->Text(1, 5);
        svc.clearReplies();
        testenv::WhenModal([](ScreenBase& d) { QTest::mouseClick(d.lblTerminate(), Qt::LeftButton); });
        Click(l, 1);
        EXPECT_EQ(Last(kFeedbackOne).field("num"), chosen);
        EXPECT_EQ(l.SPR0->ActiveRow(), 1);  // read again after the dialog
    });
}

TEST_F(FeedbackScreen, WriteATwoLineReplyAndSeeItAnswered) {
    WithList([&](frm고객의소리& l) {
        EXPECT_EQ(l.SPR0->Text(2, RowOf(*l.SPR0, "603")), "미답변");
        WithReply(l, "603", [&](frm고객의소리_답변& d) {
            d.txt내용->setFocus();
            QTest::keyClick(d.txt내용, Qt::Key_Return);
            EXPECT_NE(QApplication::focusWidget(), d.txt내용);
            Type(d.txt답변, QStringLiteral("◈ 좋은 의견 감사합니다\n검토하겠습니다"));
            EXPECT_EQ(QApplication::focusWidget(), d.txt답변);
            Click(d, 0);
        });
        EXPECT_EQ(boxes.shown, QStringList{"답변을 저장하시겠습니까?"});
        const testsvc::Request r = Last(kFeedbackReply);
        EXPECT_EQ(r.fieldNames(), (QStringList{"ID", "PassWord", "num", "comment"}));
        EXPECT_EQ(r.field("num"), "603");
        EXPECT_EQ(r.field("comment"), "◈ 좋은 의견 감사합니다!줄바꿈!검토하겠습니다");
        EXPECT_EQ(Requests(kFeedbackList), 2);
        EXPECT_EQ(l.SPR0->Text(2, RowOf(*l.SPR0, "603")), "답변");
        EXPECT_EQ(l.SPR0->ActiveRow(), 1);
        EXPECT_TRUE(testenv::ReadDayLog("_WinHttp").contains(QStringLiteral("Update_답변() ... ResponseStr:\r\n성공")));
    });
}

TEST_F(FeedbackScreen, EveryOutcomeClosesButAFailedStore) {
    WithList([&](frm고객의소리& l) {
        // Blanks count as a reply.
        WithReply(l, "604", [&](frm고객의소리_답변& d) {
            Type(d.txt답변, QStringLiteral("   "));
            Click(d, 0);
        });
        EXPECT_EQ(Last(kFeedbackReply).field("comment"), "   ");
        // Nothing written: a warning, nothing sent.
        WithReply(l, "607", [&](frm고객의소리_답변& d) { Click(d, 0); });
        EXPECT_EQ(boxes.shown.last(), "빈 칸 없이 작성해주세요!");
        // Declined.
        boxes.answers = {false};
        WithReply(l, "611", [&](frm고객의소리_답변& d) {
            Type(d.txt답변, QStringLiteral("no"));
            Click(d, 0);
        });
        EXPECT_EQ(Requests(kFeedbackReply), 1);
        // A refused store keeps the dialog and what was typed.
        svc.setReply(kFeedbackReply, QStringLiteral("실패"));
        WithReply(l, "612", [&](frm고객의소리_답변& d) {
            Type(d.txt답변, QStringLiteral("다시 시도"));
            Click(d, 0);
            EXPECT_EQ(boxes.shown.last(), "저장 실패!\r\n잠시 후 다시 이용해주세요.");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.txt답변->toPlainText(), "다시 시도");
            EXPECT_TRUE(d.CMD(0)->isEnabled());
            CloseLabel(d);
        });
        EXPECT_EQ(Requests(kFeedbackReply), 2);
        EXPECT_EQ(Requests(kFeedbackList), 5);  // the first load and one after each dialog
    });
    EXPECT_EQ(Comment("604"), "   ");
    EXPECT_EQ(Comment("612"), "");
}

// A store without an answer closes the dialog (the list, read again, shows whether the reply
// went in) and keeps the typed reply for the next opening of that entry, unless the entry then
// holds it; the other entries are left alone.
TEST_F(FeedbackScreen, AStoreWithoutAnAnswerClosesAndTheNextOpeningBringsTheReplyBack) {
    const QString said = NoAnswerText(
        QStringLiteral("고객의 소리 목록에서 답변이 저장되었는지 확인해주세요.\r\n"
                       "저장되지 않았으면 이 글을 다시 여세요. 작성한 답변이 그대로 남아 있습니다."));
    const auto reopened = [&](frm고객의소리& l, const QString& number) {
        QString shown;
        WithReply(l, number, [&](frm고객의소리_답변& d) {
            shown = d.txt답변->toPlainText();
            CloseLabel(d);
        });
        return shown;
    };
    WithList([&](frm고객의소리& l) {
        // Not stored (an error page in place of the answer).
        svc.setReply(kFeedbackReply, QStringLiteral("성공"), 500);
        const int lists = Requests(kFeedbackList);
        WithReply(l, "612", [&](frm고객의소리_답변& d) {
            Type(d.txt답변, QStringLiteral("늦은 답변\n둘째 줄"));
            Click(d, 0);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(boxes.shown.last(), said);
        EXPECT_EQ(Requests(kFeedbackList), lists + 1);  // where to look, read again
        EXPECT_EQ(Comment("612"), "");
        svc.clearReplies();
        EXPECT_EQ(reopened(l, "611"), "");
        EXPECT_EQ(reopened(l, "612"), "늦은 답변\n둘째 줄");
        EXPECT_EQ(reopened(l, "612"), "");  // brought back once: it was in the box
        // Stored, though its answer was lost: the entry holds it, the next opening shows that.
        svc.setHandler(kFeedbackReply, [this](const testsvc::Request& r) {
            svc.shop().handle(r);
            return testsvc::Reply::text(QString(), 500);
        });
        WithReply(l, "612", [&](frm고객의소리_답변& d) {
            Type(d.txt답변, QStringLiteral("저장된 답변"));
            Click(d, 0);
            EXPECT_FALSE(d.isVisible());
        });
        svc.clearReplies();
        EXPECT_EQ(Comment("612"), "저장된 답변");
        EXPECT_EQ(reopened(l, "612"), "저장된 답변");
        EXPECT_EQ(reopened(l, "612"), "저장된 답변");
        // Not stored, and someone else replied meanwhile: the newer reply shows, the kept one is
        // dropped rather than put over it.
        svc.setReply(kFeedbackReply, QStringLiteral("성공"), 500);
        WithReply(l, "612", [&](frm고객의소리_답변& d) {
            Type(d.txt답변, QStringLiteral("내 답변"));
            Click(d, 0);
            EXPECT_FALSE(d.isVisible());
        });
        svc.clearReplies();
        SetComment("612", QStringLiteral("다른 직원 답변"));
        EXPECT_EQ(reopened(l, "612"), "다른 직원 답변");
        EXPECT_EQ(reopened(l, "612"), "다른 직원 답변");
    });
}

// A stored reply that came unreadable is not sent back as it came: the box is named and the
// store goes once it is typed anew.
TEST_F(FeedbackScreen, AStoredReplyThatCameUnreadableIsNotSentBack) {
    SetComment("603", QStringLiteral("감사") + QChar(0xFFFD) + QStringLiteral("합니다"));
    WithList([&](frm고객의소리& l) {
        boxes.shown.clear();
        WithReply(l, "603", [&](frm고객의소리_답변& d) {
            Click(d, 0);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(boxes.shown.value(0), ReadBackTexts::UndecodedRefusal(QStringLiteral("답변")));
            EXPECT_EQ(Requests(kFeedbackReply), 0);
            d.txt답변->selectAll();
            QTest::keyClick(d.txt답변, Qt::Key_Delete);
            Type(d.txt답변, QStringLiteral("감사합니다!"));
            Click(d, 0);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(Requests(kFeedbackReply), 1);
    });
    EXPECT_EQ(Comment("603"), "감사합니다!");
}

// A reply holding a mark the entry or the list is read by would be reopened cut ("test" for
// "test ]comment x"): refused, the dialog kept with the text, nothing sent.
TEST_F(FeedbackScreen, AReplyHoldingTheRecordsMarksIsRefused) {
    struct Case {
        QString text, mark;
    };
    const QList<Case> cases = {{"test ]comment x", "]comment"},
                               {"a content[b", "content["},
                               {"x</menubrr>y", "</menubrr>"},
                               {"a<totalrow>3", "<totalrow>"}};
    WithList([&](frm고객의소리& l) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            boxes.shown.clear();
            WithReply(l, "603", [&](frm고객의소리_답변& d) {
                Type(d.txt답변, c.text);
                Click(d, 0);
                EXPECT_EQ(boxes.shown, QStringList{RecordMarkRefusal("답변", c.mark)});
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(d.txt답변->toPlainText(), c.text);
                CloseLabel(d);
            });
        }
        EXPECT_EQ(Requests(kFeedbackReply), 0);
    });
    EXPECT_EQ(Comment("603"), "");
}

TEST_F(FeedbackScreen, AnEntryThatCannotBeReadTakesNoReply) {
    WithList([&](frm고객의소리& l) {
        svc.setReply(kFeedbackOne, QStringLiteral("error"), 500);
        WithReply(l, "601", [&](frm고객의소리_답변& d) {
            EXPECT_FALSE(d.CMD(0)->isEnabled());
            CloseLabel(d);
        });
        EXPECT_EQ(boxes.shown, QStringList{"서버에 연결할 수 없습니다!"});
        EXPECT_EQ(Requests(kFeedbackReply), 0);
    });
}

// A member's feedback whose title, text and name read as markup: the list and its reply dialog
// show their characters, open no file and keep memory flat.
TEST_F(FeedbackScreen, AMembersTextsAreShownAsTheirCharacters) {
    hostile::ForEachText([&](const QString& text) -> QWidget* {
        for (ShopFeedback& f : svc.shop().data().feedback)
            if (f.number == QStringLiteral("602")) f.title = f.content = f.name = text;
        WithList([&](frm고객의소리& l) {
            EXPECT_EQ(l.SPR0->Text(4, RowOf(*l.SPR0, "602")), text);
            hostile::Paint(&l);
            hostile::ExpectPlainLabels(&l);
            WithReply(l, "602", [&](frm고객의소리_답변& d) {
                EXPECT_EQ(d.lblTitle->text(), text);
                EXPECT_EQ(d.lbl고객정보->text(), text + QStringLiteral(" (여)"));
                for (QLabel* label : {d.lblTitle, d.lbl고객정보}) EXPECT_EQ(label->textFormat(), Qt::PlainText);
                EXPECT_EQ(d.txt내용->toPlainText(), text);
                hostile::Paint(&d);
                hostile::ExpectPlainLabels(&d);
                CloseLabel(d);
            });
        });
        return nullptr;  // painted and checked while open
    });
}
