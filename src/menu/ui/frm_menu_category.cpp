/*
 * Runs the dialog that lists the shop's categories and adds, changes, deletes and reorders them.
 * ReadDispData copies gCategoryTable into the grid, and LoadTEXT takes the active row to the
 * fields and remembers the name it loaded. RunCommand starts an edit, Ended tells its outcome and
 * re-reads the list where it may have changed, and AfterEdit empties the fields after a success.
 * Edits need a list that was read, since duplicates are looked for in the grid's rows. Change and
 * delete address a category by its loaded name, not by what the box shows.
 */
#include "menu/ui/frm_menu_category.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWindow>
#include <cmath>

#include "foundation/ui/outcome_teller.h"
#include "foundation/ui/service_wait.h"
#include "foundation/ui/dialog_setup.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "foundation/ui/window_effects.h"
#include "menu/ui/frm_menu_order.h"
#include "menu/ui/lib_menu_add.h"
#include "platform/ui/spread_grid.h"
#include "platform/utility_library.h"
#include "foundation/ui/main_window_link.h"
#include "platform/ui/text_label.h"

namespace {
const QString kDialog = QStringLiteral("frm메뉴설정_대분류");
const QColor kBlue(0, 141, 238), kAmber(255, 181, 0), kDarkRed(184, 0, 0), kGrey(204, 204, 204);
const QString kLook = QStringLiteral("분류 목록을 확인한 뒤 다시 시도해주세요.");

// Grid columns count from 1; column 0 is the row header, which is why ReadSkin gives seven headers
// for six columns. AN and the use flag are hidden but still filled: 분류수정 reads AN back from the
// grid.
enum { colAN = 1, colName = 2, colDiscount = 3, colSaving = 4, colFold = 5, colUse = 6 };
}  // namespace

