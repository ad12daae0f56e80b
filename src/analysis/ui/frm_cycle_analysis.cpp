/*
 * Lays out four tables of counts from the geometry in kTables and fills them from one server reply
 * for the chosen period. The constructor builds the widgets, row 0 of each table first and then
 * the rest, and the first activation issues the search. Load_분석결과 posts the period, merges the
 * reply into m_cells and remembers the period in m_figuresOption, and ShowCells copies m_cells to
 * the labels. A click on a row button takes its caption and member list from those two fields, so
 * both must change together with what the labels show.
 */
#include "analysis/ui/frm_cycle_analysis.h"

#include <QPainter>
#include <QRadioButton>

#include "analysis/ui/analysis_controls.h"
#include "analysis/ui/frm_cycle_result.h"
#include "foundation/app_globals.h"
#include "foundation/lib_error.h"
#include "foundation/lib_log.h"
#include "foundation/lib_winhttp.h"
#include "platform/ui/cmd_panel.h"
#include "foundation/ui/main_window_link.h"
#include "platform/ui/text_label.h"

namespace {
const QString kScreen = QStringLiteral("frm주기분석");
const QColor kCaption(80, 80, 80);
const QColor kLine(128, 128, 128);
const QColor kMenu(240, 240, 240);

struct Cell {
    int x, y, w, h;
};

// One table: its panel, title, header strip and the template every row is a copy of.
struct TableDesign {
    int panel;  // frLayer index
    Cell place;
    const char* title;
    int headerWidth;
    struct {
        const char* caption;
        int x, w;
    } headers[7];
    int headerCount;
    int labelHeight;
    int innerLines[6];
    int innerCount;
    int rowWidth;
    Cell caption;
    double captionFont;
    Cell values[4];
    Cell buttons[2];
    int buttonCount;
    // Unlike innerLines these include both edges. The last used entry also ends the row's bottom
    // line, such as rowLines[6] = 520 for table 1.
    int rowLines[8];
    int rowLineCount;
    // Right end of the line above row 0. BuildRow clips it to rowWidth - 1, so table 1 with 560
    // and a width of 521 draws to 520.
    int topLineEnd;
};

// Tables 1 to 4 by their control prefix.
const TableDesign kTables[5] = {
    {},
    {1,
     {10, 55, 540, 199},
     "고객방문 주기 분석",
     521,
     {{"주기", 8, 97}, {"남", 120, 57}, {"여", 192, 65}, {"합계", 272, 73}, {"비율", 360, 73}, {"문자", 448, 65}},
     6,
     25,
     {112, 184, 264, 352, 440},
     5,
     521,
     {0, 8, 113, 25},
     11.25,
     {{120, 8, 57, 25}, {192, 8, 65, 25}, {272, 8, 73, 25}, {360, 8, 73, 25}},
     {{444, 4, 73, 25}},
     1,
     {0, 112, 184, 264, 352, 440, 520},
     7,
     560},
    {3,
     {10, 258, 540, 389},
     "남녀 / 연령대별 분석",
     521,
     {{"연령대", 8, 73}, {"남", 96, 41}, {"비율", 152, 49}, {"문자", 216, 73}, {"여", 304, 49}, {"비율", 368, 57}, {"문자", 440, 73}},
     7,
     24,
     {88, 144, 208, 296, 360, 432},
     6,
     521,
     {8, 8, 73, 24},
     11.25,
     {{96, 8, 41, 24}, {152, 8, 49, 24}, {304, 8, 49, 24}, {368, 8, 57, 24}},
     {{212, 4, 81, 25}, {436, 4, 81, 25}},
     2,
     {0, 88, 144, 208, 296, 360, 432, 520},
     8,
     520},
    {2,
     {553, 55, 460, 199},
     "재방문 분석",
     441,
     {{"구분", 8, 81}, {"남", 104, 41}, {"여", 160, 41}, {"합계", 216, 65}, {"비율", 296, 57}, {"문자", 368, 65}},
     6,
     23,
     {96, 152, 208, 288, 360},
     5,
     441,
     {8, 8, 81, 24},
     11.25,
     {{104, 8, 41, 24}, {160, 8, 41, 24}, {216, 8, 65, 24}, {296, 8, 57, 24}},
     {{364, 4, 73, 25}},
     1,
     {0, 96, 152, 208, 288, 360, 440},
     7,
     440},
    {4,
     {553, 258, 460, 389},
     "매출금액별 분석",
     441,
     {{"구분", 8, 97}, {"남", 120, 41}, {"여", 176, 41}, {"합계", 232, 65}, {"비율", 312, 57}, {"문자", 384, 49}},
     6,
     24,
     {112, 168, 224, 304, 376},
     5,
     441,
     {8, 8, 97, 24},
     9.75,
     {{120, 8, 41, 24}, {176, 8, 41, 24}, {232, 8, 65, 24}, {312, 8, 57, 24}},
     {{380, 4, 57, 25}},
     1,
     {0, 112, 168, 224, 304, 376, 440},
     7,
     440},
};
// frLabel index of each table's title strip.
const int kTitleStrip[5] = {0, 0, 2, 1, 4};

// The header strip: grey border and the inner column borders.
class HeaderStrip : public QWidget {
public:
    HeaderStrip(QWidget* parent, QVector<int> lines) : QWidget(parent), m_lines(std::move(lines)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), kMenu);
        p.setPen(kLine);
        // A one-pixel outline drawn by QPainter reaches one pixel beyond the given width and
        // height, so width() - 1 and 27 keep it inside a strip 28 high.
        p.drawRect(0, 0, width() - 1, 27);
        for (int x : m_lines) p.drawLine(x, 0, x, 27);
    }

