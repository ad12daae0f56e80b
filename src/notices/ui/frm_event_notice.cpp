/*
 * Runs the event board's window: a list on the left and one editor on the right that serves new
 * and stored entries alike. Button presses arrive in RunCommand and cell clicks in SPR_Click;
 * ReadEditor turns the controls into an EventEditor, from which the event_board functions make the
 * checks, bodies and upload plan. Shared state is m_EventNum, the number of the opened entry,
 * m_ImageFilePath, the picked file, and the caption of button 5, which decides between add and
 * change. ClearEditor has to run before an entry is loaded, because fields missing from the reply
 * keep what the controls hold.
 */
#include "notices/ui/frm_event_notice.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/picture_box.h"
#include "foundation/ui/service_wait.h"
#include "foundation/change_outcome.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "foundation/lib_picture.h"
#include "foundation/lib_reply.h"
#include "foundation/lib_winhttp.h"
#include "foundation/ui/typed_boxes.h"
#include "platform/ui/spread_grid.h"
#include "foundation/ui/main_window_link.h"
#include "platform/ui/text_label.h"
#include "platform/own_file.h"

using namespace event_board;

namespace {
const QString kScreen = QStringLiteral("frm이벤트공지");
const QString kSuccess = QStringLiteral("성공");
const QString kStored = QStringLiteral("성공!");
const QString kSaveFailed = RetryLaterText();
const QString kDeleteFailed = QStringLiteral("실패! 잠시후 재시도해주세요.");
const QString kNoServer = QStringLiteral("서버에 연결할 수 없습니다!");
const QString kNoPicture = QStringLiteral("이미지 파일을 불러올 수 없습니다.");
const QString kLookAtBoard = QStringLiteral("이벤트/공지 목록을 확인한 뒤 다시 시도해주세요.");
const QColor kLine(160, 160, 160);
const QColor kCaption(0x50, 0x50, 0x50);

QPlainTextEdit* MultiLineBox(QWidget* parent, int x, int y, int w, int h) {
    auto* box = new QPlainTextEdit(parent);
    box->setGeometry(x, y, w, h);
    box->setFont(ScreenFont(11.25));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}

QDateEdit* DatePicker(QWidget* parent, int x, int y) {
    auto* d = new QDateEdit(parent);
    d->setGeometry(x, y, 120, 29);
    d->setFont(ScreenFont(11.25));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

// Every option of the group off (exclusive options refuse that one at a time).
void ChooseNone(std::initializer_list<QRadioButton*> options) {
    for (QRadioButton* o : options) o->setAutoExclusive(false);
    for (QRadioButton* o : options) o->setChecked(false);
    // Exclusivity comes back last, so that choosing one option afterwards clears the others again.
    for (QRadioButton* o : options) o->setAutoExclusive(true);
}
}  // namespace

frm이벤트공지::frm이벤트공지(QWidget* parent) : ScreenBase(kScreen, parent) {
    resize(1022, 654);
    SetActivateErrorsReported(true);

    // ---- the list
    QFrame* filter = AddFramePanel(10, 10, 440, 39, QColor(Qt::white), kLine);
    AddLabel(QStringLiteral("이벤트 / 공지"), 10, 0, 130, 39, 11.25, kCaption, Qt::AlignCenter, filter);
    const char* filters[3] = {"전체", "이벤트", "공지"};
    for (int i = 0; i < 3; ++i) {
        // The indexes follow the arguments of TypesValue: 0 all, 1 events, 2 notices.
        opt선택[i] = AddOption(QString::fromUtf8(filters[i]), 160 + i * 95, 5, 90, 29, 11.25, filter);
        opt선택[i]->setObjectName(QStringLiteral("opt선택(%1)").arg(i));
    }
    AddCmd(0, QStringLiteral("검색 하기"), 460, 10, 95, 39, 2);
    BD0 = AddFramePanel(9, 59, 546, 582, QColor(), kLine);
    BD0->setObjectName(QStringLiteral("BD(0)"));
    SPR0 = new SpreadGrid(this);
    SPR0->setObjectName(QStringLiteral("SPR(0)"));
    SPR0->setGeometry(10, 60, 544, 580);
    SPR0->Click = [this](int col, int row) { SPR_Click(col, row); };

    // Has to come before the loop below, which connects just the buttons that exist by then;
    // buttons 1 to 6 are made here.
    BuildEditor();

    // A mouse-up on any enabled button puts every button's face back.
    for (int i : CmdIndexes())
        QObject::connect(CMD(i), &QAbstractButton::released, this, [this] {
            // Qt does not support an exception leaving a slot, so whatever is thrown ends here.
            try {
                ShowReleasedFaces();
            } catch (...) {
            }
        });
    Form_Load();
}

void frm이벤트공지::BuildEditor() {
    AddCmd(1, QStringLiteral("이벤트 등록"), 580, 10, 200, 39, 2);
    AddCmd(2, QStringLiteral("공지 등록"), 791, 10, 200, 39, 2);
    QFrame* editor = AddFramePanel(560, 60, 451, 581, QColor(Qt::white), kLine);
    // The fields below are children of the window, not of this panel, so the panel is put beneath
    // them in the stacking order.
    editor->lower();
    lbl종류 = AddLabel(QString(), 562, 62, 447, 34, 14, QColor(0x24, 0x53, 0xB3));
    lbl종류->setObjectName(QStringLiteral("lbl종류"));
    lbl종류->setFont(ScreenFont(14, true));

    auto caption = [&](const char* text, int y, int h) {
        AddLabel(QString::fromUtf8(text), 570, y, 75, h, 11.25, kCaption, Qt::AlignLeft | Qt::AlignVCenter);
    };
    caption("제 목", 105, 73);
    txt제목 = MultiLineBox(this, 650, 105, 350, 73);
    txt제목->setObjectName(QStringLiteral("txt제목"));

    caption("상 태", 195, 29);
    // The state options get a parent of their own, as the position options do further down: radio
    // buttons exclude each other among siblings, and under one parent a choice of position would
    // switch off the state.
    auto* states = new QWidget(this);
    states->setGeometry(650, 195, 350, 29);
    opt상태1 = AddOption(QStringLiteral("사용"), 0, 0, 90, 29, 11.25, states);
    opt상태2 = AddOption(QStringLiteral("종료"), 95, 0, 90, 29, 11.25, states);
    opt상태3 = AddOption(QStringLiteral("숨김"), 190, 0, 90, 29, 11.25, states);
    opt상태2->setEnabled(false);  // only an ended entry shows it

    caption("기 한", 240, 29);
    기간1 = DatePicker(this, 650, 240);
    AddLabel(QStringLiteral("~"), 772, 240, 18, 29, 11.25, kCaption);
    기간2 = DatePicker(this, 792, 240);
    chk무기한 = AddCheckBox(QStringLiteral("무기한"), 922, 240, 80, 29);

    caption("내 용", 285, 103);
    txt내용 = MultiLineBox(this, 650, 285, 350, 103);
    txt내용->setObjectName(QStringLiteral("txt내용"));

    auto* picture = AddFramePanel(570, 405, 430, 182, QColor(0xFB, 0xFB, 0xFD), QColor(0xD7, 0xDB, 0xE3));
    AddLabel(QStringLiteral("이미지 위치"), 5, 5, 145, 24, 11.25, kCaption, Qt::AlignLeft | Qt::AlignVCenter, picture);
    auto* positions = new QWidget(picture);
    positions->setGeometry(5, 32, 145, 58);
    opt위치1 = AddOption(QStringLiteral("내용상단"), 0, 0, 145, 27, 11.25, positions);
    opt위치2 = AddOption(QStringLiteral("내용하단"), 0, 29, 145, 27, 11.25, positions);
    opt위치1->setChecked(true);
    txt이미지 = AddTextBox(5, 99, 145, 27, 10, Qt::AlignLeft | Qt::AlignVCenter, picture);
    txt이미지->setObjectName(QStringLiteral("txt이미지"));
    // Filled by the code alone, with a picked file's name or a stored picture's address; whether
    // it is empty decides if the entry counts as having a picture.
    txt이미지->setReadOnly(true);
    AddCmd(3, QStringLiteral("불러오기"), 575, 540, 70, 34, 5);
    AddCmd(4, QStringLiteral("삭 제"), 650, 540, 70, 34, 5);
    img이미지 = new TextLabel(picture);
    img이미지->setObjectName(QStringLiteral("img이미지"));
    img이미지->setGeometry(156, 6, 269, 170);
    img이미지->setFrameShape(QFrame::Box);
    img이미지->setScaledContents(true);

    AddCmd(5, QString::fromUtf8(kAddCaption), 570, 595, 210, 39, 5);
    AddCmd(6, QStringLiteral("삭 제"), 790, 595, 210, 39, 5);
}

void frm이벤트공지::Form_Load() {
    const EventPrevent prevent(*this);
    LogEnter(kScreen, QStringLiteral("Form_Load"));
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        TakeMainWindowIcon(this);
        Func_ReadSkin();
        BD0->setGeometry(SPR0->x() - 1, SPR0->y() - 1, SPR0->width() + 2, SPR0->height() + 2);
        BD0->lower();
        lbl종류->clear();
        ClearEditor();
    });
}

