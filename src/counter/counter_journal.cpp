#include "counter/counter_journal.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "foundation/app_globals.h"
#include "foundation/lib_jet.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"

namespace {
const QString kOwner = QString::fromUtf8(kJournalOwner);
const QString kTable = QStringLiteral("적립사용");

// The columns of the day grid from 8 on, in grid order.
const char* const kListColumns[] = {"총금액", "현금",   "카드",      "현금영수증", "포인트",    "캐쉬백",
                                    "CopNumT", "CopName", "Cop캐쉬백", "rDate",      "rDateTime", "mDateTime"};

QString dbOpenError(const QString& proc) {
    return QStringLiteral("E)") + kOwner + QStringLiteral("->") + proc + QStringLiteral(" DB OPEN Error: '") +
           JournalPath() + QLatin1Char('\'');
}
QString rsOpenError(const QString& proc, const QString& source) {
    return QStringLiteral("E)") + kOwner + QStringLiteral("->") + proc + QStringLiteral(" RS OPEN Error: \r\n") + source;
}
QString execError(const QString& proc, const QString& sql) {
    return QStringLiteral("E)") + kOwner + QStringLiteral("->") + proc + QStringLiteral(" SQL EXEC Error: \r\n") + sql;
}

// "#,##0".
QString Amount(qint32 v) { return FormatThousands(v); }

const QString kSetKindSql = QStringLiteral("UPDATE 적립사용 SET 종류 = ? WHERE ID = ?");

void saveOutstanding(const QMap<qint64, int>& m) {
    if (m.isEmpty()) {
        QFile::remove(JournalOutstandingPath());
        return;
    }
    QSaveFile f(JournalOutstandingPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream out(&f);
    for (auto it = m.cbegin(); it != m.cend(); ++it) out << it.key() << '\t' << it.value() << '\n';
    out.flush();
    f.commit();
}

// Writes what is outstanding into the open journal; what goes through is forgotten.
void applyOutstanding(JetDatabase* db) {
    QMap<qint64, int> m = JournalOutstandingKinds();
    if (m.isEmpty()) return;
    for (auto it = m.begin(); it != m.end();) {
        long n = 0;
        if (JetExec(db, kSetKindSql, dbFailOnError, n, {it.value(), it.key()}))
            it = m.erase(it);
        else
            ++it;
    }
    saveOutstanding(m);
}
}  // namespace

QString JournalPath() { return ProgramPath(QStringLiteral("mvkMaster.mdb")); }
QString JournalOutstandingPath() { return ProgramPath(QStringLiteral("mvkMaster.pending")); }

QMap<qint64, int> JournalOutstandingKinds() {
    QMap<qint64, int> m;
    QFile f(JournalOutstandingPath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return m;
    while (!f.atEnd()) {
        const QList<QByteArray> parts = f.readLine().trimmed().split('\t');
        if (parts.size() != 2) continue;
        bool ok1 = false, ok2 = false;
        const qint64 id = parts[0].toLongLong(&ok1);
        const int kind = parts[1].toInt(&ok2);
        if (ok1 && ok2 && kind >= kJournalSavedCancelled && kind <= kJournalCouponCancelled) m.insert(id, kind);
    }
    return m;
}

QVector<JournalRow> JournalRowsOf(const JournalPurchase& p) {
    JournalRow base;
    base.numt = p.numt;
    base.phone = QString(p.phoneCaption).remove(QLatin1Char('-'));
    base.total = ToLongValue(p.amount);
    base.cash = ToLongValue(p.cash);
    base.card = ToLongValue(p.card);
    base.cashReceipt = ToLongValue(p.cashReceipt);
    base.cashback = ToLongValue(p.pointsBox);
    base.copNum = ToLongValue(p.couponNum);
    base.copName = p.couponName;
    base.copCashback = ToLongValue(p.couponDiscount);
    base.rDate = p.moment.toString(QStringLiteral("yyyy-MM-dd"));
    base.rDateTime = p.moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const bool coupon = !p.couponNum.isEmpty();
    QVector<JournalRow> rows;
    if (p.savePoint > 0) {
        JournalRow r = base;
        r.kind = coupon ? kJournalCoupon : kJournalSaved;
        r.point = p.savePoint;
        rows << r;
    }
    if (p.usePoint > 0) {
        JournalRow r = base;
        r.kind = coupon ? kJournalCoupon : kJournalUsed;
        r.point = 0;
        rows << r;
    }
    return rows;
}

bool JournalWriteRows(const QVector<JournalRow>& rows) {
    static const QString proc = QStringLiteral("MDB_적립_사용");
    JetDbPtr db;
    if (!JetOpenDB(db, JournalPath(), false, false, QString())) {
        LogWrite(dbOpenError(proc));
        return false;
    }
    JetRsPtr rs;
    if (!JetOpenRST(db.get(), rs, kTable, dbOpenTable, 0, 0) || !rs) {
        LogWrite(rsOpenError(proc, kTable));
        db->Close();
        return false;
    }
    bool ok = true;
    for (const JournalRow& r : rows) {
        rs->AddNew();
        rs->SetField(QStringLiteral("종류"), r.kind);
        rs->SetField(QStringLiteral("numt"), r.numt);
        rs->SetField(QStringLiteral("휴대번호"), r.phone);
        rs->SetField(QStringLiteral("총금액"), r.total);
        rs->SetField(QStringLiteral("현금"), r.cash);
        rs->SetField(QStringLiteral("카드"), r.card);
        rs->SetField(QStringLiteral("현금영수증"), r.cashReceipt);
        rs->SetField(QStringLiteral("포인트"), r.point);
        rs->SetField(QStringLiteral("캐쉬백"), r.cashback);
        rs->SetField(QStringLiteral("CopNumT"), r.copNum);
        rs->SetField(QStringLiteral("CopName"), r.copName);
        rs->SetField(QStringLiteral("Cop캐쉬백"), r.copCashback);
        rs->SetField(QStringLiteral("rDate"), r.rDate);
        rs->SetField(QStringLiteral("rDateTime"), r.rDateTime);
        JetError err;
        if (!rs->Update(err)) {
            LogError(kOwner, proc, err.description, err.number);
            ok = false;
            break;
        }
    }
    rs->Close();
    db->Close();
    return ok;
}

QString JournalDescription(int kind, qint32 point, qint32 cashback, const QString& copName) {
    const QString crlf = QStringLiteral("\r\n");
    const QString pointsSaved = point > 0 ? crlf + Amount(point) + QStringLiteral(" P 적립") : QString();
    switch (kind) {
        case kJournalSaved: return Amount(point) + QStringLiteral(" P") + crlf + QStringLiteral("적립");
        case kJournalUsed: return Amount(cashback) + QStringLiteral(" P") + crlf + QStringLiteral("사용");
        case kJournalCoupon: return copName + pointsSaved;
        case kJournalSavedCancelled:
            return QStringLiteral("[취소] ") + Amount(point) + QStringLiteral(" P") + crlf + QStringLiteral("적립");
        case kJournalUsedCancelled:
            return QStringLiteral("[취소] ") + Amount(cashback) + QStringLiteral(" P") + crlf +
                   QStringLiteral("사용");
        case kJournalCouponCancelled: return QStringLiteral("[취소] ") + copName + pointsSaved;
        default: return QString();
    }
}

QColor JournalRowColour(int kind) {
    switch (kind) {
        case kJournalSaved: return QColor(0, 0, 0);
        case kJournalUsed: return QColor(0, 0, 255);
        case kJournalCoupon: return QColor(0, 145, 0);
        case kJournalSavedCancelled:
        case kJournalUsedCancelled:
        case kJournalCouponCancelled: return QColor(206, 146, 146);
        default: return QColor(0, 0, 0);
    }
}

bool JournalLoadDay(const QDate& day, QVector<JournalDayRow>& rows) {
    static const QString proc = QStringLiteral("Load_MDB_적립_사용");
    rows.clear();
    JetDbPtr db;
    if (!JetOpenDB(db, JournalPath(), false, false, QString())) {
        LogWrite(dbOpenError(proc));
        return false;
    }
    applyOutstanding(db.get());
    const QMap<qint64, int> outstanding = JournalOutstandingKinds();
    // The day is bound, never written into the statement.
    const QString sql = QStringLiteral("SELECT * FROM 적립사용 WHERE rDate = ? ORDER BY rDate Desc, ID");
    const QVariantList params{day.toString(QStringLiteral("yyyy-MM-dd"))};
    JetRsPtr rs;
    if (!JetOpenRST(db.get(), rs, sql, dbOpenDynaset, 0, 0, params) || !rs) {
        LogWrite(rsOpenError(proc, QStringLiteral("SELECT * FROM 적립사용 WHERE rDate = #") +
                                       day.toString(QStringLiteral("yyyy-MM-dd")) +
                                       QStringLiteral("# ORDER BY rDate Desc")));
        db->Close();
        return false;
    }
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        JournalDayRow row;
        row.cells = QStringList(20, QString());
        const qint64 id = rs->Field(QStringLiteral("ID")).toLongLong();
        row.kind = ToLongValue(rs->Field(QStringLiteral("종류")));
        if (outstanding.contains(id)) row.kind = outstanding.value(id);
        const QString at = rs->Field(QStringLiteral("rDateTime")).toString();
        const QDateTime moment = QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        row.cells[1] = QString::number(id);
        row.cells[2] = moment.isValid() ? moment.toString(QStringLiteral("HH:mm")) : at.mid(11, 5);
        row.cells[4] = rs->Field(QStringLiteral("휴대번호")).toString();
        row.cells[5] = QStringLiteral("→");
        row.cells[6] = QString::number(row.kind);
        row.cells[7] = rs->Field(QStringLiteral("numt")).toString();
        for (int i = 0; i < 12; ++i) row.cells[8 + i] = rs->Field(QString::fromUtf8(kListColumns[i])).toString();
        row.cells[3] = JournalDescription(row.kind, ToLongValue(row.cells[12]), ToLongValue(row.cells[13]), row.cells[15]);
        row.colour = JournalRowColour(row.kind);
        rows << row;
    }
    rs->Close();
    db->Close();
    return true;
}

bool JournalSetKind(qint64 id, int kind, const QString& proc) {
    const QVariantList params{kind, id};
    bool ok = false;
    JetDbPtr db;
    if (!JetOpenDB(db, JournalPath(), false, false, QString())) {
        LogWrite(dbOpenError(proc));
    } else {
        long n = 0;
        ok = JetExec(db.get(), kSetKindSql, dbFailOnError, n, params);
        if (!ok) LogWrite(execError(proc, JetStatementText(kSetKindSql, params)));
        db->Close();
    }
    if (!ok) {
        // The server has cancelled: remember it so the entry reads as cancelled until the
        // journal takes the change.
        QMap<qint64, int> m = JournalOutstandingKinds();
        m.insert(id, kind);
        saveOutstanding(m);
    } else {
        QMap<qint64, int> m = JournalOutstandingKinds();
        if (m.remove(id)) saveOutstanding(m);
    }
    return ok;
}
