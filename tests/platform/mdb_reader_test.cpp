#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/access_copies.h"
#include "common/test_env.h"
#include "platform/mdb_reader.h"

namespace {
QString Fixture(const char* name) { return QStringLiteral(QENTA_FIXTURES_DIR "/access/") + QString::fromUtf8(name); }
}  // namespace

TEST(MdbReader, Jet3CatalogListsUserTablesOnly) {
    QString error;
    auto db = OpenAccessReadOnly(Fixture("nwind.mdb"), &error);
    ASSERT_TRUE(db) << error.toStdString();
    const QStringList tables = db->tables();
    EXPECT_TRUE(tables.contains(QStringLiteral("Customers")));
    EXPECT_TRUE(tables.contains(QStringLiteral("Order Details")));
    EXPECT_TRUE(tables.contains(QStringLiteral("Umsätze")));  // Jet 3 text in the file's code page
    for (const QString& t : tables) EXPECT_FALSE(t.startsWith(QStringLiteral("MSys"))) << t.toStdString();
}

TEST(MdbReader, RowsByColumnPositionWithEmptyValuesUnset) {
    auto db = OpenAccessReadOnly(Fixture("nwind.mdb"));
    ASSERT_TRUE(db);
    const auto table = db->readTable(QStringLiteral("customers"));  // Jet names ignore case
    ASSERT_TRUE(table);
    ASSERT_EQ(table->columns.size(), 11);
    EXPECT_EQ(table->column(QStringLiteral("CompanyName")), 1);
    EXPECT_EQ(table->column(QStringLiteral("region")), 6);
    EXPECT_EQ(table->column(QStringLiteral("nope")), -1);
    ASSERT_GE(table->rows.size(), 3);
    const auto& first = table->rows[0];
    EXPECT_EQ(first[0].value_or("?"), QStringLiteral("ALFKI"));
    EXPECT_EQ(first[1].value_or("?"), QStringLiteral("Alfreds Futterkiste"));
    EXPECT_FALSE(first[6].has_value());  // no region
    EXPECT_EQ(table->rows[1][4].value_or("?"), QStringLiteral("Avda. de la Constitución 2222"));
    EXPECT_FALSE(table->rows[2][10].has_value());  // no fax
    for (const auto& row : table->rows) EXPECT_EQ(row.size(), 11);
}