bool frm이벤트공지::Func_ReadSkin() {
    return SkinTrap([&] {
        ReadSkinCommon();
        GridLayout g;
        g.cols = 6;
        g.mode = GridMode::SingleRow;
        g.rowHeight = 40;
        g.headerHeight = 25;
        // The hidden column holds the entry's number, which SPR_Click reads from column 1 to open
        // the entry.
        g.hidden = {1};
        g.headers = {QStringLiteral("NO"),   QStringLiteral("AN"),   QStringLiteral("타입"), QStringLiteral("제목"),
                     QStringLiteral("기한"), QStringLiteral("상태"), QStringLiteral("수정")};
        g.widths = {35, 35, 45, 220, 140, 45, 35};
        g.codes = {4, 4, 4, 4, 4, 4};
        g.scheme = GridScheme::List41F;
        SetUpGrid(*SPR0, g);
    });
}

void frm이벤트공지::OnFirstActivate() { CMD_Click(0); }

void frm이벤트공지::RunCommand(int i) {
    // Cleared before each command, so that EnableAfterCommand sees only what this command did.
    m_entryClosed = false;
    switch (i) {
    case 0: WithWait([&] { return Load_검색결과(); }); break;
    case 1:
    case 2:
        // Clearing comes first, since it also empties the type label set next. It leaves buttons
        // 3, 4 and 6 as an opened entry had them, so they are set here for a new one.
        ClearEditor();
        lbl종류->setText(i == 1 ? QStringLiteral("이벤트") : QStringLiteral("공지"));
        CMD(3)->setEnabled(true);
        CMD(4)->setEnabled(false);
        CMD(5)->SetCaption(QString::fromUtf8(kAddCaption));
        CMD(6)->setEnabled(false);
        break;
    case 3: Select_이미지(); break;
    case 4: Clear_이미지(); break;
    case 5: Save_이벤트(); break;
    case 6: Delete_이벤트(); break;
    default: break;
    }
}

