/*
 * Shows and edits a table of texts whose public rows count from 1, with row 0 the header and
 * column 0 the row numbers. SpreadGrid turns those numbers into the 0-based ones of SpreadModel,
 * which holds the raw texts, column types and cell colours. SpreadHeader and SpreadDelegate paint
 * from the grid, which formats a raw text by its column's type only when it is asked for, so
 * sorting, checking and exporting can work on the stored value. Writes pass through the model,
 * which tells the views unless SetReDraw(false) holds that back for a bulk change.
 */
#include "platform/ui/spread_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/image_list.h"
#include "platform/own_file.h"
#include "platform/text_fit.h"
#include "platform/xls_workbook.h"

namespace {
// Reads a number with its commas dropped and blanks trimmed: "1,234.50" gives 1234.5. Returns
// false for an empty or unreadable text, so v may be used only after true.
bool ParseNumber(QStringView raw, double& v) {
    // Declared outside the block because raw becomes a view of it and is read after the block
    // ends.
    QString without;
    if (raw.contains(QLatin1Char(','))) {
        without = raw.toString();
        without.remove(QLatin1Char(','));
        raw = without;
    }
    raw = raw.trimmed();
    if (raw.isEmpty()) return false;
    bool ok = false;
    v = raw.toDouble(&ok);
    return ok;
}

// Splits off the sign and fraction so that only the integer part is grouped, then joins them
// again: "-1234567.5" with "," gives "-1,234,567.5".
QString WithSeparator(const QString& digits, const QString& sep) {
    // digits: optional "-", integer part, optional fraction
    QString sign, intPart = digits, frac;
    if (intPart.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        intPart.remove(0, 1);
    }
    const int dot = intPart.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        frac = intPart.mid(dot);
        intPart.truncate(dot);
    }
    // Goes from right to left, so an insertion does not shift the places still to come: for
    // "1234567" it inserts at 4, then at 1. Stopping at 0 keeps "123" free of a leading separator.
    for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, sep);
    return sign + intPart + frac;
}

// Turns a stored text into the one shown. An untyped column and the kinds other than Number give
// it back as it is; a one-line column is settled first, whatever its kind.
QString Formatted(const GridColumnType& t, QStringView raw) {
    if (t.set && t.oneLine) {
        QString s = raw.toString();
        // Pairs go first, so that a "\r\n" becomes one blank and not two.
        s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        for (QChar& c : s)
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
        return s;
    }
    if (!t.set || t.kind != GridCellKind::Number) return raw.toString();
    double v = 0;
    // A text that is no number shows as an empty cell, though the model still holds it.
    if (!ParseNumber(raw, v)) return QString();
    // Beyond 2^53 (or not finite) the double is no longer the number sent: shown as sent.
    if (!(std::fabs(v) < 9007199254740992.0)) return raw.toString();
    QString s = QString::number(v, 'f', t.decimals);
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).toDouble() == 0) s.remove(0, 1);
    if (t.showSeparator) s = WithSeparator(s, t.separator);
    return s;
}
}  // namespace

// ---- the cells ------------------------------------------------------------------------------
// Rows and columns 0-based here; column 0 is the row-header column. Each column keeps its texts
// in one character buffer, every cell a span of it (so a tick or a sort of a long column stays
// within that column's memory); a text that fits where the old one was is written over it,
// others are appended, and a buffer is compacted when more than half of it is no longer used.
class SpreadModel : public QAbstractTableModel {
public:
    // What single cells have of their own. An invalid colour or a null picture means not set, and
    // painting falls back to the row's colours or to no picture.
    struct Attributes {
        QColor back, fore;
        QPixmap picture;
    };