private:
    QVector<int> m_lines;
};

// A row frame with its lines: verticals at the column borders, the bottom line, and on the
// top row the line above it.
class RowFrame : public QWidget {
public:
    RowFrame(QWidget* parent, QVector<int> lines, int bottomEnd, int topEnd)
        : QWidget(parent), lines(std::move(lines)), bottomEnd(bottomEnd), topEnd(topEnd) {}
    QVector<int> lines;
    int bottomEnd;
    int topEnd;  // 0: no top line

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), kMenu);
        p.setPen(kLine);
        for (int x : lines) p.drawLine(x, 0, x, 32);
        p.drawLine(0, 32, bottomEnd, 32);
        if (topEnd > 0) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawLine(0, 0, topEnd, 0);
        }
    }
};

QLabel* CentredLabel(QWidget* parent, const Cell& c, double font, const QString& text = QString()) {
    auto* l = new TextLabel(text, parent);
    l->setGeometry(c.x, c.y, c.w, c.h);
    l->setFont(ScreenFont(font));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}
}  // namespace

// Builds the widgets first, since the load steps below reach into m_panel and m_rows.
// m_EventPrevent is raised before the trapped steps and lowered after them, outside the lambda, so
// a return from inside it cannot leave the flag set.
frm주기분석::frm주기분석(QWidget* parent) : ScreenBase(kScreen, parent) {
    SetActivateErrorsReported(true);
    BuildLayout();
    // Form_Load
    m_EventPrevent = true;
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        LogEnter(kScreen, QStringLiteral("Form_Load"));
        FillClientArea(this);
        Func_ReadSkin();
        // BuildLayout has already made row 0 of each table, so building goes on from 1. BuildRow
        // appends, so rows must be made in ascending order for the index in m_rows to match r.
        for (int table : {1, 2, 3, 4})
            for (int r = 1; r < cycle::kRows[table]; ++r) BuildRow(table, r);
        for (int table : {1, 3, 2, 4})
            for (int which = 1; which <= kTables[table].buttonCount; ++which)
                for (const Row& row : m_rows[table]) row.button[which]->ShowFace(1);
    });
    m_EventPrevent = false;
}

void frm주기분석::BuildLayout() {
    // The top bar: period and search.
    QFrame* bar = AddFramePanel(10, 10, 895, 39, Qt::white, QColor(160, 160, 160));
    bar->setObjectName(QStringLiteral("frLayer(0)"));
    QFrame* label = AddFramePanel(6, 5, 62, 29, QColor(240, 240, 240), QColor(192, 192, 192), bar);
    AddLabel(QStringLiteral("주 기"), 0, 5, 62, 17, 11.25, kCaption, Qt::AlignHCenter | Qt::AlignTop, label);
    QRadioButton** options[3] = {&Option1, &Option2, &Option3};
    const char* captions[3] = {"최근 6개월", "최근 3개월", "최근 1개월"};
    for (int i = 0; i < 3; ++i) {
        *options[i] = AddOption(QString::fromUtf8(captions[i]), 75 + 124 * i, 5, 114, 29, 12, bar);
        (*options[i])->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        (*options[i])->setStyleSheet(QStringLiteral("background: white;"));
    }
    // The six-month option starts checked, so the search issued on the first activation asks for
    // that period.
    Option1->setChecked(true);
    AnalysisButton(AddCmd(0, QStringLiteral("검색 하기"), 915, 10, 95, 39, 2));

    // The four tables with their titles, header strips and the design's row 0.
    for (int table : {1, 3, 2, 4}) {
        // d.panel is a name index, not the table number: table 2 is frLayer(3) and table 3 is
        // frLayer(2). m_panel and m_rows are indexed by table.
        const TableDesign& d = kTables[table];
        QFrame* panel = AddFramePanel(d.place.x, d.place.y, d.place.w, d.place.h, Qt::white, QColor(160, 160, 160));
        panel->setObjectName(QStringLiteral("frLayer(%1)").arg(d.panel));
        m_panel[table] = panel;
        QFrame* strip = AddFramePanel(0, 0, d.place.w, 29, QColor(240, 240, 240), QColor(192, 192, 192), panel);
        strip->setObjectName(QStringLiteral("frLabel(%1)").arg(kTitleStrip[table]));
        AddLabel(QString::fromUtf8(d.title), 15, 5, 237, 22, 12.75, kCaption, Qt::AlignLeft | Qt::AlignTop, strip);
        QVector<int> inner(d.innerLines, d.innerLines + d.innerCount);
        auto* header = new HeaderStrip(panel, inner);
        header->setGeometry(10, 35, d.headerWidth, 28);
        for (int h = 0; h < d.headerCount; ++h)
            CentredLabel(header, {d.headers[h].x, 3, d.headers[h].w, d.labelHeight}, 11.25,
                         QString::fromUtf8(d.headers[h].caption));
        // The header strip ends at y 62 (35 + 27), where row 0 begins. Row 0 is created later and
        // so covers the strip's bottom border, which is why it draws a line of its own there.
        BuildRow(table, 0);
    }
}