bool frm이벤트공지::EnableAfterCommand(int i) {
    // A stored delete leaves no entry for its button to act on.
    return !(i == 6 && m_entryClosed);
}

// ---- the list ------------------------------------------------------------------------------

void ShowEventRows(SpreadGrid& grid, const QVector<EventListRow>& rows) {
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (const EventListRow& r : rows) cells.append(EventListCells(r));
    grid.SetMaxRows(0);
    grid.SetMaxRows(int(cells.size()));
    // One row of cells fills columns 1 to 6, so the column list and EventListCells must keep the
    // same count and order.
    grid.SetRowTexts(1, {1, 2, 3, 4, 5, 6}, cells);
}

bool frm이벤트공지::Load_검색결과() {
    bool done = false;
    Trap(kScreen, QStringLiteral("Load_검색결과"), [&] {
        const QString types = TypesValue(opt선택[0]->isChecked(), opt선택[1]->isChecked(), opt선택[2]->isChecked());
        const HttpReply reply = PostLogged(QStringLiteral("Load_검색결과"), QString::fromUtf8(kListPath), ListBody(types));
        // No answer is not an empty board: the rows shown stay.
        if (!reply.ok()) {
            ShowMessage(kNoServer, this);
            return;
        }
        SPR0->SetReDraw(false);
        // An answer without the success word reads as no rows and empties the grid, unlike a
        // missing answer, which returned above.
        ShowEventRows(*SPR0, ReadEventList(reply.text));
        done = true;
    });
    // Stands outside the Trap so that drawing also comes back on after the early return or a fill
    // that failed.
    SPR0->SetReDraw(true);
    return done;
}

