#include <QDir>
#include <QFontMetrics>
#include <atomic>
#include <QHeaderView>
#include <QTimer>

#include "analysis/ui/frm_theme_analysis.h"
#include "bulk/bulk_fixture.h"
#include "common/access_copies.h"

using namespace bulktest;

namespace {
const QString kFailed = QStringLiteral("실패! 잠시후 다시 시도해주세요.");
QString Fixture(const char* name) { return QStringLiteral(QENTA_FIXTURES_DIR "/access/") + QString::fromUtf8(name); }
}  // namespace

TEST_F(BatchTest, OpensOnTheMainWindowAndReadsTheMembersPhonesOnce) {
    Open();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->size(), QSize(800, 640));
    EXPECT_TRUE(dlg->windowFlags() & Qt::FramelessWindowHint);
    const QRect m = MainWindow().geometry();
    EXPECT_EQ(dlg->pos(), QPoint(m.left() + (m.width() - 800) / 2, m.top() + (m.height() - 640) / 2 + 20));
    EXPECT_EQ(dlg->lblTitle->text(), QStringLiteral("신규회원 일괄등록"));
    const QStringList captions = {"MDB 불러오기", "준회원 검색", "선택 회원 :: 준회원 등록", "선택 회원 :: 가입문자 보내기"};
    const QList<QRect> places = {{30, 60, 145, 48}, {183, 60, 115, 48}, {307, 60, 210, 48}, {525, 60, 245, 48}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dlg->CMD(i)->Caption(), captions[i]);
        EXPECT_EQ(dlg->CMD(i)->geometry(), places[i]);
        EXPECT_TRUE(dlg->CMD(i)->isEnabled());
    }
    EXPECT_EQ(Grid().geometry(), QRect(30, 119, 740, 490));
    EXPECT_EQ(dlg->BD0->geometry(), QRect(29, 118, 742, 492));
    EXPECT_EQ(dlg->Chk전체선택->geometry(), QRect(97, 122, 18, 18));
    EXPECT_EQ(Grid().MaxCols(), 7);
    EXPECT_EQ(Grid().MaxRows(), 0);
    EXPECT_TRUE(Grid().ColHidden(1));
    const QStringList headers = {"NO", "AN", " ", "휴대폰번호", "포인트", "메모", "작업완료", "비고"};
    for (int c = 0; c <= 7; ++c) EXPECT_EQ(Grid().Text(c, 0), headers[c]);
    EXPECT_EQ(Grid().RowHeightPx(-1), 30);
    EXPECT_EQ(Grid().RowHeightPx(0), 25);
    EXPECT_TRUE(Counter().isEmpty());

    ASSERT_EQ(svc.count(kPhones), 1);
    EXPECT_EQ(svc.lastRequest(kPhones).rawBody, QByteArray("ID=demo&PassWord=demo1234&textz="));
    const QString log4 = testenv::ReadDayLog("_WinHttp_4");
    EXPECT_TRUE(log4.contains(QStringLiteral("Load_회원() ... ") + svc.baseUrl() + kPhones + "?ID=demo&PassWord=****&textz="));
    EXPECT_TRUE(log4.contains(QStringLiteral("Load_회원() ... ResponseStr:\r\n있어 ")));
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frm회원_일괄등록→Form_Activate] Enter")));

    // Coming back to the dialog reads nothing again; Escape closes nothing, Enter moves on.
    dlg->Form_Activate();
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frm회원_일괄등록→Form_Activate] Quit")));
    EXPECT_EQ(svc.count(kPhones), 1);
    dlg->activateWindow();
    dlg->CMD(0)->setFocusPolicy(Qt::StrongFocus);
    dlg->Chk전체선택->setFocus();
    QWidget* before = QApplication::focusWidget();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), before);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(BatchTest, WithoutTheMemberPhonesTheDialogCloses) {
    for (const testsvc::Reply& reply : {testsvc::Reply::text(QStringLiteral("실패")), [] {
                                            testsvc::Reply r;
                                            r.drop = true;
                                            return r;
                                        }()}) {
        svc.setReply(kPhones, reply);
        boxes.shown.clear();
        Open();
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(boxes.shown, QStringList{kFailed});
    }
}

