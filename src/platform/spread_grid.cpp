/*
 * Shows a table whose callers count rows from 1, with row 0 the header and column 0 the row
 * numbers; grid row r is therefore table row r - 1, while columns keep their number. The items
 * hold raw text, and a column's type turns it into what is shown at the moment of drawing, so
 * types, colours and texts may be set in any sequence. The header and the delegate paint
 * everything themselves and ask the grid for text, colours and types as they go. Clicks and edits
 * come back through the same numbering, to the callbacks or into the items. Sorting and export
 * start from the raw values, not from the formatted text.
 */
#include "platform/spread_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "platform/image_list.h"
#include "platform/xls_workbook.h"

namespace {
// A cell's own picture and colours lie in its item beside the text, so they move with the item
// when SortRows moves it. The three numbers must stay distinct, or one setting would overwrite
// another.
constexpr int kPictureRole = Qt::UserRole + 1;
constexpr int kBackRole = Qt::UserRole + 2;
constexpr int kForeRole = Qt::UserRole + 3;

bool ParseNumber(const QString& raw, double& v) {
    QString t = raw;
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    v = t.toDouble(&ok);
    return ok;
}

QString WithSeparator(const QString& digits, const QString& sep) {
    // digits: optional "-", integer part, optional fraction
    QString sign, intPart = digits, frac;
    // The sign is set aside first, or the grouping would count it as a digit and turn "-123" into
    // "-,123".
    if (intPart.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        intPart.remove(0, 1);
    }
    const int dot = intPart.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        frac = intPart.mid(dot);
        intPart.truncate(dot);
    }
    // Working from the right keeps the positions still to come valid after an insert. For
    // "-1234567.50" the whole part has 7 digits: the separator goes in at 4, then at 1, giving
    // "-1,234,567.50". The test i > 0 keeps "123" from getting one in front.
    for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, sep);
    return sign + intPart + frac;
}
}  // namespace

// ---- header row (row 0) ---------------------------------------------------------------------
class SpreadHeader : public QHeaderView {
public:
    SpreadHeader(SpreadGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
        // A header view made by hand does not report clicks until this is set, and the grid's
        // Click and DblClick for row 0 hang on those signals.
        setSectionsClickable(true);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Fixed);
        // Without this the style's own minimum would keep a column from being set very narrow.
        setMinimumSectionSize(0);
    }
    // Used once hasFont is set; until then the painter keeps the font it came with.
    QFont headerFont;
    bool hasFont = false;

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        p->save();
        p->setClipRect(rect);
        if (hasFont) p->setFont(headerFont);
        // Both the column's mark and a callback are needed; a marked column with no callback gets
        // the plain drawing. Nothing is filled before the callback runs, so it has to paint the
        // background too. The save and restore around it undo whatever it changes on the painter.
        if (m_grid->HeaderOwnerDrawn(logicalIndex) && m_grid->OwnerDraw) {
            m_grid->OwnerDraw(*p, rect, logicalIndex, 0);
        } else {
            const QColor back = m_grid->m_shadowBack.isValid() ? m_grid->m_shadowBack : QColor(240, 240, 240);
            p->fillRect(rect, back);
            p->setPen(m_grid->m_gridColor.isValid() ? m_grid->m_gridColor : QColor(200, 200, 200));
            // Just the right and bottom edges are drawn, since the neighbours to the left and
            // above draw the other two; four edges would double the lines.
            p->drawLine(rect.topRight(), rect.bottomRight());
            p->drawLine(rect.bottomLeft(), rect.bottomRight());
            p->setPen(m_grid->m_shadowText.isValid() ? m_grid->m_shadowText : QColor(Qt::black));
            p->drawText(rect, Qt::AlignCenter, m_grid->Text(logicalIndex, 0));
        }
        p->restore();
    }

private:
    SpreadGrid* m_grid;
};

// ---- cells --------------------------------------------------------------------------------
class SpreadDelegate : public QStyledItemDelegate {
public:
    SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QFont rowHeaderFont;
    bool hasRowHeaderFont = false;