void frm이벤트공지::SPR_Click(int col, int row) {
    const BusyScope busy(*this);
    try {
        DoEvents();
        if (row < 1 || row > SPR0->MaxRows() || col < 1 || col > SPR0->MaxCols()) return;
        DoEvents();
        if (row > SPR0->MaxRows()) return;  // the list was read again meanwhile
        SPR0->SetActiveCell(col, row);
        // A click elsewhere in a row only moves the active cell; column 6 holds the arrow that
        // opens the entry.
        if (col != 6) return;
        // Clears first, or a tag missing from the reply would leave the previous entry's value
        // standing beside the new number.
        ClearEditor();
        m_EventNum = SPR0->Text(1, row);
        Load_이벤트(m_EventNum);
    } catch (const RaisedError& e) {
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->SPR_Click[Erl:=0](Eno:=") + QString::number(e.number) +
                 QStringLiteral(")") + e.description);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->SPR_Click[Erl:=0](Eno:=0)") + QString::fromUtf8(e.what()));
    }
}

// ---- the editor ----------------------------------------------------------------------------

void frm이벤트공지::ClearEditor() {
    // Each step has its own TryStep, so that one failing control does not keep the rest from being
    // reset. The caption goes back to the add, which makes the next save a new entry. m_EventNum,
    // m_ImageFilePath and buttons 3, 4 and 6 are left alone here.
    TryStep([&] { lbl종류->clear(); });
    TryStep([&] { CMD(5)->SetCaption(QString::fromUtf8(kAddCaption)); });
    TryStep([&] { txt제목->clear(); });
    TryStep([&] { opt상태1->setChecked(true); });
    TryStep([&] {
        // The earliest dates first: an entry in the future raised them, and a picker clamps
        // any date below its earliest.
        const QDate today = QDate::currentDate();
        기간1->setMinimumDate(today);
        기간2->setMinimumDate(today);
        기간1->setDate(today);
        기간2->setDate(기간1->date());
    });
    TryStep([&] { chk무기한->setChecked(false); });
    TryStep([&] { txt내용->clear(); });
    TryStep([&] { opt위치1->setChecked(true); });
    TryStep([&] { txt이미지->clear(); });
    TryStep([&] { img이미지->clear(); });
}

void frm이벤트공지::Select_이미지() {
    QString path;
    TryStep([&] { path = AskOpenFileName(QStringLiteral("이미지파일 (*.png *.jpg)"), this); });
    // Only a file that reads as a picture is taken: anything else would go out as the picture.
    // It is told by its header and decoded at the box's size, so a phone's photo is taken too.
    TryStep([&] { img이미지->clear(); });
    // picture ends up true only after LoadPngToImage has returned, so a file that passes IsPicture
    // but fails to load counts as none.
    bool picture = !path.isEmpty() && IsPicture(path);
    if (picture) {
        picture = false;
        TryStep([&] {
            LoadPngToImage(path, img이미지);
            picture = true;
        });
    }
    if (!path.isEmpty() && !picture) ShowMessage(PictureLoadFailure(kNoPicture, path), this);
    // Path and shown name change together, since the name decides whether an upload is due and the
    // path says what is sent. A cancelled dialog empties both, so an earlier pick is dropped too.
    m_ImageFilePath = picture ? path : QString();
    TryStep([&] { txt이미지->setText(picture ? QFileInfo(path).fileName() : QString()); });
}