// Makes one row from the table's template and appends it to m_rows. The panel owns the holder, the
// holder the frame, and the frame its cells and buttons, so Row only keeps plain pointers to them.
void frm주기분석::BuildRow(int table, int r) {
    const TableDesign& d = kTables[table];
    Row row;
    row.holder = new QWidget(m_panel[table]);
    row.holder->setObjectName(QStringLiteral("Picture%1(%2)").arg(table).arg(r));
    // Row 0 lies at y 62 and row 3 at 62 + 96 = 158. The height is 33 for a step of 32, so
    // neighbouring rows overlap by one pixel line.
    row.holder->setGeometry(10, 62 + 32 * r, d.rowWidth, 33);
    row.holder->setAutoFillBackground(true);
    QPalette pal = row.holder->palette();
    pal.setColor(QPalette::Window, QColor(255, 128, 128));
    row.holder->setPalette(pal);
    auto* frame = new RowFrame(row.holder, QVector<int>(d.rowLines, d.rowLines + d.rowLineCount), d.rowLines[d.rowLineCount - 1],
                               r == 0 ? qMin(d.topLineEnd, d.rowWidth - 1) : 0);
    frame->setObjectName(QStringLiteral("List%1Frame1(%2)").arg(table).arg(r));
    frame->setGeometry(0, 0, d.rowWidth, 33);
    row.frame = frame;
    row.text[1] = CentredLabel(frame, d.caption, d.captionFont, cycle::RowCaption(table, r));
    for (int c = 0; c < 4; ++c) {
        // The four value cells become text[2] to text[5], because text[1] holds the caption and
        // text[0] stays null.
        row.text[c + 2] = CentredLabel(frame, d.values[c], 11.25);
        row.text[c + 2]->setObjectName(QStringLiteral("List%1Text%2(%3)").arg(table).arg(c + 2).arg(r));
    }
    for (int b = 0; b < d.buttonCount; ++b) {
        auto* p = new CmdPanel(frame);
        p->setObjectName(QStringLiteral("List%1Button%2(%3)").arg(table).arg(b + 1).arg(r));
        p->SetCaption(QStringLiteral("SMS"));
        p->setGeometry(d.buttons[b].x, d.buttons[b].y, d.buttons[b].w, d.buttons[b].h);
        p->setFont(ScreenFont(11.25));
        AnalysisButton(p, 11.25);
        p->SetReleasedFace(1);
        const int which = b + 1;
        // table, which and r are copied into the handler, so each button keeps reporting its own
        // row after this call returns.
        QObject::connect(p, &QAbstractButton::clicked, this, [this, table, which, r] { ListButton_Click(table, which, r); });
        row.button[which] = p;
    }
    m_rows[table].append(row);
}

bool frm주기분석::Func_ReadSkin() {
    return SkinTrap([&] { ReadSkinCommon(); });
}

// Returns null for an index outside the built rows. Column 0 is refused as well, because text[0]
// is not filled.
QLabel* frm주기분석::ListText(int table, int col, int row) const {
    if (table < 1 || table > 4 || row < 0 || row >= m_rows[table].size() || col < 1 || col > 5) return nullptr;
    return m_rows[table][row].text[col];
}