    explicit SpreadModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }

    // An editor gets the raw text and a display the formatted one, so editing starts from what is
    // stored, not from the separators and rounding on show.
    QVariant data(const QModelIndex& idx, int role) const override {
        if (!Holds(idx.column(), idx.row())) return {};
        if (role == Qt::EditRole) return Raw(idx.column(), idx.row()).toString();
        if (role == Qt::DisplayRole) return Shown(idx.column(), idx.row());
        return {};
    }

    bool setData(const QModelIndex& idx, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !Holds(idx.column(), idx.row())) return false;
        Write(idx.column(), idx.row(), value.toString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& idx) const override {
        // Each valid cell is marked editable; whether an editor opens is decided by the grid's
        // edit triggers and by SpreadDelegate::createEditor.
        return idx.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (o == Qt::Vertical) return section + 1;
        return section >= 0 && section < m_cols ? m_headers.at(section) : QVariant();
    }

    // The bounds test for Raw, Shown, Write and FittedStep, which index without one of their own;
    // callers go through this first.
    bool Holds(int col, int row) const { return col >= 0 && col < m_cols && row >= 0 && row < m_rows; }

    // The result points into the column's buffer and holds only until the next write to that
    // column, which may move or overwrite the characters.
    QStringView Raw(int col, int row) const {
        const Column& c = m_columns[col];
        const Span& s = c.cells[row];
        return QStringView(c.chars).mid(s.at, s.len);
    }

    // What the cell shows: numbers formatted, the row number in an empty column-0 cell.
    QString Shown(int col, int row) const {
        const QStringView raw = Raw(col, row);
        if (col == 0) return raw.isEmpty() ? QString::number(row + 1) : raw.toString();
        return Formatted(Type(col), raw);
    }

    // One cell; the views are told unless redraw is off (they repaint when it is back on).
    void Write(int col, int row, QStringView text) {
        // Put also forgets the cell's fitted size, so a new text is measured afresh.
        m_columns[col].Put(row, text);
        if (m_notify) emit dataChanged(index(row, col), index(row, col));
    }

    // A block of rows and columns written without telling the views cell by cell.
    template <class Fill>
    void WriteBlock(int firstRow, int lastRow, int firstCol, int lastCol, Fill fill) {
        // fill receives a function that stores one cell. It must keep to existing rows and
        // columns, since Put does not check; the corners given here only say what to announce,
        // once for the whole block, and an empty block announces nothing.
        fill([this](int col, int row, QStringView text) { m_columns[col].Put(row, text); });
        if (m_notify && firstRow <= lastRow && firstCol <= lastCol)
            emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
    }

    void SetNotify(bool on) {
        m_notify = on;
        // Changes made while off were not announced one by one, so the whole table is announced
        // once. Without rows there is no cell to name.
        if (on && m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
    }

    QString Header(int col) const { return col >= 0 && col < m_cols ? m_headers.at(col) : QString(); }
    void SetHeader(int col, const QString& text) {
        m_headers[col] = text;
        emit headerDataChanged(Qt::Horizontal, col, col);
    }

    // The reference points into the hash, so it must not be kept across a SetType; a column
    // without a type shares one default whose set is left as GridColumnType makes it.
    const GridColumnType& Type(int col) const {
        static const GridColumnType plain;
        const auto it = m_types.constFind(col);
        return it == m_types.constEnd() ? plain : *it;
    }
    void SetType(int col, const GridColumnType& t) {
        // Stored even for a column that does not exist yet, and not removed when columns go, so a
        // type may be set before SetCols adds its column.
        m_types.insert(col, t);
        // The kind decides how the text is formatted, so sizes fitted to the former text no longer
        // hold.
        if (col >= 0 && col < m_cols) m_columns[col].fitted.clear();
    }

    // The size a cell's text was fitted to, told once for the column's room and font and kept
    // until the cell's text, the column's kind, its room or the font changes: 0 not told yet,
    // else 1 + the step of FontSizes.
    quint16& FittedStep(int col, int row, int room, const QFont& font) {
        Column& c = m_columns[col];
        // Clearing fitted elsewhere is enough to get here, as its size then differs from cells.
        // The whole column starts over at 0, and the caller writes its answer through the returned
        // reference.
        if (c.fitted.size() != c.cells.size() || c.fitRoom != room || c.fitFont != font) {
            c.fitted.assign(c.cells.size(), 0);
            c.fitRoom = room;
            c.fitFont = font;
        }
        return c.fitted[row];
    }
    const FontSizes& SizesOf(const QFont& font) {
        // Step 0 is the font the sizes were made from, so comparing with it tells whether they
        // still serve. A new font replaces them and ends references returned earlier.
        if (!m_sizes || m_sizes->At(0) != font) m_sizes.emplace(font, true);
        return *m_sizes;
    }

    const Attributes* AttributesOf(int col, int row) const {
        // Looks up without inserting, so painting plain cells does not fill the hash;
        // AttributesFor does insert.
        const auto it = m_attributes.constFind(Key(col, row));
        return it == m_attributes.constEnd() ? nullptr : &*it;
    }
    Attributes& AttributesFor(int col, int row) { return m_attributes[Key(col, row)]; }
    void Changed(int col, int row) {
        if (m_notify) emit dataChanged(index(row, col), index(row, col));
    }

    // Qt needs the rows announced before and confirmed after the change, with inclusive bounds:
    // going from 5 rows to 3 removes 2 rows, numbered 3 to 4. An equal count does nothing, and
    // these signals are sent even while redraw is off.
    void SetRows(int n) {
        if (n < m_rows) {
            beginRemoveRows({}, n, m_rows - 1);
            Resize(n, m_cols);
            endRemoveRows();
        } else if (n > m_rows) {
            beginInsertRows({}, m_rows, n - 1);
            Resize(n, m_cols);
            endInsertRows();
        }
    }

    // Works as SetRows does, but n includes column 0, which SetMaxCols adds to the caller's count.
    void SetCols(int n) {
        if (n < m_cols) {
            beginRemoveColumns({}, n, m_cols - 1);
            Resize(m_rows, n);
            endRemoveColumns();
        } else if (n > m_cols) {
            beginInsertColumns({}, m_cols, n - 1);
            Resize(m_rows, n);
            endInsertColumns();
        }
    }

    // The data rows in a stable order of column col; column 0 stays where it is. Returns the
    // new order (order[i] = the row that is now row i).
    std::vector<int> SortRows(int col, bool ascending, bool numeric) {
        // The keys themselves are sorted, next to each other in memory.
        struct SortKey {
            // A view into the column's buffer, which stays valid because sorting moves spans and
            // writes no characters.
            QStringView text;
            double num = 0;
            int row = 0;
            bool isNum = false;
        };
        std::vector<SortKey> keys(m_rows);
        for (int r = 0; r < m_rows; ++r) {
            keys[r].text = Raw(col, r);
            keys[r].row = r;
            if (numeric) keys[r].isNum = ParseNumber(keys[r].text, keys[r].num);
        }
        // In a numeric sort, numbers compare by value and come before texts when ascending, after
        // them when descending. Testing > for descending, rather than reversing the result, leaves
        // equal rows in their former order both ways.
        std::stable_sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
            int cmp;
            if (numeric && a.isNum && b.isNum)
                cmp = a.num < b.num ? -1 : (a.num > b.num ? 1 : 0);
            else if (numeric && a.isNum != b.isNum)
                cmp = a.isNum ? -1 : 1;
            else
                cmp = a.text.compare(b.text);
            return ascending ? cmp < 0 : cmp > 0;
        });
        std::vector<int> order(m_rows);
        for (int r = 0; r < m_rows; ++r) order[r] = keys[r].row;
        // The inverse of order, needed to move things kept by old row: with order {2, 0, 1}, old
        // row 2 is now 0, so now is {1, 2, 0}.
        std::vector<int> now(m_rows);
        for (int r = 0; r < m_rows; ++r) now[order[r]] = r;
        std::vector<Span> cells(m_rows);
        // Only the spans change places and the characters stay put. Starting at 1 leaves the
        // row-header texts where they are.
        for (int c = 1; c < m_cols; ++c) {
            std::vector<Span>& column = m_columns[c].cells;
            for (int r = 0; r < m_rows; ++r) cells[r] = column[order[r]];
            // The swap hands back the old vector, of the same length, as scratch space for the
            // next column.
            column.swap(cells);
            // Fitted sizes are kept by row and would now belong to other texts.
            m_columns[c].fitted.clear();
        }
        // Built as a second hash, since moving entries within the first could overwrite ones not
        // moved yet. A cell's colours and picture follow its row, except in column 0.
        QHash<quint64, Attributes> moved;
        for (auto it = m_attributes.cbegin(); it != m_attributes.cend(); ++it) {
            const int c = int(it.key() & 0xFFFFFFFF), r = int(it.key() >> 32);
            moved.insert(Key(c, c == 0 ? r : now[r]), it.value());
        }
        m_attributes.swap(moved);
        if (m_notify) emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
        return order;
    }