QString CategoryRateText(const QString& typed) {
    // Writes a rate as a plain decimal by taking the digits and the exponent apart and placing the
    // point itself. "12.50" gives digits 125 and exponent 1, hence "12.5".
    const double v = NullToDouble(typed);
    // Zero, and a value that is infinite or no number, come out as "0", so the digit handling
    // below can count on a nonzero first digit.
    if (v == 0 || !std::isfinite(v)) return QStringLiteral("0");
    // Fifteen significant digits, then written out without an exponent (1e+20 is no rate text).
    const QString e = QString::number(v, 'e', 14);  // [-]d.dddddddddddddde[+-]XX
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    const bool negative = e.startsWith(QLatin1Char('-'));
    QString digits = e.left(at).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    const int exp = e.mid(at + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    QString plain;
    // Below one: 0.05 has digit 5 and exponent -2, so one zero goes between the point and the
    // digit.
    if (exp < 0) {
        plain = QStringLiteral("0.") + QString(-exp - 1, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exp + 1) {
        // A whole number whose trailing zeros were cut gets them back: 100 has digit 1 and
        // exponent 2, so two zeros are added.
        plain = digits + QString(exp + 1 - digits.size(), QLatin1Char('0'));
    } else {
        plain = digits.left(exp + 1) + QLatin1Char('.') + digits.mid(exp + 1);
    }
    return negative ? QLatin1Char('-') + plain : plain;
}
// Reads a rate between 0 and 100, handling texts with a decimal point itself and leaving the rest
// to ReadTypedNumber. The result holds either the text to send or the reason for the refusal.
TypedRate ReadCategoryRate(const QString& typed, const QString& what) {
    const NumberRule rule{what, 0, 100, true, 0};
    const QString t = typed.trimmed();
    // A point is required, with digits on at least one side: "12.5", "12." and ".5" match, while
    // "12", "." and "-1.5" do not.
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+\\.[0-9]*|\\.[0-9]+)$"));
    TypedRate out;
    if (!decimal.match(t).hasMatch()) {
        // Whole numbers, and every text that is no rate, as every number box reads them.
        const TypedNumber n = ReadTypedNumber(t, rule);
        if (n.ok())
            out.text = QString::number(*n.value);
        else
            out.refusal = n.refusal;
        return out;
    }
    if (t.toDouble() > double(rule.max)) {
        // The wording for a rate that is too high is obtained by reading 101 under the same rule,
        // so "100.5" is refused in the same words as a whole number above the limit. "100.0"
        // passes and becomes "100".
        out.refusal = ReadTypedNumber(QString::number(rule.max + 1), rule).refusal;
        return out;
    }
    out.text = CategoryRateText(t);
    return out;
}

// The service stores folded, the box shows unfolded, so the flag is reversed. ReadCategoryTable
// turns it back when it fills the fold mark.
QString CategoryFoldFlag(bool unfold) { return unfold ? QStringLiteral("N") : QStringLiteral("Y"); }

// Tells what the user still has to do after an add, which is made of two changes: the category
// itself and then its rates. Empty when nothing was added for certain or when both changes
// succeeded.
QString CategoryAddLeftText(const CategoryAddOutcome& o, const QString& discount, const QString& saving, bool unfold) {
    // The fields are emptied after an unknown outcome: the values are named for typing them again.
    const QString values = QStringLiteral("(입력한 값: 할인율 ") + discount + QStringLiteral(", 적립율 ") + saving +
                           QStringLiteral(", 펼쳐보기 ") + (unfold ? QStringLiteral("켬") : QStringLiteral("끔")) +
                           QStringLiteral(")");
    const QString setThem = QStringLiteral("선택해 이 값을 넣고 '수정'을 눌러주세요.");
    // The add itself is in doubt, so the text asks to look for the category first and to set the
    // rates only if it is there.
    if (o.added == ChangeOutcome::Unknown)
        return QStringLiteral("대분류가 등록되었는지 분류 목록을 확인해주세요.\r\n할인율/적립율은 저장되지 않았습니다") + values +
               QStringLiteral(".\r\n대분류가 목록에 보이면 ") + setThem;
    // A refused or unsent add needs no follow-up, as its failure message says enough; neither does
    // one whose rates were stored.
    if (o.added != ChangeOutcome::Done || !o.rates || *o.rates == ChangeOutcome::Done) return QString();
    if (*o.rates == ChangeOutcome::Unknown)
        return QStringLiteral("대분류는 등록되었습니다.\r\n할인율/적립율이 저장되었는지 분류 목록을 확인해주세요") + values +
               QStringLiteral(".\r\n다르면 목록에서 대분류를 ") + setThem;
    return QStringLiteral("대분류는 등록되었으나 할인율/적립율은 저장하지 못했습니다") + values +
           QStringLiteral(".\r\n목록에서 대분류를 ") + setThem;
}

// Steps to the neighbouring row and wraps at both ends: of five rows, up from 1 gives 5 and down
// from 5 gives 1. A current row outside the list is first brought inside, so down from 0 gives 2.
// The result 0 means there is no row to go to.
int CategoryStepRow(int current, int rows, bool up) {
    if (rows <= 0) return 0;
    const int r = qBound(1, current, rows);
    if (up) return r > 1 ? r - 1 : rows;
    return r < rows ? r + 1 : 1;
}

frm메뉴설정_대분류::frm메뉴설정_대분류(QWidget* parent) : ScreenBase(kDialog, parent) {
    LogWrite(QStringLiteral("  [") + kDialog + QStringLiteral("] Load"));
    // An error raised while building is reported and goes no further, so the constructor still
    // returns.
    try {
        SetCmdEnabledText(QStringLiteral(") Enabled := "));
        lblTitle = AddLabel(QStringLiteral("대분류 등록/수정"), 18, 6, 400, 32, 15, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
        lblTitle->setObjectName(QStringLiteral("lblTitle"));
        QFont tf = lblTitle->font();
        tf.setBold(true);
        lblTitle->setFont(tf);
        AddFramePanel(14, 59, 397, 444, QColor(), QColor(0xEA, 0xEA, 0xEA));  // shpBorder(0)
        SPR0 = new SpreadGrid(this);
        SPR0->setObjectName(QStringLiteral("SPR(0)"));
        SPR0->setGeometry(15, 60, 395, 442);
        SPR0->Click = [this](int c, int r) { SPR_Click(c, r); };
        QFrame* box = AddFramePanel(425, 60, 240, 150, Qt::white, QColor(0xD7, 0xDB, 0xE3));  // BD(1)
        auto field = [&](const QString& caption, int y) {
            AddLabel(caption, 10, y, 60, 27, 10.5, QColor(0x50, 0x50, 0x50), Qt::AlignLeft | Qt::AlignVCenter, box);
            QLineEdit* e = AddTextBox(72, y, 155, 27, 10.5, Qt::AlignLeft | Qt::AlignVCenter, box);
            e->setObjectName(caption);
            return e;
        };
        분류명 = field(QStringLiteral("분류명"), 10);
        할인율 = field(QStringLiteral("할인율"), 44);
        적립율 = field(QStringLiteral("적립율"), 78);
        // Keys, pastes and input methods alike bring only a plain decimal.
        for (QLineEdit* rate : {할인율, 적립율}) AllowDecimalOnly(rate);
        펼쳐보기 = AddCheckBox(QStringLiteral("펼쳐보기"), 72, 114, 150, 24, 10.5, box);
        펼쳐보기->setObjectName(QStringLiteral("펼쳐보기"));
        // Never shown: it holds the number of the loaded category, by which 분류수정 tells that
        // category's own row from a duplicate.
        AN = new TextLabel(this);
        AN->setObjectName(QStringLiteral("AN"));
        AN->hide();
        // Listed from left to right as they stand on the screen; i is the number RunCommand
        // receives, not the position.
        const struct {
            int i;
            const char* caption;
            QColor fore, back, border, pressFore, pressBack;
        } cmds[] = {
            {7, "순서변경", Qt::black, Qt::white, kGrey, Qt::white, Qt::black},
            {6, "▼", Qt::black, Qt::white, kGrey, Qt::white, Qt::black},
            {5, "▲", Qt::black, Qt::white, kGrey, Qt::white, Qt::black},
            {4, "선  택", kBlue, Qt::white, kBlue, Qt::white, kBlue},
            {3, "삭  제", kDarkRed, Qt::white, kDarkRed, Qt::white, kDarkRed},
            {2, "수  정", kAmber, Qt::white, kAmber, Qt::white, kAmber},
            {1, "등  록", Qt::white, kBlue, kBlue, kBlue, Qt::white},
        };
        for (int k = 0; k < 7; ++k) {
            // Buttons are 90 wide in steps of 93, so the seventh starts at 15 + 6 * 93 = 573 and
            // ends at 663, inside the 680 wide dialog.
            CmdPanel* p = AddCmd(cmds[k].i, QString::fromUtf8(cmds[k].caption), 15 + k * 93, 524, 90, 58, 0);
            p->SetBold(true);
            p->SetFontSize(11);
        }
        AddCmd(0, QStringLiteral("닫  기"), 290, 610, 90, 58, 2);  // below the visible area
        SetKeyPreview(true);
        SetUpDialog(*this, MainWindowWidget(), 680, 600, 10, QStringLiteral("0411a.gif"));
        FormRound(this, 7);
        AddTerminateLabel(620, 0, 60, 55);
        ReadSkin();
        ClearTEXT();
        for (const auto& c : cmds) {
            CmdPanel* b = CMD(c.i);
            b->SetFamily(CmdPanel::Family::Colour);
            b->SetForeColor(c.fore);
            b->SetBackColor(c.back);
            b->SetReleasedColours(c.fore, c.back);
            b->SetPressedColours(c.pressFore, c.pressBack);
            FormRound(b, 3);
            b->SetOutline(c.border, 1);
            // A double click counts again on the arrows only.
            if (c.i != 5 && c.i != 6) b->installEventFilter(this);
        }
    } catch (const RaisedError& e) {
        Report(QStringLiteral("Form_Load"), e);
    }
    LogWrite(kDialog + QStringLiteral("->Form_Load END"));
}

void frm메뉴설정_대분류::Report(const QString& proc, const RaisedError& e) const {
    // The first two characters of the formatted line are dropped and "E)" is put in their place.
    gUtility().ReportError(QStringLiteral("E)") + FormatErrorLine(kDialog, proc, 0, int(e.number), e.description).mid(2), 3, 2);
}

// Swallows the second press of a double click, so that a quick double click on 등록 or 삭제 does not
// count as two commands. The window test leaves the buttons of other dialogs alone, such as those
// of the order editor opened from here.
bool frm메뉴설정_대분류::eventFilter(QObject* o, QEvent* e) {
    // The window filters the whole application (key preview): only its own buttons but the arrows.
    if (e->type() == QEvent::MouseButtonDblClick && o != CMD(5) && o != CMD(6) && dynamic_cast<CmdPanel*>(o) &&
        static_cast<QWidget*>(o)->window() == this)
        return true;
    return ScreenBase::eventFilter(o, e);
}

void frm메뉴설정_대분류::mousePressEvent(QMouseEvent* e) {
    // Any button on the free area moves the window.
    if (QWindow* w = windowHandle()) w->startSystemMove();
    e->accept();
}

// The focus may sit on a widget inside the grid, so descendants count as the grid too.
bool frm메뉴설정_대분류::EnterGoesTo(QWidget* focus) { return focus == SPR0 || SPR0->isAncestorOf(focus); }

bool frm메뉴설정_대분류::ReadSkin() {
    try {
        GridLayout l;
        l.cols = 6;
        l.rowHeight = 30;
        l.headerHeight = 30;
        l.fontSize = 11;
        l.hidden = {colAN, colUse};
        l.headers = {QStringLiteral("번호"),   QStringLiteral("AN"),       QStringLiteral("대분류명"), QStringLiteral("할인율"),
                     QStringLiteral("적립율"), QStringLiteral("펼쳐보기"), QStringLiteral("사용")};
        l.widths = {35, 35, 155, 60, 60, 60, 60};
        l.codes = {4, 4, 4, 4, 4, 4};
        l.scheme = GridScheme::Menu7;
        SetUpGrid(*SPR0, l);
        // The font is read back after SetUpGrid, so the size given in the layout is kept and only
        // the weight changes.
        QFont f = SPR0->font();
        f.setBold(true);
        SPR0->setFont(f);
        FitColumnToGrid(*SPR0, colName);
        return true;
    } catch (const RaisedError& e) {
        Report(QStringLiteral("ReadSkin"), e);
    }
    return false;
}

void frm메뉴설정_대분류::OnFirstActivate() {
    try {
        // An empty target asks for no selection, so opening the dialog leaves the fields empty.
        ReadDispData(QString());
        DoEvents();
        분류명->setFocus();
    } catch (const RaisedError& e) {
        Report(QStringLiteral("Form_Activate"), e);
    }
    LogWrite(kDialog + QStringLiteral("->Form_Activate END"));
}

// ---- list and fields ---------------------------------------------------------------------------

bool frm메뉴설정_대분류::ReadDispData(const QString& target) {
    bool done = false;
    try {
        m_listRead = Read_대분류_전체();
        // Drawing stays off while the rows are rebuilt and is switched on again in the second try
        // block, which also runs when filling failed. Otherwise the grid would stay frozen.
        SPR0->SetReDraw(false);
        // Going through zero rows drops the old contents before the new count is set.
        SPR0->SetMaxRows(0);
        const int n = int(gCategoryTable.size());
        SPR0->SetMaxRows(n);
        for (int i = 0; i < n; ++i) {
            const QStringList& c = gCategoryTable[i];
            const int r = i + 1;
            SPR0->SetText(colAN, r, c.value(ccNum));
            SPR0->SetText(colName, r, c.value(ccName));
            SPR0->SetText(colDiscount, r, c.value(ccDiscount));
            SPR0->SetText(colSaving, r, c.value(ccSaving));
            SPR0->SetText(colFold, r, c.value(ccFold));
            SPR0->SetText(colUse, r, c.value(ccYN));
            SPR0->Row = r;  // each written row becomes the current one
        }
        done = true;
    } catch (const RaisedError& e) {
        Report(QStringLiteral("ReadDispData"), e);
    }
    try {
        SPR0->SetReDraw(true);
        if (!target.isEmpty()) {
            int found = 0;
            for (int r = 1; r <= SPR0->MaxRows() && !found; ++r)
                if (SPR0->Text(colName, r) == target) found = r;
            // A name that is not in the list falls back to the first row; with no rows nothing is
            // selected.
            if (!found && SPR0->MaxRows() > 0) found = 1;
            if (found) {
                SPR0->SetActiveCell(colName, found);
                SPR0->Row = found;
            }
        }
    } catch (...) {
    }
    return done;
}

// Copies the active row into the fields. With no active row inside the list, the fields are
// emptied and the fold box is unchecked.
bool frm메뉴설정_대분류::LoadTEXT() {
    try {
        const int r = SPR0->ActiveRow();
        const bool inside = r >= 1 && r <= SPR0->MaxRows();
        auto cell = [&](int c) { return inside ? SPR0->Text(c, r) : QString(); };
        AN->setText(cell(colAN));
        분류명->setText(cell(colName));
        // The name as loaded is kept beside the editable text, because the user may overwrite the
        // box before pressing 수정, and the service must still be told which category is meant.
        분류명->setProperty("Tag", cell(colName));
        할인율->setText(cell(colDiscount));
        적립율->setText(cell(colSaving));
        펼쳐보기->setChecked(cell(colFold) == QStringLiteral("O"));
        // Row follows the active row, so the arrow commands, which step from Row, go on from what
        // the fields show.
        if (inside) SPR0->Row = r;
    } catch (const RaisedError& e) {
        Report(QStringLiteral("LoadTEXT"), e);
    }
    return true;
}

// Forgetting the loaded name matters as much as emptying the boxes: without it 수정 and 삭제 refuse to
// run until a row is loaded again.
bool frm메뉴설정_대분류::ClearTEXT() {
    AN->clear();
    분류명->clear();
    분류명->setProperty("Tag", QString());
    할인율->clear();
    적립율->clear();
    // A new category starts unfolded.
    펼쳐보기->setChecked(true);
    return true;
}

QString frm메뉴설정_대분류::LoadedName() const { return 분류명->property("Tag").toString(); }

namespace {
// Shows the reason, puts the cursor in the box concerned and returns false, so that a check can
// end its caller in one statement.
bool Refuse(QWidget* parent, MsgBoxKind kind, const QString& text, QLineEdit* focus) {
    ShowMsgBox(kind, text, parent);
    focus->setFocus();
    return false;
}
}  // namespace

bool frm메뉴설정_대분류::ListReadOrSay() {
    // Without a list that was read, a name could not be checked against the existing ones, so
    // adding, changing and deleting all stop here.
    if (m_listRead) return true;
    return Refuse(this, MsgBoxKind::OkError, QStringLiteral("분류 목록을 읽지 못했습니다!\r\n창을 닫고 다시 열어주세요."), 분류명);
}

// Stops at the first box that is refused and puts the focus there. The two outputs are written
// only when both rates are valid.
bool frm메뉴설정_대분류::TypedRates(QString& discount, QString& saving) {
    const TypedRate d = ReadCategoryRate(할인율->text(), QStringLiteral("할인율"));
    if (!d.ok()) return Refuse(this, MsgBoxKind::OkInfo, d.refusal, 할인율);
    const TypedRate s = ReadCategoryRate(적립율->text(), QStringLiteral("적립율"));
    if (!s.ok()) return Refuse(this, MsgBoxKind::OkInfo, s.refusal, 적립율);
    discount = d.text;
    saving = s.text;
    return true;
}

// Common end of the three edits: tells the outcome and brings the list up to date. True only for a
// change that was done, and AfterEdit takes that as the order to empty the fields.
bool frm메뉴설정_대분류::Ended(ChangeOutcome outcome, const QString& failure, const QString& select, const QString& whereToLook,
                               const HttpReply& answer) {
    TellOutcome(this, outcome,
                {.done = QString(), .whereToLook = whereToLook, .refused = failure, .notReached = failure, .errorIcon = true},
                answer);
    switch (outcome) {
    case ChangeOutcome::Done: ReadDispData(select); return true;
    case ChangeOutcome::Unknown:
        // The change may have been made, so the list is read again for the user to compare. The
        // fields are emptied here because the false result keeps the caller's AfterEdit from doing
        // it.
        ReadDispData(QString());
        AfterEdit(true);
        return false;
    case ChangeOutcome::Refused:
    // Nothing changed at the service, so the list is left alone and the typed values stay for
    // another try.
    case ChangeOutcome::NotReached: return false;
    }
    return false;
}

bool frm메뉴설정_대분류::분류등록() {
    try {
        if (!ListReadOrSay()) return false;
        // The trimmed name serves the checks for an empty name and for duplicates; the untrimmed
        // text is what gets sent.
        const QString name = TrimBlanks(분류명->text());
        if (name.isEmpty()) return Refuse(this, MsgBoxKind::OkInfo, QStringLiteral("[분류명]을 정확히 넣어 주십시오!"), 분류명);
        if (const QString refusal = CategoryNameRefusal(분류명->text()); !refusal.isEmpty())
            return Refuse(this, MsgBoxKind::OkInfo, refusal, 분류명);
        for (int r = 1; r <= SPR0->MaxRows(); ++r) {
            SPR0->Row = r;
            if (SPR0->Text(colName, r) == name)
                return Refuse(this, MsgBoxKind::OkError, QStringLiteral("[분류명]이 이미 있습니다!"), 분류명);
        }
        QString discount, saving;
        if (!TypedRates(discount, saving)) return false;
        // Sent as typed: the re-read looks for that exact text.
        const QString typed = 분류명->text();
        const bool unfold = 펼쳐보기->isChecked();
        HttpReply answer;
        // The result carries two verdicts, one for the category and an optional one for its rates;
        // the lines below settle the first before they look at the second.
        const CategoryAddOutcome o = Add_대분류(typed, discount, saving, CategoryFoldFlag(unfold), &answer);
        const QString left = CategoryAddLeftText(o, discount, saving, unfold);
        const QString failure = QStringLiteral("등록에 실패했습니다!");
        if (o.added != ChangeOutcome::Done) return Ended(o.added, failure, typed, left, answer);
        // A missing verdict on the rates is treated as unknown, not as success.
        const ChangeOutcome rates = o.rates.value_or(ChangeOutcome::Unknown);
        if (rates == ChangeOutcome::Done || rates == ChangeOutcome::Unknown) return Ended(rates, failure, typed, left, answer);
        // Added without its values: the list shows it, so the next press is refused as a
        // duplicate, and the fields keep what was typed for the change that stores them.
        ReadDispData(typed);
        // Passed on as a refusal so that the fields keep their values, with the text in left as
        // the message: the plain failure text would wrongly say that the category was not added.
        return Ended(ChangeOutcome::Refused, left, typed, left, answer);
    } catch (const RaisedError& e) {
        Report(QStringLiteral("분류등록"), e);
    }
    return false;
}

bool frm메뉴설정_대분류::분류수정() {
    try {
        if (!ListReadOrSay()) return false;
        // The loaded name decides, not the box: a name merely typed in does not select a category
        // to change.
        if (TrimBlanks(LoadedName()).isEmpty())
            return Refuse(this, MsgBoxKind::OkInfo, QStringLiteral("먼저 '수정'할 분류명을 선택하세요!"), 분류명);
        const QString name = TrimBlanks(분류명->text());
        if (name.isEmpty()) return Refuse(this, MsgBoxKind::OkInfo, QStringLiteral("[분류명]을 정확히 넣어 주십시오!"), 분류명);
        if (const QString refusal = CategoryNameRefusal(분류명->text()); !refusal.isEmpty())
            return Refuse(this, MsgBoxKind::OkInfo, refusal, 분류명);
        for (int r = 1; r <= SPR0->MaxRows(); ++r) {
            SPR0->Row = r;
            // The loaded category's own row is no duplicate.
            if (SPR0->Text(colName, r) == name && ToLongValue(SPR0->Text(colAN, r)) != ToLongValue(AN->text()))
                return Refuse(this, MsgBoxKind::OkError, QStringLiteral("[분류명]이 이미 있습니다!"), 분류명);
        }
        QString discount, saving;
        if (!TypedRates(discount, saving)) return false;
        const QString typed = 분류명->text();
        HttpReply answer;
        // The loaded name tells the service which category to change, and the typed one is its new
        // name. Both are equal when only the rates or the fold flag change.
        const ChangeOutcome o = Modify_대분류(LoadedName(), typed, discount, saving, CategoryFoldFlag(펼쳐보기->isChecked()),
                                              &answer);
        return Ended(o, QStringLiteral("수정에 실패했습니다!"), typed, kLook, answer);
    } catch (const RaisedError& e) {
        Report(QStringLiteral("분류수정"), e);
    }
    return false;
}

bool frm메뉴설정_대분류::분류삭제() {
    try {
        if (!ListReadOrSay()) return false;
        if (TrimBlanks(LoadedName()).isEmpty())
            return Refuse(this, MsgBoxKind::OkInfo, QStringLiteral("먼저 '삭제'할 분류명을 선택하세요!"), 분류명);
        // The loaded category, whatever the box shows now; no question is asked.
        HttpReply answer;
        const ChangeOutcome o = Delete_대분류(LoadedName(), &answer);
        // No row is named for selection, since the deleted category is gone from the list. On
        // success the caller empties the fields, so the deleted name does not stay loaded.
        return Ended(o, QStringLiteral("삭제에 실패했습니다!"), QString(), kLook, answer);
    } catch (const RaisedError& e) {
        Report(QStringLiteral("분류삭제"), e);
    }
    return false;
}

void frm메뉴설정_대분류::SPR_Click(int col, int row) {
    try {
        DoEvents();
        // Clicks on the headers, which are row or column 0, and outside the cells load nothing.
        if (row < 1 || row > SPR0->MaxRows() || col < 1 || col > SPR0->MaxCols()) return;
        DoEvents();
        SPR0->Row = row;
        // Has to come before LoadTEXT, which reads the active row and not the row of the click.
        SPR0->SetActiveCell(col, row);
        LoadTEXT();
        DoEvents();
        분류명->setFocus();
    } catch (const RaisedError& e) {
        LogWrite(QStringLiteral("E)") + kDialog + QStringLiteral("->SPR_Click[Erl:=0](Eno:=") + QString::number(e.number) +
                 QStringLiteral(")") + e.description);
    }
}

// ---- commands ----------------------------------------------------------------------------------

void frm메뉴설정_대분류::AfterEdit(bool done) {
    if (!done) return;
    ClearTEXT();
    DoEvents();
    분류명->setFocus();
}

void frm메뉴설정_대분류::RunCommand(int i) {
    try {
        switch (i) {
        case 0:
            CMD(0)->setEnabled(true);
            Unload();
            break;
        case 1: AfterEdit(분류등록()); break;
        case 2: AfterEdit(분류수정()); break;
        case 3: AfterEdit(분류삭제()); break;
        case 4: LoadTEXT(); break;
        case 5:
        case 6: {
            // Command 5 is the up arrow and 6 the down arrow. On an empty list the step gives 0,
            // the selection is left alone and LoadTEXT empties the fields.
            const int r = CategoryStepRow(SPR0->Row, SPR0->MaxRows(), i == 5);
            if (r > 0) {
                SPR0->Row = r;
                SPR0->SetActiveCell(colName, r);
            }
            LoadTEXT();
            break;
        }
        case 7:
            // An order needs at least two categories.
            if (SPR0->MaxRows() < 2) {
                ShowMessage(QStringLiteral("대상이 없습니다!"), this);
                break;
            }
            {
                // The inner block destroys the editor before the list is read again.
                frm메뉴설정_대분류_순서변경 editor;
                editor.m_FirstActivated = true;
                RunModalScreen(&editor);
            }
            // Read again however the editor was closed, since its result is not asked for and the
            // order may have changed.
            ReadDispData(QString());
            DoEvents();
            분류명->setFocus();
            break;
        default: break;
        }
    } catch (const RaisedError& e) {
        Report(QStringLiteral("CMD_Click"), e);
    }
}
