#include <QPushButton>

#include "members/member_list_fixture.h"
#include "members/member_tools.h"
#include "platform/mdb_reader.h"

using memberlist::ListReply;
using memberlist::MemberListTest;

namespace {
const char* kSearch = "/program/SearchMember1.php";
const char* kEditView = "/program/SearchMember1Detail2.php";
const char* kSave = "/program/MemberInfoEdit.php";
const char* kLedger = "/vbPHP/Memberpointload.php";
const char* kDetail = "/program/SearchMember1Detail.php";

using Cell = std::optional<QString>;
using Row = QVector<Cell>;

// config_sdc.mdb as the tools see it: the Pelgrin table, or no such table.
class FakeFormerMembers : public AccessDatabase {
public:
    explicit FakeFormerMembers(QVector<Row> rows, bool hasTable = true) : m_rows(std::move(rows)), m_hasTable(hasTable) {}
    QStringList tables() const override { return m_hasTable ? QStringList{"Pelgrin"} : QStringList{}; }
    std::optional<AccessTable> readTable(const QString& name) const override {
        if (!m_hasTable || name != QStringLiteral("Pelgrin")) return std::nullopt;
        AccessTable t;
        t.columns = QStringList{"no", "tel1", "tel2", "tel3", "telO1", "telO2", "telO3", "hp1", "hp2", "hp3"};
        t.rows = m_rows;
        return t;
    }

private:
    QVector<Row> m_rows;
    bool m_hasTable;
};

// A Pelgrin row whose mobile number is `phone` split 3-4-4.
Row Former(const Cell& no, const QString& phone) {
    return {no,           std::nullopt, std::nullopt,  std::nullopt,    std::nullopt,
            std::nullopt, std::nullopt, phone.left(3), phone.mid(3, 4), phone.mid(7)};
}

class MemberToolsTest : public MemberListTest {
protected:
    void TearDown() override {
        SetAccessOpener(nullptr);
        MemberListTest::TearDown();
    }
    void UseFormerMembers(QVector<Row> rows, bool hasTable = true) {
        SetAccessOpener([rows, hasTable](const QString&, QString*) { return std::make_unique<FakeFormerMembers>(rows, hasTable); });
    }
    // Lists the scripted members on the grid.
    void List(const QString& reply) {
        svc.setReply(kSearch, reply);
        TypeAndEnter(QStringLiteral("x"));
        svc.clearRequests();
    }
    QString ImportCaption() const { return screen->cmd솔담채_회원번호_넣기->text(); }
    QString CheckCaption() const { return screen->cmd이전적립_중복체크->text(); }
};

QString Phone(int i) { return QStringLiteral("010") + QString::number(20000000 + i); }
}  // namespace