// which = 2 passes the range check for every table, but the result is null where the table has one
// button.
CmdPanel* frm주기분석::ListButton(int table, int which, int row) const {
    if (table < 1 || table > 4 || row < 0 || row >= m_rows[table].size() || which < 1 || which > 2) return nullptr;
    return m_rows[table][row].button[which];
}

QWidget* frm주기분석::ListHolder(int table, int row) const {
    return table >= 1 && table <= 4 && row >= 0 && row < m_rows[table].size() ? m_rows[table][row].holder : nullptr;
}

QWidget* frm주기분석::ListFrame(int table, int row) const {
    return table >= 1 && table <= 4 && row >= 0 && row < m_rows[table].size() ? m_rows[table][row].frame : nullptr;
}

int frm주기분석::ListRows(int table) const { return table >= 1 && table <= 4 ? int(m_rows[table].size()) : 0; }

QVector<int> frm주기분석::RowLines(int table, int row) const {
    const auto* f = dynamic_cast<const RowFrame*>(ListFrame(table, row));
    return f ? f->lines : QVector<int>();
}

bool frm주기분석::RowHasTopLine(int table, int row) const {
    const auto* f = dynamic_cast<const RowFrame*>(ListFrame(table, row));
    return f && f->topEnd > 0;
}

int frm주기분석::SelectedOption() const {
    if (Option1->isChecked()) return 1;
    if (Option2->isChecked()) return 2;
    if (Option3->isChecked()) return 3;
    return 0;
}

// ---- commands --------------------------------------------------------------------------------

void frm주기분석::OnFirstActivate() { CMD_Click(0); }

void frm주기분석::RunCommand(int i) {
    if (i != 0) return;
    WithWait([&] { Load_분석결과(); });
}

// Asks the server for the chosen period's counts. Three cases leave m_cells, the labels and
// m_figuresOption untouched: a trapped failure, a reply that is not ok, and a reply without the
// "있어" marker. Of these, only the second shows a message here.
void frm주기분석::Load_분석결과() {
    int option = 0;
    HttpReply reply;
    if (!Trap(kScreen, QStringLiteral("Load_분석결과"), [&] {
            // Read once before the request and kept in a local, so m_figuresOption later names the
            // period that was asked for, even if another option is picked during the wait.
            option = SelectedOption();
            reply = PostLogged(QStringLiteral("Load_분석결과"), QStringLiteral("/vbPHP/MemberAnalyzeLoading3.php"),
                               RequestBody().add(QStringLiteral("SettingText1"), cycle::PeriodMonths(option)));
        }))
        return;
    // A failed exchange keeps the figures shown, and says so: they are not the chosen period's.
    if (!reply.ok()) {
        ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
        return;
    }
    if (!reply.text.contains(QStringLiteral("있어"))) return;
    // m_cells is what the cells show (only ShowCells writes them): a tag the reply lacks keeps
    // its cell.
    m_cells = cycle::ApplyCycleReply(reply.text, m_cells);
    // Stored only with accepted figures, so 0 means that no figures have arrived yet.
    m_figuresOption = option;
    ShowCells();
}

// Columns 2 to 5 are written; column 1 keeps the caption set by BuildRow. The bound from ListRows
// keeps ListText from returning null.
void frm주기분석::ShowCells() {
    for (int table = 1; table <= 4; ++table)
        for (int r = 0; r < ListRows(table); ++r)
            for (int c = 2; c <= 5; ++c) ListText(table, c, r)->setText(m_cells.at(table, c, r));
}

// If figures for option 1 are shown and the user has since picked option 3 without searching, the
// prefix still comes from option 1. SelectedOption is used only until a first load has brought
// figures.
void frm주기분석::ListButton_Click(int table, int which, int row) {
    // The caption names the period of the figures on the screen, not an option changed since.
    const QString prefix = cycle::PeriodPrefix(m_figuresOption ? m_figuresOption : SelectedOption());
    const cycle::ButtonTarget t = cycle::ButtonFor(table, which, row);
    const QLabel* count = ListText(table, t.countCol, row);
    // The shown text is tested, not a number: only exactly "0" ends the click here.
    if (count && count->text() == QStringLiteral("0")) {
        ShowMessage(QStringLiteral("목록이 없습니다."), this);
        return;
    }
    frm주기분석_결과* result = ChildScreenOf<frm주기분석_결과>();
    if (!result) return;
    // The result screen's constructor clears lblInfo and its first activation reads m_RstText, so
    // both are set after the screen is obtained and before it is shown.
    result->lblInfo->setText(prefix + t.rowText);
    result->m_RstText = m_cells.list(t.listTag);
    result->m_FirstActivated = true;
    result->ShowScreen();
}