private:
    // Where a cell's text starts in its column's chars and how long it is; the default is an empty
    // text.
    struct Span {
        quint32 at = 0;
        quint32 len = 0;
    };
    // One column's storage: spans by row into a shared buffer, plus the fitted sizes that hold for
    // one room and font at a time.
    struct Column {
        std::vector<Span> cells;
        QString chars;
        qsizetype unused = 0;  // characters of chars that no cell uses any more
        // fitted sizes by row (FittedStep), for the room and font they were told for
        std::vector<quint16> fitted;
        int fitRoom = -1;
        QFont fitFont;

        void Put(int row, QStringView text) {
            Span& s = cells[row];
            const quint32 n = quint32(text.size());
            // fitted may be empty or not built yet; only an entry that exists needs resetting.
            if (size_t(row) < fitted.size()) fitted[size_t(row)] = 0;
            // Reuses the old place: "123" written over "12345" leaves 2 characters unused. An
            // empty text always ends here, as its length never exceeds the old one.
            if (n <= s.len) {
                if (n > 0) std::copy_n(text.data(), n, chars.data() + s.at);
                unused += s.len - n;
                s.len = n;
                return;
            }
            unused += s.len;
            // Compaction waits for both limits, so small buffers are not copied again and again:
            // one of 10,000 characters needs 5,001 unused, one of 6,000 needs 4,097.
            if (unused > 4096 && unused > chars.size() / 2) Compact();
            s.at = quint32(chars.size());
            s.len = n;
            chars.append(text);
        }

        // Copies the texts in row order into a new buffer and points each span at its new place.
        // Views from Raw are no longer valid afterwards.
        void Compact() {
            QString kept;
            kept.reserve(chars.size() - unused);
            for (Span& s : cells) {
                const quint32 at = quint32(kept.size());
                kept.append(QStringView(chars).mid(s.at, s.len));
                // Changed only after the text has been copied, because the copy still reads from
                // the old place.
                s.at = at;
            }
            chars.swap(kept);
            unused = 0;
        }

        void Resize(int rows) {
            // With no rows left the column starts anew, which releases its buffer instead of
            // counting it as unused.
            if (rows == 0) {
                *this = Column();
                return;
            }
            // Counted before the resize, which discards the only record of how long the removed
            // texts were.
            for (size_t r = size_t(rows); r < cells.size(); ++r) unused += cells[r].len;
            cells.resize(size_t(rows));
            fitted.clear();
        }
    };

    // The row sits in the upper 32 bits and the column in the lower: column 2, row 5 gives
    // 0x0000000500000002. SortRows and Resize take it apart the same way.
    static quint64 Key(int col, int row) { return quint64(quint32(row)) << 32 | quint32(col); }

    // Brings columns, headers and cells to the new size together, so that anything Holds accepts
    // can be indexed. Call it between the matching begin and end signals, as SetRows and SetCols
    // do.
    void Resize(int rows, int cols) {
        m_columns.resize(size_t(cols));
        m_headers.resize(cols);
        for (Column& c : m_columns) c.Resize(rows);
        // Colours and pictures outside the new size are removed, or rows added later would appear
        // with those of the rows that were there before.
        if (rows < m_rows || cols < m_cols)
            m_attributes.removeIf([&](QHash<quint64, Attributes>::iterator it) {
                return int(it.key() >> 32) >= rows || int(it.key() & 0xFFFFFFFF) >= cols;
            });
        m_rows = rows;
        m_cols = cols;
    }

    int m_rows = 0, m_cols = 0;
    std::vector<Column> m_columns;
    QStringList m_headers;
    QHash<int, GridColumnType> m_types;
    QHash<quint64, Attributes> m_attributes;
    bool m_notify = true;
    std::optional<FontSizes> m_sizes;  // of the font the cells were last fitted with
};