TEST_F(BatchTest, TicksChangeOnlyInTheTickColumnAndTheCounterFollows) {
    Open();
    // No rows: a click changes nothing, select-all counts none.
    ClickCell(2, 1);
    EXPECT_TRUE(Counter().isEmpty());
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("0 / 0 명"));
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);

    UseFile({Row("01050000001"), Row("01050000002"), Row("01050000003"), Row("01050000004"), Row("01050000005")});
    Command(0);
    ASSERT_EQ(Grid().MaxRows(), 5);
    const QString imported = Counter();
    EXPECT_EQ(imported, QStringLiteral("0 / 5 명,        (가입한 회원: 0명, 휴대폰번호 없는 사람: 0명 제외)"));
    // The header, the row numbers, the data and the done column are inert.
    QTest::mouseClick(Grid().horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(Grid().horizontalHeader()->sectionViewportPosition(2) + 5, 10));
    for (int col : {0, 3, 4, 5, 6, 7}) ClickCell(col, 2);
    EXPECT_EQ(Counter(), imported);
    for (int c = 1; c <= 7; ++c) EXPECT_NE(Grid().Value(c, 2), QStringLiteral("1")) << c;

    ClickCell(2, 2);
    EXPECT_EQ(Grid().Value(2, 2), QStringLiteral("1"));
    EXPECT_EQ(Counter(), QStringLiteral("1 / 5 명"));
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("5 / 5 명"));
    ClickCell(2, 3);
    EXPECT_FALSE(dlg->Chk전체선택->isChecked());
    EXPECT_EQ(Counter(), QStringLiteral("4 / 5 명"));
    EXPECT_EQ(Grid().Value(2, 3), QStringLiteral("0"));
    Grid().SetText(2, 4, QStringLiteral("x"));  // not a number: counts as clear, a click ticks it
    ClickCell(2, 4);
    EXPECT_EQ(Grid().Value(2, 4), QStringLiteral("1"));
    EXPECT_EQ(Counter(), QStringLiteral("4 / 5 명"));
    // A new list of either source arrives unticked; the box stays as it was.
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
    ASSERT_TRUE(dlg->Chk전체선택->isChecked());
    Command(0);
    EXPECT_TRUE(dlg->Chk전체선택->isChecked());
    for (int r = 1; r <= 5; ++r) EXPECT_NE(Grid().Value(2, r), QStringLiteral("1"));
    Command(1);
    ASSERT_EQ(Grid().MaxRows(), 60);
    EXPECT_TRUE(dlg->Chk전체선택->isChecked());
    for (int r = 1; r <= 60; ++r) EXPECT_NE(Grid().Value(2, r), QStringLiteral("1")) << r;
    // A click on it now clears every tick, as the box shows.
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("0 / 60 명"));
    Command(0);
    EXPECT_FALSE(dlg->Chk전체선택->isChecked());
}

TEST_F(BatchTest, AnImportListsWhatIsNeitherEmptyNorAMember) {
    Open();
    UseFile({Row(std::nullopt), Row(QString()), Row(QStringLiteral("  ")), Row("01012345678"),  // 김민수, a member
             Row("010-1234-5678", "-100", "하이픈"), Row("01050000009", "1,000", "줄\r\n둘"), Row("01050000009", "abc"),
             Row("01050000010", "-0.4")});
    Command(0);
    ASSERT_EQ(Grid().MaxRows(), 5);
    EXPECT_EQ(Counter(), QStringLiteral("0 / 5 명,        (가입한 회원: 1명, 휴대폰번호 없는 사람: 2명 제외)"));
    EXPECT_EQ(Grid().Value(3, 1), QStringLiteral("  "));
    EXPECT_EQ(Grid().Value(3, 2), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(Grid().Value(4, 2), QStringLiteral("0"));
    EXPECT_EQ(Grid().Text(4, 3), QStringLiteral("1,000"));
    EXPECT_EQ(Grid().Value(5, 3), QStringLiteral("줄\r\n둘"));
    EXPECT_EQ(Grid().Value(4, 4), QStringLiteral("abc"));
    EXPECT_EQ(Grid().Value(4, 5), QStringLiteral("-0.4"));
    for (int r = 1; r <= 5; ++r) EXPECT_TRUE(Grid().Value(1, r).isEmpty());
    EXPECT_EQ(svc.count(kPhones), 1);  // decided without a request per row
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("  [frm회원_일괄등록→MDB_불러오기] Enter")));

    // A cancelled pick leaves the rows and counts nothing.
    picked.clear();
    Command(0);
    EXPECT_EQ(Grid().MaxRows(), 5);
    EXPECT_EQ(Counter(), QStringLiteral("0 / 5 명,        (가입한 회원: 0명, 휴대폰번호 없는 사람: 0명 제외)"));
}

TEST_F(BatchTest, LargeCountsAndARecordShortOfFieldsAndTheTableMissing) {
    QVector<QVector<Cell>> rows;
    for (int i = 0; i < 1234; ++i) rows << Row(QStringLiteral("0106%1").arg(i, 7, 10, QLatin1Char('0')));
    for (int i = 0; i < 1234; ++i) rows << Row(std::nullopt);
    QString members = QStringLiteral("있어 ");
    for (int i = 0; i < 1000; ++i) {
        const QString p = QStringLiteral("0107%1").arg(i, 7, 10, QLatin1Char('0'));
        members += QStringLiteral("phone[") + p + QStringLiteral("]phone ");
        rows << Row(p);
    }
    svc.setReply(kPhones, members);
    Open();
    UseFile(rows);
    Command(0);
    EXPECT_EQ(Counter(), QStringLiteral("0 / 1,234 명,        (가입한 회원: 1,000명, 휴대폰번호 없는 사람: 1234명 제외)"));

    // A file whose list cannot be read is no empty file: it says so, and the list and the
    // counter shown stay.
    const QString shown = Counter();
    const struct {
        int columns;
        bool hasTable, whole;
        batch::Unreadable why;
        const char* logged;
    } unreadable[] = {{3, true, true, batch::Unreadable::ShortRecord, "e)frm회원_일괄등록->MDB_불러오기[Erl:="},
                      {4, false, true, batch::Unreadable::NoTable, "E)frm회원_일괄등록->MDB_불러오기 RS OPEN Error: \r\nmorvek"},
                      // named by the file, but not read whole: the file is cut, the table is there
                      {4, true, false, batch::Unreadable::Damaged, "E)frm회원_일괄등록->MDB_불러오기 RS OPEN Error: \r\nmorvek"}};
    for (const auto& u : unreadable) {
        UseFile({Row("01050000001"), Row("01050000002")}, u.hasTable, u.columns, u.whole);
        boxes.shown.clear();
        Command(0);
        EXPECT_EQ(boxes.shown, QStringList{batch::UnreadableFileText(u.why)});
        EXPECT_TRUE(testenv::ReadDayLog().contains(QString::fromUtf8(u.logged)));
        EXPECT_EQ(Grid().MaxRows(), 1234);
        EXPECT_EQ(Counter(), shown);
    }
}