    // Paints the whole cell without the base class, so whatever a cell is to show has to be drawn
    // here. The background goes first, the content next and the grid lines last, so that no
    // content covers them.
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        const int col = idx.column(), row = idx.row() + 1;
        const QRect r = opt.rect;
        p->save();
        // SetMode does not clear a selection, so one left from another mode could still be there
        // in ReadOnly; this keeps it from showing.
        const bool selected = (opt.state & QStyle::State_Selected) && m_grid->Mode() != GridMode::ReadOnly;
        QColor back, fore;
        if (col == 0) {
            back = m_grid->m_shadowBack.isValid() ? m_grid->m_shadowBack : QColor(240, 240, 240);
            fore = m_grid->m_shadowText.isValid() ? m_grid->m_shadowText : QColor(Qt::black);
        } else {
            const bool odd = row % 2 == 1;
            back = odd ? m_grid->m_oddBack : m_grid->m_evenBack;
            fore = odd ? m_grid->m_oddFore : m_grid->m_evenFore;
            if (!back.isValid()) back = Qt::white;
            if (!fore.isValid()) fore = Qt::black;
            // Later choices win. The background goes from the odd or even row colour to the cell's
            // own and then to the selection's; the text colour comes from CellForeColor and gives
            // way to the selection's only where one was set, so a negative number can stay red
            // while selected.
            const QVariant cb = idx.data(kBackRole);
            if (cb.isValid()) back = cb.value<QColor>();
            fore = m_grid->CellForeColor(col, row);
            if (selected) {
                back = m_grid->m_selBack.isValid() ? m_grid->m_selBack : QColor(204, 228, 247);
                if (m_grid->m_selFore.isValid()) fore = m_grid->m_selFore;
            }
        }
        p->fillRect(r, back);
        const GridColumnType t = m_grid->ColumnType(col);
        if (col == 0) {
            if (hasRowHeaderFont) p->setFont(rowHeaderFont);
            p->setPen(fore);
            p->drawText(r, Qt::AlignCenter, m_grid->Text(0, row));
        } else if (t.set && t.kind == GridCellKind::CheckBox) {
            const bool on = m_grid->Checked(col, row);
            const bool grey = !m_grid->isEnabled();
            // Slots 0 and 1 are off and on in an enabled grid, 2 and 3 the same in a disabled one:
            // a ticked box in a disabled grid is 1 + 2 = 3.
            const int slot = (on ? 1 : 0) + (grey ? 2 : 0);
            const int pic = t.checkPictures[slot];
            // A number of 0 or less, or one the image list does not have, leaves the pixmap null,
            // and a 13 by 13 box is drawn by hand instead.
            QPixmap pm = pic > 0 && imgGlobal().Has(pic) ? imgGlobal().ListImage(pic) : QPixmap();
            const QSize s = pm.isNull() ? QSize(13, 13) : pm.size();
            // Centred, a 13 pixel box in a cell 40 wide starts (40 - 13) / 2 = 13 pixels in;
            // otherwise it starts 3 pixels from the left edge. It is centred vertically either
            // way.
            const QRect box(r.x() + (t.checkCentre ? (r.width() - s.width()) / 2 : 3),
                            r.y() + (r.height() - s.height()) / 2, s.width(), s.height());
            if (!pm.isNull()) {
                p->drawPixmap(box.topLeft(), pm);
            } else {
                p->setPen(QColor(90, 90, 90));
                p->setBrush(Qt::white);
                // An outline one pixel wide reaches one pixel past the rectangle given to
                // drawRect, so the rectangle is made smaller by one to keep the box at its size.
                p->drawRect(box.adjusted(0, 0, -1, -1));
                if (on) {
                    p->setPen(QPen(Qt::black, 2));
                    p->drawLine(box.left() + 3, box.center().y(), box.center().x(), box.bottom() - 3);
                    p->drawLine(box.center().x(), box.bottom() - 3, box.right() - 2, box.top() + 3);
                }
            }
        } else if (t.set && t.kind == GridCellKind::Picture) {
            const QPixmap pm = idx.data(kPictureRole).value<QPixmap>();
            if (!pm.isNull()) {
                QSize s = pm.size();
                // Keeping the scale, a 200 by 100 picture in a 50 by 50 cell becomes 50 by 25;
                // without it the picture fills the cell and may be distorted. Unstretched, it
                // keeps its own size.
                if (t.pictStretch) s = t.pictMaintainScale ? pm.size().scaled(r.size(), Qt::KeepAspectRatio) : r.size();
                QRect target(r.topLeft(), s);
                if (t.pictCentre) target.moveCenter(r.center());
                p->setRenderHint(QPainter::SmoothPixmapTransform);
                p->drawPixmap(target, pm);
            }
        } else {
            p->setFont(opt.font);
            p->setPen(fore);
            // A column with no type set is drawn left aligned, centred vertically and wrapped. In
            // a typed column oneLine wins over wordWrap.
            Qt::Alignment a = t.set ? t.hAlign : Qt::AlignLeft;
            a |= (t.set && !t.vCentre) ? Qt::AlignTop : Qt::AlignVCenter;
            int flags = int(a);
            if (!t.set || (t.wordWrap && !t.oneLine)) flags |= Qt::TextWordWrap;
            p->drawText(r.adjusted(3, 1, -3, -1), flags, m_grid->Text(col, row));
        }
        // grid lines
        p->setPen(m_grid->m_gridColor.isValid() ? m_grid->m_gridColor : QColor(208, 208, 208));
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }

    // A null result means the cell cannot be edited. That holds outside Normal mode, for the row
    // numbers, and for check boxes and pictures; check boxes change by a click instead. Untyped,
    // Edit and Number columns get the standard editor. The pattern for whole numbers lets commas
    // through because ParseNumber drops them again.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        const GridColumnType t = m_grid->ColumnType(idx.column());
        if (m_grid->Mode() != GridMode::Normal || idx.column() == 0) return nullptr;
        if (t.set && t.kind == GridCellKind::Combo) {
            auto* c = new QComboBox(parent);
            c->addItems(t.comboItems);
            return c;
        }
        if (t.set && t.kind != GridCellKind::Edit && t.kind != GridCellKind::Number) return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, opt, idx);
        // A whole-number cell takes digits and a sign only.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && t.set && t.kind == GridCellKind::Number && t.decimals == 0)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9,]*")), line));
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& idx) const override {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            // The choice is stored as its text, not its index, so Value returns the same string
            // that stands in comboItems.
            model->setData(idx, c->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, idx);
    }