// ---- header row (row 0) ---------------------------------------------------------------------
class SpreadHeader : public QHeaderView {
public:
    SpreadHeader(SpreadGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
        setSectionsClickable(true);
        setHighlightSections(false);
        // Widths change only through code; the user cannot drag them.
        setSectionResizeMode(QHeaderView::Fixed);
        // Lets a column be set narrower than the style's usual minimum.
        setMinimumSectionSize(0);
    }
    QFont headerFont;
    // Until this is set, captions are drawn in the font the painter comes with.
    bool hasFont = false;

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        p->save();
        p->setClipRect(rect);
        if (hasFont) p->setFont(headerFont);
        // Takes both the column's flag and a handler; with either one absent the standard header
        // is drawn. The handler gets row 0, and the clip and the restore keep its painting and pen
        // from reaching other sections.
        if (m_grid->HeaderOwnerDrawn(logicalIndex) && m_grid->OwnerDraw) {
            m_grid->OwnerDraw(*p, rect, logicalIndex, 0);
        } else {
            const QColor back = m_grid->m_shadowBack.isValid() ? m_grid->m_shadowBack : QColor(240, 240, 240);
            p->fillRect(rect, back);
            p->setPen(m_grid->m_gridColor.isValid() ? m_grid->m_gridColor : QColor(200, 200, 200));
            // Only the right and bottom edges are drawn, as the neighbours to the left and above
            // supply the other two.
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
namespace {
// The part of a cell its text is drawn in.
QRect TextRect(const QRect& cell) { return cell.adjusted(3, 1, -3, -1); }
// An untyped column wraps; a typed one wraps only if it asks to and is not one-line.
int WrapFlag(const GridColumnType& t) { return !t.set || (t.wordWrap && !t.oneLine) ? int(Qt::TextWordWrap) : 0; }
}  // namespace

class SpreadDelegate : public QStyledItemDelegate {
public:
    SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QFont rowHeaderFont;
    bool hasRowHeaderFont = false;

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        // Qt's rows start at 0, while the grid's methods used below count from 1.
        const int col = idx.column(), row = idx.row() + 1;
        const QRect r = opt.rect;
        p->save();
        // Read-only mode never shows a selection, even where the view reports one.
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
            const SpreadModel::Attributes* own = m_grid->m_model->AttributesOf(col, row - 1);
            if (own && own->back.isValid()) back = own->back;
            fore = m_grid->CellForeColor(col, row);
            // Applied last, so a selection covers the cell's own back colour. Without a selection
            // text colour, the cell's fore colour shows through, a negative number's red included.
            if (selected) {
                back = m_grid->m_selBack.isValid() ? m_grid->m_selBack : QColor(204, 228, 247);
                if (m_grid->m_selFore.isValid()) fore = m_grid->m_selFore;
            }
        }
        p->fillRect(r, back);
        const GridColumnType& t = m_grid->m_model->Type(col);
        if (col == 0) {
            if (hasRowHeaderFont) p->setFont(rowHeaderFont);
            p->setPen(fore);
            p->drawText(r, Qt::AlignCenter, m_grid->Text(0, row));
        } else if (t.set && t.kind == GridCellKind::CheckBox) {
            const bool on = m_grid->Checked(col, row);
            const bool grey = !m_grid->isEnabled();
            // Picks one of four pictures: 0 off, 1 on, 2 off and disabled, 3 on and disabled.
            const int slot = (on ? 1 : 0) + (grey ? 2 : 0);
            const int pic = t.checkPictures[slot];
            // A number of 0 or one absent from the list leaves the pixmap null, and a 13 by 13 box
            // is drawn by hand instead.
            QPixmap pm = pic > 0 && imgGlobal().Has(pic) ? imgGlobal().ListImage(pic) : QPixmap();
            const QSize s = pm.isNull() ? QSize(13, 13) : pm.size();
            // Centred across if asked, else 3 pixels from the left, and always centred in height:
            // a 13-pixel box in a 21-pixel cell starts at 4.
            const QRect box(r.x() + (t.checkCentre ? (r.width() - s.width()) / 2 : 3), r.y() + (r.height() - s.height()) / 2,
                            s.width(), s.height());
            if (!pm.isNull()) {
                p->drawPixmap(box.topLeft(), pm);
            } else {
                p->setPen(QColor(90, 90, 90));
                p->setBrush(Qt::white);
                // A one-pixel pen draws one pixel past the rectangle's width and height, so the
                // rectangle is made one smaller.
                p->drawRect(box.adjusted(0, 0, -1, -1));
                if (on) {
                    p->setPen(QPen(Qt::black, 2));
                    p->drawLine(box.left() + 3, box.center().y(), box.center().x(), box.bottom() - 3);
                    p->drawLine(box.center().x(), box.bottom() - 3, box.right() - 2, box.top() + 3);
                }
            }
        } else if (t.set && t.kind == GridCellKind::Picture) {
            const SpreadModel::Attributes* own = m_grid->m_model->AttributesOf(col, row - 1);
            const QPixmap pm = own ? own->picture : QPixmap();
            if (!pm.isNull()) {
                QSize s = pm.size();
                // Keeping the scale, a 100 by 50 picture in a 40 by 40 cell becomes 40 by 20;
                // otherwise it takes the cell's full size.
                if (t.pictStretch) s = t.pictMaintainScale ? pm.size().scaled(r.size(), Qt::KeepAspectRatio) : r.size();
                QRect target(r.topLeft(), s);
                if (t.pictCentre) target.moveCenter(r.center());
                p->setRenderHint(QPainter::SmoothPixmapTransform);
                p->drawPixmap(target, pm);
            }
        } else {
            const QString text = m_grid->Text(col, row);
            const QRect textRect = TextRect(r);
            // The room measured is the width of the rectangle drawn in below, so a size told to
            // fit does fit there.
            p->setFont(m_grid->FittedCellFont(opt.font, col, row, text, textRect.width()));
            p->setPen(fore);
            Qt::Alignment a = t.set ? t.hAlign : Qt::AlignLeft;
            // Centred in height is the default; only a typed column that turns vCentre off starts
            // at the top.
            a |= (t.set && !t.vCentre) ? Qt::AlignTop : Qt::AlignVCenter;
            p->drawText(textRect, int(a) | WrapFlag(t), text);
        }
        // grid lines
        p->setPen(m_grid->m_gridColor.isValid() ? m_grid->m_gridColor : QColor(208, 208, 208));
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        const GridColumnType& t = m_grid->m_model->Type(idx.column());
        // Returning null means no editor opens, which also stops an EditCell call made by code in
        // the other modes.
        if (m_grid->Mode() != GridMode::Normal || idx.column() == 0) return nullptr;
        if (t.set && t.kind == GridCellKind::Combo) {
            auto* c = new QComboBox(parent);
            c->addItems(t.comboItems);
            return c;
        }
        // Check boxes change by a click and pictures by code, so neither gets an editor; an
        // untyped column is edited as plain text.
        if (t.set && t.kind != GridCellKind::Edit && t.kind != GridCellKind::Number) return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, opt, idx);
        // A whole-number cell takes digits and a sign only (digits only where no sign is allowed).
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && t.set && t.kind == GridCellKind::Number && t.decimals == 0)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(t.signAllowed ? QStringLiteral("[-+]?[0-9,]*")
                                                                                                : QStringLiteral("[0-9,]*")),
                                                               line));
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& idx) const override {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            // Stores the item's text, not its place in the list, so the cell reads the same if the
            // items later change order.
            model->setData(idx, c->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, idx);
    }