TEST_F(BatchTest, RealFilesNotADatabaseACutOneAndOneWithoutMorvekReadOnly) {
    Open();
    UseFile({Row("01050000001")});
    Command(0);
    ASSERT_EQ(Grid().MaxRows(), 1);
    SetAccessOpener(nullptr);

    QFile text(picked);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    Command(0);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("E)frm회원_일괄등록->MDB_불러오기 DB OPEN Error: '") + picked + "'"));
    EXPECT_EQ(boxes.shown, QStringList{batch::UnreadableFileText(batch::Unreadable::NotOpened)});
    EXPECT_EQ(Grid().MaxRows(), 1);

    // The first 100 KB of a real Access file: it opens, but its list of tables is cut.
    QFile whole(Fixture("nwind.mdb"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    text.write(whole.read(100 * 1024));
    text.close();
    boxes.shown.clear();
    Command(0);
    EXPECT_EQ(boxes.shown, QStringList{batch::UnreadableFileText(batch::Unreadable::Damaged)});
    EXPECT_EQ(Grid().MaxRows(), 1);

    const QString folder = testenv::ProgramFolder() + QStringLiteral("/source");
    QDir().mkpath(folder);
    picked = folder + QStringLiteral("/nwind.mdb");
    ASSERT_TRUE(QFile::copy(Fixture("nwind.mdb"), picked));
    QFile::setPermissions(picked, QFile::ReadOwner | QFile::WriteOwner);
    QFile before(picked);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    Command(0);
    EXPECT_TRUE(testenv::ReadDayLog().contains(QStringLiteral("E)frm회원_일괄등록->MDB_불러오기 RS OPEN Error: \r\nmorvek")));
    EXPECT_EQ(boxes.shown.value(1), batch::UnreadableFileText(batch::Unreadable::NoTable));
    EXPECT_EQ(Grid().MaxRows(), 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("nwind.mdb")});  // no lock file
    QFile after(picked);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

TEST_F(BatchTest, TheAssociatesOfTheShopSortedByPhone) {
    Open();
    UseFile({Row("01050000001")});
    Command(0);
    Command(1);
    ASSERT_EQ(Grid().MaxRows(), 60);
    EXPECT_EQ(svc.lastRequest(kSearch).rawBody, QStringLiteral("ID=demo&PassWord=demo1234&textz=임시").toUtf8());
    EXPECT_EQ(Counter(), QStringLiteral("준회원: 60 명 로딩."));
    for (int r = 2; r <= 60; ++r) EXPECT_LE(QString::compare(Grid().Value(3, r - 1), Grid().Value(3, r)), 0);
    const ShopMember* first = svc.shop().data().memberByNumber(Grid().Value(1, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->grade, QStringLiteral("준회원"));
    // A memo shows as the service sent it, its line-break marker included.
    int twoLines = 0;
    for (int r = 1; r <= 60; ++r) {
        EXPECT_FALSE(Grid().Value(5, r).contains(QLatin1Char('\n'))) << r;
        if (Grid().Value(5, r) != QStringLiteral("전화 가입!줄바꿈!적립 대기")) continue;
        ++twoLines;
        EXPECT_EQ(Grid().Text(5, r), QStringLiteral("전화 가입!줄바꿈!적립 대기"));
    }
    EXPECT_GT(twoLines, 0);
    EXPECT_EQ(Grid().ActiveRow(), 1);
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp").contains(QStringLiteral("준회원_검색() ... ResponseStr:\r\n")));

    // A search that gets no answer keeps the list.
    testsvc::Reply drop;
    drop.drop = true;
    svc.setReply(kSearch, drop);
    Command(1);
    EXPECT_EQ(Grid().MaxRows(), 60);
    EXPECT_EQ(boxes.shown, QStringList{kFailed});
    EXPECT_EQ(Counter(), QStringLiteral("준회원: 60 명 로딩."));
}

// An associate's memo of two lines goes back as the service sent it, marker and all; a file's as
// the file holds it (RegistrationRowByRowWithItsMarksAndANoSecondSend).
TEST_F(BatchTest, AnAssociatesMemoIsSentAsTheServiceSentIt) {
    const QString memo = QStringLiteral("전화 가입!줄바꿈!적립 대기");
    Open();
    Command(1);
    int row = 0;
    for (int r = 1; r <= Grid().MaxRows() && row == 0; ++r)
        if (Grid().Value(5, r) == memo) row = r;
    ASSERT_GT(row, 0);
    Grid().scrollTo(Grid().model()->index(row - 1, 2));
    ClickCell(2, row);
    Command(2);
    ASSERT_EQ(svc.count(kRegister), 1);
    const testsvc::Request sent = svc.lastRequest(kRegister);
    EXPECT_EQ(sent.field("phonet"), QString(Grid().Value(3, row)).remove(QLatin1Char('-')));
    EXPECT_EQ(sent.field("memotext"), memo);
    EXPECT_EQ(Grid().Value(5, row), memo);
}

TEST_F(BatchTest, NothingTickedOrEverythingDoneSendsNothingButTheBalance) {
    Open();
    Command(2);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("체크된 사람이 없습니다!")});
    EXPECT_EQ(svc.count(kBalance), 1);
    EXPECT_EQ(svc.count(kRegister), 0);

    UseFile({Row("01050000001"), Row("01050000002")});
    Command(0);
    for (int r = 1; r <= 2; ++r) {
        Grid().SetText(2, r, QStringLiteral("1"));
        Grid().SetText(6, r, QStringLiteral("1"));
    }
    svc.clearRequests();
    boxes.shown.clear();
    Command(3);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("체크된 사람이 없습니다!")});
    EXPECT_EQ(Grid().Value(2, 1), QStringLiteral("0"));
    EXPECT_EQ(Grid().Value(2, 2), QStringLiteral("0"));
    QStringList paths;
    for (const auto& r : svc.requests()) paths << r.path;
    EXPECT_EQ(paths, QStringList{kBalance});
}