TEST_F(MemberToolsTest, ImportCarriesOneMatchIntoTheMemoAndCountsItsWork) {
    const QString memos[] = {"", "", "xxA-77", "", "단골!줄바꿈!창가", "", ""};
    List(ListReply(6, Phone, [&](int i) { return memos[i]; }));
    UseFormerMembers({
        Former("P-1", Phone(1)), Former("P-2", Phone(1)),         // two matches give none
        Former("A-7", Phone(2)),                                  // the memo already holds it
        Former(" B-8 ", Phone(3)),                                // trimmed; an empty memo
        Former("C-9", Phone(4)), Former(std::nullopt, Phone(5)),  // no former number
        Former("D-1", Phone(6)),                                  // the edit view does not answer
    });
    svc.setHandler(kEditView, [](const testsvc::Request& r) {
        if (r.field("numt") == "10006") return testsvc::Reply::text(QStringLiteral("없음"));
        return testsvc::Reply::text(QStringLiteral("있어 names[회원]names level[실버]level levelfrozen[N]levelfrozen "
                                                   "deny[N]deny pointcheck[Y]pointcheck snsf[Y]snsf "
                                                   "<level>levelnum[2]levelnum levelname[실버]levelname</level>"));
    });
    svc.setReply(kSave, QStringLiteral("성공"));
    ScopedMsgBoxAnswers boxes;

    QTest::mouseClick(screen->cmd솔담채_회원번호_넣기, Qt::LeftButton);

    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(ImportCaption(), "6/6");
    const QList<testsvc::Request> views = svc.requests(kEditView);
    ASSERT_EQ(views.size(), 3);
    EXPECT_EQ(views[0].rawBody, QByteArray("ID=demo&PassWord=demo1234&numt=10003"));
    EXPECT_EQ(views[1].field("numt"), "10004");
    EXPECT_EQ(views[2].field("numt"), "10006");
    const QList<testsvc::Request> saves = svc.requests(kSave);
    ASSERT_EQ(saves.size(), 2);
    EXPECT_EQ(saves[0].rawBody,
              QStringLiteral("ID=demo&PassWord=demo1234&numt=10003&name=회원&levelname=실버&levelfrozen=N&levelnum=2"
                             "&memot=/B-8&denyt=N&pointcheck=Y&snst= snsi[N]snsi snsf[Y]snsf snsb[N]snsb snse[N]snse")
                  .toUtf8());
    EXPECT_EQ(saves[1].field("memot"), QStringLiteral("단골!줄바꿈!창가/C-9"));  // as the server holds it
    EXPECT_TRUE(screen->txt검색어->text().isEmpty());                            // emptied again by the rows after the last save
    const QString log5 = testenv::ReadDayLog("_WinHttp_5");
    EXPECT_TRUE(log5.contains(QStringLiteral("솔담채_회원번호_넣기(1) ... ") + svc.baseUrl() + kEditView +
                              "?ID=demo&PassWord=****&numt=10003"));
    EXPECT_TRUE(log5.contains(QStringLiteral("솔담채_회원번호_넣기(2) ... ResponseStr:\r\n성공")));
    EXPECT_TRUE(log5.contains(QStringLiteral("총작업수: 3")));
    EXPECT_EQ(testenv::ReadDayLog().count(QString(40, '=')), 2);
    EXPECT_FALSE(log5.contains(Phone(1)));  // the phone never travels in a query text or a log
}

TEST_F(MemberToolsTest, ASavedRowLeavesItsFormerNumberInTheSearchLine) {
    List(ListReply(2, Phone));
    UseFormerMembers({Former("Z-3", Phone(2))});
    svc.setReply(kEditView, QStringLiteral("회원있어"));
    svc.setReply(kSave, QStringLiteral("실패"));  // never tested
    screen->cmd솔담채_회원번호_넣기_Click();
    EXPECT_EQ(screen->txt검색어->text(), "Z-3");
    EXPECT_EQ(grid().ActiveRow(), 2);
    EXPECT_EQ(grid().ActiveCol(), 2);
    // No names, levelfrozen, deny, pointcheck or level in the view: those fields stay out.
    EXPECT_EQ(svc.lastRequest(kSave).fieldNames(), (QStringList{"ID", "PassWord", "numt", "memot", "snst"}));
}

// The import against the sample shop: the memo changed on the server after the search, and
// the member's grade is one the shop no longer lists. The former number is added to the memo
// as it stands now, and the grade stays.
TEST_F(MemberToolsTest, ImportBuildsOnTheFreshMemoAndKeepsTheGrade) {
    ShopMember* kim = svc.shop().data().memberByNumber("3001");
    kim->memo = QStringLiteral("옛 메모");
    kim->grade = QStringLiteral("옛등급");
    TypeAndEnter(kim->phone);
    ASSERT_EQ(grid().MaxRows(), 1);
    kim->memo = QStringLiteral("새 메모");                  // written by another counter meanwhile
    UseFormerMembers({Former("K-42", grid().Text(3, 1))});  // the phone as the list shows it
    svc.clearRequests();
    screen->cmd솔담채_회원번호_넣기_Click();
    ASSERT_EQ(svc.count(kSave), 1);
    EXPECT_FALSE(svc.lastRequest(kSave).fieldNames().contains("levelname"));
    EXPECT_EQ(kim->memo, QStringLiteral("새 메모/K-42"));
    EXPECT_EQ(kim->grade, QStringLiteral("옛등급"));
    // The view's memo now holds the number: a second run sends nothing.
    screen->cmd솔담채_회원번호_넣기->setText(QString::fromUtf8(kImportCaption));
    kim->memo = QStringLiteral("새 메모/K-42");
    screen->cmd솔담채_회원번호_넣기_Click();
    EXPECT_EQ(svc.count(kSave), 1);
}