private:
    SpreadGrid* m_grid;
};

// ---- the grid ------------------------------------------------------------------------------
SpreadGrid::SpreadGrid(QWidget* parent) : QTableView(parent), m_model(new SpreadModel(this)) {
    m_header = new SpreadHeader(this);
    setHorizontalHeader(m_header);
    setModel(m_model);
    verticalHeader()->hide();
    // Lets rows be set lower than the style's minimum height.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    horizontalHeader()->setFixedHeight(20);
    setItemDelegate(new SpreadDelegate(this));
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setWordWrap(true);
    // Column 0 exists from the start, so MaxCols() is 0 and not -1 in a new grid.
    m_model->SetCols(1);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetMode(GridMode::Normal);
    QObject::connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& idx) {
        const int c = idx.column(), r = idx.row() + 1;
        const GridColumnType& t = m_model->Type(c);
        if (t.set && t.kind == GridCellKind::CheckBox && m_mode == GridMode::Normal) {
            // Flipped before either handler runs, so ButtonClicked and then Click both see the new
            // state.
            SetChecked(c, r, !Checked(c, r));
            if (ButtonClicked) ButtonClicked(c, r);
        }
        if (Click) Click(c, r);
    });
    QObject::connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& idx) {
        if (DblClick) DblClick(idx.column(), idx.row() + 1);
    });
    // Header clicks use the same handlers as the cells, told apart by row 0.
    QObject::connect(m_header, &QHeaderView::sectionClicked, this, [this](int c) {
        if (Click) Click(c, 0);
    });
    QObject::connect(m_header, &QHeaderView::sectionDoubleClicked, this, [this](int c) {
        if (DblClick) DblClick(c, 0);
    });
}

int SpreadGrid::MaxRows() const { return m_model->rowCount(); }
int SpreadGrid::MaxCols() const { return m_model->columnCount() - 1; }

void SpreadGrid::SetMaxRows(int n) {
    m_model->SetRows(qMax(0, n));
    // Rows given heights of their own go back to the grid's height, as every row does here.
    if (m_rowHeightsVary) {
        verticalHeader()->setDefaultSectionSize(m_rowHeight);
        m_rowHeightsVary = false;
    }
}

void SpreadGrid::SetMaxCols(int n) { m_model->SetCols(qMax(0, n) + 1); }

// Row 0, the header, has no cell in the model and gives an invalid index.
QModelIndex SpreadGrid::CellIndex(int col, int row) const { return m_model->index(row - 1, col); }

GridColumnType SpreadGrid::ColumnType(int col) const { return m_model->Type(col); }

