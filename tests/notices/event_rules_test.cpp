// The event board's rules without widgets: the list reader, the one-entry reader, the three
// bodies and the picture fields of every editor state.
#include <gtest/gtest.h>

#include "foundation/app_globals.h"
#include "notices/event_rules.h"

using namespace event_board;

namespace {
// Each test gets a fresh fixture with the same login and a valid editor, so a test changes just
// the fields it is about and the outcome can be put down to them.
class EventRules : public ::testing::Test {
protected:
    // The expected bodies all start with ID=demo&PassWord=pw. Setting both globals before each
    // test keeps those texts independent of what ran earlier in the process.
    void SetUp() override {
        gLoginID = QStringLiteral("demo");
        gLoginPassWord = QStringLiteral("pw");
    }
    // An editor of a new event as a user fills it in.
    static EventEditor NewEvent() {
        // These values pass SaveRefusal as they stand. modeCaption keeps its default, which has to
        // be the adding mode: SaveQuestion on this editor asks about "등 록".
        EventEditor e;
        e.typeLabel = QStringLiteral("이벤트");
        e.title = QStringLiteral("제목");
        e.contents = QStringLiteral("내용");
        e.from = QDate(2024, 5, 1);
        e.to = QDate(2024, 5, 31);
        e.state = QStringLiteral("Y");
        return e;
    }
    static EventEditor OpenEntry() {
        // Same values as a new event, plus the edit caption and a number. In edit mode the
        // picture's file name is expected to come from this 102, not from the reply.
        EventEditor e = NewEvent();
        e.modeCaption = QStringLiteral("수 정");
        e.eventNum = QStringLiteral("102");
        return e;
    }
    // The body's field names and raw values in order.
    static QStringList Names(const RequestBody& b) {
        // Splitting at & works because a value's own & and = are escaped. A value that slipped
        // through unescaped would appear here as an extra name and break the list comparison.
        QStringList names;
        for (const QString& pair : b.text().split(QLatin1Char('&'))) names << pair.section(QLatin1Char('='), 0, 0);
        return names;
    }
    static QString Raw(const RequestBody& b, const QString& name) {
        for (const QString& pair : b.text().split(QLatin1Char('&')))
            if (pair.section(QLatin1Char('='), 0, 0) == name) return pair.section(QLatin1Char('='), 1);
        return QStringLiteral("<none>");
    }
};
}  // namespace

TEST_F(EventRules, ListRecordsRunFromOneNumberToTheNext) {
    // The second record lacks its title and has an unclosed regdate; the third's state is unknown.
    const QString reply = QStringLiteral(
        "성공 num[1]num type[이벤트]type titles[첫째]titles regdate[2024-05-01 ~ 2024-05-31]regdate YN[Y]YN "
        "num[2]num type[공지]type regdate[2024-06-01 YN[H]YN "
        "num[3]num type[이벤트]type titles[셋째]titles regdate[무기한]regdate YN[X]YN");
    // A record runs from its num tag to the next one, so a tag missing in record 2 must not be
    // filled from record 1 or 3.
    const QVector<EventListRow> rows = ReadEventList(reply);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(EventListCells(rows[0]), (QStringList{"1", "이벤트", "첫째", "2024-05-01 ~ 2024-05-31", "진행", "→"}));
    EXPECT_EQ(rows[1].titles, "");  // never the title of the record before
    // Without its closing tag the value runs to the end of its own record, blank before num[3]
    // included, and no further. YN is still found by itself inside that same stretch.
    EXPECT_EQ(rows[1].regdate, "2024-06-01 YN[H]YN ");
    EXPECT_EQ(rows[1].YN, "H");
    // A state without a word of its own is shown as it came: Y reads "진행", but X stays X.
    EXPECT_EQ(EventListCells(rows[2]), (QStringList{"3", "이벤트", "셋째", "무기한", "X", "→"}));
    EXPECT_EQ(StateWord(QStringLiteral("N")), "종료");
    EXPECT_EQ(StateWord(QStringLiteral("H")), "숨김");
}

TEST_F(EventRules, ListWithoutSuccessOrRecordsIsEmpty) {
    // The record in this reply is complete; the missing "성공" alone empties the list.
    EXPECT_TRUE(ReadEventList(QStringLiteral("실패 num[1]num titles[a]titles")).isEmpty());
    EXPECT_TRUE(ReadEventList(QString()).isEmpty());
    EXPECT_TRUE(ReadEventList(QStringLiteral("성공")).isEmpty());
}

