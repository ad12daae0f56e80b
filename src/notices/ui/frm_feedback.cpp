/*
 * Shows the feedback list in a grid and opens the reply dialog for one entry. The constructor
 * builds the controls and puts both filters on their first entry; the first activation then sends
 * those filters and fills the grid. The search button repeats that request, and the reply button
 * takes the same path as a double click. Column 1 of the grid carries the record number from the
 * list into the dialog, and each closed dialog leads to a fresh read.
 */
#include "notices/ui/frm_feedback.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

#include "foundation/ui/service_wait.h"
#include "foundation/ui/dialog_setup.h"
#include "foundation/ui/grid_style.h"
#include "foundation/lib_log.h"
#include "notices/feedback_rules.h"
#include "notices/ui/frm_feedback_reply.h"
#include "platform/ui/spread_grid.h"

using namespace feedback;

namespace {
const QString kScreen = QStringLiteral("frm고객의소리");

QComboBox* List(QWidget* parent, const QStringList& items, int x, int y, int w, int h) {
    auto* c = new QComboBox(parent);
    c->setGeometry(x, y, w, h);
    c->setFont(ScreenFont(11.25));
    c->addItems(items);
    // Not editable, so the text sent as a filter is one of the given items.
    c->setEditable(false);
    return c;
}
}  // namespace

void ShowFeedbackRows(SpreadGrid& grid, const QVector<FeedbackListRow>& rows) {
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (const FeedbackListRow& r : rows) cells.append(FeedbackListCells(r));
    // Dropping to zero rows first leaves no cell of the former list behind; an empty list ends
    // here with an empty grid. The rows must exist before SetRowTexts fills columns 1 to 5 from
    // row 1 down.
    grid.SetMaxRows(0);
    grid.SetMaxRows(int(cells.size()));
    grid.SetRowTexts(1, {1, 2, 3, 4, 5}, cells);
}

frm고객의소리::frm고객의소리(QWidget* opener) : ScreenBase(kScreen, opener) {
    resize(920, 620);
    lblTitle = AddLabel(QString(), 20, 2, 400, 40, 15, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    lblTitle->setFont(ScreenFont(15, true));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));

    QFrame* layer = AddFramePanel(15, 55, 340, 38);
    layer->setObjectName(QStringLiteral("frLayer(0)"));
    // Placed relative to the panel: x 5 inside a panel at 15 is 20 in the window.
    cob분류1 = List(layer, AnswerFilters(), 5, 5, 140, 28);
    cob분류1->setObjectName(QStringLiteral("cob분류1"));
    cob분류2 = List(layer, CategoryFilters(), 150, 5, 185, 28);
    cob분류2->setObjectName(QStringLiteral("cob분류2"));
    AddCmd(0, QStringLiteral("검 색"), 362, 55, 100, 38, 2);
    lblCount = AddLabel(QStringLiteral("총 : 0 개"), 475, 55, 250, 38, 11.25, QColor(0x50, 0x50, 0x50),
                        Qt::AlignLeft | Qt::AlignVCenter);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    AddCmd(1, QStringLiteral("답 변"), 790, 55, 115, 38, 2);

    BD0 = AddFramePanel(14, 99, 893, 503, QColor(), QColor(0xA0, 0xA0, 0xA0));
    BD0->setObjectName(QStringLiteral("BD(0)"));
    BD0->setStyleSheet(QStringLiteral("QFrame#%1 { border: 2px solid #a0a0a0; background: none; }").arg(BD0->objectName()));
    SPR0 = new SpreadGrid(this);
    SPR0->setObjectName(QStringLiteral("SPR(0)"));
    SPR0->setGeometry(15, 100, 890, 500);
    SPR0->DblClick = [this](int col, int row) { SPR_DblClick(col, row); };

    // Form_Load: place, round, skin; both filters on their first entry.
    Trap(kScreen, QStringLiteral("Form_Load"), [&] {
        SetUpDialog(*this, opener, 920, 620, 10, QStringLiteral("0414.gif"));
        lblTerminate()->setGeometry(860, 0, 60, 55);
        Func_ReadSkin();
        lblTitle->setText(QStringLiteral("고객의 소리"));
        cob분류1->setCurrentIndex(0);
        cob분류2->setCurrentIndex(0);
        // The frame follows the grid's own geometry: a grid at 15,100 of 890 x 500 gives 14,99 and
        // 893 x 503. Lowered, it doesn't cover the grid.
        BD0->setGeometry(SPR0->x() - 1, SPR0->y() - 1, SPR0->width() + 3, SPR0->height() + 3);
        BD0->lower();
    });
    SetKeyPreview(true);
}