private:
    SpreadGrid* m_grid;
};

// ---- the grid ------------------------------------------------------------------------------
SpreadGrid::SpreadGrid(QWidget* parent) : QTableWidget(parent) {
    // The header has to be in place before its height is set and its signals are connected below;
    // done earlier, both would go to the header it replaces.
    m_header = new SpreadHeader(this);
    setHorizontalHeader(m_header);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    horizontalHeader()->setFixedHeight(20);
    // SetRowHeaderFontSize casts the item delegate to SpreadDelegate unchecked, so no other kind
    // may be put in its place.
    setItemDelegate(new SpreadDelegate(this));
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setWordWrap(true);
    // Column 0, the row numbers, is there from the start; SetMaxCols counts the columns after it.
    setColumnCount(1);
    setRowCount(0);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetMode(GridMode::Normal);
    QObject::connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) {
        const GridColumnType t = ColumnType(c);
        // The box is flipped before the callbacks run, so ButtonClicked and then Click both see
        // the new state. A click anywhere in the cell counts. In the other modes the box stays as
        // it is and Click alone is called.
        if (t.set && t.kind == GridCellKind::CheckBox && m_mode == GridMode::Normal) {
            SetChecked(c, r + 1, !Checked(c, r + 1));
            if (ButtonClicked) ButtonClicked(c, r + 1);
        }
        if (Click) Click(c, r + 1);
    });
    QObject::connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (DblClick) DblClick(c, r + 1);
    });
    QObject::connect(m_header, &QHeaderView::sectionClicked, this, [this](int c) {
        if (Click) Click(c, 0);
    });
    QObject::connect(m_header, &QHeaderView::sectionDoubleClicked, this, [this](int c) {
        if (DblClick) DblClick(c, 0);
    });
}

// A negative count is taken as 0. Each call sets every row back to the common height, so heights
// for single rows have to be set after it.
void SpreadGrid::SetMaxRows(int n) {
    setRowCount(qMax(0, n));
    ApplyRowHeights();
}