TEST_F(EventRules, TypeFilterTakesTheFirstChosenOption) {
    // No choice gives an empty value rather than "all". ListBody still sends the field then, as
    // types= with nothing after it.
    EXPECT_EQ(TypesValue(false, false, false), "");
    EXPECT_EQ(TypesValue(true, false, false), "all");
    EXPECT_EQ(TypesValue(false, true, false), "이벤트");
    EXPECT_EQ(TypesValue(false, false, true), "공지");
}

TEST_F(EventRules, TheThreeBodiesFieldByField) {
    EventEditor e = OpenEntry();
    // One character for each encoding rule: & = + % become %26 %3D %2B %25, and the line break
    // turns into the mark !줄! before encoding, giving %21%EC%A4%84%21. Even the plain letter a is
    // written as %61.
    e.title = QStringLiteral("a&=+%\r\n나");
    // Shows up as limitYN=Y in the adding and editing bodies; regdate2 is sent all the same.
    e.noEnd = true;
    e.imageText = QStringLiteral("photo.png");
    const QString title = QStringLiteral("%61%26%3D%2B%25%21%EC%A4%84%21%EB%82%98");
    const QString picture = QStringLiteral("%70%68%6F%74%6F%2E%70%6E%67");

    EventEditor add = e;
    // A copy, because the picture fields depend on the mode and e must stay in edit mode for the
    // checks below. Its leftover number 102 does not matter: the adding body has no nums field.
    add.modeCaption = QStringLiteral("등 록");
    EXPECT_EQ(AddBody(add).text(),
              QStringLiteral("ID=demo&PassWord=pw&titles=") + title +
                  "&check1=이벤트&states=Y&regdate1=2024-05-01&regdate2=2024-05-31&contents=%EB%82%B4%EC%9A%A9"
                  "&limitYN=Y&imageYN=Y&imagePosition=Top&imageText=" +
                  picture);
    // The list comparison checks order as well as presence. Editing puts nums after check1 and
    // limitYN after the picture fields, while deleting puts nums before titles and leaves limitYN
    // out.
    EXPECT_EQ(Names(EditBody(e)), (QStringList{"ID", "PassWord", "titles", "check1", "nums", "states", "regdate1", "regdate2",
                                               "contents", "imageYN", "imagePosition", "imageText", "limitYN", "deletecheck"}));
    EXPECT_EQ(Raw(EditBody(e), "titles"), title);
    EXPECT_EQ(Raw(EditBody(e), "nums"), "102");
    // Editing and deleting carry nearly the same fields; deletecheck is what names the action,
    // "수정" here and "삭제" below.
    EXPECT_EQ(Raw(EditBody(e), "deletecheck"), "수정");
    EXPECT_EQ(Names(DeleteBody(e)), (QStringList{"ID", "PassWord", "nums", "titles", "check1", "states", "regdate1", "regdate2",
                                                 "contents", "imageYN", "imagePosition", "imageText", "deletecheck"}));
    EXPECT_EQ(Raw(DeleteBody(e), "deletecheck"), "삭제");
    EXPECT_EQ(Raw(DeleteBody(e), "imageText"), picture);
    // A type label or number holding form characters cannot add a field.
    e.typeLabel = QStringLiteral("공지&nums=1");
    // Only the form characters are escaped in this field; the Korean label stays readable, unlike
    // in titles and contents, where every byte is encoded.
    EXPECT_EQ(Raw(EditBody(e), "check1"), "공지%26nums%3D1");
    EXPECT_EQ(LoadBody(QStringLiteral("7")).text(), "ID=demo&PassWord=pw&nums=7");
    EXPECT_EQ(ListBody(QString()).text(), "ID=demo&PassWord=pw&types=");
}