// m_ImageFilePath keeps its value, which has no effect while txt이미지 is empty: PictureFieldsOf then
// sends "N" and UploadPlanOf finds nothing due. Enabling button 3 lets another file take the place
// of a stored picture.
void frm이벤트공지::Clear_이미지() {
    TryStep([&] { txt이미지->clear(); });
    TryStep([&] { img이미지->clear(); });
    TryStep([&] { CMD(3)->setEnabled(true); });
}

// Reads the controls once into a value, so the checks, the question and the body of one save speak
// of the same entry.
EventEditor frm이벤트공지::ReadEditor() const {
    EventEditor e;
    e.typeLabel = lbl종류->text();
    e.modeCaption = CMD(5)->Caption();
    e.title = BoxText(txt제목);
    e.contents = BoxText(txt내용);
    e.from = 기간1->date();
    e.to = 기간2->date();
    e.noEnd = chk무기한->isChecked();
    // Empty when no option is on, which happens after loading an entry whose code is none of the
    // three.
    e.state = opt상태1->isChecked()   ? QStringLiteral("Y")
              : opt상태2->isChecked() ? QStringLiteral("N")
              : opt상태3->isChecked() ? QStringLiteral("H")
                                      : QString();
    e.imageText = txt이미지->text();
    e.top = opt위치1->isChecked();
    // The button's state is data here: disabled means txt이미지 holds a stored picture's address, and
    // a change then uploads nothing.
    e.pickEnabled = CMD(3)->isEnabled();
    e.eventNum = m_EventNum;
    return e;
}

// ---- one entry -----------------------------------------------------------------------------

void frm이벤트공지::Load_이벤트(const QString& nums) {
    Trap(kScreen, QStringLiteral("Load_이벤트"), [&] {
        const HttpReply reply = PostLogged(QStringLiteral("Load_이벤트"), QString::fromUtf8(kOnePath), LoadBody(nums));
        // Without the entry the editor stays the new entry the reset left, and "삭 제" may not
        // act on an entry it does not show (an earlier opening left the button enabled).
        if (!reply.ok()) {
            CloseEntry();
            ShowMessage(kNoServer, this);
            return;
        }
        // An answer without the success word closes the entry without a message; the editor stays
        // as ClearEditor left it.
        if (!HasMarker(reply.text, kSuccess)) {
            CloseEntry();
            return;
        }
        ApplyLoadedEvent(ReadLoadedEvent(reply.text));
    });
}