// The count leaves out the row numbers: SetMaxCols(5) makes 6 table columns, 0 to 5.
void SpreadGrid::SetMaxCols(int n) {
    const int old = columnCount();
    setColumnCount(qMax(0, n) + 1);
    for (int c = old; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    // The constructor made column 0 without a header item, and the loop above starts past it.
    if (old == 1 && !horizontalHeaderItem(0)) setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
}

// Returns null for a place outside the grid or for row 0, and, unless create is set, for a cell
// nothing was written to yet. Callers have to test for it. A new item belongs to the table once it
// is set.
QTableWidgetItem* SpreadGrid::ItemAt(int col, int row, bool create) {
    if (col < 0 || col >= columnCount() || row < 1 || row > rowCount()) return nullptr;
    QTableWidgetItem* it = item(row - 1, col);
    if (!it && create) {
        it = new QTableWidgetItem;
        setItem(row - 1, col, it);
    }
    return it;
}

QString SpreadGrid::Formatted(int col, const QString& raw) const {
    const GridColumnType t = m_types.value(col);
    if (t.set && t.oneLine) {
        QString s = raw;
        // The pair goes first so that it becomes one blank; the loop below would make two of it.
        s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        for (QChar& c : s)
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
        return s;
    }
    if (!t.set || t.kind != GridCellKind::Number) return raw;
    double v = 0;
    // Text that is no number shows as blank in a Number column, though Value still returns it.
    if (!ParseNumber(raw, v)) return QString();
    QString s = QString::number(v, 'f', t.decimals);
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).toDouble() == 0) s.remove(0, 1);
    if (t.showSeparator) s = WithSeparator(s, t.separator);
    return s;
}

QString SpreadGrid::Text(int col, int row) const {
    if (row == 0) {
        const QTableWidgetItem* h = col >= 0 && col < columnCount() ? horizontalHeaderItem(col) : nullptr;
        return h ? h->text() : QString();
    }
    if (col == 0) {
        // The row number, unless the screen wrote a number of its own there.
        if (row < 1 || row > rowCount()) return QString();
        // Writing an empty text to column 0 brings the row number back.
        const QTableWidgetItem* own = item(row - 1, 0);
        return own && !own->text().isEmpty() ? own->text() : QString::number(row);
    }
    return Formatted(col, Value(col, row));
}

// Gives the text as stored, without the column's format. For column 0 that is empty where the grid
// shows a plain row number; Text gives what is seen. A place outside the grid gives an empty
// string.
QString SpreadGrid::Value(int col, int row) const {
    if (row == 0) return Text(col, 0);
    if (col < 0 || col >= columnCount() || row < 1 || row > rowCount()) return {};
    const QTableWidgetItem* it = item(row - 1, col);
    return it ? it->text() : QString();
}

// Row 0 writes the header. A place outside the grid is passed over silently.
void SpreadGrid::SetText(int col, int row, const QString& text) {
    if (row == 0) {
        if (col < 0 || col >= columnCount()) return;
        QTableWidgetItem* h = horizontalHeaderItem(col);
        if (!h) {
            h = new QTableWidgetItem;
            setHorizontalHeaderItem(col, h);
        }
        h->setText(text);
        m_header->viewport()->update();
        return;
    }
    if (QTableWidgetItem* it = ItemAt(col, row, true)) it->setText(text);
}

void SpreadGrid::SetColumnText(int col, const QString& text) {
    if (col < 1 || col >= columnCount()) return;
    {
        // With the model's signals on, each cell written would send its own change notice. Held
        // back, the view hears of none, hence the update at the end, and neither does anything
        // connected to the table's change signals. Rows or columns must not be added or removed in
        // this block, as the view would not learn of it.
        const QSignalBlocker quiet(model());
        for (int r = 0; r < rowCount(); ++r) {
            if (QTableWidgetItem* it = item(r, col))
                it->setText(text);
            else
                setItem(r, col, new QTableWidgetItem(text));
        }
    }
    viewport()->update();
}

// Text k of rows[i] goes to column cols[k] of row firstRow + i: with firstRow 5 and columns 1 and
// 3, the second list fills row 6 at columns 1 and 3. Rows and columns outside the grid are
// skipped, the header among them, and where a list is shorter than cols the remaining cells keep
// their text.
void SpreadGrid::SetRowTexts(int firstRow, const QList<int>& cols, const QVector<QStringList>& rows) {
    {
        const QSignalBlocker quiet(model());
        for (int i = 0; i < rows.size(); ++i) {
            const int r = firstRow + i;
            if (r < 1 || r > rowCount()) continue;
            const QStringList& texts = rows[i];
            for (int k = 0; k < cols.size() && k < texts.size(); ++k) {
                const int c = cols[k];
                if (c < 0 || c >= columnCount()) continue;
                if (QTableWidgetItem* it = item(r - 1, c))
                    it->setText(texts[k]);
                else
                    setItem(r - 1, c, new QTableWidgetItem(texts[k]));
            }
        }
    }
    viewport()->update();
}