// A memo becomes the member's memo: one holding a tag of the member's records would come back as
// the member's name or another field, so its row is not sent and says why.
TEST_F(BatchTest, AMemoWithAMarkOfTheMembersRecordsIsNotSent) {
    Open();
    UseFile({Row("010-5000-0001", "100", "단골 names[가짜]names"), Row("010-5000-0002", "200", "VIP ◈ [BEST] 단골"),
             Row("010-5000-0003", "300", "memo[위조]memo")});
    Command(0);
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
    Command(2);
    const QList<testsvc::Request> sent = svc.requests(kRegister);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].field("phonet"), QStringLiteral("01050000002"));
    EXPECT_EQ(sent[0].field("memotext"), QStringLiteral("VIP ◈ [BEST] 단골"));
    EXPECT_EQ(Grid().Value(7, 1), QStringLiteral("메모에 \"names[\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."));
    EXPECT_EQ(Grid().Value(7, 3), QStringLiteral("메모에 \"memo[\"는 쓸 수 없습니다.\r\n[ ] 기호를 빼고 입력해주세요."));
    for (int r : {1, 3}) {
        EXPECT_NE(Grid().Value(6, r), QStringLiteral("1")) << r;  // not done: a rerun after the file is mended sends it
        EXPECT_EQ(Grid().Value(2, r), QStringLiteral("1")) << r;
    }
    EXPECT_EQ(svc.shop().data().memberByPhone(QStringLiteral("01050000001")), nullptr);
}

// A shop's export with its columns in another order: the phone column holds memos (ID, memo,
// phone, points) or the points column memos (ID, phone, memo, points). No row of it is sent by
// either run; each says why and stays ticked. A row as it should be goes, its 60,000-character
// memo whole.
TEST_F(BatchTest, AFileWithItsColumnsInAnotherOrderSendsNothing) {
    Open();
    QString longMemo;
    while (longMemo.size() < 60000) longMemo += QStringLiteral("창가 자리 선호, 라떼는 두유로.\r\n");
    longMemo.truncate(60000);
    UseFile({{"1", "VIP 단골 고객님", "01050000101", "1500"},
             {"2", "매장 태블릿으로 가입", "010-5000-0102", "300"},
             {"3", "단골", "01050000103", "0"},  // short, but no phone either: it says so
             {"4", "01050000104", "생일 쿠폰 대상", "1000"},
             {"5", "01050000105", "99999999999", "메모"},  // beyond 32 bits
             {"6", "01050000106", "700", longMemo}});
    Command(0);
    ASSERT_EQ(Grid().MaxRows(), 6);
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
    const QString notAPhone = batch::RowRefusal(QStringLiteral("VIP 단골 고객님"), QString(), QString());
    const QString notPoints = batch::RowRefusal(QStringLiteral("01050000104"), QStringLiteral("생일 쿠폰 대상"), QString());
    ASSERT_TRUE(notAPhone.startsWith(QStringLiteral("휴대폰번호 아님")));
    ASSERT_TRUE(notPoints.startsWith(QStringLiteral("포인트 값 오류")));
    const QStringList remarks = {notAPhone, notAPhone, notAPhone,
                                 notPoints, notPoints, QStringLiteral("준회원 등록 성공\r\n가입 성공")};
    Command(2);
    ASSERT_EQ(svc.requests(kRegister).size(), 1);
    EXPECT_EQ(svc.lastRequest(kRegister).field("phonet"), QStringLiteral("01050000106"));
    EXPECT_EQ(svc.lastRequest(kRegister).field("SavingText"), QStringLiteral("700"));
    EXPECT_TRUE(svc.lastRequest(kRegister).field("memotext") == longMemo);
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(Grid().Value(7, r), remarks[r - 1]) << r;
        EXPECT_EQ(Grid().Value(2, r), QStringLiteral("1")) << r;
    }
    EXPECT_EQ(Grid().Value(6, 6), QStringLiteral("1"));
    EXPECT_EQ(Counter(), QStringLiteral("1 / 6 명 전송."));
    for (const char* phone : {"01050000101", "01050000104", "01050000105"})
        EXPECT_EQ(Members(QString::fromLatin1(phone)), 0) << phone;
    const ShopMember* added = svc.shop().data().memberByPhone(QStringLiteral("01050000106"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->points, 700);
    // The join messages send none of them either.
    svc.clearRequests();
    Command(3);
    EXPECT_EQ(svc.requests(kJoin).size(), 0);
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(Grid().Value(2, r), r == 6 ? QStringLiteral("0") : QStringLiteral("1")) << r;
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
}