// Puts the fields that the reply holds on top of the cleared editor. The new caption on button 5
// makes the next save a change of the entry in m_EventNum, and button 6 may now delete it.
void frm이벤트공지::ApplyLoadedEvent(const LoadedEvent& e) {
    TryStep([&] { CMD(5)->SetCaption(QString::fromUtf8(kEditCaption)); });
    TryStep([&] { CMD(6)->setEnabled(true); });
    if (e.type) TryStep([&] { lbl종류->setText(*e.type); });
    // m_read takes the title and contents as they came, for the check in Save_이벤트. The names given
    // here must match those passed to its Refusal there.
    m_read.Clear();
    if (e.titles) m_read.Read(QStringLiteral("제목"), FromMessageMarker(*e.titles));
    if (e.contents) m_read.Read(QStringLiteral("내용"), FromMessageMarker(*e.contents));
    WatchBox(m_read, txt제목, QStringLiteral("제목"));
    WatchBox(m_read, txt내용, QStringLiteral("내용"));
    if (e.titles) TryStep([&] { SetBoxText(txt제목, FromMessageMarker(*e.titles)); });
    // The earliest date first, so the stored date is taken even when it lies before today.
    if (e.from)
        TryStep([&] {
            기간1->setMinimumDate(*e.from);
            기간1->setDate(*e.from);
        });
    if (e.to)
        TryStep([&] {
            기간2->setMinimumDate(*e.to);
            기간2->setDate(*e.to);
        });
    if (e.contents) TryStep([&] { SetBoxText(txt내용, FromMessageMarker(*e.contents)); });
    if (e.reglimit) TryStep([&] { chk무기한->setChecked(*e.reglimit == QLatin1String("Y")); });
    if (e.YN)
        TryStep([&] {
            // The options go off first, so an unknown code leaves none chosen instead of the "Y"
            // option set by ClearEditor.
            ChooseNone({opt상태1, opt상태2, opt상태3});
            if (*e.YN == QLatin1String("Y")) opt상태1->setChecked(true);
            if (*e.YN == QLatin1String("N")) opt상태2->setChecked(true);
            if (*e.YN == QLatin1String("H")) opt상태3->setChecked(true);
        });
    // A stored picture blocks picking until it is removed. To replace it the user presses button
    // 4, which empties the address and enables button 3; the file picked then goes up on the next
    // save as, for entry 17, event17_1.png.
    if (e.imageYNs && *e.imageYNs == QLatin1String("Y")) {
        TryStep([&] { CMD(3)->setEnabled(false); });
        TryStep([&] { CMD(4)->setEnabled(true); });
        if (e.imageurl) TryStep([&] { txt이미지->setText(*e.imageurl); });
        // Anything but exactly "Top" counts as the bottom position.
        if (e.imagePosition) TryStep([&] { (*e.imagePosition == QLatin1String("Top") ? opt위치1 : opt위치2)->setChecked(true); });
    } else {
        TryStep([&] { CMD(3)->setEnabled(true); });
        TryStep([&] { CMD(4)->setEnabled(false); });
    }
}

// Checks, asks, sends the entry, and sends the picture only once the entry is stored, because a
// new entry's number comes with that answer.
void frm이벤트공지::Save_이벤트() {
    Trap(kScreen, QStringLiteral("Save_이벤트"), [&] {
        const EventEditor e = ReadEditor();
        QString refusal = SaveRefusal(e);
        if (refusal.isEmpty())
            refusal = m_read.Refusal({{QStringLiteral("제목"), e.title}, {QStringLiteral("내용"), e.contents}});
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, this);
            return;
        }
        if (!AskYesNo(SaveQuestion(e), this)) return;
        // Taken together with e, before the request, so the upload uses the file that belonged to
        // this save.
        const QString picture = m_ImageFilePath;
        const HttpReply reply = e.addMode() ? PostLogged(QStringLiteral("Save_이벤트"), QString::fromUtf8(kAddPath), AddBody(e))
                                            : PostLogged(QStringLiteral("Save_이벤트"), QString::fromUtf8(kEditPath), EditBody(e));
        const ChangeOutcome o = OutcomeOf(reply, SaveSigns());
        if (o == ChangeOutcome::Unknown && e.addMode()) {
            // A new entry may be stored: the editor starts over, so a press again cannot add it
            // twice.
            AfterStored(o, {QString(), kLookAtBoard}, reply);
            return;
        }
        // After a refusal or an unreached service the editor keeps what was typed, so the save can
        // be pressed again.
        if (o != ChangeOutcome::Done) {
            TellOutcome(this, o, {QString(), kLookAtBoard}, reply);
            // A change sent again changes nothing: its editor stays.
            if (o == ChangeOutcome::Unknown) Load_검색결과();
            return;
        }
        // The entry is stored; a picture that could not go with it is reported, and the entry,
        // opened again, can take it then.
        QString message = kStored;
        const UploadPlan plan = UploadPlanOf(e, reply.text);
        if (plan.due && plan.fileName.isEmpty()) {
            LogError(kScreen, QStringLiteral("UploadImage"), QStringLiteral("no entry number to name the picture"));
            message = kSaveFailed;
        } else if (plan.due) {
            HttpReply uploaded;
            const ChangeOutcome sent = UploadImage(picture, plan.fileName, uploaded);
            if (sent == ChangeOutcome::Unknown)
                message = UnknownText(uploaded, QStringLiteral("이벤트/공지를 열어 이미지를 확인해주세요."));
            else if (sent != ChangeOutcome::Done)
                message = kSaveFailed;
        }
        // The outcome is Done even when the picture failed, as the entry itself is stored; only
        // the message tells of the picture.
        AfterStored(ChangeOutcome::Done, {message}, reply);
    });
}