// The text as shown: a caption for row 0, the row number or its replacement for column 0,
// otherwise the formatted value. A place outside the grid gives an empty text.
QString SpreadGrid::Text(int col, int row) const {
    if (row == 0) return m_model->Header(col);
    if (col == 0) return m_model->Holds(0, row - 1) ? m_model->Shown(0, row - 1) : QString();
    return Formatted(m_model->Type(col), m_model->Holds(col, row - 1) ? m_model->Raw(col, row - 1) : QStringView());
}

// The text as stored: "1234.5" in a column of two decimals with a comma separator reads "1,234.50"
// from Text but "1234.5" from here.
QString SpreadGrid::Value(int col, int row) const {
    if (row == 0) return Text(col, 0);
    return m_model->Holds(col, row - 1) ? m_model->Raw(col, row - 1).toString() : QString();
}

void SpreadGrid::SetText(int col, int row, const QString& text) {
    if (row == 0) {
        if (col < 0 || col > MaxCols()) return;
        m_model->SetHeader(col, text);
        // Asked for here as well, since the caption is painted from the model by the header's own
        // viewport.
        m_header->viewport()->update();
        return;
    }
    if (m_model->Holds(col, row - 1)) m_model->Write(col, row - 1, text);
}

void SpreadGrid::SetColumnText(int col, const QString& text) {
    // Column 0 is refused, so the row numbers cannot be overwritten in one go.
    if (col < 1 || col > MaxCols()) return;
    const int rows = MaxRows();
    m_model->WriteBlock(0, rows - 1, col, col, [&](auto put) {
        for (int r = 0; r < rows; ++r) put(col, r, text);
    });
}

namespace {
// Rows firstRow.. (1-based) of the model, cols[k] of each from textOf(i, k, out) where it gives one.
template <class TextOf>
void WriteRowTexts(SpreadModel& model, int firstRow, int count, const QList<int>& cols, TextOf textOf) {
    // Rows outside the grid are skipped, not shifted: with firstRow 0 and count 3, rows 1 and 2
    // are written from entries 1 and 2, and entry 0 is passed over.
    const int first = qMax(1, firstRow), last = qMin(model.rowCount(), firstRow + count - 1);
    const int maxCol = model.columnCount() - 1;
    // Announces all columns, because cols may be scattered and in any order.
    model.WriteBlock(first - 1, last - 1, 0, maxCol, [&](auto put) {
        QStringView t;
        for (int r = first; r <= last; ++r)
            for (int k = 0; k < cols.size(); ++k)
                if (cols[k] >= 0 && cols[k] <= maxCol && textOf(r - firstRow, k, t)) put(cols[k], r - 1, t);
    });
}
}  // namespace

void SpreadGrid::SetRowTexts(int firstRow, const QList<int>& cols, const QVector<QStringList>& rows) {
    WriteRowTexts(*m_model, firstRow, int(rows.size()), cols, [&](int i, int k, QStringView& out) {
        // A list shorter than cols leaves the remaining cells of its row as they were.
        if (k >= rows[i].size()) return false;
        out = rows[i][k];
        return true;
    });
}

void SpreadGrid::SetRowTexts(int firstRow, int count, const QList<int>& cols, const std::function<QStringView(int i, int k)>& text) {
    WriteRowTexts(*m_model, firstRow, count, cols, [&](int i, int k, QStringView& out) {
        // Writes each listed cell, so an empty view clears it. The view has to stay valid only
        // until put has copied it, before text is called again.
        out = text(i, k);
        return true;
    });
}