// The two shapes of a misordered export that put short texts where the phones belong: its memos
// first (ID, memo, phone, points) or its points first (ID, points, phone, memo). Neither run sends
// a row. A memo where the phone belongs says why and how the columns should stand, in two lines
// its 비고 shows whole; points there are a phone of 8 characters or fewer, skipped without a word.
// Either way the row keeps its tick and the counter keeps its text.
TEST_F(BatchTest, AFileWithMemosOrPointsFirstSendsNothing) {
    Open();
    const struct {
        QVector<QVector<Cell>> rows;
        bool saysWhy;
    } files[] = {
        {{{"1", "단골", "01050000201", "1500"}, {"2", "VIP", "010-5000-0202", "300"}}, true},
        {{{"1", "1500", "01050000203", "단골"}, {"2", "300", "010-5000-0204", "VIP"}}, false},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.rows[0][1]->toStdString());
        UseFile(file.rows);
        Command(0);
        ASSERT_EQ(Grid().MaxRows(), 2);
        // The box stays ticked from the list before: clear it, then tick all.
        if (dlg->Chk전체선택->isChecked()) QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
        QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
        ASSERT_EQ(Counter(), QStringLiteral("2 / 2 명"));
        for (int command : {2, 3}) {
            Command(command);
            EXPECT_EQ(Counter(), QStringLiteral("2 / 2 명")) << command;
        }
        EXPECT_EQ(svc.count(kRegister), 0);
        EXPECT_EQ(svc.count(kJoin), 0);
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
        const QFontMetrics metrics(Grid().font());
        for (int r = 1; r <= 2; ++r) {
            const QString remark = Grid().Value(7, r);
            EXPECT_EQ(Grid().Value(2, r), QStringLiteral("1")) << r;
            EXPECT_NE(Grid().Value(6, r), QStringLiteral("1")) << r;
            if (!file.saysWhy) {
                EXPECT_TRUE(remark.isEmpty()) << r;
                continue;
            }
            EXPECT_EQ(remark, batch::RowRefusal(Grid().Value(3, r), QString(), QString())) << r;
            // As the cell draws it: 3 px in from each side, its lines wrapped to that width.
            const QRect cell = Grid().CellRect(7, r);
            const QRect drawn = metrics.boundingRect(QRect(0, 0, cell.width() - 6, 1000), Qt::TextWordWrap, remark);
            EXPECT_LE(drawn.height(), cell.height()) << r;
            EXPECT_EQ(drawn.height(), 2 * metrics.lineSpacing()) << r;  // the reason and the order, no more
        }
    }
    // The remarks of a longer phone that is none and of points that are none fit the same way.
    const QFontMetrics metrics(Grid().font());
    const int width = Grid().CellRect(7, 1).width() - 6;
    for (const QString& remark : {batch::RowRefusal(QStringLiteral("매장 태블릿으로 가입"), QString(), QString()),
                                  batch::RowRefusal(QStringLiteral("01050000205"), QStringLiteral("단골"), QString())})
        EXPECT_EQ(metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, remark).height(), 2 * metrics.lineSpacing())
            << remark.toStdString();
}

// A phone goes up as its digits, "+82" giving back its leading 0, so the member is found by phone;
// a phone column of numbers has lost its 0 and gets it back in the list, where it is matched
// against the members' phones and sent.
TEST_F(BatchTest, PhonesGoAsTheirDigitsWithTheirLeadingZero) {
    Open();
    UseFile({Row("+82 10-1234-5679", "100"), Row("010 1111 0005"), Row("(010)11110006"), Row("010.1111.0007")});
    Command(0);
    ASSERT_EQ(Grid().MaxRows(), 4);
    EXPECT_EQ(Grid().Value(3, 1), QStringLiteral("+82 10-1234-5679"));  // shown as the file holds it
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
    Command(2);
    const QList<testsvc::Request> sent = svc.requests(kRegister);
    ASSERT_EQ(sent.size(), 4);
    const QStringList digits = {"01012345679", "01011110005", "01011110006", "01011110007"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sent[i].field("phonet"), digits[i]) << i;
        EXPECT_EQ(Grid().Value(7, i + 1), QStringLiteral("준회원 등록 성공\r\n가입 성공")) << i;
        EXPECT_EQ(Members(digits[i]), 1) << i;
    }
    EXPECT_EQ(svc.shop().data().memberByPhone(QStringLiteral("01012345679"))->points, 100);
    EXPECT_TRUE(testenv::ReadDayLog("_WinHttp_4").contains(QStringLiteral("&phonet=01012345679&SavingText=100")));

    // A file whose phone column is one of numbers: 김민수 (01012345678) is a member.
    dlg.reset();
    svc.clearRequests();
    Open();
    numericColumns = {true, true, true, false};
    UseFile({Row("1012345678"), Row("1055550001", "300"), Row("1055550002.0000"), Row("15881234"), Row("21234567")});
    Command(0);
    ASSERT_EQ(Grid().MaxRows(), 4);
    EXPECT_EQ(Counter(), QStringLiteral("0 / 4 명,        (가입한 회원: 1명, 휴대폰번호 없는 사람: 0명 제외)"));
    const QStringList listed = {"01055550001", "01055550002", "15881234", "021234567"};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(Grid().Value(3, r), listed[r - 1]) << r;
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
    Command(3);
    const QList<testsvc::Request> joins = svc.requests(kJoin);
    ASSERT_EQ(joins.size(), 3);  // the nationwide number has 8 characters: skipped
    EXPECT_EQ(joins[0].field("phonet"), QStringLiteral("01055550001"));
    EXPECT_EQ(joins[1].field("phonet"), QStringLiteral("01055550002"));
    EXPECT_EQ(joins[2].field("phonet"), QStringLiteral("021234567"));
    EXPECT_TRUE(Grid().Value(7, 3).isEmpty());
}