TEST_F(MemberToolsTest, BothToolsResumeAfterTheRowInTheirCaption) {
    List(ListReply(1300, Phone));
    UseFormerMembers({Former("R-1234", Phone(1234)), Former("R-1235", Phone(1235))});
    svc.setReply(kEditView, QStringLiteral("없음"));
    svc.setReply(kLedger, QString());
    screen->cmd솔담채_회원번호_넣기->setText(QStringLiteral("1,234/1,300"));
    screen->cmd이전적립_중복체크->setText(QStringLiteral("1,234/1,300"));

    screen->cmd솔담채_회원번호_넣기_Click();
    ASSERT_EQ(svc.count(kEditView), 1);
    EXPECT_EQ(svc.lastRequest(kEditView).field("numt"), "11235");
    EXPECT_EQ(ImportCaption(), "1,300/1,300");

    screen->cmd이전적립_중복체크_Click();
    const QList<testsvc::Request> ledgers = svc.requests(kLedger);
    ASSERT_EQ(ledgers.size(), 66);
    EXPECT_EQ(ledgers.first().field("numt"), "11235");
    EXPECT_EQ(ledgers.last().field("numt"), "11300");
    EXPECT_EQ(CheckCaption(), "1,300/1,300");

    // After a complete run a click starts beyond the last row.
    svc.clearRequests();
    screen->cmd솔담채_회원번호_넣기_Click();
    screen->cmd이전적립_중복체크_Click();
    EXPECT_TRUE(svc.requests().isEmpty());
    EXPECT_EQ(testenv::ReadDayLog("_WinHttp_5").count(QStringLiteral("총작업수: 0")), 1);
}

// A row the server gave no answer for is neither "not a member" nor "fewer than two entries":
// the tool stops there, says so, and the next click asks that row again.
TEST_F(MemberToolsTest, ToolsStopAtARowWithoutAnAnswerAndResumeThere) {
    List(ListReply(3, Phone));
    UseFormerMembers({Former("R-2", Phone(2)), Former("R-3", Phone(3))});
    svc.setReply(kEditView, testsvc::Reply::text(QStringLiteral("회원있어 memo[]memo"), 500));
    ScopedMsgBoxAnswers boxes;
    screen->cmd솔담채_회원번호_넣기_Click();
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
    ASSERT_EQ(svc.count(kEditView), 1);
    EXPECT_EQ(svc.lastRequest(kEditView).field("numt"), "10002");
    EXPECT_EQ(svc.count(kSave), 0);
    EXPECT_EQ(ImportCaption(), "1/3");
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp_5").contains(QStringLiteral("총작업수: 0")));
    svc.setReply(kEditView, QStringLiteral("없음"));
    svc.clearRequests();
    screen->cmd솔담채_회원번호_넣기_Click();
    const QList<testsvc::Request> views = svc.requests(kEditView);
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(views.first().field("numt"), "10002");
    EXPECT_EQ(ImportCaption(), "3/3");

    testsvc::Reply dropped;
    dropped.drop = true;
    svc.setReply(kLedger, dropped);
    boxes.shown.clear();
    screen->cmd이전적립_중복체크_Click();
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("서버에 연결할 수 없습니다!")});
    EXPECT_EQ(svc.count(kLedger), 1);
    EXPECT_EQ(svc.count(kDetail), 0);
    EXPECT_EQ(CheckCaption(), QString::fromUtf8(kDuplicateCaption));
    svc.setReply(kLedger, QString());
    svc.clearRequests();
    screen->cmd이전적립_중복체크_Click();
    const QList<testsvc::Request> ledgers = svc.requests(kLedger);
    ASSERT_EQ(ledgers.size(), 3);
    EXPECT_EQ(ledgers.first().field("numt"), "10001");
}