bool frm고객의소리::Func_ReadSkin() {
    return SkinTrap([&] {
        GridLayout g;
        g.cols = 5;
        g.mode = GridMode::SingleRow;
        g.rowHeight = 39;
        g.headerHeight = 25;
        // Hidden but needed: SPR_DblClick reads the record number from column 1.
        g.hidden = {1};
        // Headers and widths have six entries for five columns, since the first belongs to the
        // row-number column. Entry 4 is therefore the title, which SPR_DblClick reads as column 4.
        g.headers = {QStringLiteral("NO"),       QStringLiteral("AN"),   QStringLiteral("상태"),
                     QStringLiteral("카테고리"), QStringLiteral("제목"), QStringLiteral("날짜")};
        g.widths = {25, 50, 70, 110, 502, 160};
        g.codes = {4, 4, 4, 3, 4};
        g.scheme = GridScheme::List41F;
        SetUpGrid(*SPR0, g);
        SPR0->Col = 2;
    });
}

void frm고객의소리::OnFirstActivate() { Load_고객의소리(); }

void frm고객의소리::RunCommand(int i) {
    if (i == 0) Load_고객의소리();
    // Column 2 merely satisfies the column check. With an empty list no row passes the row check,
    // so no dialog opens.
    if (i == 1) SPR_DblClick(2, SPR0->ActiveRow());
}

bool frm고객의소리::Load_고객의소리() {
    bool done = false;
    Trap(kScreen, QStringLiteral("Load_고객의소리"), [&] {
        const HttpReply reply = WithWait([&] {
            return PostLogged(QStringLiteral("Load_고객의소리"), QString::fromUtf8(kListPath),
                              ListBody(cob분류1->currentText(), cob분류2->currentText()));
        });
        // No answer is not an empty list: the rows and the total shown stay.
        if (!reply.ok()) {
            ShowMessage(QStringLiteral("서버에 연결할 수 없습니다!"), this);
            return;
        }
        // A reply without a count leaves the former caption standing.
        if (const std::optional<QString> count = CountCaption(reply.text)) lblCount->setText(*count);
        SPR0->SetReDraw(false);
        ShowFeedbackRows(*SPR0, ReadFeedbackList(reply.text));
        done = true;
    });
    // Outside the trapped block, so drawing is switched on again even when filling the grid fails
    // halfway.
    SPR0->SetReDraw(true);
    // A list that was not read again keeps its current row too.
    if (done && SPR0->MaxRows() >= 1) SPR0->SetActiveCell(2, 1);
    return done;
}

void frm고객의소리::SPR_DblClick(int col, int row) {
    const BusyScope busy(*this);
    try {
        DoEvents();
        if (row < 1 || row > SPR0->MaxRows() || col < 1 || col > SPR0->MaxCols()) return;
        DoEvents();
        // The entry opened is the grid's active row, not the row passed in, so it gets its own
        // range check.
        const int current = SPR0->ActiveRow();
        if (current < 1 || current > SPR0->MaxRows()) return;
        {
            frm고객의소리_답변 reply(this);
            reply.m_FirstActivated = true;
            // Number and title must be set before ShowModal, because the dialog's first activation
            // uses them to load the entry.
            reply.m_MemberID = SPR0->Text(1, current);
            reply.m_Title = SPR0->Text(4, current);
            reply.ShowModal();
        }
        // Runs however the dialog was closed; a successful read puts the current row back to 1.
        Load_고객의소리();
    } catch (const RaisedError& e) {
        // Errors end in the log without a message. A RaisedError brings its own number; other
        // exceptions are logged with 0.
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->SPR_DblClick[Erl:=0](Eno:=") + QString::number(e.number) +
                 QStringLiteral(")") + e.description);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("E)") + kScreen + QStringLiteral("->SPR_DblClick[Erl:=0](Eno:=0)") + QString::fromUtf8(e.what()));
    }
}