// The real reader marks a column of numbers: the order lines of the sample file, whose second
// column is the product's number, list it with the leading 0.
TEST_F(BatchTest, ARealFileWithAColumnOfNumbersListsThemWithTheirZero) {
    Open();
    SetAccessOpener(nullptr);
    picked = accesscopy::RenamedTableCopy("nwind.mdb", QStringLiteral("Order Details"), QStringLiteral("morvek"),
                                          QStringLiteral("orders.mdb"));
    ASSERT_FALSE(picked.isEmpty());
    Command(0);
    ASSERT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
    ASSERT_GT(Grid().MaxRows(), 2000);
    for (int r = 1; r <= Grid().MaxRows(); ++r) ASSERT_TRUE(Grid().Value(3, r).startsWith(QLatin1Char('0'))) << r;
    EXPECT_EQ(Grid().Value(3, 1), QStringLiteral("011"));
    QFile::remove(picked);
}

// A real Access file whose table morvek is a customer list (ID, company, contact, title, ..., phone):
// its company names stand where the phones belong, so nothing of it is sent, and every row says
// why (a short one too: it holds letters).
TEST_F(BatchTest, ARealFileWithOtherColumnsSendsNothing) {
    Open();
    SetAccessOpener(nullptr);
    picked = accesscopy::RenamedTableCopy("nwind.mdb", QStringLiteral("Customers"), QStringLiteral("morvek"),
                                          QStringLiteral("customers.mdb"));
    ASSERT_FALSE(picked.isEmpty());
    Command(0);
    ASSERT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
    ASSERT_EQ(Grid().MaxRows(), 91);
    EXPECT_EQ(Grid().Value(3, 1), QStringLiteral("Alfreds Futterkiste"));
    EXPECT_EQ(Grid().Value(4, 1), QStringLiteral("Maria Anders"));
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
    Command(2);
    Command(3);
    EXPECT_EQ(svc.requests(kRegister).size(), 0);
    EXPECT_EQ(svc.requests(kJoin).size(), 0);
    EXPECT_EQ(Counter(), QStringLiteral("91 / 91 명"));
    int refused = 0;
    for (int r = 1; r <= 91; ++r) {
        const QString remark = Grid().Value(7, r);
        EXPECT_EQ(Grid().Value(2, r), QStringLiteral("1")) << r;
        EXPECT_EQ(remark, batch::RowRefusal(Grid().Value(3, r), QString(), QString())) << r;
        ++refused;
    }
    EXPECT_GT(refused, 80);
    QFile::remove(picked);
}