bool SpreadGrid::Checked(int col, int row) const {
    if (row == 0 || !m_model->Holds(col, row - 1)) return false;
    // Only "1" and "true" in any case count as checked, blanks around them aside; an empty cell is
    // unchecked.
    const QStringView v = m_model->Raw(col, row - 1).trimmed();
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void SpreadGrid::SetChecked(int col, int row, bool on) { SetText(col, row, on ? QStringLiteral("1") : QStringLiteral("0")); }

// The first that applies wins: the cell's own colour, red for a negative number where the column
// asks for it, the odd or even row's colour, black.
QColor SpreadGrid::CellForeColor(int col, int row) const {
    if (const SpreadModel::Attributes* own = m_model->AttributesOf(col, row - 1); own && own->fore.isValid()) return own->fore;
    const GridColumnType& t = m_model->Type(col);
    if (t.set && t.kind == GridCellKind::Number && t.negativeRed && m_model->Holds(col, row - 1)) {
        double v = 0;
        if (ParseNumber(m_model->Raw(col, row - 1), v) && v < 0) return QColor(255, 0, 0);
    }
    const QColor f = row % 2 == 1 ? m_oddFore : m_evenFore;
    return f.isValid() ? f : QColor(Qt::black);
}

void SpreadGrid::SetCellBackColor(int col, int row, const QColor& c) {
    if (!m_model->Holds(col, row - 1)) return;
    // Kept with the cell, so it moves with its row in a sort. Setting an invalid colour gives the
    // cell back the row's colour.
    m_model->AttributesFor(col, row - 1).back = c;
    m_model->Changed(col, row - 1);
}

void SpreadGrid::SetCellForeColor(int col, int row, const QColor& c) {
    if (!m_model->Holds(col, row - 1)) return;
    m_model->AttributesFor(col, row - 1).fore = c;
    m_model->Changed(col, row - 1);
}

void SpreadGrid::SetColHidden(int col, bool hidden) {
    if (col >= 0 && col <= MaxCols()) setColumnHidden(col, hidden);
}

bool SpreadGrid::ColHidden(int col) const { return isColumnHidden(col); }

void SpreadGrid::SetColWidth(int col, int px) {
    if (col >= 0 && col <= MaxCols()) setColumnWidth(col, px);
}

int SpreadGrid::ColWidth(int col) const { return columnWidth(col); }

void SpreadGrid::SetRowHeight(int row, int px) {
    if (row == 0) {
        horizontalHeader()->setFixedHeight(px);
    } else if (row < 0) {
        // Every row, those added later too (they take the default).
        m_rowHeight = px;
        // This also resizes the rows that exist, so heights set for single rows are gone and the
        // flag can be cleared.
        verticalHeader()->setDefaultSectionSize(px);
        m_rowHeightsVary = false;
    } else if (row <= MaxRows()) {
        setRowHeight(row - 1, px);
        // Tells SortRows to carry the heights along and SetMaxRows to undo them.
        m_rowHeightsVary = true;
    }
}

int SpreadGrid::RowHeightPx(int row) const {
    if (row == 0) return horizontalHeader()->height();
    if (row < 0) return m_rowHeight;
    return rowHeight(row - 1);
}

void SpreadGrid::SetFontSize(double points) {
    QFont f = font();
    f.setPointSizeF(points);
    // Cells fitted to the old font are measured again when next painted, because FittedStep
    // compares fonts.
    setFont(f);
}

void SpreadGrid::SetRowHeaderFontSize(double points) {
    auto* d = static_cast<SpreadDelegate*>(itemDelegate());
    // A copy of the grid's font as it is now; a later SetFontSize does not reach it. The cast
    // relies on the constructor having installed a SpreadDelegate.
    d->rowHeaderFont = font();
    d->rowHeaderFont.setPointSizeF(points);
    d->hasRowHeaderFont = true;
}

void SpreadGrid::SetHeaderFontSize(double points) {
    // Also a copy, so other properties of the grid's font, such as its family, have to be set
    // before this call.
    m_header->headerFont = font();
    m_header->headerFont.setPointSizeF(points);
    m_header->hasFont = true;
}

void SpreadGrid::SetVerticalScrollOnly() {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void SpreadGrid::SetMode(GridMode m) {
    m_mode = m;
    switch (m) {
    case GridMode::Normal:
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        break;
    case GridMode::ReadOnly:
        // The selection behaviour is left as it was, since nothing can be selected here; the two
        // other modes each set it themselves.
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
    // Marks the column as typed whatever the caller passed; without it, painting would ignore the
    // alignment, kind and wrapping given.
    c.set = true;
    m_model->SetType(col, c);
    viewport()->update();
}

void SpreadGrid::SetHeaderOwnerDrawn(int col, bool on) {
    m_ownerDrawnHeader.insert(col, on);
    m_header->viewport()->update();
}

bool SpreadGrid::HeaderOwnerDrawn(int col) const { return m_ownerDrawnHeader.value(col, false); }

void SpreadGrid::SetOddEvenRowColor(const QColor& oddBack, const QColor& oddFore, const QColor& evenBack, const QColor& evenFore) {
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
    // The view fills the area beyond the cells with Base; the cells paint their own back over it.
    if (m_grayArea.isValid()) pal.setColor(QPalette::Base, m_grayArea);
    viewport()->setPalette(pal);
    setPalette(pal);
}

// Wrap bulk writes in false and true: while off, cell changes are stored without a signal each.
// Turning it on enables updates first, so the single announcement from SetNotify can lead to a
// repaint.
void SpreadGrid::SetReDraw(bool on) {
    m_redraw = on;
    setUpdatesEnabled(on);
    m_model->SetNotify(on);
    if (on) viewport()->update();
}

void SpreadGrid::SetActiveCell(int col, int row) {
    if (m_model->Holds(col, row - 1)) setCurrentIndex(CellIndex(col, row));
    // Set even where there is no such cell, as for row 0; Qt's current index then stays where it
    // was.
    Row = row;
    Col = col;
}

// 0 means no cell is current, as data rows start at 1.
int SpreadGrid::ActiveRow() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 0; }
int SpreadGrid::ActiveCol() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

void SpreadGrid::SortRows(int col, bool ascending, bool numeric) {
    const int rows = MaxRows();
    // Also keeps the model's sort from running on an empty table, where it would announce cells
    // that do not exist.
    if (rows < 2 || col < 1 || col > MaxCols()) return;
    std::vector<int> heights;
    // Read before the sort and only when rows differ. Otherwise the list stays empty and the loop
    // at the end does nothing.
    if (m_rowHeightsVary)
        for (int r = 0; r < rows; ++r) heights.push_back(rowHeight(r));
    const std::vector<int> order = m_model->SortRows(col, ascending, numeric);
    // Heights belong to the view and not the model, so they are moved here: with order {2, 0, 1},
    // row 0 takes the height old row 2 had.
    for (size_t r = 0; r < heights.size(); ++r) setRowHeight(int(r), heights[order[r]]);
}

void SpreadGrid::EditCell(int col, int row) {
    if (m_model->Holds(col, row - 1)) edit(CellIndex(col, row));
}

void SpreadGrid::CommitEdit() {
    // The open editor has the focus (a click elsewhere that took it would have committed it).
    QWidget* editor = QApplication::focusWidget();
    // If the focus is not inside the cells, the widget set on the current cell is tried; with
    // neither, there is nothing to commit.
    if (!editor || !viewport()->isAncestorOf(editor)) editor = indexWidget(currentIndex());
    if (editor) {
        // Must come before closing, which lets go of the editor and what was typed in it.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// In the viewport's coordinates; empty for a cell that does not exist.
QRect SpreadGrid::CellRect(int col, int row) const { return visualRect(CellIndex(col, row)); }

QRect SpreadGrid::CellTextRect(int col, int row) const { return TextRect(CellRect(col, row)); }

// Asks for the same room and text as painting does, so the answer matches the font the cell is
// drawn in.
QFont SpreadGrid::CellFont(int col, int row) const {
    return FittedCellFont(font(), col, row, Text(col, row), CellTextRect(col, row).width());
}

void SpreadGrid::SetFitFigures(bool on) {
    m_fitFigures = on;
    viewport()->update();
}

QFont SpreadGrid::FittedCellFont(const QFont& font, int col, int row, const QString& text, int room) const {
    // Without fitting, for column 0 and for cells outside the grid, the font goes back unchanged
    // and nothing is remembered.
    if (!m_fitFigures || col < 1 || !m_model->Holds(col, row - 1)) return font;
    // A reference to the stored entry: the answer written below is found at the next paint, which
    // then measures nothing.
    quint16& told = m_model->FittedStep(col, row - 1, room, font);
    if (told == 0) {
        // A figure on one line (a phone broken at its blank can lose a line to the cell's
        // height), only where a smaller size shows it whole; free text wraps and is cut at the
        // grid's size as the grid lays it out.
        const int step = IsFigureText(text) ? m_model->SizesOf(font).Fit(text, room) : 0;
        // Stored one higher so that 0 can mean not told: step 3 is kept as 4. A -1, where no size
        // fits, becomes step 0 and so the grid's own font; the upper bound keeps the sum within 16
        // bits.
        told = quint16(1 + qBound(0, step, 0xFFFE));
    }
    return told > 1 ? m_model->SizesOf(font).At(told - 1) : font;
}

bool SpreadGrid::ExportToExcel(const QString& path, const QString& sheetName, const QString& logPath, int* leftOut) const {
    XlsSheet sheet;
    // Rows past the sheet's limit are not written; their number goes to leftOut and into the log
    // line.
    const int rows = qMin(MaxRows(), XlsSheet::kMaxRow);
    if (leftOut) *leftOut = MaxRows() - rows;
    sheet.Reserve(qsizetype(rows + 1) * (MaxCols() + 1));
    // Counts sheet columns apart from grid columns, so a hidden column leaves no gap. Header and
    // rows skip by the same test and therefore stay in line.
    int out = 0;
    for (int c = 0; c <= MaxCols() && out <= XlsSheet::kMaxCol; ++c) {
        if (isColumnHidden(c)) continue;
        sheet.AddText(0, out++, Text(c, 0));
    }
    for (int r = 1; r <= rows; ++r) {
        out = 0;
        for (int c = 0; c <= MaxCols() && out <= XlsSheet::kMaxCol; ++c) {
            if (isColumnHidden(c)) continue;
            const GridCellKind kind = m_model->Type(c).kind;
            double d = 0;
            if (c == 0) {
                // What the grid shows there: the row number, or the screen's own text.
                const QString shown = Text(0, r);
                bool whole = false;
                // A whole number is written as a number and any other text as text, so row numbers
                // can be sorted and summed in the sheet.
                const qlonglong n = shown.toLongLong(&whole);
                if (whole)
                    sheet.AddNumber(r, out, double(n));
                else
                    sheet.AddText(r, out, shown);
            } else if (kind == GridCellKind::CheckBox) {
                // Any state but checked becomes 0, an empty cell included.
                sheet.AddNumber(r, out, Checked(c, r) ? 1 : 0);
            } else if (kind == GridCellKind::Number && ParseNumber(m_model->Raw(c, r - 1), d)) {
                // Written from the raw text, so the sheet gets the full value: 1234.567 shown
                // without decimals is still exported as 1234.567.
                sheet.AddNumber(r, out, d);
            } else if (m_model->Type(c).oneLine) {
                // Uses the stored text because the shown one has its line breaks turned into
                // blanks; the sheet gets them back as "\n".
                sheet.AddText(r, out, Value(c, r).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            } else {
                // A Number cell that could not be parsed also ends here, and its shown text is
                // empty.
                sheet.AddText(r, out, Text(c, r));
            }
            ++out;
        }
    }
    QString error;
    const bool ok = sheet.Save(path, sheetName, &error);
    // Logged on success and failure alike; the result returned is that of saving the sheet,
    // whatever becomes of the log line.
    if (!logPath.isEmpty()) {
        QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  ") +
                       QFileInfo(path).fileName() + QStringLiteral("  ") + QString::number(rows) + QStringLiteral(" rows");
        if (MaxRows() > rows)
            line += QStringLiteral(" (%1 rows past row %2 left out)").arg(MaxRows() - rows).arg(XlsSheet::kMaxRow);
        line += ok ? QStringLiteral("  OK") : QStringLiteral("  FAILED: ") + error;
        // Never through a link at its name.
        AppendOwnFile(logPath, (line + QStringLiteral("\r\n")).toUtf8());
    }
    return ok;
}