void frm이벤트공지::Delete_이벤트() {
    // Nothing is open: there is nothing to delete.
    if (m_EventNum.isEmpty()) return;
    Trap(kScreen, QStringLiteral("Delete_이벤트"), [&] {
        // Goes to the same path as a change, told apart by deletecheck. The outcome is judged by
        // the success word alone, without the entry number that SaveSigns names.
        const HttpReply reply = PostLogged(QStringLiteral("Delete_이벤트"), QString::fromUtf8(kEditPath), DeleteBody(ReadEditor()));
        switch (const ChangeOutcome o = OutcomeOf(reply, kSuccess)) {
        case ChangeOutcome::Done: AfterStored(o, {kStored}, reply); return;
        // The entry may be gone: the list as the service holds it now.
        case ChangeOutcome::Unknown: AfterStored(o, {QString(), kLookAtBoard}, reply); return;
        case ChangeOutcome::Refused:
        case ChangeOutcome::NotReached:
            TellOutcome(this, o, {QString(), kLookAtBoard, kDeleteFailed, kDeleteFailed}, reply);
            return;
        }
    });
}

// Number and button belong together: Delete_이벤트 does nothing without a number, so the button is
// disabled with it.
void frm이벤트공지::CloseEntry() {
    m_EventNum.clear();
    TryStep([&] { CMD(6)->setEnabled(false); });
}

// Shared end of a stored add, change or delete, and of an add or delete whose outcome is unknown.
// The emptied type label makes SaveRefusal turn down a second press of the save, and m_entryClosed
// keeps the delete button off. The list is read last, so it shows the board after the change.
void frm이벤트공지::AfterStored(ChangeOutcome outcome, const ChangeTexts& texts, const HttpReply& answer) {
    TellOutcome(this, outcome, texts, answer);
    ClearEditor();
    CloseEntry();
    m_entryClosed = true;
    Load_검색결과();
}

// NotReached for an unreadable file or one that is no picture means nothing was sent, and answer
// stays as the caller made it. Otherwise answer carries the reply back, which Save_이벤트 needs to
// word an unknown outcome.
ChangeOutcome frm이벤트공지::UploadImage(const QString& path, const QString& fileName, HttpReply& answer) {
    // Never waited on: a FIFO or a device put at the chosen name since is no file.
    const FileRead file = path.isEmpty() ? FileRead{} : ReadWholeFile(path);
    const QByteArray& bytes = file.bytes;
    if (!file.ok()) {
        LogError(kScreen, QStringLiteral("UploadImage"), QStringLiteral("cannot read ") + path);
        return ChangeOutcome::NotReached;
    }
    // The file may have changed since it was chosen: what goes out is still a picture.
    if (!IsPicture(bytes)) {
        LogError(kScreen, QStringLiteral("UploadImage"), QStringLiteral("not a picture: ") + path);
        return ChangeOutcome::NotReached;
    }
    const QString url = ServiceUrl(QString::fromUtf8(kUploadPath));
    return WithWait([&] {
        LogWrite(QStringLiteral("UploadImage() ... ") + url + QLatin1Char('?'), QStringLiteral("_WinHttp"));
        // The leading :: picks the global function; without it the name would find this method.
        answer = ::UploadImage(url, fileName, bytes);
        LogRequestAfter(QStringLiteral("UploadImage"), answer.text);
        return OutcomeWithoutSuccessWord(answer);
    });
}
