#include "bulk/ui/frm_batch_register.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>

#include "foundation/change_outcome.h"
#include "foundation/ui/service_wait.h"
#include "foundation/ui/dialog_setup.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_winhttp.h"
#include "foundation/sms_balance.h"
#include "platform/mdb_reader.h"
#include "platform/ui/spread_grid.h"
#include "foundation/ui/main_window_link.h"

using namespace batch;

namespace {
const QString kName = QStringLiteral("frm회원_일괄등록");

frm회원_일괄등록::FilePicker& Picker() {
    static frm회원_일괄등록::FilePicker picker;
    return picker;
}

QString PickFile(QWidget* parent) {
    if (Picker()) return Picker()(parent);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("MDB파일 (*.mdb)"));
}
}  // namespace

// Marks the dialog busy with one kind of work and keeps its inputs off meanwhile.
class frm회원_일괄등록::WorkScope {
public:
    WorkScope(frm회원_일괄등록& d, Work w) : m_d(d), m_old(d.m_work) {
        d.m_work = w;
        d.SetInputsEnabled(false);
    }
    ~WorkScope() {
        m_d.m_work = m_old;
        if (m_old == Work::None) m_d.SetInputsEnabled(true);
    }
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;

private:
    frm회원_일괄등록& m_d;
    Work m_old;
};

void frm회원_일괄등록::SetFilePicker(FilePicker picker) { Picker() = std::move(picker); }

namespace {
// rows into the grid, cols[k] from field k of each (the rows' texts are written, not copied first).
template <class Row>
void ShowRows(SpreadGrid& grid, const QVector<Row>& rows, const QList<int>& cols, const QString Row::*const (&fields)[3]) {
    grid.SetMaxRows(int(rows.size()));
    grid.SetRowTexts(1, int(rows.size()), cols, [&](int i, int k) { return QStringView(rows[i].*fields[k]); });
}
}  // namespace

void ShowImportRows(SpreadGrid& grid, const QVector<ImportRow>& rows) {
    ShowRows(grid, rows, {colPhone, colPoints, colMemo}, {&ImportRow::phone, &ImportRow::points, &ImportRow::memo});
}

void ShowAssociateRows(SpreadGrid& grid, const QVector<MemberListRow>& rows) {
    ShowRows(grid, rows, {colAN, colPhone, colMemo}, {&MemberListRow::num, &MemberListRow::phone, &MemberListRow::memo});
}