TEST_F(EventRules, PictureFieldsAndUploadByModeNameAndPick) {
    // An empty name gives N and no upload, yet editing still sends Top or Bottom where adding
    // sends nothing. With a name, adding is due whether or not picking is enabled; editing is due
    // only while it is, so a picture already stored is not sent again.
    struct Case {
        bool add;
        const char* name;
        bool pick, top;
        const char* imageYN;
        const char* position;
        bool due;
        const char* file;
    } cases[] = {
        {true, "", true, true, "N", "", false, ""},
        {true, "", true, false, "N", "", false, ""},
        {true, "a.png", true, true, "Y", "Top", true, "event77_1.png"},
        {true, "a.png", false, false, "Y", "Bottom", true, "event77_1.png"},
        {false, "", true, true, "N", "Top", false, ""},
        {false, "", false, false, "N", "Bottom", false, ""},
        {false, "a.png", true, true, "Y", "Top", true, "event102_1.png"},
        {false, "eventimag/event102_1.png", false, true, "Y", "Top", false, ""},
    };
    for (const Case& c : cases) {
        EventEditor e = c.add ? NewEvent() : OpenEntry();
        e.imageText = QString::fromUtf8(c.name);
        e.pickEnabled = c.pick;
        e.top = c.top;
        const PictureFields p = PictureFieldsOf(e);
        const QString where = QStringLiteral("%1 %2 %3").arg(c.add).arg(c.name).arg(c.pick);
        EXPECT_EQ(p.imageYN, c.imageYN) << where.toStdString();
        EXPECT_EQ(p.imagePosition, c.position) << where.toStdString();
        // Only emptiness is compared here; the encoded form of the name is checked in the bodies
        // test.
        EXPECT_EQ(p.imageText.isEmpty(), QString::fromUtf8(c.name).isEmpty()) << where.toStdString();
        // Every case gets the code 77, but only a new event uses it (event77_1.png). An edited one
        // is expected to keep its own number, event102_1.png.
        const UploadPlan plan = UploadPlanOf(e, QStringLiteral("성공 codes[77]codes"));
        EXPECT_EQ(plan.due, c.due) << where.toStdString();
        EXPECT_EQ(plan.fileName, c.file) << where.toStdString();
    }
}

TEST_F(EventRules, OnlyDigitsNameAnUploadedPicture) {
    EventEditor e = NewEvent();
    e.imageText = QStringLiteral("a.png");
    EXPECT_EQ(UploadPlanOf(e, QStringLiteral("성공")).fileName, "");
    // The upload stays due although no name could be made, so a caller has to check fileName as
    // well as due.
    EXPECT_TRUE(UploadPlanOf(e, QStringLiteral("성공")).due);
    EXPECT_EQ(UploadPlanOf(e, QStringLiteral("성공 codes[4a]codes")).fileName, "");
    EXPECT_EQ(UploadPlanOf(e, QStringLiteral("성공 codes[../1]codes")).fileName, "");
    // The number is used as text: leading zeros survive, which a conversion to an integer would
    // lose.
    EXPECT_EQ(UploadFileName(QStringLiteral("0042")), "event0042_1.png");
}

TEST_F(EventRules, SaveRefusalsInTheirOrder) {
    EventEditor e = NewEvent();
    // An empty text means the save may go on.
    EXPECT_EQ(SaveRefusal(e), "");
    EXPECT_EQ(SaveQuestion(e), "이벤트를 등 록하시겠습니까??");
    e.to = e.from;  // equal dates pass
    EXPECT_EQ(SaveRefusal(e), "");
    e.to = e.from.addDays(-1);
    e.noEnd = true;  // no end date still needs a sound period
    EXPECT_EQ(SaveRefusal(e), "기한을 확인해주세요.");
    // The period is mended first so that the next refusal can only come from the contents. The
    // type is then cleared with the contents still empty, which shows that the type is checked
    // before them.
    e.to = e.from;
    e.contents.clear();
    EXPECT_EQ(SaveRefusal(e), "제목과 내용은 빈칸일수 없습니다.");
    e.typeLabel.clear();
    EXPECT_EQ(SaveRefusal(e), "이벤트 등록 또는 공지 등록을 먼저 눌러주세요.");
}

TEST_F(EventRules, LoadReplyValuesAndDates) {
    const LoadedEvent e = ReadLoadedEvent(
        QStringLiteral("성공 type[공지]type titles[a!줄!b]titles regdate1[2024-05-01 00:00:00]regdate1 "
                       "regdate2[2024-05-31]regdate2 contents[c]contents reglimit[Y]reglimit YN[X]YN imageYNs[N]imageYNs"));
    EXPECT_EQ(e.type, "공지");
    // The line mark is still in the title at this stage; the reader hands it over unconverted.
    EXPECT_EQ(e.titles, "a!줄!b");
    EXPECT_EQ(e.from, QDate(2024, 5, 1));
    EXPECT_FALSE(e.to.has_value());  // no blank before the closing tag: not a date
    EXPECT_EQ(e.reglimit, "Y");
    EXPECT_EQ(e.YN, "X");
    EXPECT_EQ(e.imageYNs, "N");
    // A tag the reply lacks gives no value at all, which differs from a tag that came empty.
    EXPECT_FALSE(e.imageurl.has_value());
    EXPECT_FALSE(e.imagePosition.has_value());
    // There is a blank here, but the text before it is no date, so the result is empty as well.
    EXPECT_FALSE(LoadedDate(QStringLiteral("regdate1[어제 12:00]regdate1"), QStringLiteral("regdate1")).has_value());
}