TEST_F(BatchTest, RegistrationRowByRowWithItsMarksAndANoSecondSend) {
    Open();
    UseFile({Row("010-5000-0001", "1,500", "첫 줄\r\n둘&셋"), Row("010-9876"), Row("010 5000 0002"), Row("010-1234-5678", "7"),
             Row("010555777")});
    Command(0);
    QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
    Command(2);
    EXPECT_TRUE(boxes.shown.isEmpty());
    const QList<testsvc::Request> sent = svc.requests(kRegister);
    ASSERT_EQ(sent.size(), 4);  // the 8-character phone is skipped
    EXPECT_EQ(sent[0].rawBody,
              QStringLiteral("ID=demo&PassWord=demo1234&phonet=01050000001&SavingText=1500&memotext=첫 줄\r\n둘%26셋").toUtf8());
    EXPECT_EQ(sent[1].field("phonet"), QStringLiteral("01050000002"));
    EXPECT_EQ(sent[2].field("phonet"), QStringLiteral("01012345678"));
    EXPECT_EQ(sent[2].field("SavingText"), QStringLiteral("7"));
    EXPECT_EQ(sent[3].field("phonet"), QStringLiteral("010555777"));

    const QStringList done = {"1", "", "1", "1", ""};
    const QStringList remarks = {"준회원 등록 성공\r\n가입 성공", "", "준회원 등록 성공\r\n가입 성공",
                                 "등록않음 - 이미가입 코드있어", "실패"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(Grid().Value(6, r) == QStringLiteral("1"), done[r - 1] == QStringLiteral("1")) << r;
        EXPECT_EQ(Grid().Value(7, r), remarks[r - 1]) << r;
        EXPECT_EQ(Grid().Value(2, r), QStringLiteral("1")) << r;  // every handled row keeps its tick in the run
    }
    EXPECT_EQ(Counter(), QStringLiteral("4 / 5 명 전송."));  // requests: the last row failed
    const ShopMember* added = svc.shop().data().memberByPhone(QStringLiteral("01050000001"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->points, 1500);
    EXPECT_EQ(added->memo, QStringLiteral("첫 줄!줄바꿈!둘&셋"));
    const QString log4 = testenv::ReadDayLog("_WinHttp_4");
    EXPECT_TRUE(log4.contains(QStringLiteral("준회원_등록() ... ") + svc.baseUrl() + kRegister +
                              "?ID=demo&PassWord=****&phonet=01050000001&SavingText=1500"));
    EXPECT_TRUE(log4.contains(QStringLiteral("준회원_등록() ... ResponseStr:\r\n가입 성공")));
    EXPECT_EQ(svc.count(kBalance), 1);

    // Again, then the join message: done rows lose their tick, only the refused row goes.
    svc.clearRequests();
    Command(2);
    for (int r : {1, 3, 4}) EXPECT_EQ(Grid().Value(2, r), QStringLiteral("0")) << r;
    ASSERT_EQ(svc.requests(kRegister).size(), 1);
    EXPECT_EQ(svc.requests(kRegister)[0].field("phonet"), QStringLiteral("010555777"));
    EXPECT_EQ(Members(QStringLiteral("01050000001")), 1);
    svc.clearRequests();
    Command(3);
    EXPECT_EQ(svc.requests(kJoin).size(), 1);
    EXPECT_EQ(svc.requests(kRegister).size(), 0);
}

TEST_F(BatchTest, JoinMessagesAndTheBalanceLabels) {
    Open();
    UseFile({Row("01050000011"), Row("01050000012"), Row("010555777")});
    Command(0);
    ClickCell(2, 1);
    ClickCell(2, 3);
    svc.shop().data().smsBalance = 22520;
    Command(3);
    EXPECT_EQ(Grid().Value(7, 1), QStringLiteral("전송 성공"));
    EXPECT_EQ(Grid().Value(6, 1), QStringLiteral("1"));
    EXPECT_EQ(Grid().Value(7, 3), QStringLiteral("실패"));  // 9 digits: the service refuses it
    EXPECT_EQ(Counter(), QStringLiteral("1 / 2 명 전송."));
    EXPECT_EQ(svc.shop().data().smsBalance, 22500);
    const char* black[3] = {"1,500", "1,125", "500"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(MainWindow().lbl남은문자(i)->text(), QString::fromLatin1(black[i]));
        EXPECT_EQ(MainWindow().lbl남은문자(i)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    }
    // Only the refused row goes again: no success, and the balance read again.
    svc.shop().data().smsBalance = 22499;
    const QString before = Counter();
    Command(3);
    EXPECT_EQ(Counter(), before);  // no success: the counter keeps its text
    const char* red[3] = {"1,499", "1,124", "499"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(MainWindow().lbl남은문자(i)->text(), QString::fromLatin1(red[i]));
        EXPECT_EQ(MainWindow().lbl남은문자(i)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
    // A balance that cannot be read is no balance of 0: the counters stay as they were.
    testsvc::Reply drop;
    drop.drop = true;
    for (const testsvc::Reply& failed : {testsvc::Reply::text(QStringLiteral("error"), 500), drop}) {
        svc.setReply(kBalance, failed);
        Command(3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(MainWindow().lbl남은문자(i)->text(), QString::fromLatin1(red[i]));
    }
}

TEST_F(BatchTest, AReplyLostAfterTheBodyIsNotSentAgainAndTheRerunFindsTheMember) {
    Open();
    UseFile({Row("01050000021", "300")});
    Command(0);
    ClickCell(2, 1);
    svc.setHandler(kRegister, [this](const testsvc::Request& r) {
        svc.shop().handle(r);  // the service registers, then the connection drops
        testsvc::Reply drop;
        drop.drop = true;
        return drop;
    });
    Command(2);
    EXPECT_EQ(svc.count(kRegister), 1);
    // The outcome is unknown: said, and the row unticked, so a press again sends nothing.
    EXPECT_EQ(boxes.shown, QStringList{batch::UnknownRunText(batch::Action::Register, 1, 0)});
    EXPECT_EQ(Grid().Value(7, 1), batch::UnknownRemark());
    EXPECT_EQ(Grid().Value(2, 1), QStringLiteral("0"));
    EXPECT_NE(Grid().Value(6, 1), QStringLiteral("1"));
    EXPECT_EQ(Members(QStringLiteral("01050000021")), 1);
    svc.clearReplies();
    Command(2);
    EXPECT_EQ(svc.count(kRegister), 1);
    EXPECT_EQ(boxes.shown.value(1), QStringLiteral("체크된 사람이 없습니다!"));

    // Ticked again by hand, the rerun finds the member.
    ClickCell(2, 1);
    Command(2);
    EXPECT_EQ(svc.count(kRegister), 2);
    EXPECT_EQ(Grid().Value(6, 1), QStringLiteral("1"));
    EXPECT_EQ(Grid().Value(7, 1), QStringLiteral("등록않음 - 이미가입 코드있어"));
    EXPECT_EQ(Members(QStringLiteral("01050000021")), 1);
}

// Either run stopped in the wait of its second row: the row in flight gets its outcome, the rest
// stay ticked for the next press, and the dialog says it stopped and how many of the five went
// (the join messages' counter otherwise changes only on a success).
TEST_F(BatchTest, TheCloseLabelStopsARunAfterTheRowInFlight) {
    const struct {
        int command;
        const char* path;
        batch::Action action;
        const char* said;
        const char* phones;  // new to the shop in each run
    } runs[] = {{2, kRegister, batch::Action::Register, "준회원 등록을 중지했습니다.\r\n2 / 5 명 전송.", "0105000003%1"},
                {3, kJoin, batch::Action::JoinMessage, "가입문자 보내기를 중지했습니다.\r\n2 / 5 명 전송.", "0105000004%1"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.path);
        svc.clearRequests();
        Open();
        QVector<QVector<Cell>> rows;
        for (int i = 0; i < 5; ++i) rows << Row(QString::fromLatin1(run.phones).arg(i));
        UseFile(rows);
        Command(0);
        ASSERT_EQ(Grid().MaxRows(), 5);
        QTest::mouseClick(dlg->Chk전체선택, Qt::LeftButton);
        bool triedDuringRun = false;
        std::atomic<int> answered = 0;
        testsvc::HoldNthReply(
            svc, QString::fromLatin1(run.path), 2,
            [&] {
                triedDuringRun = true;
                // While the second row is in flight: no tick, no command, no select-all takes input ...
                ClickCell(2, 4);
                QTest::mouseClick(dlg->CMD(0), Qt::LeftButton);
                EXPECT_FALSE(dlg->Chk전체선택->isEnabled());
                // ... and the close label asks the run to stop.
                QTest::mouseClick(dlg->lblTerminate(), Qt::LeftButton);
            },
            // The first row is a member already: done, but no success (the join run's counter stays).
            [&](const testsvc::Request& r) {
                return ++answered == 1 ? testsvc::Reply::text(QStringLiteral("이미가입")) : svc.shop().handle(r);
            });
        boxes.shown.clear();
        Command(run.command);
        ASSERT_TRUE(triedDuringRun);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(svc.count(QString::fromLatin1(run.path)), 2);
        EXPECT_EQ(Grid().Value(6, 2), QStringLiteral("1"));  // the row in flight got its outcome
        EXPECT_EQ(Grid().Value(2, 4), QStringLiteral("1"));
        EXPECT_TRUE(Grid().Value(7, 3).isEmpty());
        EXPECT_EQ(svc.count(kBalance), 1);  // the closing steps ran
        EXPECT_EQ(boxes.shown, QStringList{QString::fromUtf8(run.said)});
        EXPECT_EQ(boxes.shown.value(0), batch::StoppedRunText(run.action, 2, 5));
        // The counter as the run wrote it: the one success, written after the last request.
        EXPECT_EQ(Counter(), batch::RunProgressText(1, 5));
        EXPECT_FALSE(dlg->picWait()->isVisible());
        EXPECT_EQ(Grid().MaxRows(), 5);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(dlg->CMD(i)->isEnabled());

        // Pressing the command again sends the rest, with no word of a stop; the next close click
        // closes.
        svc.clearReplies();
        boxes.shown.clear();
        Command(run.command);
        EXPECT_EQ(svc.count(QString::fromLatin1(run.path)), 5);
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(" | ").toStdString();
        EXPECT_EQ(Counter(), batch::RunProgressText(3, 3));
        for (int r = 1; r <= 5; ++r) EXPECT_EQ(Grid().Value(6, r), QStringLiteral("1"));
        QTest::mouseClick(dlg->lblTerminate(), Qt::LeftButton);
        EXPECT_FALSE(dlg->isVisible());
    }
}

TEST_F(BatchTest, TheCloseLabelWaitsForAListBeingRead) {
    Open();
    bool clicked = false;
    testsvc::HoldFirstReply(
        svc, kSearch,
        [&] {
            clicked = dlg->CurrentWork() == frm회원_일괄등록::Work::Source;
            QTest::mouseClick(dlg->lblTerminate(), Qt::LeftButton);
            dlg->close();
        },
        [this](const testsvc::Request& r) { return svc.shop().handle(r); });
    Command(1);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Grid().MaxRows(), 60);
    QTest::mouseClick(dlg->lblTerminate(), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(BatchTest, TheThemeLauncherOpensItModal) {
    MainWindow().SetLoginSwitch(QStringLiteral("로그아웃"), 0x0025902E);  // signed in: the bar opens screens
    MainWindow().TopCMD_Click(2);
    auto* launcher = dynamic_cast<frm테마분석*>(MainWindow().LoadedScreen(2));
    ASSERT_NE(launcher, nullptr);
    CmdPanel* button = launcher->CMD(11);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), QStringLiteral("신규 회원\n일괄 등록"));
    EXPECT_EQ(QRect(button->mapTo(launcher, QPoint()), button->size()), QRect(446, 419, 130, 65));
    bool seen = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = dynamic_cast<frm회원_일괄등록*>(w);
            if (!d || !d->isVisible() || d->m_FirstActivated || d->CurrentWork() != frm회원_일괄등록::Work::None) continue;
            watch.stop();
            seen = d->windowModality() == Qt::ApplicationModal;
            EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 테마분석 - 신규회원 일괄등록 ]"));
            EXPECT_FALSE(button->isEnabled());
            QTest::mouseClick(d->lblTerminate(), Qt::LeftButton);
        }
    });
    watch.start();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(MainWindow().lbl현재작업()->text(), QStringLiteral("[ 테마분석 - 신규회원 일괄등록 ]"));
    EXPECT_EQ(svc.count(kPhones), 1);
}