// "1" and "true" in any case count as on, blanks around them ignored; all else is off, including
// "2", an empty cell and a place outside the grid.
bool SpreadGrid::Checked(int col, int row) const {
    const QString v = Value(col, row).trimmed();
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void SpreadGrid::SetChecked(int col, int row, bool on) { SetText(col, row, on ? QStringLiteral("1") : QStringLiteral("0")); }

void SpreadGrid::SetCellPicture(int col, int row, const QPixmap& p) {
    if (QTableWidgetItem* it = ItemAt(col, row, true)) it->setData(kPictureRole, p);
}

// The cell's own colour comes first, then red for a negative in a Number column that asks for it,
// then the row's colour. Row 1 is odd.
QColor SpreadGrid::CellForeColor(int col, int row) const {
    const QTableWidgetItem* it = row >= 1 && row <= rowCount() && col >= 0 && col < columnCount() ? item(row - 1, col) : nullptr;
    if (it && it->data(kForeRole).isValid()) return it->data(kForeRole).value<QColor>();
    const GridColumnType t = m_types.value(col);
    if (t.set && t.kind == GridCellKind::Number && t.negativeRed) {
        double v = 0;
        if (ParseNumber(Value(col, row), v) && v < 0) return QColor(255, 0, 0);
    }
    const QColor f = row % 2 == 1 ? m_oddFore : m_evenFore;
    return f.isValid() ? f : QColor(Qt::black);
}

void SpreadGrid::SetCellBackColor(int col, int row, const QColor& c) {
    if (QTableWidgetItem* it = ItemAt(col, row, true)) it->setData(kBackRole, c);
}

void SpreadGrid::SetCellForeColor(int col, int row, const QColor& c) {
    if (QTableWidgetItem* it = ItemAt(col, row, true)) it->setData(kForeRole, c);
}

void SpreadGrid::SetColHidden(int col, bool hidden) {
    if (col >= 0 && col < columnCount()) setColumnHidden(col, hidden);
}

bool SpreadGrid::ColHidden(int col) const { return isColumnHidden(col); }

void SpreadGrid::SetColWidth(int col, int px) {
    if (col >= 0 && col < columnCount()) setColumnWidth(col, px);
}

int SpreadGrid::ColWidth(int col) const { return columnWidth(col); }

// Row 0 is the header and a negative row means all rows, those added later included. A single row
// keeps its height until the next call for all rows or the next SetMaxRows.
void SpreadGrid::SetRowHeight(int row, int px) {
    if (row == 0) {
        horizontalHeader()->setFixedHeight(px);
    } else if (row < 0) {
        m_rowHeight = px;
        verticalHeader()->setDefaultSectionSize(px);
        ApplyRowHeights();
    } else if (row <= rowCount()) {
        setRowHeight(row - 1, px);
    }
}

int SpreadGrid::RowHeightPx(int row) const {
    if (row == 0) return horizontalHeader()->height();
    if (row < 0) return m_rowHeight;
    return rowHeight(row - 1);
}

void SpreadGrid::ApplyRowHeights() {
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, m_rowHeight);
}