frm회원_일괄등록::frm회원_일괄등록(QWidget* opener) : ScreenBase(kName, opener) {
    Trap(kName, QStringLiteral("Form_Load"), [&] {
        lblTitle = AddLabel(QString(), 13, 11, 410, 36, 24, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
        QFont title(QStringLiteral("여기어때 잘난체"));
        title.setPointSizeF(24);
        title.setBold(true);
        lblTitle->setFont(title);

        const struct {
            const char* caption;
            int x, w;
        } buttons[4] = {{"MDB 불러오기", 30, 145},
                        {"준회원 검색", 183, 115},
                        {"선택 회원 :: 준회원 등록", 307, 210},
                        {"선택 회원 :: 가입문자 보내기", 525, 245}};
        for (int i = 0; i < 4; ++i)
            AddCmd(i, QString::fromUtf8(buttons[i].caption), buttons[i].x, 60, buttons[i].w, 48, 1)->SetFontSize(14.25);

        BD0 = AddFramePanel(29, 118, 742, 492, QColor(), QColor(160, 160, 160));
        SPR0 = new SpreadGrid(this);
        SPR0->setObjectName(QStringLiteral("SPR(0)"));
        SPR0->setGeometry(30, 119, 740, 490);
        SPR0->Click = [this](int col, int row) {
            try {
                SPR_Click(col, row);
            } catch (const std::exception& e) {
                LogWrite(QStringLiteral("E)") + kName + QStringLiteral("->SPR_Click[Erl:=0](Eno:=0)") + QString::fromUtf8(e.what()));
            }
        };
        Chk전체선택 = AddCheckBox(QString(), 97, 122, 18, 18);
        Chk전체선택->setObjectName(QStringLiteral("Chk전체선택"));
        QObject::connect(Chk전체선택, &QCheckBox::clicked, this, [this] { TryStep([&] { Chk전체선택_Click(); }); });

        lbl전송대상 = AddLabel(QString(), 35, 614, 610, 24, 11.25, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
        lbl전송대상->setObjectName(QStringLiteral("lbl전송대상"));

        QWidget* main = MainWindowWidget();
        SetUpDialog(*this, main ? main : opener, 800, 640, 20, QStringLiteral("0417.gif"));
        AddTerminateLabel(740, 0, 60, 55);
        // The close label stops a run between two rows, so it acts while a row waits.
        SetActsDuringWaits(lblTerminate());
        Func_ReadSkin();
        lblTitle->setText(QStringLiteral("신규회원 일괄등록"));
        BD0->setGeometry(SPR0->x() - 1, SPR0->y() - 1, SPR0->width() + 2, SPR0->height() + 2);
        BD0->lower();
        Chk전체선택->raise();
        SetKeyPreview(true);  // Enter moves on; Escape closes nothing
    });
}

bool frm회원_일괄등록::Func_ReadSkin() {
    // The background, the wait picture and the faces come with the dialog set-up.
    return SkinTrap([&] { SetUpGrid0(); });
}

void frm회원_일괄등록::SetUpGrid0() {
    GridLayout l;
    l.cols = kCols;
    l.mode = GridMode::SingleRow;  // no typing; check cells change only through the handlers
    l.rowHeight = 30;
    l.headerHeight = 25;
    l.fontSize = 10;
    l.rowHeaderFontSize = 8;
    l.hidden = {colAN};
    l.headers = {QStringLiteral("NO"),     QStringLiteral("AN"),   QStringLiteral(" "),        QStringLiteral("휴대폰번호"),
                 QStringLiteral("포인트"), QStringLiteral("메모"), QStringLiteral("작업완료"), QStringLiteral("비고")};
    l.widths = {50, 35, 50, 150, 100, 150, 50, 165};
    l.codes = {4, 14, 4, 9, 4, 14, 3};
    l.scheme = GridScheme::List41F;
    SetUpGrid(*SPR0, l);
    // A file's memo of several lines shows on its row's one line and is sent as the file holds it.
    GridColumnType memo = SPR0->ColumnType(colMemo);
    memo.oneLine = true;
    SPR0->SetColumnType(colMemo, memo);
}

// ---- activation, close ---------------------------------------------------------------------------

void frm회원_일괄등록::OnFirstActivate() {
    bool loaded = false;
    {
        const WorkScope work(*this, Work::Loading);
        TryStep([&] { ShowWait(); });
        TryStep([&] { loaded = Load_회원(); });
        TryStep([&] { HideWait(); });
    }
    if (!loaded) Unload();
}

void frm회원_일괄등록::lblTerminate_Click() {
    switch (m_work) {
    case Work::None:
        if (!InputBlocked()) Unload();  // during a pause of the closing steps it only waits
        break;
    case Work::Run: m_stopAsked = true; break;  // the run ends after the row in flight
    case Work::Loading:
    case Work::Source: break;  // a list being read is finished first
    }
}

void frm회원_일괄등록::closeEvent(QCloseEvent* e) {
    if (m_work == Work::None) {
        ScreenBase::closeEvent(e);
        return;
    }
    if (m_work == Work::Run) m_stopAsked = true;
    e->ignore();
}

void frm회원_일괄등록::SetInputsEnabled(bool on) {
    for (int i = 0; i < 4; ++i)
        if (CMD(i)) CMD(i)->setEnabled(on);
    if (Chk전체선택) Chk전체선택->setEnabled(on);
}

// ---- ticks -----------------------------------------------------------------------------------------

int frm회원_일괄등록::CountTicked() const {
    int n = 0;
    for (int r = 1, rows = SPR0->MaxRows(); r <= rows; ++r)
        if (CellNumber(SPR0->Value(colTick, r)) == 1) ++n;
    return n;
}

void frm회원_일괄등록::WriteTickCounter() { lbl전송대상->setText(TickCounterText(CountTicked(), SPR0->MaxRows())); }

void frm회원_일괄등록::SPR_Click(int col, int row) {
    if (m_work != Work::None) return;
    DoEvents();
    if (row < 1 || row > SPR0->MaxRows() || col < 1 || col > kCols) return;
    DoEvents();
    if (m_work != Work::None) return;  // a command started meanwhile
    SPR0->Row = row;
    if (col != colTick) return;
    SPR0->SetText(colTick, row, CellNumber(SPR0->Value(colTick, row)) == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    Chk전체선택->setChecked(false);  // not a click: select-all does not run
    WriteTickCounter();
    SPR0->Row = row;
}

void frm회원_일괄등록::Chk전체선택_Click() {
    if (m_work != Work::None) return;
    const QString tick = Chk전체선택->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    TryStep([&] { SPR0->SetColumnText(colTick, tick); });
    WriteTickCounter();
}

// ---- commands --------------------------------------------------------------------------------------

void frm회원_일괄등록::RunCommand(int i) {
    if (i < 0 || i > 3) return;
    const WorkScope work(*this, i <= 1 ? Work::Source : Work::Run);
    switch (i) {
    case 0: MDB_불러오기(); break;
    case 1: 준회원_검색(); break;
    case 2: 준회원_등록(); break;
    case 3: 가입문자_보내기(); break;
    default: break;
    }
}

// ---- list sources ----------------------------------------------------------------------------------

bool frm회원_일괄등록::Load_회원() {
    bool result = false;
    Trap(kName, QStringLiteral("Load_회원"), [&] {
        RequestBody body;
        body.add(QStringLiteral("textz"), QString());
        const HttpReply reply = PostLogged(QStringLiteral("Load_회원"), QString::fromLatin1(kMemberPhonesPath), body,
                                           QStringLiteral("_WinHttp_4"));
        m_회원목록 = reply.page();
        m_phones = MemberPhones(m_회원목록);
        if (m_회원목록.contains(QStringLiteral("있어"))) {
            result = true;
        } else {
            ShowMessage(RetryLaterText(), this);
        }
    });
    return result;
}

bool frm회원_일괄등록::MDB_불러오기() {
    const QString proc = QStringLiteral("MDB_불러오기");
    LogEnter(kName, proc);
    bool result = false;
    qint32 already = 0, noPhone = 0;
    std::optional<Unreadable> unreadable;
    QString path;
    TryStep([&] { path = PickFile(this); });
    if (!path.isEmpty() && FileExists(path)) {
        Trap(kName, proc, [&] {
            ShowWait();
            QString error;
            const std::unique_ptr<AccessDatabase> db = OpenAccessFile(path, &error, "CP949");
            if (!db) {
                unreadable = AccessFileDamaged(error) ? Unreadable::Damaged : Unreadable::NotOpened;
                LogWrite(QStringLiteral("E)") + kName + QStringLiteral("->") + proc + QStringLiteral(" DB OPEN Error: '") + path +
                         QStringLiteral("'"));
                return;
            }
            const std::optional<AccessTable> table = db->readTable(QString::fromLatin1(kSourceTable));
            if (!table) {
                // A table the file names but does not give whole is a damaged file, not a missing table.
                const bool named = db->tables().contains(QString::fromLatin1(kSourceTable), Qt::CaseInsensitive);
                unreadable = named ? Unreadable::Damaged : Unreadable::NoTable;
                LogWriteLines(QStringLiteral("E)") + kName + QStringLiteral("->") + proc +
                              QStringLiteral(" RS OPEN Error: \r\n") + QString::fromLatin1(kSourceTable));
                return;
            }
            const ImportResult decided = DecideImport(*table, m_phones);
            if (!decided.complete) {
                // A list read only in part is no list: the one shown stays.
                unreadable = Unreadable::ShortRecord;
                Raise(3265, kName, decided.error);
            }
            already = decided.alreadyMembers;
            noPhone = decided.withoutPhone;
            SPR0->SetReDraw(false);
            SPR0->SetMaxRows(0);  // a new list arrives unticked; the select-all box stays as it was
            ShowImportRows(*SPR0, decided.rows);
            result = true;
        });
    }
    // Closing steps, on every way out. A file that could not be read is no empty file: it says
    // so, and the list and counter shown stay.
    TryStep([&] { SPR0->SetReDraw(true); });
    TryStep([&] { HideWait(); });
    if (unreadable) {
        ShowMessage(UnreadableFileText(*unreadable), this);
        return false;
    }
    TryStep([&] { lbl전송대상->setText(ImportSummaryText(SPR0->MaxRows(), already, noPhone)); });
    TryStep([&] { WaitMs(200); });
    return result;
}

bool frm회원_일괄등록::준회원_검색() {
    bool result = false;
    HttpReply reply;
    Trap(kName, QStringLiteral("준회원_검색"), [&] {
        reply = WithWait([&] {
            return PostLogged(QStringLiteral("준회원_검색"), QString::fromLatin1(kMemberSearchPath),
                              MemberSearchBody(QStringLiteral("임시")));
        });
    });
    if (!reply.ok()) {
        // No answer is not "no associates": the list shown stays.
        ShowMessage(RetryLaterText(), this);
        return false;
    }
    SPR0->SetMaxRows(0);
    SPR0->SetReDraw(false);
    QVector<MemberListRow> rows;
    TryStep([&] {
        rows = ListAssociates(reply.text, [this](int listed, int records) {
            lbl전송대상->setText(AssociateProgressText(listed, records));
            DoEvents();
        });
    });
    TryStep([&] {
        ShowAssociateRows(*SPR0, rows);
        result = true;
    });
    TryStep([&] { SPR0->SetReDraw(true); });
    TryStep([&] {
        if (SPR0->MaxRows() < 1) return;
        SPR0->SetActiveCell(colPhone, 1);
        lbl전송대상->setText(AssociateLoadedText(SPR0->MaxRows()));
    });
    return result;
}

// ---- runs ------------------------------------------------------------------------------------------

void frm회원_일괄등록::RunBatch(Action action) {
    const QString proc = ActionProc(action);
    int targets = 0, requests = 0, successes = 0, unanswered = 0, untold = 0;
    bool stopped = false;
    m_stopAsked = false;
    const bool picked = Trap(kName, proc, [&] {
        for (int r = 1, rows = SPR0->MaxRows(); r <= rows; ++r) {
            if (CellNumber(SPR0->Value(colTick, r)) != 1) continue;
            if (CellNumber(SPR0->Value(colDone, r)) == 0)
                ++targets;
            else
                SPR0->SetText(colTick, r, QStringLiteral("0"));  // done before: not sent again
        }
    });
    if (picked && targets == 0) {
        ShowMessage(QStringLiteral("체크된 사람이 없습니다!"), this);
    } else if (picked) {
        for (int r = 1, rows = SPR0->MaxRows(); r <= rows; ++r) {
            if (m_stopAsked) {
                stopped = true;
                break;
            }
            bool ticked = false;
            TryStep([&] { ticked = CellNumber(SPR0->Value(colTick, r)) == 1; });
            if (!ticked) continue;
            // What the row sends is read before its request.
            QString phone, points, memo;
            TryStep([&] {
                phone = SPR0->Value(colPhone, r);
                points = SPR0->Value(colPoints, r);
                memo = SPR0->Value(colMemo, r);
            });
            // A short phone is skipped without a word; a phone column holding what no phone holds
            // (a file with its memos where the phones belong) is refused and the row says why.
            // Either keeps its tick for a rerun.
            if (IsPhoneNumber(phone) && PhoneTooShort(phone)) continue;
            const QString refusal = RowRefusal(phone, points, memo);
            if (!refusal.isEmpty()) {
                TryStep([&] { SPR0->SetText(colRemark, r, refusal); });
                continue;
            }
            TryStep([&] { ShowWait(); });
            if (m_stopAsked) {  // asked while the wait picture came up: nothing in flight
                stopped = true;
                break;
            }
            HttpReply reply;
            TryStep([&] {
                reply = PostLogged(proc, ActionPath(action), RowBody(phone, points, memo), QStringLiteral("_WinHttp_4"));
            });
            TryStep([&] { HideWait(); });
            ++requests;
            if (action == Action::Register) {
                TryStep([&] { lbl전송대상->setText(RunProgressText(requests, targets)); });
                DoEvents();
            }
            // "이미가입" is a verdict: the person is a member already, nothing was sent.
            const ChangeOutcome exchange = OutcomeOf(reply, RowSigns());
            if (exchange == ChangeOutcome::NotReached) {
                // Nothing of it reached the service: the row stays ticked for a rerun.
                TryStep([&] { SPR0->SetText(colRemark, r, RetryLaterText()); });
                continue;
            }
            if (exchange == ChangeOutcome::Unknown) {
                // It may have been taken (a join message charged): no rerun sends it blindly.
                ++(AnswerCame(reply) ? untold : unanswered);
                TryStep([&] {
                    SPR0->SetText(colRemark, r, UnknownRemark(reply));
                    SPR0->SetText(colTick, r, QStringLiteral("0"));
                });
                continue;
            }
            const Outcome outcome = JudgeReply(reply.text);
            TryStep([&] { SPR0->SetText(colRemark, r, RemarkFor(action, outcome, reply.text)); });
            if (outcome == Outcome::Other) continue;
            TryStep([&] { SPR0->SetText(colDone, r, QStringLiteral("1")); });
            if (outcome == Outcome::Success) {
                ++successes;
                TryStep([&] { lbl전송대상->setText(RunProgressText(successes, targets)); });
            }
            WaitMs(20);
        }
    }
    RunClosingSteps();
    if (stopped) ShowMessage(StoppedRunText(action, requests, targets), this);
    if (unanswered + untold > 0) ShowMessage(UnknownRunText(action, unanswered, untold), this);
}

void frm회원_일괄등록::RunClosingSteps() {
    std::optional<qint32> balance;
    TryStep([&] { balance = ReadSmsBalance(); });
    // A failed read is no balance of 0: the counters keep what they showed.
    if (balance) TryStep([&] { ShowMainSmsBalance(*balance); });
    TryStep([&] { HideWait(); });
}
