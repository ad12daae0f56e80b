// The counter's day journal after years of use: a booking (its two rows written, the card's
// re-read not included) and the day list of one day (160 rows), with 30,000 and with 300,000
// rows behind them (160 bookings a day, about half a year and five years). A booking writes
// and looks up only the rows it needs, so both must cost the same with either size.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "common/journal_fixture.h"
#include "counter/counter_journal.h"
#include "foundation/app_globals.h"
#include "qt_bench_main.h"

namespace {
constexpr int kRowsADay = 160;
const QDate kLastDay(2026, 6, 30);

// A journal of that many rows, the last day's 160 of them on kLastDay; made once per size and
// copied into the program folder for each benchmark.
void InstallJournalOf(int rows) {
    static QMap<int, QString> made;
    if (!made.contains(rows)) {
        journaltest::InstallFreshJournal();
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            c.setDatabaseName(journaltest::JournalPath());
            c.open();
            QSqlQuery q(c);
            q.exec(QStringLiteral("BEGIN"));
            q.prepare(
                QStringLiteral("INSERT INTO 적립사용 (종류, numt, 휴대번호, 총금액, 현금, 포인트, 캐쉬백, rDate, rDateTime) "
                               "VALUES (?, ?, '01012345678', 10000, 10000, ?, ?, ?, ?)"));
            for (int i = 0; i < rows; ++i) {
                const QDate day = kLastDay.addDays(-(i / kRowsADay));
                const QString at = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:%1:%2")
                                                                                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                                                                                    .arg(i / 60 % 60, 2, 10, QLatin1Char('0'));
                q.addBindValue(i % 2);
                q.addBindValue(QString::number(3000 + i % 500));
                q.addBindValue(i % 2 ? 0 : 150);
                q.addBindValue(i % 2 ? 500 : 0);
                q.addBindValue(day.toString(QStringLiteral("yyyy-MM-dd")));
                q.addBindValue(at);
                q.exec();
            }
            q.exec(QStringLiteral("COMMIT"));
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        const QString copy = ProgramPath(QStringLiteral("journal-%1.mdb").arg(rows));
        QFile::remove(copy);
        QFile::copy(journaltest::JournalPath(), copy);
        made.insert(rows, copy);
    }
    QFile::remove(journaltest::JournalPath());
    QFile::copy(made.value(rows), journaltest::JournalPath());
    QFile::setPermissions(journaltest::JournalPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

JournalPurchase Purchase() {
    JournalPurchase p;
    p.numt = QStringLiteral("3001");
    p.phoneCaption = QStringLiteral("010-1234-5678");
    p.amount = p.cash = QStringLiteral("10000");
    p.pointsBox = QStringLiteral("500");
    p.savePoint = 150;
    p.usePoint = 500;
    p.moment = QDateTime(kLastDay, QTime(18, 0, 0));
    return p;
}

void BM_Booking(benchmark::State& state) {
    InstallJournalOf(int(state.range(0)));
    const QVector<JournalRow> rows = JournalRowsOf(Purchase());
    double worstMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (JournalBookRows(rows) != JournalKeeping::Written) state.SkipWithError("not written");
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_Booking)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_DayList(benchmark::State& state) {
    InstallJournalOf(int(state.range(0)));
    QVector<JournalDayRow> day;
    double worstMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!JournalLoadDay(kLastDay.addDays(-3), day) || day.size() != kRowsADay) state.SkipWithError("day not listed");
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_DayList)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(40);
}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