void SpreadGrid::SetFontSize(double points) {
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void SpreadGrid::SetRowHeaderFontSize(double points) {
    auto* d = static_cast<SpreadDelegate*>(itemDelegate());
    // The font is copied as it is now, so a later SetFontSize does not reach the row numbers; the
    // same holds for the header font below.
    d->rowHeaderFont = font();
    d->rowHeaderFont.setPointSizeF(points);
    d->hasRowHeaderFont = true;
}

void SpreadGrid::SetHeaderFontSize(double points) {
    m_header->headerFont = font();
    m_header->headerFont.setPointSizeF(points);
    m_header->hasFont = true;
}

void SpreadGrid::SetVerticalScrollOnly() {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The edit triggers stop the user from opening an editor, and createEditor refuses one outside
// Normal, so both have to agree when a mode is added.
void SpreadGrid::SetMode(GridMode m) {
    m_mode = m;
    switch (m) {
    case GridMode::Normal:
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
        break;
    case GridMode::ReadOnly:
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        break;
    case GridMode::SingleRow:
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        break;
    }
}

void SpreadGrid::SetColumnType(int col, const GridColumnType& t) {
    GridColumnType c = t;
    // The mark tells a column given a type from one never given any, whatever the caller left in
    // the field.
    c.set = true;
    m_types.insert(col, c);
    viewport()->update();
}

void SpreadGrid::SetHeaderOwnerDrawn(int col, bool on) {
    m_ownerDrawnHeader.insert(col, on);
    m_header->viewport()->update();
}

bool SpreadGrid::HeaderOwnerDrawn(int col) const { return m_ownerDrawnHeader.value(col, false); }

void SpreadGrid::SetOddEvenRowColor(const QColor& oddBack, const QColor& oddFore, const QColor& evenBack,
                                    const QColor& evenFore) {
    m_oddBack = oddBack;
    m_oddFore = oddFore;
    m_evenBack = evenBack;
    m_evenFore = evenFore;
    viewport()->update();
}

void SpreadGrid::SetGrayAreaBackColor(const QColor& c) {
    m_grayArea = c;
    ApplyPalette();
}

void SpreadGrid::SetGridColor(const QColor& c) {
    m_gridColor = c;
    viewport()->update();
}

void SpreadGrid::SetSelColors(const QColor& back, const QColor& fore) {
    m_selBack = back;
    m_selFore = fore;
    viewport()->update();
}

void SpreadGrid::SetShadowColors(const QColor& headerBack, const QColor& headerText, const QColor& dark) {
    m_shadowBack = headerBack;
    m_shadowText = headerText;
    m_shadowDark = dark;
    m_header->viewport()->update();
    viewport()->update();
}

void SpreadGrid::ApplyPalette() {
    QPalette pal = viewport()->palette();
    // The palette's base colour fills the part of the view no cell covers; the cells paint their
    // own background over it. An unset colour leaves the palette as it was.
    if (m_grayArea.isValid()) pal.setColor(QPalette::Base, m_grayArea);
    viewport()->setPalette(pal);
    setPalette(pal);
}

// Calls are not counted: one call with true ends any number with false. Every path that turns
// drawing off has to turn it on again, or the grid stays frozen.
void SpreadGrid::SetReDraw(bool on) {
    m_redraw = on;
    setUpdatesEnabled(on);
    if (on) viewport()->update();
}

// Row and Col take the numbers asked for even where no such cell exists and the current cell stays
// put, so they can differ from ActiveRow and ActiveCol.
void SpreadGrid::SetActiveCell(int col, int row) {
    if (row >= 1 && row <= rowCount() && col >= 0 && col < columnCount()) setCurrentCell(row - 1, col);
    Row = row;
    Col = col;
}

int SpreadGrid::ActiveRow() const { return currentRow() >= 0 ? currentRow() + 1 : 0; }
// 0 stands for no current cell as well as for the row number column; ActiveRow, which gives 0 only
// for none, tells them apart.
int SpreadGrid::ActiveCol() const { return currentColumn() >= 0 ? currentColumn() : 0; }

// Moves whole items, so texts, pictures and colours travel with their row, as does its height.
// Column 0 is left where it is, so a number written there stays at its position. With fewer than
// two rows, or a column outside 1 to the last, nothing happens.
void SpreadGrid::SortRows(int col, bool ascending, bool numeric) {
    const int rows = rowCount(), cols = columnCount();
    if (rows < 2 || col < 1 || col >= cols) return;
    struct RowData {
        QString key;
        double num = 0;
        bool isNum = false;
        QVector<QTableWidgetItem*> items;
        int height = 0;
    };
    QVector<RowData> data(rows);
    for (int r = 0; r < rows; ++r) {
        // The key has to be read before the items are taken out below, after which the cell would
        // read as empty.
        data[r].key = Value(col, r + 1);
        data[r].isNum = ParseNumber(data[r].key, data[r].num);
        data[r].height = rowHeight(r);
        data[r].items.resize(cols);
        // From here until they are set again the items belong to no table, so a return in between
        // would leak them and empty the grid.
        for (int c = 1; c < cols; ++c) data[r].items[c] = takeItem(r, c);
    }
    // Equal rows keep their order in both directions, because descending turns the test round
    // rather than reversing the result.
    std::stable_sort(data.begin(), data.end(), [&](const RowData& a, const RowData& b) {
        int cmp;
        // In a numeric sort numbers come before other text: "10", "abc", "9" gives 9, 10, abc
        // ascending and abc, 10, 9 descending, and an empty cell counts as text. Without numeric,
        // "10" comes before "9", and capitals before small letters.
        if (numeric && a.isNum && b.isNum)
            cmp = a.num < b.num ? -1 : (a.num > b.num ? 1 : 0);
        else if (numeric && a.isNum != b.isNum)
            cmp = a.isNum ? -1 : 1;
        else
            cmp = QString::compare(a.key, b.key);
        return ascending ? cmp < 0 : cmp > 0;
    });
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c < cols; ++c)
            if (data[r].items[c]) setItem(r, c, data[r].items[c]);
        setRowHeight(r, data[r].height);
    }
}