TEST(MdbReader, Jet4NumbersDatesAndMemos) {
    auto db = OpenAccessReadOnly(Fixture("DateTestDatabase.mdb"));
    ASSERT_TRUE(db);
    EXPECT_EQ(db->tables(), QStringList{QStringLiteral("DateTest")});
    const auto table = db->readTable(QStringLiteral("DateTest"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns, (QStringList{"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"}));
    // Only the counter is a column of numbers: a date or a text is none.
    EXPECT_EQ(table->numeric, (QVector<bool>{true, false, false, false, false, false}));
    EXPECT_TRUE(table->isNumeric(0));
    EXPECT_FALSE(table->isNumeric(4));
    EXPECT_FALSE(table->isNumeric(6));
    ASSERT_GE(table->rows.size(), 2);
    EXPECT_EQ(table->rows[0][0].value_or("?"), QStringLiteral("1"));
    EXPECT_TRUE(table->rows[0][1].value_or("").startsWith(QStringLiteral("2021-")));
    EXPECT_EQ(table->rows[0][4].value_or("?"), QStringLiteral("Hello"));
    EXPECT_EQ(table->rows[1][5].value_or("?"), QStringLiteral("Year 1999"));
}

// A memo longer than any first read's room comes whole: 60,000 characters of a shop's notes, and
// memos of Hangul (3 bytes of UTF-8 each) on either side of that room's 65,536 bytes; the other
// cells and rows as before.
TEST(MdbReader, ALongMemoIsReadWhole) {
    QString notes;
    while (notes.size() < 60000) notes += QStringLiteral("단골 고객, 창가 자리 선호. 라떼는 두유로 변경\r\n");
    notes.truncate(60000);
    const QString memos[] = {notes, QString(21843, QChar(0xAC00)), QString(21845, QChar(0xAC00)), QString(21846, QChar(0xAC00))};
    for (const QString& memo : memos) {
        SCOPED_TRACE(memo.size());
        const QString path = accesscopy::LongMemoCopy(memo, QStringLiteral("long_memo.mdb"));
        ASSERT_FALSE(path.isEmpty());
        const auto db = OpenAccessReadOnly(path);
        ASSERT_TRUE(db);
        const auto table = db->readTable(QStringLiteral("DateTest"));
        ASSERT_TRUE(table);
        ASSERT_EQ(table->rows.size(), 6);
        const QString read = table->rows[0][4].value_or(QString());
        EXPECT_EQ(read.size(), memo.size());
        EXPECT_TRUE(read == memo);
        EXPECT_EQ(table->rows[0][5].value_or("?"), QStringLiteral("Hello"));
        EXPECT_EQ(table->rows[1][4].value_or("?"), QStringLiteral("Year 9999"));
        QFile::remove(path);
    }
}

TEST(MdbReader, MissingTableMissingFileAndNotADatabase) {
    auto db = OpenAccessReadOnly(Fixture("nwind.mdb"));
    ASSERT_TRUE(db);
    EXPECT_FALSE(db->readTable(QStringLiteral("Pelgrin")));

    QString error;
    EXPECT_FALSE(OpenAccessReadOnly(testenv::ProgramFolder() + "/none.mdb", &error));
    EXPECT_FALSE(error.isEmpty());

    for (const QByteArray& content : {QByteArray("just some text\r\n"), QByteArray(8192, 'x'), QByteArray()}) {
        const QString path = testenv::ProgramFolder() + "/fake.mdb";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        error.clear();
        EXPECT_FALSE(OpenAccessReadOnly(path, &error)) << content.size();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(MdbReader, OpenerCanBeReplacedAndRestored) {
    struct Fake : AccessDatabase {
        QStringList tables() const override { return {QStringLiteral("Pelgrin")}; }
        std::optional<AccessTable> readTable(const QString&) const override { return AccessTable{}; }
    };
    SetAccessOpener([](const QString&, QString*) { return std::make_unique<Fake>(); });
    auto fake = OpenAccessFile(QStringLiteral("/no/such/file.mdb"));
    ASSERT_TRUE(fake);
    EXPECT_EQ(fake->tables(), QStringList{QStringLiteral("Pelgrin")});
    SetAccessOpener(nullptr);
    EXPECT_FALSE(OpenAccessFile(QStringLiteral("/no/such/file.mdb")));
}

namespace {
// A copy of a fixture under name with one change: a byte set (offset >= 0), or the file cut short
// (cutAt >= 0).
QString ChangedCopy(const char* fixture, const QString& name, qint64 offset, char byte, qint64 cutAt) {
    QFile in(Fixture(fixture));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    if (offset >= 0) bytes[offset] = byte;
    if (cutAt >= 0) bytes.truncate(cutAt);
    const QString path = testenv::ProgramFolder() + QLatin1Char('/') + name;
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    return path;
}

QString DamagedCopy(const char* name, qint64 offset, char byte, qint64 cutAt = -1) {
    return ChangedCopy("DateTestDatabase.mdb", QString::fromUtf8(name), offset, byte, cutAt);
}
}  // namespace

// Files the fuzz target found: libmdb reads out of bounds, allocates without end, or never
// finishes on them. Each read runs in a child process, so the program only hears "cannot be read".
TEST(MdbReader, DamagedFilesThatBreakLibmdbAreOnlyUnreadable) {
    struct Case {
        const char* name;
        qint64 offset;
        char byte;
        qint64 cutAt;
        bool memoryHungry;
        bool neverRead;  // an overrun without AddressSanitizer may go unnoticed and read on
    };
    const Case cases[] = {
        {"overrun.mdb", 71475, char(111), -1, false, false},  // catalog read runs past its buffer
        {"cut_hang.mdb", -1, 0, 150982, false, true},         // cut short: the row walk never ends
        {"cut_oom.mdb", -1, 0, 149379, true, true},           // cut short: allocation without end
    };
    SetAccessReadTimeoutMs(2000);
    for (const Case& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
        // Under AddressSanitizer the child has no memory limit of its own.
        if (c.memoryHungry) continue;
#endif
        const QString path = DamagedCopy(c.name, c.offset, c.byte, c.cutAt);
        QString error;
        auto db = OpenAccessReadOnly(path, &error);
        if (db) {
            (void)db->tables();
            const auto table = db->readTable(QStringLiteral("DateTest"));
            if (c.neverRead) {
                EXPECT_FALSE(table) << c.name;
            }
        } else {
            EXPECT_FALSE(error.isEmpty()) << c.name;
        }
    }
    SetAccessReadTimeoutMs(0);
    // The reader goes on working after them.
    auto good = OpenAccessReadOnly(Fixture("DateTestDatabase.mdb"));
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->readTable(QStringLiteral("DateTest")));
}

namespace {
QString CutCopy(const char* fixture, qint64 bytes) {
    return ChangedCopy(fixture, QStringLiteral("cut_%1_%2").arg(bytes).arg(QString::fromUtf8(fixture)), -1, 0, bytes);
}
}  // namespace

// A file cut short (a copy broken off) is a damaged file: its list of tables, or a table it
// names, is never handed out in part as if it were whole; a table that lies whole before the cut
// still reads.
TEST(MdbReader, AFileCutShortIsDamagedNeverAShorterTable) {
    const struct {
        const char* fixture;
        qint64 kilobytes;
        bool opens;                                    // its list of tables reads whole
        const char* cutTable;                          // named by tables(), not read whole
        std::pair<const char*, qsizetype> wholeTable;  // read whole, with its rows
    } cases[] = {
        {"nwind.mdb", 100, false, nullptr, {nullptr, 0}},
        {"nwind.mdb", 1500, true, "Umsätze", {"Customers", 91}},  // the table's definition is cut off
        {"nwind.mdb", 1600, true, "Umsätze", {"Orders", 830}},    // its rows are cut (709 of 830 remain)
        {"DateTestDatabase.mdb", 100, true, nullptr, {"DateTest", 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.kilobytes));
        QString error;
        const auto db = OpenAccessReadOnly(CutCopy(c.fixture, c.kilobytes * 1024), &error, "CP1252");
        ASSERT_EQ(bool(db), c.opens) << error.toStdString();
        if (!db) {
            EXPECT_TRUE(AccessFileDamaged(error)) << error.toStdString();
            continue;
        }
        if (c.cutTable) {
            const QString cut = QString::fromUtf8(c.cutTable);
            EXPECT_TRUE(db->tables().contains(cut));
            EXPECT_FALSE(db->readTable(cut));
        }
        const auto whole = db->readTable(QString::fromUtf8(c.wholeTable.first));
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->rows.size(), c.wholeTable.second);
    }
    // Whole, the same tables read to their last row; a file that is no Access file, or none at
    // all, is not called damaged.
    const auto db = OpenAccessReadOnly(Fixture("nwind.mdb"));
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->readTable(QStringLiteral("Umsätze")));
    EXPECT_EQ(db->readTable(QStringLiteral("Umsätze"))->rows.size(), 830);
    QString error;
    EXPECT_FALSE(OpenAccessReadOnly(testenv::ProgramFolder() + "/none.mdb", &error));
    EXPECT_FALSE(AccessFileDamaged(error));
    const QString text = testenv::ProgramFolder() + "/text.mdb";
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(8192, 'x'));
    f.close();
    EXPECT_FALSE(OpenAccessReadOnly(text, &error));
    EXPECT_FALSE(AccessFileDamaged(error)) << error.toStdString();
}