TEST_F(MemberToolsTest, EmptyGridMissingFileAndMissingTable) {
    UseFormerMembers({});
    screen->cmd솔담채_회원번호_넣기_Click();
    screen->cmd이전적립_중복체크_Click();
    EXPECT_TRUE(svc.requests().isEmpty());
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp_5").contains(QStringLiteral("총작업수: 0")));
    EXPECT_EQ(ImportCaption(), QString::fromUtf8(kImportCaption));
    EXPECT_EQ(CheckCaption(), QString::fromUtf8(kDuplicateCaption));

    // The real reader, and no config_sdc.mdb in the program folder.
    List(ListReply(3, Phone));
    SetAccessOpener(nullptr);
    screen->cmd솔담채_회원번호_넣기_Click();
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("E)frm회원관리->cmd솔담채_회원번호_넣기_Click DB OPEN Error: '") +
                                               testenv::ProgramFolder() + "/config_sdc.mdb'"));
    EXPECT_EQ(ImportCaption(), QString::fromUtf8(kImportCaption));

    // A file without the table: the run ends at the row it was on, without totals.
    UseFormerMembers({}, false);
    screen->cmd솔담채_회원번호_넣기_Click();
    const QString log = testenv::ReadDayLog();
    EXPECT_TRUE(log.contains(
        QStringLiteral("E)frm회원관리->cmd솔담채_회원번호_넣기_Click RS OPEN Error: \r\nSELECT [no] FROM [Pelgrin]")));
    EXPECT_EQ(ImportCaption(), "1/3");
    EXPECT_EQ(testenv::ReadDayLog("_WinHttp_5").count(QStringLiteral("총작업수")), 1);
    EXPECT_TRUE(svc.requests().isEmpty());
}

TEST_F(MemberToolsTest, DuplicateCheckStopsAtTheFirstMemberWithTwoEntries) {
    List(ListReply(4, Phone));
    svc.setHandler(kLedger, [](const testsvc::Request& r) {
        const int entries = r.field("numt") == "10002" ? 1 : r.field("numt") == "10003" ? 2 : 0;
        QString out;
        for (int i = 0; i < entries; ++i) out += QStringLiteral("<menubrrs>num[%1]num point[100]point</menubrrs>").arg(i);
        return testsvc::Reply::text(out);
    });
    svc.setReply(kDetail, QStringLiteral("name[셋째]name phone[010-3]phone"));
    screen->cmd이전적립_중복체크_Click();
    EXPECT_EQ(svc.count(kLedger), 3);
    EXPECT_EQ(CheckCaption(), "3/4");
    EXPECT_EQ(testenv::ReadDayLog("_중복"), testenv::ReadDayLog("_중복").left(14) + Phone(3) + "\r\n");
    ASSERT_EQ(svc.count(kDetail), 1);
    EXPECT_EQ(svc.lastRequest(kDetail).field("numt"), "10003");
    EXPECT_EQ(screen->m_CheckNum, "10003");
    EXPECT_EQ(screen->lbl이름->text(), QStringLiteral("셋째"));
    EXPECT_TRUE(
        testenv::ReadDayLog("_WinHttp")
            .contains(QStringLiteral("이전적립_중복체크() ... ") + svc.baseUrl() + kLedger + "?ID=demo&PassWord=****&numt=10001"));
    // The next click goes on after the find.
    svc.clearRequests();
    screen->cmd이전적립_중복체크_Click();
    ASSERT_EQ(svc.count(kLedger), 1);
    EXPECT_EQ(svc.lastRequest(kLedger).field("numt"), "10004");
    EXPECT_EQ(CheckCaption(), "4/4");
}