void SpreadGrid::CommitEdit() {
    // The open editor has the focus (a click elsewhere that took it would have committed it).
    QWidget* editor = QApplication::focusWidget();
    // If the focus is outside the cells, the editor of the current cell is looked up instead; with
    // none open nothing is done.
    if (!editor || !viewport()->isAncestorOf(editor)) editor = indexWidget(currentIndex());
    if (editor) {
        // The text goes to the cell through setModelData, and this has to come first, since
        // closing the editor gives up what was typed.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// The rectangle is in the viewport's coordinates, not the grid's. It is empty for row 0, which has
// no table row.
QRect SpreadGrid::CellRect(int col, int row) const {
    return visualRect(model()->index(row - 1, col));
}

bool SpreadGrid::ExportToExcel(const QString& path, const QString& sheetName, const QString& logPath) const {
    XlsSheet sheet;
    // The header takes sheet row 0, so grid row r lands on sheet row r and kMaxRow is the last
    // that fits.
    const int rows = qMin(rowCount(), XlsSheet::kMaxRow);
    int out = 0;
    // Hidden columns leave no gap: with column 2 hidden, columns 0, 1 and 3 go to 0, 1 and 2. The
    // loop over the rows has to skip and stop in the same way, or the headings would stand over
    // the wrong data.
    for (int c = 0; c < columnCount() && out <= XlsSheet::kMaxCol; ++c) {
        if (isColumnHidden(c)) continue;
        sheet.AddText(0, out++, Text(c, 0));
    }
    for (int r = 1; r <= rows; ++r) {
        out = 0;
        for (int c = 0; c < columnCount() && out <= XlsSheet::kMaxCol; ++c) {
            if (isColumnHidden(c)) continue;
            const GridCellKind kind = m_types.value(c).kind;
            double d = 0;
            if (c == 0) {
                // What the grid shows there: the row number, or the screen's own text.
                const QString shown = Text(0, r);
                // A whole number goes in as a number, so that the sheet can calculate with it;
                // something like "A-7" goes in as text.
                bool whole = false;
                const qlonglong n = shown.toLongLong(&whole);
                if (whole)
                    sheet.AddNumber(r, out, double(n));
                else
                    sheet.AddText(r, out, shown);
            } else if (kind == GridCellKind::CheckBox) {
                sheet.AddNumber(r, out, Checked(c, r) ? 1 : 0);
            } else if (kind == GridCellKind::Number && ParseNumber(Value(c, r), d)) {
                // The raw value is written, not the rounded one: 1234.567 in a column of two
                // decimals keeps its third. A text that is no number falls through to the branches
                // below.
                sheet.AddNumber(r, out, d);
            } else if (m_types.value(c).oneLine) {
                // The grid shows line breaks as blanks here, but the sheet gets them as breaks,
                // each pair made a single one.
                sheet.AddText(r, out, QString(Value(c, r)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            } else {
                sheet.AddText(r, out, Text(c, r));
            }
            ++out;
        }
    }
    QString error;
    const bool ok = sheet.Save(path, sheetName, &error);
    if (!logPath.isEmpty()) {
        QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  ") +
                       QFileInfo(path).fileName() + QStringLiteral("  ") + QString::number(rows) + QStringLiteral(" rows");
        // Rows past the limit do not make the export fail; within this method the log line is
        // their only notice.
        if (rowCount() > rows)
            line += QStringLiteral(" (%1 rows past row %2 left out)").arg(rowCount() - rows).arg(XlsSheet::kMaxRow);
        line += ok ? QStringLiteral("  OK") : QStringLiteral("  FAILED: ") + error;
        QFile log(logPath);
        // A log that cannot be opened is passed over, so the result speaks for the workbook alone.
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) log.write((line + QStringLiteral("\r\n")).toUtf8());
    }
    return ok;
}
