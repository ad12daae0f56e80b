// Reading a member-list reply, six tags read per record: by the record reader, and tag by tag
// from records cut with SplitTaggedRecords. 10,000 records make about 1.5 MB of reply; 20,000
// must take at most 2.2 times as long, and the record reader at most 3 times the cut alone.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "foundation/lib_reply.h"

namespace {
QString memberListReply(int records) {
    QString reply = QStringLiteral("<totalrow>%1</totalrow>").arg(records);
    reply.reserve(records * 150);
    for (int i = 0; i < records; ++i) {
        reply += QStringLiteral("<menubrrs> num[%1]num name[회원%2]name phone[010%3]phone point[%4]point "
                                "level[실버]level visit[%5]visit sex[M]sex </menubrrs>")
                     .arg(100000 + i)
                     .arg(i)
                     .arg(10000000 + i * 7, 8, 10, QLatin1Char('0'))
                     .arg(i * 13 % 90000)
                     .arg(i % 97);
    }
    return reply;
}

const QStringList kTags = {"num", "name", "phone", "point", "level", "visit"};

void BM_MemberListReply(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const QString reply = memberListReply(n);
    qsizetype total = 0;
    for (auto _ : state) {
        for (const QStringList& row : ReadTaggedRecords(reply, QStringLiteral("menubrrs"), kTags))
            for (const QString& value : row) total += value.size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["records"] = n;
    state.counters["reply_MB"] = reply.toUtf8().size() / 1e6;
}
BENCHMARK(BM_MemberListReply)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One tag at a time, as the readers of a single record do.
void BM_TagByTag(benchmark::State& state) {
    const QString reply = memberListReply(static_cast<int>(state.range(0)));
    qsizetype total = 0;
    for (auto _ : state) {
        const QStringList records = SplitTaggedRecords(reply, QStringLiteral("menubrrs"));
        for (const QString& rec : records)
            for (const QString& tag : kTags) total += GetTagValue(QStringView(rec), tag).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_TagByTag)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The cut alone, to tell its share from the tag reads.
void BM_SplitOnly(benchmark::State& state) {
    const QString reply = memberListReply(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SplitTaggedRecords(reply, QStringLiteral("menubrrs")).size());
}
BENCHMARK(BM_SplitOnly)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
